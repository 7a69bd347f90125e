// Listings of the plotted values and of the plot coordinates of a
// horizontal image, appended to the values file FICVAL.
#include <algorithm>
#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/plots/contours/value_listings.hpp"
#include "zephlot/plots/horizontal/horizontal_listings.hpp"
#include "zephlot/plots/horizontal/image_stages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/temh.hpp"

namespace zephlot {

namespace {

using support::write_formatted;
namespace rc = modd_resolvcar;
namespace d1 = modd_dim1;

constexpr const char *kStars73 = "(1X,73(1H*))";
constexpr const char *kStars78 = "(1X,78(1H*))";

// The header, title, window and count lines shared by both listings.
void head_lines(int unit, int klref, ListingTitle title, const char *header, const char *window, bool with_iter,
                int iloop) {
  // The caller's header format has to take these three items in this order: a group of 16
  // characters, a process title of 25 and the time as a real number.
  write_formatted(unit, header, {support::fit(rc::CGROUP, 16), contour::listing_process_title(25), contour::listing_record_time()});
  // A sum or difference is tested first, so its title also wins over the wind-direction heading.
  if (rc::LMINUS || rc::LPLUS)
    write_formatted(unit, "(A55,'(NIINF-NISUP,NJINF-NJSUP)')", {support::fit(modd_tit::CTITB3, 55)});
  else if (title == ListingTitle::WindDirection)
    write_formatted(unit, "('WIND-DIRECTION',26X,'(NIINF-NISUP,NJINF-NJSUP)')", {});
  else
    write_formatted(unit, "(A40,'(NIINF-NISUP,NJINF-NJSUP)')", {support::fit(rc::CTITGAL, 40)});
  // Both window formats must keep room for four integers, one character and one integer, in this
  // order.
  write_formatted(unit, window,
                  {d1::NIINF, d1::NJINF, d1::NISUP, d1::NJSUP, support::fit(modn_ncar::CTYPHOR, 1), klref});
  if (with_iter)
    write_formatted(unit, "('NBVAL en I ',i4,'  NBVAL en J ',i4,'   iter',i3)",
                    {d1::NISUP - d1::NIINF + 1, d1::NJSUP - d1::NJINF + 1, iloop});
  else
    write_formatted(unit, "('NBVAL en I ',i4,'  NBVAL en J ',i4)",
                    {d1::NISUP - d1::NIINF + 1, d1::NJSUP - d1::NJINF + 1});
}

// The table of the dates of the plotted times.
void date_lines(int unit, ListingTitle title) {
  // The two messages differ only in the image they name; values_file_dates receives the one to use
  // when the dates are not allocated.
  values_file_dates(unit, title == ListingTitle::WindDirection
                              ? "**IMAGEV XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL"
                              : "**IMAGE XPRDAT NON ALLOUE.Dates non ecrites ds FICVAL .");
}

std::string i4(int v) { return support::format("(I4)", {v}); }

}  // namespace

int horizontal_values_listing(const support::FArray<float, 2> &field, int il, int jl, int klref, ListingTitle title) {
  // Number of blocks of five columns, rounded up: 12 columns give 2, then 3 because 10 is less
  // than 12, while 10 columns give 2.
  int iloop = il / 5;
  if (5 * iloop < il) ++iloop;
  const int unit = values_file_unit();
  // Without a values file nothing is written, but the caller still gets the block count.
  if (unit < 0) return iloop;
  head_lines(unit, klref, title, "('CH  ','G:',A16,' P:',A25,' T:',F8.0,'s')",
             "('niinf',i4,' njinf',i4,' nisup',i4,' njsup',i4,'   ',A1,' ',i6)", true, iloop);
  if (rc::LPRDAT) date_lines(unit, title);

  const int niinf = d1::NIINF, njinf = d1::NJINF;
  // Holds the model column numbers printed above the values. The lower bound of 0 keeps a negative
  // il from becoming a huge unsigned size.
  std::vector<int> columns(static_cast<std::size_t>(std::max(il, 0)));
  for (int i = 1; i <= il; ++i) columns[static_cast<std::size_t>(i - 1)] = niinf + i - 1;
  // The heading format has one plus four column numbers and the row format five values, so both
  // match the block width of five used for the count above.
  const contour::BlockFormat format{nullptr, kStars78, "(' J   I-> ',3X,I4,6X,4(6X,I4,6X))", "('.',78(1H*))",
                                    "(I4,2X,5(1X,E14.7))", kStars78};
  // The column numbers handed over are model indices, so the reader shifts i back to the window:
  // with niinf 10, column 12 reads field(3, j). The row j already counts from 1, and njinf - 1 is
  // passed separately as its offset.
  contour::value_blocks(unit, columns, jl, njinf - 1, format,
                        [&](int i, int j) { return field(i - niinf + 1, j); });
  // Brings the lines out to the file before the plot goes on.
  support::units::flush(unit);
  return iloop;
}

void horizontal_coordinate_listing(int il_all, int jl_all, int klref, ListingTitle title) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  head_lines(unit, klref, title, "('CH XY  ','G:',A16,' P:',A25,' T:',F8.0,'s')",
             "('niinf',i4,' njinf',i4,' nisup',i4,' njsup',i4,' ',A1,' ',i6)", false, 0);
  write_formatted(unit, kStars73, {});
  write_formatted(unit, "(26X,'X',38X,'Y')", {});
  write_formatted(unit, kStars73, {});

  // No more points than temh::kMaxPoints are listed per axis, however large the window is.
  const int il = std::min(il_all, temh::kMaxPoints), jl = std::min(jl_all, temh::kMaxPoints);
  const auto x = [](int k) { return temh::X(k); };
  const auto y = [](int k) { return temh::Y(k); };
  // The bounds are formatted to four characters here because the labels below print them through
  // A4 fields.
  const std::string li1 = i4(d1::NIINF), lj1 = i4(d1::NJINF);
  const std::string li2 = i4(d1::NISUP), lj2 = i4(d1::NJSUP);
  constexpr const char *kBoth = "(5X,I9,5X,E15.8,5X,5X,I9,5X,E15.8)";
  // Runs to the end of the longer axis; once the shorter one is used up, its side of the line
  // stays empty.
  for (int k = 1; k <= std::max(il, jl); ++k) {
    // Tested before the comparison of the lengths, so an axis with a single point is labelled as
    // the lower bound only.
    if (k == 1) {
      write_formatted(unit, "('NIINF(',A4,I4,5X,E15.8,5X,'NJINF(',A4,I4,5X,E15.8)", {li1, 1, x(1), lj1, 1, y(1)});
    } else if (jl < il) {
      if (k < jl) {
        write_formatted(unit, kBoth, {k, x(k), k, y(k)});
      } else if (k == il) {
        write_formatted(unit, "('NISUP(',A4,I4,5X,E15.8)", {li2, k, x(k)});
        write_formatted(unit, kStars73, {});
      } else if (k == jl) {
        write_formatted(unit, "(5X,I9,5X,E15.8,5X,'NJSUP(',A4,I4,5X,E15.8)", {k, x(k), lj2, k, y(k)});
      } else {
        write_formatted(unit, "(5X,I9,5X,E15.8)", {k, x(k)});
      }
    } else if (il < jl) {
      if (k < il) {
        write_formatted(unit, kBoth, {k, x(k), k, y(k)});
      } else if (k == jl) {
        // The 39 skipped columns are the width of the X side with its gap, 5+9+5+15+5, so the Y
        // label stays under those of the fuller lines.
        write_formatted(unit, "(29X,5X,5X,'NJSUP(',A4,I4,5X,E15.8)", {lj2, k, y(k)});
        write_formatted(unit, kStars73, {});
      } else if (k == il) {
        write_formatted(unit, "('NISUP(',A4,I4,5X,E15.8,5X,5X,I9,5X,E15.8)", {li2, k, x(k), k, y(k)});
      } else {
        write_formatted(unit, "(29X,5X,5X,5X,I9,5X,E15.8)", {k, y(k)});
      }
    } else if (k == il) {
      // Axes of equal length close together on one line.
      write_formatted(unit, "('NISUP(',A4,I4,5X,E15.8,5X,'NJSUP(',A4,I4,5X,E15.8)", {li2, k, x(k), lj2, k, y(k)});
      write_formatted(unit, kStars73, {});
    } else {
      write_formatted(unit, kBoth, {k, x(k), k, y(k)});
    }
  }
  support::units::flush(unit);
}

namespace image {

void values_listing(const Call &c) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  // Used for the message only and rounded down; horizontal_values_listing works out its own count,
  // rounded up.
  const int iloop = c.il / 5;
  say({" ** image, ILOOP,NLOOPT, SIZE(PTAB,1) ", iloop, modd_pt_for_ch_fordiachro::NLOOPT, c.il});
  horizontal_values_listing(c.ptab, c.il, c.jl, c.klref, ListingTitle::Field);
}

void coordinate_listing(const Call &c) { horizontal_coordinate_listing(c.il, c.jl, c.klref, ListingTitle::Field); }

}  // namespace image
}  // namespace zephlot
