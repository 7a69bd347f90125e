#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model_files/mode_gridproj.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {

namespace {

namespace co = modd_coord;
namespace cv = modd_defcv;
namespace pa = modn_para;
namespace rc = modd_resolvcar;
namespace lh = modd_type_and_lh;
namespace d1 = modd_dim1;

constexpr float kPi = 3.1415927f;
constexpr float kUnset = -999.f;
// Points of a section given by its two end points, before the end cuts it.
constexpr int kTwoPointPoints = 500;

// What one call works with: the direction and its signs, the flags of the
// cell search, the end points of a two-point section and their box.
struct Section {
  float angle = 0.f;
  float c = 1.f, s = 0.f;  // cosine and sine of the direction
  int sc = 1, ss = 1;      // their signs, +1 for 0
  bool limit = false, outside = false;
  bool two_point = false;
  float x1 = 0.f, y1 = 0.f, x2 = 0.f, y2 = 0.f;
  float xref1 = 0.f, xref2 = 0.f, yref1 = 0.f, yref2 = 0.f;
  // The coordinates of the field's extent rise along X and along Y at the
  // grid position whose points are computed.
  bool x_rising = false, y_rising = false;
};

// Whether TAB(LO .. HI, G) never falls.
bool rising(const support::FArray<float, 2> &tab, int lo, int hi, int g) {
  for (int n = lo + 1; n <= hi; ++n)
    if (!(tab(n - 1, g) <= tab(n, g))) return false;
  return true;
}

// The first N of LO .. HI with TAB(N, G) >= V, 0 when there is none: a
// binary search over coordinates that never fall, a scan otherwise.
int first_at_least(const support::FArray<float, 2> &tab, int lo, int hi, float v, int g, bool sorted) {
  if (hi < lo || std::isnan(v)) return 0;
  if (sorted) {
    const float *first = &tab(lo, g), *last = first + (hi - lo) + 1;
    const float *at = std::lower_bound(first, last, v);
    return at == last ? 0 : lo + static_cast<int>(at - first);
  }
  for (int n = lo; n <= hi; ++n)
    if (tab(n, g) >= v) return n;
  return 0;
}

// The cell from which the section goes on at the point (X, Y), point K of
// grid position G: column I, row J (kept when the outside flag was already
// set), with the limit and outside flags.
void lenmailld(Section &sec, float x, float y, int &i, int &j, int k, int g) {
  const int nil = lh::NIL, nih = lh::NIH, njl = lh::NJL, njh = lh::NJH;
  auto axis = [&](const support::FArray<float, 2> &tab, int lo, int hi, float v, int sign, bool sorted, int &cell,
                  const char *out_text, const char *max_text) {
    const int found = first_at_least(tab, lo, hi, v, g, sorted);
    if (found == 0) {
      say({out_text, v, max_text, hi >= lo ? tab(hi, g) : 0.f});
      cell = hi;
      sec.outside = true;
    } else if (!sec.outside) {
      const int prev = std::max(found - 1, lo);
      if (std::abs(v - tab(found, g)) <= std::abs(v - tab(prev, g))) cell = sign > 0 ? found : prev;
      else cell = sign > 0 ? prev : std::max(found - 2, lo);
    }
  };
  axis(co::XXX, nil, nih, x, sec.sc, sec.x_rising, i, " Out of TRACE window X=", " XMAX=");
  axis(co::XXY, njl, njh, y, sec.ss, sec.y_rising, j, " Out of TRACE window Y=", " YMAX=");
  if (i >= nih && k != pa::NLMAX && sec.c != 0.f) {
    say({" Out of TRACE window, X limit reached", " after ", k, " points."});
    say({" Requested number of points : ", pa::NLMAX});
    say({" Computed X : ", co::XDSX(k, g), " XMIN : ", co::XXX(nil, g), " XMAX : ", co::XXX(nih, g)});
    sec.limit = true;
  }
  if (j >= njh && k != pa::NLMAX && sec.s != 0.f) {
    say({" Out of TRACE window, Y limit reached", "  after", k, " points."});
    say({" Requested number of points : ", pa::NLMAX});
    say({" Computed Y : ", co::XDSY(k, g), " YMIN : ", co::XXY(njl, g), " YMAX : ", co::XXY(njh, g)});
    sec.limit = true;
  }
}

// The end test of a two-point section on point P: a point past the box of
// the end points is brought back onto the end point whose coordinate is the
// crossed bound, and the section ends there. True when it ends.
bool end_test(const Section &sec, int p, int g) {
  auto &xs = co::XDSX, &ys = co::XDSY;
  const bool traced = rc::NVERBIA >= 1;
  if (traced && sec.x1 != sec.x2) {
    support::write_formatted(kStdout, "(' +++veriflen ZCVX1,ZCVX2,ZXREF1,ZXREF2,XDSX(JILOOP,J2LOOP)',5(2X,F12.3))",
                                      {sec.x1, sec.x2, sec.xref1, sec.xref2, xs(p, g)});
    support::write_formatted(kStdout, "(' +++veriflen ZCVY1,ZCVY2,ZYREF1,ZYREF2,XDSY(JILOOP,J2LOOP)',5(2X,F12.3))",
                                      {sec.y1, sec.y2, sec.yref1, sec.yref2, ys(p, g)});
  }
  const char *text = nullptr;
  if (sec.x1 != sec.x2 && xs(p, g) < sec.xref1) {
    xs(p, g) = sec.xref1;
    ys(p, g) = sec.xref1 == sec.x1 ? sec.y1 : sec.y2;
    text = " AP IF(XDSX(JILOOP,J2LOOP) < ZXREF1 Longueur de la derniere maille calculee ";
  } else if (sec.x1 != sec.x2 && xs(p, g) > sec.xref2) {
    xs(p, g) = sec.xref2;
    ys(p, g) = sec.xref2 == sec.x1 ? sec.y1 : sec.y2;
    text = " AP IF(XDSX(JILOOP,J2LOOP) > ZXREF2  Longueur de la derniere maille calculee ";
  } else if (ys(p, g) < sec.yref1) {
    ys(p, g) = sec.yref1;
    xs(p, g) = sec.yref1 == sec.y1 ? sec.x1 : sec.x2;
    text = sec.x1 != sec.x2 ? " AP IF(XDSY(JILOOP,J2LOOP) <= ZYREF1 Longueur de la derniere maille calculee "
                            : " AP IF(XDSY(JILOOP,J2LOOP) < ZYREF1 Longueur de la derniere maille calculee ";
  } else if (ys(p, g) > sec.yref2) {
    ys(p, g) = sec.yref2;
    xs(p, g) = sec.yref2 == sec.y1 ? sec.x1 : sec.x2;
    text = sec.x1 != sec.x2 ? " AP ELSE IF(XDSY(JILOOP,J2LOOP) >= ZYREF2  Longueur de la derniere maille calculee "
                            : " AP ELSE IF(XDSY(JILOOP,J2LOOP) > ZYREF2  Longueur de la derniere maille calculee ";
  } else {
    return false;
  }
  const float len = std::abs((xs(p, g) - xs(p - 1, g)) * sec.c) + std::abs((ys(p, g) - ys(p - 1, g)) * sec.s);
  pa::NLMAX = p;
  co::XDS(p, g) = co::XDS(p - 1, g) + len;
  co::XXDS(p - 1, g) = len;
  if (traced) {
    say({text, len});
    say({" Controles . NLMAX calcule : ", pa::NLMAX, " Grille N.", g});
    say({" Controles . Coord. conformes des extremites de la coupe demandees :"});
    say({" (", sec.x1, ",", sec.y1, ")   (", sec.x2, ",", sec.y2, ")"});
    say({" Controles . Coord. conformes des extremites de la coupe calculees :"});
    say({" (", xs(1, g), ",", ys(1, g), ")   (", xs(p, g), ",", ys(p, g), ")"});
    say({" xds xdsx xdsy ZCANGLE ZSANGLE ", sec.c, sec.s});
    const support::FArray<float, 2> *columns[] = {&co::XDS, &co::XXDS, &co::XDSX, &co::XDSY};
    const char *titles[] = {" **** XDS", " **** XXDS", " **** XDSX", " **** XDSY"};
    for (int t = 0; t < 4; ++t) {
      say({titles[t]});
      Line values;
      for (int q = 1; q <= p; ++q) values.emplace_back((*columns[t])(q, g));
      say(values);
    }
  }
  return true;
}

// The window test of a start-and-angle section on point P. True when the
// section ends there.
bool window_test(int p, int g) {
  const int jphext = modd_parameters::JPHEXT;
  const int iib = jphext + 1, iie = d1::NIMAX + jphext, iiu = d1::NIMAX + 2 * jphext;
  const int ijb = jphext + 1, ije = d1::NJMAX + jphext, iju = d1::NJMAX + 2 * jphext;
  const bool halo = rc::LPOINTG;
  const int bx = halo ? 1 : iib, ex = halo ? iiu : iie, by = halo ? 1 : ijb, ey = halo ? iju : ije;
  const float xlo = co::XXX(std::max(bx, lh::NIL), g), xhi = co::XXX(std::min(ex, lh::NIH), g);
  const float ylo = co::XXY(std::max(by, lh::NJL), g), yhi = co::XXY(std::min(ey, lh::NJH), g);
  const float x = co::XDSX(p, g), y = co::XDSY(p, g);
  if (x < xlo || x > xhi) {
    say({" Vertical section overflows postprocessing window: ", "X boundary reached after ", p, " points."});
    say({" Requested number of points: ", pa::NLMAX});
    say({" Computed X : ", x, " XMIN(NIL): ", co::XXX(lh::NIL, g), " XMAX(NIH): ", co::XXX(lh::NIH, g),
         " XMIN(1 or IIB): ", co::XXX(bx, g), " XMAX(IIE or IIU): ", co::XXX(ex, g)});
    pa::NLMAX = halo ? p : p - 1;
    say({" NLMAX APRES MODIF, NIDEBCOU NIL NIH ", pa::NLMAX, pa::NIDEBCOU, lh::NIL, lh::NIH});
    return true;
  }
  if (y < ylo || y > yhi) {
    say({" Vertical section overflows postprocessing window: ", "Y  boundary reached after ", p, " points."});
    say({" Requested number of points : ", pa::NLMAX});
    say({" Computed Y : ", y, " YMIN(NJL): ", co::XXY(lh::NJL, g), " YMAX(NJH): ", co::XXY(lh::NJH, g),
         " YMIN(1 or IJB): ", co::XXY(by, g), " YMAX(IJE or IJU): ", co::XXY(ey, g)});
    pa::NLMAX = halo ? p : p - 1;
    say({" NLMAX APRES MODIF, NJDEBCOU NJL NJH ", pa::NLMAX, pa::NJDEBCOU, lh::NJL, lh::NJH});
    return true;
  }
  return false;
}

// The section is abandoned: LPBREAD, after the lines given.
// The last line of a section refused for its origin or end points: the
// directive is abandoned, the session goes on.
constexpr char kRedefineOrigin[] = " -> DIRECTIVE ABANDONNEE : REDEFINISSEZ L' ORIGINE DE LA COUPE ";

void refuse(std::initializer_list<support::Item> why) {
  say(why);
  modd_alloc_fordiachro::LPBREAD = true;
}

// The loaded field's extent and the grid index I (J) lie within the
// coordinate tables.
bool column_in_grid(int i) { return i >= 1 && i <= co::XXX.extent(1); }
bool row_in_grid(int j) { return j >= 1 && j <= co::XXY.extent(1); }

// The grid tables and the loaded field's extent the section is computed
// against; false, with the message, when they are missing.
bool grid_and_field_ready() {
  namespace g1 = modd_grid1;
  if (!g1::XXHAT.allocated() || !g1::XYHAT.allocated() || !co::XXX.allocated() || !co::XXY.allocated() ||
      !co::XXDXHAT.allocated() || !co::XXDYHAT.allocated() || co::XXX.extent(2) < 7 || co::XXY.extent(2) < 7) {
    refuse({" veriflen_fordiachro : pas de grille en memoire ; coupe non calculee"});
    return false;
  }
  if (lh::NIL < 1 || lh::NJL < 1 || !column_in_grid(lh::NIH) || !row_in_grid(lh::NJH) || lh::NIL > lh::NIH ||
      lh::NJL > lh::NJH) {
    refuse({" veriflen_fordiachro : domaine du champ charge hors de la grille : I de", lh::NIL, " a", lh::NIH,
            " J de", lh::NJL, " a", lh::NJH, " ; coupe non calculee"});
    return false;
  }
  return true;
}

// The section tables, allocated afresh; their capacity.
int allocate_tables(bool latlon) {
  namespace g1 = modd_grid1;
  const int np = section_capacity(static_cast<int>(g1::XXHAT.extent(1)), static_cast<int>(g1::XYHAT.extent(1)));
  for (auto *t : {&co::XDS, &co::XXDS, &co::XDSX, &co::XDSY}) {
    if (t->allocated()) t->deallocate();
    t->resize(np, 7);
  }
  if (latlon) {
    for (auto *t : {&rc::XLATCV, &rc::XLONCV}) {
      if (t->allocated()) t->deallocate();
      t->resize(np);
    }
  }
  if (rc::NVERBIA >= 1) say({" ** veriflen LDEFCV2 LDEFCV2LL LDEFCV2IND ", cv::LDEFCV2, cv::LDEFCV2LL, cv::LDEFCV2IND});
  return np;
}

// The end points of a two-point section in metres, or none for a start
// and an angle. False when they cannot be placed.
bool end_points(Section &sec) {
  const int g0 = modd_nmgrid::NMGRID;
  if (cv::LDEFCV2) {
    cv::LDEFCV2CC = true;
    sec.x1 = cv::XIDEBCV, sec.y1 = cv::XJDEBCV, sec.x2 = cv::XIFINCV, sec.y2 = cv::XJFINCV;
  } else if (cv::LDEFCV2LL) {
    if (modd_conf::LCARTESIAN) {
      refuse({" LDEFCV2LL=T : une grille cartesienne n'a ni latitude ni longitude ; definissez la coupe en metres"
              " (LDEFCV2=T XIDEBCV= XJDEBCV= XIFINCV= XJFINCV=) ou en indices (LDEFCV2IND=T)"});
      return false;
    }
    model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, cv::XIDEBCVLL, cv::XJDEBCVLL, sec.x1, sec.y1);
    model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, cv::XIFINCVLL, cv::XJFINCVLL, sec.x2, sec.y2);
    cv::LDEFCV2CC = true;
  } else if (cv::LDEFCV2IND) {
    cv::LDEFCV2CC = true;
    if (!column_in_grid(cv::NIDEBCV) || !column_in_grid(cv::NIFINCV) || !row_in_grid(cv::NJDEBCV) ||
        !row_in_grid(cv::NJFINCV)) {
      refuse({" NIDEBCV,NJDEBCV,NIFINCV,NJFINCV EN DEHORS DE LA GRILLE ", cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV,
              cv::NJFINCV, " (1 -", static_cast<int>(co::XXX.extent(1)), " , 1 -", static_cast<int>(co::XXY.extent(1)),
              ")"});
      say({kRedefineOrigin});
      return false;
    }
    sec.x1 = co::XXX(cv::NIDEBCV, g0), sec.y1 = co::XXY(cv::NJDEBCV, g0);
    sec.x2 = co::XXX(cv::NIFINCV, g0), sec.y2 = co::XXY(cv::NJFINCV, g0);
  } else {
    cv::LDEFCV2CC = false;
  }
  sec.two_point = cv::LDEFCV2CC;
  return true;
}

// The plot window of the request, set to the field's extent while the
// section is computed.
struct PlotWindow {
  int iinf = 0, isup = 0, jinf = 0, jsup = 0;
  bool lcv = false;
  void restore() const {
    d1::NIINF = iinf, d1::NISUP = isup, d1::NJINF = jinf, d1::NJSUP = jsup;
    if (!lcv) rc::LCV = false;
  }
};

PlotWindow open_field_window(bool lcv_on_entry) {
  const PlotWindow saved{d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP, lcv_on_entry};
  if (!rc::LCV) rc::LCV = true;
  resolv_nijinf_nijsup();
  return saved;
}

// The direction, its cosine and sine (exactly 0 along the axes) and
// their signs.
void direction(Section &sec) {
  float angle = 0.f;
  if (sec.two_point) {
    angle = std::atan2(sec.y2 - sec.y1, sec.x2 - sec.x1);
    cv::XANGLECV = angle;
  } else {
    angle = (static_cast<float>(pa::NLANGLE) * kPi) / 180.f;
  }
  sec.angle = angle;
  sec.c = std::cos(angle);
  sec.s = std::sin(angle);
  if (rc::NVERBIA >= 1) say({" ** veriflen ZRANGLE,ZCANGLE,ZZSANGLE ", angle, sec.c, sec.s});
  if (sec.two_point) {
    const float d = (cv::XANGLECV / kPi) * 180.f;
    if (cv::XANGLECV == 0.f || d == 180.f) sec.s = 0.f;
    if (d == 90.f || d == 270.f) sec.c = 0.f;
  } else {
    if (pa::NLANGLE == 0 || pa::NLANGLE == 180) sec.s = 0.f;
    if (pa::NLANGLE == 90 || pa::NLANGLE == 270) sec.c = 0.f;
  }
  sec.sc = sec.c >= 0.f ? 1 : -1;
  sec.ss = sec.s >= 0.f ? 1 : -1;
}

// A two-point section: its start in metres, 500 points before the end
// cuts it, and the box of its end points.
void two_point_start(Section &sec) {
  pa::NLMAX = kTwoPointPoints;
  pa::XIDEBCOU = sec.x1;
  pa::XJDEBCOU = sec.y1;
  sec.xref1 = std::min(sec.x1, sec.x2), sec.xref2 = std::max(sec.x1, sec.x2);
  sec.yref1 = std::min(sec.y1, sec.y2), sec.yref2 = std::max(sec.y1, sec.y2);
  if (rc::NVERBIA >= 1) {
    say({" *** veriflen XIDEBCOU XJDEBCOU NLMAX AV calcul ZXREF1,ZXREF2,ZYREF1,ZYREF2"});
    say({" *** veriflen", pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, sec.xref1, sec.xref2, sec.yref1, sec.yref2});
    say({" ** veriflen ZRANGLE,ZCANGLE,ZZSANGLE ", sec.angle, sec.c, sec.s});
  }
}

// The origin within the field; each bound it fails said. True when it
// lies inside.
bool origin_inside(bool metres) {
  const int g0 = modd_nmgrid::NMGRID;
  bool inside = true;
  if (metres && cv::LDEFCV2LL && cv::LDEFCV2CC) {
    // Given in latitude and longitude: said in degrees.
    const float xl = co::XXX(lh::NIL, g0), xh = co::XXX(lh::NIH, g0);
    const float yl = co::XXY(lh::NJL, g0), yh = co::XXY(lh::NJH, g0);
    if (!(xl <= pa::XIDEBCOU && pa::XIDEBCOU <= xh && yl <= pa::XJDEBCOU && pa::XJDEBCOU <= yh)) {
      float lat1 = 0.f, lon1 = 0.f, lat2 = 0.f, lon2 = 0.f;
      model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, xl, yl, lat1, lon1);
      model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, xh, yh, lat2, lon2);
      say({" XIDEBCVLL,XJDEBCVLL EN DEHORS DU DOMAINE ", cv::XIDEBCVLL, cv::XJDEBCVLL, " (coins du domaine : (", lat1,
           ",", lon1, ") - (", lat2, ",", lon2, "))"});
      inside = false;
    }
  } else if (metres) {
    const float xl = co::XXX(lh::NIL, g0), xh = co::XXX(lh::NIH, g0);
    const float yl = co::XXY(lh::NJL, g0), yh = co::XXY(lh::NJH, g0);
    if (!(xl <= pa::XIDEBCOU && pa::XIDEBCOU <= xh)) {
      say({" XIDEBCOU EN DEHORS DES LIMITES en X ", pa::XIDEBCOU, " (", xl, " - ", xh, ")"});
      inside = false;
    }
    if (!(yl <= pa::XJDEBCOU && pa::XJDEBCOU <= yh)) {
      say({" XJDEBCOU EN DEHORS DES LIMITES en Y ", pa::XJDEBCOU, " (", yl, " - ", yh, ")"});
      inside = false;
    }
  } else {
    if (!(lh::NIL <= pa::NIDEBCOU && pa::NIDEBCOU <= lh::NIH)) {
      say({" NIDEBCOU EN DEHORS DES LIMITES en X ", pa::NIDEBCOU, " (", lh::NIL, " - ", lh::NIH, ")"});
      inside = false;
    }
    if (!(lh::NJL <= pa::NJDEBCOU && pa::NJDEBCOU <= lh::NJH)) {
      say({" NJDEBCOU EN DEHORS DES LIMITES en Y ", pa::NJDEBCOU, " (", lh::NJL, " - ", lh::NJH, ")"});
      inside = false;
    }
  }
  return inside;
}

// A start-and-angle section asks for at most as many points as the tables
// hold.
void fit_to_tables(const Section &sec, int np) {
  if (pa::NLMAX > np && !sec.two_point) {
    say({" NLMAX DEMANDE ", pa::NLMAX, " SUPERIEUR A LA CAPACITE DES TABLES DE LA COUPE ; NLMAX RAMENE A ", np});
    pa::NLMAX = np;
  }
}

// The points of grid position G, until the section ends; the first
// point, the steps along the cells, the end or window test and the cell
// search. True when the outside flag alone shortened the section.
bool grid_position_points(Section &sec, int g, int np, bool metres) {
  sec.limit = sec.outside = false;
  sec.x_rising = rising(co::XXX, lh::NIL, lh::NIH, g);
  sec.y_rising = rising(co::XXY, lh::NJL, lh::NJH, g);
  int i = lh::NIL, j = lh::NJL;
  float zix = 0.f, ziy = 0.f;
  if (metres) {
    co::XDSX(1, g) = pa::XIDEBCOU;
    co::XDSY(1, g) = pa::XJDEBCOU;
    lenmailld(sec, pa::XIDEBCOU, pa::XJDEBCOU, i, j, 1, g);
    zix = co::XXDXHAT(i, g), ziy = co::XXDYHAT(j, g);
    if (rc::NVERBIA >= 1) say({" veriflen XIDEBCOU,XJDEBCOU,ZIX,ZIY ", pa::XIDEBCOU, pa::XJDEBCOU, zix, ziy});
  } else {
    zix = co::XXDXHAT(sec.sc < 0 ? std::max(pa::NIDEBCOU - 1, lh::NIL) : pa::NIDEBCOU, g);
    ziy = co::XXDYHAT(sec.ss < 0 ? std::max(pa::NJDEBCOU - 1, lh::NJL) : pa::NJDEBCOU, g);
    co::XDSX(1, g) = co::XXX(pa::NIDEBCOU, g);
    co::XDSY(1, g) = co::XXY(pa::NJDEBCOU, g);
  }
  co::XDS(1, g) = 0.f;
  const int n = std::min(pa::NLMAX, np);
  for (int p = 2; p <= n; ++p) {
    co::XXDS(p - 1, g) = std::abs(zix * sec.c) + std::abs(ziy * sec.s);
    if (rc::NVERBIA >= 9)
      say({" **** veriflen boucle DO JILOOP=2,NLMAX, XXDS(JILOOP-1,J2LOOP)", co::XXDS(p - 1, g), p - 1,
           co::XXDS(1, g)});
    co::XDS(p, g) = co::XDS(p - 1, g) + co::XXDS(p - 1, g);
    co::XDSX(p, g) = co::XDSX(p - 1, g) + co::XXDS(p - 1, g) * sec.c;
    co::XDSY(p, g) = co::XDSY(p - 1, g) + co::XXDS(p - 1, g) * sec.s;
    if (sec.two_point ? end_test(sec, p, g) : window_test(p, g)) return false;
    lenmailld(sec, co::XDSX(p, g), co::XDSY(p, g), i, j, p, g);
    if (sec.limit || sec.outside) {
      say({" NLMAX AVANT MODIF ", pa::NLMAX, " pour grille ", g});
      pa::NLMAX = sec.limit ? p : p - 1;
      say({" NLMAX APRES MODIF ", pa::NLMAX});
      if (sec.limit && !metres)
        say({" NIDEBCOU,NJDEBCOU,NIL,NIH,NJL,NJH ", pa::NIDEBCOU, pa::NJDEBCOU, lh::NIL, lh::NIH, lh::NJL, lh::NJH});
      return !sec.limit;
    }
    zix = co::XXDXHAT(i, g), ziy = co::XXDYHAT(j, g);
  }
  // A section that ran to the end of the tables keeps what they hold.
  if (n < pa::NLMAX) pa::NLMAX = n;
  return false;
}

// The latitude and longitude of the mass points; the end of a section given in
// latitude and longitude moved to its last point when the field's edge cut it.
void latitudes_longitudes(int np, bool shortened) {
  const int n = std::min(pa::NLMAX, np);
  for (int p = 1; p <= n; ++p)
    model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, co::XDSX(p, 1), co::XDSY(p, 1), rc::XLATCV(p),
                             rc::XLONCV(p));
  if (rc::NVERBIA >= 1) {
    Line la{" *** LATCV "}, lo{" *** LONCV "};
    for (int p = 1; p <= n; ++p) la.emplace_back(rc::XLATCV(p)), lo.emplace_back(rc::XLONCV(p));
    say(la);
    say(lo);
  }
  if (shortened && cv::LDEFCV2LL && n >= 1) {
    say({" XIFINCVLL,XJFINCVLL EN DEHORS DU DOMAINE ", cv::XIFINCVLL, cv::XJFINCVLL, " ; coupe arretee en ",
         rc::XLATCV(n), rc::XLONCV(n)});
    cv::XIFINCVLL = rc::XLATCV(n);
    cv::XJFINCVLL = rc::XLONCV(n);
  }
}

}  // namespace

int section_capacity(int iiu, int iju) { return std::max(iiu, iju) + 100; }

void veriflen_fordiachro() {
  const bool lcv_on_entry = rc::LCV;
  const bool latlon = lcv_on_entry && !modd_conf::LCARTESIAN;
  if (!grid_and_field_ready()) return;
  const int np = allocate_tables(latlon);
  Section sec;
  if (!end_points(sec)) return;
  const PlotWindow window = open_field_window(lcv_on_entry);
  direction(sec);
  if (sec.two_point) two_point_start(sec);
  const bool metres = pa::XIDEBCOU != kUnset;
  if (!origin_inside(metres)) {
    // The directive is abandoned; the run goes on with its graphics open.
    refuse({kRedefineOrigin});
    if (sec.two_point) window.restore();
    return;
  }
  fit_to_tables(sec, np);
  bool shortened = false;
  for (int g = 1; g <= 7; ++g)
    if (grid_position_points(sec, g, np, metres)) shortened = true;
  if (latlon) latitudes_longitudes(np, shortened);
  // A two-point section gives the plot window back.
  if (sec.two_point) window.restore();
}

}  // namespace zephlot
