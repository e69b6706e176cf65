#pragma once
// The one comparison of file paths, registry keys and user names that ignores letter case:
// only the ASCII letters A-Z fold, so that a path's bytes mean the same whether the file
// system holds UTF-8 or Windows-1252 names (folding accented capitals would make distinct
// UTF-8 sequences equal).  The result never depends on the process's locale.

#include <string>
#include <string_view>

namespace corvella {

class CaseInsensitive {
 public:
  static std::string Lower(std::string_view text);
  // Same bytes once A-Z are folded: the test for "the same file" everywhere.
  static bool Equal(std::string_view a, std::string_view b);
  // True when needle occurs anywhere in haystack; an empty needle occurs nowhere, since an
  // empty folder text stands for "no folder".
  static bool Contains(std::string_view haystack, std::string_view needle);
};

}  // namespace corvella
