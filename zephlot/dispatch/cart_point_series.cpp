// CART fields of one grid point: for each process of the part its value at
// every time of the part, collected over the time loop and handed to the
// time curves as one curve; the picture is advanced after each process of
// the last part.
#include <span>

#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace dw = modd_dispatch_work;

class PointSeries final : public PictureKind {
 public:
  bool process_head(const Pass &pass) override {
    loadunitit(pass.jloopp, pass.kloop);
    return true;
  }

  // A curve collected over the times is one picture, not an animation.
  bool time_animation_allowed(const Pass &) override { return false; }

  // The series of the process: its times and values, and their dates.
  bool draw(const Pass &pass) override {
    if (pass.first_time) {
      const int ilenw = pass.times->ilenw;
      allocate_xprdat_if_wanted(ilenw);
      dw::ZWORKT.resize(ilenw);
      dw::ZWORK1D.resize(ilenw);
    }
    if (rc::LPRDAT) load_xprdat(pass.slot, pass.nloopt);
    dw::ZWORKT(pass.slot) = al::XTRAJT(pass.nloopt, 1);
    dw::ZWORK1D(pass.slot) = al::XVAR(1, 1, 1, pass.nloopt, 1, pass.process);
    return true;
  }

  // One curve per process; after the last part each process ends its
  // picture (a picture abandoned in its questions too, so that the next
  // one starts clean).
  void after_times(const Pass &pass) override {
    if (!dw::ZWORKT.allocated()) return;
    varfct(std::span<const float>(dw::ZWORKT.data(), dw::ZWORKT.size()),
           std::span<const float>(dw::ZWORK1D.data(), dw::ZWORK1D.size()), 1);
    if (al::LPBREAD) varfct_discard();
    if (pass.last_part()) frame();
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  }
};

}  // namespace

bool cart_point_series(int kloop, const CartShape &) {
  PointSeries series;
  const bool done = run_picture_loops(kloop, series);
  dw::ZWORKT.deallocate();
  dw::ZWORK1D.deallocate();
  if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  if (done && al::LPBREAD) {
    fail({});
    return false;
  }
  return done;
}

}  // namespace zephlot::dispatch
