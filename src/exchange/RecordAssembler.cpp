/*
 * Builds stored records from field values handed over as text views. The constructor has the
 * database encode one empty record and keeps its slot values and head, which later fill the gaps.
 * A caller then repeats one cycle per record: Clear, optionally SetHead, fill present and values,
 * Assemble. The values are only views, so the text behind them must stay alive until Assemble
 * returns.
 */
#include "exchange/RecordAssembler.h"

#include <algorithm>
#include <cstring>

#include "engine/RecordFraming.h"
#include "engine/StoredRecordWriter.h"
#include "engine/ValueBytes.h"

namespace corvella {
namespace {

constexpr std::size_t kHeadWithTag = 1 + kRecordTagSize;
// One length more than there are slots leaves room for the end mark. The bound holds because
// values are cut at kLargestValue before they are written.
constexpr std::size_t kLargestRecord =
    kHeadWithTag +
    kFieldSlots * (StoredRecordWriter::kLengthBytes + RecordAssembler::kLargestValue) +
    StoredRecordWriter::kLengthBytes;

}  // namespace

RecordAssembler::RecordAssembler(const CorvellaPDB& database, std::string_view newTag) {
  EditBuffer blank = database.NewEditBuffer();
  if (blank.HasRecordTag()) {
    blank.SetTagText(std::string(newTag));
    newHead_.push_back(1);
    const auto tag = blank.Tag();
    newHead_.insert(newHead_.end(), tag.begin(), tag.end());
  } else {
    newHead_.push_back(0);
  }
  std::vector<std::uint8_t> blankRecord;
  database.EditBufferToStored(blank, blankRecord);
  const RecordValues blankValues(blankRecord);
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    types_[at] = database.Field(slot).type;
    const ValueSpan value = blankValues.values[at].first(
        std::min(blankValues.values[at].size(), kLargestValue));
    blankValues_[at].assign(value.begin(), value.end());
  }
  // Reads types_ and newHead_, so it has to come last.
  Clear();
}

void RecordAssembler::Clear() {
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    present[at] = types_[at] == FieldType::Heading;
    values[at] = {};
  }
  head_ = newHead_;
}

std::span<const std::uint8_t> RecordAssembler::HeadOf(std::span<const std::uint8_t> record) {
  if (record.empty()) return {};
  // A record too short for the tag its first byte announces gives an empty span, which SetHead
  // refuses, leaving the head as it was.
  const std::size_t size = record[0] != 0 ? kHeadWithTag : 1;
  return record.size() >= size ? record.first(size) : std::span<const std::uint8_t>{};
}

bool RecordAssembler::SetHead(std::span<const std::uint8_t> head) {
  // The writer marks a tag with byte 0 set to 1, which every tagged record has.
  const bool valid = (head.size() == 1 && head[0] == 0) ||
                     (head.size() == kHeadWithTag && head[0] == 1);
  if (valid) head_.assign(head.begin(), head.end());
  return valid;
}

std::span<const std::uint8_t> RecordAssembler::Assemble() {
  // With slots 0 and 2 used, slot 1 not, and a value only for slot 2, last is 2: slot 0 gets its
  // blank value, slot 1 an empty one. With no value at all last stays -1 and only the head and the
  // end mark are written.
  int last = -1;  // the last used slot with a value
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (types_[at] != FieldType::NotUsed && present[at]) last = slot;
  }
  const auto tag = head_.size() > 1 ? std::span<const std::uint8_t>(head_).subspan(1)
                                    : std::span<const std::uint8_t>{};
  StoredRecordWriter record(stored_, kLargestRecord, tag);
  for (int slot = 0; slot <= last; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (types_[at] == FieldType::NotUsed) {
      record.PutEmpty();
    } else if (present[at]) {
      const std::string_view value = values[at].substr(0, kLargestValue);
      record.PutBytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()},
                      value.size());
    } else {
      const auto& blank = blankValues_[at];
      record.PutBytes(blank, blank.size());
    }
  }
  if (last < kFieldSlots - 1) record.PutEnd();
  return record.Bytes();
}

}  // namespace corvella
