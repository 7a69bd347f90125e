// The overlays drawn at the end of a horizontal picture: the domain box, the
// user segments and the traces of the sections drawn before.
#pragma once

namespace zephlot {

// Who draws the overlays: the end of frame of the 3-D branch, or the 2-D
// horizontal branch of the dispatcher (their rules differ slightly).
enum class OverlayCaller { EndOfFrame, Dispatcher };

// The domain box (LDOMAIN) on grid NMGRID.
void draw_domain_box();
// The segment table (LSEGM): polylines of consecutive points of one kind.
void draw_user_segments(OverlayCaller caller);
// The remembered section traces (LTRACECV).
void draw_section_traces(OverlayCaller caller);

}  // namespace zephlot
