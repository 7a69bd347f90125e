#include "zephlot/dispatch/later_branches.hpp"

#include "zephlot/graphics/not_built.hpp"

namespace zephlot {

void cart_soundings(int) { not_built_yet("oper_process", "radiosondages"); }
void ssol_branch(int) { not_built_yet("oper_process", "groupes SSOL"); }
void rspl_branch(int) { not_built_yet("oper_process", "groupes RSPL"); }

}  // namespace zephlot
