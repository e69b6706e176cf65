#pragma once
// Simple statistics over one field of the records within the filter range, as the lines
// of text the report window shows and saves: each line an English pattern with its figure,
// translated where it is shown.  The kind of report follows the field type; a Calculated
// field is reported by the kind of its result format; a Pop-Up or Text field by how many
// records hold each of its values.  The chart beside the lines is made from the values the
// same pass read.

#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/ReportChart.h"

namespace corvella {

enum class ReportKind { None, Integer, Decimal, CheckBox, Date, Time, Counts };

struct FieldReportResult {
  std::vector<TextPattern> lines;
  ReportChart chart;
};

class FieldReport {
 public:
  static constexpr const char* kWrongTypeMessage =
      CORVELLA_TEXT("Core",
                    "Can only run reports on the following field types:\n"
                    "Integer, Float, Checkbox, Time, Date, Calculated, Pop-Up and Text.");
  static constexpr const char* kProgressText = CORVELLA_TEXT("Core", "Calculating Report...");

  // Whether the field choice accepts a slot of this type.
  static bool CanReportOn(FieldType type);
  static ReportKind KindOf(const CorvellaPDB& database, int slot);
  // Places after the point in a decimal report.
  static int DecimalPlaces(const CorvellaPDB& database, int slot);

  // Runs the report over the visible records, showing its progress through the
  // database's prompts.  Reads only.  No lines for a slot of a kind without report, nor
  // when the person cancelled it.
  static std::vector<TextPattern> Run(const CorvellaPDB& database, int slot);
  // The same, with the chart of the values read (ChartShape::None without lines).
  static FieldReportResult RunWithChart(const CorvellaPDB& database, int slot);

  // Writes the lines to a text file, one line each, through a temporary file that replaces
  // the file only when every byte was written.  False when nothing was written.
  static bool SaveLines(const std::vector<std::string>& lines, const std::string& path);
};

}  // namespace corvella
