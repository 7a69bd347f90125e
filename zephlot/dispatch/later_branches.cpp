#include "zephlot/dispatch/later_branches.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void cart_horizontal_profiles(int) { not_built_yet("oper_process", "profils horizontaux"); }
void mask_branch(int) { not_built_yet("oper_process", "groupes MASK"); }
void drst_rapl_branch(int) { not_built_yet("oper_process", "groupes DRST et RAPL"); }

}  // namespace zephlot
