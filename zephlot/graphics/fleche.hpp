// One wind arrow at (X, Y) in user coordinates for the components U, V: an
// arrow of U*KLEN/SPEED by V*KLEN/SPEED plotter units.
#pragma once

namespace zephlot {

void fleche(float x, float y, float u, float v, int klen, float speed);

}  // namespace zephlot
