#include "zephlot/data/load_expr.hpp"

#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"

namespace zephlot {

// Entry point of the expression fields, which the group-loading work
// completes. Until then no field is stored, removed or applied; the
// failure flag is set so that a part using an expression is not drawn
// without it.
void load_expr(int operation, std::string_view) {
  if (operation == 0)
    support::write_free(6, {" load_expr : definition et suppression des expressions *EXPRn et /EXPRn pas encore disponibles"});
  else
    support::write_free(6, {" load_expr : application des expressions *EXPRn et /EXPRn pas encore disponible"});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace zephlot
