/*
 * Checks that a filter string of descriptions and patterns split by bars becomes Qt name filters,
 * and that file names match patterns whatever the letter case of either.
 */
#include "views/FileDialogFilter.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

TEST(FileDialogFilter, TranslatesToQtFilters) {
  // The bracketed patterns are rewritten: *.PDB gains its lower-case twin, while *.* becomes a
  // bare *, which needs no dot in the name.
  EXPECT_EQ(FileDialogFilter::ToQtFilters("PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*"),
            (std::vector<std::string>{"PDB Files (*.PDB *.pdb)", "All Files (*)"}));
  EXPECT_EQ(FileDialogFilter::ToQtFilters("Text|*.txt;*.csv"),
            (std::vector<std::string>{"Text (*.txt *.TXT *.csv *.CSV)"}));
  EXPECT_TRUE(FileDialogFilter::ToQtFilters("").empty());
}

struct MatchCase {
  const char* file;
  const char* pattern;
  bool matches;
};

class FileDialogFilterMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FileDialogFilterMatch, IgnoresLetterCase) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(FileDialogFilter::Matches(c.file, {c.pattern}), c.matches) << c.file << " " << c.pattern;
}

// A pattern must cover the whole name, so birds.pdb.bak fails *.PDB; ? takes one character, not
// the two of ab.
INSTANTIATE_TEST_SUITE_P(Cases, FileDialogFilterMatch,
                         ::testing::Values(MatchCase{"birds.pdb", "*.PDB", true},
                                           MatchCase{"BIRDS.PDB", "*.pdb", true},
                                           MatchCase{"birds.pdb.bak", "*.PDB", false},
                                           MatchCase{"noextension", "*.*", true},
                                           MatchCase{"a.csv", "?.CSV", true},
                                           MatchCase{"ab.csv", "?.csv", false}));

}  // namespace
}  // namespace corvella
