// The ZDX record-file library: named records of 64-bit words in paged,
// indexed, direct-access files.
//
// A caller opens a file under a unit number of its choice (zdxouv), then
// finds (zdxnfo), reads (zdxlec), writes (zdxecr) and lists (zdxpos, zdxcas)
// its records by that number, and closes it (zdxfer). Every routine returns
// its response code in KREP: 0 on success, a negative library code, or the
// positive status of the input/output layer (support/units.hpp). Messages are
// written in French on standard output; a unit opened with LDERFA true turns
// every failing call into a fatal message and a process abort, and a call
// that concerns no open unit always aborts on failure.
//
// Texts are blank-padded fields: trailing blanks never count. Record names
// have 1 to 16 significant characters. Word positions are 1-based word
// addresses in the file. The library is single-threaded.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "support/units.hpp"

namespace zdx {

// Opens a ZDX file under unit number KNUMER.
//   LDNOMM  true: the file is named CDNOMF; false: the file has no name.
//   CDSTTO  "OLD", "NEW", "UNKNOWN" or "SCRATCH".
//   LDERFA  every failing call on this unit aborts the process.
//   LDIMST  print the statistics box when the unit is closed.
//   KNIMES  message level 0 (failures only), 1 (open and close lines) or 2
//           (also the argument line of every call).
//   KNBARP  number of records expected; sizes the index of a new file.
//   KNBARI  number of data records in the file after the open.
// KREP -11 with LDERFA false: the file was not closed after its last
// modification; the unit is open all the same.
void zdxouv(int &krep, int knumer, bool ldnomm, std::string_view cdnomf,
            std::string_view cdstto, bool lderfa, bool ldimst, int knimes, int knbarp,
            int &knbari);

// Closes unit KNUMER: tidies the index, writes back everything held in
// memory, updates the header and disconnects the file. CDSTTC "KEEP" keeps
// the file, "DELETE" deletes it; a blank status keeps it, except a file that
// this open created and that holds no data record, which is deleted. Any
// other status word keeps the file and returns -7 once the close is done.
void zdxfer(int &krep, int knumer, std::string_view cdsttc);

// Length in words (KLONG) and word position (KPOSEX) of record CDNOMA; both
// 0 when there is no such record (KREP 0).
void zdxnfo(int &krep, int knumer, std::string_view cdnoma, int &klong,
            std::int64_t &kposex);

// Reads record CDNOMA into KTAB, which must hold KLONG words. KREP -22 (and
// KTAB untouched) when the record is shorter than KLONG; -21 when it is
// longer (the first KLONG words are read unless errors are fatal).
void zdxlec(int &krep, int knumer, std::string_view cdnoma, std::span<std::int64_t> ktab,
            int klong);

// Reads KLONG words of record CDNOMA from its word KFIRST (from 1) on into
// KTAB, which must hold KLONG words: a record can be read in bounded
// pieces. KREP -22 (and KTAB untouched) when the record ends before word
// KFIRST + KLONG - 1; -14 when KFIRST is below 1; otherwise as zdxlec.
void zdxlep(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst,
            std::span<std::int64_t> ktab, int klong);

// As zdxlep, the words left in the file's byte order (big-endian), for a
// reader that converts them itself in the same pass (native_word).
void zdxlep_file_order(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst,
                       std::span<std::int64_t> ktab, int klong);

// Words of a record seen in place in its file, in the file's byte order.
struct WordView {
  support::units::MappedBytes bytes;
  const std::int64_t *words = nullptr;  // null: not seen in place
};
// As zdxlep_file_order, the words seen in place in the file (VIEW.words)
// rather than copied, all of them mapped at once with ALL. When they
// cannot be (a buffer of the unit holds one of them changed, the mapping
// fails), KREP is 0 and VIEW.words null: the caller reads them instead.
void zdxlep_view(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst, int klong, bool all,
                 WordView &view);

// The N words of WORDS, in the file's byte order, as double-precision reals
// rounded to single precision into OUT.
void file_words_to_reals(const std::int64_t *words, std::size_t n, float *out);

// A word in the file's byte order as the machine holds it.
inline std::int64_t native_word(std::int64_t file_word) {
  if constexpr (std::endian::native == std::endian::little)
    return static_cast<std::int64_t>(__builtin_bswap64(static_cast<std::uint64_t>(file_word)));
  else
    return file_word;
}

// Writes the first KLONG words of KTAB as record CDNOMA: a new record, or a
// new version of an existing one.
void zdxecr(int &krep, int knumer, std::string_view cdnoma,
            std::span<const std::int64_t> ktab, int klong);

// As zdxecr, for a record whose first words are HEAD and whose others lie in
// the file open on FD from byte OFFSET on, in the file's byte order (big-
// endian words: a ZDX file's, or the doubles of a netCDF file): they go
// from that file to the record as it is written, never held whole in
// memory. A read of FD that fails is a failed transfer (READ) with the
// status of the read (an errno value, or 5008 when FD ends before).
void zdxecr_copy(int &krep, int knumer, std::string_view cdnoma, std::span<const std::int64_t> head, int fd,
                 std::int64_t offset, int klong);

// Rewinds the listing of unit KNUMER: the next zdxcas returns the first record.
void zdxpos(int &krep, int knumer);

// Listing step: name, length and word position of the next data record in
// index order; a blank name and zeros at the end. CDNOMA is a fixed-length
// variable: its length on entry is kept and it is blank-filled (-24 when the
// name does not fit). With LDAVAN false the listing stays on the record.
void zdxcas(int &krep, int knumer, std::string &cdnoma, int &klong, std::int64_t &kposex,
            bool ldavan);

// Prints the abort lines with TEXT and aborts the process.
[[noreturn]] void abor2(std::string_view text);

// What a failing call that the abort rule makes fatal does once its
// messages are printed. Abort, the start value: abor2 ends the process.
// Refuse: the call returns its response code like any other failing call,
// so that a program that must outlive a bad file (one that checks every
// code it is given) refuses that file and goes on. The messages are the
// same either way, but for the abort lines.
enum class FatalRule { Abort, Refuse };
void zdx_set_fatal_rule(FatalRule rule);
FatalRule zdx_fatal_rule();

// Gives unit number UNIT the multiply factor FACTOR (1 to 120) for the
// files it creates or expects: physical records of 4096 * FACTOR bytes.
// False when the factor is out of range or the table of 100 factors is full.
bool zdx_predefine_factor(int unit, int factor);

// Brings the library back to its never-initialised state: every unit still
// open is disconnected as it stands (nothing is written; a named file is
// kept), and every table is released. The abort rule stays as it was set.
void zdx_reset();

// Switches the page-I/O trace on or off: a line on standard output for every
// physical transfer and internal step.
void zdx_set_trace(bool on);

}  // namespace zdx
