/*
 * Decides whether a picture takes the frame typed by the user or falls back on its default. Four
 * wrappers, one per kind of picture, pass their own switch, bounds and labels to one shared check.
 */
#include "zephlot/graphics/user_viewport.hpp"

#include <string>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

namespace nc = modn_ncar;

// Strict comparisons between opposite edges refuse a frame of zero width or height; a NaN bound
// fails too.
bool drawable_viewport(const Viewport &v) {
  return 0.f <= v.l && v.l < v.r && v.r <= 1.f && 0.f <= v.b && v.b < v.t && v.t <= 1.f;
}

// An empty result means the default frame, whether the switch is off (silent) or the bounds are
// refused (with a message). For example, L = 0.9 with R = 0.1 is refused, not swapped.
std::optional<Viewport> user_viewport(bool user, const Viewport &typed, std::string_view who, std::string_view names) {
  if (!user) return std::nullopt;
  if (drawable_viewport(typed)) return typed;
  say({" " + std::string(who) + " : " + std::string(names), typed.l, typed.r, typed.b, typed.t,
       " refuses (0. <= L < R <= 1. et 0. <= B < T <= 1.) ; cadre par defaut"});
  return std::nullopt;
}

std::optional<Viewport> horizontal_user_viewport() {
  return user_viewport(nc::LVPTUSER, {nc::XVPTL, nc::XVPTR, nc::XVPTB, nc::XVPTT}, "plan horizontal",
                       "XVPTL,XVPTR,XVPTB,XVPTT");
}

std::optional<Viewport> vertical_plane_user_viewport() {
  return user_viewport(nc::LVPTVUSER, {nc::XVPTVL, nc::XVPTVR, nc::XVPTVB, nc::XVPTVT}, "plan vertical",
                       "XVPTVL,XVPTVR,XVPTVB,XVPTVT");
}

std::optional<Viewport> profile_user_viewport() {
  return user_viewport(nc::LVPTPVUSER, {nc::XVPTPVL, nc::XVPTPVR, nc::XVPTPVB, nc::XVPTPVT}, "profil",
                       "XVPTPVL,XVPTPVR,XVPTPVB,XVPTPVT");
}

std::optional<Viewport> xy_user_viewport() {
  return user_viewport(nc::LVPTXYUSER, {nc::XVPTXYL, nc::XVPTXYR, nc::XVPTXYB, nc::XVPTXYT}, "courbes XY",
                       "XVPTXYL,XVPTXYR,XVPTXYB,XVPTXYT");
}

}  // namespace zephlot
