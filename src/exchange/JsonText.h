#pragma once
// Pieces of JSON text: a string between double quotes with what JSON requires escaped, and
// a number written so that it reads back as the same number.

#include <cstdint>
#include <string>
#include <string_view>

namespace corvella {

class JsonText {
 public:
  // utf8 as a JSON string appended to out.
  static void AppendString(std::string& out, std::string_view utf8);
  static void AppendNumber(std::string& out, std::int64_t number);
  // A finite number in its shortest form; null for one that is not finite.
  static void AppendNumber(std::string& out, double number);
};

}  // namespace corvella
