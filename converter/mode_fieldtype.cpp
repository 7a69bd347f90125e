/*
 * Finds the type code of a record from its name alone. get_ftype tries the group suffixes first,
 * then calls searchfield, which goes through the date rules and the table of known names.
 * init_sysfield must have filled that table before, otherwise only the suffixes and date rules can
 * match. A name that nothing recognises is left undetermined.
 */
#include "converter/mode_fieldtype.hpp"

#include <cctype>
#include <initializer_list>

#include "support/fixed_text.hpp"

namespace converter::mode_fieldtype {

namespace {

using support::fit;
using support::trim_right;

// These names are compared whole, not as parts: FRC does not catch UFRC01, which the real row
// UFRCxx covers.
constexpr std::initializer_list<const char *> kIntegerNames = {
    "RIMX", "RIMY", "I2D_XY", "IE", "I1D", "DEB", "IMAX", "JMAX",
    "KMAX", "COUNTCONV", "FRC", "MASDEV", "EMISFILE_GR_NBR", "EMISPEC_GR_NBR", "EMISTIMESxxx",
    "DUMMY_GR_NBR", "XOR", "YOR", "DXRATIO", "DYRATIO", "PATCH_NUMBER", "BUGFIX",
    "ZDX_COMPRESSED"};

constexpr std::initializer_list<const char *> kRealNames = {
    "LBXSVMxxx", "LBYSVMxxx", "LBXUM", "LBYUM", "LBXVM", "LBYVM", "LBXWM", "LBYWM",
    "LBXTHM", "LBYTHM", "LBXRVM", "LBYRVM", "AVG_ZS", "SIL_ZS", "AOSIP", "AOSIM",
    "AOSJP", "AOSJM", "HO2IP", "HO2IM", "HO2JP", "HO2JM", "ZR", "X1D",
    "3D1", "3D2", "3D3", "3D4", "3D5", "RHODREFZ", "RSVS", "RUS",
    "RPK", "NEB", "LONOR", "LATOR", "LAT0", "LON0", "BETA", "XHAT",
    "YHAT", "ZHAT", "ZS", "UM", "VM", "WM", "THM", "TKEM",
    "EPSM", "PABSM", "RVM", "RCM", "RRM", "RIM", "RSM", "RGM",
    "RHM", "SVMxxx", "LSUM", "LSVM", "LSWM", "LSTHM", "LSRVM", "LSXTKEM",
    "LSYTKEM", "LSXEPSM", "LSYEPSM", "LSXRCM", "LSYRCM", "LSXRRM", "LSYRRM", "LSXRIM",
    "LSYRIM", "LSXRSM", "LSYRSM", "LSXRGM", "LSYRGM", "LSXRHM", "LSYRHM", "LSXSVMxxx",
    "LSYSVMxxx", "UT", "VT", "WT", "THT", "TKET", "EPST", "PABST",
    "RVT", "RCT", "RRT", "RIT", "CIT", "RST", "RGT", "RHT",
    "SVTxxx", "DRYMASST", "SRCM", "SRCT", "SIGS", "RHOREFZ", "THVREFZ", "EXNTOP",
    "RESA", "Z0SEA", "TS", "WG", "SST", "T2", "W2", "WR",
    "WS", "ALBS", "RHOS", "LAND", "SEA", "Z0VEG", "Z0HVEG", "Z0REL",
    "Z0EFFIP", "Z0EFFIM", "Z0EFFJP", "Z0EFFJM", "SSO_STDEV", "SSO_ANIS", "SSO_DIRECTION", "SSO_SLOPE",
    "ALBVIS", "ALBNIR", "EMIS", "CLAY", "SAND", "D2", "VEG", "LAI",
    "RSMIN", "GAMMA", "RGL", "CV", "SFTHT", "SFTHP", "SFRT", "SFRP",
    "SFSVT", "SFSVP", "DTHRAD", "SRFLWD", "SRFSWD", "CLDFR", "DTHCONV", "DRVCONV",
    "DRCCONV", "DRICONV", "PRCONV", "PACCONV", "WSUBCONV", "INPRR", "ACPRR", "INPRS",
    "ACPRS", "INPRG", "ACPRG", "INPRT", "ACPRT", "UFRCxx", "VFRCxx", "WFRCxx",
    "THFRCxx", "RVFRCxx", "GXRVFRCxx", "GYRVFRCxx", "GXTHFRCxx", "GYTHFRCxx", "DUMMY_GRxxx", "COVERxxx",
    "TGx", "T_ROOFx", "T_ROADx", "T_WALLx", "WGx", "WGIx", "MAX_ZS", "MIN_ZS"};

constexpr std::initializer_list<const char *> kTextNames = {
    "MENU_BUDGET", "YTEXT", "MY_NAME", "DAD_NAME", "STORAGE_TYPE", "EMISNAMExxx", "BIBUSER"};

constexpr std::initializer_list<const char *> kLogicalNames = {
    "HORELAX_UVWTH", "HORELAX_R", "GOK", "THINSHELL", "CARTESIAN"};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Whether NAME matches ROW: the same text as blank-padded fields, or, for
// a row with a digit wildcard, the row's text before the "x" followed by
// exactly as many decimal digits as the wildcard has characters.
bool matches(std::string_view name, std::string_view row) {
  // Comes first so that rows without a wildcard are settled here; a row with one also matches its
  // own literal text.
  if (support::equal_padded(name, row)) return true;
  const std::size_t p = row.find('x');
  if (p == std::string_view::npos) return false;
  const std::size_t l = support::len_trim(row);
  const std::string_view n = trim_right(name);
  // For the row SVMxxx, p is 3 and l is 6: SVM001 matches, while SVM01 fails on its length and
  // SVM0A1 on its digits.
  if (n.size() != l || n.substr(0, p) != row.substr(0, p)) return false;
  for (std::size_t k = p; k < l; ++k)
    if (!std::isdigit(static_cast<unsigned char>(n[k]))) return false;
  return true;
}

}  // namespace

void init_sysfield() {
  // Lets the function run again for another conversion without doubling the rows.
  SYSFIELD.clear();
  // Only spares reallocations: a longer table still grows past this number.
  SYSFIELD.reserve(kSysfieldRows);
  auto add = [](std::initializer_list<const char *> names, int type) {
    for (const char *n : names) SYSFIELD.push_back({fit(n, kNameLength), type});
  };
  add(kIntegerNames, kTypeInteger);
  add(kRealNames, kTypeReal);
  add(kTextNames, kTypeText);
  add(kLogicalNames, kTypeLogical);
}

bool searchfield(std::string_view name, fieldtype &row) {
  // The date rules look for their text anywhere in the name, so A%TDATE is integer and A%TIME
  // real, whatever the table says.
  for (const fieldtype &d : DATEFIELD) {
    if (contains(name, trim_right(d.name))) {
      row = d;
      return true;
    }
  }
  // The first matching row wins, in the order init_sysfield added them. Without a match, ROW keeps
  // its former content.
  for (const fieldtype &s : SYSFIELD) {
    if (matches(name, s.name)) {
      row = s;
      return true;
    }
  }
  return false;
}

int get_ftype(std::string_view name) {
  // The suffix is accepted anywhere in the name, not just at its end. The order of the tests
  // decides when a name holds several: one with both .TY and .DI is text.
  for (std::string_view suffix : {".TY", ".TI", ".UN", ".CO"})
    if (contains(name, suffix)) return kTypeText;
  if (contains(name, ".DI")) return kTypeInteger;
  for (std::string_view suffix : {".PR", ".TR", ".DA"})
    if (contains(name, suffix)) return kTypeReal;
  fieldtype row;
  if (searchfield(name, row)) return row.type;
  return kTypeUndetermined;
}

}  // namespace converter::mode_fieldtype
