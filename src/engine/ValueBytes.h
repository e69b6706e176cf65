#pragma once
// Small readers of one slot's value bytes (a span inside a stored record), shared by
// sorting, filters, find and calculation.  Every reader stays inside the span.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/ByteOrder.h"
#include "engine/FieldType.h"
#include "engine/FormatSettings.h"
#include "engine/RecordFraming.h"

namespace corvella {

using ValueSpan = std::span<const std::uint8_t>;

// Up to four bytes as a little-endian number; missing bytes count as 0 (a value of
// length 0 reads as 0).
inline std::uint32_t ValueNumber32(ValueSpan value) {
  return ReadLE32Padded(value.data(), value.size());
}

// A Time value; a value shorter than three bytes has its missing bytes read as 0.
inline TimeValue ValueTime(ValueSpan value) { return TimeValue::FromBytes(ValueNumber32(value)); }

// The text at the start of a value, up to its first zero byte (all of it when none).
inline std::string_view ValueTextView(ValueSpan value) {
  if (value.empty()) return {};
  const void* zero = std::memchr(value.data(), 0, value.size());
  const std::size_t length =
      zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - value.data())
           : value.size();
  return {reinterpret_cast<const char*>(value.data()), length};
}

// The first byte of a value, 0 for a value of length 0.
inline std::uint8_t ValueByte(ValueSpan value) { return value.empty() ? 0 : value[0]; }

// All 30 slot values of one record, found in a single walk over its framing (the same
// bounds as GetValueOffset: a slot whose length runs past the end has no value, and
// neither has any slot after it).
struct RecordValues {
  std::array<ValueSpan, kFieldSlots> values{};
  std::array<bool, kFieldSlots> present{};

  explicit RecordValues(ValueSpan record) {
    if (record.empty()) return;
    std::size_t at = static_cast<std::size_t>(ValueAreaStart(record));
    for (int slot = 0; slot < kFieldSlots; ++slot) {
      if (at > record.size() || record.size() - at < 2) return;
      const std::uint16_t length = ReadLE16(record.data() + at);
      if (length == kEndOfRecord || record.size() - at - 2 < length) return;
      values[slot] = record.subspan(at + 2, length);
      present[slot] = true;
      at += 2 + std::size_t{length};
    }
  }
};

}  // namespace corvella
