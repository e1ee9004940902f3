/*
 * Raises two glibc malloc thresholds a single time, through a static initialiser that concurrent
 * first callers wait on.
 */
#include "common/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veltrano {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return true;
    }();
    (void)kept;
#endif
}

}  // namespace veltrano
