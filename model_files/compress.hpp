// Packed model-record data: the "COMPRESS" bit stream and its decoder.
//
// The stream is the record's data words, each read from its most
// significant bit down; every field is an unsigned integer of a given width
// (most significant bit first) and may straddle two words. Fields named
// "real" below are 32-bit IEEE single-precision patterns.
//
//   head      marker "COMPRESS" (8 x 8 bits), coding type (32), U (32)
//   type 1    a (real): all U values equal a
//   type 2/3  IMAX (32), JMAX (32), then U / (IMAX*JMAX) slices of
//             S = IMAX*JMAX values each, I fastest
//   type 2    slice: m, s (reals), S group-coded integers n; value m + s*n,
//             or m everywhere when s is 0
//   type 3    slice: code c (3 bits; 7 escapes to 8 + 3 more bits), then
//             0: a                 a everywhere
//             1: m s ints          as a type 2 slice
//             2: z m s ints        n = 0: z; else m + s*(n-1)
//             3: h m s ints        n = 65535: h; else m + s*n
//             4: z h m s ints      n = 0: z; n = 65535: h; else m + s*(n-1)
//             5: z o ints          n = 0: z; else o
//             6: z o t ints        n = 0: z; n = 2: t; else o
//             8: m s ints          n = 0: 0; else exp(m + s*(n-1))
//             9 to 15: nothing     the slice's values are not coded
//   group-coded integers of a slice: G (32), wc (5), then G groups of
//             flag (1), base b (16), and when flag is 0: width w (4),
//             count (wc bits), count values of w bits (only when w > 0).
//             Flag 1: the integer b; w = 0: count copies of b; else each
//             value plus b. Then rows 2, 4, 6 ... (IMAX integers each) are
//             reversed.
// m + s*n is computed in single precision and widened to double; the
// exponential of code 8 is taken in double precision.
//
// One process-wide reading position serves the stream: one packed record
// is decoded at a time, from start to end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace model_files {

// Value of the points that a stream leaves uncoded (slices of codes 9 to
// 15, values after the last whole slice): the start value of the plotting
// program's missing-data setting, so that such points show as missing.
inline constexpr double kUncodedValue = 999.0;

// The eight bytes "COMPRESS", most significant first.
inline constexpr std::uint64_t kCompressMarker = 0x434F4D5052455353ull;

// Moves the reading position to word KINDEX (from 1) plus KOFFSET bits:
// word KINDEX + KOFFSET / 64, with 64 - KOFFSET % 64 bits unread in it.
void set_extractidx(std::int64_t kindex, std::int64_t koffset);

// Reads the next NBITS (0 to 32) bits of DATA as an unsigned integer into
// KVALUE (0 for 0 bits). Returns false, with KVALUE 0 and the position
// unchanged, when the field would run past the last word of DATA.
bool extract_bbuff(std::span<const std::int64_t> data, int nbits, std::uint32_t &kvalue);

// Resets the reading position to the first word of DATA and reads the
// marker; when it is there, also the coding type and U. Without the marker
// KSIZE is -1 and KTYPE 0 (plain data). Returns false when DATA ends
// inside the head (the marker alone, or no word at all is plain data).
bool get_compheader(std::span<const std::int64_t> data, std::int64_t &ksize, std::int64_t &ktype);

// Reverses the order of the integers of rows 2, 4, 6 ... of a matrix of
// JMAX rows of IMAX integers, stored row after row.
void invertcol(std::span<std::int32_t> matrix, std::int64_t imax, std::int64_t jmax);

// Decodes the body of a packed stream from the current reading position
// (get_compheader leaves it after the head) into the KSIZE values of
// PVALUES (which must hold at least KSIZE). Points the stream leaves
// uncoded get kUncodedValue. A coding type other than 1, 2 and 3 prints
// "Error in CODINGTYPE : program aborted" and stops the run. Returns false
// with REASON set, having written nothing outside PVALUES, when the stream
// is malformed: a slice whose groups give more or fewer integers than the
// slice holds, a stream that runs past the last word of DATA, or slice
// dimensions of 0 for a non-empty field.
bool decompress_field(std::span<double> pvalues, std::int64_t ksize,
                      std::span<const std::int64_t> data, std::int64_t ktype, std::string &reason);

}  // namespace model_files
