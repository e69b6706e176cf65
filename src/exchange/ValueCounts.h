#pragma once
// How many records hold each value of a field, for the report that counts a Pop-Up or Text
// field's values.  Texts are counted as they are stored, byte for byte; an empty text is a
// record without a value.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvella {

class ValueCounts {
 public:
  struct Entry {
    std::string text;
    std::int64_t count = 0;
    bool operator==(const Entry&) const = default;
  };

  void Add(std::string_view text);

  // Records with a value, records without one, different values.
  std::int64_t Entries() const { return entries_; }
  std::int64_t WithoutValue() const { return empty_; }
  std::int64_t Distinct() const { return static_cast<std::int64_t>(counts_.size()); }

  // The `shown` most frequent values, most frequent first; equal counts in the byte order
  // of their texts, so that the same records always give the same list.
  std::vector<Entry> MostFrequent(int shown) const;

  // A value as one line shows it: line ends and tabs as spaces, cut after `most`
  // characters with "..." added.
  static std::string OneLine(std::string_view text, std::size_t most = std::string::npos);

 private:
  std::unordered_map<std::string, std::int64_t> counts_;
  std::int64_t entries_ = 0;
  std::int64_t empty_ = 0;
};

}  // namespace corvella
