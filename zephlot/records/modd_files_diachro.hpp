// Attached model files: one entry per attachment slot.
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
// File number of the saved first operand of a sum or difference.
inline int NUMFILECUR2 = 0;
// Per slot: unit of the listing file, last response of the model-file
// layer, and the file type, expected record count and verbosity passed to
// the open, and the record count it returned.
inline support::FArray<int, 1> NLUOUTDIAS(kMaxFiles);
inline support::FArray<int, 1> NRESPDIAS(kMaxFiles);
inline support::FArray<int, 1> NFTYPEDIAS = [] {
  support::FArray<int, 1> a(kMaxFiles);
  a.fill(2);
  return a;
}();
inline support::FArray<int, 1> NNPRARDIAS(kMaxFiles);
inline support::FArray<int, 1> NVERBDIAS(kMaxFiles);
inline support::FArray<int, 1> NNINARDIAS(kMaxFiles);

// True when the current request reads one file; false when the last file
// selection named a series of NBSIMULT files: their file numbers in token
// order (entry 1 the current file) and their slots.
inline bool LFC1 = true;
inline int NBSIMULT = 0;
inline support::FArray<int, 1> NUMFILESIMULT(kMaxFiles);
inline support::FArray<int, 1> NINDFILESIMULT(kMaxFiles);

// The last slot that carries file NUMBER, 0 when none does.
inline int file_slot(int number) {
  for (int k = NBFILES < kMaxFiles ? NBFILES : kMaxFiles; k >= 1; --k)
    if (NUMFILES(k) == number) return k;
  return 0;
}

// Quote characters of the current directive: their count and positions
// (1-based, in the upper-cased directive); entry NBGUIL + 1 is one past the
// directive's end.
inline constexpr int kMaxQuotes = 180;
inline int NBGUIL = 0;
inline support::FArray<int, 1> NMGUIL(kMaxQuotes);

// No file attached: the table as a run starts.
inline void reset() {
  NBFILES = 0;
  CFILEDIAS.fill(std::string(28, ' '));
  NUMFILES.fill(0);
  NUMFILECUR = NUMFILECUR2 = 0;
  CLUOUTDIAS.fill("OUT_DIA         ");
  NLUOUTDIAS.fill(0);
  NRESPDIAS.fill(0);
  NFTYPEDIAS.fill(2);
  NNPRARDIAS.fill(0);
  NVERBDIAS.fill(0);
  NNINARDIAS.fill(0);
  LFC1 = true;
  NBSIMULT = 0;
  NUMFILESIMULT.fill(0);
  NINDFILESIMULT.fill(0);
  NBGUIL = 0;
  NMGUIL.fill(0);
}

}  // namespace modd_files_diachro
