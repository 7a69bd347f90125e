#include "zephlot/graphics/ezmap.hpp"

#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/saved_call_counts.hpp"

// EZMAP's state block; the word at byte 212 is its "initialisation
// needed" flag, set by every change of projection, position or limits and
// cleared by MAPINT.
extern "C" int mapcm4_[56];

namespace {

constexpr int kInitFlagWord = 0xd4 / 4;

}  // namespace

extern "C" void mapdrw_() {
  ++saved_call_counts::mapdrw;
  if (zephlot::ezmap_needs_init()) c_mapint();
  c_mapgrd();
  c_maplbl();
  Gint err = 0;
  Gdouble saved = 1.;
  ginq_linewidth(&err, &saved);
  gset_linewidth(epaiscont::XEPAIS);
  // The database outlines; the package's own outline step is not done.
  if (fdc::NFDC == 1 || fdc::NFDC == 3) c_mplndr("Earth..1", 3);
  gset_linewidth(err == 0 ? saved : 1.);
}

namespace zephlot {

int mapdrw_call_count() { return saved_call_counts::mapdrw; }

bool ezmap_needs_init() { return mapcm4_[kInitFlagWord] != 0; }

}  // namespace zephlot
