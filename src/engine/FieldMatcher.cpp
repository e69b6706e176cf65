/*
 * Tests stored values against one search text, doing as much work as possible once so that a scan
 * over many records stays cheap. The constructor folds the text, notes which kinds of candidate
 * its characters could ever match, and tests every popup item in advance. Matches then picks the
 * rule by the slot's type, skips formatting where the outcome is already known, and otherwise
 * compares the candidate text. The database is held by reference and must outlive the matcher.
 */
#include "engine/FieldMatcher.h"

#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "engine/TextFolding.h"
#include "engine/ValueBytes.h"

namespace corvella {

// Popup results are fixed here, so a matcher must not be kept in use after field types or popup
// lists change.
FieldMatcher::FieldMatcher(const CorvellaPDB& database, std::string_view text,
                           bool caseSensitive, bool beginsWith)
    : database_(database),
      text_(caseSensitive ? std::string(text) : FoldCase(text)),
      caseSensitive_(caseSensitive),
      beginsWith_(beginsWith) {
  // An empty search text does not count as digits, so it never matches Integer or Unique values.
  digitsOnly_ = !text_.empty() &&
                std::all_of(text_.begin(), text_.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Every character the date, time and duration forms can produce (all formats).
  dateCouldMatch_ = CouldMatchTextOf("0123456789/.-No DateNO DATE");
  // Passing such a filter only means that a candidate is worth making. "12:30" passes for times
  // and durations but fails for dates, which have no colon.
  timeCouldMatch_ = CouldMatchTextOf("0123456789:., ampmNo Time");
  durationCouldMatch_ = CouldMatchTextOf("0123456789:-");
  for (int slot = 0; slot < kFieldSlots; ++slot) {
    if (database.Field(slot).type != FieldType::PopUp) continue;
    const int items = database.GetPopupItemCount(slot);
    auto& matches = popupMatches_[static_cast<std::size_t>(slot)];
    // The loop runs one past the last item to add the "No Value" entry, so even an empty list
    // gives one result.
    for (int item = 0; item <= items; ++item) {
      matches.push_back(FoldedCandidateMatches(database.GetPopupItemText(slot, item)));
    }
  }
}

bool FieldMatcher::CouldMatchTextOf(std::string_view characters) const {
  std::bitset<256> present;
  for (char c : characters) present.set(static_cast<std::uint8_t>(c));
  // An empty search text passes, as it has no character that could be missing.
  return std::all_of(text_.begin(), text_.end(),
                     [&](char c) { return present.test(static_cast<std::uint8_t>(c)); });
}

bool FieldMatcher::CandidateMatches(std::string_view candidate) const {
  if (beginsWith_) return candidate.substr(0, text_.size()) == text_ && candidate.size() >= text_.size();
  return candidate.find(text_) != std::string_view::npos;
}

bool FieldMatcher::FoldedCandidateMatches(std::string_view candidate) const {
  if (caseSensitive_) return CandidateMatches(candidate);
  if (beginsWith_) {
    // A piece as long as the search text can contain it only at position 0, so the contains test
    // becomes a begins-with test. The length check keeps shorter candidates out.
    return candidate.size() >= text_.size() &&
           ContainsFolded(candidate.substr(0, text_.size()), text_);
  }
  return ContainsFolded(candidate, text_);
}

bool FieldMatcher::Matches(int slot, std::span<const std::uint8_t> value, bool present) const {
  if (!present || slot < 0 || slot >= kFieldSlots) return false;
  const FieldDefinition& field = database_.Field(slot);
  const FormatSettings& formats = database_.Context().Formats();
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup: {
      const std::string_view text = ValueTextView(value);
      // Empty values are refused first, because an empty search text would otherwise match them.
      return !text.empty() && FoldedCandidateMatches(text);
    }
    case FieldType::Integer:
      // The number is read as signed here but unsigned for Unique: the bits FFFFFFFB give "-5"
      // here and "4294967291" there. Searching "5" finds "-5" by contains but not by begins-with,
      // and "-5" itself is not digits alone.
      return digitsOnly_ &&
             CandidateMatches(std::to_string(static_cast<std::int32_t>(ValueNumber32(value))));
    case FieldType::Unique:
      return digitsOnly_ && CandidateMatches(std::to_string(ValueNumber32(value)));
    case FieldType::Float: {
      const std::string_view text = ValueTextView(value);
      return !text.empty() && CandidateMatches(text);
    }
    case FieldType::PopUp: {
      const auto& matches = popupMatches_[static_cast<std::size_t>(slot)];
      // A missing byte or an index past the list falls on the last entry. With 3 items there are 4
      // results, so a stored 255 uses index 3.
      const std::size_t item = value.empty() ? matches.size() - 1 : std::min<std::size_t>(value[0], matches.size() - 1);
      return matches[item];
    }
    case FieldType::CheckBox:
      // The whole search text is compared, so begins-with has no effect, and a byte other than 0
      // or 1 matches nothing.
      return (text_ == "1" && ValueByte(value) == 1) || (text_ == "0" && ValueByte(value) == 0);
    case FieldType::Date: {
      if (!dateCouldMatch_) return false;
      const DayNumber day = ValueNumber32(value);
      return CandidateMatches(day == 0 ? std::string("No Date") : formats.FormatDayNumber(day));
    }
    case FieldType::Time: {
      if (!timeCouldMatch_) return false;
      return CandidateMatches(formats.FormatTime(ValueTime(value)));
    }
    case FieldType::Linked:
      return value.size() > static_cast<std::size_t>(kLinkedPrefixSize) &&
             FoldedCandidateMatches(ValueTextView(value.subspan(kLinkedPrefixSize)));
    case FieldType::Calculated: {
      const std::string_view text = ValueTextView(value);
      if (text.empty()) return false;
      // The stored result is text whatever its format. Time and Date first turn it into a whole
      // number and format that, so the search sees the displayed form rather than the raw number.
      switch (field.ResultFormat()) {
        case CalcResultFormat::Time:
          if (!durationCouldMatch_) return false;
          return CandidateMatches(FormatDuration(ReadWholeNumber(std::string(text))));
        case CalcResultFormat::Date:
          if (!dateCouldMatch_) return false;
          return CandidateMatches(
              formats.FormatDayNumber(static_cast<DayNumber>(ReadWholeNumber(std::string(text)))));
        case CalcResultFormat::FourDecimals:
        case CalcResultFormat::Integer:
        case CalcResultFormat::ThreeDecimals:
        case CalcResultFormat::TwoDecimals:
        case CalcResultFormat::OneDecimal:
          return CandidateMatches(text);
        default:
          return false;
      }
    }
    default:  // Not Used, Image, Link, Heading and unknown codes
      return false;
  }
}

}  // namespace corvella
