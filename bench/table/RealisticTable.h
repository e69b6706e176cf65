#pragma once
// The table every conversion benchmark measures, and the output comparison test checks:
// data as people have it rather than as a benchmark would like it.  Names and places with
// accented letters (UTF-8), a euro sign and typographic quotes, quoted values holding
// commas, doubled quotes and CR LF line breaks, empty values, a value of every field type
// and a Pop-Up column with far more distinct words than a list holds.  The same seed
// always gives the same bytes, on every machine.

#include <cstdint>
#include <string>

namespace corvella::bench {

struct RealisticTable {
  // 10: the columns a typical address list has; 30: every field slot, every field type.
  int columns = 10;
  int lines = 65000;  // records, after the name line
  // The ASCII twin: every accented letter written as its plain one ("Müller" as
  // "Muller"), the euro sign as "E", typographic quotes as apostrophes; the same values
  // otherwise, so that the two files differ only in their encoding's work.
  bool asciiTwin = false;
  std::uint64_t seed = 1;
};

// The CSV file's bytes: the name line, then one line per record, every line ending in
// CR LF, in the program's dialect (comma separator, double quotes).
std::string RealisticCsv(const RealisticTable& table);

// Writes an empty database whose fields take the table's columns by the types they hold
// (a Pop-Up list with a few items already, a Calculated total, a Heading, Link and Linked
// numbers): the USEEXISTING:{...} database of a typed import.  False when the save failed.
bool WriteRealisticTemplate(const RealisticTable& table, const std::string& path);

}  // namespace corvella::bench
