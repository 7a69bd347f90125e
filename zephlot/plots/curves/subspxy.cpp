// Spectra of SPXY groups: the shape of the group chooses the case (along K,
// along X, along Y), the record comment gives the wave-number step of the
// axis (index axis without it), and each pass of the dispatcher's loops
// over the processes, components, levels and times gives one frame of the
// kind the request names: values against the wave number (_SPO_), values
// times the step against the wavelength on a log axis (_OSPLO_), log-log
// (_LSPLO_, with the -5/3 mark under LM5S3), phase or modulus on a log
// axis (_PHALO_) or against the wave number (_PHAO_); with LPRINT the
// values of each frame go to FICVAL. With LSPSECT the group is a field of
// the window for the horizontal images and the section image.
#include "zephlot/plots/curves/subspxy.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "model_files/modd_cst.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/drawable_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/graphics/autograph.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/user_viewport.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_subspxy.hpp"
#include "zephlot/plots/vertical/precou_fordiachro.hpp"
#include "zephlot/plots/vertical/tracev_fordiachro.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace nc = modn_ncar;
namespace tit = modd_tit;
namespace kept = saved_subspxy;
using support::write_formatted;

constexpr float kNull = kNoValue;
constexpr float kTurn = 6.2831855f;

using spectra::Axis;
using spectra::Spectrum;
using Kind = spectra::CurveKind;

Kind kind() {
  if (rc::LSPO) return Kind::Spo;
  if (rc::LOSPLO) return Kind::Osplo;
  if (rc::LSPLO) return Kind::Lsplo;
  if (rc::LPHALO) return Kind::Phalo;
  if (rc::LPHAO) return Kind::Phao;
  return Kind::None;
}
bool log_kind(Kind k) { return k == Kind::Osplo || k == Kind::Lsplo || k == Kind::Phalo; }

char axis_letter(Axis a) { return a == Axis::K ? 'Z' : a == Axis::X ? 'X' : 'Y'; }
float &step_variable(Axis a) { return a == Axis::K ? kept::XOMEGAZ : a == Axis::X ? kept::XOMEGAX : kept::XOMEGAY; }

// Value I of the curve (component N, level K, time T, process P).
float value_at(const Spectrum &s, int i, int k, int t, int n, int p) {
  if (s.axis == Axis::K) return al::XVAR(1, 1, i, t, n, p);
  return s.along_i ? al::XVAR(i, 1, k, t, n, p) : al::XVAR(1, i, k, t, n, p);
}

bool usable(float v) { return !left_out_of_bounds(v); }

// Least and greatest usable value; false when there is none.
bool bounds(const std::vector<float> &v, float &lo, float &hi, bool positive_only = false) {
  const ValidExtremes e = valid_extremes(v, [&](float x) { return positive_only && !(x > 0.f); });
  if (e.any) lo = e.min, hi = e.max;
  return e.any;
}
// A window of equal bounds is opened so that the mapping exists.
void open(float &lo, float &hi) {
  if (lo != hi) return;
  if (lo > 0.f && hi > 0.f) lo *= 0.5f, hi *= 2.f;
  else lo -= 1.f, hi += 1.f;
}

// The step of the axis from the comment of process P, and the abscissae.
void read_step(Spectrum &s, int p) {
  const std::string comment =
      al::CCOMMENT.allocated() && p >= 1 && p <= al::CCOMMENT.extent(1) ? al::CCOMMENT(p) : std::string();
  const char letter = axis_letter(s.axis);
  float step = 0.f;
  const bool found = subspxy_detail::step_in_comment(comment, letter, step);
  if (s.axis == Axis::Y) trace({" **subspxy IOMEGA ", subspxy_detail::step_keyword_at(comment, letter)});
  const std::string name = std::string("Delta Omega") + letter;
  s.omega = false;
  if (found) {
    step_variable(s.axis) = step;
    if (s.axis != Axis::K)
      say({std::string(" trac\xc3\xa9 abscisse:j*OMEGA") + letter + " ou 2pi/j*OMEGA" + letter + " avec OMEGA" + letter + "=", step});
    if (step != 0.f) {
      s.omega = true;
    } else {
      say({s.axis == Axis::K ? " Delta OmegaZ (pulsation)  =  0"
           : s.axis == Axis::X ? " Delta OmegaX (pulsation) = 0"
                               : " Delta OmegaY (pulsation) = 0 "});
      say({" On trace en indices de tableau"});
    }
  } else {
    say({" " + name + " (pulsation) non trouve dans le champ commentaire "});
    say({" On trace en indices de tableau"});
  }
  const float pi = modd_cst::XPI != 0.f ? modd_cst::XPI : 3.14159265f;
  s.w1.assign(static_cast<std::size_t>(s.n), 0.f);
  s.wl.assign(static_cast<std::size_t>(s.n), 0.f);
  for (int j = 1; j <= s.n; ++j) {
    const auto jj = static_cast<std::size_t>(j - 1);
    if (s.omega) {
      s.w1[jj] = static_cast<float>(j) * step;
      s.wl[jj] = 2.f * pi / (static_cast<float>(j) * step);
    } else {
      s.w1[jj] = s.wl[jj] = static_cast<float>(j);
    }
  }
  s.factor = s.omega ? step : 1.f;
}

// The abscissa bounds of a frame: the wavelengths for the logarithmic kinds
// along X or Y (those that are not positive become gaps), else the wave
// numbers.
void abscissa_bounds(Spectrum &s, Kind k) {
  if (s.axis == Axis::K || !log_kind(k)) {
    bounds(s.w1, s.zmin, s.zmax);
    return;
  }
  s.zmax = *std::max_element(s.wl.begin(), s.wl.end());
  float lo = s.zmax;
  bool any = false;
  for (float &x : s.wl) {
    if (x > 0.f && (!any || x < lo)) lo = x, any = true;
    if (x <= 0.f) x = kNull;
  }
  s.zmin = any ? lo : s.zmax;
}

void draw_curve(std::vector<float> &x, std::vector<float> &y, float set_value) {
  c_agsetf("SET.", set_value);
  int n = static_cast<int>(std::min(x.size(), y.size()));
  if (n < 1) return;
  ezxy_(x.data(), y.data(), &n, "\0", 1);
  c_sflush();
}

// Missing values become gaps of the curve.
std::vector<float> with_gaps(const std::vector<float> &v) {
  std::vector<float> out = v;
  for (float &x : out)
    if (!usable(x)) x = kNull;
  return out;
}

void zero_line(float zmin, float zmax) {
  gset_clip_ind(GIND_CLIP);
  gset_linetype(2);
  c_frstpt(zmin, 0.f);
  c_vector(zmax, 0.f);
  c_sflush();
  gset_linetype(1);
}

// The -5/3 mark in the upper right corner of the viewport in force.
void mark_five_thirds() {
  const gks::Mapping m = gks::getset();
  say({"out GETSET", m.vl, m.vr, m.vb, m.vt, m.wl, m.wr, m.wb, m.wt, m.mode});
  c_set(m.vr - 0.3f, m.vr - 0.05f, m.vt - 0.3f, m.vt - 0.05f, 0.f, 5.f, 0.f, 5.f, 1);
  c_frstpt(3.f, 0.f);
  c_vector(0.f, 5.f);
  c_sflush();
  gset_char_ht(0.2);
  Gpoint at{0.5f, 4.6f};
  gtext(&at, "-5/3");
}

// A log mapping of the values V: true when some are positive and not all
// equal; the non-positive values become gaps.
bool positive_values(std::vector<float> &v, float &lo, float &hi, const char *none, const char *constant) {
  if (!bounds(v, lo, hi) || hi <= 0.f) {
    say({none});
    return false;
  }
  bounds(v, lo, hi, true);
  if (lo == hi) {
    say({constant, lo});
    return false;
  }
  for (float &x : v)
    if (x <= 0.f) x = kNull;
  return true;
}

// The axis labels of a frame.
void labels(const Spectrum &s, Kind k, bool imaginary_curve) {
  c_set(0.f, 0.9f, 0.f, 0.9f, 0.f, 0.9f, 0.f, 0.9f, 1);
  std::string xl, yl;
  float y = 0.85f;
  const int nloopn = rc::NLOOPN;
  if (s.axis == Axis::K) {
    switch (k) {
      case Kind::Spo: xl = s.omega ? ":PGL:X:PRL:Z:" : ":PRU:Ind(:PRL:Z:PRU:):"; yl = imaginary_curve ? ":PRU:(I):" : ":PRU:(R):"; break;
      case Kind::Osplo: xl = ":PRU:Log(:PGL:X:PRL:Z:PRU:):"; yl = ":PGL:X:PRU:*(R):"; break;
      case Kind::Lsplo: xl = ":PRU:Log(:PGL:X:PRL:Z:PRU:):"; yl = ":PRU:Log(R):"; break;
      case Kind::Phalo: xl = ":PRU:Log(:PGL:X:PRL:Z:PRU:):"; yl = ":PRU:Phase:"; break;
      case Kind::Phao: xl = ":PGL:X:PRL:Z:"; yl = ":PRU:Phase:"; break;
      case Kind::None: return;
    }
  } else {
    const std::string a = s.axis == Axis::X ? "X" : "Y";
    gset_clip_ind(GIND_NO_CLIP);
    const bool im = nloopn == 2;
    switch (k) {
      case Kind::Spo: xl = ":PGL:X:PRL:" + a + ":"; yl = im ? ":PRU:(I):" : ":PRU:(R):"; y = 0.87f; break;
      case Kind::Osplo: xl = ":PRL:K:PRL:" + a + ":PRU:"; yl = im ? ":PGL:X:PRU:*(I):" : ":PGL:X:PRU:*(R):"; y = 0.87f; break;
      case Kind::Lsplo: xl = ":PRL:K:PRL:" + a + ":PRU:"; yl = im ? ":PRU:(I):" : ":PRU:(R):"; y = 0.87f; break;
      case Kind::Phalo: xl = ":PRL:K:PRL:" + a + ":PRU:"; yl = im ? ":PRU:Module:" : ":PRU:Phase:"; break;
      case Kind::Phao: xl = ":PGL:X:PRL:" + a + ":"; yl = im ? ":PRU:K*Module:" : ":PRU:Phase:"; break;
      case Kind::None: break;
    }
  }
  if (!xl.empty()) c_plchhq(0.9f, 0.05f, xl.c_str(), 0.015f, 0.f, 1.f);
  if (!yl.empty()) c_plchhq(0.f, y, yl.c_str(), 0.015f, 0.f, -1.f);
}

void titles() {
  struct Slot {
    const char *name;
    std::string preset;
    TitlePlace at;
  };
  // The spectra's own sizes: 0.008 for every top title unless set; the
  // bottom titles in fixed sizes, whatever their size settings hold.
  const auto top = [](TitleSlot s) {
    TitlePlace d = built_in_place(s);
    d.size = 0.008f;
    return title_place(s, d);
  };
  const auto bottom = [](TitleSlot s, float size) {
    TitlePlace p = title_place(s);
    p.size = size;
    return p;
  };
  const Slot slots[] = {
      {"CTITT1", "", top(TitleSlot::T1)},
      {"CTITT2", "", top(TitleSlot::T2)},
      {"CTITT3", "", top(TitleSlot::T3)},
      {"CTITB1", support::adjustl(rc::CTIMEC), bottom(TitleSlot::B1, 0.009f)},
      {"CTITB2", "", bottom(TitleSlot::B2, 0.007f)},
      {"CTITB3", "", bottom(TitleSlot::B3, 0.007f)},
  };
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  for (const Slot &s : slots) {
    std::string text = support::fit(s.preset, 60);
    resolv_tit(s.name, text);
    if (support::is_blank(text)) {
      if (std::string_view(s.name) == "CTITT1") {
        const std::string t = std::string(support::trim(support::adjustl(rc::CGROUP))) + "  K =" +
                              support::format("(I3)", {rc::NLOOPK});
        c_plchhq(0.05f, 0.98f, t.c_str(), 0.015f, 0.f, -1.f);
      }
      continue;
    }
    c_plchhq(s.at.x, s.at.y, text.c_str(), s.at.size, 0.f, -1.f);
  }
  if (nc::LDATFILE) datfile_fordiachro();
  gset_clip_ind(GIND_CLIP);
}

// The viewport of the case: the user's horizontal one (LVPTUSER) along X
// or Y, else 0.1 to 0.9 both ways.
Viewport spectrum_viewport(const Spectrum &s) {
  if (s.axis != Axis::K)
    if (const auto user = horizontal_user_viewport()) return *user;
  return {0.1f, 0.9f, 0.1f, 0.9f};
}

// The mapping of a frame (viewport of the case) with the ordinate bounds.
void frame_setup(const Spectrum &s, float zzmin, float zzmax) {
  const Viewport v = spectrum_viewport(s);
  float lo = s.zmin, hi = s.zmax, b = zzmin, t = zzmax;
  open(lo, hi), open(b, t);
  c_set(v.l, v.r, v.b, v.t, lo, hi, b, t, 1);
  // The package's own background (perimeter and ticks), which the XY and
  // mask curves switch off for their own axes.
  c_agsetf("BAC.", 1.f);
  c_agsetf("FRA.", 2.f);
  c_agsetc("LAB/NAME.", "B");
  c_agsetr("LAB/SU.", 1.f);
  c_agsetc("LAB/NAME.", "L");
  c_agsetr("LAB/SU.", 1.f);
  c_pcsetc("FC", ":");
}

void set_mapping(const Spectrum &s, float xlo, float xhi, float ylo, float yhi, int type) {
  const Viewport v = spectrum_viewport(s);
  open(xlo, xhi), open(ylo, yhi);
  c_set(v.l, v.r, v.b, v.t, xlo, xhi, ylo, yhi, type);
}

std::vector<float> log10_of(const std::vector<float> &v) {
  std::vector<float> out(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = usable(v[i]) && v[i] > 0.f ? std::log10(v[i]) : kNull;
  return out;
}

// One frame of a spectrum: the values it draws (along X or Y those of
// component NLOOPN, along K the real part), the two components, and the
// ordinate bounds.
struct Frame {
  Spectrum &s;
  Kind k;
  std::vector<float> &v;
  const std::vector<float> &r, &im;
  float zzmin = 0.f, zzmax = 1.f;

  bool along_k() const { return s.axis == Axis::K; }
};

// The mapping of the frame from the bounds of its values.
void start_frame(Frame &f) {
  bounds(f.v, f.zzmin, f.zzmax);
  frame_setup(f.s, f.zzmin, f.zzmax);
}

// The values against the wave number, missing ones as gaps.
void values_curve(Frame &f) {
  std::vector<float> y = with_gaps(f.v);
  draw_curve(f.s.w1, y, 4.f);
}

// The imaginary part along K, in a frame of its own after the real part's.
void imaginary_frame(Frame &f) {
  frame();
  float lo = 0.f, hi = 1.f;
  bounds(f.im, lo, hi);
  set_mapping(f.s, f.s.zmin, f.s.zmax, lo, hi, 1);
  std::vector<float> yi = with_gaps(f.im);
  draw_curve(f.s.w1, yi, 4.f);
  labels(f.s, f.k, true);
}

// _SPO_: the values against the wave number, with the zero line along X
// or Y; along K the real part, labelled, then the imaginary part when the
// group has it.
void draw_spo(Frame &f) {
  values_curve(f);
  if (!f.along_k()) {
    zero_line(f.s.zmin, f.s.zmax);
    return;
  }
  labels(f.s, f.k, false);
  if (f.s.nc >= 2) imaginary_frame(f);
}

// _OSPLO_: the values times the step, against the wavelength on a log axis
// along X or Y (with the zero line), against the log of the wave number
// along K.
void draw_osplo(Frame &f) {
  std::vector<float> u = with_gaps(f.v);
  for (float &x : u)
    if (x != kNull) x *= f.s.factor;
  bounds(u, f.zzmin, f.zzmax);
  if (f.along_k()) {
    std::vector<float> lx = log10_of(f.s.w1);
    set_mapping(f.s, std::log10(f.s.zmin), std::log10(f.s.zmax), f.zzmin, f.zzmax, 1);
    draw_curve(lx, u, 4.f);
    labels(f.s, f.k, false);
    return;
  }
  say({" ZZMIN,ZZMAX *omega ", f.zzmin, f.zzmax});
  set_mapping(f.s, f.s.zmin, f.s.zmax, f.zzmin, f.zzmax, 3);
  draw_curve(f.s.wl, u, 4.f);
  zero_line(f.s.zmin, f.s.zmax);
}

// _LSPLO_: the positive values on log-log axes, against the wavelength
// along X or Y, against the wave number along K, with the -5/3 mark under
// LM5S3. False when no value is positive or all are equal.
bool draw_lsplo(Frame &f) {
  const bool imaginary = !f.along_k() && rc::NLOOPN == 2;
  std::vector<float> y = with_gaps(f.v);
  if (!positive_values(y, f.zzmin, f.zzmax, imaginary ? " LSPLO partie imaginaire <=0" : " LSPLO partie reelle <=0",
                       imaginary ? " LSPLO partie imaginaire>0 cst " : " LSPLO partie reelle>0 cst "))
    return false;
  if (!f.along_k()) say({" ZZMIN,ZZMAX corrig\xc3\xa9s ", f.zzmin, f.zzmax});
  set_mapping(f.s, f.s.zmin, f.s.zmax, f.zzmin, f.zzmax, 4);
  draw_curve(f.along_k() ? f.s.w1 : f.s.wl, y, 2.f);
  // Along K the labels come before the mark, which then stands in the
  // corner of the labels' viewport.
  if (f.along_k()) labels(f.s, f.k, false);
  if (rc::LM5S3) mark_five_thirds();
  return true;
}

// The phase along K, atan2(I, R), in place of the real part: on a log
// axis of the wave number (_PHALO_) or against it (_PHAO_).
void phase_along_k(Frame &f) {
  for (std::size_t i = 0; i < f.v.size(); ++i)
    f.v[i] = usable(f.v[i]) && usable(f.im[i]) ? std::atan2(f.im[i], f.v[i]) : kNull;
  bounds(f.v, f.zzmin, f.zzmax);
  std::vector<float> y = f.v;
  if (f.k == Kind::Phalo) {
    std::vector<float> lx = log10_of(f.s.w1);
    set_mapping(f.s, std::log10(f.s.zmin), std::log10(f.s.zmax), f.zzmin, f.zzmax, 1);
    draw_curve(lx, y, 4.f);
  } else {
    set_mapping(f.s, f.s.zmin, f.s.zmax, f.zzmin, f.zzmax, 1);
    draw_curve(f.s.w1, y, 4.f);
  }
  labels(f.s, f.k, false);
}

// The phase along X or Y, unwrapped, in place of the values: against the
// wavelength on a log axis (_PHALO_) or against the wave number (_PHAO_).
void phase_along_xy(Frame &f) {
  f.v = subspxy_detail::phase(f.r, f.im);
  bounds(f.v, f.zzmin, f.zzmax);
  say({" ZZMIN,ZZMAX de la phase ", f.zzmin, f.zzmax});
  std::vector<float> y = with_gaps(f.v);
  if (f.k == Kind::Phalo) {
    set_mapping(f.s, f.s.zmin, f.s.zmax, f.zzmin, f.zzmax, 3);
    draw_curve(f.s.wl, y, 4.f);
  } else {
    set_mapping(f.s, f.s.zmin, f.s.zmax, f.zzmin, f.zzmax, 1);
    draw_curve(f.s.w1, y, 4.f);
  }
}

// The modulus along X or Y, in place of the values (times the wavelength
// for _PHAO_), on log-log axes against the wavelength, with the -5/3 mark
// under LM5S3.
void modulus_along_xy(Frame &f) {
  for (std::size_t i = 0; i < f.v.size(); ++i) {
    const bool ok = usable(f.r[i]) && usable(f.im[i]);
    f.v[i] = ok ? std::sqrt(f.r[i] * f.r[i] + f.im[i] * f.im[i]) : kNull;
    if (f.k == Kind::Phao && ok) f.v[i] = f.s.wl[i] == kNull ? kNull : f.v[i] * f.s.wl[i];
  }
  std::vector<float> y = f.v;
  if (!positive_values(y, f.zzmin, f.zzmax, " Module nul : representation logarithmique impossible",
                       " Module constant : representation logarithmique impossible "))
    return;
  say({f.k == Kind::Phalo ? " ZZMIN,ZZMAX du module " : " ZZMIN,ZZMAX de K*Module ", f.zzmin, f.zzmax});
  float lo = 0.f, hi = 0.f;
  std::vector<float> x = f.s.wl;
  for (float &w : x)
    if (w <= 0.f) w = kNull;
  bounds(x, lo, hi, true);
  set_mapping(f.s, lo, hi, f.zzmin, f.zzmax, 4);
  draw_curve(x, y, 4.f);
  if (rc::LM5S3) mark_five_thirds();
}

// _PHALO_ and _PHAO_, which need the imaginary part: the phase (along X or
// Y, the frame of the first component), or the modulus (the frame of the
// second).
void draw_phase(Frame &f) {
  if (f.s.nc < 2) {
    say({" Absence partie imaginaire. Representation impossible sous cette forme"});
    return;
  }
  if (f.along_k()) phase_along_k(f);
  else if (rc::NLOOPN == 1) phase_along_xy(f);
  else if (rc::NLOOPN == 2) modulus_along_xy(f);
}

// The curve of the kind of the frame. False for a frame skipped.
bool draw_kind(Frame &f) {
  switch (f.k) {
    case Kind::Spo: draw_spo(f); return true;
    case Kind::Osplo: draw_osplo(f); return true;
    case Kind::Lsplo: return draw_lsplo(f);
    case Kind::Phalo:
    case Kind::Phao: draw_phase(f); return true;
    case Kind::None: return true;
  }
  return true;
}

// One frame along X or Y, V the values of component NLOOPN, R and IM those
// of the two components: the curve of the kind, the labels and titles.
// Without the step only the values are drawn, in array indices. False for
// a skipped frame.
bool draw_frame_xy(Spectrum &s, Kind k, std::vector<float> &v, const std::vector<float> &r,
                   const std::vector<float> &im) {
  Frame f{s, k, v, r, im};
  start_frame(f);
  if (!s.omega) {
    if (k == Kind::Spo) values_curve(f);
    frame();
    return true;
  }
  if (!draw_kind(f)) return false;
  labels(s, k, false);
  titles();
  frame();
  return true;
}

// One frame along K (two for the imaginary part of _SPO_), R and IM the two
// components; the kind labels its own frame. Without the step only _SPO_
// is drawn, in array indices.
void draw_frame_k(Spectrum &s, Kind k, std::vector<float> &r, const std::vector<float> &im) {
  Frame f{s, k, r, r, im};
  start_frame(f);
  if (s.omega || k == Kind::Spo) draw_kind(f);
  frame();
}

// The values of a frame in FICVAL.
void listing(const Spectrum &s, const std::vector<float> &real, const std::vector<float> &v) {
  const int unit = values_file_unit();
  if (unit < 0) return;
  const int p = rc::NLOOPP, t = modd_pt_for_ch_fordiachro::NLOOPT;
  const std::string title =
      al::CTITRE.allocated() && p >= 1 && p <= al::CTITRE.extent(1) ? support::fit(al::CTITRE(p), 25) : std::string(25, ' ');
  write_formatted(unit, "('SP  ','G:',A16,' P:',A25,' T:',F8.0,'s')", {support::fit(rc::CGROUP, 16), title, al::XTRAJT(t, 1)});
  const std::string key = std::string("DOMEGA") + axis_letter(s.axis);
  const float shown = s.omega || s.axis == Axis::K ? s.factor : step_variable(s.axis);
  const std::string head = s.nc < 2 ? "'Partie reelle uniquement     " : "'Parties reelle + imaginaire  ";
  write_formatted(unit, "(" + head + key + "= ',F6.1" + (s.omega ? "" : ",' -> Trace en indices de grille'") + ")", {shown});
  const char count = s.axis == Axis::K ? 'K' : s.axis == Axis::X ? 'I' : 'J';
  write_formatted(unit, std::string("('NBVAL en ") + count + " ',i4 )", {s.n});
  auto val = [](float x) { return x == kNull ? nc::XSPVAL : x; };
  if (s.nc < 2) {
    write_formatted(unit, "(36('*'))", {});
    write_formatted(unit, std::string("(10X,'X(") + count + ")',9X,'Y(VAL.R)')", {});
    write_formatted(unit, "(36('*'))", {});
    for (int i = 1; i <= s.n; ++i)
      write_formatted(unit, "(I4,2X,F8.1,(5X,E15.8))", {i, s.w1[static_cast<std::size_t>(i - 1)], val(v[static_cast<std::size_t>(i - 1)])});
    write_formatted(unit, "(36('*'))", {});
    return;
  }
  write_formatted(unit, "(55('*'))", {});
  write_formatted(unit, std::string("(10X,'X(=") + count + ")',8X,'Y(VAL.R)',11X,'Y(VAL.Im)')", {});
  write_formatted(unit, "(55('*'))", {});
  for (int i = 1; i <= s.n; ++i)
    write_formatted(unit, "(I4,2X,F8.1,2(5X,E15.8))",
                    {i, s.w1[static_cast<std::size_t>(i - 1)], val(real[static_cast<std::size_t>(i - 1)]),
                     val(v[static_cast<std::size_t>(i - 1)])});
  write_formatted(unit, "(55('*'))", {});
}

// The section definition: false (with the messages) when it is missing.
bool section_defined() {
  namespace pa = modn_para;
  const bool missing = pa::NLMAX < 2 || pa::NLANGLE < 0 || pa::NLANGLE > 360 ||
                       (pa::NIDEBCOU < 1 && pa::XIDEBCOU == -999.f) || (pa::NJDEBCOU < 1 && pa::XJDEBCOU == -999.f);
  const char *ints = "(' NIDEBCOU:',I5,' NJDEBCOU:',I5,' NLMAX: ',I6,' NLANGLE:',I5,' PROFILE: ',I5)";
  if (missing) {
    say({" DEFINISSEZ D'ABORD NIDEBCOU, NJDEBCOU,", " NLMAX, NLANGLE (Pour CV + PV), PROFILE (Pour PV)"});
    say({"                  ou XIDEBCOU, XJDEBCOU"});
    say({" PUIS RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
    say({" VALEURS ACTUELLES: "});
    write_formatted(kStdout, ints, {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
    return false;
  }
  say({" VALEURS DES PARAMETRES DE DEFINITION DE LA COUPE", " ou DU PROFIL :"});
  if (pa::XIDEBCOU == -999.f && pa::XJDEBCOU == -999.f) {
    write_formatted(kStdout, ints, {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
    say({" ( Pour le 1D, mettre Obligatoirement ", "NLMAX=2 et LPOINTG=T )"});
  } else {
    write_formatted(kStdout, "(' XIDEBCOU:',F7.1,' XJDEBCOU:',F7.1,' NLMAX: ',I6,' NLANGLE:',I5,' PROFILE: ',I5)",
                    {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLMAX, pa::NLANGLE, rc::NPROFILE});
  }
  return true;
}

void release_heights() {
  if (modd_cvert::XWORKZ.allocated()) modd_cvert::XWORKZ.deallocate();
  if (modd_cvert::XWZ.allocated()) modd_cvert::XWZ.deallocate();
}

int extent(int d) { return al::XVAR.allocated() ? static_cast<int>(al::XVAR.extent(d)) : 0; }

}  // namespace

namespace spectra {

Case entry() {
  namespace d1 = modd_dim1;
  say({"SUBSPSY entree NIMAX NJMAX NIL NJL NIH NJH NKL NKH", d1::NIMAX, d1::NJMAX, lh::NIL, lh::NJL, lh::NIH, lh::NJH,
       lh::NKL, lh::NKH});
  kept::LSPX = kept::LSPY = kept::LSPZ = false;
  kept::LSPSECTXY = kept::LSPSECTXZ = kept::LSPSECTYZ = false;
  if (!al::XVAR.allocated()) return Case::None;
  const int ii = extent(1), ij = extent(2), ik = extent(3);
  if (rc::LSPSECT) return Case::Field;
  if (ij == 1 && ii == 1) return ik > 1 ? Case::AlongK : Case::None;
  if (ij > 1 && ii > 1) {
    say({" SUBSPXY : spectre a deux dimensions horizontales (", ii, " x ", ij, ") : rien n'est trace sans LSPSECT=T"});
    return Case::None;
  }
  if (ij > 1) return Case::AlongY;
  return lh::NJL == lh::NJH ? Case::AlongX : Case::AlongYStoredAlongI;
}

Curves::Curves(Case c) : kind_(kind()) {
  const int ii = extent(1), ij = extent(2), ik = extent(3);
  s_.nc = extent(5);
  if (c == Case::AlongK) {
    say({" unidimensionnel1: II,IJ,IK=", ii, ij, ik});
    kept::LSPZ = true;
    s_.axis = Axis::K, s_.n = ik;
  } else {
    say({" unidimensionnel2: II,IJ,IK=", ii, ij, ik});
    if (c == Case::AlongX) {
      kept::LSPX = true, s_.axis = Axis::X, s_.n = ii, s_.along_i = true;
      say({"cas LPSX=", kept::LSPX});
    } else if (c == Case::AlongYStoredAlongI) {
      kept::LSPY = true, s_.axis = Axis::Y, s_.n = ii, s_.along_i = true;
      say({"cas anormal LPSY=", kept::LSPY});
    } else {
      kept::LSPY = true, s_.axis = Axis::Y, s_.n = ij, s_.along_i = false;
      say({"cas normal LPSY=", kept::LSPY});
    }
    trace({" **subspxy LSPX,LSPY ", kept::LSPX, kept::LSPY});
  }
  if (kind_ == Kind::None)
    say({" SUBSPXY : aucun type de courbe demande (_SPO_, _OSPLO_, _LSPLO_, _PHALO_ ou _PHAO_) :"
         " les cadres restent sans courbe"});
}

void Curves::start_process(int jloopp, int kloop, int p, void (*loadunitit)(int, int)) {
  if (!along_k()) say({"subspxy NLOOPP", p});
  loadunitit(jloopp, kloop);
  read_step(s_, p);
  wavelengths_ = s_.wl;
  if (along_k()) {
    abscissa_bounds(s_, kind_);
  } else if (s_.omega) {
    Spectrum bounds_of = s_;
    abscissa_bounds(bounds_of, kind_);
    say({" ZMIN,ZMAX ", bounds_of.zmin, bounds_of.zmax});
  }
}

bool Curves::start_component(int n) {
  say({"subspxy NLOOPN", n});
  if (n < 1 || n > s_.nc) {
    say({" SUBSPXY : composante ", n, " absente du groupe ; ignoree"});
    return false;
  }
  rc::NLOOPN = n;
  return true;
}

std::vector<int> Curves::levels(int kloop, int n) const {
  const int nn = std::clamp(n, 1, rc::kNColumns), ik = extent(3);
  std::vector<int> asked;
  for (int jk = 1; jk <= std::clamp(rc::NBLVLKDIA(kloop, nn), 0, rc::kMaxLevelEntries); ++jk)
    asked.push_back(rc::NLVLKDIA(jk, kloop, nn));
  if (asked.empty()) asked.push_back(lh::NKL);
  std::vector<int> held;
  for (int level : asked) {
    const int kk = ik == 1 ? 1 : level - lh::NKL + 1;
    if (kk < 1 || kk > ik) say({" SUBSPXY : niveau ", level, " absent du groupe ; ignore"});
    else held.push_back(level);
  }
  return held;
}

void Curves::start_times(bool range) const {
  if (along_k()) return;
  say({range ? "subspxy boucle temps " : "subspxy temps ", range});
}

void Curves::draw(int t, int level, bool range) {
  if (along_k()) draw_along_k(t);
  else draw_along_xy(t, level, range);
}

void Curves::draw_along_k(int t) {
  const int p = rc::NLOOPP, ik = s_.n;
  std::vector<float> r(static_cast<std::size_t>(ik)), im(static_cast<std::size_t>(ik), kNull);
  for (int i = 1; i <= ik; ++i) {
    r[static_cast<std::size_t>(i - 1)] = value_at(s_, i, 1, t, 1, p);
    if (s_.nc >= 2) im[static_cast<std::size_t>(i - 1)] = value_at(s_, i, 1, t, 2, p);
  }
  const std::vector<float> real = r;
  draw_frame_k(s_, kind_, r, im);
  if (rc::LPRINT) listing(s_, real, s_.nc >= 2 && kind_ == Kind::Spo ? im : r);
}

void Curves::draw_along_xy(int t, int level, bool range) {
  const int p = rc::NLOOPP, n = rc::NLOOPN;
  rc::NLOOPK = level;
  const int kk = extent(3) == 1 ? 1 : level - lh::NKL + 1;
  std::vector<float> v(static_cast<std::size_t>(s_.n)), r(v.size()), im(v.size(), kNull);
  for (int i = 1; i <= s_.n; ++i) {
    const auto ii1 = static_cast<std::size_t>(i - 1);
    v[ii1] = value_at(s_, i, kk, t, n, p);
    r[ii1] = value_at(s_, i, kk, t, 1, p);
    if (s_.nc >= 2) im[ii1] = value_at(s_, i, kk, t, 2, p);
  }
  s_.wl = wavelengths_;
  abscissa_bounds(s_, kind_);
  float zzmin = 0.f, zzmax = 0.f;
  bounds(v, zzmin, zzmax);
  if (range) say({" ZMIN,ZMAX,ZZMIN,ZZMAX initiaux ", s_.zmin, s_.zmax, zzmin, zzmax});
  else say({" ZZMIN,ZZMAX initiaux ", zzmin, zzmax});
  const bool drawn = draw_frame_xy(s_, kind_, v, r, im);
  if (drawn && rc::LPRINT && !(s_.nc == 2 && n == 1)) listing(s_, r, v);
}

void announce_field() { say({" bidimensionnel: II,IJ,IK=", extent(1), extent(2), extent(3)}); }

bool field_drawable() {
  const int ii = extent(1), ij = extent(2);
  if (ii > 1 && ij > 1) return true;
  say({" SUBSPXY : LSPSECT=T trace le spectre comme un champ de la fenetre, mais il n'a qu'une dimension (II,IJ=", ii,
       ij, ") : rien n'est trace ; LSPSECT=F pour sa courbe"});
  return false;
}

void copy_field_window(support::FArray<float, 3> &work, int t, int n, int p) {
  namespace d1 = modd_dim1;
  for (int k = 1; k <= work.extent(3); ++k)
    for (int j = 1; j <= work.extent(2); ++j)
      for (int i = 1; i <= work.extent(1); ++i) {
        const int gi = d1::NIINF - lh::NIL + i, gj = d1::NJINF - lh::NJL + j;
        const bool in = gi >= 1 && gi <= extent(1) && gj >= 1 && gj <= extent(2) && k <= extent(3);
        work(i, j, k) = in ? al::XVAR(gi, gj, k, t, n, p) : nc::XSPVAL;
      }
}

bool field_bounds_on_grid() {
  const GridExtents grid = current_grid_extents();
  return lh::NIL >= 1 && lh::NJL >= 1 && lh::NIH <= grid.iiu && lh::NJH <= grid.iju;
}

bool field_levels_on_grid() {
  const GridExtents grid = current_grid_extents();
  if (lh::NKL >= 1 && lh::NKH <= grid.iku) return true;
  say({" SUBSPXY : niveaux K de", lh::NKL, " a", lh::NKH, " hors des", grid.iku,
       " niveaux de la grille ; pas de trace en champ"});
  al::LPBREAD = true;
  return false;
}

void refuse_field_section_off_grid() {
  if (!section_defined()) {
    al::LPBREAD = true;
    return;
  }
  veriflen_fordiachro();
  if (al::LPBREAD) return;
  const GridExtents grid = current_grid_extents();
  say({" SUBSPXY : sous-domaine I de", lh::NIL, " a", lh::NIH, " J de", lh::NJL, " a", lh::NJH,
       " hors de la grille de", grid.iiu, " x", grid.iju, " points ; pas de trace en champ"});
  al::LPBREAD = true;
}

bool draw_field_section(support::FArray<float, 3> &work, int kloop) {
  if (!section_defined()) {
    al::LPBREAD = true;
    return false;
  }
  veriflen_fordiachro();
  if (al::LPBREAD) return false;
  support::FArray<float, 2> section(modn_para::NLMAX, modd_dim1::NKMAX + 2);
  precou_fordiachro(work, section);
  if (!al::LPBREAD) {
    const std::string title =
        support::fit(std::string(support::trim(rc::CTITGAL)) + " " + std::string(support::trim(rc::CUNITGAL)), 40);
    tracev_fordiachro(section, kloop, support::trim_right(title));
  }
  release_heights();
  return !al::LPBREAD;
}

}  // namespace spectra

namespace subspxy_detail {

int step_keyword_at(const std::string &comment, char axis) {
  const char lower = static_cast<char>(axis - 'A' + 'a');
  const std::string forms[] = {std::string("DOMEGA") + axis, std::string("Domega") + lower, std::string("domega") + lower};
  for (const std::string &f : forms)
    if (const std::size_t at = comment.find(f); at != std::string::npos) return static_cast<int>(at) + 1;
  return 0;
}

bool step_in_comment(const std::string &comment, char axis, float &step) {
  const int at = step_keyword_at(comment, axis);
  if (at == 0) return false;
  const std::size_t eq = comment.find('=', static_cast<std::size_t>(at - 1));
  if (eq == std::string::npos) return false;
  std::string rest(support::trim(comment.substr(eq + 1)));
  const std::size_t end = rest.find_first_of(" ,;");
  if (end != std::string::npos) rest = rest.substr(0, end);
  if (rest.empty()) return false;
  for (char &c : rest)
    if (c == 'D' || c == 'd') c = 'E';
  char *stop = nullptr;
  const float v = std::strtof(rest.c_str(), &stop);
  if (stop == rest.c_str() || *stop != '\0' || !std::isfinite(v)) return false;
  step = v;
  return true;
}

std::vector<float> phase(const std::vector<float> &r, const std::vector<float> &im) {
  std::vector<float> phi(r.size(), kNull);
  for (std::size_t i = 0; i < r.size(); ++i)
    if (usable(r[i]) && usable(im[i])) phi[i] = std::atan2(-im[i], r[i]);
  for (std::size_t i = 1; i < phi.size(); ++i) {
    if (phi[i] == kNull || phi[i - 1] == kNull) continue;
    if (std::fabs(phi[i - 1] - phi[i]) >= kTurn) phi[i] += phi[i] > 0.f ? -kTurn : kTurn;
  }
  return phi;
}

}  // namespace subspxy_detail

}  // namespace zephlot
