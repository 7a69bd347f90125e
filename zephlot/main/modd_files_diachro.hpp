// Attached model files (fields used so far); one entry per attachment slot.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_files_diachro {

inline constexpr int kMaxFiles = 90;

namespace detail {
inline support::FArray<std::string, 1> texts(int n, const std::string &value) {
  support::FArray<std::string, 1> a(n);
  a.fill(value);
  return a;
}
}  // namespace detail

// Number of slots in use.
inline int NBFILES = 0;
// Model-file name of each slot (28 characters, left-adjusted).
inline support::FArray<std::string, 1> CFILEDIAS = detail::texts(kMaxFiles, std::string(28, ' '));
// File number of each slot.
inline support::FArray<int, 1> NUMFILES(kMaxFiles);
// File number of the current file.
inline int NUMFILECUR = 0;
// Listing name of each slot (16 characters).
inline support::FArray<std::string, 1> CLUOUTDIAS = detail::texts(kMaxFiles, "OUT_DIA         ");

// Quote characters of the current directive: their count and positions
// (1-based, in the upper-cased directive); entry NBGUIL + 1 is one past the
// directive's end.
inline constexpr int kMaxQuotes = 180;
inline int NBGUIL = 0;
inline support::FArray<int, 1> NMGUIL(kMaxQuotes);

}  // namespace modd_files_diachro
