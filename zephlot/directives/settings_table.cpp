/*
 * Turns one directive into changes of the plotting settings. apply_settings walks a fixed table of
 * rows; a row whose keyword occurs in the directive runs its action or, without one, has apply_row
 * read a value. The order of the table, not of the keywords in the line, decides what runs first.
 * Rows without a keyword run at every directive, to trace or to derive a value from earlier rows.
 * Values are written straight into the shared records, so later rows see them at once. An action
 * that returns false ends the walk, and what was stored before it stays.
 */
#include "zephlot/directives/settings_table.hpp"

#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/checked_settings.hpp"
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
namespace d1 = modd_dim1;
namespace cv = modd_defcv;
namespace rd = modd_radar;
namespace pa = modn_para;
namespace pv = modd_pvt;
namespace nc = modn_ncar;
namespace ax = modd_ctl_axes_and_styl;
namespace mc = modd_memcv;

// The comparison is strict: verbose(5) holds from NVERBIA = 6 on.
bool verbose(int level) { return rc::NVERBIA > level; }

// ---- Handlers that do more than store a value.

bool ncolsegms(const SettingContext &c, int position) {
  // The reader gets the whole array as a span together with NCOLSEGM, which the loops below take
  // as the number of colours given. With NCOLSEGM = 3, elements 1 to 3 are echoed and elements 4
  // to kMaxSegmentColours are then set to 1.
  resolviarray(c.line, position, std::span<int>(rc::NCOLSEGMS.data(), rc::NCOLSEGMS.size()), rc::NCOLSEGM);
  std::vector<support::Item> echo{" NCOLSEGMS FOURNI "};
  // FArray indices start at 1, so the bound is inclusive.
  for (int k = 1; k <= rc::NCOLSEGM; ++k) echo.emplace_back(rc::NCOLSEGMS(k));
  say(echo);
  // The colours behind the given ones are 1, never the reader's 9999.
  for (int k = rc::NCOLSEGM + 1; k <= rc::kMaxSegmentColours; ++k) rc::NCOLSEGMS(k) = 1;
  // Placed after the padding, so the trace shows the whole array as it will be used, whereas the
  // echo above shows the given colours alone.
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
  // The value is read first because the test below needs the new state of Mine; a switch that was
  // already true and is set to true again clears the other two once more.
  resolvl(c.line, position, Mine);
  // With LDEFCV2 true, LDEFCV2LL=T leaves LDEFCV2LL as the one true switch. If one directive sets
  // several of them to true, the row furthest down the table wins, so LDEFCV2IND beats LDEFCV2LL,
  // which beats LDEFCV2.
  if (Mine) Other1 = Other2 = false;
  return true;
}

// LDEFCV2CC is a derived value: it is true when one of the three forms is in force. Its row stands
// behind the rows of those three switches and runs at every directive, so a change to them is
// taken up within the same directive, and a value given to LDEFCV2CC elsewhere lasts until the
// next walk that gets this far.
bool section_by_two_points(const SettingContext &, int) {
  // Traced before the assignment, so the last value shown is the LDEFCV2CC left by the previous
  // state, next to the three switches as they are now.
  trace(
      {" CARESOLV LDEFCV2,LDEFCV2LL,LDEFCV2IND,LDEFCV2CC ", cv::LDEFCV2, cv::LDEFCV2LL, cv::LDEFCV2IND, cv::LDEFCV2CC});
  // After LDEFCV2IND=T this gives true; when that switch is later set to false and the other two
  // are false as well, it falls back to false.
  cv::LDEFCV2CC = cv::LDEFCV2 || cv::LDEFCV2LL || cv::LDEFCV2IND;
  return true;
}

// Traces between handlers.
template <const char *Text>
bool trace_above_5(const SettingContext &, int) {
  // Returns true whether or not it writes, since false would end the walk over the table.
  if (verbose(5)) say({Text});
  return true;
}
// apply_settings hands position 0 to a row without a keyword, so the position to be shown has to
// be looked up here by the keyword passed as template argument.
template <const char *Text, const char *Keyword>
bool trace_position_above_5(const SettingContext &c, int) {
  if (verbose(5)) say({Text, c.positions[Keyword]});
  return true;
}
// Shares its keyword with the integer row right behind it in the table. It therefore runs just
// when that keyword is in the directive, and by returning true lets the walk go on to the row that
// reads the value.
bool trace_nstylinzeropv(const SettingContext &c, int position) {
  trace({" **caresolv INDNSTYLINZEROPV,YCARIN ", position, c.line});
  return true;
}
// Paired in the same way with the logical row of LINZEROPV, which must stay behind it for the
// trace to come before the reading.
bool trace_linzeropv(const SettingContext &, int position) {
  trace({" ++caresolv AV RESOLVL(INDLINZEROPV ", position});
  return true;
}

// These texts are named arrays because a string literal cannot be a template argument, while an
// array with static storage can.
constexpr char kAvIsup[] = " caresolv AV RESOLVI(INDISUP)";
constexpr char kAvNjfincv[] = " caresolv AV RESOLVI(INDNJFINCV)";
constexpr char kAvXidebcv[] = " caresolv AV RESOLVX(INDXIDEBCV)";
constexpr char kAvXjdebcv[] = " caresolv AV RESOLVX(INDXJDEBCV)";
constexpr char kAvXidebcvll[] = " caresolv AV RESOLVX(INDXIDEBCVLL)";
// The arrays without a leading blank are keywords, used to look up a position or passed to the
// checked_settings handlers; they must match the keyword of the row they belong to.
constexpr char kXidebcv[] = "XIDEBCV";
constexpr char kXlwstr[] = "XLWSTR";
constexpr char kNsd[] = "NSD";
constexpr char kXjdebcv[] = "XJDEBCV";
constexpr char kXidebcvll[] = "XIDEBCVLL";

// clang-format off
const SettingRow kSettings[] = {
    // Window, cross-section and contour settings.
    integer("NIINF", d1::NIINF), integer("NJINF", d1::NJINF),
    integer_fourni("NSZLBX", rc::NSZLBX), integer_fourni("NSZLBY", rc::NSZLBY),
    every_call(trace_above_5<kAvIsup>),
    integer("NISUP", d1::NISUP), integer("NJSUP", d1::NJSUP),
    integer("NIDEBCOU", pa::NIDEBCOU), integer("NJDEBCOU", pa::NJDEBCOU),
    integer_valeur("NIDEBCV", cv::NIDEBCV), integer_valeur("NJDEBCV", cv::NJDEBCV),
    integer_valeur("NHEURXLBL", rc::NHEURXLBL), integer_valeur("NHEURXGRAD", rc::NHEURXGRAD),
    integer_valeur("NIFINCV", cv::NIFINCV),
    every_call(trace_above_5<kAvNjfincv>),
    integer_valeur("NJFINCV", cv::NJFINCV),
    real("XFACTAXEX", rc::XFACTAXEX), real("XFACTAXEY", rc::XFACTAXEY),
    real("XAXEXUSERD", rc::XAXEXUSERD), real("XAXEYUSERD", rc::XAXEYUSERD),
    real("XAXEXUSERF", rc::XAXEXUSERF), real("XAXEYUSERF", rc::XAXEYUSERF),
    real("XANGULVT", rc::XANGULVT),
    every_call(trace_position_above_5<kAvXidebcv, kXidebcv>),
    real("XSSP", rc::XSSP), real("XARLSTR", rc::XARLSTR), custom("XLWSTR", checked_settings::line_width<kXlwstr, rc::XLWSTR>),
    real("XIDEBCV", cv::XIDEBCV),
    every_call(trace_position_above_5<kAvXjdebcv, kXjdebcv>),
    real("XJDEBCV", cv::XJDEBCV),
    every_call(trace_position_above_5<kAvXidebcvll, kXidebcvll>),
    real("XIDEBCVLL", cv::XIDEBCVLL), real("XJDEBCVLL", cv::XJDEBCVLL),
    real("XIFINCV", cv::XIFINCV), real("XJFINCV", cv::XJFINCV),
    real("XIFINCVLL", cv::XIFINCVLL), real("XJFINCVLL", cv::XJFINCVLL),
    real("XTIMEMIN", rc::XTIMEMIN), real("XTIMEMAX", rc::XTIMEMAX),
    real("XIDEBCOU", pa::XIDEBCOU), real("XJDEBCOU", pa::XJDEBCOU),
    real("XPMIN", pv::XPMIN), real("XPMAX", pv::XPMAX), real("XPINT", pv::XPINT),
    real("XHMIN", pa::XHMIN), real("XHMAX", pa::XHMAX),
    real("XLATRAD1", rd::XLATRAD1), real("XLATRAD2", rd::XLATRAD2), real("XLATRAD3", rd::XLATRAD3), real("XLATRAD4", rd::XLATRAD4),
    real("XLONRAD1", rd::XLONRAD1), real("XLONRAD2", rd::XLONRAD2), real("XLONRAD3", rd::XLONRAD3), real("XLONRAD4", rd::XLONRAD4),
    real("XSPVAL", nc::XSPVAL), real("XSPVALT", rc::XSPVALT),
    real("XISOMIN", rc::XISOMIN), real("XISOMAX", rc::XISOMAX),
    custom("XISOMIN_", per_variable_rows::xisomin), custom("XISOMAX_", per_variable_rows::xisomax),
    real("XDIAINT", rc::XDIAINT), custom("XDIAINT_", per_variable_rows::xdiaint),
    real("XISOREF", rc::XISOREF), custom("XISOREF_", per_variable_rows::xisoref),
    integer("NLANGLE", pa::NLANGLE), integer("NLMAX", pa::NLMAX),
    integer("NZSTR", rc::NZSTR), integer("NARSTR", rc::NARSTR),
    integer("NIOFFD", nc::NIOFFD), custom("NSD", checked_settings::significant_digits<kNsd, rc::NSD>),
    custom("NSTYLINZEROPV", trace_nstylinzeropv), integer_valeur("NSTYLINZEROPV", rc::NSTYLINZEROPV),
    integer("NULBLL", nc::NULBLL), integer("NDOT", nc::NDOT), integer("NISKIP", nc::NISKIP),
    custom("NCOLSEGMS", ncolsegms),
    integer("NISKIPVY", pv::NISKIPVY), integer("NISKIPVX", pv::NISKIPVX),
    integer("NHI", nc::NHI), integer("NIMNMX", nc::NIMNMX),

    // Axis division counts.
    integer("NFT1ITVXMJ", ax::NFT1ITVXMJ), integer("NFT1ITVXMN", ax::NFT1ITVXMN), integer("NFT1ITVYMJ", ax::NFT1ITVYMJ), integer("NFT1ITVYMN", ax::NFT1ITVYMN),
    integer("NFTITVXMJ", ax::NFTITVXMJ), integer("NFTITVXMN", ax::NFTITVXMN), integer("NFTITVYMJ", ax::NFTITVYMJ), integer("NFTITVYMN", ax::NFTITVYMN),
    integer("NCHITVXMJ", ax::NCHITVXMJ), integer("NCHITVXMN", ax::NCHITVXMN), integer("NCHITVYMJ", ax::NCHITVYMJ), integer("NCHITVYMN", ax::NCHITVYMN),
    integer("NCHPCITVXMJ", ax::NCHPCITVXMJ), integer("NCHPCITVXMN", ax::NCHPCITVXMN), integer("NCHPCITVYMJ", ax::NCHPCITVYMJ), integer("NCHPCITVYMN", ax::NCHPCITVYMN),
    integer("NCVITVXMJ", ax::NCVITVXMJ), integer("NCVITVXMN", ax::NCVITVXMN), integer("NCVITVYMJ", ax::NCVITVYMJ), integer("NCVITVYMN", ax::NCVITVYMN),
    integer("NPVITVXMJ", ax::NPVITVXMJ), integer("NPVITVXMN", ax::NPVITVXMN), integer("NPVITVYMJ", ax::NPVITVYMJ), integer("NPVITVYMN", ax::NPVITVYMN),
    integer("NXYITVXMJ", ax::NXYITVXMJ), integer("NXYITVXMN", ax::NXYITVXMN), integer("NXYITVYMJ", ax::NXYITVYMJ), integer("NXYITVYMN", ax::NXYITVYMN),
    integer("NMASKITVXMJ", ax::NMASKITVXMJ), integer("NMASKITVXMN", ax::NMASKITVXMN), integer("NMASKITVYMJ", ax::NMASKITVYMJ), integer("NMASKITVYMN", ax::NMASKITVYMN),

    // First logical switches.
    custom("LINZEROPV", trace_linzeropv), logical("LINZEROPV", rc::LINZEROPV),
    logical("LVARNPVUSER", rc::LVARNPVUSER), logical("LVARNPHUSER", rc::LVARNPHUSER), logical("LVPTFT1USER", rc::LVPTFT1USER),
    logical("LM5S3", rc::LM5S3), logical("LCVZOOM", rc::LCVZOOM), logical("LVST", rc::LVST), logical("LDILW", rc::LDILW),
    logical("LXYNVARTOP", rc::LXYNVARTOP), logical("LXYSTYLTOP", rc::LXYSTYLTOP), logical("LXYWINCUR", rc::LXYWINCUR),
    logical("LVSUPSCA", rc::LVSUPSCA),
    logical("LSYMB", mc::LSYMB), logical("LSYMBTEXTG", mc::LSYMBTEXTG), logical("LTEXTG", mc::LTEXTG), logical("LSTI", mc::LSTI),
    logical("LTEXTIT", mc::LTEXTIT), logical("LTRACECV", mc::LTRACECV),
    logical("LSEGM", rc::LSEGM),
    logical("LXY", nc::LXY), logical("LXZ", nc::LXZ), logical("LISO", nc::LISO),
    logical("LANIMK", rc::LANIMK), logical("LANIMT", rc::LANIMT),
    logical("LMINMAX", nc::LMINMAX), logical("LDATFILE", nc::LDATFILE),
    logical("LINTERPTOP", rc::LINTERPTOP),
    logical("LRADAR", rd::LRADAR), logical("LRADRAY", rd::LRADRAY), logical("LRADIST", rd::LRADIST),
    logical("LFTBAUTO", rc::LFTBAUTO), logical("LFT1BAUTO", rc::LFT1BAUTO),
    logical("LCOLAREA", nc::LCOLAREA), logical("LEGVECT", mc::LEGVECT),
    logical("LSTREAM", rc::LSTREAM), logical("LINTERPOLSTR", rc::LINTERPOLSTR), logical("LNOLBLBAR", rc::LNOLBLBAR),
    logical("LNOLABELX", rc::LNOLABELX), logical("LNOLABELY", rc::LNOLABELY), logical("LPRESY", pv::LPRESY),
    logical("LSPSECT", rc::LSPSECT), logical("LSPVALT", rc::LSPVALT), logical("LXABSC", rc::LXABSC),
    logical("LTITFTUSER", ax::LTITFTUSER),
    logical("LPHCOLUSER", rc::LPHCOLUSER), logical("LPHSTYUSER", rc::LPHSTYUSER), logical("LXMINTOP", rc::LXMINTOP),
    logical("LABEL1", modd_hach::LABEL1),
    custom("LDEFCV2", exclusive_switch<cv::LDEFCV2, cv::LDEFCV2LL, cv::LDEFCV2IND>),
    custom("LDEFCV2LL", exclusive_switch<cv::LDEFCV2LL, cv::LDEFCV2, cv::LDEFCV2IND>),
    custom("LDEFCV2IND", exclusive_switch<cv::LDEFCV2IND, cv::LDEFCV2, cv::LDEFCV2LL>),
    logical("L90TITYT", rc::L90TITYT), logical("L90TITYM", rc::L90TITYM), logical("L90TITYB", rc::L90TITYB),
    logical("LPATCH", rc::LPATCH),
    every_call(section_by_two_points),
};
// clang-format on

}  // namespace

// The span refers to a static array, so it stays valid after the return.
std::span<const SettingRow> window_settings() { return kSettings; }

// Joins the four blocks into the single table that apply_settings walks.
std::span<const SettingRow> settings_table() {
  // Filled once, at the first call, and kept for the rest of the run. The rows are copies, but
  // their pointers still lead to the same settings.
  static const std::vector<SettingRow> all = [] {
    std::vector<SettingRow> rows;
    // The block order is part of the behaviour. The mask and particle actions sit in the switch
    // block, so when one of them refuses, the window settings are already stored while the style
    // and list blocks are not reached.
    for (auto block : {window_settings(), switch_settings(), style_settings(), list_settings()})
      rows.insert(rows.end(), block.begin(), block.end());
    return rows;
  }();
  return all;
}

// Reads and stores the value of a plain row, then echoes it if the row asks for that. It ignores
// row.action, which is the caller's business; a custom handler such as user_axis_format can thus
// build a logical row and pass it here to get the ordinary reading before its own checks.
void apply_row(const SettingRow &row, const SettingContext &c, int position) {
  // Copied to a std::string so that the messages below can be put together with +.
  const std::string key(row.keyword);
  switch (row.reader) {
    case Reader::kNone:
      return;
    case Reader::kInteger: {
      // The reader writes through the row's pointer into the record itself, so the echo below
      // reports what is stored.
      resolvi(c.line, position, *row.integer);
      const int v = *row.integer;
      // Under kFourniUnlessUnset, a value equal to kNoInteger is stored without a message. For a
      // row NIDEBCV with kValeur and the value 12, the message is " VALEUR NIDEBCV FOURNIE : "
      // followed by 12.
      if (row.echo == Echo::kValeur) say({" VALEUR " + key + " FOURNIE : ", v});
      else if (row.echo == Echo::kFourni || (row.echo == Echo::kFourniUnlessUnset && v != rc::kNoInteger))
        say({" " + key + " FOURNI ", v});
      return;
    }
    case Reader::kReal:
      resolvx(c.line, position, *row.real);
      // Reals have no test for an unset value: a real row marked kFourniUnlessUnset would be
      // stored without an echo.
      if (row.echo == Echo::kValeur) say({" VALEUR " + key + " FOURNIE : ", *row.real});
      else if (row.echo == Echo::kFourni) say({" " + key + " FOURNI ", *row.real});
      return;
    // Logical rows are never echoed here, whatever their echo field holds.
    case Reader::kLogical:
      resolvl(c.line, position, *row.logical);
      return;
  }
}

// Returns false as soon as an action refuses the directive, and true when the whole table has been
// walked. There is no rollback, and an exception such as the DirectiveDropped of the label
// dialogues passes straight through with the same partial effect.
bool apply_settings(const SettingContext &c) {
  for (const SettingRow &row : settings_table()) {
    // Position 0 stands for a keyword that is not in the directive, so the test below skips such a
    // row; a row without a keyword also gets 0 but has to run, hence the second check of the
    // keyword.
    const int position = row.keyword.empty() ? 0 : c.positions[row.keyword];
    if (!row.keyword.empty() && position == 0) continue;
    // An action replaces the plain reading altogether, so a custom handler has to read its own
    // value if it wants one stored.
    if (row.action) {
      if (!row.action(c, position)) return false;
    } else {
      apply_row(row, c, position);
    }
  }
  return true;
}

}  // namespace zephlot
