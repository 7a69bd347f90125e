// The title directives: the default-title switch and the title slots.
#pragma once

#include <string_view>

namespace zephlot {

// DIRECTIVE is the directive without trailing blanks, POSITION the 1-based
// position of "LTITDEF" or of the first "CTIT" in it. LTITDEF=T asks for
// default titles (every slot reset to "DEFAULT"), LTITDEF=F for the user's.
// A slot key followed by a quoted text stores the text in that slot; then
// POSITION comes back as 999: the directive is served.
void load_tit(std::string_view directive, int &position);

}  // namespace zephlot
