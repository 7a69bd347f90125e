// Routines of the file-name table (modd_fmdeclar.hpp). They never open or
// close a file: a caller attaches a name, opens its file on the unit it gets,
// and later closes the unit and detaches the name.
//
// Names are normalised before they are compared or stored: cut or
// blank-padded to 32 characters, then left-adjusted. Comparison is exact and
// case-sensitive over the 32 characters.
//
// KRESP is 0 on success or one of the codes below. On failure each routine
// writes two free-form lines, " exit from FMxxxx with IRESP:" and the code,
// then "   | HFILEM = " and HFILEM as given, to message_unit(HLUOUT); fmattr
// and fmfree stay silent when HLUOUT and HFILEM are the same name. The table
// is left as it was.
#pragma once

#include <string>
#include <string_view>

namespace model_files {

// Response codes of the table routines.
inline constexpr int kNoSuchName = -42;      // fmfree: no slot holds the name
inline constexpr int kBadOpenCount = -50;    // fmattr: NOPEFI is negative
inline constexpr int kNameAttached = -51;    // fmattr: the name is already in a slot
inline constexpr int kTableFull = -52;       // fmattr: no free slot
inline constexpr int kNothingAttached = -53; // fmlook: no name attached at all
inline constexpr int kNameNotFound = -54;    // fmlook: no slot holds the name

// Unit number of standard output.
inline constexpr int kStandardOutput = 6;

// The 32-character normalised form of a name.
std::string normalised_name(std::string_view name);

// Sets the table to its start state: no names attached, every file type
// unset, every slot free except the reserved slots 1 to 10.
void fminit();

// Attaches HFILEM to the lowest free slot and returns that slot as KUNIT.
// The first call of a run initialises the table. KUNIT is written only on
// success.
void fmattr(std::string_view hfilem, std::string_view hluout, int &kunit, int &kresp);

// Returns in KUNIT the unit attached to HFILEM (written only on success).
void fmlook(std::string_view hfilem, std::string_view hluout, int &kunit, int &kresp);

// Detaches HFILEM.
void fmfree(std::string_view hfilem, std::string_view hluout, int &kresp);

// Unit that receives the messages meant for the listing file HLUOUT: the
// unit attached to its normalised name, or standard output (6) when no slot
// holds it. Every model-file routine finds its message unit this way.
int message_unit(std::string_view hluout);

}  // namespace model_files
