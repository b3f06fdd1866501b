#pragma once
// How much of the heap the program's live allocations hold right now: what it allocated
// and has not yet freed, in bytes. Unlike the resident size, this leaves out what the
// allocator keeps cached for later and, under AddressSanitizer, the quarantine of freed
// blocks and the shadow memory, so it grows only when the program holds on to more.

#include <cstdint>

namespace ma {

// The bytes in use, or -1 where the allocator cannot tell (the web build).
std::int64_t HeapBytesInUse();

// Which allocator answered: "sanitizer", "glibc" or "none".
const char* HeapUsageSource();

}  // namespace ma
