#include "zephlot/graphics/picture_advance.hpp"

#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_state.hpp"

namespace zephlot {

namespace {


}  // namespace

void advance_picture_2d() {
  if (!gks::is_open(kMetafile)) return;  // graphics not opened yet: no picture
  c_plotif(0.f, 0.f, 2);
  // Nothing drawn since the last picture (a kind of picture that failed
  // before drawing): no empty frame.
  if (!picture_pending()) return;
  c_ngpict(kMetafile, 1);
  if (gks::active_workstation_count() > 1 && gks::is_active(kWindow)) {
    c_ngpict(kWindow, 0);
    wait_for_return();
    int wkid = kWindow, always = 1;
    gclrwk_(&wkid, &always);
  }
}

}  // namespace zephlot
