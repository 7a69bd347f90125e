/*
 * Hands each of the four animation steps to not_built_yet with the step's own name and a common
 * subject; ISEGM and ISEGD are not changed here.
 */
#include "zephlot/dispatch/animation.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void animation_open_first() { not_built_yet("animation_open_first", "animation"); }
void animation_next() { not_built_yet("animation_next", "animation"); }
void animation_end_segment() { not_built_yet("animation_end_segment", "animation"); }
void animation_play_and_close() { not_built_yet("animation_play_and_close", "animation"); }

}  // namespace zephlot
