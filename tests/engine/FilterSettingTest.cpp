#include <gtest/gtest.h>

#include <array>

#include "DatabaseFixture.h"
#include "engine/FilterSetting.h"

namespace corvella::test {
namespace {

// The 92 stored bytes: the lower text at 4 and the upper text at 44, each 40 bytes; a
// Date limit is a little-endian DayNumber at the start of its text, a Time limit the
// seconds, minutes and hours there.
TEST(FilterSetting, DateAndTimeLimitsLieAtTheStartOfTheirTexts) {
  FilterSetting setting;
  setting.SetLowerText("abcdefgh");
  setting.SetUpperText("ABCDEFGH");
  setting.SetLowerDay(0x00012345);
  setting.SetUpperTime({5, 2, 1});
  std::array<std::uint8_t, FilterSetting::kSize> bytes{};
  setting.Encode(bytes.data());
  EXPECT_EQ((std::array<std::uint8_t, 5>{bytes[4], bytes[5], bytes[6], bytes[7], bytes[8]}),
            (std::array<std::uint8_t, 5>{0x45, 0x23, 0x01, 0x00, 'e'}));
  // Three time bytes; the fourth byte of the text stays as it was.
  EXPECT_EQ((std::array<std::uint8_t, 4>{bytes[44], bytes[45], bytes[46], bytes[47]}),
            (std::array<std::uint8_t, 4>{5, 2, 1, 'D'}));

  FilterSetting read;
  read.Decode(bytes.data());
  EXPECT_EQ(read.LowerDay(), 0x00012345u);
  EXPECT_EQ(read.UpperTime(), (TimeValue{5, 2, 1}));
}

TEST(FilterSetting, NoTimeAndNoDateRoundTrip) {
  FilterSetting setting;
  setting.SetLowerTime(kNoTime);
  setting.SetUpperDay(0);
  EXPECT_TRUE(setting.LowerTime().IsNoTime());
  EXPECT_EQ(setting.upper[0], 0);
  EXPECT_EQ(setting.UpperDay(), 0u);
  EXPECT_EQ(setting.lower[2], TimeValue::kNoTimeHours);
}

// The master record keeps the current record after the 31 descriptor records.
TEST(CurrentRecord, IsKeptAsTheContainerRecordNumber) {
  DatabaseFixture f;
  f.Slot(0, FieldType::Text);
  f.AddText(0, "one");
  f.AddText(0, "two");
  f.database.SetCurrentRecord(1);
  EXPECT_EQ(f.database.Master().currentRecord, CorvellaPDB::kDescriptorRecords + 1);
  EXPECT_EQ(f.database.CurrentRecord(), 1);
  f.database.SetCurrentRecord(-1);  // ignored
  f.database.SetCurrentRecord(CorvellaPDB::kMaxRecords);
  EXPECT_EQ(f.database.CurrentRecord(), 1);
  f.database.SetCurrentRecord(5);  // stored, but names no record of this database
  EXPECT_EQ(f.database.Master().currentRecord, CorvellaPDB::kDescriptorRecords + 5);
  EXPECT_EQ(f.database.CurrentRecord(), -1);
  f.database.Master().currentRecord = 3;  // a descriptor record
  EXPECT_EQ(f.database.CurrentRecord(), -1);
}

}  // namespace
}  // namespace corvella::test
