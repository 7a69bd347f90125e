// CART vertical planes with a collapsed axis: a field the model reduced
// along I (a plane over J and the levels) or along J (over I and the
// levels), drawn per process and time by the vertical-plane image.
#include <algorithm>
#include <string>
#include <utility>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace dw = modd_dispatch_work;
namespace d1 = modd_dim1;
namespace co = modd_coord;
namespace pa = modn_para;
namespace su = modd_super;

// Limits fixed once before the loops. nd and ne count points on the model grid, not inside XVAR;
// iku is the height of a model column, while ik is the number of levels the loaded field holds.
struct PlaneSetup {
  bool along_y = true;
  int nd = 0, ne = 0;  // first and last index along the kept axis
  int iku = 0, ik = 0;
};

// Draws one plane per process and time into the shared ZTEM2D. cart_vertical_plane must have sized
// that table to nx by iku and set the temv sizes before the loops run.
class VerticalPlane final : public PictureKind {
 public:
  explicit VerticalPlane(const PlaneSetup &setup) : s_(setup) {}

  bool process_head(const Pass &pass) override {
    if (s_.along_y && pass.jloopp == 1) su::NSUPER = 0;
    loadunitit(pass.jloopp, pass.kloop);
    // Title and unit are joined without their trailing blanks and fitted to 40 characters; draw
    // passes the text on to the image.
    dw::YTEXTE = support::fit(std::string(support::trim_right(rc::CTITGAL)) + " " +
                                  std::string(support::trim_right(rc::CUNITGAL)),
                              40);
    return true;
  }
  bool time_animation_allowed(const Pass &) override { return false; }

  bool draw(const Pass &pass) override {
    const int nx = s_.ne - s_.nd + 1, iku = s_.iku;
    const int g = std::clamp(modd_nmgrid::NMGRID, 1, 7);
    // Only the first layer of a superposition sets the tables and the window, so later layers land
    // on the same axes.
    if (!su::LSUPER || su::NSUPER == 0) {
      // The mapping tables and the window of the first layer.
      const auto &axis = s_.along_y ? co::XXY : co::XXX;
      for (int l = 1; l <= nx; ++l) {
        temv::X(l) = axis(std::clamp(s_.nd + l - 1, 1, static_cast<int>(axis.extent(1))), g);
        // Each column receives the same XXZ heights, so the levels are flat along the plane. A
        // level beyond the end of XXZ repeats its last height.
        for (int k = 1; k <= iku; ++k) temv::Z(l, k) = co::XXZ(std::min<int>(k, static_cast<int>(co::XXZ.extent(1))), g);
      }
      // Two zero bounds, or a lower bound not below the upper one, mean no usable height range:
      // the window then runs from 0 to level iku - 1. The result is stored in the shared bounds,
      // so later pictures find it there.
      if ((pa::XHMIN == 0.f && pa::XHMAX == 0.f) || pa::XHMIN >= pa::XHMAX) {
        pa::XHMIN = 0.f;
        pa::XHMAX = temv::Z(1, std::max(iku - 1, 1));
      }
      c_set(0.1f, 0.9f, 0.1f, 0.9f, temv::X(1), temv::X(nx), pa::XHMIN, pa::XHMAX, 1);
      gset_clip_ind(GIND_CLIP);
      // With SET at 0 Conpack makes no SET call of its own, so the window defined just above stays
      // in force.
      c_cpseti("SET", 0);
      c_cpseti("MAP", 4);
    }
    // The plane, the field's levels on their model rows.
    auto &plane = dw::ZTEM2D;
    // Rows the field doesn't cover must read as missing, not as values left by the previous time.
    plane.fill(modn_ncar::XSPVAL);
    const auto &xvar = al::XVAR;
    for (int k = 1; k <= s_.ik; ++k) {
      // Field level k goes to its model row: with NKL = 3, level 1 fills row 3 and rows 1 and 2
      // stay missing.
      const int row = lh::NKL + k - 1;
      if (row < 1 || row > iku) continue;
      // The subscript turns a model index into a field index: with nd = 5 and NJL = 2, l = 1 reads
      // the fourth J point of XVAR.
      for (int l = 1; l <= nx; ++l)
        plane(l, row) = s_.along_y ? xvar(1, s_.nd - lh::NJL + l, k, pass.nloopt, 1, pass.process)
                                   : xvar(s_.nd - lh::NIL + l, 1, k, pass.nloopt, 1, pass.process);
    }
    // The bottom and top model rows are blanked even when the field has values there.
    if (lh::NKL < 2)
      for (int l = 1; l <= nx; ++l) plane(l, 1) = modn_ncar::XSPVAL;
    if (lh::NKH > iku - 1)
      for (int l = 1; l <= nx; ++l) plane(l, iku) = modn_ncar::XSPVAL;
    const std::string text(support::trim_right(dw::YTEXTE));
    trace({" ** oper appel imcou  Ytexte ", text});
    allocate_xprdat_if_wanted(1);
    if (rc::LPRDAT) load_xprdat(1, pass.nloopt);
    if (pass.kloop == 1) su::NSUPER = 0;
    imcou_fordiachro(plane, rc::XDIAINT, modd_title::CLEGEND, text);
    if (!s_.along_y && rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    return true;
  }

  // Earlier parts leave the picture open so that the following ones can be drawn over it.
  void end_of_frame(const Pass &pass) override {
    if (pass.last_part()) advance_picture_2d();
  }

 private:
  const PlaneSetup s_;
};

}  // namespace

bool cart_vertical_plane(int kloop, const CartShape &shape, bool along_y) {
  const int jphext = modd_parameters::JPHEXT;
  PlaneSetup s;
  s.along_y = along_y;
  s.iku = shape.iku, s.ik = shape.ik;
  const bool two_point = modd_defcv::LDEFCV2CC;
  // Cleared while the plane is drawn; both the refusal and the normal exit put the entry value
  // back.
  modd_defcv::LDEFCV2CC = false;
  (along_y ? rc::LCVYZ : rc::LCVXZ) = true;
  const bool user = along_y ? rc::L2DBY : rc::L2DBX;
  const int lo = along_y ? lh::NJL : lh::NIL, hi = along_y ? lh::NJH : lh::NIH;
  // A reference to the shared start index, so the assignment further down changes the parameter
  // itself.
  int &start = along_y ? pa::NJDEBCOU : pa::NIDEBCOU;
  if (user) {
    s.nd = start;
    // With a start of 10, NLMAX = 20 and a field ending at 25, the plane stops at 25 instead of
    // 29.
    s.ne = std::min(hi, start + pa::NLMAX - 1);
  } else {
    // By default the plane is the overlap of the physical domain and the field: with JPHEXT = 1,
    // NJMAX = 50 and a field over 1 to 52, it covers 2 to 51.
    s.nd = std::max(1 + jphext, lo);
    s.ne = std::min((along_y ? d1::NJMAX : d1::NIMAX) + jphext, hi);
    if (along_y) {
      say({" 2D Vertical // Y "});
      say({" Limites J par defaut (L2DBY=.FALSE.)(par / au domaine integral de simulation, points de garde compris) :",
           " MAX(IJB,NJL) - MIN(IJE,NJH) ", s.nd, " - ", s.ne});
      say({" Si vous voulez selectionner les limites en J, mettez : ", "L2DBY=.TRUE."});
    } else {
      say({" 2D Vertical // X "});
      say({" Limites I par defaut (L2DBX=.FALSE.)(par / au domaine integral de simulation,points de garde compris) :",
           " MAX(IIB,NIL) - MIN(IIE,NIH) ", s.nd, " - ", s.ne});
      say({" Si vous voulez selectionner les limites en I, mettez : ", "L2DBX=.TRUE."});
    }
    say({along_y ? " et definissez : NJDEBCOU=    NLMAX= " : " et definissez : NIDEBCOU=    NLMAX= "});
  }
  // A user start below the field, a plane of no point, or more than the
  // mapping tables hold, addresses nothing: the part is refused.
  const int nx = s.ne - s.nd + 1;
  // The upper limit needs no test, as both branches above cap it at hi.
  if (s.nd < lo || nx < 1 || nx > temv::kMaxPoints || s.iku > temv::kMaxLevels || s.iku < 1) {
    modd_defcv::LDEFCV2CC = two_point;
    fail({{along_y ? " 2D Vertical // Y : " : " 2D Vertical // X : ", "limites ", s.nd, " - ", s.ne, " hors du champ (",
           lo, " - ", hi, ") ou plus de ", temv::kMaxPoints, " points ; partie non tracee"}});
    return false;
  }
  dw::ZTEM2D.resize(nx, s.iku);
  pa::NLANGLE = along_y ? 90 : 0;
  // NLMAX and the start index now describe the plane actually drawn, and they keep these values
  // after the return.
  pa::NLMAX = nx;
  temv::NX = nx;
  temv::NZ = s.iku;
  start = s.nd;
  int &other = along_y ? pa::NIDEBCOU : pa::NJDEBCOU;
  const int other_field = along_y ? lh::NIL : lh::NJL;
  // The index across the plane is moved to the field's own start for the loops only, and is put
  // back even when they fail.
  const int saved_other = other;
  const bool moved = other != other_field;
  if (moved) {
    other = other_field;
    if (!along_y) {
      say({" NJDEBCOU force a la valeur de NJL ", other_field, " pour ", "obtention altitudes correctes "});
      say({" AP utilisation, sera remis a la valeur precedente : ", saved_other});
    }
  }
  logi::LOGI(1) = true;
  logi::LOGI(2) = false;
  logi::LOGI(3) = rc::LPXT;
  set_superposition(kloop, true);
  if (kloop == 1) su::NSUPER = 0;

  VerticalPlane plane(s);
  const bool done = run_picture_loops(kloop, plane);
  if (moved) other = saved_other;
  modd_defcv::LDEFCV2CC = two_point;
  if (!done) return false;
  dw::ZTEM2D.deallocate();
  return true;
}

}  // namespace zephlot::dispatch
