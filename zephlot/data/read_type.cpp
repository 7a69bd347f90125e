/*
 * Finds the type (CTYPE) of the group asked for and whether the request is a composite wind.
 * read_type splits off a suffix through read_sufwind, then looks the bare name up in a table. A
 * composite has its component groups checked one by one and takes the type of the last; another
 * name is checked itself. Failures come back through LPBREAD, and the wind flags then stay
 * cleared, so any_wind_flag answers for the latest call of read_type.
 */
#include "zephlot/data/read_type.hpp"

#include <array>
#include <string>

#include "model_files/fmread.hpp"
#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/read_sufwind.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

// Rows are matched on the whole name, so their order is free, unlike the prefix search of
// read_sufwind. The number bounds the components read; the last field tells whether CSUFWIND is
// appended to them.
constexpr std::array<CompositeWind, 18> kComposites = {{
    {"UMVM", {"UM", "VM"}, 2, true},       {"MUMVM", {"UM", "VM"}, 2, true},
    {"ULM", {"UM", "VM"}, 2, true},        {"VTM", {"UM", "VM"}, 2, true},
    {"DIRUMVM", {"UM", "VM"}, 2, true},    {"DDUMVM", {"UM", "VM"}, 2, true},
    {"ULMWM", {"UM", "VM", "WM"}, 3, true}, {"LSUMVM", {"LSUM", "LSVM"}, 2, false},
    {"MLSUMVM", {"LSUM", "LSVM"}, 2, false}, {"UTVT", {"UT", "VT"}, 2, true},
    {"MUTVT", {"UT", "VT"}, 2, true},       {"ULT", {"UT", "VT"}, 2, true},
    {"VTT", {"UT", "VT"}, 2, true},         {"DIRUTVT", {"UT", "VT"}, 2, true},
    {"DDUTVT", {"UT", "VT"}, 2, true},      {"ULTWT", {"UT", "VT", "WT"}, 3, true},
    {"LSUTVT", {"LSUT", "LSVT"}, 2, false}, {"MLSUTVT", {"LSUT", "LSVT"}, 2, false},
}};

void clear_wind_flags() {
  for (bool *flag : {&rc::LUMVM, &rc::LMUMVM, &rc::LULM, &rc::LVTM, &rc::LUTVT, &rc::LMUTVT, &rc::LULT, &rc::LVTT,
                     &rc::LULMWM, &rc::LULTWT, &rc::LSUMVM, &rc::LSUTVT, &rc::LMLSUMVM, &rc::LMLSUTVT, &rc::LDIRWM,
                     &rc::LDIRWT})
    *flag = false;
}

// NAME must come without its suffix, since the comparisons are exact: UMVM1 would set nothing. The
// DIR and DD names share a flag, and LDIRWIND is set in addition for the DIR ones.
void set_wind_flags(std::string_view name) {
  if (name == "UMVM") rc::LUMVM = true;
  else if (name == "MUMVM") rc::LMUMVM = true;
  else if (name == "ULM") rc::LULM = true;
  else if (name == "VTM") rc::LVTM = true;
  else if (name == "DIRUMVM") rc::LDIRWM = rc::LDIRWIND = true;
  else if (name == "DDUMVM") rc::LDIRWM = true;
  else if (name == "ULMWM") rc::LULMWM = true;
  else if (name == "LSUMVM") rc::LSUMVM = true;
  else if (name == "MLSUMVM") rc::LMLSUMVM = true;
  else if (name == "UTVT") rc::LUTVT = true;
  else if (name == "MUTVT") rc::LMUTVT = true;
  else if (name == "ULT") rc::LULT = true;
  else if (name == "VTT") rc::LVTT = true;
  else if (name == "DIRUTVT") rc::LDIRWT = rc::LDIRWIND = true;
  else if (name == "DDUTVT") rc::LDIRWT = true;
  else if (name == "ULTWT") rc::LULTWT = true;
  else if (name == "LSUTVT") rc::LSUTVT = true;
  else if (name == "MLSUTVT") rc::LMLSUTVT = true;
}

// CTYPE from the type record of GROUP. The group check has just found the
// record; should it still not read as four characters, CTYPE is kept and
// the part is refused rather than drawn with the type of another group.
void read_type_record(std::string_view hfilem, std::string_view hluout, std::string_view group) {
  const std::string record = support::fit(std::string(support::trim(group)) + ".TYPE", 16);
  support::FArray<int, 1> codes(4);
  int grid = 0, lencom = 0, resp = 0;
  std::string comment(100, ' ');
  model_files::fmreadn1(hfilem, record, hluout, 4, codes, grid, lencom, comment, resp);
  if (resp != 0) {
    say({" ** read_type : type du groupe illisible (", std::string(support::trim(record)), ") . REQUETE IMPOSSIBLE "});
    al::LPBREAD = true;
    return;
  }
  std::string type(4, ' ');
  // Each integer holds one character code in its low byte: 67, 65, 82, 84 give "CART". The codes
  // count from 1, the string from 0.
  for (int j = 1; j <= 4; ++j) type[static_cast<std::size_t>(j - 1)] = static_cast<char>(codes(j) & 0xFF);
  modd_type_and_lh::CTYPE = type;
}

}  // namespace

// The pointer leads into the constant table, so it stays valid and the caller frees nothing; null
// means a plain group.
const CompositeWind *composite_wind(std::string_view name) {
  name = support::trim_right(name);
  for (const auto &c : kComposites)
    if (c.name == name) return &c;
  return nullptr;
}

bool any_wind_flag() {
  return rc::LUMVM || rc::LMUMVM || rc::LULM || rc::LVTM || rc::LUTVT || rc::LMUTVT || rc::LULT || rc::LVTT ||
         rc::LULMWM || rc::LULTWT || rc::LSUMVM || rc::LSUTVT || rc::LMLSUMVM || rc::LMLSUTVT || rc::LDIRWM ||
         rc::LDIRWT;
}

void read_type(std::string_view hfilem, std::string_view hluout, std::string_view hgroup) {
  namespace sr = modd_several_records;
  // Cleared before any check, so that a plain group or a refused request doesn't inherit the flags
  // of the previous one.
  clear_wind_flags();
  // LTYPE is true only while the checks and the type read run; each return below must set it back
  // to false.
  sr::LTYPE = true;
  const std::string asked(support::trim_right(hgroup));
  std::string name = asked;

  // The suffix of the component groups; names holding LS never carry one.
  if (name.find("LS") != std::string::npos) {
    // CSUFWIND keeps its earlier value here, which is harmless to the LS rows because they don't
    // append it.
    rc::NSUFWIND = 0;
  } else {
    read_sufwind(name);
    name.resize(name.size() - static_cast<std::size_t>(rc::NSUFWIND));
  }

  if (const CompositeWind *wind = composite_wind(name)) {
    std::string last;
    for (int c = 0; c < wind->count; ++c) {
      const std::string_view component = wind->components[c];
      // For UMVM1, CSUFWIND is "1 " and the groups are UM1 and VM1; without a suffix the trim
      // leaves UM and VM.
      const std::string group =
          wind->suffixed ? std::string(support::trim_right(std::string(component) + rc::CSUFWIND))
                         : std::string(component);
      verif_group(hfilem, hluout, group);
      if (al::LPBREAD) {
        say({" GROUPE DEMANDE: ", asked, " REQUETE IMPOSSIBLE "});
        if (wind->suffixed)
          say({" LA COMPOSANTE " + std::string(component), rc::CSUFWIND, " N'EXISTE PAS "});
        else
          say({" LA COMPOSANTE " + std::string(component) + " N'EXISTE PAS "});
        sr::LTYPE = false;
        return;
      }
      last = group;
    }
    read_type_record(hfilem, hluout, last);
    // The flags wait for a readable type and take the bare name, not the one asked for.
    if (!al::LPBREAD) set_wind_flags(name);
    sr::LTYPE = false;
    return;
  }

  verif_group(hfilem, hluout, name);
  if (al::LPBREAD) {
    sr::LTYPE = false;
    return;
  }
  // With LGROUP false the check has matched something other than the plain name, and the type
  // record is that of the group named in CGPNAM1.
  read_type_record(hfilem, hluout, sr::LGROUP ? name : std::string(support::trim(sr::CGPNAM1)));
  sr::LTYPE = false;
}

}  // namespace zephlot
