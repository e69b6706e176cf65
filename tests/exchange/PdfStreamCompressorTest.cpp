// The compressor between a PDF writer and its file: a document whose Flate streams were
// stored comes out byte for byte as the writer would have made it by compressing them at
// zlib's default level, however the writer's bytes are cut into writes; what it cannot
// follow it passes on as it came, and a refused write is reported.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/PdbWriter.h"
#include "exchange/PdfStreamCompressor.h"

namespace corvella {
namespace {

std::string ZlibBytes(const std::string& content, int level) {
  std::vector<Bytef> out(compressBound(static_cast<uLong>(content.size())));
  uLongf size = static_cast<uLongf>(out.size());
  EXPECT_EQ(compress2(out.data(), &size, reinterpret_cast<const Bytef*>(content.data()),
                      static_cast<uLong>(content.size()), level),
            Z_OK);
  return std::string(reinterpret_cast<const char*>(out.data()), size);
}

// Page contents that compress: lines of text drawing commands, some of them alike.
std::string PageContent(int page) {
  std::string content;
  for (int line = 0; line < 400; ++line) {
    content += "BT /F7 10 Tf 1 0 0 -1 " + std::to_string(40 + line % 7) + " " +
               std::to_string(line * 12) + " Tm <002B0048004F004F0052" +
               std::to_string(page * 31 + line) + "> Tj ET\n";
  }
  return content;
}

// A document as a PDF writer lays it out: each page's stream with its length in the
// object after it, a font program in a stream, a stream of known length whose bytes look
// like a stream's start, the cross-reference table of every object's offset.
struct Document {
  int pages = 3;
  int level = Z_DEFAULT_COMPRESSION;
  bool lengthFollows = true;  // false: the writer puts the length object elsewhere

  std::string Bytes() const {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    const auto object = [&](const std::string& body) {
      offsets.push_back(pdf.size());
      pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "endobj\n";
    };
    object("<<\n/Type /Catalog\n>>\n");
    for (int page = 0; page < pages; ++page) {
      const std::string data = ZlibBytes(PageContent(page), level);
      const int number = static_cast<int>(offsets.size()) + 1;
      const bool follows = lengthFollows || page != 1;
      offsets.push_back(pdf.size());
      pdf += std::to_string(number) + " 0 obj\n<<\n/Length " +
             std::to_string(follows ? number + 1 : number + 2) +
             " 0 R\n/Filter /FlateDecode\n>>\nstream\n" + data + "\nendstream\nendobj\n";
      if (follows) {
        object(std::to_string(data.size()) + "\n");
      } else {
        object("<< /Note (the length is further on) >>\n");
        object(std::to_string(data.size()) + "\n");
      }
    }
    const std::string raw = "not compressed\n>>\nstream\nstill not\n";
    object("<< /Length " + std::to_string(raw.size()) + " >>\nstream\n" + raw + "\nendstream\n");
    const std::string font = ZlibBytes(std::string(5000, 'f') + "glyphs", level);
    const int number = static_cast<int>(offsets.size()) + 1;
    offsets.push_back(pdf.size());
    pdf += std::to_string(number) + " 0 obj\n<<\n/Length1 5006 \n/Length " +
           std::to_string(number + 1) + " 0 R\n/Filter /FlateDecode\n>>\nstream\n" + font +
           "\nendstream\nendobj\n";
    object(std::to_string(font.size()) + "\n");
    const std::size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      pdf += entry;
    }
    pdf += "trailer\n<<\n/Size " + std::to_string(offsets.size() + 1) +
           " \n/Root 1 0 R\n>>\nstartxref\n" + std::to_string(table) + " \n%%EOF\n";
    return pdf;
  }
};

std::string ThroughCompressor(const std::string& pdf, std::size_t writeSize, unsigned workers = 0) {
  VectorSink sink;
  {
    PdfStreamCompressor compressor(sink, workers);
    for (std::size_t at = 0; at < pdf.size(); at += writeSize) {
      const std::size_t size = std::min(writeSize, pdf.size() - at);
      EXPECT_TRUE(compressor.Write(reinterpret_cast<const std::uint8_t*>(pdf.data() + at), size));
    }
    EXPECT_TRUE(compressor.Finish());
  }
  return std::string(sink.bytes.begin(), sink.bytes.end());
}

TEST(PdfStreamCompressorTest, StoredStreamsComeOutAsTheWriterWouldHaveCompressedThem) {
  const std::string compressed = Document{}.Bytes();
  const std::string stored = Document{.level = Z_NO_COMPRESSION}.Bytes();
  ASSERT_GT(stored.size(), compressed.size() + 10000);
  struct Case {
    std::size_t writeSize;
    unsigned workers;
  };
  for (const Case c : {Case{stored.size(), 0}, Case{1, 0}, Case{7, 1}, Case{4096, 3}}) {
    EXPECT_EQ(ThroughCompressor(stored, c.writeSize, c.workers), compressed)
        << c.writeSize << " bytes a write, " << c.workers << " workers";
  }
  // Streams compressed already come out as they came.
  EXPECT_EQ(ThroughCompressor(compressed, 100), compressed);
}

TEST(PdfStreamCompressorTest, AStreamWhoseLengthIsElsewhereKeepsItsBytes) {
  const Document stored{.level = Z_NO_COMPRESSION, .lengthFollows = false};
  const std::string out = ThroughCompressor(stored.Bytes(), 333);
  // The other pages are compressed, that one stays stored: the file is between the two,
  // and each of its offsets names the start of an object.
  EXPECT_LT(out.size(), stored.Bytes().size());
  EXPECT_GT(out.size(), Document{.lengthFollows = false}.Bytes().size());
  const std::size_t table = out.rfind("\nxref\n") + 1;
  ASSERT_NE(table, 0u);
  EXPECT_NE(out.find("startxref\n" + std::to_string(table) + " \n"), std::string::npos);
  std::size_t at = out.find("65535 f \n", table) + 9;
  for (int number = 1; out.compare(at, 7, "trailer") != 0; ++number, at += 20) {
    const std::size_t offset = std::stoul(out.substr(at, 10));
    EXPECT_EQ(
        out.compare(offset, std::to_string(number).size() + 6, std::to_string(number) + " 0 obj"),
        0)
        << "object " << number;
  }
}

// Takes the first bytes and then refuses.
class RefusingSink final : public ByteSink {
 public:
  std::size_t room = 100;
  bool Write(const std::uint8_t*, std::size_t size) override {
    if (size > room) return false;
    room -= size;
    return true;
  }
};

TEST(PdfStreamCompressorTest, ARefusedWriteIsReported) {
  const std::string stored = Document{.level = Z_NO_COMPRESSION}.Bytes();
  RefusingSink sink;
  PdfStreamCompressor compressor(sink);
  bool accepted = true;
  for (std::size_t at = 0; at < stored.size() && accepted; at += 50) {
    accepted = compressor.Write(reinterpret_cast<const std::uint8_t*>(stored.data() + at),
                                std::min<std::size_t>(50, stored.size() - at));
  }
  EXPECT_FALSE(accepted && compressor.Finish());
}

}  // namespace
}  // namespace corvella
