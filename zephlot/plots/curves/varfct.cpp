// The call protocol of the time curves: the release after a failed read,
// the listing of each curve in FICVAL, the keeping of the curves call by
// call until the picture has them all, and the test of completion.
#include "zephlot/plots/curves/varfct.hpp"

#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/curves/varfct_stages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_varfct.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace pa = modn_para;
namespace tit = modd_tit;
namespace kept = saved_varfct;
using support::write_formatted;

constexpr int kTitleLength = 30;

std::string ctype() { return support::fit(lh::CTYPE, 4); }
bool type_is(std::string_view t) { return support::trim(lh::CTYPE) == t; }

// The five-character tag of the mode in FICVAL.
const char *mode_tag() {
  if (rc::LFT1) return " FT1 ";
  if (rc::LFT) return " FT  ";
  if (rc::LPVKT) return "PVKT ";
  if (rc::LPVKT1) return "PVKT1";
  return "     ";
}

// The separators of the request that join two parts into one curve.
int sums_and_differences() {
  int nb = 0;
  for (int j = 1; j <= std::min(rc::NBPM, rc::kMaxSeparators); ++j)
    if (rc::NUMPM(j) == 1 || rc::NUMPM(j) == 2) ++nb;
  return nb;
}

// Number of levels of part J at N column N (0 outside the tables).
int levels_of(int j, int n) {
  if (j < 1 || j > rc::kMaxParts || n < 1 || n > rc::kNColumns) return 0;
  return std::max(rc::NBLVLKDIA(j, n), 0);
}

// The block of the curve in FICVAL.
void listing(std::span<const float> ptime, std::span<const float> pvar, int klev) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  const int n = static_cast<int>(ptime.size());
  const std::string group = support::fit(rc::CGROUP, 16), title = support::fit(rc::CTITGAL, kTitleLength);
  const bool ft = rc::LFT || rc::LFT1;
  if (ft) write_formatted(unit, "('VARFCT ',A5,' G:',A16,' P:',A30,' NBVAL:',I7     )", {mode_tag(), group, title, std::max(n, 0)});
  else write_formatted(unit, "('VARFCT ',A5,' G:',A16,' P:',A30,' K:',I4     )", {mode_tag(), group, title, klev});
  if (rc::LPLUS || rc::LMINUS) {
    const std::string t = support::fit(tit::CTITB3, 60);
    if (ft) write_formatted(unit, "(A60,A4)", {t, ctype()});
    else write_formatted(unit, "(A60,A4,'  NBVAL:',I7)", {t, ctype(), n});
  } else {
    const std::string t = support::fit(rc::CTITGAL, 40);
    if (ft) write_formatted(unit, "(A40,A4)", {t, ctype()});
    else write_formatted(unit, "(A40,A4,'  NBVAL:',I7)", {t, ctype(), n});
  }
  if (type_is("CART") && !rc::L1DT && !ft)
    write_formatted(unit, "('nidebcou',i4,' njdebcou',i4,' nlmax',i5,' nlangle',i4,   ' profile',i4)",
                    {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
  if (rc::LPRDAT) values_file_dates(unit, "**VARFCT XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .");
  write_formatted(unit, "(1X,45(1H*))", {});
  write_formatted(unit, "('    ',10X,'TIME',18X,'VAL')", {});
  write_formatted(unit, "(1X,45(1H*))", {});
  for (int j = 1; j <= n; ++j)
    write_formatted(unit, "(I5,4X,E15.8,4X,E15.8)",
                    {j, ptime[static_cast<std::size_t>(j - 1)],
                     j <= static_cast<int>(pvar.size()) ? pvar[static_cast<std::size_t>(j - 1)] : modn_ncar::XSPVAL});
  write_formatted(unit, "(1X,45(1H*))", {});
}

// The title of the curve just stored (items 1 and 2), then its ending once
// its points are stored (items 3 and 4).
void title_of_curve(kept::Curve &c) {
  rc::CTITGAL = support::fit(support::adjustl(rc::CTITGAL), 40);
  c.title = support::fit(rc::CTITGAL, kTitleLength);
  if (!(rc::LMINUS || rc::LPLUS)) return;
  say({" ** varfct LMINUS or LPLUS=T , CTITGAL , CTITB3 "});
  say({std::string(support::trim(rc::CTITGAL))});
  say({std::string(support::trim(tit::CTITB3))});
  say({" Le titre est mis a DIFF "});
  c.title = support::fit("DIFF", kTitleLength);
  kept::YDIFF.assign(100, ' ');
  const bool first = kept::ICOMPT == 1;
  if (!support::trim(tit::CTITB3).empty()) {
    const std::string t(support::trim(tit::CTITB3));
    kept::YDIFF = support::fit(support::adjustl(first ? "DIFF = " + t : " DIFF " + t), 100);
  }
  say({first ? "YDIFF 1** " : "YDIFF ** ", kept::YDIFF});
}

void end_title_of_curve(kept::Curve &c, int klev) {
  rc::CGROUP = support::fit(support::adjustl(rc::CGROUP), 16);
  if (!rc::LPVKT) return;
  // " K=nn" after the title; a long title is cut so that the level shows.
  const std::string label = support::format("('K=',I2)", {klev});
  int l = static_cast<int>(support::trim_right(rc::CTITGAL).size());
  const int room = kTitleLength - static_cast<int>(label.size());
  l = std::min(l, room - 1);
  c.title = support::fit(support::fit(c.title, static_cast<std::size_t>(l)) + " " + label, kTitleLength);
}

// First curve of a picture: the count that completes it and the tables.
void start_picture() {
  kept::INDN = (type_is("CART") || type_is("MASK") || type_is("SPXY")) ? 1 : rc::NLOOPN;
  const int nb = sums_and_differences();
  kept::level_tables = false;
  if (nb > 0) {
    kept::ISUPERDIA = rc::NSUPERDIA - nb;
    trace({" isuperdia ", kept::ISUPERDIA});
  } else if (rc::LPVKT1) {
    kept::ISUPERDIA = levels_of(rc::NLOOPSUPER, kept::INDN);
    kept::level_tables = true;
  } else {
    kept::ISUPERDIA = rc::NSUPERDIA;
  }
  if (!rc::LPVKT1) kept::ISUPERDIA -= kept::IREFUSED;
  // A picture has room for its first curve, whatever the counts say.
  kept::ISUPERDIA = std::max(kept::ISUPERDIA, 1);
  trace({" ** VARFCT ICOMPT ISUPERDIA LMINUS LPLUS NBPM ", kept::ICOMPT, kept::ISUPERDIA, rc::LMINUS, rc::LPLUS,
         rc::NBPM});
  kept::curves.assign(static_cast<std::size_t>(kept::ISUPERDIA), kept::Curve{});
}

// A new part of a picture of the levels of several variables: room for
// its levels.
void grow_picture() {
  const int more = levels_of(rc::NLOOPSUPER, kept::INDN);
  trace({" ISUPERDIA AV NLOOPSUPER NSUPERDIA NBLVLKDIA(NLOOPSUPER,INDN) ", kept::ISUPERDIA, rc::NLOOPSUPER,
         rc::NSUPERDIA, more});
  trace({" NLOOPN NBLVLKDIA(NLOOPSUPER,NLOOPN) ", rc::NLOOPN, levels_of(rc::NLOOPSUPER, rc::NLOOPN)});
  kept::ISUPERDIA += std::max(more, 1);
  trace({" ISUPERDIA AP ICOMPT ", kept::ISUPERDIA, kept::ICOMPT});
  kept::curves.resize(static_cast<std::size_t>(kept::ISUPERDIA));
  kept::level_tables = true;
}

// Whether the picture has all its curves.
bool complete() {
  if (kept::ICOMPT < kept::ISUPERDIA) return false;
  if (rc::LPVKT1) {
    kept::ITOT = 0;
    if (rc::NLOOPSUPER < rc::NSUPERDIA) return false;
    for (int ja = 1; ja <= std::min(rc::NSUPERDIA, rc::kMaxParts); ++ja) {
      kept::ITOT += levels_of(ja, rc::NNDIA(1, ja));
      trace({"JA NBLVLKDIA(JA,NNDIA(1,JA)) ITOT ", ja, levels_of(ja, rc::NNDIA(1, ja)), kept::ITOT});
    }
    if (kept::ICOMPT < kept::ITOT) return false;
  }
  trace({" ITOT ", kept::ITOT});
  return true;
}

// Keeps the curve of an "_FT_", "_PVKT_" or "_PVKT1_" call; true when the
// picture is complete.
bool accumulate(const std::vector<float> &times, const std::vector<float> &values, int klev) {
  ++kept::ICOMPT;
  if (kept::ICOMPT == 1) start_picture();
  else if (kept::ICOMPT > kept::ISUPERDIA) {
    if (rc::LPVKT1) {
      grow_picture();
    } else {
      // Cannot happen for these modes (the picture is drawn when it is
      // full); a leftover is dropped rather than written past the tables.
      say({" **VARFCT courbes d'une image precedente abandonnees"});
      kept::release();
      kept::ICOMPT = 1;
      start_picture();
    }
  }
  kept::Curve &c = kept::curves[static_cast<std::size_t>(kept::ICOMPT - 1)];
  if (rc::LPVKT1) {
    c.pvmin = rc::XPVMIN, c.pvmax = rc::XPVMAX;
    c.level = support::format("(I2)", {klev});
  }
  title_of_curve(c);
  varfct_stages::store_curve(times, values);
  if (kept::ICOMPT > 1) trace({" ICOMPT,IST(ICOMPT) ", kept::ICOMPT, c.ist});
  end_title_of_curve(c, klev);
  return complete();
}

}  // namespace

namespace varfct_stages {

void store_curve(const std::vector<float> &times, const std::vector<float> &values) {
  kept::Curve &c = kept::curves[static_cast<std::size_t>(kept::ICOMPT - 1)];
  c.times = times;
  c.values = values;
  c.values.resize(c.times.size(), modn_ncar::XSPVAL);
  c.ist = rc::NLOOPN;
  const int runs = std::clamp(rc::NBRECOUV, 0, rc::kMaxTimeRuns);
  c.runs.clear();
  for (int k = 1; k <= 2 * runs; ++k) c.runs.push_back(rc::NRECOUV(k));
}

// An answer that cannot be used abandons the curves: its lines go to the
// journal as read, so that a replay gives up the same way.
template <class Answer>
bool usable(const Answer &a) {
  if (a.ok()) return true;
  journal_lines(a.lines);
  if (a.status == Answer::Status::kEnd) say({" varfct : fin des entrees pendant une question ; trace abandonne"});
  else if (a.status == Answer::Status::kDirective) say({" varfct : pas de reponse a la question ; trace abandonne"});
  else say({" varfct : reponse non numerique : ", a.bad, " ; trace abandonne"});
  al::LPBREAD = true;
  return false;
}

bool ask_integer(int &value) {
  support::units::flush(kStdout);
  const IntegerAnswer a = read_integers(1);
  if (!usable(a)) return false;
  value = a.values[0];
  journal_answer(value);
  return true;
}

bool ask_real(float &value) {
  support::units::flush(kStdout);
  const RealAnswer a = read_reals(1);
  if (!usable(a)) return false;
  value = a.values[0];
  journal_answer(support::free_form({value}));
  return true;
}

bool ask_text(std::string &value) {
  support::units::flush(kStdout);
  std::string line;
  if (!read_answer(line)) {
    say({" varfct : fin des entrees pendant une question ; trace abandonne"});
    al::LPBREAD = true;
    return false;
  }
  // A quoted text, or the line as typed.
  std::string_view t = support::trim(line);
  if (t.size() >= 2 && (t.front() == '\'' || t.front() == '"') && t.back() == t.front()) t = t.substr(1, t.size() - 2);
  value = support::fit(support::adjustl(t), kTitleLength);
  journal_answer("'" + std::string(support::trim(value)) + "'");
  return true;
}

bool colour_accepted(int colour) {
  if (colour >= 0 && colour <= 255) return true;
  say({" varfct : indice de couleur", colour, " refuse (de 0 a 255) ; trace abandonne"});
  al::LPBREAD = true;
  return false;
}

bool ask_colour(int &value) {
  int typed = value;
  if (!ask_integer(typed) || !colour_accepted(typed)) return false;
  value = typed;
  return true;
}

bool ask_line_width(float &value) {
  float typed = value;
  if (!ask_real(typed)) return false;
  if (!(typed > 0.f)) {
    say({" varfct : epaisseur de trait", typed, " refusee (superieure a 0.) ; trace abandonne"});
    al::LPBREAD = true;
    return false;
  }
  value = typed;
  return true;
}

}  // namespace varfct_stages

void varfct(std::span<const float> ptime, std::span<const float> pvar, int klev) {
  if (al::LPBREAD) {
    kept::release();
    return;
  }
  if (modn_ncar::LCOLINE) tabcol_fordiachro();
  if (rc::LPRINT) listing(ptime, pvar, klev);
  const std::vector<float> times(ptime.begin(), ptime.end());
  std::vector<float> values(pvar.begin(), pvar.end());
  values.resize(times.size(), modn_ncar::XSPVAL);
  if (rc::LFT1 && !varfct_stages::several_variables(times, values)) return;
  if (!rc::LFT && !rc::LPVKT && !rc::LPVKT1) return;
  if (!accumulate(times, values, klev)) return;
  varfct_stages::draw_curves();
}

int varfct_curve_count() { return kept::ICOMPT; }

bool varfct_frame_refused() { return kept::LFRAME_REFUSED; }

bool varfct_part_refused(int kloop) {
  if (rc::LPVKT1) {
    // The curves of every part share one frame laid out part by part: it
    // cannot be drawn without one of them.
    say({" varfct : partie ", kloop, " refusee : les courbes _PVKT1_ des autres parties ne sont pas tracees"});
    kept::LFRAME_REFUSED = true;
    return false;
  }
  if (kept::ICOMPT == 0) {
    ++kept::IREFUSED;
    return false;
  }
  kept::ISUPERDIA = std::max(kept::ISUPERDIA - 1, kept::ICOMPT);
  if (!complete()) return false;
  varfct_stages::draw_curves();
  return true;
}

void varfct_discard() {
  if (kept::ICOMPT > 0) trace({" **varfct courbes d'une demande inachevee abandonnees ", kept::ICOMPT});
  kept::release();
}

}  // namespace zephlot
