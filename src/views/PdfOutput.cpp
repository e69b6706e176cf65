/*
 * Paints a PDF whose bytes run through the device and the compressor into the sink.
 */
#include "views/PdfOutput.h"

namespace corvella {

PdfOutput::PdfOutput(ByteSink& output)
    : compressor_(output), device_(compressor_), writer_(&device_) {}

bool PdfOutput::Finish() {
  return !device_.Failed() && compressor_.Finish();
}

}  // namespace corvella
