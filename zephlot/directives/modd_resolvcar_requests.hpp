// Request tables of modd_resolvcar: one decoded plot request, its superposed
// parts and their selections (fields used so far).
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_resolvcar {

// Group of each superposed part (16 characters each); blanked with CGROUP
// at the start of every directive.
inline constexpr int kMaxParts = 100;
inline support::FArray<std::string, 1> CGROUPS = [] {
  support::FArray<std::string, 1> a(kMaxParts);
  a.fill(std::string(16, ' '));
  return a;
}();

// Number of superposed parts of the decoded request (at most 100).
inline int NSUPERDIA = 0;

// Horizontal plot, vertical section requested.
inline bool LCH = false;
inline bool LCV = false;

}  // namespace modd_resolvcar
