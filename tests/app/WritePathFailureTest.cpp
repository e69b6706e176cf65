// Every write of the program is checked: a write, a sync or a close that fails (made to fail
// by a preloaded library, tests/failio) fails the conversion with exit status 1, leaves the
// old output as it was and nothing half-written beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class WritePathFailureTest : public ::testing::Test {
 protected:
  WritePathFailureTest() {
    fs::create_directories(OutFolder());
    folder_.Write("stock.csv", "Item,Count\r\nbolt,12\r\n\"nut, small\",7\r\n");
    EXPECT_EQ(RunProgram(folder_, "CONVERT:TOPDB FIELDNAMES 'INFILE:{" + folder_.File("stock.csv") +
                                      "}' 'OUTFILE:{" + folder_.File("stock.pdb") + "}'"),
              0);
    EXPECT_EQ(RunProgram(folder_, "CONVERT:TOSQLITE 'INFILE:{" + folder_.File("stock.pdb") +
                                      "}' 'OUTFILE:{" + folder_.File("stock.sqlite") + "}'"),
              0);
  }
  std::string OutFolder() const { return folder_.File("out"); }

  TempFolder folder_;
};

TEST_F(WritePathFailureTest, AFailedWriteSyncOrCloseFailsTheConversionAndKeepsTheOldOutput) {
  // Databases and exports alike reach the disk before they replace the old output.
  const struct {
    std::string keyword;
    std::string input;
    std::string output;
  } kinds[] = {
      {"CONVERT:TOPDB FIELDNAMES", "stock.csv", "out.pdb"},
      {"CONVERT:TOCSV", "stock.pdb", "out.csv"},
      {"CONVERT:TOTXT", "stock.pdb", "out.txt"},
      {"CONVERT:TOHTML", "stock.pdb", "out.htm"},
      {"CONVERT:TOXML", "stock.pdb", "out.xml"},
      {"CONVERT:TODOC", "stock.pdb", "out.doc"},
      {"CONVERT:TOXLS", "stock.pdb", "out.xlsx"},
      {"CONVERT:TOPDF", "stock.pdb", "out.pdf"},
      {"CONVERT:TOSQLITE", "stock.pdb", "out.sqlite"},
      {"CONVERT:SQLITETOPDB", "stock.sqlite", "out.pdb"},
      {"CONVERT:TOJSON", "stock.pdb", "out.json"},
  };
  const std::string inFolder = OutFolder() + "/";
  const struct {
    std::string calls;
    std::string path;
  } failures[] = {
      {"write", inFolder},
      {"close", inFolder},
      {"fsync", inFolder},
      {"fsync", "=" + OutFolder()},  // the folder, after the rename
  };
  for (const auto& kind : kinds) {
    for (const auto& failure : failures) {
      // A workbook can only be made anew: an old file is no workbook to update.
      for (const bool old : {false, true}) {
        if (old && kind.output == "out.xlsx") continue;
        SCOPED_TRACE(kind.keyword + ", failing " + failure.calls + " on " + failure.path +
                     (old ? ", over an old output" : ""));
        const std::string output = OutFolder() + "/" + kind.output;
        fs::remove(output);
        if (old) {
          folder_.Write("out/" + kind.output, "old");
          fs::last_write_time(output, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        const std::set<std::string> before = Names(OutFolder());
        std::string errors;
        const int status =
            RunProgram(folder_,
                       kind.keyword + " OVERWRITE 'INFILE:{" + folder_.File(kind.input) +
                           "}' 'OUTFILE:{" + output + "}'",
                       &errors,
                       "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                           FailingCalls(failure.calls, failure.path, EIO));
        EXPECT_EQ(status, 1) << errors;
        EXPECT_FALSE(errors.empty());
        if (failure.path.starts_with("=")) {
          // The folder failed to sync after the rename: the new file is there, but it was
          // not known to be safe, and the run says so.
          EXPECT_NE(ReadFileBytes(output), "old");
        } else if (old) {
          EXPECT_EQ(ReadFileBytes(output), "old");
        } else {
          EXPECT_FALSE(fs::exists(output));
        }
        std::set<std::string> after = Names(OutFolder());
        if (!old) after.erase(kind.output);
        EXPECT_EQ(after, before);
      }
    }
  }
}

}  // namespace
}  // namespace corvella::test
