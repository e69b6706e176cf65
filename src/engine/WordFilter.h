#pragma once
// The words typed into a list view's filter bar, and whether a record's shown texts hold
// them: every word must occur, in any of the shown fields, with letter case and accents
// ignored ("muller" finds "Müller").  Words are separated by white space and control
// characters; a filter without words lets every record through.

#include <string>
#include <string_view>
#include <vector>

namespace corvella {

class WordFilter {
 public:
  WordFilter() = default;
  // typed: a stored (Windows-1252) text.
  explicit WordFilter(std::string_view typed);

  bool IsEmpty() const { return words_.empty(); }
  // The words, plain-folded (TextFolding), in the order typed.
  const std::vector<std::string>& Words() const { return words_; }
  // Whether every word occurs in text, a plain-folded text (ShownTextIndex).
  bool Matches(std::string_view foldedText) const;
  // True when whatever this filter lets through, wider lets through as well (each of
  // wider's words lies inside one of this filter's words): narrowing wider's records then
  // gives this filter's.
  bool Narrows(const WordFilter& wider) const;

 private:
  std::vector<std::string> words_;
};

}  // namespace corvella
