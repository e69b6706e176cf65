#include "app/BulkHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace corvella {

void PrepareHeapForBulkData() {
#if defined(__GLIBC__)
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  constexpr int kHeapStep = 96 << 20;
  // The heap grows in one large step and is not given back while a conversion runs.
  mallopt(M_TOP_PAD, kHeapStep);
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapStep);
  // A block too large for the heap's current room makes it grow now.
  void* probe = std::malloc(120 << 10);
  if (probe == nullptr) return;
  const auto start = reinterpret_cast<std::uintptr_t>(probe);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t alignedStart = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (end > alignedStart + kHugePage) {
    madvise(reinterpret_cast<void*>(alignedStart), (end - alignedStart) & ~(kHugePage - 1),
            MADV_HUGEPAGE);
  }
  std::free(probe);
#endif
}

}  // namespace corvella
