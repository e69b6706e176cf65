/*
 * Checks the rules for the text of a shortcut: how a sequence splits into presses, when two
 * shortcuts get in each other's way, and which ones may not be given to a command. The refusals
 * run as a table of cases through one parameterised test.
 */
#include <gtest/gtest.h>

#include "app/ShortcutKeys.h"

namespace corvella {
namespace {

using Refusal = ShortcutKeys::Refusal;

TEST(ShortcutKeys, SplitsASequenceIntoItsPresses) {
  using Presses = std::vector<std::string>;
  // A comma followed by a space parts two presses.
  EXPECT_EQ(ShortcutKeys::Presses("Ctrl+K, Ctrl+S"), (Presses{"Ctrl+K", "Ctrl+S"}));
  EXPECT_EQ(ShortcutKeys::Presses("Ctrl+,"), (Presses{"Ctrl+,"}));
  // The first comma is the key itself and the second the separator; splitting at the first one
  // found would lose the key.
  EXPECT_EQ(ShortcutKeys::Presses("Ctrl+,, Ctrl+K"), (Presses{"Ctrl+,", "Ctrl+K"}));
  EXPECT_EQ(ShortcutKeys::Presses(",, F3"), (Presses{",", "F3"}));
  EXPECT_TRUE(ShortcutKeys::Presses("").empty());
}

TEST(ShortcutKeys, KeysCollideWhenEqualOrWhenOneBeginsTheOther) {
  EXPECT_TRUE(ShortcutKeys::Collide("Ctrl+F", "Ctrl+F"));
  EXPECT_TRUE(ShortcutKeys::Collide("Ctrl+K", "Ctrl+K, Ctrl+S"));
  EXPECT_TRUE(ShortcutKeys::Collide("Ctrl+K, Ctrl+S", "Ctrl+K"));
  // A shared first press is no conflict as long as the sequences part later and neither is the
  // whole beginning of the other.
  EXPECT_FALSE(ShortcutKeys::Collide("Ctrl+K, Ctrl+S", "Ctrl+K, Ctrl+T"));
  EXPECT_FALSE(ShortcutKeys::Collide("Ctrl+F", "Ctrl+Shift+F"));
  EXPECT_FALSE(ShortcutKeys::Collide("", "Ctrl+F"));
}

struct CheckCase {
  const char* keys;
  Refusal expected;
};

class ShortcutKeysCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ShortcutKeysCheck, RefusesTheKeysTheWindowsNeed) {
  EXPECT_EQ(ShortcutKeys::Check(GetParam().keys), GetParam().expected) << GetParam().keys;
}

// Modifiers decide much here: A alone types and Alt+A opens a menu, but Ctrl+Alt+A is free. The
// two bytes C3 84 are one letter in UTF-8 and must count as one typed character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutKeysCheck,
    ::testing::Values(
        CheckCase{"Ctrl+F", Refusal::None}, CheckCase{"F3", Refusal::None},
        CheckCase{"Del", Refusal::None}, CheckCase{"Ctrl++", Refusal::None},
        CheckCase{"Ctrl+Alt+,", Refusal::None}, CheckCase{"Alt+Return", Refusal::None},
        CheckCase{"Ctrl+K, A", Refusal::None}, CheckCase{"Shift+F3", Refusal::None},
        CheckCase{"Esc", Refusal::WindowKey}, CheckCase{"Return", Refusal::WindowKey},
        CheckCase{"Tab", Refusal::WindowKey}, CheckCase{"Shift+Tab", Refusal::WindowKey},
        CheckCase{"Down", Refusal::WindowKey}, CheckCase{"F4", Refusal::WindowKey},
        CheckCase{"Ctrl+Tab", Refusal::WindowKey}, CheckCase{"", Refusal::WindowKey},
        CheckCase{"A", Refusal::TypingKey}, CheckCase{"Shift+A", Refusal::TypingKey},
        CheckCase{"+", Refusal::TypingKey}, CheckCase{"\xC3\x84", Refusal::TypingKey},  // Ä
        CheckCase{"Alt+A", Refusal::MenuLetter}, CheckCase{"Alt+7", Refusal::MenuLetter},
        CheckCase{"Alt+Shift+A", Refusal::MenuLetter}, CheckCase{"Ctrl+Alt+A", Refusal::None}));

}  // namespace
}  // namespace corvella
