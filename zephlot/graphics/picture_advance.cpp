#include "zephlot/graphics/picture_advance.hpp"

#include <string>

#include "support/units.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/main/directive_input.hpp"
#include "zephlot/main/journal.hpp"

namespace zephlot {

namespace {

constexpr int kMetafile = 1;
constexpr int kWindow = 2;

// Keeps the picture in the X11 window until the user ends a line, read like
// every answer through the directive reader (the window's own input cannot
// be relied on); the journal gets an empty line so that a replay waits at the
// same place. At the end of the input there is nothing to wait for.
void wait_for_return() {
  std::string line;
  if (!directive_input().read_answer(line)) return;
  if (modd_resolvcar::NDIR >= 0) {
    writedirc(modd_resolvcar::NDIR, "");
    support::units::flush(modd_resolvcar::NDIR);
  }
}

}  // namespace

void advance_picture_2d() {
  if (!gks::is_open(kMetafile)) return;  // graphics not opened yet: no picture
  c_plotif(0.f, 0.f, 2);
  c_ngpict(kMetafile, 1);
  if (gks::active_workstation_count() > 1 && gks::is_active(kWindow)) {
    c_ngpict(kWindow, 0);
    wait_for_return();
    int wkid = kWindow, always = 1;
    gclrwk_(&wkid, &always);
  }
}

}  // namespace zephlot
