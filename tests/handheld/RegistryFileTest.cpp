/*
 * Checks reading and writing of registry values through the file on disk. Tests put a text at
 * RegistryPath(), call Reg() and compare the result or the whole file afterwards. A missing file
 * counts as empty and may be created by a write, whereas one that cannot be read makes writes
 * fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HandheldFixture.h"
#include "handheld/RegistryFile.h"

namespace corvella {
namespace {

namespace fs = std::filesystem;

using RegistryFileTest = test::HandheldFixture;

TEST_F(RegistryFileTest, MissingFileIsAnEmptyRegistry) {
  // Removes the folder along with the file, so the write below has to create both.
  fs::remove_all(RegistryPath().parent_path());
  EXPECT_FALSE(Reg().KeyExists("Software"));
  EXPECT_FALSE(Reg().ReadString("Software\\A", "B"));
  EXPECT_TRUE(Reg().ListSubkeys("").empty());
  // The first write creates the settings folder and the file.
  ASSERT_TRUE(Reg().WriteDword("Software\\A", "B", 0x4d));
  EXPECT_EQ(RegistryText(),
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"B\"=dword:0000004d\n");
}

// The new line must keep the CR LF end, and the value of the same name under the other hive must
// stay 0.
TEST_F(RegistryFileTest, WritesKeepOtherLinesAndLineEnds) {
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "; a comment\r\n"
      "[HKEY_CURRENT_USER\\Software\\A]\r\n\"Keep\"=\"k\"\r\n\"B\"=dword:00000000\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\A]\r\n\"B\"=dword:00000000\r\n";
  WriteText(RegistryPath(), text);
  ASSERT_TRUE(Reg().WriteDword("SOFTWARE\\a", "b", 1));
  std::string expected = text;
  // The first match is the one under HKEY_CURRENT_USER. Its 18 characters stop before the line
  // end.
  expected.replace(expected.find("\"B\"=dword:00000000"), 18, "\"b\"=dword:00000001");
  EXPECT_EQ(RegistryText(), expected);
  for (const auto& entry : fs::directory_iterator(RegistryPath().parent_path()))
    EXPECT_EQ(entry.path().filename(), "registry.reg");  // no temporary file left
}

// The file is rewritten between the reads, so text from the first read must not answer the second.
TEST_F(RegistryFileTest, ReadsSeeChangesMadeByOthers) {
  WriteRegistry("[HKEY_CURRENT_USER\\K]\n\"V\"=\"one\"\n");
  EXPECT_EQ(Reg().ReadString("K", "V"), "one");
  WriteRegistry("[HKEY_CURRENT_USER\\K]\n\"V\"=\"two\"\n[HKEY_CURRENT_USER\\K\\Sub]\n");
  EXPECT_EQ(Reg().ReadString("K", "V"), "two");
  EXPECT_EQ(Reg().ListSubkeys("K"), std::vector<std::string>{"Sub"});
}

// A value of the other type reads as absent: the text "1" is not converted to a number.
TEST_F(RegistryFileTest, TypesMustMatch) {
  WriteRegistry("[HKEY_CURRENT_USER\\K]\n\"S\"=\"1\"\n\"D\"=dword:00000001\n");
  EXPECT_FALSE(Reg().ReadDword("K", "S"));
  EXPECT_FALSE(Reg().ReadString("K", "D"));
}

TEST_F(RegistryFileTest, UnreadableFileIsNeverReplaced) {
  // Creating the inner folder turns RegistryPath() itself into a folder, so the file exists but
  // cannot be read.
  fs::create_directories(RegistryPath() / "in-the-way");  // a folder where the file should be
  EXPECT_FALSE(Reg().KeyExists("K"));
  EXPECT_FALSE(Reg().WriteString("K", "V", "x"));
  EXPECT_TRUE(fs::is_directory(RegistryPath() / "in-the-way"));
}

// The refused write returns false and leaves the file's text unchanged.
TEST_F(RegistryFileTest, ValueWithLineBreakIsRefused) {
  WriteRegistry("[HKEY_CURRENT_USER\\K]\n");
  std::string before = RegistryText();
  EXPECT_FALSE(Reg().WriteString("K", "V", "x\n[HKEY_CURRENT_USER\\Injected]"));
  EXPECT_EQ(RegistryText(), before);
}

}  // namespace
}  // namespace corvella
