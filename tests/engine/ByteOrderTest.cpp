/*
 * Checks the helpers that store numbers and short texts as bytes in a given order. Each number is
 * written and read back, and a single stored byte is also compared, because a writer and reader
 * that shared the same wrong order would still agree with each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ByteOrder.h"

namespace corvella {
namespace {

TEST(ByteOrderTest, SixteenBitRoundTrips) {
  for (std::uint16_t v : {0x0000, 0x0001, 0x1234, 0x8000, 0xFFFF}) {
    std::uint8_t be[2], le[2];
    WriteBE16(be, v);
    WriteLE16(le, v);
    EXPECT_EQ(be[0], v >> 8);
    EXPECT_EQ(le[0], v & 0xFF);
    EXPECT_EQ(ReadBE16(be), v);
    EXPECT_EQ(ReadLE16(le), v);
  }
}

TEST(ByteOrderTest, ThirtyTwoBitRoundTrips) {
  for (std::uint32_t v : {0u, 1u, 0x12345678u, 0x80000000u, 0xFFFFFFFFu, 100000001u}) {
    std::uint8_t be[4], le[4];
    WriteBE32(be, v);
    WriteLE32(le, v);
    EXPECT_EQ(be[0], v >> 24);
    EXPECT_EQ(le[0], v & 0xFF);
    EXPECT_EQ(ReadBE32(be), v);
    EXPECT_EQ(ReadLE32(le), v);
  }
}

TEST(ByteOrderTest, TwentyFourBitRoundTripsAndKeepsTheFourthByte) {
  for (std::uint32_t v : {0u, 1u, 0x123456u, 0x800000u, 0xFFFFFFu}) {
    SCOPED_TRACE(v);
    // The 0xAA after the three bytes is a guard: a write of four bytes would change it.
    std::uint8_t be[4] = {0, 0, 0, 0xAA};
    WriteBE24(be, v | 0x77000000u);  // only the low three bytes are written
    EXPECT_EQ(be[0], (v >> 16) & 0xFF);
    EXPECT_EQ(be[3], 0xAA);
    EXPECT_EQ(ReadBE24(be), v);
  }
}

TEST(ByteOrderTest, PaddedReadsTakeMissingBytesAsZero) {
  const std::uint8_t bytes[4] = {0x78, 0x56, 0x34, 0x12};
  // The expected value for a count is at that index: two bytes, 0x78 and 0x56, give 0x5678 because
  // the lowest byte comes first.
  const std::uint32_t expected[5] = {0, 0x78, 0x5678, 0x345678, 0x12345678};
  for (std::size_t count = 0; count <= 4; ++count) {
    SCOPED_TRACE(count);
    EXPECT_EQ(ReadLE32Padded(bytes, count), expected[count]);
  }
  EXPECT_EQ(ReadLE32Padded(bytes, 9), 0x12345678u);  // never more than four bytes
}

TEST(ByteOrderTest, FixedTexts) {
  struct Case {
    std::string text;
    bool keepTerminator;
    std::vector<std::uint8_t> bytes;
    std::string readBack;
  } cases[] = {
      {"ab", true, {'a', 'b', 0, 0}, "ab"},
      {"abcd", true, {'a', 'b', 'c', 0}, "abc"},
      {"abcd", false, {'a', 'b', 'c', 'd'}, "abcd"},
      {"", true, {0, 0, 0, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - &cases[0]));
    // Filling the field with 0xEE shows that the unused rest is really set to zero. With a
    // terminator kept, "abcd" loses its last letter in four bytes; without one it fills them all,
    // and reading stops at the field's size.
    std::vector<std::uint8_t> field(4, 0xEE);
    WriteFixedText(field.data(), field.size(), c.text, c.keepTerminator);
    EXPECT_EQ(field, c.bytes) << c.text;
    EXPECT_EQ(ReadFixedText(field.data(), field.size()), c.readBack);
  }
}

}  // namespace
}  // namespace corvella
