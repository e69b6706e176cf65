/*
 * Writes one stored record from front to back into the caller's buffer: a tag byte, the tag if
 * there is one, the values behind their 16-bit lengths, and the end mark. Values carry no slot
 * number, so the Put calls must follow slot order, with PutEnd last. Room is made only in the
 * constructor, so maxSize has to cover the whole record.
 */
#include "engine/StoredRecordWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/ByteOrder.h"
#include "engine/FieldType.h"
#include "engine/RecordFraming.h"

namespace corvella {

StoredRecordWriter::StoredRecordWriter(std::vector<std::uint8_t>& out, std::size_t maxSize,
                                       std::span<const std::uint8_t> tag) {
  // Growing only: a buffer reused for many records is never cleared again.
  if (out.size() < maxSize) out.resize(maxSize);
  // The writer keeps raw pointers into the buffer, so it must not be resized while a record is
  // being written.
  start_ = out.data();
  at_ = start_;
  *at_++ = tag.empty() ? 0 : 1;
  if (!tag.empty()) {
    // A tag that is not empty must supply all kRecordTagSize bytes.
    std::memcpy(at_, tag.data(), kRecordTagSize);
    at_ += kRecordTagSize;
  }
}

void StoredRecordWriter::PutLength(std::size_t length) {
  // The length must stay below 0xFFFF, which readers take as the end mark.
  WriteLE16(at_, static_cast<std::uint16_t>(length));
  at_ += kLengthBytes;
}

void StoredRecordWriter::PutBytes(std::span<const std::uint8_t> value, std::size_t n) {
  PutLength(n);
  // A longer value is cut to n bytes and a shorter one is filled up with zeros.
  const std::size_t have = std::min(n, value.size());
  if (have > 0) std::memcpy(at_, value.data(), have);
  std::memset(at_ + have, 0, n - have);
  at_ += n;
}

void StoredRecordWriter::PutText(std::string_view text) {
  // The closing zero byte counts in the length, so an empty text is stored as 01 00 00.
  PutLength(text.size() + 1);
  if (!text.empty()) std::memcpy(at_, text.data(), text.size());
  at_ += text.size();
  *at_++ = 0;
}

void StoredRecordWriter::PutImage(std::span<const std::uint8_t> value) {
  // An empty value or one starting with 0 shrinks to a single zero byte instead of taking the full
  // image size.
  if (!value.empty() && value[0] != 0) {
    PutBytes(value, kImageValueSize);
  } else {
    PutLength(1);
    *at_++ = 0;
  }
}

void StoredRecordWriter::PutLinked(std::span<const std::uint8_t> prefix, std::string_view text) {
  // The length covers prefix, text and closing zero: "AB" gives 24 + 2 + 1 = 27.
  PutLength(kLinkedPrefixSize + text.size() + 1);
  const std::size_t have = std::min<std::size_t>(prefix.size(), kLinkedPrefixSize);
  if (have > 0) std::memcpy(at_, prefix.data(), have);
  std::memset(at_ + have, 0, kLinkedPrefixSize - have);
  at_ += kLinkedPrefixSize;
  if (!text.empty()) std::memcpy(at_, text.data(), text.size());
  at_ += text.size();
  *at_++ = 0;
}

void StoredRecordWriter::PutEnd() {
  WriteLE16(at_, kEndOfRecord);
  at_ += kLengthBytes;
}

}  // namespace corvella
