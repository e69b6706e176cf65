/*
 * Checks the built-in shortcut schemes: that the keys within each one are allowed and do not
 * collide, which keys chosen commands get, and how scheme names are turned into text and back. The
 * first test walks through every command; the others look up single ones.
 */
#include <gtest/gtest.h>

#include "app/ShortcutKeys.h"
#include "app/ShortcutSchemes.h"

namespace corvella {
namespace {

using Keys = std::vector<std::string>;

TEST(ShortcutSchemes, NeitherSchemeGivesAKeyTwiceOrAKeyTheWindowsNeed) {
  for (ShortcutScheme scheme : {ShortcutScheme::Default, ShortcutScheme::DesktopStandard}) {
    SCOPED_TRACE(ShortcutSchemes::Name(scheme));
    // Starts empty for each scheme, since the same key may well serve in both.
    std::vector<std::pair<std::string, std::string>> given;
    for (const auto& command : ShortcutSchemes::Commands()) {
      const Keys keys = ShortcutSchemes::KeysOf(scheme, command.name);
      EXPECT_LE(keys.size(), 2u) << command.name;
      for (const std::string& key : keys) {
        EXPECT_EQ(ShortcutKeys::Check(key), ShortcutKeys::Refusal::None) << key;
        // Each key is held against all those given before it, the same command's other key
        // included, so every pair is compared once.
        for (const auto& [other, otherKey] : given) {
          EXPECT_FALSE(ShortcutKeys::Collide(key, otherKey))
              << command.name << " " << key << " and " << other << " " << otherKey;
        }
        given.emplace_back(command.name, key);
      }
    }
  }
}

TEST(ShortcutSchemes, TheDefaultKeepsTheProgramsKeysAndAddsTheDesktopsWhereItHasNone) {
  const auto keys = [](const char* command) {
    return ShortcutSchemes::KeysOf(ShortcutScheme::Default, command);
  };
  EXPECT_EQ(keys("FilePreferences"), Keys{"Ctrl+F"});
  EXPECT_EQ(keys("FileClose"), Keys{"Ctrl+L"});
  EXPECT_EQ(keys("ReopenFile3"), Keys{"Ctrl+F3"});
  EXPECT_EQ(keys("ActionsMoveRecordsTo"), Keys{"Ctrl+Alt+M"});
  EXPECT_EQ(keys("HelpTopics"), Keys{"F1"});
  EXPECT_TRUE(keys("FileSaveAs").empty());
  // Ctrl+F already belongs to FilePreferences in this scheme, so EditFind goes without a key.
  EXPECT_TRUE(keys("EditFind").empty());
  EXPECT_EQ(keys("FileExit"), Keys{"Ctrl+Q"});
  EXPECT_EQ(keys("EditFindAgain"), Keys{"F3"});
  EXPECT_EQ(keys("RecordDelete"), Keys{"Del"});
  EXPECT_EQ(keys("RecordEdit"), Keys{"F2"});
  // An unknown name gives an empty list, just like a known command without a key.
  EXPECT_TRUE(keys("NoSuchCommand").empty());
}

TEST(ShortcutSchemes, TheDesktopStandardHasTheLinuxDesktopsKeys) {
  const auto keys = [](const char* command) {
    return ShortcutSchemes::KeysOf(ShortcutScheme::DesktopStandard, command);
  };
  EXPECT_EQ(keys("EditFind"), Keys{"Ctrl+F"});
  EXPECT_EQ(keys("FilePreferences"), Keys{"Ctrl+,"});
  // Only the first key is checked, because this command has a second one in this scheme.
  EXPECT_EQ(keys("FileClose").front(), "Ctrl+W");
  EXPECT_EQ(keys("ViewFilterBar"), Keys{"Ctrl+Shift+F"});
  EXPECT_EQ(keys("FileReload"), Keys{"F5"});
  EXPECT_EQ(keys("FileSaveAs"), Keys{"Ctrl+Shift+S"});
  EXPECT_EQ(keys("FileExit"), Keys{"Ctrl+Q"});
}

TEST(ShortcutSchemes, NamesAreStoredInEnglish) {
  EXPECT_STREQ(ShortcutSchemes::Name(ShortcutScheme::DesktopStandard), "Desktop standard");
  EXPECT_EQ(ShortcutSchemes::FromName("Desktop standard"), ShortcutScheme::DesktopStandard);
  EXPECT_EQ(ShortcutSchemes::FromName("Default"), ShortcutScheme::Default);
  // The name has to match exactly, capitals included; otherwise there is no scheme, and the caller
  // picks the fallback.
  EXPECT_EQ(ShortcutSchemes::FromName("desktop standard"), std::nullopt);
}

}  // namespace
}  // namespace corvella
