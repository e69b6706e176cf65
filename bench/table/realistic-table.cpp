// Writes the realistic table of the conversion benchmarks (see RealisticTable.h):
//   realistic-table [--columns 10|30] [--lines N] [--ascii] [--seed N] CSV [TEMPLATE.PDB]
// TEMPLATE.PDB, when named, receives the empty database whose field types fit the columns.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "RealisticTable.h"

namespace {

// Returns the exit status for bad arguments, 2, so that main can pass it straight on; a failed
// write ends with 1 instead.
int Usage() {
  std::fputs(
      "usage: realistic-table [--columns 10|30] [--lines N] [--ascii] [--seed N] CSV "
      "[TEMPLATE.PDB]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  corvella::bench::RealisticTable table;
  std::string csvPath;
  std::string templatePath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option that needs a value but stands last matches no branch below, not even the file
    // names, because it starts with "--": a final "--lines" ends in Usage.
    const bool hasValue = i + 1 < argc;
    if (argument == "--columns" && hasValue) {
      table.columns = std::atoi(argv[++i]);
    } else if (argument == "--lines" && hasValue) {
      table.lines = std::atoi(argv[++i]);
    } else if (argument == "--seed" && hasValue) {
      table.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (argument == "--ascii") {
      table.asciiTwin = true;
    } else if (!argument.starts_with("--") && csvPath.empty()) {
      csvPath = argument;
    } else if (!argument.starts_with("--") && templatePath.empty()) {
      // The first plain argument became the CSV path, the second lands here, and a third finds
      // both paths taken and gets the usage text.
      templatePath = argument;
    } else {
      return Usage();
    }
  }
  if (csvPath.empty() || table.lines < 0) return Usage();
  const std::string csv = corvella::bench::RealisticCsv(table);
  std::ofstream out(csvPath, std::ios::binary);
  out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
  // Closing flushes what is still buffered, so the test below catches a failed open, a failed
  // write and a failed flush alike.
  out.close();
  if (!out) {
    std::fprintf(stderr, "realistic-table: cannot write %s\n", csvPath.c_str());
    return 1;
  }
  if (!templatePath.empty() && !corvella::bench::WriteRealisticTemplate(table, templatePath)) {
    std::fprintf(stderr, "realistic-table: cannot write %s\n", templatePath.c_str());
    return 1;
  }
  return 0;
}
