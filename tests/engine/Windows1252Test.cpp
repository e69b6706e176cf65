/*
 * Checks the Windows-1252 conversions in both directions: single bytes against known pairs, all
 * 256 byte values as a round trip, characters that have no byte, and malformed UTF-8. The
 * parameterized suites feed one case struct at a time into a shared test body, so a new case is
 * one more table entry. The two block tests take the result for a character converted alone as the
 * expected value and compare it with the same character set among ASCII runs. They therefore check
 * consistency, while the tables pin the actual values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Windows1252.h"

namespace corvella {
namespace {

struct ByteCase {
  unsigned char byte;
  char32_t codePoint;
  // Read as a C string up to its first NUL, so a case for byte 0 cannot be written here; the round
  // trip over all bytes covers it.
  const char* utf8;
};

class Windows1252ByteTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(Windows1252ByteTest, MapsBothWays) {
  const auto& c = GetParam();
  const std::string bytes(1, static_cast<char>(c.byte));
  EXPECT_EQ(Windows1252::ToCodePoint(c.byte), c.codePoint);
  // FromCodePoint returns -1 when there is no byte, so the 0xFF case must give 255 and not a
  // sign-extended -1.
  EXPECT_EQ(Windows1252::FromCodePoint(c.codePoint), c.byte);
  EXPECT_EQ(Windows1252::ToUtf8(bytes), c.utf8);
  const auto back = Windows1252::FromUtf8(c.utf8);
  EXPECT_EQ(back.bytes, bytes);
  EXPECT_TRUE(back.IsLossless());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Windows1252ByteTest,
    ::testing::Values(ByteCase{'A', U'A', "A"}, ByteCase{0x80, U'\u20AC', "\xE2\x82\xAC"},
                      ByteCase{0x81, U'\u0081', "\xC2\x81"},  // undefined: same-numbered C1
                      ByteCase{0x8D, U'\u008D', "\xC2\x8D"}, ByteCase{0x8F, U'\u008F', "\xC2\x8F"},
                      ByteCase{0x90, U'\u0090', "\xC2\x90"}, ByteCase{0x9D, U'\u009D', "\xC2\x9D"},
                      ByteCase{0x85, U'\u2026', "\xE2\x80\xA6"},
                      ByteCase{0x8A, U'\u0160', "\xC5\xA0"},
                      ByteCase{0x99, U'\u2122', "\xE2\x84\xA2"},
                      ByteCase{0x9F, U'\u0178', "\xC5\xB8"}, ByteCase{0xA0, U'\u00A0', "\xC2\xA0"},
                      ByteCase{0xE9, U'\u00E9', "\xC3\xA9"},
                      ByteCase{0xFF, U'\u00FF', "\xC3\xBF"}));

TEST(Windows1252, EveryByteStringRoundTrips) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. The string starts with a NUL byte, so it has to be handled by length.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Windows1252::FromUtf8(Windows1252::ToUtf8(all)).bytes, all);
  EXPECT_EQ(Windows1252::FromUtf32(Windows1252::ToUtf32(all)).bytes, all);
  EXPECT_TRUE(Windows1252::FromUtf8(Windows1252::ToUtf8(all)).IsLossless());
}

// The literal is split after the escapes because b and c are hex digits and would otherwise be
// read as part of \xB1 and \x80.
TEST(Windows1252, CodePointsWithoutByteBecomeQuestionMarks) {
  // "a", Greek alpha, "b", an emoji, "c"
  const auto encoded = Windows1252::FromUtf8(
      "a\xCE\xB1"
      "b\xF0\x9F\x98\x80"
      "c");
  // One question mark stands for each character, not for each of its bytes: alpha takes two bytes
  // of UTF-8 and the emoji four.
  EXPECT_EQ(encoded.bytes, "a?b?c");
  EXPECT_EQ(encoded.unmappable, (std::u32string{U'\u03B1', U'\U0001F600'}));
  EXPECT_FALSE(encoded.IsLossless());
  EXPECT_EQ(Windows1252::FromCodePoint(U'\u0080'), -1);  // C1 control that 1252 replaces
  EXPECT_EQ(Windows1252::FromUtf32(U"x\u0394").bytes, "x?");
}

struct MalformedCase {
  const char* name;
  std::string utf8;
  const char* bytes;
};

class Windows1252MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Windows1252MalformedTest, EachBadByteBecomesOneQuestionMark) {
  const auto& c = GetParam();
  const auto encoded = Windows1252::FromUtf8(c.utf8);
  EXPECT_EQ(encoded.bytes, c.bytes) << c.name;
  EXPECT_FALSE(encoded.IsLossless()) << c.name;
  // A malformed byte has no character of its own to report, so U+FFFD is listed for it.
  for (char32_t u : encoded.unmappable) EXPECT_EQ(u, U'\uFFFD') << c.name;
}

// The count follows bytes, not sequences: \xED\xA0\x80 has the shape of one three-byte character
// but would decode to the surrogate U+D800, so it gives three marks. Likewise \xF4\x90\x80\x80
// would be U+110000, one past the last code point, and gives four.
INSTANTIATE_TEST_SUITE_P(Cases, Windows1252MalformedTest,
                         ::testing::Values(MalformedCase{"stray continuation", "a\x80z", "a?z"},
                                           MalformedCase{"truncated", "a\xE2\x82", "a??"},
                                           MalformedCase{"overlong", "\xC0\xAF", "??"},
                                           MalformedCase{"surrogate", "\xED\xA0\x80", "???"},
                                           MalformedCase{"past U+10FFFF", "\xF4\x90\x80\x80",
                                                         "????"},
                                           MalformedCase{"bad lead", "\xFFx", "?x"}));

// The conversions copy runs of ASCII in blocks of sixteen and eight bytes: a character at
// any place in or across a block, at the very end and after a short tail converts as it
// does alone.
TEST(Windows1252, CharactersConvertAlikeAtEveryPlaceOfABlock) {
  // A mix of characters with a byte, without one, and malformed bytes. \xEF\xBF\xBD is a properly
  // encoded U+FFFD: it is replaced like the malformed ones but must not count as malformed.
  const std::string characters[] = {"\xC3\xBC",
                                    "\xE2\x82\xAC",
                                    "\xCE\xB1",
                                    "\x80",
                                    "\xC3",
                                    "\xC3"
                                    "A",
                                    "\xEF\xBF\xBD",
                                    "\xF0\x9F\x98\x80"};
  for (const std::string& character : characters) {
    const Windows1252::Encoded alone = Windows1252::FromUtf8(character);
    // Up to 34 leading letters cover two blocks of sixteen and a little more, so a four-byte
    // character starting at 13 to 15 or at 29 to 31 crosses a block edge.
    for (std::size_t before = 0; before <= 34; ++before) {
      for (std::size_t after : {0, 1, 7, 8, 15, 16, 17}) {
        const std::string head(before, 'h');
        const std::string tail(after, 't');
        const std::string text = head + character + tail;
        const Windows1252::Encoded encoded = Windows1252::FromUtf8(text);
        EXPECT_EQ(encoded.bytes, head + alone.bytes + tail) << before << " " << after;
        EXPECT_EQ(encoded.unmappable, alone.unmappable);

        std::string appended = "kept";
        const Windows1252::Appended result = Windows1252::AppendFromUtf8(appended, text, false);
        EXPECT_EQ(appended, "kept" + head + alone.bytes + tail);
        EXPECT_EQ(result.replaced, alone.unmappable.size());
        EXPECT_TRUE(result.aboveAscii);
        // Replaced and malformed are separate: alpha counts as replaced only, a lone \xC3 as both.
        EXPECT_EQ(result.malformed, !Windows1252::IsValidUtf8(character));

        std::string stopped;
        // With true the conversion stops at the first malformed byte and keeps just what came
        // before it. A valid character without a byte does not stop it and still becomes a
        // question mark.
        const Windows1252::Appended strict = Windows1252::AppendFromUtf8(stopped, text, true);
        EXPECT_EQ(strict.malformed, result.malformed);
        EXPECT_EQ(stopped, strict.malformed ? head : head + alone.bytes + tail);
        EXPECT_EQ(Windows1252::IsValidUtf8(text), !result.malformed);
      }
    }
  }
  std::string plain;
  EXPECT_FALSE(Windows1252::AppendFromUtf8(plain, std::string(40, 'a'), true).aboveAscii);
  EXPECT_EQ(plain, std::string(40, 'a'));
}

TEST(Windows1252, EveryByteBecomesUtf8AlikeAtEveryPlaceOfABlock) {
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string alone = Windows1252::ToUtf8(byte);
    for (std::size_t before = 0; before <= 34; ++before) {
      for (std::size_t after : {0, 1, 8, 17}) {
        const std::string head(before, 'h');
        const std::string tail(after, 't');
        std::string out = "kept";
        // The byte is put in twice so that the second follows a non-ASCII byte instead of a
        // letter; with 15 letters before them, the pair lies across the edge at sixteen.
        Windows1252::AppendUtf8(out, head + byte + byte + tail);
        EXPECT_EQ(out, "kept" + head + alone + alone + tail) << b << " " << before;
      }
    }
  }
}

}  // namespace
}  // namespace corvella
