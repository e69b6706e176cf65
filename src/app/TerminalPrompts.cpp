/*
 * Carries messages, questions and a progress line over an input and an error stream. The asking
 * methods first test whether the input is a terminal, and if so print a prompt and take one line
 * through ReadLine, where end of input counts as no answer. Progress runs from ProgressStart to
 * ProgressEnd, and progressShown_ tells the other methods whether a line may be standing on the
 * screen that has to be erased before they print.
 */
#include "app/TerminalPrompts.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "engine/SystemText.h"

namespace corvella {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
// Counted in bytes of UTF-8, not in characters.
constexpr std::size_t kProgressTextWidth = 60;

std::string Prefixed(const TextPattern& title, const TextPattern& text) {
  return title.IsEmpty() ? text.ToUtf8() : title.ToUtf8() + ": " + text.ToUtf8();
}

// Switches terminal echo off for its lifetime.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    // With fd -1, or a descriptor that is no terminal, active_ stays false and the destructor
    // changes nothing.
    if (fd_ >= 0 && tcgetattr(fd_, &saved_) == 0) {
      termios quiet = saved_;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      // TCSAFLUSH also drops input typed but not yet read, so keys pressed before the prompt do
      // not become part of the password.
      active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
  }
  ~EchoOff() {
    if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

}  // namespace

TerminalPrompts::TerminalPrompts(std::istream& input, std::ostream& errors, bool inputIsTerminal,
                                 bool errorsIsTerminal, int inputFd)
    : input_(input),
      errors_(errors),
      inputIsTerminal_(inputIsTerminal),
      errorsIsTerminal_(errorsIsTerminal),
      inputFd_(inputFd) {}

TerminalPrompts TerminalPrompts::ForProcess() {
  return TerminalPrompts(std::cin, std::cerr, isatty(STDIN_FILENO) == 1,
                         isatty(STDERR_FILENO) == 1, STDIN_FILENO);
}

std::optional<std::string> TerminalPrompts::ReadLine() {
  std::string line;
  // A last line without a newline is still returned; only a read that gets nothing gives nullopt.
  if (!std::getline(input_, line)) return std::nullopt;
  // Input with CR LF line ends would otherwise leave the CR in a password or file name.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TerminalPrompts::ShowMessage(const TextPattern& text, const TextPattern& title, MessageIcon) {
  // Goes back to column one and erases to the end of the line, so the message does not run into
  // the progress text. The next DrawProgress that is due puts the line back.
  if (progressShown_) errors_ << "\r\033[K";
  errors_ << Prefixed(title, text) << '\n' << std::flush;
}

Answer TerminalPrompts::AskQuestion(const TextPattern& text, const TextPattern& title,
                                    QuestionButtons buttons, MessageIcon) {
  // Recover and Discard read as yes and no; cancel leaves the choice for later.
  const bool withCancel = buttons != QuestionButtons::YesNo;
  const Answer fallback = withCancel ? Answer::Cancel : Answer::No;
  if (progressShown_) errors_ << "\r\033[K";
  if (!inputIsTerminal_) {
    errors_ << Prefixed(title, text) << " " << (withCancel ? "Cancel" : "No")
            << " (no terminal to ask)\n"
            << std::flush;
    return fallback;
  }
  // An empty or unknown answer asks again, as does "c" when there is no cancel button; end of
  // input leaves the loop with the fallback.
  for (;;) {
    errors_ << Prefixed(title, text) << (withCancel ? " [y/n/c] " : " [y/n] ") << std::flush;
    const std::optional<std::string> line = ReadLine();
    if (!line) return fallback;
    // Only the first letter counts, in either case: "Yes" reads as 'y'. The cast to unsigned char
    // is needed because tolower is undefined for negative values, which bytes above 127 may be.
    const char first = line->empty() ? '\0' : static_cast<char>(std::tolower(
                                                  static_cast<unsigned char>(line->front())));
    if (first == 'y') return Answer::Yes;
    if (first == 'n') return Answer::No;
    if (withCancel && first == 'c') return Answer::Cancel;
  }
}

// An empty line is returned as an empty password; nullopt means that no line could be read.
std::optional<std::string> TerminalPrompts::AskPassword(const TextPattern& prompt) {
  if (!inputIsTerminal_) {
    errors_ << "ACCESS DENIED: the database asks for its password, and there is no terminal to "
               "ask on (give PASSWORDFILE:{file}, or PASSWORD:- with the password on the "
               "standard input)\n"
            << std::flush;
    return std::nullopt;
  }
  errors_ << (prompt.IsEmpty() ? std::string("Enter Password:") : prompt.ToUtf8()) << " "
          << std::flush;
  std::optional<std::string> line;
  {
    // The inner block ends the guard's life right after the read, so echo is back before anything
    // else is printed.
    EchoOff quiet(inputFd_);
    line = ReadLine();
  }
  // The Enter key was not echoed either, so the line is ended here.
  errors_ << '\n' << std::flush;
  // Typed on the terminal: the system's text, compared with a stored Windows-1252 password.
  if (line) line = SystemText::ToStored(*line);
  return line;
}

std::optional<std::string> TerminalPrompts::ChooseFile(const FileDialogRequest& request) {
  if (!inputIsTerminal_) return std::nullopt;
  errors_ << (request.title.empty() ? std::string("File") : request.title) << " ("
          << request.defaultExtension << ", empty to cancel)";
  // The preset name is only shown: an empty answer cancels and does not select it.
  if (!request.presetName.empty()) errors_ << " [" << request.presetName << "]";
  errors_ << ": " << std::flush;
  std::optional<std::string> line = ReadLine();
  if (!line || line->empty()) return std::nullopt;
  return line;
}

void TerminalPrompts::ProgressStart(const TextPattern& text, int minimum, int maximum) {
  progressText_ = text;
  progressMinimum_ = minimum;
  progressMaximum_ = maximum;
  progressPosition_ = minimum;
  // When the error stream is no terminal this stays false, and the later progress calls return at
  // once.
  progressShown_ = errorsIsTerminal_;
  DrawProgress(true);
}

void TerminalPrompts::ProgressText(const TextPattern& text) {
  if (!progressShown_) return;
  progressText_ = text;
  DrawProgress(false);
}

void TerminalPrompts::ProgressPosition(int position) {
  if (!progressShown_) return;
  // Stored even when the redraw is skipped as too early, so the next one shows the newest
  // position.
  progressPosition_ = position;
  DrawProgress(false);
}

void TerminalPrompts::ProgressEnd() {
  if (progressShown_) errors_ << "\r\033[K" << std::flush;
  progressShown_ = false;
}

void TerminalPrompts::DrawProgress(bool force) {
  if (!progressShown_) return;
  const auto now = std::chrono::steady_clock::now();
  // Limits unforced redraws to about ten a second, however often the position changes.
  if (!force && now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  const long span = static_cast<long>(progressMaximum_) - progressMinimum_;
  const long done = static_cast<long>(progressPosition_) - progressMinimum_;
  // With minimum 10, maximum 50 and position 20 this is 10 * 100 / 40 = 25. An empty or reversed
  // range gives 0 instead of dividing by zero, and positions outside the range are held to 0 or
  // 100.
  const long percent = span > 0 ? std::clamp(done * 100 / span, 0L, 100L) : 0L;
  std::string text = progressText_.ToUtf8();
  // If a three-byte character fills bytes 59 to 61, byte 60 is a continuation byte, so the cut
  // moves back to 59 and drops the whole character.
  if (text.size() > kProgressTextWidth) {
    // Cut before a character, never inside its UTF-8 bytes.
    std::size_t cut = kProgressTextWidth;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  // A line break would move the cursor down, and the erase sequence clears only the line the
  // cursor is on.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  errors_ << "\r\033[K" << percent << "% " << text << std::flush;
}

}  // namespace corvella
