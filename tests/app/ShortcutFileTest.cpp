/*
 * Checks how changed shortcuts are turned into lines of text and back, and how that text is kept
 * in a file. Parse and Format work on strings in memory; Read and Write use a file whose default
 * place follows CORVELLA_HOME. Lines that cannot be used are dropped without costing the others,
 * and fixed limits cap how much is taken from one file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ShortcutFile.h"
#include "support/ScopedEnvironment.h"

namespace corvella {
namespace {

using Keys = std::vector<std::string>;

TEST(ShortcutFile, ReadsTheSchemeAndOneLinePerKey) {
  // Four commands survive. The comment, the blank line, the line without an equals sign, the names
  // with a leading digit or a space, the key with a control character and the key one character
  // too long are all passed over.
  const ShortcutSettings settings = ShortcutFile::Parse(
      "# comment\r\n"
      "SCHEME=Desktop standard\r\n"
      "FileClose=Ctrl+W\r\n"
      "FileClose=Ctrl+L\n"
      "FilePrintPreview=\n"
      "\n"
      "EditRedo=Ctrl+=\n"
      "no equals sign\n"
      "1Bad=Ctrl+X\n"
      "Bad Name=Ctrl+X\n"
      "EditCut=Ctrl+\x01\n"
      "EditCopy=" +
      std::string(ShortcutFile::kMaxKeyLength + 1, 'X') +
      "\n"
      "FileSave=Ctrl+S");
  EXPECT_EQ(settings.scheme, ShortcutScheme::DesktopStandard);
  ASSERT_EQ(settings.changed.size(), 4u);
  // Lines that repeat a command add to one entry, in the order of the file.
  EXPECT_EQ(settings.changed[0], (std::pair<std::string, Keys>{"FileClose", {"Ctrl+W", "Ctrl+L"}}));
  // An empty value still makes an entry: the command is changed to have no key, which differs from
  // not being listed.
  EXPECT_EQ(settings.changed[1], (std::pair<std::string, Keys>{"FilePrintPreview", {}}));
  // Only the first equals sign divides the line, so a key may contain one.
  EXPECT_EQ(settings.changed[2], (std::pair<std::string, Keys>{"EditRedo", {"Ctrl+="}}));
  // The last line counts without a line end.
  EXPECT_EQ(settings.changed[3], (std::pair<std::string, Keys>{"FileSave", {"Ctrl+S"}}));
  EXPECT_EQ(ShortcutFile::Parse("SCHEME=Nonsense\n").scheme, ShortcutScheme::Default);
}

TEST(ShortcutFile, WritesWhatItReads) {
  ShortcutSettings settings;
  settings.scheme = ShortcutScheme::DesktopStandard;
  settings.changed = {{"FileClose", {"Ctrl+W", "Ctrl+L"}}, {"FilePreferences", {}}};
  const std::string text = ShortcutFile::Format(settings);
  // Searched for and not compared whole, so Format is free to write other text around these lines.
  EXPECT_NE(text.find("SCHEME=Desktop standard\nFileClose=Ctrl+W\nFileClose=Ctrl+L\n"
                      "FilePreferences=\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(ShortcutFile::Parse(text), settings);
}

TEST(ShortcutFile, LivesBesideThePreferencesFileAndIsWrittenWhole) {
  // The process id keeps test programs running side by side out of each other's folder.
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("shortcut-file-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  test::ScopedEnvironment corvellaHome("CORVELLA_HOME", home.string());
  EXPECT_EQ(ShortcutFile::DefaultPath(), home / "shortcuts.ini");
  // A missing file gives no settings at all, not empty ones.
  EXPECT_EQ(ShortcutFile::Read(ShortcutFile::DefaultPath()), std::nullopt);

  ShortcutSettings settings;
  settings.changed = {{"EditFind", {"Ctrl+Shift+K"}}};
  ASSERT_TRUE(ShortcutFile::Write(settings, ShortcutFile::DefaultPath()));
  EXPECT_EQ(ShortcutFile::Read(ShortcutFile::DefaultPath()), settings);
  EXPECT_FALSE(std::filesystem::exists(home / "CV.INI"));

  // A folder in the file's place is no file to read, and is left alone by a failed write.
  std::filesystem::remove(home / "shortcuts.ini");
  std::filesystem::create_directory(home / "shortcuts.ini");
  EXPECT_EQ(ShortcutFile::Read(home / "shortcuts.ini"), std::nullopt);
  EXPECT_FALSE(ShortcutFile::Write(settings, home / "shortcuts.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(home / "shortcuts.ini"));
  std::filesystem::remove_all(home);
}

TEST(ShortcutFile, AHugeFileIsReadOnlyInPart) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "Command" + std::to_string(i) + "=Ctrl+" + std::to_string(i % 10) + "\n";
  const ShortcutSettings settings = ShortcutFile::Parse(text);
  EXPECT_EQ(settings.changed.size(), ShortcutFile::kMaxCommands);
  std::string many = "SCHEME=Default\n";
  // Fifty different keys for one command, cut off at the limit per command.
  for (int i = 0; i < 50; ++i) many += "FileSave=F" + std::to_string(i) + "\n";
  EXPECT_EQ(ShortcutFile::Parse(many).changed.front().second.size(),
            ShortcutFile::kMaxKeysPerCommand);
}

}  // namespace
}  // namespace corvella
