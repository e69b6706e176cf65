#pragma once
// A write-only Qt device whose bytes go to a ByteSink, so that a writer of Qt's (the PDF
// writer) writes through the program's own file writer, which checks every write, the sync
// and the close, and replaces a file only when it is complete.

#include <QIODevice>

#include "engine/PdbWriter.h"

namespace corvella {

class ByteSinkDevice final : public QIODevice {
 public:
  // Open for writing from the start.
  explicit ByteSinkDevice(ByteSink& sink);

  bool isSequential() const override { return true; }
  // Whether a write was refused: the sink's bytes are then incomplete.
  bool Failed() const { return failed_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  ByteSink& sink_;
  bool failed_ = false;
};

}  // namespace corvella
