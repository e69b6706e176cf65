/*
 * Checks that ZipPackage can store a part delivered piece by piece by a producer, replace an
 * existing part, and write through a symbolic link. Each test opens a package, writes its parts
 * and calls Commit inside an inner scope, then reads with a second ZipPackage, so the bytes
 * compared have been through the file. Open takes true to make a new package and false to use an
 * existing one. The parameterised test also opens the archive with libzip directly and compares
 * the stored size and checksum with values computed here.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OfficeTestDatabase.h"
#include "exchange/ZipPackage.h"

namespace corvella::test {
namespace {

// Gives the pieces it was made with, in order, and counts how often it was started.
class PieceProducer final : public ZipPackage::PartProducer {
 public:
  explicit PieceProducer(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  void Restart() override {
    next_ = 0;
    ++starts_;
  }
  // The views point into pieces_, which does not change after construction, so they stay valid as
  // long as the producer lives. For {"<a>", "", "", "b", "</a>"} the calls give "<a>", "b", "</a>"
  // and then the empty end mark.
  std::string_view Next() override {
    // Empty pieces in the list are skipped: an empty piece means the end.
    while (next_ < pieces_.size() && pieces_[next_].empty()) ++next_;
    // At the end next_ stays equal to the size, so further calls keep returning the end mark until
    // Restart sets it back to 0.
    return next_ < pieces_.size() ? std::string_view(pieces_[next_++]) : std::string_view();
  }
  std::string Whole() const {
    std::string whole;
    for (const std::string& piece : pieces_) whole += piece;
    return whole;
  }
  int Starts() const { return starts_; }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  int starts_ = 0;
};

// Text that compresses poorly, so that the compressed bytes fill several output buffers.
std::string NoisyText(std::size_t size, unsigned seed) {
  std::string text(size, ' ');
  for (char& c : text) {
    // Unsigned arithmetic wraps without undefined behaviour, and the same seed gives the same
    // text, so a failing case can be repeated.
    seed = seed * 1103515245u + 12345u;
    // The remainder runs from 0 to 94, which gives the printable characters from the blank (32) to
    // "~" (126). The shift discards the low bits, which repeat after short cycles in a generator
    // of this kind.
    c = static_cast<char>(' ' + (seed >> 16) % 95);
  }
  return text;
}

struct ProducedCase {
  const char* name;
  std::vector<std::string> pieces;
  bool fastCompression;
};

class ProducedPartTest : public ::testing::TestWithParam<ProducedCase> {};

TEST_P(ProducedPartTest, ReadsBackAsTheBytesProduced) {
  TemporaryFolder folder;
  const std::string path = folder / "package.zip";
  PieceProducer producer(GetParam().pieces);
  {
    ZipPackage package;
    ASSERT_EQ(package.Open(path, true), ZipPackage::OpenResult::Opened);
    ASSERT_TRUE(package.WritePart("part.xml", producer, GetParam().fastCompression));
    // A plain string part after the produced one shows that both kinds of WritePart can be mixed
    // in one package.
    ASSERT_TRUE(package.WritePart("small.xml", std::string("<small/>")));
    ASSERT_TRUE(package.Commit());
  }
  // One start means the part is written in a single pass, without a first run to learn its size or
  // checksum.
  EXPECT_EQ(producer.Starts(), 1);
  ZipPackage package;
  ASSERT_EQ(package.Open(path, false), ZipPackage::OpenResult::Opened);
  const auto part = package.ReadPart("part.xml");
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(*part, producer.Whole());
  // Readers check the stored checksum only once they read past the end.
  const std::string whole = producer.Whole();
  // The inner call with a null buffer returns zlib's starting value. The narrowing to uInt loses
  // nothing, as the largest case has 370001 bytes.
  const uLong expectedCrc =
      crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(whole.data()), static_cast<uInt>(whole.size()));
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
  ASSERT_NE(archive, nullptr);
  zip_stat_t stat;
  ASSERT_EQ(zip_stat(archive, "part.xml", 0, &stat), 0);
  EXPECT_EQ(stat.crc, expectedCrc);
  EXPECT_EQ(stat.size, whole.size());
  zip_close(archive);
  EXPECT_EQ(package.ReadPart("small.xml"), std::optional<std::string>("<small/>"));
}

// The sizes matter: 50000 pieces of 4 bytes make 200000 bytes from tiny pieces, 300 pieces of 1006
// bytes shrink to very little, and the noisy pieces do not, the last of them being a single byte.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ProducedPartTest,
    ::testing::Values(
        ProducedCase{"Nothing", {}, true},
        ProducedCase{"OnePiece", {"<sheet>text</sheet>"}, false},
        ProducedCase{"EmptyPiecesBetween", {"<a>", "", "", "b", "</a>"}, true},
        ProducedCase{"ManyTinyPieces", std::vector<std::string>(50000, "<c/>"), true},
        ProducedCase{"ManyRepeatedPieces", std::vector<std::string>(300, std::string(1000, 'x') + "<row/>"), true},
        ProducedCase{"LargeNoisyPieces", {NoisyText(300000, 1), NoisyText(70000, 2), NoisyText(1, 3)}, true},
        ProducedCase{"LargeNoisyPiecesSlowly", {NoisyText(200000, 4), NoisyText(100000, 5)}, false}),
    [](const ::testing::TestParamInfo<ProducedCase>& info) { return std::string(info.param.name); });

TEST(ZipPackage, AProducedPartReplacesAnExistingOne) {
  TemporaryFolder folder;
  const std::string path = folder / "package.zip";
  {
    ZipPackage package;
    ASSERT_EQ(package.Open(path, true), ZipPackage::OpenResult::Opened);
    ASSERT_TRUE(package.WritePart("part.xml", std::string("old")));
    ASSERT_TRUE(package.Commit());
  }
  PieceProducer producer({"new ", "bytes"});
  {
    ZipPackage package;
    ASSERT_EQ(package.Open(path, false), ZipPackage::OpenResult::Opened);
    // The package was opened with false, so "part.xml" already exists with the text "old" and must
    // be replaced, not added to.
    ASSERT_TRUE(package.WritePart("part.xml", producer, true));
    ASSERT_TRUE(package.Commit());
  }
  ZipPackage package;
  ASSERT_EQ(package.Open(path, false), ZipPackage::OpenResult::Opened);
  EXPECT_EQ(package.ReadPart("part.xml"), std::optional<std::string>("new bytes"));
}

// A workbook reached through a symbolic link is written over the link's target; the link
// stays a link, for a new package and for one edited in place.
TEST(ZipPackage, WritingThroughASymbolicLinkKeepsTheLink) {
  TemporaryFolder folder;
  const std::filesystem::path target = std::filesystem::path(folder / "kept.zip");
  const std::string link = folder / "link.zip";
  // The link holds just the file name, which is resolved from the link's own folder. The target
  // does not exist yet, so the first round writes through a dangling link.
  std::filesystem::create_symlink(target.filename(), link);
  // The order matters: the first round creates the package that the second one edits.
  for (bool create : {true, false}) {
    SCOPED_TRACE(create ? "new package" : "edited package");
    {
      ZipPackage package;
      ASSERT_EQ(package.Open(link, create), ZipPackage::OpenResult::Opened);
      ASSERT_TRUE(package.WritePart("part.xml", std::string(create ? "first" : "second")));
      ASSERT_TRUE(package.Commit());
    }
    // is_symlink looks at the link itself, so it fails if the commit put a regular file in its
    // place. Reading through the target's path then proves where the bytes went.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ZipPackage package;
    ASSERT_EQ(package.Open(target.string(), false), ZipPackage::OpenResult::Opened);
    EXPECT_EQ(package.ReadPart("part.xml"),
              std::optional<std::string>(create ? "first" : "second"));
  }
}

}  // namespace
}  // namespace corvella::test
