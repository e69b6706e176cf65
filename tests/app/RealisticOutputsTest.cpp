// Every conversion of the realistic table (accented UTF-8 text, quoted commas and line
// breaks, empty values, every field type) writes exactly the bytes it wrote before the
// conversions were made faster: each output's fingerprint is kept here.  A change that
// means to change an output changes its fingerprint here too, and says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RealisticTable.h"
#include "app/CommandLine.h"
#include "app/Conversion.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabases.h"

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

class RealisticOutputsTest : public ::testing::Test {
 protected:
  RealisticOutputsTest() : clock_(1700000000, {2023, 11, 14, 22, 13, 20}) {
    setup_.context.prompts = &prompts_;
    setup_.context.formats = &formats_;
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

  std::string Run(const OutputCase& c) {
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
    EXPECT_TRUE(RunConversion(ProcessCommandLine(arguments), setup_)) << c.name;
    return folder_.Read(c.name);
  }

  void ExpectOutputs(const std::vector<OutputCase>& cases) {
    for (const OutputCase& c : cases) {
      const std::string output = Run(c);
      EXPECT_FALSE(output.empty()) << c.name;
      EXPECT_EQ(Fingerprint(output), c.fingerprint)
          << c.name << " is 0x" << std::hex << Fingerprint(output);
    }
  }

  test::ScriptedPrompts prompts_;
  FormatSettings formats_;
  FixedClock clock_;
  ConversionSetup setup_;
  test::TempFolder folder_;
};

TEST_F(RealisticOutputsTest, TenColumnsIntoANewDatabaseAndBack) {
  WriteTable(10, false);
  ExpectOutputs({
      {"made.pdb",
       {"CONVERT:TOPDB", "INFILE:{table.csv}", "OUTFILE:{out}", "FIELDNAMES"},
       0x749564D6B53883DULL},
      {"default.csv",
       {"CONVERT:TOCSV", "INFILE:{made.pdb}", "OUTFILE:{out}", "FIELDNAMES"},
       0x8785FFFE1C3061D9ULL},
      {"utf8.csv",
       {"CONVERT:TOCSV", "INFILE:{made.pdb}", "OUTFILE:{out}", "FIELDNAMES", "ENCODING:{UTF-8}"},
       0xEEDC42ADC72507F0ULL},
      {"quoted.csv",
       {"CONVERT:TOCSV", "INFILE:{made.pdb}", "OUTFILE:{out}", "PLACEQUOTES",
        "ENCODING:{UTF-8 with BOM}"},
       0x15A34A63A8CD8E5FULL},
      {"text.txt", {"CONVERT:TOTXT", "INFILE:{made.pdb}", "OUTFILE:{out}"}, 0x9A6BE862F663AAD8ULL},
      {"utf8.txt",
       {"CONVERT:TOTXT", "INFILE:{made.pdb}", "OUTFILE:{out}", "ENCODING:{UTF-8}"},
       0x2642A6D49C0EC6D9ULL},
      {"page.html",
       {"CONVERT:TOHTML", "INFILE:{made.pdb}", "OUTFILE:{out}"},
       0x7D1D7A3C58B3C14EULL},
      {"data.xml", {"CONVERT:TOXML", "INFILE:{made.pdb}", "OUTFILE:{out}"}, 0x403861887E6414C3ULL},
      {"letter.docx",
       {"CONVERT:TODOC", "INFILE:{made.pdb}", "OUTFILE:{out}"},
       0xDE8E0993DE5265D9ULL},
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
       0xA6CE9A1C914E265EULL},
      {"typed.csv",
       {"CONVERT:TOCSV", "INFILE:{typed.pdb}", "OUTFILE:{out}", "FIELDNAMES"},
       0x7F899F0E3A7919DULL},
      {"typed8.csv",
       {"CONVERT:TOCSV", "INFILE:{typed.pdb}", "OUTFILE:{out}", "ENCODING:{UTF-8}",
        "PHYSICALORDER"},
       0xDF86C55CFD865E85ULL},
      {"typed.txt",
       {"CONVERT:TOTXT", "INFILE:{typed.pdb}", "OUTFILE:{out}", "ENCODING:{UTF-8}"},
       0xF6E9C72C1CB8A38ULL},
      {"typed.xml",
       {"CONVERT:TOXML", "INFILE:{typed.pdb}", "OUTFILE:{out}"},
       0x724582187311CFC3ULL},
  });
}

// The twin without accents is read as Windows-1252 (nothing above 127) and gives the
// accented file's database with its letters plain.
TEST_F(RealisticOutputsTest, TheAsciiTwinIntoANewDatabase) {
  WriteTable(10, true);
  ExpectOutputs({
      {"made.pdb",
       {"CONVERT:TOPDB", "INFILE:{table.csv}", "OUTFILE:{out}", "FIELDNAMES"},
       0x6FCE708DCBA30590ULL},
  });
}

}  // namespace
}  // namespace corvella
