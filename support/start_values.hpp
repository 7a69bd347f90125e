// The start values of a set of variables, taken once and put back on
// demand: a record of the program is brought back to the values it had
// when the process began without its start values being written twice.
#pragma once

#include <tuple>

namespace support {

template <class... T>
class StartValues {
 public:
  // Keeps a copy of each variable's present value.
  explicit StartValues(T &...variables) : variables_(variables...), start_(variables...) {}
  // Gives each variable its kept value again.
  void restore() { variables_ = start_; }

 private:
  std::tuple<T &...> variables_;
  std::tuple<T...> start_;
};

}  // namespace support
