#include "zephlot/graphics/graphics_session.hpp"

#include "model_files/fatal_stop.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_state.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/records/saved_picture_state.hpp"

namespace zephlot {

namespace {

constexpr int kWindowConnection = 0;
constexpr int kWindowType = 8;

}  // namespace

void close_graphics(bool traced) {
  if (gks::operating_state() == 0) return;
  c_sflush();
  const int state = gks::operating_state();
  const int open = gks::open_workstation_count();
  if (traced) trace({" ** EXTRACT nb de stations ouvertes INB= ", open});
  if (open > 1) {
    for (int n = 1; n <= open; ++n) {
      int wkid = gks::open_workstation(n);
      if (wkid == kSegmentStore) {
        gclwk_(&wkid);
        break;
      }
    }
  }
  const int active = gks::active_workstation_count();
  if (traced) trace({" ** EXTRACT nb de stations actives INB= ", active});
  if (state > 1 && active > 1) {
    int window = kWindow;
    gdawk_(&window);
    gclwk_(&window);
  }
  if (gks::is_open(kMetafile)) {
    // Ends a picture left open. When every picture was already ended, a
    // further clear would only add an empty last frame; a run that drew
    // nothing keeps its one empty frame, which makes the metafile readable.
    if (picture_pending() || pictures_ended() == 0) c_ngpict(kMetafile, 1);
    // The library's close deactivates the metafile first: after NOSAV it
    // must be active again, or the close fails with a GKS error.
    if (!gks::is_active(kMetafile)) {
      int wkid = kMetafile;
      gacwk_(&wkid);
    }
  }
  c_clsgks();
  // The metafile is complete: a later opening starts a new one.
  saved_picture_state::reset();
}

void open_graphics() {
  if (gks::operating_state() == 0) {
    c_opngks();
    tabcol_fordiachro();
  }
  close_graphics_at_fatal_stop();
  int font = -13, precision = 2;
  gstxfp_(&font, &precision);
  int flags[13];
  for (int &flag : flags) flag = 1;
  gsasf_(flags);
}

void close_graphics_at_fatal_stop() {
  // A fatal stop completes the metafile first.
  model_files::on_fatal_stop_once("close_graphics", [] { close_graphics(false); });
}

void graphics_window(bool open) {
  int wkid = kWindow;
  if (!open) {
    gdawk_(&wkid);
    gclwk_(&wkid);
    return;
  }
  if (gks::operating_state() == 0) c_opngks();
  // The window must not outlive a fatal stop, even before any file
  // attachment has opened the library.
  close_graphics_at_fatal_stop();
  int conid = kWindowConnection, wtype = kWindowType;
  gopwk_(&wkid, &conid, &wtype);
  if (!gks::is_active(wkid)) gacwk_(&wkid);
  tabcol_fordiachro();
}

void quit_on_request() {
  if (gks::operating_state() > 1 && gks::active_workstation_count() > 1) {
    int window = kWindow;
    if (gks::is_active(window)) gdawk_(&window);
    if (gks::is_open(window)) gclwk_(&window);
  }
  quit_run();
}

}  // namespace zephlot
