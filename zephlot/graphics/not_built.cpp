/*
 * Reports a missing kind of picture through say, then raises the shared LPBREAD flag and returns
 * normally.
 */
#include "zephlot/graphics/not_built.hpp"

#include <string>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace zephlot {

void not_built_yet(std::string_view routine, std::string_view what) {
  say({" " + std::string(routine) + " : " + std::string(what) + " pas encore disponible"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
