#include "platform/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's own headers

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // Fixed thresholds also stop the library from moving them as blocks come and go.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
}

}  // namespace eng
