// Listings of the vertical-plane image in the values file FICVAL: the
// plotted field in blocks of five columns (LPRINT), and the coordinates of
// the plot (LPRINTXY): abscissae, ground, latitudes and longitudes and the
// heights of every point of a section, or the times and heights of a
// time-height diagram.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model_files/mode_gridproj.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/plots/contours/value_listings.hpp"
#include "zephlot/plots/vertical/imcou_stages.hpp"
#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot::section_plot {

namespace {
using support::write_formatted;
namespace cv = modd_defcv;
namespace pa = modn_para;
namespace rc = modd_resolvcar;
// Compared exactly with XIDEBCOU: any other value means that the section start was given in
// coordinates, this one that it was given as the grid indices NIDEBCOU and NJDEBCOU.
constexpr float kUnset = -999.f;
}  // namespace

// A sum or difference is identified by its bottom title CTITB3 at 70 characters, a plain field by
// CTITGAL at 40. Both listings write this line straight after their heading, so its place in the
// values file is fixed.
void second_line(int unit) {
  if (rc::LMINUS || rc::LPLUS) write_formatted(unit, "(A70)", {support::fit(modd_tit::CTITB3, 70)});
  else write_formatted(unit, "(A40)", {support::fit(rc::CTITGAL, 40)});
}

// The line that says how the section was given (none for a two-point
// section of no known kind).
void section_line(int unit, int iku, int nb) {
  // The order of the tests decides which form is written when several flags are set: LDEFCV2 comes
  // before LDEFCV2LL, and that before LDEFCV2IND. With LDEFCV2CC set the later branches are not
  // reached, so XIDEBCOU and NIDEBCOU play no part in a two-point section.
  if (cv::LDEFCV2CC) {
    if (cv::LDEFCV2)
      write_formatted(unit, "('cc(deb)-(fin)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')',' nlmax',i5,' iku',i4,' iter',i3)",
                      {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV, pa::NLMAX, iku, nb});
    else if (cv::LDEFCV2LL)
      write_formatted(unit, "('ll(deb)-(fin)=(',F8.3,',',F8.3,')-(',F8.3,',',F8.3,')',' nlmax',i5,' iku',i4,' iter',i3)",
                      {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL, pa::NLMAX, iku, nb});
    else if (cv::LDEFCV2IND)
      write_formatted(unit, "('ij(deb)-(fin)=(',I4,',',I4,')-(',I4,',',I4,')',' nlmax',i5,' iku',i4,' iter',i3)",
                      {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV, pa::NLMAX, iku, nb});
  } else if (pa::XIDEBCOU != kUnset) {
    // Only XIDEBCOU is tested; XJDEBCOU is taken to have been given with it.
    write_formatted(unit, "('xidebcou',F8.0,' xjdebcou',F8.0,' nlmax',i5,' nlangle',i4,' iku',i4,'    iter',i3)",
                    {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, pa::NLANGLE, iku, nb});
  } else {
    write_formatted(unit, "('nidebcou',i4,' njdebcou',i4,' nlmax',i5,' nlangle',i4,' iku',i4,'    iter',i3)",
                    {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, iku, nb});
  }
}

void date_lines(int unit, const char *missing) { values_file_dates(unit, missing); }

// Builds the shared block layout from the caller's formats and lets contour::value_blocks write
// it, asking VALUE for each number by column and level, both 1-based. The callback BEFORE stays
// empty unless the caller wants dates and LPRDAT is set, so MISSING_DATES matters only in that
// case.
void blocks(int unit, const std::vector<int> &columns, int iku, const char *title, const char *first,
            const char *column_format, const char *row_format, const std::function<float(int, int)> &value,
            bool dates, const char *missing_dates) {
  const contour::BlockFormat format{title, first, column_format, "('.',79(1H*))", row_format, "(1X,79(1H*))"};
  std::function<void()> before;
  if (dates && rc::LPRDAT) before = [&] { date_lines(unit, missing_dates); };
  contour::value_blocks(unit, columns, iku, 0, format, value, before);
}

// Column numbers are 1-based, as VALUE expects them: np = 3 gives 1, 2, 3. A zero or negative np
// gives an empty list.
std::vector<int> all_columns(int np) {
  std::vector<int> c(static_cast<std::size_t>(std::max(np, 0)));
  for (int i = 1; i <= np; ++i) c[static_cast<std::size_t>(i - 1)] = i;
  return c;
}


// LA and LO always leave with n entries, zero in a Cartesian run, where POINT is not called at
// all. POINT returns the conformal coordinates of point i through its two references, and
// sm_latlon_s turns them into latitude and longitude.
void point_latlons(int n, const std::function<void(int, float &, float &)> &point, std::vector<float> &la,
                   std::vector<float> &lo) {
  la.assign(static_cast<std::size_t>(std::max(n, 0)), 0.f);
  lo.assign(la.size(), 0.f);
  if (modd_conf::LCARTESIAN) return;
  for (int i = 1; i <= n; ++i) {
    float x = 0.f, y = 0.f;
    point(i, x, y);
    model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, x, y, la[static_cast<std::size_t>(i - 1)],
                             lo[static_cast<std::size_t>(i - 1)]);
  }
  // A section given by latitude and longitude lists its first point exactly as it was given, not
  // as the projection returns it, which could differ by rounding.
  if (cv::LDEFCV2LL && n >= 1) la[0] = cv::XIDEBCVLL, lo[0] = cv::XJDEBCVLL;
}

// LA and LO need at least n entries unless the run is Cartesian, where they are not read. The star
// lines match the row width: a Cartesian row takes 5 + 5 + 2 x 16 = 42 characters, which is one
// blank and 41 stars.
void point_table(int unit, int n, const std::function<float(int)> &x, const std::function<float(int)> &ground,
                 const std::vector<float> &la, const std::vector<float> &lo) {
  const bool cartesian = modd_conf::LCARTESIAN;
  const int width = cartesian ? 41 : 66;
  const std::string stars = "(1X," + std::to_string(width) + "(1H*))";
  write_formatted(unit, stars, {});
  write_formatted(unit, cartesian ? "(18X,'X',12X,'RELIEF')" : "(18X,'X',12X,'RELIEF',11X,'LAT',10X,'LONG')", {});
  write_formatted(unit, stars, {});
  for (int i = 1; i <= n; ++i) {
    // The first row is tested before the last, so a table of a single point is marked 1 and not
    // NLMAX. All three marks are five characters wide, which keeps the columns aligned.
    const char *lead = i == 1 ? "'   1 '" : i == n ? "'NLMAX'" : "'     '";
    const std::string f = std::string("(") + lead + (cartesian ? ",I5,2(1X,E15.8))" : ",I5,2(1X,E15.8),2(2X,F10.5))");
    if (cartesian) write_formatted(unit, f, {i, x(i), ground(i)});
    else write_formatted(unit, f, {i, x(i), ground(i), la[static_cast<std::size_t>(i - 1)], lo[static_cast<std::size_t>(i - 1)]});
  }
  write_formatted(unit, stars, {});
}

}  // namespace zephlot::section_plot

namespace zephlot::imcou {

using section_plot::blocks;
using section_plot::second_line;
using section_plot::section_line;

namespace {

using support::Item;
using support::write_formatted;
namespace co = modd_coord;
namespace cv = modd_defcv;
namespace cvt = modd_cvert;
namespace pa = modn_para;
namespace rc = modd_resolvcar;
namespace kept = saved_imcou_fordiachro;

// Passed through blocks to values_file_dates. The coordinate listing hands it over too, but with
// dates switched off, so there it is not used.
constexpr const char *kMissingDates = "** IMCOU XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .";

}  // namespace

void values_listing(const Call &c) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  // Number of blocks of five columns, rounded up: 12 columns give (12 + 4) / 5 = 3, the last block
  // holding two. It is printed as ITER so that a reader of the file knows how many blocks follow.
  const int np = c.nx, iku = c.nz, nb = (np + 4) / 5;
  const std::string group = support::fit(rc::CGROUP, 16);
  if (c.kind == Kind::TimeHeight) {
    write_formatted(unit, "('CV  ','G:',A16,' P:',A25)", {group, contour::listing_process_title(25)});
    second_line(unit);
    write_formatted(unit, "('NBVAL en I (TIME): ',i4,   ' NBVAL en K (Z)',i4,'    iter',i3)", {np, iku, nb});
  } else {
    write_formatted(unit, "('CV  ','G:',A16,' P:',A25,' T:',F8.0,'s','   (1-NLMAX,1-IKU)')",
                    {group, contour::listing_process_title(25), contour::listing_record_time()});
    second_line(unit);
    section_line(unit, iku, nb);
  }
  blocks(unit, section_plot::all_columns(np), iku, nullptr, "(1X,79(1H*))", "('  K  I->   ',I4,6X,4(6X,I4,6X))",
         "(I4,1X,5(1X,E14.7))", [&](int i, int k) { return c.ptabv(i, k); }, true, kMissingDates);
  support::units::flush(unit);
}

// A time-height diagram is written and finished in the first branch, which returns; what follows
// it serves sections and planes only. Those list a table of points first, then the heights in the
// same block layout as the field, so that the two listings can be read side by side.
void coordinate_listing(const Call &c) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  const int np = c.nx, iku = c.nz, nb = (np + 4) / 5;
  const std::string group = support::fit(rc::CGROUP, 16);
  if (c.kind == Kind::TimeHeight) {
    write_formatted(unit, "('CV TIMEZ ','   G:',A16,' P:',A40)", {group, contour::listing_process_title(40)});
    second_line(unit);
    write_formatted(unit, "('NBVAL en I (TIME): ',i4,   ' NBVAL en K (Z)',i4)", {np, iku});
    // The search below stays inside both the filled part of the coordinate tables and their fixed
    // size.
    const int nx = std::min(temv::NX, temv::kMaxPoints), nz = std::min(temv::NZ, temv::kMaxLevels);
    float lo = 0.f, hi = 0.f, mlo = 0.f, mhi = 0.f;
    bool any = false, many = false;
    // The middle time stands for a typical column: 12 times give column 6, and a single time still
    // gives column 1 thanks to the lower bound.
    const int mid = std::max(1, nx / 2);
    for (int k = 1; k <= nz; ++k)
      for (int i = 1; i <= nx; ++i) {
        const float z = temv::Z(i, k);
        lo = any ? std::min(lo, z) : z, hi = any ? std::max(hi, z) : z, any = true;
        if (i == mid) mlo = many ? std::min(mlo, z) : z, mhi = many ? std::max(mhi, z) : z, many = true;
      }
    // Equal extremes over the whole table and over the middle column are taken as the sign that
    // heights do not change with time. The heights of column 1 are then listed once beside the
    // times; otherwise each time gets its own column of heights.
    if (lo == mlo && hi == mhi) {
      write_formatted(unit, "(1X,43(1H*))", {});
      write_formatted(unit, "(2X,'  I',7X,'TIME',10X,'K',9X,'Z')", {});
      write_formatted(unit, "(1X,43(1H*))", {});
      // Times and levels share the rows until the shorter list ends. When the times end first, 23X
      // skips their columns: 5 + 2 + 15 + 1 = 23, so the level numbers stay in line.
      for (int j = 1; j <= std::max(np, iku); ++j) {
        if (j <= np && j <= iku) write_formatted(unit, "(I5,2X,E15.8,1X,I4,2X,E15.8)", {j, temv::X(j), j, temv::Z(1, j)});
        else if (j <= np) write_formatted(unit, "(I5,2X,E15.8)", {j, temv::X(j)});
        else write_formatted(unit, "(23X,I4,2X,E15.8)", {j, temv::Z(1, j)});
      }
      write_formatted(unit, "(1X,43(1H*))", {});
    } else {
      for (int b = 1; b <= nb; ++b) {
        // With 12 times, block 3 runs from column 11 to min(15, 12) = 12.
        const int i1 = 5 * (b - 1) + 1, i2 = std::min(i1 + 4, np);
        write_formatted(unit, "('TEMPS - ALTITUDES ')", {});
        write_formatted(unit, "(1X,79(1H*))", {});
        std::vector<Item> cols, times;
        for (int i = i1; i <= i2; ++i) cols.emplace_back(i), times.emplace_back(temv::X(i));
        write_formatted(unit, "(\"  K  I->  \",I5,5X,4(5X,I5,5X))", cols);
        write_formatted(unit, "(1X,79(1H.))", {});
        write_formatted(unit, "(\"   . TIME->\",F7.0,3X,4(4X,F7.0,4X))", times);
        write_formatted(unit, "('.',79(1H*))", {});
        // Levels go from the top down, so the listing reads like the plot.
        for (int k = iku; k >= 1; --k) {
          // The braces make a row of one item, the level number that I4 prints; parentheses would
          // ask for k items instead.
          std::vector<Item> row{k};
          for (int i = i1; i <= i2; ++i) row.emplace_back(temv::Z(i, k));
          write_formatted(unit, "(I4,2X,5(1X,E14.7))", row);
        }
        write_formatted(unit, "(1X,79(1H*))", {});
      }
    }
    support::units::flush(unit);
    return;
  }

  // An oblique section shares the XZ heading; only a y-z plane has its own.
  const char *head = c.kind == Kind::PlaneYZ ? "('CV YZ ','G:',A16,' P:',A25,' T:',F8.0,'s',' (1-NLMAX,1-IKU)')"
                                             : "('CV XZ ','G:',A16,' P:',A25,' T:',F8.0,'s',' (1-NLMAX,1-IKU)')";
  write_formatted(unit, head, {group, contour::listing_process_title(25), contour::listing_record_time()});
  second_line(unit);
  const int g = modd_nmgrid::NMGRID;
  // The points: those of the section, or of the grid row or column of a
  // plane.
  const bool section = c.kind == Kind::Oblique;
  // A section lists no more points than its coordinate table holds, and none when that table is
  // not allocated. A plane reads its abscissae from temv, hence the other limit.
  const int n = section ? std::min<int>(pa::NLMAX, co::XDSX.allocated() ? static_cast<int>(co::XDSX.extent(1)) : 0)
                        : std::min(np, temv::kMaxPoints);
  auto point = [&](int i, float &x, float &y) {
    if (section) {
      x = co::XDSX(i, g), y = co::XDSY(i, g);
      return;
    }
    const bool along_y = c.kind == Kind::PlaneYZ;
    // A y-z plane keeps the column and steps along the rows, an x-z plane the reverse: with
    // NIDEBCOU = 10, point 3 of an x-z plane is column 12. Clamping keeps both indices inside the
    // coordinate tables, so points past the edge repeat the edge value.
    const int ii = std::clamp(along_y ? pa::NIDEBCOU : pa::NIDEBCOU + i - 1, 1, static_cast<int>(co::XXX.extent(1)));
    const int jj = std::clamp(along_y ? pa::NJDEBCOU + i - 1 : pa::NJDEBCOU, 1, static_cast<int>(co::XXY.extent(1)));
    x = co::XXX(ii, g), y = co::XXY(jj, g);
  };
  std::vector<float> la, lo;
  section_plot::point_latlons(n, point, la, lo);
  section_line(unit, iku, nb);
  // A plane lists the ground and heights it was drawn with: those of the
  // grid row or column, over a flat ground for a field the model reduced
  // across the plane.
  auto ground = [&](int i) -> float {
    if (!section) {
      if ((c.kind == Kind::PlaneYZ && modd_type_and_lh::LICP) || (c.kind == Kind::PlaneXZ && modd_type_and_lh::LJCP))
        return 0.f;
      const auto &z = kept::ZWZ2;
      // ZWZ2 is indexed directly with the 1-based point number, so its element 0 is not used here,
      // and a point past its end counts as ground at zero.
      return static_cast<std::size_t>(i) < z.size() ? z[static_cast<std::size_t>(i)] : 0.f;
    }
    return cvt::XWZ.allocated() && i <= cvt::XWZ.extent(1) ? cvt::XWZ(i, g) : 0.f;
  };
  section_plot::point_table(unit, n, [&](int i) { return section ? co::XDS(i, g) : temv::X(i); }, ground, la, lo);
  blocks(unit, section_plot::all_columns(np), iku, "('ALTITUDES   (1-NLMAX,1-IKU)')", "(1X,79(1H*))",
         "('  K  X->   ',I4,6X,4(6X,I4,6X))", "(I4,1X,5(1X,E14.7))",
         [&](int i, int k) {
           // Planes take the heights from temv, sections from XWORKZ on the current grid. A
           // section point outside XWORKZ, or an unallocated table, is listed as zero, which keeps
           // the block complete.
           if (!section) return temv::Z(i, k);
           return cvt::XWORKZ.allocated() && i <= cvt::XWORKZ.extent(1) && k <= cvt::XWORKZ.extent(2)
                      ? cvt::XWORKZ(i, k, g)
                      : 0.f;
         },
         false, kMissingDates);
  support::units::flush(unit);
}

}  // namespace zephlot::imcou
