#include "platform/base/heap_usage.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MA_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MA_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(MA_HEAP_FROM_SANITIZER)
// The sanitizer runtime's own count of the bytes its allocator has handed out and not
// taken back (declared here: GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

namespace ma {

std::int64_t HeapBytesInUse() {
#if defined(MA_HEAP_FROM_SANITIZER)
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
  // Blocks in use from the main heap and the threads' arenas, and the large blocks glibc
  // maps on their own.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
  return -1;
#endif
}

const char* HeapUsageSource() {
#if defined(MA_HEAP_FROM_SANITIZER)
  return "sanitizer";
#elif defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
  return "glibc";
#else
  return "none";
#endif
}

}  // namespace ma
