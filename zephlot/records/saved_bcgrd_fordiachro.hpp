// What the map background (bcgrd_fordiachro) keeps for the whole run: the
// name of the user contour file, blank until the first picture that needs
// it asks for it.
#pragma once

#include <cstddef>
#include <string>

namespace saved_bcgrd_fordiachro {

inline constexpr std::size_t kNameLength = 40;

inline std::string YCAR40(kNameLength, ' ');

inline void reset() { YCAR40.assign(kNameLength, ' '); }

}  // namespace saved_bcgrd_fordiachro
