// The group check, with numbered ranges of groups.
#pragma once

#include <string_view>

namespace zephlot {

// Tests whether group HGROUP exists in the model file HFILEM: LGROUP true
// when it does (the caller reads it). Otherwise a numbered range or series
// of groups is recognised and, unless LTYPE is set, loaded along time into
// the store (LGROUP false); a name that is neither, and a type record that
// is there but cannot be read, set LPBREAD (LGROUP false).
void verif_group(std::string_view hfilem, std::string_view hluout, std::string_view hgroup);

}  // namespace zephlot
