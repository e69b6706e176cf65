#pragma once
// The values of the records in view that a field report reads, each read once in the form
// its kind of report needs; the report's figures and its chart are both made from them.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "exchange/FieldReport.h"
#include "exchange/ValueCounts.h"

namespace corvella {

struct ReportValues {
  std::vector<std::int32_t> wholes;                // Integer, Check-Box
  std::vector<double> decimals;                    // decimal
  std::vector<DayNumber> days;                     // Date: the records that have one
  std::vector<std::optional<std::int64_t>> times;  // Time: none for a record without one
  ValueCounts counts;                              // Pop-Up, Text
  std::int64_t records = 0;                        // every record in view
  bool cancelled = false;                          // the person stopped the reading

  // Reads the slot of every visible record, showing the progress through the database's
  // prompts; stops with nothing read when the person cancels.
  static ReportValues Read(const CorvellaPDB& database, int slot, ReportKind kind);
};

}  // namespace corvella
