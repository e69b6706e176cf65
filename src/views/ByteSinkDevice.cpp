/*
 * Hands Qt's writes straight to a ByteSink. After one refusal every later write fails without
 * reaching the sink, so nothing lands after a gap.
 */
#include "views/ByteSinkDevice.h"

#include <cstdint>

namespace corvella {

ByteSinkDevice::ByteSinkDevice(ByteSink& sink) : sink_(sink) {
  QIODevice::open(QIODevice::WriteOnly);
}

qint64 ByteSinkDevice::readData(char*, qint64) {
  return -1;
}

qint64 ByteSinkDevice::writeData(const char* data, qint64 size) {
  if (failed_ || size < 0 ||
      !sink_.Write(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size))) {
    failed_ = true;
    return -1;
  }
  return size;
}

}  // namespace corvella
