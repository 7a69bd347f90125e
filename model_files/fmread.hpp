// Typed readers of model records: each reads one record through fm_read
// straight into a variable of the caller, asking for exactly as many words
// as the variable holds (1 for a scalar, its length for a text, its element
// count for an array) and converting each word:
//   text       character = low 8 bits of the word
//   logical    true when the whole word equals 1
//   integer    low 32 bits
//   real       the word's double-precision value rounded to single precision
// Word k goes to element k in storage order (first index fastest).
//
// Arguments as for fm_read: KLENG is accepted and not used; HCOMMENT's
// current size is its length: it receives the first min(100, size)
// characters of the comment buffer, blanks after the record's comment and
// after the 100th character. On failure the receiver and HCOMMENT keep
// their contents and KRESP carries fm_read's code (a real receiver, filled
// piece by piece through fm_read_reals, may be partly written when the
// input/output fails in the middle of its data).
#pragma once

#include <string>
#include <string_view>

#include "support/farray.hpp"

namespace model_files {

void fmreadc0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              std::string &value, int &kgrid, int &klench, std::string &hcomment, int &kresp);
void fmreadl0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              bool &value, int &kgrid, int &klench, std::string &hcomment, int &kresp);
void fmreadn0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              int &value, int &kgrid, int &klench, std::string &hcomment, int &kresp);
void fmreadn1(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              support::FArray<int, 1> &value, int &kgrid, int &klench, std::string &hcomment,
              int &kresp);
void fmreadx0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              float &value, int &kgrid, int &klench, std::string &hcomment, int &kresp);
void fmreadx1(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              support::FArray<float, 1> &value, int &kgrid, int &klench, std::string &hcomment,
              int &kresp);
void fmreadx2(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
              support::FArray<float, 2> &value, int &kgrid, int &klench, std::string &hcomment,
              int &kresp);

}  // namespace model_files
