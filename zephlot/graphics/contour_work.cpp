#include "zephlot/graphics/contour_work.hpp"

#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_contour_work.hpp"

namespace zephlot::contour {

namespace {

namespace cw = modd_contour_work;

// Polygon buffers long enough for any area of MAP: an area holds at most as
// many points as the map holds words in use.
void fit_polygon_buffers(const std::vector<int> &map) {
  const std::size_t used = static_cast<std::size_t>(std::max(0, map[4]) + std::max(0, map[0] - map[5]));
  if (cw::ZXWRK.size() < used) {
    cw::ZXWRK.resize(used);
    cw::ZYWRK.resize(used);
  }
}

}  // namespace

std::vector<int> &area_map() {
  if (cw::IIMAP.empty()) cw::IIMAP.assign(cw::kAreaMap, 0);
  return cw::IIMAP;
}

int contour_piece_points(int nx, int ny) { return std::max(kDefaultPiece, 2 * (nx + ny)); }

void fit_work_arrays(int rwc) {
  // Two coordinates per point of a piece, and room for the rest.
  const std::size_t real = std::max<std::size_t>(cw::kRealWork, 2 * static_cast<std::size_t>(rwc) + cw::kRealWork / 5);
  if (cw::ZRWRK.size() < real) cw::ZRWRK.resize(real, 0.f);
}

void check_workspace(const char *step, std::string_view routine) {
  int rwu = 0, iwu = 0;
  c_cpgeti("RWU", &rwu);
  c_cpgeti("IWU", &iwu);
  if (rwu > static_cast<int>(cw::ZRWRK.size()) || iwu > static_cast<int>(cw::IWRK.size()))
    say({" " + std::string(routine) + " : ", std::string(step),
         " : espace de travail du logiciel graphique insuffisant (reels ", rwu, " sur ",
         static_cast<int>(cw::ZRWRK.size()), ", entiers ", iwu, " sur ", static_cast<int>(cw::IWRK.size()),
         ") ; trace incomplet"});
}

void scan_areas(float *field, AreaFill fill, const char *tag, std::string_view routine) {
  std::vector<int> &map = area_map();
  int previous = 0, ignored = 0;
  c_entsr(&previous, 1);
  c_arinam(map.data(), static_cast<int>(map.size()));
  c_cpclam(field, cw::ZRWRK.data(), cw::IWRK.data(), map.data());
  check_workspace(tag, routine);
  int error = 0;
  fit_polygon_buffers(map);
  if (c_nerro(&error) == 0)
    c_arscam(map.data(), cw::ZXWRK.data(), cw::ZYWRK.data(), static_cast<int>(cw::ZXWRK.size()), cw::IAAI.data(),
             cw::IAGI.data(), cw::kAreaGroups, fill);
  if (c_nerro(&error) != 0) {
    say({" " + std::string(routine) + " : surfaces non remplies : ", std::string(support::trim(c_semess(0)))});
    c_errof();
  }
  c_entsr(&ignored, previous);
  say({" " + std::string(tag) + ": MAP 1 6 5 ", map[0], map[5], map[4]});
}

}  // namespace zephlot::contour
