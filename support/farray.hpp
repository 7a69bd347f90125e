// The project's one array type: column-major (first index fastest), rank 1
// to 7, bounds per dimension (lower bound 1 unless given), owning its
// storage. Like an allocatable array it holds nothing until it is sized.
//
//   FArray<float, 2> a(3, 4);                 // a(1..3, 1..4)
//   FArray<float, 2> b({{0, 10}, {1, 5}});    // b(0..10, 1..5)
//   a(3, 4) = 1.f;
//
// Dimensions are numbered from 1 in extent(), lbound() and ubound().
// With ZEPH_BOUNDS_CHECK defined, an index outside its bounds throws
// std::out_of_range naming the dimension, the index and the bounds.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "support/zeroed_storage.hpp"

namespace support {

// Lower and upper bound of one dimension; upper < lower gives extent 0.
struct Bounds {
  long lower = 1;
  long upper = 0;
};

template <class T, int Rank>
class FArray {
  static_assert(Rank >= 1 && Rank <= 7, "FArray has rank 1 to 7");

 public:
  using value_type = T;
  using iterator = T *;
  using const_iterator = const T *;

  // Not allocated.
  FArray() = default;
  FArray(const FArray &o)
      : data_(o.size_ ? allocate(o.size_, false) : Storage()),
        size_(o.size_),
        lower_(o.lower_),
        extent_(o.extent_),
        stride_(o.stride_),
        allocated_(o.allocated_) {
    std::copy(o.begin(), o.end(), begin());
  }
  FArray(FArray &&o) noexcept { swap(o); }
  FArray &operator=(const FArray &o) {
    if (this != &o) FArray(o).swap(*this);
    return *this;
  }
  FArray &operator=(FArray &&o) noexcept {
    FArray(std::move(o)).swap(*this);
    return *this;
  }
  void swap(FArray &o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(lower_, o.lower_);
    std::swap(extent_, o.extent_);
    std::swap(stride_, o.stride_);
    std::swap(allocated_, o.allocated_);
  }

  // Extents; every lower bound is 1.
  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  explicit FArray(I... extents) {
    resize(extents...);
  }

  // (lower, upper) per dimension.
  explicit FArray(const Bounds (&bounds)[Rank]) { resize(bounds); }

  // Re-allocates with new extents (lower bounds 1) or bounds. The contents
  // are value-initialised: nothing of the old contents is kept.
  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  void resize(I... extents) {
    const long e[Rank] = {static_cast<long>(extents)...};
    Bounds b[Rank];
    for (int d = 0; d < Rank; ++d) b[d] = Bounds{1, e[d]};
    resize(b);
  }
  void resize(const Bounds (&bounds)[Rank]) { reshape(bounds, true); }

  // As resize, but the elements are left default-initialised (numbers hold
  // no defined value): for arrays that are filled whole at once.
  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  void resize_for_overwrite(I... extents) {
    const long e[Rank] = {static_cast<long>(extents)...};
    Bounds b[Rank];
    for (int d = 0; d < Rank; ++d) b[d] = Bounds{1, e[d]};
    reshape(b, false);
  }

 private:
  void reshape(const Bounds (&bounds)[Rank], bool zeroed) {
    // Extents whose product no memory holds are refused as an allocation
    // would be, before anything changes.
    std::size_t n = 1;
    for (int d = 0; d < Rank; ++d) {
      const long e = bounds[d].upper >= bounds[d].lower ? bounds[d].upper - bounds[d].lower + 1 : 0;
      if (__builtin_mul_overflow(n, static_cast<std::size_t>(e), &n) ||
          n > static_cast<std::size_t>(std::numeric_limits<long>::max()))
        throw std::bad_array_new_length();
    }
    n = 1;
    for (int d = 0; d < Rank; ++d) {
      lower_[d] = bounds[d].lower;
      extent_[d] = bounds[d].upper >= bounds[d].lower ? bounds[d].upper - bounds[d].lower + 1 : 0;
      stride_[d] = static_cast<long>(n);
      n *= static_cast<std::size_t>(extent_[d]);
    }
    // Value-initialised (zeros, false, empty texts) unless asked otherwise.
    data_ = n ? allocate(n, zeroed) : Storage();
    size_ = n;
    allocated_ = true;
  }

 public:
  // Releases the storage; the array is no longer allocated.
  void deallocate() {
    data_.reset();
    size_ = 0;
    lower_.fill(1);
    extent_.fill(0);
    stride_.fill(0);
    allocated_ = false;
  }

  // Takes over the storage of O, an array of another rank whose elements,
  // in storage order, are those of this array with the extents EXTENTS
  // (lower bounds 1): no copy is made. O is left unallocated. False, and
  // nothing changes, when the sizes differ.
  template <int OtherRank, std::integral... I>
    requires(sizeof...(I) == Rank)
  bool adopt(FArray<T, OtherRank> &o, I... extents) {
    const long e[Rank] = {static_cast<long>(extents)...};
    std::size_t n = 1;
    for (int d = 0; d < Rank; ++d) n *= static_cast<std::size_t>(std::max(e[d], 0L));
    if (!o.allocated_ || n != o.size_) return false;
    n = 1;
    for (int d = 0; d < Rank; ++d) {
      lower_[d] = 1;
      extent_[d] = std::max(e[d], 0L);
      stride_[d] = static_cast<long>(n);
      n *= static_cast<std::size_t>(extent_[d]);
    }
    data_ = std::move(o.data_);
    size_ = n;
    allocated_ = true;
    o.deallocate();
    return true;
  }

  bool allocated() const { return allocated_; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  long extent(int dim) const { return extent_[check_dim(dim)]; }
  long lbound(int dim) const { return lower_[check_dim(dim)]; }
  long ubound(int dim) const {
    const int d = check_dim(dim);
    return lower_[d] + extent_[d] - 1;
  }

  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  T &operator()(I... index) {
    return data_[offset(index...)];
  }
  template <std::integral... I>
    requires(sizeof...(I) == Rank)
  const T &operator()(I... index) const {
    return data_[offset(index...)];
  }

  // Element by position in storage order, from 0.
  T &operator[](std::size_t k) {
    check_linear(k);
    return data_[k];
  }
  const T &operator[](std::size_t k) const {
    check_linear(k);
    return data_[k];
  }

  // Whether every element is all bits zero, without reading the pages of a
  // large array that nothing has touched.
  bool only_zeros() const
    requires kPlainValue<T>
  {
    return support::only_zeros(data_, size_);
  }
  T *data() { return data_.get(); }
  const T *data() const { return data_.get(); }
  void fill(const T &v) { std::fill(begin(), end(), v); }

  iterator begin() { return data_.get(); }
  iterator end() { return data_.get() + size_; }
  const_iterator begin() const { return data_.get(); }
  const_iterator end() const { return data_.get() + size_; }

 private:
  template <class... I>
  std::size_t offset(I... index) const {
    const long idx[Rank] = {static_cast<long>(index)...};
    long off = 0;
    for (int d = 0; d < Rank; ++d) {
      const long k = idx[d] - lower_[d];
#ifdef ZEPH_BOUNDS_CHECK
      if (k < 0 || k >= extent_[d])
        throw std::out_of_range("array index " + std::to_string(idx[d]) + " of dimension " + std::to_string(d + 1) +
                                " outside its bounds " + std::to_string(lower_[d]) + ":" +
                                std::to_string(lower_[d] + extent_[d] - 1));
#endif
      off += k * stride_[d];
    }
    return static_cast<std::size_t>(off);
  }

  void check_linear([[maybe_unused]] std::size_t k) const {
#ifdef ZEPH_BOUNDS_CHECK
    if (k >= size_)
      throw std::out_of_range("array element " + std::to_string(k) + " outside its storage of " +
                              std::to_string(size_) + " elements");
#endif
  }

  static int check_dim(int dim) {
#ifdef ZEPH_BOUNDS_CHECK
    if (dim < 1 || dim > Rank)
      throw std::out_of_range("array dimension " + std::to_string(dim) + " outside 1:" + std::to_string(Rank));
#endif
    return dim - 1;
  }

  // Owned storage (not std::vector, so that FArray<bool, N> holds real bools).
  // Plain values come zeroed from calloc: the pages of a large array that
  // nothing writes are never touched.
  using Storage = std::conditional_t<kPlainValue<T>, PlainArray<T>, std::unique_ptr<T[]>>;
  static Storage allocate(std::size_t n, bool zeroed) {
    if constexpr (kPlainValue<T>)
      return zeroed ? zeroed_array<T>(n) : uninitialised_array<T>(n);
    else
      return zeroed ? std::make_unique<T[]>(n) : std::make_unique_for_overwrite<T[]>(n);
  }
  Storage data_;
  std::size_t size_ = 0;
  std::array<long, Rank> lower_ = filled(1);
  std::array<long, Rank> extent_ = filled(0);
  std::array<long, Rank> stride_ = filled(0);
  bool allocated_ = false;

  template <class, int>
  friend class FArray;

  static constexpr std::array<long, Rank> filled(long v) {
    std::array<long, Rank> a{};
    a.fill(v);
    return a;
  }
};

}  // namespace support
