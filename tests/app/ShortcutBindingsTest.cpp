#include <gtest/gtest.h>

#include "app/ShortcutBindings.h"

namespace corvella {
namespace {

using Keys = std::vector<std::string>;

std::vector<std::string> AllCommands() {
  std::vector<std::string> names;
  for (const auto& command : ShortcutSchemes::Commands()) names.push_back(command.name);
  return names;
}

TEST(ShortcutBindings, StartWithTheSchemesKeysOfTheCommandsTheWindowsHave) {
  ShortcutBindings bindings({"FileClose", "FilePreferences"}, ShortcutScheme::DesktopStandard);
  EXPECT_EQ(bindings.KeysOf("FileClose"), (Keys{"Ctrl+W", "Ctrl+L"}));
  EXPECT_EQ(bindings.KeysOf("FilePreferences"), Keys{"Ctrl+,"});
  // A command the windows do not have has no key and holds none.
  EXPECT_TRUE(bindings.KeysOf("EditFind").empty());
  EXPECT_EQ(bindings.HolderOf("Ctrl+F"), "");
  EXPECT_EQ(bindings.HolderOf("Ctrl+L"), "FileClose");
  EXPECT_EQ(bindings.HolderOf("Ctrl+L", "FileClose"), "");
}

TEST(ShortcutBindings, SetRefusesAKeyAnotherCommandHasOrTheWindowsNeed) {
  ShortcutBindings bindings(AllCommands(), ShortcutScheme::Default);
  auto refusal = bindings.Set("EditFind", {"Ctrl+F"});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->holder, "FilePreferences");
  EXPECT_EQ(refusal->key, "Ctrl+F");
  EXPECT_TRUE(bindings.KeysOf("EditFind").empty());

  refusal = bindings.Set("EditFind", {"Ctrl+Shift+K", "Esc"});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->rule, ShortcutKeys::Refusal::WindowKey);
  EXPECT_EQ(refusal->key, "Esc");
  EXPECT_TRUE(bindings.KeysOf("EditFind").empty()) << "nothing of a refused change is kept";

  // A sequence beginning with another command's key would never be reached.
  refusal = bindings.Set("EditFind", {"Ctrl+G, F"});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->holder, "ActionsRunReports");

  // A command's own two keys may not collide either; its own key again is no conflict.
  refusal = bindings.Set("EditFind", {"Ctrl+K", "Ctrl+K, Ctrl+F"});
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->holder, "EditFind");
  EXPECT_FALSE(bindings.Set("FilePreferences", {"Ctrl+F", "", "Ctrl+F", "Ctrl+Shift+P"}));
  EXPECT_EQ(bindings.KeysOf("FilePreferences"), (Keys{"Ctrl+F", "Ctrl+Shift+P"}));

  // Freed keys can be given.
  EXPECT_FALSE(bindings.Set("FilePreferences", {}));
  EXPECT_FALSE(bindings.Set("EditFind", {"Ctrl+F"}));
  EXPECT_EQ(bindings.HolderOf("Ctrl+F"), "EditFind");
}

TEST(ShortcutBindings, OnlyTheChangedCommandsAreSettingsAndTheyComeBack) {
  ShortcutBindings bindings(AllCommands(), ShortcutScheme::DesktopStandard);
  EXPECT_TRUE(bindings.ToSettings().changed.empty());
  ASSERT_FALSE(bindings.Set("FileClose", {"Ctrl+W"}));
  ASSERT_FALSE(bindings.Set("FilePrintPreview", {"Ctrl+Shift+P"}));
  const ShortcutSettings settings = bindings.ToSettings();
  EXPECT_EQ(settings.scheme, ShortcutScheme::DesktopStandard);
  ASSERT_EQ(settings.changed.size(), 2u);
  EXPECT_EQ(settings.changed[0], (std::pair<std::string, Keys>{"FileClose", {"Ctrl+W"}}));
  EXPECT_EQ(settings.changed[1],
            (std::pair<std::string, Keys>{"FilePrintPreview", {"Ctrl+Shift+P"}}));

  const ShortcutBindings again = ShortcutBindings::FromSettings(AllCommands(), settings);
  EXPECT_EQ(again.KeysOf("FileClose"), Keys{"Ctrl+W"});
  EXPECT_EQ(again.KeysOf("FilePrintPreview"), Keys{"Ctrl+Shift+P"});
  EXPECT_EQ(again.ToSettings(), settings);

  bindings.Reset(ShortcutScheme::Default);
  EXPECT_EQ(bindings.KeysOf("FileClose"), Keys{"Ctrl+L"});
  EXPECT_TRUE(bindings.ToSettings().changed.empty());
}

// A person's key wins over the scheme's: the command the scheme gave it to goes without.
// Keys a hand-edited file gives twice, or that the windows need, are left out; changes of a
// command the windows do not have yet are kept for the file.
TEST(ShortcutBindings, SettingsWinOverTheSchemeAndBadKeysAreLeftOut) {
  ShortcutSettings settings;
  settings.changed = {{"FilePrintPreview", {"Ctrl+F", "Esc"}},
                      {"ActionsDeleteRecords", {"Ctrl+F", "Ctrl+Shift+Del"}},
                      {"FileClose", {}},
                      {"ViewFilterBar", {"Ctrl+Alt+F"}}};
  std::vector<std::string> commands = AllCommands();
  commands.erase(std::find(commands.begin(), commands.end(), "ViewFilterBar"));
  const ShortcutBindings bindings = ShortcutBindings::FromSettings(commands, settings);
  EXPECT_EQ(bindings.KeysOf("FilePrintPreview"), Keys{"Ctrl+F"});
  EXPECT_TRUE(bindings.KeysOf("FilePreferences").empty());
  EXPECT_EQ(bindings.KeysOf("ActionsDeleteRecords"), Keys{"Ctrl+Shift+Del"});
  EXPECT_TRUE(bindings.KeysOf("FileClose").empty());
  EXPECT_EQ(bindings.KeysOf("FileSave"), Keys{"Ctrl+S"});

  const ShortcutSettings written = bindings.ToSettings();
  const auto has = [&](const std::string& command, const Keys& keys) {
    return std::find(written.changed.begin(), written.changed.end(),
                     std::pair<std::string, Keys>{command, keys}) != written.changed.end();
  };
  EXPECT_TRUE(has("FilePreferences", {}));
  EXPECT_TRUE(has("FileClose", {}));
  EXPECT_TRUE(has("ViewFilterBar", {"Ctrl+Alt+F"}));

  // The command that came later gets the person's key.
  commands.push_back("ViewFilterBar");
  EXPECT_EQ(ShortcutBindings::FromSettings(commands, written).KeysOf("ViewFilterBar"),
            Keys{"Ctrl+Alt+F"});
}

}  // namespace
}  // namespace corvella
