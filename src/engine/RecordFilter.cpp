/*
 * Decides which records are shown, given the two filters and the link restriction. A RecordFilter
 * settles its rule and limits once, from the type of the field in its slot, so each later test
 * only reads the value's bytes and applies that rule. RecordVisibility builds both filters from
 * the master record, copies their active, negate and combine flags, and then tests one record
 * index at a time, link restriction first. Rules, limits and flags are fixed at construction, so a
 * changed filter setting or field type needs new objects.
 */
#include "engine/RecordFilter.h"

#include "engine/CorvellaPDB.h"
#include "engine/TextFolding.h"
#include "engine/ValueBytes.h"

namespace corvella {

RecordFilter::RecordFilter(const CorvellaPDB& database, const FilterSetting& setting)
    : database_(database), slot_(setting.field) {
  // This test comes before Field(slot_), so the field table is not asked for a slot past the last
  // one.
  if (slot_ >= kFieldSlots) {
    rule_ = Rule::Never;  // a slot outside the record never has a value
    return;
  }
  const FieldDefinition& field = database.Field(slot_);
  const FormatSettings& formats = database.Context().Formats();
  // Integer slots read the limits as signed, so a limit held as 0xFFFFFFFF means -1 there, while
  // Unique slots take the same members unsigned.
  const auto lowerSigned = static_cast<std::int32_t>(setting.lowerNumber);
  const auto upperSigned = static_cast<std::int32_t>(setting.upperNumber);
  switch (field.type) {
    case FieldType::Text:
    case FieldType::Note:
    case FieldType::DBPopup:
      rule_ = Rule::Text;
      foldedText_ = FoldCase(setting.LowerText());
      break;
    case FieldType::Integer:
      rule_ = Rule::SignedRange;
      low_ = lowerSigned;
      high_ = upperSigned;
      break;
    case FieldType::Unique:
      rule_ = Rule::UnsignedRange;
      // low_ and high_ are 64 bits wide, so one pair can hold negative limits as well as unsigned
      // ones up to 4294967295 without wrapping.
      low_ = setting.lowerNumber;
      high_ = setting.upperNumber;
      break;
    case FieldType::Float:
      rule_ = Rule::FloatRange;
      lowNumber_ = formats.ParseNumber(setting.LowerText());
      highNumber_ = formats.ParseNumber(setting.UpperText());
      break;
    case FieldType::PopUp:
    case FieldType::CheckBox:
      rule_ = Rule::ByteEquals;
      low_ = setting.lowerNumber;
      break;
    case FieldType::Date:
      rule_ = Rule::UnsignedRange;
      low_ = setting.LowerDay();
      high_ = setting.UpperDay();
      break;
    case FieldType::Time:
      rule_ = Rule::TimeRange;
      low_ = setting.LowerTime().OrderNumber();
      high_ = setting.UpperTime().OrderNumber();
      break;
    case FieldType::Linked:
      rule_ = Rule::Linked;
      foldedText_ = FoldCase(setting.LowerText());
      break;
    case FieldType::Calculated:
      switch (field.ResultFormat()) {
        case CalcResultFormat::Integer:
          rule_ = Rule::WholeRange;
          low_ = lowerSigned;
          high_ = upperSigned;
          break;
        case CalcResultFormat::Time:
          rule_ = Rule::WholeSecondsRange;
          // The limits must be in the unit of the calculated value, which is a count of seconds:
          // 9:05:30 becomes 9 x 3600 + 5 x 60 + 30 = 32730. A Time slot compares the packed number
          // instead, 591134 for the same time.
          low_ = setting.LowerTime().SecondsSinceMidnight();
          high_ = setting.UpperTime().SecondsSinceMidnight();
          break;
        case CalcResultFormat::Date:
          rule_ = Rule::WholeDayRange;
          low_ = setting.LowerDay();
          high_ = setting.UpperDay();
          break;
        case CalcResultFormat::FourDecimals:
        case CalcResultFormat::ThreeDecimals:
        case CalcResultFormat::TwoDecimals:
        case CalcResultFormat::OneDecimal:
          rule_ = Rule::FloatRange;
          lowNumber_ = formats.ParseNumber(setting.LowerText());
          highNumber_ = formats.ParseNumber(setting.UpperText());
          break;
        default:
          // An unknown result format meets no record, whereas an unknown field type below meets
          // every record that has a value.
          rule_ = Rule::Never;
          break;
      }
      break;
    default:  // Not Used, Image, Link, Heading and unknown codes
      rule_ = Rule::Always;
      break;
  }
}

bool RecordFilter::Matches(std::span<const std::uint8_t> record) const {
  // The offset is looked up separately because GetValueBytes gives an empty span both for a
  // missing value and for one of length 0. Only the missing one must fail here; a stored empty
  // text can still meet an empty search text.
  const int offset = GetValueOffset(slot_, record);
  if (offset < 0) return false;
  return MatchesValue(GetValueBytes(record, slot_), true);
}

bool RecordFilter::MatchesValue(std::span<const std::uint8_t> value, bool present) const {
  if (!present) return false;
  // Both ends belong to the range, and a lower limit above the upper one matches nothing.
  auto inRange = [&](std::int64_t v) { return low_ <= v && v <= high_; };
  switch (rule_) {
    case Rule::Always:
      return true;
    case Rule::Never:
      return false;
    case Rule::Text: {
      const std::string_view text = ValueTextView(value);
      if (foldedText_.empty()) return text.empty();
      return ContainsFolded(text, foldedText_);
    }
    case Rule::SignedRange:
      return inRange(static_cast<std::int32_t>(ValueNumber32(value)));
    case Rule::UnsignedRange:
      return inRange(ValueNumber32(value));
    case Rule::FloatRange: {
      // A NaN in the value or in a limit makes a comparison false, so the value then does not meet
      // the filter.
      const double v = database_.Context().Formats().ParseNumber(std::string(ValueTextView(value)));
      return lowNumber_ <= v && v <= highNumber_;
    }
    case Rule::ByteEquals:
      return ValueByte(value) == low_;
    case Rule::TimeRange:
      return inRange(ValueTime(value).OrderNumber());
    case Rule::Linked: {
      // Without bytes after the prefix the value fails even when the search text is empty. The 25
      // bytes that PutLinked stores for an empty text do get past this check.
      if (value.size() <= static_cast<std::size_t>(kLinkedPrefixSize)) return false;
      const std::string_view text = ValueTextView(value.subspan(kLinkedPrefixSize));
      if (foldedText_.empty()) return text.empty();
      return ContainsFolded(text, foldedText_);
    }
    case Rule::WholeRange:
    case Rule::WholeSecondsRange:
      // Both rules read the value the same way; they differ only in how the constructor worked out
      // the limits.
      return inRange(ReadWholeNumber(std::string(ValueTextView(value))));
    case Rule::WholeDayRange:
      // The day limits are unsigned, so the number is brought to unsigned 32 bits first: -1 is
      // tested as 4294967295, not as something below day 0.
      return inRange(static_cast<std::uint32_t>(ReadWholeNumber(std::string(ValueTextView(value)))));
  }
  return false;
}

// The restriction is kept as a pointer and its slot and link value are read on each test, so it
// must outlive this object. One without a slot is treated like none at all.
RecordVisibility::RecordVisibility(const CorvellaPDB& database, const LinkRestriction* restriction)
    : database_(database),
      restriction_(restriction && restriction->HasSlot() ? restriction : nullptr),
      filter1_(database, database.Master().filters[0]),
      filter2_(database, database.Master().filters[1]) {
  const MasterRecord& master = database.Master();
  useFilter1_ = master.filters[0].active != 0;
  useFilter2_ = master.filters[1].active != 0;
  negate1_ = (master.filterFlags & MasterRecord::kNegateFilter1) != 0;
  negate2_ = (master.filterFlags & MasterRecord::kNegateFilter2) != 0;
  combineWithOr_ = (master.filterFlags & MasterRecord::kCombineWithOr) != 0;
  passesEverything_ = !useFilter1_ && !useFilter2_ && restriction_ == nullptr;
}

bool RecordVisibility::Passes(int recordIndex) const {
  // This comes before the shortcut, so an index the database does not have is refused even when
  // nothing filters.
  if (!database_.HasRecord(recordIndex)) return false;
  if (passesEverything_) return true;
  const auto record = database_.GetRecordData(recordIndex);
  if (restriction_) {
    // Only the records linked to the view's parent record belong to the view.
    const int offset = GetValueOffset(restriction_->slot, record);
    // A missing value must not reach the number comparison, where it would look like a stored
    // value of length 0.
    if (offset < 0) return false;
    if (ValueNumber32(GetValueBytes(record, restriction_->slot)) != restriction_->linkValue) {
      return false;
    }
  }
  bool passes = true;
  // Comparing with the negate flag flips the result when the flag is set. A record without a value
  // in the slot does not match, so a negated filter lets it through.
  if (useFilter1_) passes = filter1_.Matches(record) != negate1_;
  if (useFilter2_) {
    // The first filter can settle the matter alone: a failure under "and", a pass under "or". In
    // the cases left over the second filter's result is the answer, so it simply replaces the
    // first.
    if (useFilter1_ && !combineWithOr_ && !passes) return false;
    if (useFilter1_ && combineWithOr_ && passes) return true;
    passes = filter2_.Matches(record) != negate2_;
  }
  return passes;
}

}  // namespace corvella
