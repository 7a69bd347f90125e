// Request tables of modd_resolvcar: one decoded plot request, its superposed
// parts and their selections. Reset at the start of every directive
// (reset_request_state), written by the request decoding and the list
// parsers, read by the superposition loop and the plot routines. The tables
// are defined in modd_resolvcar.cpp (see modd_resolvcar.hpp).
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_resolvcar {

// Table sizes: superposed parts, separator entries (one per part), entries
// of a process, time, level-value or N list, entries of a model-level list,
// N columns of the time and model-level selections, characters of a part.
inline constexpr int kMaxParts = 100;
inline constexpr int kMaxSeparators = 99;
inline constexpr int kMaxListEntries = 120;
inline constexpr int kMaxLevelEntries = 160;
inline constexpr int kNColumns = 100;
inline constexpr int kPartLength = 600;

// ---- The request as a whole.

// Group of each superposed part (16 characters each, left-adjusted); blanked
// with CGROUP at the start of every directive. A blank entry ends the
// superposition loop.
extern support::FArray<std::string, 1> CGROUPS;

// Number of superposed parts of the decoded request (0: no request).
inline int NSUPERDIA = 0;
// Part of the request being drawn (1 to NSUPERDIA), set by the
// superposition loop.
inline int NLOOPSUPER = 0;
// Text of each part as cut at the separators (600 characters each).
extern support::FArray<std::string, 1> CARSUP;
// The request has at least one separator.
inline bool LSUPERDIA = false;
// 1 + number of separators; separator in front of each part (0 none,
// 1 "_PLUS_", 2 "_MINUS_", 3 "_ON_"); number of entries that are 1 or 2.
inline int NBPM = 1;
extern support::FArray<int, 1> NUMPM;
inline int NBPMT = 0;
// The first separator of the line is "_PLUS_", respectively "_MINUS_"
// (the superposition loop sets them again per part).
inline bool LPLUS = false;
inline bool LMINUS = false;
// Columns of the first "(" and ")" of the part decoded last (0: absent).
inline int NPARG = 0;
inline int NPARD = 0;
// Count of constant operations, reset with the request state.
inline int NOPEL = 0;

// ---- Per part (index J, 1 to 100).

// Number of the attached model file the part is read from.
extern support::FArray<int, 1> NFILESCUR;
// +1 for "_CV_", +2 for each level token: 1 vertical section, 3 both.
extern support::FArray<int, 1> NHISTORY;
// Constant operation: 0 none, 1 add XCONSTANTE, 2 multiply, 3 logarithm.
extern support::FArray<int, 1> NOPE;
extern support::FArray<float, 1> XCONSTANTE;
// Group name and constant modifier as written (20 characters), for titles.
extern support::FArray<std::string, 1> CFACT;
// The part carries "_UMVM_" or "_UTVT_"; one entry per part, allocated for
// every request.
extern support::FArray<bool, 1> LUMVMPVT;

// Processes: all, count, list (entry, part), range.
extern support::FArray<bool, 1> LPROCDIALL;
extern support::FArray<int, 1> NBPROCDIA;
extern support::FArray<int, 2> NPROCDIA;
extern support::FArray<bool, 1> LPINCRDIA;

// Times, one column per N index: all (part, N), count (part, N), time
// indices and times in seconds (entry, part, N), range (part, N).
extern support::FArray<bool, 2> LTIMEDIALL;
extern support::FArray<int, 2> NBTIMEDIA;
extern support::FArray<int, 3> NTIMEDIA;
extern support::FArray<float, 3> XTIMEDIA;
extern support::FArray<bool, 2> LTINCRDIA;

// Model levels, one column per N index: all, count, list, range.
extern support::FArray<bool, 2> LVLKDIALL;
extern support::FArray<int, 2> NBLVLKDIA;
extern support::FArray<int, 3> NLVLKDIA;
extern support::FArray<bool, 2> LKINCRDIA;

// Parts whose entries of NTIMEDIA, XTIMEDIA or NLVLKDIA may differ from 0
// since the request state was last reset: the reset clears these parts
// only, not the whole tables. Every writer of the three tables marks the
// part it writes.
extern support::FArray<bool, 1> LSELWRITTEN;

// Level values (altitude, theta, PV, pressure, tracer): count, values,
// level indices (entry, part), range.
extern support::FArray<int, 1> NBLVLZDIA;
extern support::FArray<float, 2> XLVLZDIA;
extern support::FArray<int, 2> NLVLZDIA;
extern support::FArray<bool, 1> LZINCRDIA;

// N indices (masks, stations, trajectories): all, count, list, range.
extern support::FArray<bool, 1> LNDIALL;
extern support::FArray<int, 1> NBNDIA;
extern support::FArray<int, 2> NNDIA;
extern support::FArray<bool, 1> LNINCRDIA;

// ---- Kind switches: one for the whole request, set by any part that
// carries the token.

// Horizontal section (true unless a part asks otherwise) and its XY form;
// vertical cross-section and its XZ and YZ forms.
inline bool LCH = false;
inline bool LCHXY = false;
inline bool LCV = false;
inline bool LCVXZ = false;
inline bool LCVYZ = false;
// Profiles and time kinds.
inline bool LPV = false, LPVT = false, LPXT = false, LPYT = false, LPVKT = false, LPVKT1 = false,
            LZTPVKT1 = false;
inline bool LPH = false;
// Soundings.
inline bool LRS = false, LRS1 = false;
// Time series.
inline bool LFT = false, LFT1 = false;
// Mask curves.
inline bool LCN = false, LCNCUM = false, LCNSUM = false;
// XY curves.
inline bool LXYDIA = false, LXT = false, LYT = false, LZT = false;
// Spectra.
inline bool LSPLO = false, LSPO = false, LOSPLO = false, LPHALO = false, LPHAO = false;
// Levels of potential temperature, potential vorticity and pressure.
inline bool LTK = false, LEV = false, LPR = false;
// One model level; composite wind of the part being drawn.
inline bool L1K = false;
inline bool LUMVMPV = false;

}  // namespace modd_resolvcar
