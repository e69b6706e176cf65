#pragma once
// Small readers of one slot's value bytes (a span inside a stored record), shared by
// sorting, filters, find and calculation.  Every reader stays inside the span.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/FieldType.h"
#include "engine/RecordFraming.h"

namespace corvella {

using ValueSpan = std::span<const std::uint8_t>;

// Up to four bytes as a little-endian number; missing bytes count as 0 (a value of
// length 0 reads as 0).
inline std::uint32_t ValueNumber32(ValueSpan value) {
  std::uint32_t number = 0;
  const std::size_t n = value.size() < 4 ? value.size() : 4;
  for (std::size_t i = 0; i < n; ++i) number |= std::uint32_t{value[i]} << (8 * i);
  return number;
}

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

// Time bytes (seconds, minutes, hours) as one number that orders times: hours x 65536 +
// minutes x 256 + seconds, so "no time" (hours 255) comes after every time.
inline std::uint32_t TimeOrderNumber(std::uint32_t timeBytes) {
  return ((timeBytes >> 16) & 0xFF) * 65536u + ((timeBytes >> 8) & 0xFF) * 256u + (timeBytes & 0xFF);
}

// Time bytes as seconds since midnight; "no time" (hours 255) counts as hour 0.
inline std::int64_t TimeSecondsOf(std::uint32_t timeBytes) {
  const std::uint32_t hours = (timeBytes >> 16) & 0xFF;
  return std::int64_t{timeBytes & 0xFF} + 60 * std::int64_t{(timeBytes >> 8) & 0xFF} +
         3600 * std::int64_t{hours == 255 ? 0u : hours};
}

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
      const std::uint16_t length =
          static_cast<std::uint16_t>(record[at] | (std::uint16_t{record[at + 1]} << 8));
      if (length == kEndOfRecord || record.size() - at - 2 < length) return;
      values[slot] = record.subspan(at + 2, length);
      present[slot] = true;
      at += 2 + std::size_t{length};
    }
  }
};

}  // namespace corvella
