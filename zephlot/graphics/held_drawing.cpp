#include "zephlot/graphics/held_drawing.hpp"

#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/saved_picture_state.hpp"

// First word of the library's flash-buffer state: 1 while a buffer is open.
extern "C" int gflash_[];

namespace zephlot {

namespace {

// The buffer of held drawing; the animations number theirs from 1.
constexpr int kHeldBuffer = 0;

}  // namespace

HeldDrawing::HeldDrawing(bool wanted) {
  if (!wanted || gks::operating_state() < 2 || !gks::is_active(kMetafile) || gks::is_active(kWindow) ||
      gflash_[0] == 1)
    return;
  if (!gks::is_open(kSegmentStore)) {
    if (open_segment_store() != StoreOpening::kOpen) return;
    opened_store_ = true;
  }
  was_pending_ = saved_picture_state::pending;
  c_gflas1(kHeldBuffer);
  holding_ = true;
  // The buffer starts from the metafile's last written text font, not from
  // the one in force: the font is given again, so that the held texts keep
  // it once in the picture.
  Gint err = 0;
  Gtext_font_prec font{};
  ginq_text_font_prec(&err, &font);
  if (err != 0) return;
  Gtext_font_prec other = font;
  other.font = font.font == 1 ? 2 : 1;
  gset_text_font_prec(&other);
  gset_text_font_prec(&font);
}

void HeldDrawing::stop() {
  c_gflas2();
  holding_ = false;
  // What went into the buffer is not in the picture (yet).
  saved_picture_state::pending = was_pending_;
}

void HeldDrawing::release() {
  if (!holding_) return;
  stop();
  c_gflas3(kHeldBuffer);
  // What was held is now in the picture.
  saved_picture_state::pending = true;
  if (opened_store_) {
    int ws = kSegmentStore;
    gclwk_(&ws);
    opened_store_ = false;
  }
}

HeldDrawing::~HeldDrawing() {
  if (holding_) stop();
  if (opened_store_) {
    int ws = kSegmentStore;
    gclwk_(&ws);
  }
}

}  // namespace zephlot
