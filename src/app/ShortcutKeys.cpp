#include "app/ShortcutKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace corvella {

namespace {

constexpr std::string_view kSeparator = ", ";

struct Press {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
  std::string key;  // what is left after the modifiers: "F", "F3", "Del", "+", ","
};

Press Parse(std::string_view text) {
  Press press;
  constexpr std::array<std::pair<std::string_view, bool Press::*>, 4> kModifiers{{
      {"Ctrl+", &Press::ctrl},
      {"Alt+", &Press::alt},
      {"Shift+", &Press::shift},
      {"Meta+", &Press::meta},
  }};
  // A modifier is only one when a key follows it: "Ctrl++" is Ctrl with the plus key.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [name, flag] : kModifiers) {
      if (text.size() > name.size() && text.substr(0, name.size()) == name) {
        press.*flag = true;
        text.remove_prefix(name.size());
        found = true;
      }
    }
  }
  press.key = std::string(text);
  return press;
}

bool IsOneOf(const std::string& key, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), key) != names.end();
}

ShortcutKeys::Refusal CheckPress(const Press& press) {
  using Refusal = ShortcutKeys::Refusal;
  if (press.key.empty()) return Refusal::WindowKey;
  const bool command = press.ctrl || press.alt || press.meta;
  if (!command) {
    // Moving, confirming, cancelling, the editor's F4 list key, the menu keys.
    if (IsOneOf(press.key,
                {"Esc", "Return", "Enter", "Tab", "Backtab", "Space", "Backspace", "Up", "Down",
                 "Left", "Right", "Home", "End", "PgUp", "PgDown", "F4", "F10", "Menu"})) {
      return Refusal::WindowKey;
    }
    // One character (UTF-8 bytes of one letter count as one).
    const auto leading = static_cast<unsigned char>(press.key[0]);
    const std::size_t length = leading < 0x80 ? 1 : leading >= 0xF0 ? 4 : leading >= 0xE0 ? 3 : 2;
    if (press.key.size() == length) return Refusal::TypingKey;
    return Refusal::None;
  }
  // Switching between the windows inside the frame.
  if (press.ctrl && !press.alt && !press.meta && IsOneOf(press.key, {"Tab", "Backtab", "F6"})) {
    return Refusal::WindowKey;
  }
  if (press.alt && !press.ctrl && !press.meta && press.key.size() == 1 &&
      std::isalnum(static_cast<unsigned char>(press.key[0]))) {
    return Refusal::MenuLetter;
  }
  return Refusal::None;
}

}  // namespace

std::vector<std::string> ShortcutKeys::Presses(const std::string& keys) {
  std::vector<std::string> presses;
  std::size_t start = 0;
  while (start < keys.size()) {
    // A press may itself be "," (or end with it, "Ctrl+,"): the separator is the ", " after
    // at least one character of the press.
    std::size_t end = keys.find(kSeparator, start + 1);
    if (end == std::string::npos) end = keys.size();
    presses.push_back(keys.substr(start, end - start));
    start = end + kSeparator.size();
  }
  return presses;
}

bool ShortcutKeys::Collide(const std::string& a, const std::string& b) {
  const std::vector<std::string> first = Presses(a);
  const std::vector<std::string> second = Presses(b);
  if (first.empty() || second.empty()) return false;
  const std::size_t shared = std::min(first.size(), second.size());
  return std::equal(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(shared),
                    second.begin());
}

ShortcutKeys::Refusal ShortcutKeys::Check(const std::string& keys) {
  const std::vector<std::string> presses = Presses(keys);
  if (presses.empty()) return Refusal::WindowKey;
  // The first press decides: later presses of a sequence are only read after it.
  return CheckPress(Parse(presses.front()));
}

}  // namespace corvella
