#include "zephlot/plots/lagrangian/particle_listing.hpp"

#include <vector>

#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot::lagrangian {
namespace {

using support::Item;

// One free-form line: LABEL, then the values of position JT.
void say_row(const char *label, const support::FArray<float, 2> &a, int jt) {
  std::vector<Item> items{label};
  for (int p = 1; p <= a.extent(1); ++p) items.emplace_back(a(p, jt));
  say(items);
}

// The rows of one coordinate: the first holds values 1 to 4 after the
// label (all of them when there is one row), the others five each, the
// last up to the last particle; a longer row goes on on further records.
void write_rows(int unit, const char *label, const support::FArray<float, 2> &a, int jt) {
  const int n = static_cast<int>(a.extent(1));
  const int rows = (n + 4) / 5;
  int next = 1;
  for (int r = 1; r <= rows; ++r) {
    const int last = r == rows ? n : (r == 1 ? 4 : next + 4);
    std::vector<Item> items;
    if (r == 1) items.emplace_back(label);
    for (int p = next; p <= last; ++p) items.emplace_back(a(p, jt));
    support::write_formatted(unit, r == 1 ? "(A12,4(3X,E12.6))" : "(4(E12.6,3X),E12.6)", items);
    next = last + 1;
  }
}

}  // namespace

Chains make_chains(int n, int p) {
  Chains c;
  for (auto *a : {&c.x, &c.y, &c.z, &c.champ}) a->resize(n, p);
  c.champ.fill(modn_ncar::XSPVAL);
  return c;
}

void list_positions(const Chains &c) {
  const int unit = modd_resolvcar::LPRINT ? values_file_unit() : -1;
  for (int jt = 1; jt <= c.positions(); ++jt) {
    say({"*****************"});
    say({"JTLOOP= ", jt});
    say({"*****************"});
    say_row("XPOS= ", c.x, jt);
    say_row("YPOS= ", c.y, jt);
    say_row("ZPOS= ", c.z, jt);
    if (modd_traj3d::LTRAJ_GROUP) say_row("CHAMPPOS= ", c.champ, jt);
    if (unit < 0) continue;
    support::write_formatted(unit, "(A,I3)", {"LOOP= ", jt});
    write_rows(unit, " XPOS=", c.x, jt);
    write_rows(unit, " YPOS=", c.y, jt);
    write_rows(unit, " ZPOS=", c.z, jt);
    support::write_formatted(unit, "()", {});
  }
  if (unit >= 0) support::units::flush(unit);
}

}  // namespace zephlot::lagrangian
