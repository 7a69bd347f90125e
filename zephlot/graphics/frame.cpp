#include "zephlot/graphics/frame.hpp"

#include <string>

#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_state.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/saved_call_counts.hpp"

// First word of the library's flash-buffer state: 1 while a buffer is open.
extern "C" int gflash_[];

namespace {

// Workstation categories.
constexpr int kOutput = 0;
constexpr int kOutputInput = 2;
constexpr int kMetafileOutput = 4;

int category_of(int wkid) {
  int errind = 0, conid = 0, wtype = 0, category = -1;
  gqwkc_(&wkid, &errind, &conid, &wtype);
  if (errind != 0) return -1;
  gqwkca_(&wtype, &errind, &category);
  return errind == 0 ? category : -1;
}

}  // namespace

extern "C" void frame_() {
  ++saved_call_counts::frame;
  zephlot::gks_errors_new_picture();
  c_plotif(0.f, 0.f, 2);
  const int count = zephlot::gks::open_workstation_count();
  if (count == 0) return;

  for (int n = 1; n <= count; ++n) {
    int wkid = zephlot::gks::open_workstation(n);
    const int category = category_of(wkid);
    if (category == kMetafileOutput) {
      if (gflash_[0] == 1) c_seter("FRAME - ILLEGAL TO CALL FRAME WHILE A FLASH BUFFER IS OPEN", 16, 2);
      // Nothing drawn since the last picture: no empty frame. Something
      // drawn: the picture is ended, also when all it holds came from a
      // flash buffer, which the library's conditional clear takes for an
      // empty picture.
      if (!zephlot::picture_pending()) continue;
      int always = 1;
      gclrwk_(&wkid, &always);
    } else if (category == kOutput || category == kOutputInput) {
      int postpone = 0;
      guwk_(&wkid, &postpone);
      if (category == kOutput) {
        int always = 1;
        gclrwk_(&wkid, &always);
      }
    }
  }
  // Only the last interactive window in the list waits.
  for (int n = count; n >= 1; --n) {
    if (category_of(zephlot::gks::open_workstation(n)) == kOutputInput) {
      zephlot::wait_for_return();
      break;
    }
  }
  for (int n = 1; n <= count; ++n) {
    int wkid = zephlot::gks::open_workstation(n);
    if (category_of(wkid) == kOutputInput) {
      int always = 1;
      gclrwk_(&wkid, &always);
    }
  }
}

namespace zephlot {

// Keeps the picture in the X11 window until the user ends a line: the
// window's own string input cannot be relied on, so the line is read from
// the user's terminal through the directive reader, which never takes a
// directive line for it (see DirectiveInput::wait_for_return).
void wait_for_return() { directive_input().wait_for_return(); }

void frame() { frame_(); }

int frame_count() { return saved_call_counts::frame; }

}  // namespace zephlot
