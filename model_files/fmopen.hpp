// Open of a model file: a descriptor file "<name>.des" (formatted text,
// created when missing, never read or written) and a record file
// "<name>.zdx" opened through the ZDX library. Both names are attached in
// the file-name table; callers find the units again with fmlook.
#pragma once

#include <string_view>

namespace model_files {

// Response codes of fmopen of its own (others come from fmattr, and a
// positive code is the status of the descriptor file's open).
inline constexpr int kTooManyFiles = -44;  // more than 88 names attached
inline constexpr int kEmptyName = -45;     // base name of length 0
inline constexpr int kNameTooLong = -49;   // base name longer than 28 characters

// Longest base name of a model file, and the most names the table may hold
// when an open starts (the open attaches two more).
inline constexpr int kMaxBaseName = 28;
inline constexpr int kMaxNamesBeforeOpen = 88;

// HFILEM   base name; its length as passed (blanks included) must be 1 to 28.
// HSTATU   open status of the record file ("OLD", "NEW", "UNKNOWN", "SCRATCH").
// HLUOUT   listing file that receives the messages (see message_unit).
// KNPRAR   number of records expected (sizes the index of a new file).
// KFTYPE   file type, stored in NFITYP of the record file's slot.
// KMELEV   verbosity: 10 and above, ZDX message level 2 and statistics at
//          close; 7 to 9, level 2; 3 to 6, level 1; below 3, level 0.
// KNINAR   number of records in the file (0 until the record file is open).
// KRESP    0 on success. On a failure before the record-file open, five
//          free-form lines (" exit from FMOPEN with IRESP:" and the code, then
//          HFILEM, HSTATU, KNPRAR and KFTYPE) go to the message unit; what was
//          done before the failure stays done. The record file is opened with
//          the abort request, so a failure of that open ends the process in
//          the ZDX library; when the library refuses instead (FatalRule
//          Refuse), the descriptor file is closed, both names are detached
//          and the five lines carry the library's code.
void fmopen(std::string_view hfilem, std::string_view hstatu, std::string_view hluout, int knprar,
            int kftype, int kmelev, int &kninar, int &kresp);

}  // namespace model_files
