// Storage of plain values (numbers, logicals, plain structures of them)
// that starts as zeros without being written: it comes from calloc, and
// large blocks come straight from the kernel as zero pages, so a page that
// the program never writes costs neither time nor resident memory. The
// fixed-size tables of the programs (thousands of points by thousands of
// levels, the record library's buffers) only cost what is used of them.
//
//   zeroed_array<T>(n)         n values, all zero
//   uninitialised_array<T>(n)  n values left undefined, to be filled whole
//   ZeroedAllocator<T>         the same for std::vector: vector(n) is n zeros
//                              that are never written by the vector itself
#pragma once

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

struct FreeDeleter {
  void operator()(void *p) const noexcept { std::free(p); }
};

template <class T>
using PlainArray = std::unique_ptr<T[], FreeDeleter>;

namespace detail {
template <class T>
T *plain_allocation(std::size_t n, bool zeroed) {
  static_assert(kPlainValue<T>);
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
  void *p = zeroed ? std::calloc(n ? n : 1, sizeof(T)) : std::malloc((n ? n : 1) * sizeof(T));
  if (!p) throw std::bad_alloc();
  return static_cast<T *>(p);
}
}  // namespace detail

template <class T>
PlainArray<T> zeroed_array(std::size_t n) {
  return PlainArray<T>(detail::plain_allocation<T>(n, true));
}

template <class T>
PlainArray<T> uninitialised_array(std::size_t n) {
  return PlainArray<T>(detail::plain_allocation<T>(n, false));
}

// Allocator of std::vector for plain values: fresh elements are the zeros
// of calloc, not written one by one (vector(n), resize(n) on growth). A
// vector that shrinks and grows again keeps what its elements held, as
// with default initialisation; give it a fresh vector to start from zeros.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U> &) noexcept {}
  T *allocate(std::size_t n) { return detail::plain_allocation<T>(n, true); }
  void deallocate(T *p, std::size_t) noexcept { std::free(p); }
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
