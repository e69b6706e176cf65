#include "views/StoredPdfStreams.h"

#include <zlib.h>

namespace corvella {
namespace {

thread_local int storing = 0;

}  // namespace

StoredPdfStreams::StoredPdfStreams() {
  ++storing;
}

StoredPdfStreams::~StoredPdfStreams() {
  --storing;
}

}  // namespace corvella

// Qt's PDF writer starts each stream with deflateInit at zlib's default level.  This
// definition is found before zlib's own and does what it does (deflateInit2 with zlib's
// defaults), storing instead while a StoredPdfStreams lives on the calling thread.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
  return deflateInit2_(stream, corvella::storing > 0 ? Z_NO_COMPRESSION : level, Z_DEFLATED,
                       MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
