/*
 * Turns the packed words of a model record back into doubles. get_compheader puts the reading
 * position on the first word and reads the head; decompress_field goes on from there, handing each
 * whole slice to decode_slice, which gets the integers of the codes that have them from
 * read_slice_integers. The position is kept in saved_compress, not in Stream, so every reader
 * continues where the last one stopped, and a slice is found only by decoding those before it. A
 * malformed body comes back as false with a reason text, while an unknown coding type ends the
 * run.
 */
#include "model_files/compress.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

#include "model_files/fatal_stop.hpp"
#include "model_files/saved_compress.hpp"
#include "support/format.hpp"

namespace model_files {
namespace {

namespace kept = saved_compress;

// Mask of the N lowest bits: 7 for N = 3. A shift by 64 is undefined in C++, hence the separate
// case.
constexpr std::uint64_t low_bits(int n) { return n >= 64 ? ~0ull : (1ull << n) - 1; }

// m + s * n in single precision: the product is rounded to single before
// the sum, also where the compiler could fuse the two operations.
double single_affine(float m, float s, std::int64_t n) {
  // The integers decoded here are at most 65535 + 32767 = 98302, which a float holds exactly, so
  // the conversion of N loses nothing.
  volatile float product = s * static_cast<float>(n);
  const float sum = m + product;
  return static_cast<double>(sum);
}

// Reader of one packed stream; a failed read records where the stream ended.
class Stream {
 public:
  explicit Stream(std::span<const std::int64_t> data) : data_(data) {}

  bool bits(int n, std::uint32_t &v) { return extract_bbuff(data_, n, v); }
  // The 32 bits are taken as the pattern of a float, not converted as a number: 0x3F800000 gives
  // 1.0. V is left as it was when the stream ends.
  bool real(float &v) {
    std::uint32_t raw = 0;
    if (!bits(32, raw)) return false;
    v = std::bit_cast<float>(raw);
    return true;
  }

 private:
  std::span<const std::int64_t> data_;
};

std::string stream_ends(std::int64_t slice) {
  return support::format("('the stream ends inside slice ',I0)", {slice});
}

// Reads the S group-coded integers of one slice and reverses its even rows.
bool read_slice_integers(Stream &in, std::span<std::int32_t> ints, std::int64_t imax,
                         std::int64_t jmax, std::int64_t slice, std::string &reason) {
  const std::int64_t s = static_cast<std::int64_t>(ints.size());
  const std::string ends = stream_ends(slice);
  std::uint32_t groups = 0, wc = 0;
  // WC is the width of the count field of this slice's groups. Five bits keep it within 0 to 31,
  // under the 32 that extract_bbuff accepts.
  if (!in.bits(32, groups) || !in.bits(5, wc)) {
    reason = ends;
    return false;
  }
  std::int64_t filled = 0;
  auto too_many = [&] {
    reason = support::format(
        "('the groups of slice ',I0,' give more than the ',I0,' integers of a slice')", {slice, s});
    return false;
  };
  for (std::uint32_t g = 0; g < groups; ++g) {
    std::uint32_t flag = 0, base = 0;
    if (!in.bits(1, flag) || !in.bits(16, base)) {
      reason = ends;
      return false;
    }
    if (flag == 1) {
      if (filled >= s) return too_many();
      ints[static_cast<std::size_t>(filled++)] = static_cast<std::int32_t>(base);
      continue;
    }
    std::uint32_t width = 0, count = 0;
    if (!in.bits(4, width) || !in.bits(static_cast<int>(wc), count)) {
      reason = ends;
      return false;
    }
    // FILLED never passes S, so the difference is not negative, and a group that is too long is
    // refused before any of it is stored.
    if (count > s - filled) return too_many();
    for (std::uint32_t k = 0; k < count; ++k) {
      std::uint32_t v = 0;
      // With width 0 nothing is read and V stays 0, so each integer is the base. With base 500 and
      // width 3, the values 0 and 5 give 500 and 505.
      if (width > 0 && !in.bits(static_cast<int>(width), v)) {
        reason = ends;
        return false;
      }
      ints[static_cast<std::size_t>(filled++)] = static_cast<std::int32_t>(v + base);
    }
  }
  // INTS is reused from slice to slice: a short slice let through would end in integers of the one
  // before.
  if (filled != s) {
    reason = support::format("('the groups of slice ',I0,' give ',I0,' integers for the ',I0,"
                             "' of a slice')",
                             {slice, filled, s});
    return false;
  }
  invertcol(ints, imax, jmax);
  return true;
}

// Decodes one slice of type 2 (CODE < 0: no slice code in the stream) or
// type 3 into OUT.
bool decode_slice(Stream &in, bool type3, std::span<double> out, std::span<std::int32_t> ints,
                  std::int64_t imax, std::int64_t jmax, std::int64_t slice, std::string &reason) {
  const std::string ends = stream_ends(slice);
  int code = 1;
  if (type3) {
    std::uint32_t c = 0;
    if (!in.bits(3, c)) {
      reason = ends;
      return false;
    }
    // 7 is only an escape and never a code itself: 7 followed by 0 gives code 8, 7 followed by 3
    // gives code 11.
    if (c == 7) {
      std::uint32_t extra = 0;
      if (!in.bits(3, extra)) {
        reason = ends;
        return false;
      }
      c = 8 + extra;
    }
    code = static_cast<int>(c);
  }
  // Codes 9 to 15 code no value: the slice keeps kUncodedValue.
  if (code >= 9) return true;

  // The real fields of the code, in stream order.
  float a = 0, z = 0, h = 0, o = 0, t = 0, m = 0, s = 0;
  std::vector<float *> fields;
  switch (code) {
    case 0: fields = {&a}; break;
    case 1: fields = {&m, &s}; break;
    case 2: fields = {&z, &m, &s}; break;
    case 3: fields = {&h, &m, &s}; break;
    case 4: fields = {&z, &h, &m, &s}; break;
    case 5: fields = {&z, &o}; break;
    case 6: fields = {&z, &o, &t}; break;
    case 8: fields = {&m, &s}; break;
  }
  for (float *f : fields) {
    if (!in.real(*f)) {
      reason = ends;
      return false;
    }
  }
  // No groups follow code 0; reading on would eat the bits of the next slice.
  if (code == 0) {
    for (double &v : out) v = a;
    return true;
  }
  if (!read_slice_integers(in, ints, imax, jmax, slice, reason)) return false;

  constexpr std::int32_t kHigh = 65535;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const std::int32_t n = ints[k];
    double &v = out[k];
    switch (code) {
      case 1: v = s == 0.f ? static_cast<double>(m) : single_affine(m, s, n); break;
      case 2: v = n == 0 ? static_cast<double>(z) : single_affine(m, s, n - 1); break;
      case 3: v = n == kHigh ? static_cast<double>(h) : single_affine(m, s, n); break;
      // Both ends of the integer range are set aside here, so the scale starts at n = 1: with m =
      // 10 and s = 0.5, n = 3 gives 10 + 0.5 * 2 = 11.
      case 4:
        v = n == 0 ? static_cast<double>(z) : n == kHigh ? static_cast<double>(h) : single_affine(m, s, n - 1);
        break;
      case 5: v = n == 0 ? z : o; break;
      case 6: v = n == 0 ? z : n == 2 ? t : o; break;
      // Zero has no logarithm, so n = 0 is set aside for it. With m = 0 and s = 0.5, n = 3 gives
      // exp(1), about 2.718.
      case 8: v = n == 0 ? 0.0 : std::exp(single_affine(m, s, n - 1)); break;
    }
  }
  return true;
}

}  // namespace

void set_extractidx(std::int64_t kindex, std::int64_t koffset) {
  // KINDEX 1 with KOFFSET 70 gives word 2 with 58 bits unread.
  kept::word = kindex + koffset / 64;
  kept::unread = static_cast<int>(64 - koffset % 64);
}

bool extract_bbuff(std::span<const std::int64_t> data, int nbits, std::uint32_t &kvalue) {
  kvalue = 0;
  if (nbits == 0) return true;
  if (nbits < 0 || nbits > 32) return false;
  const std::int64_t words = static_cast<std::int64_t>(data.size());
  if (kept::word < 1 || kept::word > words) return false;
  // Counted before anything moves, so a refused read leaves the position alone. On word 1 of 3
  // with 10 bits unread, 10 + 128 = 138 bits remain.
  const std::int64_t available = kept::unread + 64 * (words - kept::word);
  if (nbits > available) return false;

  const auto word = [&](std::int64_t k) { return static_cast<std::uint64_t>(data[static_cast<std::size_t>(k - 1)]); };
  int r = kept::unread;
  if (nbits <= r) {
    r -= nbits;
    kvalue = static_cast<std::uint32_t>((word(kept::word) >> r) & low_bits(nbits));
    // This may reach 0 with the word not yet advanced. The next read then takes the straddling
    // path below with an empty high part.
    kept::unread = r;
    return true;
  }
  // The field straddles two words: the r low bits of this word are its high
  // part, the rest comes from the top of the next word.
  const std::uint64_t high = word(kept::word) & low_bits(r);
  // At most 32 bits, so one further word is enough: 32 bits wanted with 10 unread leave 22 to
  // take, and 42 unread in the next word.
  const int rest = nbits - r;
  ++kept::word;
  const int unread = 64 - rest;
  const std::uint64_t low = (word(kept::word) >> unread) & low_bits(rest);
  kvalue = static_cast<std::uint32_t>((high << rest) | low);
  kept::unread = unread;
  return true;
}

bool get_compheader(std::span<const std::int64_t> data, std::int64_t &ksize, std::int64_t &ktype) {
  set_extractidx(1, 0);
  ksize = -1;
  ktype = 0;
  if (data.empty()) return true;
  for (int k = 0; k < 8; ++k) {
    std::uint32_t byte = 0;
    // DATA has at least one word here, so these eight bytes can be read and the result needs no
    // test.
    extract_bbuff(data, 8, byte);
    if (byte != ((kCompressMarker >> (56 - 8 * k)) & 0xFF)) return true;
  }
  std::uint32_t type = 0, size = 0;
  // KSIZE and KTYPE are set only after both reads. For a cut head KSIZE is still -1, as for plain
  // data, and only the return value tells them apart.
  if (!extract_bbuff(data, 32, type) || !extract_bbuff(data, 32, size)) return false;
  ktype = type;
  ksize = size;
  return true;
}

void invertcol(std::span<std::int32_t> matrix, std::int64_t imax, std::int64_t jmax) {
  if (imax <= 0 || jmax <= 0) return;
  for (std::int64_t j = 2; j <= jmax; j += 2) {
    const std::int64_t first = (j - 1) * imax;
    // A row that is not wholly inside MATRIX is left as it is, and so are those after it.
    if (first + imax > static_cast<std::int64_t>(matrix.size())) break;
    auto row = matrix.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(imax));
    std::reverse(row.begin(), row.end());
  }
}

bool decompress_field(std::span<double> pvalues, std::int64_t ksize,
                      std::span<const std::int64_t> data, std::int64_t ktype, std::string &reason) {
  reason.clear();
  if (ksize < 0) ksize = 0;
  if (ktype != 1 && ktype != 2 && ktype != 3) {
    support::write_free(6, {"Error in CODINGTYPE : program aborted"});
    fatal_stop();
  }
  if (static_cast<std::uint64_t>(ksize) > pvalues.size()) {
    reason = support::format("('the field of ',I0,' values does not fit its array of ',I0)",
                             {ksize, pvalues.size()});
    return false;
  }
  std::span<double> values = pvalues.first(static_cast<std::size_t>(ksize));
  // Filled before decoding, because decode_slice writes nothing for codes 9 to 15; after a failure
  // the slices not reached hold this value too.
  for (double &v : values) v = kUncodedValue;

  Stream in(data);
  if (ktype == 1) {
    float a = 0;
    if (!in.real(a)) {
      reason = "the stream ends before the value of the field";
      return false;
    }
    for (double &v : values) v = a;
    return true;
  }

  std::uint32_t imax = 0, jmax = 0;
  if (!in.bits(32, imax) || !in.bits(32, jmax)) {
    reason = "the stream ends before the slice dimensions";
    return false;
  }
  // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits.
  const std::uint64_t s = static_cast<std::uint64_t>(imax) * jmax;
  if (s == 0) {
    if (ksize == 0) return true;
    reason = support::format("('slice dimensions ',I0,' by ',I0,' for a field of ',I0,' values')",
                             {imax, jmax, ksize});
    return false;
  }
  // Values after the last whole slice keep kUncodedValue.
  const std::uint64_t slices = static_cast<std::uint64_t>(ksize) / s;
  // Leaving here when a slice is larger than the field also bounds the work array below to KSIZE
  // integers, whatever dimensions the stream gives.
  if (slices == 0) return true;
  std::vector<std::int32_t> ints(static_cast<std::size_t>(s));
  for (std::uint64_t n = 0; n < slices; ++n) {
    auto out = values.subspan(static_cast<std::size_t>(n * s), static_cast<std::size_t>(s));
    if (!decode_slice(in, ktype == 3, out, ints, imax, jmax, static_cast<std::int64_t>(n + 1), reason))
      return false;
  }
  return true;
}

}  // namespace model_files
