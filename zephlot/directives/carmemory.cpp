#include "zephlot/directives/carmemory.hpp"

#include <algorithm>
#include <cstddef>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/saved_carmemory.hpp"

namespace zephlot {
namespace {

using saved_carmemory::ILENC, saved_carmemory::ILENGP1, saved_carmemory::kRequestLength, saved_carmemory::YCAR;
constexpr std::size_t kGroupLength = 16;

}  // namespace

void carmemory(std::string &text, int mode) {
  using support::len_trim;
  switch (mode) {
    case 1:
      YCAR = support::fit(support::adjustl(support::trim_right(text)), kRequestLength);
      ILENC = static_cast<int>(kRequestLength);
      trace({" *** CARMEMORY 1 ILENC YCAR ", ILENC, support::trim_right(YCAR)});
      return;
    case 2: {
      const std::size_t last = len_trim(YCAR);
      const std::size_t n = last > ILENGP1 ? last - ILENGP1 : 0;
      const std::string recalled = n ? YCAR.substr(ILENGP1, n) : std::string();
      text = support::fit(support::adjustl(recalled), text.size());
      return;
    }
    case 3: {
      std::string &group = modd_resolvcar::CGROUPS(1);
      group = support::adjustl(group);
      ILENGP1 = std::min(len_trim(group), kGroupLength);
      return;
    }
    default:
      return;
  }
}

}  // namespace zephlot
