// The one "same file, letter case ignored" comparison: what folds and what does not.
#include <gtest/gtest.h>

#include <string>

#include "engine/CaseInsensitive.h"

namespace corvella {
namespace {

struct PathPair {
  const char* what;
  std::string a;
  std::string b;
  bool same;
};

TEST(CaseInsensitiveTest, FoldsOnlyTheAsciiLetters) {
  // "@" and "`" differ by the same single bit as "A" and "a", and so do "[" and "{". A fold that
  // set this bit without checking for a letter would make them equal, as it would the accented
  // capitals \xC9 and \xE9.
  const PathPair cases[] = {
      {"identical", "/data/Birds.PDB", "/data/Birds.PDB", true},
      {"ASCII letters fold", "/DATA/birds.pdb", "/data/BIRDS.PDB", true},
      {"every ASCII capital", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
      {"the bytes around A-Z stay", "@[`{", "`{@[", false},
      {"Windows-1252 accented capital", "/data/\xC9t\xE9.PDB", "/data/\xE9t\xE9.PDB", false},
      {"UTF-8 accented capital", "/data/\xC3\x89t\xC3\xA9.PDB", "/data/\xC3\xA9t\xC3\xA9.PDB",
       false},
      {"UTF-8 lead bytes are not folded into others", "\xC3\xA9", "\xE3\xA9", false},
      {"different length", "/data/Birds.PDB", "/data/Birds.PDB ", false},
      {"slashes are not backslashes", "C:/data/B.PDB", "C:\\data\\B.PDB", false},
      {"empty paths", "", "", true},
  };
  for (const PathPair& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CaseInsensitive::Equal(c.a, c.b), c.same);
    // The comparison must not depend on the order of its arguments, and comparing lowered copies
    // must give the same answer as Equal.
    EXPECT_EQ(CaseInsensitive::Equal(c.b, c.a), c.same);
    EXPECT_EQ(CaseInsensitive::Lower(c.a) == CaseInsensitive::Lower(c.b), c.same);
  }
}

TEST(CaseInsensitiveTest, ContainsFindsFoldedFoldersButNoEmptyOne) {
  // The folder may stand anywhere in the path and is given with its slashes, so only a whole
  // folder name matches.
  EXPECT_TRUE(CaseInsensitive::Contains("/Palm/ANNA/Install/x.PDB", "/palm/anna/"));
  EXPECT_FALSE(CaseInsensitive::Contains("/Palm/\xC9MILE/x.PDB", "/palm/\xE9mile/"));
  // A plain string search finds an empty text everywhere; here it must count as not found.
  EXPECT_FALSE(CaseInsensitive::Contains("/Palm/ANNA/x.PDB", ""));
}

}  // namespace
}  // namespace corvella
