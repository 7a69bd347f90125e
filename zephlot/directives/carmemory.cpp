#include "zephlot/directives/carmemory.hpp"

#include <algorithm>
#include <cstddef>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace {

constexpr std::size_t kRequestLength = 2400;
constexpr std::size_t kGroupLength = 16;

// The last line remembered as a plot request, the length of the first group
// name of the last decoded request, and the stored length (a trace only).
std::string &ycar() {
  static std::string text(kRequestLength, ' ');
  return text;
}
std::size_t ilengp1 = 0;
int ilenc = 0;

}  // namespace

void carmemory(std::string &text, int mode) {
  using support::len_trim;
  switch (mode) {
    case 1:
      ycar() = support::fit(support::adjustl(support::trim_right(text)), kRequestLength);
      ilenc = static_cast<int>(kRequestLength);
      if (modd_resolvcar::NVERBIA > 0)
        support::write_free(6, {" *** CARMEMORY 1 ILENC YCAR ", ilenc, support::trim_right(ycar())});
      return;
    case 2: {
      const std::size_t last = len_trim(ycar());
      const std::size_t n = last > ilengp1 ? last - ilengp1 : 0;
      const std::string recalled = n ? ycar().substr(ilengp1, n) : std::string();
      text = support::fit(support::adjustl(recalled), text.size());
      return;
    }
    case 3: {
      std::string &group = modd_resolvcar::CGROUPS(1);
      group = support::adjustl(group);
      ilengp1 = std::min(len_trim(group), kGroupLength);
      return;
    }
    default:
      return;
  }
}

}  // namespace zephlot
