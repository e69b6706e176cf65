// Every conversion of the realistic table (accented UTF-8 text, quoted commas and line
// breaks, empty values, every field type) writes exactly the bytes it wrote before the
// conversions were made faster: each output's fingerprint is kept here.  A change that
// means to change an output changes its fingerprint here too, and says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RealisticTable.h"
#include "engine/Clock.h"
#include "support/ConversionFixture.h"

namespace corvella {
namespace {

// FNV-1a, 64 bits: enough to tell two outputs apart, and the same everywhere.
std::uint64_t Fingerprint(const std::string& bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

struct OutputCase {
  const char* name;
  std::vector<std::string> arguments;  // {in} and {out} stand for the files
  std::uint64_t fingerprint;
};

class RealisticOutputsTest : public test::ConversionFixture {
 protected:
  RealisticOutputsTest() : clock_(1700000000, {2023, 11, 14, 22, 13, 20}) {
    setup_.context.clock = &clock_;
  }

  // Writes the table (and its template database for a typed import) into the folder.
  void WriteTable(int columns, bool asciiTwin) {
    bench::RealisticTable table;
    table.columns = columns;
    table.lines = 3000;
    table.asciiTwin = asciiTwin;
    folder_.Write("table.csv", bench::RealisticCsv(table));
    ASSERT_TRUE(bench::WriteRealisticTemplate(table, folder_.File("template.pdb")));
  }

  std::string Output(const OutputCase& c) {
    std::vector<std::string> arguments;
    for (std::string argument : c.arguments) {
      for (const char* name : {"table.csv", "template.pdb", "made.pdb", "typed.pdb"}) {
        const std::string marker = std::string("{") + name + "}";
        if (const auto at = argument.find(marker); at != std::string::npos) {
          argument.replace(at, marker.size(), "{" + folder_.File(name) + "}");
        }
      }
      if (const auto at = argument.find("{out}"); at != std::string::npos) {
        argument.replace(at, 5, "{" + folder_.File(c.name) + "}");
      }
      arguments.push_back(argument);
    }
    EXPECT_TRUE(Run(arguments)) << c.name;
    return folder_.Read(c.name);
  }

  void ExpectOutputs(const std::vector<OutputCase>& cases) {
    for (const OutputCase& c : cases) {
      const std::string output = Output(c);
      EXPECT_FALSE(output.empty()) << c.name;
      EXPECT_EQ(Fingerprint(output), c.fingerprint)
          << c.name << " is 0x" << std::hex << Fingerprint(output);
    }
  }

  FixedClock clock_;
};

TEST_F(RealisticOutputsTest, TenColumnsIntoANewDatabaseAndBack) {
  WriteTable(10, false);
  ExpectOutputs({
      {"made.pdb",
       {"CONVERT:TOPDB", "INFILE:{table.csv}", "OUTFILE:{out}", "FIELDNAMES"},
       0x2C6E00D5F1E1C23CULL},
      {"default.csv",
       {"CONVERT:TOCSV", "INFILE:{made.pdb}", "OUTFILE:{out}", "FIELDNAMES"},
       0x71D184642C15BD5AULL},
      {"utf8.csv",
       {"CONVERT:TOCSV", "INFILE:{made.pdb}", "OUTFILE:{out}", "FIELDNAMES", "ENCODING:{UTF-8}"},
       0x9CD67692DF56F9EAULL},
      {"quoted.csv",
       {"CONVERT:TOCSV", "INFILE:{made.pdb}", "OUTFILE:{out}", "PLACEQUOTES",
        "ENCODING:{UTF-8 with BOM}"},
       0x908AA2DB546661D1ULL},
      {"text.txt", {"CONVERT:TOTXT", "INFILE:{made.pdb}", "OUTFILE:{out}"}, 0x59A7F5F9738C33DULL},
      {"utf8.txt",
       {"CONVERT:TOTXT", "INFILE:{made.pdb}", "OUTFILE:{out}", "ENCODING:{UTF-8}"},
       0x92FED75E31E7E27ULL},
      {"page.html",
       {"CONVERT:TOHTML", "INFILE:{made.pdb}", "OUTFILE:{out}"},
       0x9288532DF560C80DULL},
      {"data.xml", {"CONVERT:TOXML", "INFILE:{made.pdb}", "OUTFILE:{out}"}, 0x8462CEC2E1AFAC9ULL},
      {"letter.docx",
       {"CONVERT:TODOC", "INFILE:{made.pdb}", "OUTFILE:{out}"},
       0x23F7120A7D99B862ULL},
  });
  // What was read as UTF-8 is written back as it was.
  EXPECT_EQ(folder_.Read("utf8.csv"), folder_.Read("table.csv"));
}

TEST_F(RealisticOutputsTest, ThirtyColumnsOfEveryTypeIntoADatabaseAndBack) {
  WriteTable(30, false);
  ExpectOutputs({
      {"typed.pdb",
       {"CONVERT:TOPDB", "INFILE:{table.csv}", "OUTFILE:{out}", "FIELDNAMES",
        "USEEXISTING:{template.pdb}"},
       0x1554CCE159AB4B69ULL},
      {"typed.csv",
       {"CONVERT:TOCSV", "INFILE:{typed.pdb}", "OUTFILE:{out}", "FIELDNAMES"},
       0xBC356A39EE259ED8ULL},
      {"typed8.csv",
       {"CONVERT:TOCSV", "INFILE:{typed.pdb}", "OUTFILE:{out}", "ENCODING:{UTF-8}",
        "PHYSICALORDER"},
       0x264F7924EDB7A9BDULL},
      {"typed.txt",
       {"CONVERT:TOTXT", "INFILE:{typed.pdb}", "OUTFILE:{out}", "ENCODING:{UTF-8}"},
       0x6FB845111A69CFBCULL},
      {"typed.xml",
       {"CONVERT:TOXML", "INFILE:{typed.pdb}", "OUTFILE:{out}"},
       0x92754CB4787DBA5BULL},
  });
}

// The twin without accents is read as Windows-1252 (nothing above 127) and gives the
// accented file's database with its letters plain.
TEST_F(RealisticOutputsTest, TheAsciiTwinIntoANewDatabase) {
  WriteTable(10, true);
  ExpectOutputs({
      {"made.pdb",
       {"CONVERT:TOPDB", "INFILE:{table.csv}", "OUTFILE:{out}", "FIELDNAMES"},
       0x1496DA4B9B17DE06ULL},
  });
}

}  // namespace
}  // namespace corvella
