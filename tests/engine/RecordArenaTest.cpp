#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "engine/RecordArena.h"

namespace corvella {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// Records larger than a block, records that fill blocks up and bytes that outlive the arena
// all read back as stored.
TEST(RecordArena, StoredBytesReadBackAcrossBlocksAndOutliveTheArena) {
  std::vector<std::vector<std::uint8_t>> stored;
  std::vector<SharedBytes> kept;
  {
    RecordArena arena;
    for (std::size_t size : {std::size_t{100}, std::size_t{3} << 20, std::size_t{1}}) {
      for (int i = 0; i < 40; ++i) {
        stored.push_back(
            Pattern(size + static_cast<std::size_t>(i) * 997, static_cast<std::uint8_t>(i)));
        kept.push_back(arena.Store(stored.back()));
      }
    }
    EXPECT_TRUE(arena.Store({}).empty());
  }
  ASSERT_EQ(kept.size(), stored.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(kept[i] == SharedBytes(stored[i]));
  }
}

// A copied arena never writes into the block its original still fills.
TEST(RecordArena, ACopyStartsItsOwnBlock) {
  RecordArena original;
  const SharedBytes first = original.Store(Pattern(10, 1));
  RecordArena copy = original;
  const SharedBytes fromCopy = copy.Store(Pattern(10, 2));
  const SharedBytes fromOriginal = original.Store(Pattern(10, 3));
  EXPECT_TRUE(first == SharedBytes(Pattern(10, 1)));
  EXPECT_TRUE(fromCopy == SharedBytes(Pattern(10, 2)));
  EXPECT_TRUE(fromOriginal == SharedBytes(Pattern(10, 3)));
}

// Records handed from one database to another keep their bytes when the first database is
// emptied, copied databases store records independently, and a replaced record leaves the
// others alone.
TEST(RecordArena, RecordsKeepTheirBytesAcrossDatabases) {
  test::DatabaseFixture source;
  source.Slot(0, FieldType::Text);
  for (int i = 0; i < 3; ++i) source.AddText(0, "record " + std::to_string(i));
  test::DatabaseFixture target;
  target.Slot(0, FieldType::Text);
  target.database.RawRecords() = source.database.Records();
  CorvellaPDB copy = source.database;
  source.database.Clear();
  test::DatabaseFixture other;
  other.Slot(0, FieldType::Text);
  other.AddText(0, "overwrites nothing");
  copy.AddRecord([&] {
    EditBuffer buffer = copy.NewEditBuffer();
    buffer.SetText(0, "added to the copy");
    return buffer;
  }());
  EditBuffer replacement = target.database.NewEditBuffer();
  replacement.SetText(0, "replaced");
  int index = 1;
  ASSERT_TRUE(target.database.StoreRecord(index, replacement, false));
  for (const auto& [database, texts] :
       std::vector<std::pair<CorvellaPDB*, std::vector<std::string>>>{
           {&target.database, {"record 0", "replaced", "record 2"}},
           {&copy, {"record 0", "record 1", "record 2", "added to the copy"}}}) {
    ASSERT_EQ(database->GetRecordCount(), static_cast<int>(texts.size()));
    for (int i = 0; i < database->GetRecordCount(); ++i) {
      SCOPED_TRACE(texts[static_cast<std::size_t>(i)]);
      std::string text;
      database->GetFieldText(i, 0, text, -1, true, true);
      EXPECT_EQ(text, texts[static_cast<std::size_t>(i)]);
    }
  }
}

}  // namespace
}  // namespace corvella
