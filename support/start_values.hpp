// The start values of a set of variables, taken once and put back on
// demand: a record of the program is brought back to the values it had
// when the process began without its start values being written twice.
//
// An array of plain values that holds only zeros (the fixed-size tables of
// the records, thousands of points by hundreds of levels) is kept as its
// bounds alone and put back as fresh zeroed storage: neither taking nor
// putting back its start value writes a page of it, so a process that
// never uses a table never pays for it in time or resident memory.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "support/farray.hpp"
#include "support/zeroed_storage.hpp"

namespace support {

// The kept value of one variable.
template <class T>
class Kept {
 public:
  explicit Kept(const T &value) : value_(value) {}
  void put_back(T &variable) const { variable = value_; }

 private:
  T value_;
};

template <class T, int Rank>
  requires kPlainValue<T>
class Kept<FArray<T, Rank>> {
 public:
  explicit Kept(const FArray<T, Rank> &a) : allocated_(a.allocated()), zeros_(a.only_zeros()) {
    for (int d = 0; d < Rank; ++d) bounds_[d] = Bounds{a.lbound(d + 1), a.ubound(d + 1)};
    if (!zeros_) copy_ = a;
  }
  void put_back(FArray<T, Rank> &a) const {
    if (!allocated_) a.deallocate();
    else if (zeros_) a.resize(bounds_);
    else a = copy_;
  }

 private:
  bool allocated_;
  bool zeros_;
  Bounds bounds_[Rank];
  FArray<T, Rank> copy_;
};

// The kept values of a set of variables. Each variable is held behind one
// small interface, so that a record of fifty variables makes fifty small
// instances, not one tuple of fifty types.
class StartValues {
 public:
  // Keeps each variable's present value.
  template <class... T>
  explicit StartValues(T &...variables) {
    kept_.reserve(sizeof...(T));
    // A list, not a fold expression: a fold of hundreds of operands (the
    // largest record has nearly 400 variables) is an expression nested as
    // deep, beyond what clang allows.
    [[maybe_unused]] const int kept[] = {0, (kept_.push_back(std::make_unique<Held<T>>(variables)), 0)...};
  }
  // Gives each variable its kept value again.
  void restore() {
    for (const auto &k : kept_) k->put_back();
  }

 private:
  struct Variable {
    virtual ~Variable() = default;
    virtual void put_back() = 0;
  };
  template <class T>
  struct Held final : Variable {
    explicit Held(T &v) : variable(v), start(v) {}
    void put_back() override { start.put_back(variable); }
    T &variable;
    Kept<T> start;
  };
  std::vector<std::unique_ptr<Variable>> kept_;
};

}  // namespace support
