#pragma once
// One of the two record filters, prepared for testing many records: the limits are read
// from the FilterSetting once (texts folded, numbers parsed) so that testing a record
// only reads the value of the filter's slot.  Which values meet the filter, by slot type:
//   Text, Note, DB Popup   an empty "must contain" text: the value is empty; otherwise the
//                          value contains it, letter case ignored
//   Integer / Unique       lower number <= value <= upper number, signed / unsigned
//   Float                  the numbers the lower text, value and upper text read as
//   Pop-Up, Check-Box      the stored byte equals the lower number
//   Date                   lower day <= value <= upper day (unsigned)
//   Time                   lower <= value <= upper as hours x 65536 + minutes x 256 + seconds
//   Linked                 the value has text after its 24-byte prefix and that text is
//                          empty (empty "must contain") or contains the lower text
//   Calculated             by result format: Integer as Integer, Time as seconds between
//                          the limits' seconds, Date as Date, decimals as Float, else never
//   Not Used, Image, Link, Heading   always
// A record without a value in the slot never meets the filter.

#include <cstdint>
#include <span>
#include <string>

#include "engine/FilterSetting.h"
#include "engine/LinkRestriction.h"

namespace corvella {

class CorvellaPDB;

class RecordFilter {
 public:
  RecordFilter(const CorvellaPDB& database, const FilterSetting& setting);

  int Slot() const { return slot_; }
  // Whether a record meets the filter (negation not applied).
  bool Matches(std::span<const std::uint8_t> record) const;
  // The same for a value already found (present=false: the record has none).
  bool MatchesValue(std::span<const std::uint8_t> value, bool present) const;

 private:
  enum class Rule { Always, Never, Text, SignedRange, UnsignedRange, FloatRange, ByteEquals,
                    TimeRange, Linked, WholeRange, WholeSecondsRange, WholeDayRange };

  const CorvellaPDB& database_;
  int slot_ = -1;
  Rule rule_ = Rule::Always;
  std::string foldedText_;  // the lower text, folded
  std::int64_t low_ = 0;    // limits of the whole-number rules
  std::int64_t high_ = 0;
  double lowNumber_ = 0;    // limits of the Float rule
  double highNumber_ = 0;
};

// Both filters with their flags, and the view's link restriction, as one visibility test.
class RecordVisibility {
 public:
  RecordVisibility(const CorvellaPDB& database, const LinkRestriction* restriction);

  // False when any filter or a restriction with a slot is in force.
  bool PassesEverything() const { return passesEverything_; }
  bool Passes(int recordIndex) const;

 private:
  const CorvellaPDB& database_;
  const LinkRestriction* restriction_ = nullptr;
  bool passesEverything_ = true;
  bool useFilter1_ = false;
  bool useFilter2_ = false;
  bool negate1_ = false;
  bool negate2_ = false;
  bool combineWithOr_ = false;
  RecordFilter filter1_;
  RecordFilter filter2_;
};

}  // namespace corvella
