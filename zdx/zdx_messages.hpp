// Response codes, messages and abort of the ZDX library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zdx/zdx_state.hpp"

namespace zdx {

// Response codes of the library.
inline constexpr int kNotOpen = -1;
inline constexpr int kBadLevel = -2;
inline constexpr int kAlreadyOpen = -5;
inline constexpr int kTablesFull = -6;
inline constexpr int kUnknownStatus = -7;
inline constexpr int kStatusMismatch = -9;
inline constexpr int kIncompatible = -10;
inline constexpr int kNotClosed = -11;
inline constexpr int kFirstReadFailed = -12;
inline constexpr int kFileAlreadyOpen = -13;
inline constexpr int kBadArgument = -14;
inline constexpr int kBadName = -15;
inline constexpr int kIncoherence = -16;
inline constexpr int kIndexFull = -17;
inline constexpr int kBlankName = -18;
inline constexpr int kScratchKept = -19;
inline constexpr int kNotFound = -20;
inline constexpr int kRecordLonger = -21;
inline constexpr int kRecordShorter = -22;
inline constexpr int kVariableTooShort = -24;
inline constexpr int kNoContiguousSpace = -27;
inline constexpr int kFactorTooLarge = -28;
inline constexpr int kBadUnitNumber = -30;

// Internal returns of the page routines.
inline constexpr int kRetOk = 0;
inline constexpr int kRetWrite = 1;
inline constexpr int kRetRead = 2;
inline constexpr int kRetOther = 3;

// Message routine: prints the lines of one call and, for a fatal failure,
// aborts. UNIT is the unit number (zdx_state::kNoUnit for none), NAME the
// record name, status word, action word or file name that the code concerns.
void zdxems(int unit, int level, int krep, bool fatal, std::string_view text,
            std::string_view routine, std::string_view name);
// Text routine (French texts).
void zdxefr(int unit, int level, int krep, bool fatal, std::string_view text,
            std::string_view routine, std::string_view name);
// Remark hook: receives the error line of a non-fatal message.
void remark2(std::string_view text);

// The error text of a code, as the message routine words it.
std::string zdx_error_text(int krep, int unit, std::string_view routine, std::string_view name);

// Whether a failing call on the unit of table number KRANG (0: no unit)
// aborts the process.
inline bool zdx_fatal(int krang, int krep) {
  if (krep == 0) return false;
  if (krep == kIncoherence) return true;
  return krang == 0 || zdx_state::unit(krang).lderfa;
}

// Unit number of a table number, kNoUnit when the entry is not in use.
inline int zdx_unit_number(int krang) {
  return zdx_state::open_rang(krang) ? zdx_state::numero[static_cast<std::size_t>(krang)]
                                     : zdx_state::kNoUnit;
}

// Keeps the physical record of a failed transfer for the message.
void zdx_note_failure(int krang, std::int64_t record, int words);

// End of a public routine: records the routine number and the code for the
// unit, then reports: as fatal an error that is fatal for the unit (or for a
// call without unit), otherwise every call at message level 2. ARGLINE is a
// callable giving the argument line.
template <class Argline>
void zdx_finish(int krang, int knumer, int routine_no, int krep, std::string_view routine,
                Argline argline, std::string_view subject) {
  if (krang > 0) {
    zdx_state::unit(krang).last_routine = routine_no;
    zdx_state::unit(krang).last_krep = krep;
  }
  bool fatal = zdx_fatal(krang, krep);
  int level = krang > 0 ? zdx_state::unit(krang).knimes : 0;
  if (fatal || level == 2) zdxems(knumer, 2, krep, fatal, argline(), routine, subject);
}

// Report of an internal routine: its argument line, not fatal, when the
// trace is on, for -16, or for an error that is fatal for the unit.
template <class Argline>
void zdx_report_internal(int krang, int krep, std::string_view routine, Argline argline) {
  bool fatal_unit = krep != 0 && krang >= 1 && krang <= zdx_state::kUnitEntries &&
                    zdx_state::unit(krang).lderfa;
  if (zdx_state::trace || krep == kIncoherence || fatal_unit)
    zdxems(zdx_unit_number(krang), 2, krep, false, argline(), routine, "");
}

// Validates a record name: 0, -15 (empty variable or more than 16
// significant characters) or -18 (all blank). NAME16 receives the name
// blank-padded to 16, SHOWN the name that messages show.
int zdx_check_name(std::string_view cdnoma, std::string &name16, std::string &shown);

// The checks that open every record routine, in their order: the name
// (zdx_check_name: NAME16 and SHOWN as there; on a bad name SUBJECT gets
// SHOWN), the length asked
// for when CHECK_LENGTH is set (KLONG from 1 up to CAPACITY words, else
// -14), and an open unit (-1). Returns 0 or the response code.
int zdx_record_checks(std::string_view cdnoma, bool check_length, std::int64_t klong,
                      std::size_t capacity, int krang, std::string &name16,
                      std::string &shown, std::string &subject);

// Argument line of the record read and write: "KREP=" I4, ", KNUMER=" I3,
// ", CDNOMA='" name "'", ", KLONG=" I7.
std::string zdx_record_argline(int krep, int knumer, std::string_view cdnoma, int klong);

// Writes one line to standard output through the formatter.
void zdx_put(std::string_view line);

}  // namespace zdx
