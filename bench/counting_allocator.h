#pragma once
// Counts every allocation the process makes through operator new, so a benchmark can
// tell how many a frame makes.

#include <cstdint>

namespace ma::bench {

std::uint64_t AllocationCount();

}  // namespace ma::bench
