// Storage of plain values (numbers, logicals, plain structures of them)
// that starts as zeros without being written: small blocks come from
// calloc, large ones are mapped from the kernel and given back to it when
// freed, so that they are always fresh zero pages (the heap would hand back
// memory it held before, which calloc must then clear). A page that the
// program never writes costs neither time nor resident memory: the
// fixed-size tables of the programs (thousands of points by thousands of
// levels, the record library's buffers) only cost what is used of them.
//
//   zeroed_array<T>(n)         n values, all zero
//   uninitialised_array<T>(n)  n values left undefined, to be filled whole
//                              (from the heap, whose memory is reused)
//   ZeroedAllocator<T>         the same for std::vector: vector(n) is n zeros
//                              that are never written by the vector itself
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace support {

// Types whose value-initialised state is all bits zero and that need no
// construction or destruction.
template <class T>
inline constexpr bool kPlainValue = std::is_trivial_v<T> && std::is_standard_layout_v<T>;

namespace detail {

// Zeroed blocks of at least this many bytes are mapped from the kernel
// (never under the address sanitizer, whose heap checks every block).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kMappedBytes = static_cast<std::size_t>(-1);
#else
inline constexpr std::size_t kMappedBytes = std::size_t{1} << 20;
#endif

// BYTES of zeros (at least one), mapped when large; null when no memory.
inline void *zeroed_bytes(std::size_t bytes) {
  if (bytes < kMappedBytes) return std::calloc(bytes ? bytes : 1, 1);
  void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// Gives back a block of zeroed_bytes(BYTES).
inline void release_zeroed(void *p, std::size_t bytes) noexcept {
  if (bytes < kMappedBytes) std::free(p);
  else if (p) ::munmap(p, bytes);
}

}  // namespace detail

// Frees a block of plain values: from the heap, or mapped (its length in
// bytes then kept here).
struct PlainDeleter {
  std::size_t mapped_bytes = 0;
  void operator()(void *p) const noexcept {
    if (mapped_bytes) detail::release_zeroed(p, mapped_bytes);
    else std::free(p);
  }
};

template <class T>
using PlainArray = std::unique_ptr<T[], PlainDeleter>;

namespace detail {
template <class T>
std::size_t plain_bytes(std::size_t n) {
  static_assert(kPlainValue<T>);
  static_assert(alignof(T) <= alignof(std::max_align_t));
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
  return n * sizeof(T);
}
template <class T>
T *zeroed_allocation(std::size_t n) {
  void *p = zeroed_bytes(plain_bytes<T>(n));
  if (!p) throw std::bad_alloc();
  return static_cast<T *>(p);
}
}  // namespace detail

template <class T>
PlainArray<T> zeroed_array(std::size_t n) {
  const std::size_t bytes = detail::plain_bytes<T>(n);
  return PlainArray<T>(detail::zeroed_allocation<T>(n), PlainDeleter{bytes < detail::kMappedBytes ? 0 : bytes});
}

namespace detail {
// Whether the BYTES at P hold only zeros. MAPPED: P is a block of
// zeroed_bytes mapped from the kernel, whose pages that the process never
// touched are zeros without being read.
bool only_zero_bytes(const void *p, std::size_t bytes, bool mapped);
}  // namespace detail

// Whether the N values of A are all bits zero.
template <class T>
bool only_zeros(const PlainArray<T> &a, std::size_t n) {
  return detail::only_zero_bytes(a.get(), n * sizeof(T), a.get_deleter().mapped_bytes != 0);
}

template <class T>
PlainArray<T> uninitialised_array(std::size_t n) {
  const std::size_t bytes = detail::plain_bytes<T>(n);
  void *p = std::malloc(bytes ? bytes : 1);
  if (!p) throw std::bad_alloc();
  return PlainArray<T>(static_cast<T *>(p));
}

// Allocator of std::vector for plain values: fresh elements are zeros that
// nobody wrote, not written one by one (vector(n), resize(n) on growth). A
// vector that shrinks and grows again keeps what its elements held, as
// with default initialisation; give it a fresh vector to start from zeros.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U> &) noexcept {}
  T *allocate(std::size_t n) { return detail::zeroed_allocation<T>(n); }
  void deallocate(T *p, std::size_t n) noexcept { detail::release_zeroed(p, n * sizeof(T)); }
  // Value initialisation without arguments leaves the zeros in place.
  template <class U>
  void construct(U *p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void *>(p)) U;
  }
  template <class U, class... A>
  void construct(U *p, A &&...args) {
    ::new (static_cast<void *>(p)) U(std::forward<A>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U> &) const noexcept {
    return true;
  }
};

}  // namespace support
