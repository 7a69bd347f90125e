#include "zephlot/graphics/picture_advance.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void advance_picture_2d() { not_built_yet("advance_picture_2d", "avance de l'image"); }

}  // namespace zephlot
