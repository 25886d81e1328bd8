#include "app/allocator_sdl.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kTrimThresholdBytes = 256 << 20; // free memory kept at the heap's top
constexpr int kMmapThresholdBytes = 32 << 20;  // largest block served from the heap

} // namespace

void keep_freed_memory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
#endif
}
