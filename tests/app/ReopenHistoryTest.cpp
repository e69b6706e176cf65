/*
 * Checks how adding a path reorders a list of five recently used files, in which empty strings are
 * the unused places at the end. Each case copies a starting list, adds one path and compares all
 * five places.
 */
#include "app/ReopenHistory.h"

#include <gtest/gtest.h>

namespace corvella {
namespace {

using Entries = ReopenHistory::Entries;

struct HistoryCase {
  const char* name;
  Entries before;
  const char* added;
  Entries after;
};

class ReopenHistoryAdd : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(ReopenHistoryAdd, MovesToTheFront) {
  // Add changes the list in place and the parameter is const, so the test works on a copy.
  Entries entries = GetParam().before;
  ReopenHistory::Add(entries, GetParam().added);
  EXPECT_EQ(entries, GetParam().after);
}

// A path that differs only in letter case is the same entry and keeps its old spelling: adding
// "/BIRDS.pdb" moves "/Birds.PDB" from third to first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReopenHistoryAdd,
    ::testing::Values(
        HistoryCase{"IntoEmpty", {"", "", "", "", ""}, "/a.pdb", {"/a.pdb", "", "", "", ""}},
        HistoryCase{"NewGoesFirst", {"/a", "/b", "", "", ""}, "/c", {"/c", "/a", "/b", "", ""}},
        HistoryCase{"SixthDropsOldest", {"/a", "/b", "/c", "/d", "/e"}, "/f",
                    {"/f", "/a", "/b", "/c", "/d"}},
        HistoryCase{"OtherCaseMovesExisting", {"/a", "/b", "/Birds.PDB", "/d", "/e"},
                    "/BIRDS.pdb", {"/Birds.PDB", "/a", "/b", "/d", "/e"}},
        HistoryCase{"LastMovesUp", {"/a", "/b", "/c", "/d", "/e"}, "/e",
                    {"/e", "/a", "/b", "/c", "/d"}},
        HistoryCase{"EmptyPathIgnored", {"/a", "", "", "", ""}, "", {"/a", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvella
