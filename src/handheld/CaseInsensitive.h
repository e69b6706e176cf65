#pragma once
// Comparisons that ignore the letter case of A-Z, as the registry and the handheld
// folders are compared.  Bytes above 127 are compared as they are.

#include <string>
#include <string_view>

namespace corvella {

class CaseInsensitive {
 public:
  static std::string Lower(std::string_view text);
  static bool Equal(std::string_view a, std::string_view b);
  // True when needle occurs anywhere in haystack; an empty needle occurs nowhere, since an
  // empty folder text stands for "no folder".
  static bool Contains(std::string_view haystack, std::string_view needle);
};

}  // namespace corvella
