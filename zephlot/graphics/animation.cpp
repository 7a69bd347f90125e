#include "zephlot/graphics/animation.hpp"

#include <string>

#include "model_files/fm_table.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/records/saved_animation.hpp"

namespace zephlot {

namespace {

constexpr int kStoreType = 3;
// Buffer numbers the library accepts (0 to 99); 0 is never used.
constexpr int kLastSegment = 99;
// Name under which the store takes its unit in the file-name table.
const std::string kStoreName = "ZEPH_SEGMENTS";

namespace kept = saved_animation;

void start_segment() {
  c_gflas1(kept::ISEGM);
  kept::recording = true;
}

}  // namespace

StoreOpening open_segment_store() {
  int iresp = 0, ibid = 0;
  model_files::fmfree(kStoreName, kStoreName, iresp);
  trace({" OPER FMFREE YBID IRESP ", kStoreName, iresp});
  model_files::fmattr(kStoreName, kStoreName, ibid, iresp);
  trace({" OPER FMATTR YBID IBID IRESP ", kStoreName, ibid, iresp});
  if (iresp != 0) return StoreOpening::kNoUnit;
  int ws = kSegmentStore, type = kStoreType;
  gopwk_(&ws, &ibid, &type);
  return gks::is_open(kSegmentStore) ? StoreOpening::kOpen : StoreOpening::kNotOpened;
}

void animation_open_first(bool continue_open) {
  if (gks::operating_state() < 1) return;
  if (gks::is_open(kSegmentStore) && continue_open) {
    animation_next();
    return;
  }
  if (gks::is_open(kSegmentStore)) {
    // An animation left open: its recording is ended and the store closed,
    // so that this one starts clean.
    animation_end_segment();
    int ws = kSegmentStore;
    gclwk_(&ws);
  }
  switch (open_segment_store()) {
    case StoreOpening::kNoUnit:
      say({" ANIMATION IMPOSSIBLE : pas d'unite libre pour le stockage des images ; "
           "les images sont tracees sans animation"});
      return;
    case StoreOpening::kNotOpened:
      say({" ANIMATION IMPOSSIBLE : le stockage des images ne s'ouvre pas ; "
           "les images sont tracees sans animation"});
      return;
    case StoreOpening::kOpen:
      break;
  }
  // The segments of earlier animations were played back and their store
  // closed: their numbers can be taken again once the library's run out.
  if (kept::ISEGM >= kLastSegment) kept::ISEGM = 0;
  kept::said_full = false;
  ++kept::ISEGM;
  kept::ISEGD = kept::ISEGM;
  start_segment();
}

void animation_next() {
  if (!gks::is_open(kSegmentStore)) return;
  animation_end_segment();
  if (kept::ISEGM >= kLastSegment) {
    if (!kept::said_full)
      say({" ANIMATION : au plus ", kLastSegment - kept::ISEGD + 1,
           " images enregistrees ; les suivantes sont tracees dans l'image finale"});
    kept::said_full = true;
    return;
  }
  ++kept::ISEGM;
  start_segment();
}

void animation_end_segment() {
  if (!kept::recording) return;
  c_gflas2();
  kept::recording = false;
}

void animation_play_and_close() {
  animation_end_segment();
  if (gks::is_open(kSegmentStore)) {
    for (int j = kept::ISEGD; j <= kept::ISEGM; ++j) c_gflas3(j);
    int ws = kSegmentStore;
    gclwk_(&ws);
  }
  advance_picture_2d();
}

bool animation_store_open() { return gks::is_open(kSegmentStore); }

}  // namespace zephlot
