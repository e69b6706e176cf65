#pragma once
// Writes the bytes of one StoredRecord (doc/pdb_format.md, "User record") value by value in
// slot order: byte 0 and the record tag, then for each slot a 16-bit little-endian length
// and the value, and the end mark after the last used slot.  Packing an edit buffer and the
// CSV import both write records through it.  The bytes are written through a pointer into
// a buffer made large enough once, so that a value costs no growth checks.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace corvella {

class StoredRecordWriter {
 public:
  // Starts a record in out, which is made at least maxSize bytes long: the caller's bound
  // for the whole record.  With a tag (kRecordTagSize bytes) byte 0 is 1 and the tag
  // follows; without one byte 0 is 0.
  StoredRecordWriter(std::vector<std::uint8_t>& out, std::size_t maxSize,
                     std::span<const std::uint8_t> tag);

  // Room one value takes at most besides its own bytes (its length).
  static constexpr std::size_t kLengthBytes = 2;

  void PutEmpty() { PutLength(0); }
  // n bytes of value, zero-padded when it is shorter.
  void PutBytes(std::span<const std::uint8_t> value, std::size_t n);
  // A text and one zero byte.
  void PutText(std::string_view text);
  // A picture: its 2001 bytes when its first byte is set, else length 1 and a zero byte.
  void PutImage(std::span<const std::uint8_t> value);
  // A Linked value: the 24-byte prefix (zero-padded), the text and a zero byte.
  void PutLinked(std::span<const std::uint8_t> prefix, std::string_view text);
  // 0xFF 0xFF: no slot after this one has a value.
  void PutEnd();

  // The record written so far.
  std::span<const std::uint8_t> Bytes() const { return {start_, Size()}; }
  std::size_t Size() const { return static_cast<std::size_t>(at_ - start_); }

 private:
  void PutLength(std::size_t length);

  std::uint8_t* start_;
  std::uint8_t* at_;
};

}  // namespace corvella
