#pragma once
// A conversion builds tens of megabytes of small records.  Touching that memory a 4 KB
// page at a time costs one page fault per page; this lets the heap grow in one large,
// huge-page backed step instead.  Only a speed matter: doing nothing is always correct.

namespace corvella {

// Reserves heap room for bulk data and advises the kernel to back it with huge pages.
// Call once, before the data is built.
void PrepareHeapForBulkData();

}  // namespace corvella
