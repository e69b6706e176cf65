#pragma once
// A PDF document painted by Qt's PDF writer into a byte sink, its pages' streams compressed
// on workers while the next pages are painted.

#include <QPdfWriter>

#include "exchange/PdfStreamCompressor.h"
#include "views/ByteSinkDevice.h"
#include "views/StoredPdfStreams.h"

namespace corvella {

class PdfOutput {
 public:
  explicit PdfOutput(ByteSink& output);
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  // What paints the pages.
  QPdfWriter& Writer() { return writer_; }
  // Once the painter has ended: sends the last pages on, true when every byte reached the
  // sink.
  bool Finish();

 private:
  // In this order: the writer's streams start while the streams are stored.
  PdfStreamCompressor compressor_;
  ByteSinkDevice device_;
  StoredPdfStreams stored_;
  QPdfWriter writer_;
};

}  // namespace corvella
