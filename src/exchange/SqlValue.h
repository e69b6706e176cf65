#pragma once
// One value as SQLite and JSON keep it: nothing, a 64-bit integer, a floating-point
// number, a text (UTF-8) or a blob.  What a field's stored value becomes in a typed file and
// what a typed file's value becomes in a field (FieldValueTypes).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvella {

struct SqlValue {
  enum class Kind { Null, Integer, Real, Text, Blob };

  Kind kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // Text: UTF-8; Blob: the bytes

  void SetNull() { kind = Kind::Null; }
  void SetInteger(std::int64_t value) {
    kind = Kind::Integer;
    integer = value;
  }
  void SetReal(double value) {
    kind = Kind::Real;
    real = value;
  }
  // The text's room is kept from value to value.
  std::string& SetText() {
    kind = Kind::Text;
    bytes.clear();
    return bytes;
  }
  std::string& SetBlob() {
    kind = Kind::Blob;
    bytes.clear();
    return bytes;
  }
  bool IsNull() const { return kind == Kind::Null; }

  // The same bytes seen as a text or blob's content and as stored bytes.
  static std::string_view AsText(std::span<const std::uint8_t> stored) {
    return {reinterpret_cast<const char*>(stored.data()), stored.size()};
  }
  static std::span<const std::uint8_t> AsBytes(std::string_view content) {
    return {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()};
  }

  // The same kind and the same content (numbers compared exactly, bit for bit as far as
  // == goes).
  friend bool operator==(const SqlValue& a, const SqlValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
      case Kind::Null:
        return true;
      case Kind::Integer:
        return a.integer == b.integer;
      case Kind::Real:
        return a.real == b.real;
      case Kind::Text:
      case Kind::Blob:
        return a.bytes == b.bytes;
    }
    return false;
  }
};

}  // namespace corvella
