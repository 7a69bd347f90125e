#include "zephlot/graphics/frame_overlays.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void draw_domain_box() { not_built_yet("draw_domain_box", "cadre du domaine"); }
void draw_user_segments(OverlayCaller) { not_built_yet("draw_user_segments", "segments"); }
void draw_section_traces(OverlayCaller) { not_built_yet("draw_section_traces", "traces des coupes"); }

}  // namespace zephlot
