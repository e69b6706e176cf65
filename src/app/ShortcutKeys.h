#pragma once
// The rules for the keys a person may give the program's commands.  A key is written as Qt
// writes it for files ("Ctrl+Shift+F", "F3", "Del"); a sequence of several presses has its
// presses separated by ", " ("Ctrl+K, Ctrl+S").

#include <string>
#include <vector>

namespace corvella {

class ShortcutKeys {
 public:
  // Why a key cannot be given to a command.
  enum class Refusal {
    None,
    // The windows need it themselves: to move, confirm, cancel, open a list, switch windows.
    WindowKey,
    // A plain character (perhaps with Shift) would be taken from typing.
    TypingKey,
    // Alt with a letter or digit chooses menus and buttons by their underlined letters.
    MenuLetter,
  };

  // The presses of a sequence: "Ctrl+K, Ctrl+S" gives "Ctrl+K" and "Ctrl+S".
  static std::vector<std::string> Presses(const std::string& keys);

  // Whether two sequences cannot both be keys: they are the same, or one begins the other
  // (the shorter would always be taken first).
  static bool Collide(const std::string& a, const std::string& b);

  // Whether the sequence may be a command's key.
  static Refusal Check(const std::string& keys);
};

}  // namespace corvella
