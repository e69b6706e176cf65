/*
 * Checks the in-memory form of a registry text: parsing, lookup, changes and rendering. Parse
 * keeps the lines of the text, FindValue, HasKey and Subkeys answer from them, and the setters
 * change or add single lines. Render must then give back everything that was not set, byte for
 * byte, so most changes are checked against a copy of the input with one edit. Key paths are given
 * without the hive and mean HKEY_CURRENT_USER.
 */
#include <gtest/gtest.h>

#include "handheld/RegistryDocument.h"

namespace corvella {
namespace {

// Holds one of each form the parser meets: escaped quotes and backslashes, a default value, a hex
// value over two lines, a short dword and a removed value. The last section repeats the name Path
// under another hive, where a lookup must not find it.
const char* const kSample =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "; exported by hand\n"
    "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\n"
    "\"Path\"=\"/home/me/palm\"\n"
    "\"Quoted\"=\"say \\\"hi\\\" C:\\\\dir\\\\\"\n"
    "@=\"default\"\n"
    "\n"
    "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\HotSync Manager]\n"
    "\"Install77\"=dword:0000004d\n"
    "\"Blob\"=hex:01,02,\\\n"
    "  03,04\n"
    "\"After\"=dword:1\n"
    "\"Gone\"=-\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Palm Computing\\Other]\n"
    "\"Path\"=\"/elsewhere\"\n";

// The empty name asks for the default value, written as @. Dword digits are hexadecimal, so
// 0000004d is 77, and fewer than eight digits are accepted, as in dword:1.
TEST(RegistryDocument, ReadsStringsWithEscapesAndDwords) {
  auto doc = RegistryDocument::Parse(kSample);
  auto path = doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\Core", "Path");
  // Stops the test here if nothing was found, before the result is dereferenced.
  ASSERT_TRUE(path);
  EXPECT_EQ(path->kind, RegistryValue::Kind::String);
  EXPECT_EQ(path->text, "/home/me/palm");
  EXPECT_EQ(doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\Core", "Quoted")->text,
            "say \"hi\" C:\\dir\\");
  EXPECT_EQ(doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\Core", "")->text, "default");
  auto install = doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "Install77");
  ASSERT_TRUE(install);
  EXPECT_EQ(install->kind, RegistryValue::Kind::Dword);
  EXPECT_EQ(install->number, 77u);
  // The hex value's continuation line is not taken for a value of its own.
  EXPECT_EQ(doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "After")->number, 1u);
  // A hex value is found but only as Other, whereas a value written as - counts as absent.
  EXPECT_EQ(doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "Blob")->kind,
            RegistryValue::Kind::Other);
  EXPECT_FALSE(doc.FindValue("Software\\Palm Computing\\Pilot Desktop\\HotSync Manager", "Gone"));
}

// A leading backslash on the key path makes no difference either.
TEST(RegistryDocument, MatchesKeysAndNamesWithoutLetterCase) {
  auto doc = RegistryDocument::Parse(kSample);
  EXPECT_EQ(doc.FindValue("\\SOFTWARE\\palm computing\\PILOT desktop\\core", "PATH")->text,
            "/home/me/palm");
  EXPECT_TRUE(doc.HasKey("software\\PALM COMPUTING"));  // a parent of a listed key exists
  EXPECT_TRUE(doc.HasKey(""));
  EXPECT_FALSE(doc.HasKey("Software\\Palm"));  // a prefix of a part is not a key
  EXPECT_FALSE(doc.HasKey("Software\\Palm Computing\\Other"));  // another hive
}

// Beta is known first through its subkey Services, and the later BETA adds nothing, so the first
// spelling stays. The order is that of the file, not the alphabet, and Px is not below P.
TEST(RegistryDocument, ListsDirectSubkeysOnceInOrder) {
  auto doc = RegistryDocument::Parse(
      "[HKEY_CURRENT_USER\\P\\Beta\\Services]\n"
      "[HKEY_CURRENT_USER\\P\\alpha]\n"
      "[HKEY_CURRENT_USER\\p\\BETA]\n"
      "[HKEY_CURRENT_USER\\Px\\Gamma]\n");
  EXPECT_EQ(doc.Subkeys("P"), (std::vector<std::string>{"Beta", "alpha"}));
  EXPECT_EQ(doc.Subkeys("P\\Beta"), (std::vector<std::string>{"Services"}));
  EXPECT_TRUE(doc.Subkeys("Nothing").empty());
}

// The second text has a byte order mark and CR LF line ends, both of which must survive.
TEST(RegistryDocument, RenderGivesBackTheParsedText) {
  EXPECT_EQ(RegistryDocument::Parse(kSample).Render(), kSample);
  std::string crlf = "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n";
  EXPECT_EQ(RegistryDocument::Parse(crlf).Render(), crlf);
}

TEST(RegistryDocument, SettingAnExistingValueChangesOnlyItsLine) {
  auto doc = RegistryDocument::Parse(kSample);
  // The key line keeps its own spelling, while the value line takes the name as given in the call,
  // BLOB.
  ASSERT_TRUE(doc.SetDword("software\\palm computing\\pilot desktop\\hotsync manager", "BLOB", 1));
  std::string expected = kSample;
  // The old value covers 26 characters over two lines. Its continuation line must go with it, or
  // 03,04 would be left behind as a stray line.
  expected.replace(expected.find("\"Blob\"=hex:01,02,\\\n  03,04"), 26, "\"BLOB\"=dword:00000001");
  EXPECT_EQ(doc.Render(), expected);
}

// The new line goes before the blank line that ends the section. In the file a\b"c becomes
// a\\b\"c, and parsing the rendered text has to give the original back.
TEST(RegistryDocument, NewValueGoesIntoItsSectionAfterTheLastValue) {
  auto doc = RegistryDocument::Parse(kSample);
  ASSERT_TRUE(doc.SetString("Software\\Palm Computing\\Pilot Desktop\\Core", "New", "a\\b\"c"));
  std::string expected = kSample;
  // The default line is 12 characters long with its line end, which puts the insertion right after
  // it.
  expected.insert(expected.find("@=\"default\"\n") + 12, "\"New\"=\"a\\\\b\\\"c\"\n");
  EXPECT_EQ(doc.Render(), expected);
  EXPECT_EQ(RegistryDocument::Parse(doc.Render())
                .FindValue("Software\\Palm Computing\\Pilot Desktop\\Core", "New")->text,
            "a\\b\"c");
}

// The header is written once, before the first key, and a blank line goes before each new key. The
// leading backslash of the path is dropped.
TEST(RegistryDocument, NewKeyIsAppendedAndAnEmptyDocumentGetsTheHeader) {
  auto doc = RegistryDocument::Parse("");
  ASSERT_TRUE(doc.SetString("\\Software\\Quandrel Software\\Corvella", "CurrentPath", "/opt/cv"));
  ASSERT_TRUE(doc.SetDword("Software\\X", "Install5", 1));
  EXPECT_EQ(doc.Render(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Quandrel Software\\Corvella]\n"
            "\"CurrentPath\"=\"/opt/cv\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\X]\n"
            "\"Install5\"=dword:00000001\n");
}

// Key, name and text are each refused with a line break or a zero byte in them. A refusal returns
// false and leaves the document as it was, without even an empty key added.
TEST(RegistryDocument, RefusesTextsThatWouldSplitALine) {
  auto doc = RegistryDocument::Parse(kSample);
  EXPECT_FALSE(doc.SetString("Software\\A", "Name", "line\n[HKEY_CURRENT_USER\\Evil]"));
  EXPECT_FALSE(doc.SetString("Software\\A\r\n[x]", "Name", "v"));
  // The length 2 is needed to keep the zero byte; without it the string would end after N.
  EXPECT_FALSE(doc.SetDword("Software\\A", std::string("N\0", 2), 1));
  EXPECT_EQ(doc.Render(), kSample);
}

// Reading and writing must pick the same line. Were the first one changed, the second would still
// win and the new text would never be read.
TEST(RegistryDocument, LaterLinesWinWhenAKeyIsListedTwice) {
  auto doc = RegistryDocument::Parse(
      "[HKEY_CURRENT_USER\\K]\n\"V\"=\"one\"\n[HKEY_CURRENT_USER\\k]\n\"v\"=\"two\"\n");
  EXPECT_EQ(doc.FindValue("K", "V")->text, "two");
  ASSERT_TRUE(doc.SetString("K", "V", "three"));
  EXPECT_EQ(doc.FindValue("K", "V")->text, "three");
  EXPECT_EQ(doc.Render(), "[HKEY_CURRENT_USER\\K]\n\"V\"=\"one\"\n[HKEY_CURRENT_USER\\k]\n\"V\"=\"three\"\n");
}

// A broken value with a name and an equals sign is found as Other, so B, C and E exist but have no
// usable content. D has no equals sign and gives no value, and A stands under no valid key.
TEST(RegistryDocument, MalformedLinesAreKeptAndIgnored) {
  const char* text =
      "[HKEY_CURRENT_USER\\K\n"   // no closing bracket: not a section
      "\"A\"=\"x\"\n"
      "[HKEY_CURRENT_USER\\K]\n"
      "\"B\"=\"unterminated\n"
      "\"C\"=dword:123456789\n"   // nine digits
      "\"D\" \"no equals\"\n"
      "\"E\"=dword:zz\n";
  auto doc = RegistryDocument::Parse(text);
  EXPECT_FALSE(doc.FindValue("K", "A"));
  EXPECT_EQ(doc.FindValue("K", "B")->kind, RegistryValue::Kind::Other);
  EXPECT_EQ(doc.FindValue("K", "C")->kind, RegistryValue::Kind::Other);
  EXPECT_FALSE(doc.FindValue("K", "D"));
  EXPECT_EQ(doc.FindValue("K", "E")->kind, RegistryValue::Kind::Other);
  EXPECT_EQ(doc.Render(), text);
}

// The backslash after 01, asks for another line, but a key line ends the value. Setting A
// therefore replaces one line and leaves the key L alone.
TEST(RegistryDocument, HexValueNeverSwallowsTheNextKey) {
  auto doc = RegistryDocument::Parse(
      "[HKEY_CURRENT_USER\\K]\n\"A\"=hex:01,\\\n[HKEY_CURRENT_USER\\L]\n\"B\"=\"b\"\n");
  EXPECT_EQ(doc.FindValue("L", "B")->text, "b");
  ASSERT_TRUE(doc.SetDword("K", "A", 2));
  EXPECT_EQ(doc.Render(), "[HKEY_CURRENT_USER\\K]\n\"A\"=dword:00000002\n[HKEY_CURRENT_USER\\L]\n\"B\"=\"b\"\n");
}

}  // namespace
}  // namespace corvella
