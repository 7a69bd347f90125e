// The user's viewports of the plot kinds (XVPT*, XVPTFT1*, XVPTPV*,
// XVPTXY*, XVPTV*). Their four edges are typed one by one, on one line or several,
// so they are checked together where a plot uses them: a viewport the
// graphics package cannot take (an edge outside 0 to 1, or no width or
// height) would draw the plot over the whole page; it gives way to the
// plot's own viewport, said in one line.
#pragma once

#include <optional>
#include <string_view>

namespace zephlot {

// A viewport in fractions of the frame: left, right, bottom, top.
struct Viewport {
  float l = 0.f, r = 1.f, b = 0.f, t = 1.f;
};

// Whether the package takes V: 0 <= L < R <= 1 and 0 <= B < T <= 1.
bool drawable_viewport(const Viewport &v);

// TYPED when USER is on and it can be drawn; none otherwise. A typed
// viewport given way is said with WHO (the plot) and NAMES (its settings).
std::optional<Viewport> user_viewport(bool user, const Viewport &typed, std::string_view who, std::string_view names);

// The user's viewports of horizontal pictures and spectra (LVPTUSER), of
// vertical planes and time sections (LVPTVUSER),
// of profiles (LVPTPVUSER) and of XY curves (LVPTXYUSER), as above.
std::optional<Viewport> horizontal_user_viewport();
std::optional<Viewport> vertical_plane_user_viewport();
std::optional<Viewport> profile_user_viewport();
std::optional<Viewport> xy_user_viewport();

}  // namespace zephlot
