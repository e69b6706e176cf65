/*
 * Turns a filter text of alternating names and pattern lists, parted by "|", into the strings Qt's
 * file dialog takes, and tests file names against patterns. ToQtFilters builds on Parse, which
 * does the splitting and trimming, then rewrites the bracket part of each name and widens the
 * patterns to both letter cases. Matches stands apart and needs no widening, since its matcher
 * compares letters without regard to case. No state is kept between calls.
 */
#include "views/FileDialogFilter.h"

#include <algorithm>
#include <cctype>

namespace corvella {

namespace {

// Empty parts are kept and there is at least one part, so names and pattern lists stay at even and
// odd positions: "A||B|*.X" gives "A", "", "B" and "*.X".
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string Trimmed(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool WildcardMatch(const char* name, const char* pattern) {
  // Iterative matcher with one backtrack point: linear in practice, no recursion depth.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                      std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      // A mismatch after a star lets the star take one more character and tries the rest again.
      // With "a.b.pdb" and "*.pdb" the first "." fits but "b" is not "p", so the star grows until
      // it covers "a.b".
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == 0;
}

// ASCII letters only: the bytes of other letters (UTF-8 after translation) stay whole.
std::string InCase(std::string text, bool capitals) {
  for (char& c : text) {
    if (capitals && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!capitals && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The pattern as written, then its small- and capital-letter forms where they differ.
void AddInBothCases(const std::string& pattern, std::vector<std::string>& patterns) {
  // "*.PDB" yields "*.PDB" and "*.pdb"; its capital form is the pattern itself and is not added
  // twice.
  for (const std::string& form : {pattern, InCase(pattern, false), InCase(pattern, true)}) {
    if (std::find(patterns.begin(), patterns.end(), form) == patterns.end()) {
      patterns.push_back(form);
    }
  }
}

}  // namespace

std::vector<FileDialogFilter::Entry> FileDialogFilter::Parse(const std::string& filter) {
  std::vector<Entry> entries;
  if (filter.empty()) return entries;
  auto parts = SplitAt(filter, '|');
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    Entry entry{parts[i], {}};
    if (i + 1 < parts.size()) {
      for (const auto& pattern : SplitAt(parts[i + 1], ';')) {
        auto trimmed = Trimmed(pattern);
        if (!trimmed.empty()) entry.patterns.push_back(trimmed);
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> FileDialogFilter::ToQtFilters(const std::string& filter) {
  std::vector<std::string> result;
  for (const auto& entry : Parse(filter)) {
    // Qt reads the patterns from the last bracket pair of the name, so the name's own
    // bracket text is replaced by the entry's patterns.
    std::string name = entry.name;
    auto open = name.rfind('(');
    // A name with an unclosed "(" stays as written. Otherwise the name is cut at its last "(",
    // including whatever follows the closing bracket.
    if (open != std::string::npos && name.find(')', open) != std::string::npos) {
      name = Trimmed(name.substr(0, open));
    }
    std::vector<std::string> forms;
    for (const auto& pattern : entry.patterns) {
      if (pattern == "*.*" || pattern == "*") {
        if (std::find(forms.begin(), forms.end(), "*") == forms.end()) forms.push_back("*");
      } else {
        AddInBothCases(pattern, forms);
      }
    }
    // An entry without patterns offers all files, so that the brackets are never empty.
    if (forms.empty()) forms.push_back("*");
    std::string patterns;
    for (const auto& form : forms) {
      if (!patterns.empty()) patterns += ' ';
      patterns += form;
    }
    result.push_back(name + " (" + patterns + ")");
  }
  return result;
}

bool FileDialogFilter::Matches(const std::string& fileName,
                               const std::vector<std::string>& patterns) {
  for (const auto& pattern : patterns) {
    // As a wildcard "*.*" would demand a dot, so it is accepted outright and "BIRDS" matches too.
    // An empty pattern list matches nothing.
    if (pattern == "*.*" || WildcardMatch(fileName.c_str(), pattern.c_str())) return true;
  }
  return false;
}

}  // namespace corvella
