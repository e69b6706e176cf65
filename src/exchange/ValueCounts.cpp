/*
 * Tallies texts one record at a time in a hash map, which has no order of its own, so the list of
 * the most frequent values is copied out and ranked on each call.
 */
#include "exchange/ValueCounts.h"

#include <algorithm>

namespace corvella {

void ValueCounts::Add(std::string_view text) {
  if (text.empty()) {
    ++empty_;
    return;
  }
  ++entries_;
  ++counts_[std::string(text)];
}

std::string ValueCounts::OneLine(std::string_view text, std::size_t most) {
  std::string line(text.substr(0, most));
  for (char& c : line) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  // The dots come on top of the limit: "abcdef" with most 3 gives "abc...", six characters.
  if (text.size() > line.size()) line += "...";
  return line;
}

std::vector<ValueCounts::Entry> ValueCounts::MostFrequent(int shown) const {
  std::vector<Entry> all;
  all.reserve(counts_.size());
  for (const auto& [text, count] : counts_) all.push_back({text, count});
  const auto before = [](const Entry& a, const Entry& b) {
    return a.count != b.count ? a.count > b.count : a.text < b.text;
  };
  // A negative shown counts as 0 and one above the number of values is lowered to it, so the
  // middle iterator of the sort never passes the end.
  const auto kept = std::min<std::size_t>(all.size(), static_cast<std::size_t>(std::max(shown, 0)));
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(),
                    before);
  all.resize(kept);
  return all;
}

}  // namespace corvella
