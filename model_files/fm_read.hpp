// The core reader of model records. A model record is L 64-bit words:
//   word 1          grid indicator (low 32 bits, signed)
//   word 2          comment length C (low 32 bits), 0 to 100
//   words 3..C+2    the comment, one character per word (low 8 bits)
//   words C+3..L    the data: plain (one value per word), or a packed stream
//                   that starts with the marker "COMPRESS" (compress.hpp)
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace model_files {

// Response codes of fm_read.
inline constexpr int kRecordAbsent = -47;       // no record of that name
inline constexpr int kRecordTooLong = -48;      // more than kMaxRecordWords words
inline constexpr int kBadCommentLength = -58;   // comment length outside 0 to 100
inline constexpr int kReadEmptyName = -61;      // base name of length 0
inline constexpr int kReadNameTooLong = -62;    // base name longer than 28
// The data length (plain) or unpacked length (packed) differs from KLENG;
// also a record too short to hold its two header words, its comment and at
// least one data word.
inline constexpr int kBadDataLength = -63;
// A packed stream that cannot be decoded: its groups give more or fewer
// integers than a slice holds, it runs past the record's last word, or its
// slice dimensions are 0 for a non-empty field. A one-line message naming
// the record and the reason precedes the FMREAD lines.
inline constexpr int kBadPackedData = -64;

inline constexpr int kMaxRecordWords = 150000000;
inline constexpr int kMaxCommentLength = 100;

// Reads record HRECFM of the model file HFILEM (base name of 1 to 28
// characters, as passed) into DATA: KLENG plain data words, or KLENG unpacked
// values (double-precision bit patterns) of a packed record. DATA must hold
// at least KLENG words. KGRID and KLENCH are set as soon as the record has
// been read, also when a later check fails. HCOMMENT is grown to 100
// characters (blank-filled) when shorter, and its first KLENCH characters
// receive the comment on success. DATA and HCOMMENT are changed only on
// success.
//
// On failure (codes above, or -53/-54 from fmlook) the free-form lines
// " exit from FMREAD with IRESP:" and the code, and "   | HRECFM = " and
// HRECFM, go to message_unit(HLUOUT). A packed record first prints
// "<name> is compressed (old/new/kleng SIZE):" with its data length, its
// unpacked length and KLENG on standard output. A coding type other than 1,
// 2 and 3 stops the run (fatal_stop).
void fm_read(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
             std::span<std::int64_t> data, int &kgrid, int &klench, std::string &hcomment,
             int &kresp);

// As fm_read, for a receiver of single-precision reals whose element count
// is the record's data length: the data words of a plain record are read
// in bounded pieces and rounded straight into VALUES (no copy of the whole
// record is held); a packed record is unpacked as fm_read does. The checks
// and codes are those of fm_read; every check is made before VALUES is
// written, but an input/output failure in the middle of the data may leave
// VALUES partly written.
void fm_read_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout,
                   std::span<float> values, int &kgrid, int &klench, std::string &hcomment, int &kresp);
// The same for a receiver in pieces: the values fill the pieces one after
// the other, the record's data length being their total.
void fm_read_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout,
                   std::span<const std::span<float>> pieces, int &kgrid, int &klench, std::string &hcomment,
                   int &kresp);

// A run of consecutive values of a record: LENGTH values from value FIRST
// (from 0) of its data on, into OUT.
struct ValueRun {
  std::int64_t first = 0;
  float *out = nullptr;
  std::size_t length = 0;
};
// As fm_read_reals, for a record of KLENG values of which only the RUNS are
// wanted: a plain record has only the words of the runs read (seen in
// place in the file when they reach over more than a chunk of words;
// otherwise the runs in the order of the record that lie close together
// read in one call, through a bounded buffer, the words between them read
// but not converted); a packed one is unpacked whole and the runs taken
// from it. The checks and codes are
// those of fm_read_reals for KLENG values; a run that reaches past them is
// refused as a length other than the record's (-63).
void fm_read_real_runs(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                       std::span<const ValueRun> runs, int &kgrid, int &klench, std::string &hcomment, int &kresp);

// What fm_scan_reals hands out: the values of a record from value FIRST
// (from 0) on.
using RealScan = std::function<void(std::int64_t first, std::span<const float> values)>;
// As fm_read_reals, for a record of KLENG values of which the first COUNT
// are handed to SCAN a piece at a time, in their order, instead of stored:
// the record is never held whole (its words are seen in place in the file
// when they can be, read a chunk at a time otherwise; a packed one is
// unpacked whole first).
// Nothing is handed out when a check refuses the record; a record that
// fails to read part way has had its first pieces handed out.
void fm_scan_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                   std::int64_t count, const RealScan &scan, int &kgrid, int &klench, std::string &hcomment,
                   int &kresp);

// Whether record HRECFM gives exactly KLENG values - its data words, or
// the unpacked length of a packed record - told from the record's head
// alone, so that a caller can check a size before it allocates for it.
// KRESP 0 when it does; otherwise the code and the lines of fm_read for
// the same record and length (-63 for another length).
void fm_check_length(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                     int &kresp);
// The same, with what else the head tells when KRESP is 0: the record's grid
// indicator KGRID, and whether its values are packed (a packed record is
// unpacked whole by every read).
void fm_check_length(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                     int &kgrid, bool &packed, int &kresp);

}  // namespace model_files
