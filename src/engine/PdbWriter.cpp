/*
 * Lays out a database file and sends it to a sink in order: header with record list, master
 * record, popup lists, user records. All offsets are computed from sizes before any record is
 * encoded, so the order and sizes used for the list must match what is written afterwards. The
 * master, popups and records pointers must be set. A failing sink stops the work, and whatever it
 * accepted earlier stays written.
 */
#include "engine/PdbWriter.h"

#include "engine/ByteOrder.h"

namespace corvella {

namespace {
// The master record and one popup list per field slot come before the user records.
constexpr std::size_t kDescriptorRecords = 1 + kFieldSlots;
constexpr std::size_t kGapAndAppInfo = 2 + 40;
}  // namespace

// With 11 user records this gives 78 + 8 * 42 + 2 = 416, the default in PdbHeader.
std::uint32_t PdbWriter::AppInfoOffset(std::size_t userRecords) {
  return static_cast<std::uint32_t>(PdbHeader::kSize + 8 * (userRecords + kDescriptorRecords) + 2);
}

bool PdbWriter::Write(const PdbContent& content, ByteSink& sink) {
  const auto& records = *content.records;
  const auto& popups = *content.popups;
  std::size_t containerRecords = records.size() + kDescriptorRecords;

  PdbHeader header = content.header;
  header.recordCount = static_cast<std::uint16_t>(containerRecords);
  header.appInfoOffset = AppInfoOffset(records.size());

  // Header and record list are built in one piece: 78 + 8 per record.
  std::vector<std::uint8_t> head(PdbHeader::kSize + 8 * containerRecords + kGapAndAppInfo, 0);
  header.Encode(head.data());
  // The first record starts right after the 40 app-info bytes, which is also where head ends.
  // Those bytes and the two-byte gap keep the zeros head was filled with.
  std::uint32_t offset = header.appInfoOffset + 40;
  std::uint8_t* entry = head.data() + PdbHeader::kSize;
  // Captures the cursor by reference, so each call fills the next list slot.
  auto putEntry = [&entry](std::uint32_t at, std::uint8_t attributes, std::uint32_t uniqueId) {
    WriteBE32(entry, at);
    entry[4] = attributes;
    WriteBE24(entry + 5, uniqueId);
    entry += 8;
  };
  putEntry(offset, content.masterAttributes, content.masterUniqueId);
  offset += static_cast<std::uint32_t>(MasterRecord::kSize);
  for (const auto& list : popups) {
    putEntry(offset, list.attributes, list.uniqueId);
    // EncodedSize must agree with what EncodeTo appends below, or every later offset would be
    // wrong.
    offset += static_cast<std::uint32_t>(list.EncodedSize());
  }
  for (const auto& record : records) {
    putEntry(offset, record.attributes, record.uniqueId);
    offset += static_cast<std::uint32_t>(record.bytes.size());
  }
  if (!sink.Write(head.data(), head.size())) return false;

  std::vector<std::uint8_t> master(MasterRecord::kSize);
  content.master->Encode(master.data());
  if (!sink.Write(master.data(), master.size())) return false;

  std::vector<std::uint8_t> popupBytes;
  for (const auto& list : popups) list.EncodeTo(popupBytes);
  if (!sink.Write(popupBytes.data(), popupBytes.size())) return false;

  // A record without bytes is written with length zero: its offset equals the next one.
  for (const auto& record : records) {
    if (!record.bytes.empty() && !sink.Write(record.bytes.data(), record.bytes.size())) {
      return false;
    }
  }
  return true;
}

}  // namespace corvella
