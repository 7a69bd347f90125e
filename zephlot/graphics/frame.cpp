#include "zephlot/graphics/frame.hpp"

#include "zephlot/graphics/ncarg.hpp"

// First word of the library's flash-buffer state: 1 while a buffer is open.
extern "C" int gflash_[];

namespace {

// Workstation categories.
constexpr int kOutput = 0;
constexpr int kOutputInput = 2;
constexpr int kMetafileOutput = 4;

int frames = 0;

int category_of(int wkid) {
  int errind = 0, conid = 0, wtype = 0, category = -1;
  gqwkc_(&wkid, &errind, &conid, &wtype);
  if (errind != 0) return -1;
  gqwkca_(&wtype, &errind, &category);
  return errind == 0 ? category : -1;
}

// Waits until the user ends a line in the X11 window WKID; the text is
// discarded.
void wait_for_return(int wkid) {
  const Glimit area{0.f, 1279.f, 0.f, 1023.f};
  Gstring_data data{};
  ginit_string(wkid, 1, "", 1, &area, 1, 1, &data);
  gset_string_mode(wkid, 1, GOP_REQ, GSWITCH_NO_ECHO);
  Gin_status status{};
  char text[81] = {};
  greq_string(wkid, 1, &status, text);
}

}  // namespace

extern "C" void frame_() {
  ++frames;
  c_plotif(0.f, 0.f, 2);
  const int count = zephlot::gks::open_workstation_count();
  if (count == 0) return;

  for (int n = 1; n <= count; ++n) {
    int wkid = zephlot::gks::open_workstation(n);
    const int category = category_of(wkid);
    if (category == kMetafileOutput) {
      if (gflash_[0] == 1) c_seter("FRAME - ILLEGAL TO CALL FRAME WHILE A FLASH BUFFER IS OPEN", 16, 2);
      int conditionally = 0;
      gclrwk_(&wkid, &conditionally);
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
    const int wkid = zephlot::gks::open_workstation(n);
    if (category_of(wkid) == kOutputInput) {
      wait_for_return(wkid);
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

void frame() { frame_(); }

int frame_count() { return frames; }

}  // namespace zephlot
