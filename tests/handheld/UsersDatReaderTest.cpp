/*
 * Checks how the bytes of users.dat are split into users. Header() and Join() assemble small files
 * from a count, user entries and filler, and Parse must return the complete users in file order.
 * After the first user, each further one is found by searching for the marker 01 80. Damaged or
 * short input ends the list instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "handheld/UsersDatReader.h"

namespace corvella {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Count byte, then the 12 bytes that are never read.
Bytes Header(std::uint8_t count) {
  // Braces make a vector of one byte with this value; parentheses would make one of that length.
  Bytes bytes{count};
  bytes.insert(bytes.end(), 12, 0xEE);
  return bytes;
}

// Puts the parts together in order with nothing between them, so filler and markers have to be
// passed as parts.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Magic 77 (4D 00), two unread bytes, "Ann" in "AnnS", then the ignored byte.
const Bytes kAnn = {0x4D, 0x00, 0xAA, 0xBB, 3, 'A', 'n', 'n', 4, 'A', 'n', 'n', 'S', 0x99};
// Magic 0x1234, "Bo" in "JonesA".
const Bytes kBo = {0x34, 0x12, 0, 0, 2, 'B', 'o', 6, 'J', 'o', 'n', 'e', 's', 'A', 0x00};

// A file's bytes and the names that should be read from them, in order.
struct UsersDatCase {
  const char* name;
  Bytes bytes;
  std::vector<std::string> expectedNames;
};

class UsersDatCases : public ::testing::TestWithParam<UsersDatCase> {};

TEST_P(UsersDatCases, ReadsTheUsersPresent) {
  auto entries = UsersDatReader::Parse(GetParam().bytes);
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, GetParam().expectedNames);
}

// The count is an upper limit: 0 reads nothing although users follow, and 5 gives the two that are
// there. In 01 7F 10 01 80 the first 01 takes 7F with it, and the later pair is the marker. A
// length running past the end, such as 200 with one byte left, drops that user, but the ignored
// last byte may be missing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, UsersDatCases,
    ::testing::Values(
        UsersDatCase{"TwoUsersWithMarker", Join({Header(2), kAnn, {0x00, 0x01, 0x80}, kBo}), {"Ann", "Bo"}},
        UsersDatCase{"CountZeroWithEntriesFollowing", Join({Header(0), kAnn, {0x01, 0x80}, kBo}), {}},
        UsersDatCase{"LoneOneInFiller", Join({Header(2), kAnn, {0x01, 0x7F, 0x10, 0x01, 0x80}, kBo}), {"Ann", "Bo"}},
        // The byte after a 01 is consumed, so 01 01 80 holds no marker; the pair comes later.
        UsersDatCase{"DoubledOneIsNoMarker", Join({Header(2), kAnn, {0x01, 0x01, 0x80, 0x55, 0x01, 0x80}, kBo}), {"Ann", "Bo"}},
        UsersDatCase{"FileShorterThanItsCount", Join({Header(5), kAnn, {0x01, 0x80}, kBo}), {"Ann", "Bo"}},
        UsersDatCase{"NoMarkerAfterFirstUser", Join({Header(2), kAnn, {0x00, 0x01}}), {"Ann"}},
        UsersDatCase{"NameLengthPastTheEnd", Join({Header(1), {0x01, 0x00, 0, 0, 200, 'X'}}), {}},
        UsersDatCase{"SubfolderLengthPastTheEnd", Join({Header(1), {0x01, 0x00, 0, 0, 1, 'X', 9, 'a'}}), {}},
        UsersDatCase{"LastUserWithoutIgnoredByte", Join({Header(1), {0x01, 0x00, 0, 0, 1, 'X', 1, 'a'}}), {"X"}},
        UsersDatCase{"ShorterThanTheHeader", Bytes{3, 0, 0}, {}},
        UsersDatCase{"Empty", Bytes{}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes 34 12 give 0x1234, low byte first. Here the marker follows Ann's entry with no filler
// before it.
TEST(UsersDatReader, ReadsMagicNameAndSubfolder) {
  auto entries = UsersDatReader::Parse(Join({Header(2), kAnn, {0x01, 0x80}, kBo}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].magic, 77);
  EXPECT_EQ(entries[0].subfolder, "AnnS");
  EXPECT_EQ(entries[1].magic, 0x1234);
  EXPECT_EQ(entries[1].subfolder, "JonesA");
}

// A file that cannot be found gives the same empty list as an empty file.
TEST(UsersDatReader, MissingFileGivesNoUsers) {
  EXPECT_TRUE(UsersDatReader::ReadFile("/nonexistent/corvella/users.dat").empty());
}

}  // namespace
}  // namespace corvella
