#include "zephlot/plots/profiles/trapro_fordiachro.hpp"

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/graphics/label_formats.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/profiles/pro1d_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_pro1d_fordiachro.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace lh = modd_type_and_lh;
namespace su = modd_super;
namespace pa = modn_para;
namespace cv = modd_defcv;
using support::trim;
using support::trim_right;
using support::write_formatted;

std::string type() { return std::string(trim(lh::CTYPE)); }
bool station_type() {
  const std::string t = type();
  return t == "DRST" || t == "RAPL" || t == "SSOL";
}

float width_setting(int n) {
  const float w[] = {rc::XLWPV1,  rc::XLWPV2,  rc::XLWPV3,  rc::XLWPV4,  rc::XLWPV5,  rc::XLWPV6,  rc::XLWPV7, rc::XLWPV8,
                     rc::XLWPV9,  rc::XLWPV10, rc::XLWPV11, rc::XLWPV12, rc::XLWPV13, rc::XLWPV14, rc::XLWPV15};
  return n >= 1 && n <= 15 ? w[n - 1] : 0.f;
}
float style_setting(int n) {
  const float s[] = {rc::XSTYLPV1,  rc::XSTYLPV2,  rc::XSTYLPV3,  rc::XSTYLPV4,  rc::XSTYLPV5,
                     rc::XSTYLPV6,  rc::XSTYLPV7,  rc::XSTYLPV8,  rc::XSTYLPV9,  rc::XSTYLPV10,
                     rc::XSTYLPV11, rc::XSTYLPV12, rc::XSTYLPV13, rc::XSTYLPV14, rc::XSTYLPV15};
  return n >= 1 && n <= 15 ? s[n - 1] : 0.f;
}

}  // namespace

bool ask_profile_point() {
  while (rc::NPROFILE > pa::NLMAX || rc::NPROFILE < 1) {
    say({" This point ", rc::NPROFILE, "  lays out of the section limits.."});
    say({" index has to be smaller than ", pa::NLMAX});
    say({" Enter the gridpoint location for the profile: "});
    say({" i.e. the gridpoint index along the oblique vertical section "});
    say({" starting at (NIDEBCOU,NJDEBCOU or XIDEBCOU,XJDEBCOU or .....)?"});
    support::units::flush(kStdout);
    const IntegerAnswer a = read_integers(1, " NPROFILE ? ");
    if (!a.ok()) {
      journal_lines(a.lines);
      if (a.status == IntegerAnswer::Status::kEnd) {
        say({" trapro_fordiachro : fin des entrees pendant la question ; profil abandonne"});
        return false;
      }
      if (a.status == IntegerAnswer::Status::kDirective) {
        say({" trapro_fordiachro : pas de point de profil donne ; profil abandonne"});
        return false;
      }
      say({" trapro_fordiachro : reponse non entiere : ", a.bad});
      continue;
    }
    journal_answer(a.values[0]);
    rc::NPROFILE = a.values[0];
  }
  return true;
}

namespace {

void point_position() {
  namespace co = modd_coord;
  if (type() != "CART" || rc::L1DT || modd_conf::LCARTESIAN || rc::NPROFILE < 1 || rc::NPROFILE > pa::NLMAX) return;
  if (cv::LDEFCV2LL && rc::NPROFILE == 1) {
    saved_pro1d_fordiachro::XIPROFV = cv::XIDEBCVLL, saved_pro1d_fordiachro::XJPROFV = cv::XJDEBCVLL;
    return;
  }
  const int g = modd_nmgrid::NMGRID;
  if (!co::XDSX.allocated() || rc::NPROFILE > co::XDSX.extent(1) || g < 1 || g > co::XDSX.extent(2)) return;
  model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, co::XDSX(rc::NPROFILE, g),
                           co::XDSY(rc::NPROFILE, g), saved_pro1d_fordiachro::XIPROFV, saved_pro1d_fordiachro::XJPROFV);
}

void values_listing(const support::FArray<float, 1> &ptab, const support::FArray<float, 1> &ptabz) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  const int n = static_cast<int>(std::min(ptab.extent(1), ptabz.extent(1)));
  const std::string t = type();
  const std::string title25 = rc::CTITGAL.substr(0, std::min<std::size_t>(25, rc::CTITGAL.size()));
  const std::string time = support::fit(support::adjustl(rc::CTIMEC), 16);
  if (t == "CART" || t == "MASK")
    write_formatted(unit, "('TRAPRO  ','G:',A16,' P:',A25,' ',A16,'  (1-IKU)'   )", {rc::CGROUP, title25, time});
  else
    write_formatted(unit, "('TRAPRO  ','G:',A16,' P:',A25,' ',A16,' NBVAL:',   I8)", {rc::CGROUP, title25, time, n});
  if (rc::LPLUS || rc::LMINUS)
    write_formatted(unit, "(A70,A4)", {modd_tit::CTITB3.substr(0, std::min<std::size_t>(70, modd_tit::CTITB3.size())), lh::CTYPE});
  else
    write_formatted(unit, "(A40,A4)", {rc::CTITGAL, lh::CTYPE});
  if (t == "CART" && !rc::L1DT) {
    if (!modd_conf::LCARTESIAN) say({" NPROFILE ZLA ZLO ", rc::NPROFILE, saved_pro1d_fordiachro::XIPROFV, saved_pro1d_fordiachro::XJPROFV});
    if (cv::LDEFCV2CC) {
      if (cv::LDEFCV2)
        write_formatted(unit, "('cc(deb)-(fin)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')',' nlmax',i5,     ' profile',i4)",
                        {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV, pa::NLMAX, rc::NPROFILE});
      else if (cv::LDEFCV2LL)
        write_formatted(unit, "('ll(deb)-(fin)=(',F8.3,',',F8.3,')-(',F8.3,',',F8.3,')',' nlmax',i5,      ' profile',i4)",
                        {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL, pa::NLMAX, rc::NPROFILE});
      else if (cv::LDEFCV2IND)
        write_formatted(unit, "('ij(deb)-(fin)=(',I4,',',I4,')-(',I4,',',I4,')',' nlmax',i5,       ' profile',i4)",
                        {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV, pa::NLMAX, rc::NPROFILE});
    } else if (pa::XIDEBCOU != -999.f) {
      write_formatted(unit, "('xidebcou',F8.0,' xjdebcou',F8.0,' nlmax',i5,' nlangle',i4,   ' profile',i4)",
                      {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
    } else {
      write_formatted(unit, "('nidebcou',i4,' njdebcou',i4,' nlmax',i5,' nlangle',i4,   ' profile',i4)",
                      {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
    }
  }
  if (rc::LPRDAT) values_file_dates(unit, " XPRDAT non alloue : les dates ne sont pas ecrites dans FICVAL");
  write_formatted(unit, "(1X,45('*'))", {});
  write_formatted(unit, "('   K',12X,'X',19X,'Z','          NBVAL:',I6)", {n});
  write_formatted(unit, "(1X,45('*'))", {});
  for (int k = n; k >= 1; --k) write_formatted(unit, "(I5,4X,E15.8,4X,E15.8)", {k, ptab(k), ptabz(k)});
}

bool yes(std::string_view a) {
  const std::string s(trim(a));
  for (const char *y : {"y", "yes", "Y", "YES", "o", "oui", "O", "OUI"})
    if (s == y) return true;
  return false;
}

// The colour asked for the curve; DEFAULT_COLOUR when no answer comes.
int ask_colour(const std::string &prompt, int default_colour) {
  say({prompt});
  support::units::flush(kStdout);
  const IntegerAnswer a = read_integers(1);
  if (!a.ok()) {
    journal_lines(a.lines);
    say({" trapro_fordiachro : pas d'indice de couleur lu ; couleur ", default_colour});
    return default_colour;
  }
  journal_answer(a.values[0]);
  return a.values[0];
}

// The name of the file the answers are read from: the terminal when the
// reading went on there, else what standard input is connected to; 20
// characters.
std::string input_name() {
  std::string name;
  if (directive_input().on_terminal()) {
    name = directive_input().terminal_name();
  } else {
    char path[256];
    const ssize_t n = ::readlink("/proc/self/fd/0", path, sizeof path);
    if (n > 0) name.assign(path, static_cast<std::size_t>(n));
  }
  return support::fit(support::adjustl(name), 20);
}

// Whether the user wants to choose the colours of the curves.
bool confirm_colours() {
  say({" VOUS VOULEZ VRAIMENT SELECTIONNER LES COULEURS DES PROFILS ? (y/n) "});
  support::units::flush(kStdout);
  std::string line;
  if (!read_answer(line, " (y/n) ? ")) {
    rc::LCOLUSER = false;
    say({" LCOLUSER REMIS A .FALSE."});
    return false;
  }
  const std::string answer = support::fit(line, 3);
  journal_answer(support::fit(answer, 80));
  if (yes(answer)) return true;
  rc::LCOLUSER = false;
  say({" LCOLUSER REMIS A .FALSE."});
  say({" AP INQUIRE YCAR20 ", input_name()});
  // An answer that is not one at all is the next directive.
  if (!directive_input().on_terminal() && !trim(line).empty() && !yes(line) &&
      trim(line) != "n" && trim(line) != "no" && trim(line) != "N" && trim(line) != "NO" && trim(line) != "non" &&
      trim(line) != "NON")
    directive_input().push_back(line);
  return false;
}

// The GKS line type of a dash style: GKS has the types 1 to 4, and draws a
// style beyond them as type 1, the plot adding the offset of the style
// (style - 1) to the type it reads back, to give the dash pattern of that
// style.
int gks_line_type(int style) { return style >= 1 && style <= 4 ? style : 1; }

void apply_look(const CurveLook &look) {
  gset_linewidth(look.width);
  gset_linetype(gks_line_type(look.line_type));
  gset_line_colr_ind(look.colour);
  gset_text_colr_ind(look.colour);
  saved_pro1d_fordiachro::NGSLNP = look.offset;
}

void line_attributes(int n) {
  const std::string title(trim_right(rc::CTITGAL));
  if (!su::LSUPER) {
    CurveLook look;
    look.width = rc::XLWPV1 != 0.f ? rc::XLWPV1 : 2.f;
    if (rc::LCOLUSER) look.colour = ask_colour(" INDICE DE COULEUR ? ", 1);
    apply_look(look);
    return;
  }
  CurveLook look = superposed_look(n, modn_ncar::LCOLINE);
  if (modn_ncar::LCOLINE && rc::LCOLUSER) {
    const bool asked = n != 1 || confirm_colours();
    if (asked && rc::LCOLUSER) look.colour = ask_colour(" INDICE DE COULEUR POUR " + title + " ? ", n + 1);
  }
  apply_look(look);
}

// The bounds passed to the plot.
void value_bounds(float zmin, float zmax, float &lower, float &upper) {
  float zmn = 0.f, zmx = 0.f;
  bool lok = false;
  if (rc::LMNMXUSER) {
    if (rc::XPVMAXT - rc::XPVMINT != 0.f) {
      lok = true;
    } else {
      say({" TRAPRO ", rc::CTITGAL});
      std::string name = rc::CTITGAL;
      rc::LOK = false;
      readmnmx_ft_pvkt(name, zmn, zmx);
      lok = rc::LOK;
    }
  }
  auto automatic = [&](float a, float b) {
    valmnmx(a, b);
    if (a == b) a -= 1.f, b += 1.f;
    lower = a, upper = b;
  };
  const bool first = su::NSUPER <= 1;
  if (rc::LMNMXUSER && lok && rc::XPVMAXT != rc::XPVMINT) {
    lower = rc::XPVMINT, upper = rc::XPVMAXT;
    say({" TRAPRO XPVMINT,XPVMAXT UTILISES :", lower, upper});
    return;
  }
  if (rc::LMNMXUSER && lok) {
    lower = zmn, upper = zmx;
    if (first) saved_pro1d_fordiachro::ZMNM_TRAPRO = zmn, saved_pro1d_fordiachro::ZMXM_TRAPRO = zmx;
    return;
  }
  if (!first && zmin >= saved_pro1d_fordiachro::ZMNM_TRAPRO && zmax <= saved_pro1d_fordiachro::ZMXM_TRAPRO) {
    lower = saved_pro1d_fordiachro::ZMNM_TRAPRO, upper = saved_pro1d_fordiachro::ZMXM_TRAPRO;
    return;
  }
  automatic(zmin, zmax);
  if (first) {
    say({" TRAPRO CALCUL AUTOMATIQUE DES BORNES: ", lower, upper});
    saved_pro1d_fordiachro::ZMNM_TRAPRO = lower, saved_pro1d_fordiachro::ZMXM_TRAPRO = upper;
  }
}

// The user's height window, kept at the first superposed curve of the
// request so that the last one can put it back.
void keep_user_height_window() {
  if (rc::NLOOPSUPER == 1) saved_pro1d_fordiachro::ZHMIN = pa::XHMIN, saved_pro1d_fordiachro::ZHMAX = pa::XHMAX;
  saved_pro1d_fordiachro::NGSLNP = 0;
}

// The levels of a column of N values that the profile reads: from 2 to the
// top of the model's levels for a grid column; all of them for a station,
// whose levels NKL and NKH then are while the profile is drawn.
struct ColumnLevels {
  bool stations = false;
  int first = 2, last = 0;
  int nkl = 0, nkh = 0;  // NKL and NKH of the caller

  void restore() const {
    if (stations) lh::NKL = nkl, lh::NKH = nkh;
  }
};

ColumnLevels column_levels(int n) {
  ColumnLevels c;
  c.stations = station_type();
  c.nkl = lh::NKL, c.nkh = lh::NKH;
  c.last = std::min(modd_dim1::NKMAX + 1, n);
  if (c.stations) lh::NKL = 1, lh::NKH = n, c.first = 1, c.last = n;
  return c;
}

// The section point of the profile: 1 for a one-dimensional profile
// (L1DT), else NPROFILE, asked again while it lies beyond the section.
// False when no point is given.
bool choose_point() {
  if (rc::L1DT) {
    rc::NPROFILE = 1;
    return true;
  }
  return ask_profile_point();
}

// The place of the curve among the superposed ones, and its look. The
// picture starts at the first curve of part 1 only: the curves of a part
// of several processes or times are counted on, so that their names and
// scales do not fall on one another.
void start_curve(int kloop) {
  su::LSUPER = rc::NSUPERDIA >= 2;
  if (kloop == 1 && !saved_pro1d_fordiachro::PART1_DRAWN) su::NSUPER = 0;
  if (kloop == 1) saved_pro1d_fordiachro::PART1_DRAWN = true;
  tabcol_fordiachro();
  gset_linewidth(2.);
  gset_linetype(1);
  if (su::LSUPER) ++su::NSUPER;
  line_attributes(su::NSUPER);
}

// Without a height window of the user's: from the ground to the top level,
// and for a station from its lowest level (or the ground) to its highest
// (or the ground).
void default_height_window(const ColumnLevels &c, const support::FArray<float, 1> &ptabz) {
  if (pa::XHMAX - pa::XHMIN != 0.f) return;
  if (c.stations) {
    pa::XHMIN = std::min(ptabz(c.first), 0.f), pa::XHMAX = std::max(ptabz(c.last), 0.f);
    if (pa::XHMIN == 0.f && pa::XHMAX == 0.f) pa::XHMIN = -1.f, pa::XHMAX = 1.f;
  } else {
    pa::XHMIN = 0.f, pa::XHMAX = ptabz(c.last);
  }
}

// The extremes of the values at the levels inside the height window (with
// the level just below it and the one just above), the missing ones left
// out; 0 and 0 when none remains.
void values_in_window(const ColumnLevels &c, const support::FArray<float, 1> &ptab,
                      const support::FArray<float, 1> &ptabz, float &zmin, float &zmax) {
  int itop = c.last;
  for (int k = c.first; k <= c.last; ++k)
    if (ptabz(k) > pa::XHMAX) {
      itop = k;
      break;
    }
  int ibot = std::max(c.last - 1, c.first);
  for (int k = c.first; k <= c.last; ++k)
    if (ptabz(k) >= pa::XHMIN) {
      ibot = std::max(k - 1, c.first);
      break;
    }
  if (!profile_bounds(ptab, std::max(ibot, lh::NKL), std::min(itop, lh::NKH), zmin, zmax)) zmin = zmax = 0.f;
  say({" TRAPRO ZMIN ZMAX TROUVES ", zmin, zmax});
}

// What the call changed goes back: the levels of a station, the point of
// a one-dimensional profile, and after the last superposed curve the
// user's height window.
void restore_after_plot(const ColumnLevels &c, int nprofile) {
  c.restore();
  if (rc::L1DT) rc::NPROFILE = nprofile;
  if (!su::LSUPER || su::NSUPER >= rc::NSUPERDIA)
    pa::XHMIN = saved_pro1d_fordiachro::ZHMIN, pa::XHMAX = saved_pro1d_fordiachro::ZHMAX;
}

}  // namespace

CurveLook superposed_look(int n, bool by_colour) {
  CurveLook look;
  const float w = width_setting(n);
  if (by_colour) {
    look.width = w != 0.f ? w : 2.f;
    look.colour = n + 1;
    return look;
  }
  look.colour = 1;
  look.width = n <= 4 ? 1.f : n <= 8 ? 2.f : n <= 12 ? 3.f : n <= 16 ? 4.f : 1.f;
  if (w != 0.f) look.width = w;
  const float s = style_setting(n);
  if (s != 0.f) {
    look.line_type = static_cast<int>(s);
    if (look.line_type > 4) look.offset = static_cast<int>(s - 1.f);
  } else {
    look.line_type = n % 4 == 0 ? 4 : n % 4;
  }
  return look;
}

bool profile_bounds(const support::FArray<float, 1> &values, int first, int last, float &zmin, float &zmax) {
  ValidExtremes e;
  for (int k = std::max(first, 1); k <= std::min<long>(last, values.extent(1)); ++k) e.add(values(k));
  zmin = e.any ? e.min : FLT_MAX, zmax = e.any ? e.max : -FLT_MAX;
  return e.any;
}

void trapro_new_request() { saved_pro1d_fordiachro::PART1_DRAWN = false; }

void trapro_fordiachro(support::FArray<float, 1> &ptab, support::FArray<float, 1> &ptabz, int kloop) {
  keep_user_height_window();
  const int n = static_cast<int>(std::min(ptab.extent(1), ptabz.extent(1)));
  if (n < 1) return;
  const ColumnLevels column = column_levels(n);
  const std::string label =
      support::fit(std::string(trim_right(rc::CTITGAL)) + " " + std::string(trim_right(rc::CUNITGAL)), 40);
  const int nprofile = rc::NPROFILE;
  if (!choose_point()) {
    column.restore();
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  point_position();
  if (rc::LPRINT) values_listing(ptab, ptabz);
  // A group named QUIT ends the run.
  if (trim(rc::CGROUP).substr(0, 4) == "QUIT") quit_run();
  start_curve(kloop);
  default_height_window(column, ptabz);
  float zmin = 0.f, zmax = 0.f;
  values_in_window(column, ptab, ptabz, zmin, zmax);
  const int divisions = modd_ctl_axes_and_styl::NPVITVXMJ != 0 ? modd_ctl_axes_and_styl::NPVITVXMJ : 4;
  float lower = zmin, upper = zmax;
  value_bounds(zmin, zmax, lower, upper);
  pro1d_fordiachro(rc::NPROFILE, ptabz, ptab, lower, upper, divisions, modd_title::CLEGEND, trim_right(label));
  restore_after_plot(column, nprofile);
}

}  // namespace zephlot
