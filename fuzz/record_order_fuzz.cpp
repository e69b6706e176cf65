// Arbitrary slot definitions, order and filter settings and record bytes: sorting,
// filtering, finding, the filter bar's words, Replace All and recalculating must not crash,
// a sort must leave neighbours in order, and the visible-record list must hold valid,
// ascending indexes, also narrowed by words.
//
// Input: 30 x 4 bytes per slot (type, operand 1, operand 2, operation/format/bits), then
// 8 bytes (three sort keys as slot and direction, two filter slots), then records, each
// a length byte and that many bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include <vector>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TextReplacement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvella;
  constexpr std::size_t kHeader = kFieldSlots * 4 + 8;
  if (size < kHeader) return 0;
  std::span<const std::uint8_t> in(data, size);

  CorvellaPDB db;
  db.InitMasterRecord();
  auto slotByte = [](std::uint8_t b) {
    return static_cast<std::uint8_t>(b % 32 >= 30 ? 255 : b % 32);
  };
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const std::uint8_t* d = data + slot * 4;
    FieldDefinition& field = db.Field(slot);
    field.type = static_cast<FieldType>(d[0] % 17);  // 16: an unknown code from a damaged file
    field.operand1 = slotByte(d[1]);
    field.operand2 = slotByte(d[2]);
    field.operation = d[3] & 7;
    field.SetResultFormat(static_cast<CalcResultFormat>((d[3] >> 3) & 7));
    field.previousRecordBits = d[3] >> 6;
    field.SetConstant1(std::to_string(d[1]));
    field.SetConstant2("-" + std::to_string(d[2] % 4));
    db.Master().sortPopups[static_cast<std::size_t>(slot)] = d[0] & 0x80;
  }
  const std::uint8_t* settings = data + kFieldSlots * 4;
  for (int k = 0; k < 3; ++k) {
    db.Master().sortKeys[static_cast<std::size_t>(k)] = {
        slotByte(settings[2 * k]), static_cast<std::uint8_t>(settings[2 * k + 1] & 1)};
  }
  for (int f = 0; f < 2; ++f) {
    FilterSetting& filter = db.Master().filters[static_cast<std::size_t>(f)];
    filter.active = settings[6 + f] & 1;
    filter.field = slotByte(settings[6 + f] >> 1);
    filter.SetLowerText("a1");
    filter.SetUpperText("9");
  }
  db.Master().filterFlags = settings[7] & 7;
  db.SetPopupItemText("Pear", 0, 0);

  for (std::size_t at = kHeader; at < size;) {
    const std::size_t length = in[at++];
    const std::size_t take = length < size - at ? length : size - at;
    RecordEntry entry;
    entry.bytes = SharedBytes(std::span<const std::uint8_t>(data + at, take));
    db.AppendRecordEntry(std::move(entry));
    at += take;
  }

  VisibleRecordList visible;
  db.AttachVisibleList(&visible);
  const int count = db.GetRecordCount();
  db.Sort();
  if (db.GetRecordCount() != count) __builtin_trap();
  if (db.Master().sortKeys[0].field != 255) {
    for (int r = 0; r + 1 < count; ++r) {
      if (db.CompareRecords(r, r + 1) > 0) __builtin_trap();
    }
  }
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (visible[i] < 0 || visible[i] >= count) __builtin_trap();
    if (i > 0 && visible[i] <= visible[i - 1]) __builtin_trap();
  }
  db.Master().SetFindText("1");
  int record = -1, slot = -1;
  db.Find(0, 3, record, slot, nullptr, false);
  db.Recalculate(0);
  if (count > 0) db.RepositionRecord(count - 1);
  db.StepVisibleRecord(-1, 2, false);
  db.StepVisibleRecord(count, 2, true);
  for (int s = 0; s < kFieldSlots; ++s) db.CanSortByField(s, false);

  // The filter bar's words narrow the visible records to some of them.
  const std::vector<int> before = visible;
  db.SetViewWords(db.GetViewSlot(), "1 a");
  db.RebuildVisibleList();
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (visible[i] < 0 || visible[i] >= count) __builtin_trap();
    if (i > 0 && visible[i] <= visible[i - 1]) __builtin_trap();
  }
  if (visible.size() > before.size()) __builtin_trap();
  db.StepShownRecord(-1, 1, false);
  // Replace All in every text field of every record keeps every record.
  std::vector<int> all(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) all[static_cast<std::size_t>(r)] = r;
  {
    const ChangeStep step(db, "Replace All");
    TextReplacement(db, {"1", "22"}).ReplaceAll(all);
  }
  if (db.GetRecordCount() != count) __builtin_trap();
  db.RebuildVisibleList();
  return 0;
}
