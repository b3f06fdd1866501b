/*
 * Replaces the global operator new and delete, so that each request through them adds one to a
 * shared counter and then takes its memory from the C heap. The plain and the aligned forms go
 * through four helpers: two throw std::bad_alloc when the heap has nothing to give, two return
 * null. AllocationCount reads the running total; nothing here resets or lowers it, so a caller
 * compares two readings.
 */
#include "counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace ma::bench {
namespace {

// Constant-initialized, so it is ready even when another file's static initializers allocate
// first. Relaxed order is enough, since the count guards no other data.
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a request that fails counts too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32. Size
  // 0 stays 0, and the next line then asks for one whole alignment unit.
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAlignedOrNull(std::size_t size, std::align_val_t align) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  const std::size_t rounded = (size + a - 1) / a * a;
  return std::aligned_alloc(a, rounded == 0 ? a : rounded);
}

}  // namespace

std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace ma::bench

void* operator new(std::size_t size) { return ma::bench::Allocate(size); }
void* operator new[](std::size_t size) { return ma::bench::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return ma::bench::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return ma::bench::AllocateAligned(size, align); }
// The forms that give nullptr instead of throwing (a stable sort's buffer asks with
// them): counted too, and freed by the deletes below like the others.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return ma::bench::AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return ma::bench::AllocateOrNull(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return ma::bench::AllocateAlignedOrNull(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return ma::bench::AllocateAlignedOrNull(size, align);
}
// free takes back memory from both malloc and aligned_alloc, so the deletes can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
