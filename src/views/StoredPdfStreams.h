#pragma once
// While one lives on a thread, the zlib streams Qt's PDF writer starts there store their
// bytes instead of compressing them, so that a PdfStreamCompressor between the writer and
// the file compresses them on its workers into the bytes the writer would have made.
// Streams started on other threads, and by other code than zlib's deflateInit, are as
// they were.

namespace corvella {

class StoredPdfStreams {
 public:
  StoredPdfStreams();
  ~StoredPdfStreams();
  StoredPdfStreams(const StoredPdfStreams&) = delete;
  StoredPdfStreams& operator=(const StoredPdfStreams&) = delete;
};

}  // namespace corvella
