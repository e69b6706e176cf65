#include "RtfTableReader.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "engine/Windows1252.h"

namespace corvella::test {
namespace {

// What a group may change for itself. An opening brace copies the state of the enclosing group and
// the closing brace drops the copy, so a change ends with its group.
struct GroupState {
  int unicodeSkip = 1;   // \ucN; 1 until a group sets it
  bool skipped = false;  // inside a destination whose text is not shown
};

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

class Reader {
 public:
  Reader(std::string_view rtf, bool unicode) : rtf_(rtf), unicode_(unicode) {}

  RtfTable Read() {
    // The state outside all groups. It is never popped, so State() is valid even after a surplus
    // closing brace.
    groups_.push_back({});
    while (at_ < rtf_.size()) Step();
    return std::move(table_);
  }

 private:
  GroupState& State() { return groups_.back(); }

  void Step() {
    const char c = rtf_[at_];
    if (c == '{') {
      ++at_;
      pendingSkip_ = 0;  // a group ends the fallback characters
      groups_.push_back(groups_.back());
      newGroup_ = true;
      return;
    }
    if (c == '}') {
      ++at_;
      pendingSkip_ = 0;
      if (groups_.size() > 1) groups_.pop_back();
      return;
    }
    // Only the very next token counts as first in the group, so the flag is taken and cleared
    // before the token is read.
    const bool firstInGroup = newGroup_;
    newGroup_ = false;
    if (c == '\\') {
      ControlSequence(firstInGroup);
      return;
    }
    ++at_;
    if (c == '\r' || c == '\n') return;  // line ends in the file are not text
    Character(static_cast<unsigned char>(c));
  }

  // Text of one character (or one \'hh byte); counts against pending fallback characters.
  void Character(unsigned char byte) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (!State().skipped) cell_ += Windows1252::ToCodePoint(byte);
  }

  void ControlSequence(bool firstInGroup) {
    ++at_;  // the backslash
    if (at_ >= rtf_.size()) return;
    const char c = rtf_[at_];
    if (!IsLetter(c)) {
      ++at_;
      if (c == '\'') {
        // Two hex digits give one byte: \'e9 is 0xE9, which Windows-1252 reads as é.
        const std::string hex(rtf_.substr(at_, 2));
        at_ += 2;
        Character(static_cast<unsigned char>(std::strtoul(hex.c_str(), nullptr, 16)));
      } else if (c == '*') {
        State().skipped = true;
      } else if (pendingSkip_ > 0) {
        --pendingSkip_;
      } else if (c == '\\' || c == '{' || c == '}') {
        Character(static_cast<unsigned char>(c));
      }
      return;
    }
    std::size_t end = at_;
    while (end < rtf_.size() && IsLetter(rtf_[end])) ++end;
    const std::string word(rtf_.substr(at_, end - at_));
    bool hasNumber = false;
    long number = 0;
    std::size_t digits = end;
    // A minus sign belongs to the number only if a digit follows. In "\cell-x" the word ends
    // before the minus, which is then read as text.
    if (digits < rtf_.size() && rtf_[digits] == '-') ++digits;
    const std::size_t firstDigit = digits;
    while (digits < rtf_.size() && IsDigit(rtf_[digits])) ++digits;
    if (digits > firstDigit) {
      hasNumber = true;
      number = std::strtol(std::string(rtf_.substr(end, digits - end)).c_str(), nullptr, 10);
      end = digits;
    }
    // The delimiter: a blank belongs to the control word; anything else is read next.
    if (end < rtf_.size() && rtf_[end] == ' ') ++end;
    at_ = end;
    if (pendingSkip_ > 0) {
      --pendingSkip_;  // a control word counts as one fallback character
      return;
    }
    ControlWord(word, hasNumber, number, firstInGroup);
  }

  void ControlWord(const std::string& word, bool hasNumber, long number, bool firstInGroup) {
    // These words open a destination only directly after the brace; elsewhere they are ignored.
    if (firstInGroup && (word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
                         word == "info" || word == "pict")) {
      // The marker is added before the group is skipped. A picture inside a skipped group leaves
      // none.
      if (word == "pict" && !State().skipped) cell_ += U"[picture]";
      State().skipped = true;
      return;
    }
    if (word == "uc" && hasNumber) {
      State().unicodeSkip = static_cast<int>(number);
      return;
    }
    if (word == "u" && hasNumber) {
      if (unicode_ && !State().skipped) {
        cell_ += static_cast<char16_t>(static_cast<std::int16_t>(number));
      }
      // Without Unicode nothing is dropped here, and the fallback characters go into the cell as
      // ordinary text.
      if (unicode_) pendingSkip_ = State().unicodeSkip;
      return;
    }
    if (State().skipped) return;
    if (word == "cell") {
      row_.push_back(std::move(cell_));
      // A moved-from string has no certain contents, so it is cleared before the next cell.
      cell_.clear();
    } else if (word == "row") {
      table_.rows.push_back(std::move(row_));
      row_.clear();
    } else if (word == "line") {
      cell_ += U'\n';
    } else if (word == "tab") {
      cell_ += U'\t';
    }
  }

  std::string_view rtf_;
  bool unicode_;
  std::size_t at_ = 0;
  std::vector<GroupState> groups_;
  bool newGroup_ = false;
  int pendingSkip_ = 0;
  std::u32string cell_;
  std::vector<std::u32string> row_;
  RtfTable table_;
};

}  // namespace

RtfTable ReadRtfTable(std::string_view rtf, bool unicode) {
  return Reader(rtf, unicode).Read();
}

}  // namespace corvella::test
