#pragma once
// The database that the load, save and window benchmarks share, so that their figures can
// be set side by side: records of every common field type, every field shown in the list.

#include <string>

namespace corvella::bench {

// Writes a database of the given number of records (at most 65,000) to path; false when it
// could not be saved.
bool WriteBigDatabase(const std::string& path, int records);

// The same fields with texts as people type them: accented letters, the euro sign, quoted
// words, commas and line breaks in the names and notes, and a picture in every tenth
// record (an Image field after the others).
bool WriteRealisticDatabase(const std::string& path, int records);

}  // namespace corvella::bench
