#include "model_files/fmread.hpp"

#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

#include "model_files/fm_read.hpp"

namespace model_files {
namespace {

// Word conversions of the typed readers.
char to_char(std::int64_t w) { return static_cast<char>(w & 0xFF); }
bool to_logical(std::int64_t w) { return w == 1; }
int to_integer(std::int64_t w) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(w)); }

// Storage of a receiver, element by element in storage order.
template <class T>
std::span<T> elements(T &scalar) {
  return std::span<T>(&scalar, 1);
}
inline std::span<char> elements(std::string &text) { return std::span<char>(text.data(), text.size()); }
template <class T, int Rank>
std::span<T> elements(support::FArray<T, Rank> &array) {
  return std::span<T>(array.data(), array.size());
}

// The one reader underneath every member: asks fm_read for as many words as
// the receiver holds, and only on success converts them into the receiver
// and hands over the comment.
template <class Receiver, class Convert>
void read_into(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout,
               Receiver &receiver, Convert convert, int &kgrid, int &klench, std::string &hcomment,
               int &kresp) {
  auto out = elements(receiver);
  // A receiver larger than any record can only be refused by the length check.
  const bool representable = out.size() <= static_cast<std::size_t>(INT_MAX);
  std::vector<std::int64_t> work(representable ? out.size() : 0);
  std::string comment(static_cast<std::size_t>(kMaxCommentLength), ' ');
  fm_read(hfilem, hrecfm, hluout, representable ? static_cast<int>(out.size()) : -1, work, kgrid, klench,
          comment, kresp);
  if (kresp != 0) return;
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = convert(work[k]);
  const std::size_t n = std::min(hcomment.size(), comment.size());
  hcomment.replace(0, n, comment, 0, n);
  if (hcomment.size() > n) std::fill(hcomment.begin() + static_cast<std::ptrdiff_t>(n), hcomment.end(), ' ');
}

// Real receivers: the record's words are rounded straight into the
// receiver (fm_read_reals), with no copy of the whole record; the comment
// is handed over as above.
template <class Receiver>
void read_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, Receiver &receiver,
                int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  std::string comment(static_cast<std::size_t>(kMaxCommentLength), ' ');
  fm_read_reals(hfilem, hrecfm, hluout, elements(receiver), kgrid, klench, comment, kresp);
  if (kresp != 0) return;
  const std::size_t n = std::min(hcomment.size(), comment.size());
  hcomment.replace(0, n, comment, 0, n);
  if (hcomment.size() > n) std::fill(hcomment.begin() + static_cast<std::ptrdiff_t>(n), hcomment.end(), ' ');
}

}  // namespace

void fmreadc0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              std::string &value, int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  read_into(hfilem, hrecfm, hluout, value, to_char, kgrid, klench, hcomment, kresp);
}
void fmreadl0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              bool &value, int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  read_into(hfilem, hrecfm, hluout, value, to_logical, kgrid, klench, hcomment, kresp);
}
void fmreadn0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              int &value, int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  read_into(hfilem, hrecfm, hluout, value, to_integer, kgrid, klench, hcomment, kresp);
}
void fmreadn1(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              support::FArray<int, 1> &value, int &kgrid, int &klench, std::string &hcomment,
              int &kresp) {
  read_into(hfilem, hrecfm, hluout, value, to_integer, kgrid, klench, hcomment, kresp);
}
void fmreadx0(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              float &value, int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  read_reals(hfilem, hrecfm, hluout, value, kgrid, klench, hcomment, kresp);
}
void fmreadx1(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              support::FArray<float, 1> &value, int &kgrid, int &klench, std::string &hcomment,
              int &kresp) {
  read_reals(hfilem, hrecfm, hluout, value, kgrid, klench, hcomment, kresp);
}
void fmreadx2(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int,
              support::FArray<float, 2> &value, int &kgrid, int &klench, std::string &hcomment,
              int &kresp) {
  read_reals(hfilem, hrecfm, hluout, value, kgrid, klench, hcomment, kresp);
}

}  // namespace model_files
