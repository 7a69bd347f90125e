#include "zephlot/directives/settings_table.hpp"

#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/per_variable_rows.hpp"
#include "zephlot/directives/resolvi.hpp"
#include "zephlot/directives/resolviarray.hpp"
#include "zephlot/directives/resolvl.hpp"
#include "zephlot/directives/resolvx.hpp"
#include "zephlot/directives/settings_rows.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {
namespace {
using namespace settings_rows;
namespace rc = modd_resolvcar;

bool verbose(int level) { return rc::NVERBIA > level; }

// ---- Handlers that do more than store a value.

bool ncolsegms(const SettingContext &c, int position) {
  resolviarray(c.line, position, std::span<int>(rc::NCOLSEGMS.data(), rc::NCOLSEGMS.size()), rc::NCOLSEGM);
  std::vector<support::Item> echo{" NCOLSEGMS FOURNI "};
  for (int k = 1; k <= rc::NCOLSEGM; ++k) echo.emplace_back(rc::NCOLSEGMS(k));
  say(echo);
  // The colours behind the given ones are 1, never the reader's 9999.
  for (int k = rc::NCOLSEGM + 1; k <= rc::kMaxSegmentColours; ++k) rc::NCOLSEGMS(k) = 1;
  if (tracing()) {
    std::vector<support::Item> trace{" ** NCOLSEGMS "};
    for (int v : rc::NCOLSEGMS) trace.emplace_back(v);
    say(trace);
  }
  return true;
}

// Only one of the three forms of the section end points is in force: the
// one read last wins, setting one to false changes neither other.
template <bool &Mine, bool &Other1, bool &Other2>
bool exclusive_switch(const SettingContext &c, int position) {
  resolvl(c.line, position, Mine);
  if (Mine) Other1 = Other2 = false;
  return true;
}

bool section_by_two_points(const SettingContext &, int) {
  using namespace modd_defcv;
  trace({" CARESOLV LDEFCV2,LDEFCV2LL,LDEFCV2IND,LDEFCV2CC ", LDEFCV2, LDEFCV2LL, LDEFCV2IND, LDEFCV2CC});
  LDEFCV2CC = LDEFCV2 || LDEFCV2LL || LDEFCV2IND;
  return true;
}

// Traces between handlers.
template <const char *Text>
bool trace_above_5(const SettingContext &, int) {
  if (verbose(5)) say({Text});
  return true;
}
template <const char *Text, const char *Keyword>
bool trace_position_above_5(const SettingContext &c, int) {
  if (verbose(5)) say({Text, c.positions[Keyword]});
  return true;
}
bool trace_nstylinzeropv(const SettingContext &c, int position) {
  trace({" **caresolv INDNSTYLINZEROPV,YCARIN ", position, c.line});
  return true;
}
bool trace_linzeropv(const SettingContext &, int position) {
  trace({" ++caresolv AV RESOLVL(INDLINZEROPV ", position});
  return true;
}

constexpr char kAvIsup[] = " caresolv AV RESOLVI(INDISUP)";
constexpr char kAvNjfincv[] = " caresolv AV RESOLVI(INDNJFINCV)";
constexpr char kAvXidebcv[] = " caresolv AV RESOLVX(INDXIDEBCV)";
constexpr char kAvXjdebcv[] = " caresolv AV RESOLVX(INDXJDEBCV)";
constexpr char kAvXidebcvll[] = " caresolv AV RESOLVX(INDXIDEBCVLL)";
constexpr char kXidebcv[] = "XIDEBCV";
constexpr char kXjdebcv[] = "XJDEBCV";
constexpr char kXidebcvll[] = "XIDEBCVLL";

using namespace modd_dim1;
using namespace modd_resolvcar;
using namespace modd_defcv;
using namespace modd_radar;
using modn_para::NIDEBCOU, modn_para::NJDEBCOU, modn_para::XIDEBCOU, modn_para::XJDEBCOU, modn_para::XHMIN,
    modn_para::XHMAX, modn_para::NLANGLE, modn_para::NLMAX;
using modd_pvt::XPMIN, modd_pvt::XPMAX, modd_pvt::XPINT, modd_pvt::NISKIPVX, modd_pvt::NISKIPVY, modd_pvt::LPRESY;
using modn_ncar::XSPVAL, modn_ncar::NIOFFD, modn_ncar::NULBLL, modn_ncar::NDOT, modn_ncar::NISKIP, modn_ncar::NHI,
    modn_ncar::NIMNMX;
using namespace modd_ctl_axes_and_styl;
using modd_memcv::LSYMB, modd_memcv::LSYMBTEXTG, modd_memcv::LTEXTG, modd_memcv::LSTI, modd_memcv::LTEXTIT,
    modd_memcv::LTRACECV, modd_memcv::LEGVECT;

// clang-format off
const SettingRow kSettings[] = {
    // Window, cross-section and contour settings.
    integer("NIINF", NIINF), integer("NJINF", NJINF),
    integer_fourni("NSZLBX", NSZLBX), integer_fourni("NSZLBY", NSZLBY),
    every_call(trace_above_5<kAvIsup>),
    integer("NISUP", NISUP), integer("NJSUP", NJSUP),
    integer("NIDEBCOU", NIDEBCOU), integer("NJDEBCOU", NJDEBCOU),
    integer_valeur("NIDEBCV", NIDEBCV), integer_valeur("NJDEBCV", NJDEBCV),
    integer_valeur("NHEURXLBL", NHEURXLBL), integer_valeur("NHEURXGRAD", NHEURXGRAD),
    integer_valeur("NIFINCV", NIFINCV),
    every_call(trace_above_5<kAvNjfincv>),
    integer_valeur("NJFINCV", NJFINCV),
    real("XFACTAXEX", XFACTAXEX), real("XFACTAXEY", XFACTAXEY),
    real("XAXEXUSERD", XAXEXUSERD), real("XAXEYUSERD", XAXEYUSERD),
    real("XAXEXUSERF", XAXEXUSERF), real("XAXEYUSERF", XAXEYUSERF),
    real("XANGULVT", XANGULVT),
    every_call(trace_position_above_5<kAvXidebcv, kXidebcv>),
    real("XSSP", XSSP), real("XARLSTR", XARLSTR), real("XLWSTR", XLWSTR),
    real("XIDEBCV", XIDEBCV),
    every_call(trace_position_above_5<kAvXjdebcv, kXjdebcv>),
    real("XJDEBCV", XJDEBCV),
    every_call(trace_position_above_5<kAvXidebcvll, kXidebcvll>),
    real("XIDEBCVLL", XIDEBCVLL), real("XJDEBCVLL", XJDEBCVLL),
    real("XIFINCV", XIFINCV), real("XJFINCV", XJFINCV),
    real("XIFINCVLL", XIFINCVLL), real("XJFINCVLL", XJFINCVLL),
    real("XTIMEMIN", XTIMEMIN), real("XTIMEMAX", XTIMEMAX),
    real("XIDEBCOU", XIDEBCOU), real("XJDEBCOU", XJDEBCOU),
    real("XPMIN", XPMIN), real("XPMAX", XPMAX), real("XPINT", XPINT),
    real("XHMIN", XHMIN), real("XHMAX", XHMAX),
    real("XLATRAD1", XLATRAD1), real("XLATRAD2", XLATRAD2), real("XLATRAD3", XLATRAD3), real("XLATRAD4", XLATRAD4),
    real("XLONRAD1", XLONRAD1), real("XLONRAD2", XLONRAD2), real("XLONRAD3", XLONRAD3), real("XLONRAD4", XLONRAD4),
    real("XSPVAL", XSPVAL), real("XSPVALT", XSPVALT),
    real("XISOMIN", XISOMIN), real("XISOMAX", XISOMAX),
    custom("XISOMIN_", per_variable_rows::xisomin), custom("XISOMAX_", per_variable_rows::xisomax),
    real("XDIAINT", XDIAINT), custom("XDIAINT_", per_variable_rows::xdiaint),
    real("XISOREF", XISOREF), custom("XISOREF_", per_variable_rows::xisoref),
    integer("NLANGLE", NLANGLE), integer("NLMAX", NLMAX),
    integer("NZSTR", NZSTR), integer("NARSTR", NARSTR),
    integer("NIOFFD", NIOFFD), integer("NSD", NSD),
    custom("NSTYLINZEROPV", trace_nstylinzeropv), integer_valeur("NSTYLINZEROPV", NSTYLINZEROPV),
    integer("NULBLL", NULBLL), integer("NDOT", NDOT), integer("NISKIP", NISKIP),
    custom("NCOLSEGMS", ncolsegms),
    integer("NISKIPVY", NISKIPVY), integer("NISKIPVX", NISKIPVX),
    integer("NHI", NHI), integer("NIMNMX", NIMNMX),

    // Axis division counts.
    integer("NFT1ITVXMJ", NFT1ITVXMJ), integer("NFT1ITVXMN", NFT1ITVXMN), integer("NFT1ITVYMJ", NFT1ITVYMJ), integer("NFT1ITVYMN", NFT1ITVYMN),
    integer("NFTITVXMJ", NFTITVXMJ), integer("NFTITVXMN", NFTITVXMN), integer("NFTITVYMJ", NFTITVYMJ), integer("NFTITVYMN", NFTITVYMN),
    integer("NCHITVXMJ", NCHITVXMJ), integer("NCHITVXMN", NCHITVXMN), integer("NCHITVYMJ", NCHITVYMJ), integer("NCHITVYMN", NCHITVYMN),
    integer("NCHPCITVXMJ", NCHPCITVXMJ), integer("NCHPCITVXMN", NCHPCITVXMN), integer("NCHPCITVYMJ", NCHPCITVYMJ), integer("NCHPCITVYMN", NCHPCITVYMN),
    integer("NCVITVXMJ", NCVITVXMJ), integer("NCVITVXMN", NCVITVXMN), integer("NCVITVYMJ", NCVITVYMJ), integer("NCVITVYMN", NCVITVYMN),
    integer("NPVITVXMJ", NPVITVXMJ), integer("NPVITVXMN", NPVITVXMN), integer("NPVITVYMJ", NPVITVYMJ), integer("NPVITVYMN", NPVITVYMN),
    integer("NXYITVXMJ", NXYITVXMJ), integer("NXYITVXMN", NXYITVXMN), integer("NXYITVYMJ", NXYITVYMJ), integer("NXYITVYMN", NXYITVYMN),
    integer("NMASKITVXMJ", NMASKITVXMJ), integer("NMASKITVXMN", NMASKITVXMN), integer("NMASKITVYMJ", NMASKITVYMJ), integer("NMASKITVYMN", NMASKITVYMN),

    // First logical switches.
    custom("LINZEROPV", trace_linzeropv), logical("LINZEROPV", LINZEROPV),
    logical("LVARNPVUSER", LVARNPVUSER), logical("LVARNPHUSER", LVARNPHUSER), logical("LVPTFT1USER", LVPTFT1USER),
    logical("LM5S3", LM5S3), logical("LCVZOOM", LCVZOOM), logical("LVST", LVST), logical("LDILW", LDILW),
    logical("LXYNVARTOP", LXYNVARTOP), logical("LXYSTYLTOP", LXYSTYLTOP), logical("LXYWINCUR", LXYWINCUR),
    logical("LVSUPSCA", LVSUPSCA),
    logical("LSYMB", LSYMB), logical("LSYMBTEXTG", LSYMBTEXTG), logical("LTEXTG", LTEXTG), logical("LSTI", LSTI),
    logical("LTEXTIT", LTEXTIT), logical("LTRACECV", LTRACECV),
    logical("LSEGM", LSEGM),
    logical("LXY", modn_ncar::LXY), logical("LXZ", modn_ncar::LXZ), logical("LISO", modn_ncar::LISO),
    logical("LANIMK", LANIMK), logical("LANIMT", LANIMT),
    logical("LMINMAX", modn_ncar::LMINMAX), logical("LDATFILE", modn_ncar::LDATFILE),
    logical("LINTERPTOP", LINTERPTOP),
    logical("LRADAR", LRADAR), logical("LRADRAY", LRADRAY), logical("LRADIST", LRADIST),
    logical("LFTBAUTO", LFTBAUTO), logical("LFT1BAUTO", LFT1BAUTO),
    logical("LCOLAREA", modn_ncar::LCOLAREA), logical("LEGVECT", LEGVECT),
    logical("LSTREAM", LSTREAM), logical("LINTERPOLSTR", LINTERPOLSTR), logical("LNOLBLBAR", LNOLBLBAR),
    logical("LNOLABELX", LNOLABELX), logical("LNOLABELY", LNOLABELY), logical("LPRESY", LPRESY),
    logical("LSPSECT", LSPSECT), logical("LSPVALT", LSPVALT), logical("LXABSC", LXABSC),
    logical("LTITFTUSER", modd_ctl_axes_and_styl::LTITFTUSER),
    logical("LPHCOLUSER", LPHCOLUSER), logical("LPHSTYUSER", LPHSTYUSER), logical("LXMINTOP", LXMINTOP),
    logical("LABEL1", modd_hach::LABEL1),
    custom("LDEFCV2", exclusive_switch<LDEFCV2, LDEFCV2LL, LDEFCV2IND>),
    custom("LDEFCV2LL", exclusive_switch<LDEFCV2LL, LDEFCV2, LDEFCV2IND>),
    custom("LDEFCV2IND", exclusive_switch<LDEFCV2IND, LDEFCV2, LDEFCV2LL>),
    logical("L90TITYT", L90TITYT), logical("L90TITYM", L90TITYM), logical("L90TITYB", L90TITYB),
    logical("LPATCH", LPATCH),
    every_call(section_by_two_points),
};
// clang-format on

}  // namespace

std::span<const SettingRow> window_settings() { return kSettings; }

std::span<const SettingRow> settings_table() {
  static const std::vector<SettingRow> all = [] {
    std::vector<SettingRow> rows;
    for (auto block : {window_settings(), switch_settings(), style_settings(), list_settings()})
      rows.insert(rows.end(), block.begin(), block.end());
    return rows;
  }();
  return all;
}

void apply_row(const SettingRow &row, const SettingContext &c, int position) {
  const std::string key(row.keyword);
  switch (row.reader) {
    case Reader::kNone:
      return;
    case Reader::kInteger: {
      resolvi(c.line, position, *row.integer);
      const int v = *row.integer;
      if (row.echo == Echo::kValeur) say({" VALEUR " + key + " FOURNIE : ", v});
      else if (row.echo == Echo::kFourni || (row.echo == Echo::kFourniUnlessUnset && v != rc::kNoInteger))
        say({" " + key + " FOURNI ", v});
      return;
    }
    case Reader::kReal:
      resolvx(c.line, position, *row.real);
      if (row.echo == Echo::kValeur) say({" VALEUR " + key + " FOURNIE : ", *row.real});
      else if (row.echo == Echo::kFourni) say({" " + key + " FOURNI ", *row.real});
      return;
    case Reader::kLogical:
      resolvl(c.line, position, *row.logical);
      return;
  }
}

bool apply_settings(const SettingContext &c) {
  for (const SettingRow &row : settings_table()) {
    const int position = row.keyword.empty() ? 0 : c.positions[row.keyword];
    if (!row.keyword.empty() && position == 0) continue;
    if (row.action) {
      if (!row.action(c, position)) return false;
    } else {
      apply_row(row, c, position);
    }
  }
  return true;
}

}  // namespace zephlot
