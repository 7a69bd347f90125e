/*
 * Keeps the last plot request between calls and gives it back without its group name. Mode 1
 * stores the text, mode 3 records the group name's length, and mode 2 skips that many characters,
 * so a recall depends on both earlier calls.
 */
#include "zephlot/directives/carmemory.hpp"

#include <algorithm>
#include <cstddef>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/saved_carmemory.hpp"

namespace zephlot {
namespace {

namespace kept = saved_carmemory;

constexpr std::size_t kGroupLength = 16;

}  // namespace

void carmemory(std::string &text, int mode) {
  using support::len_trim;
  switch (mode) {
    case 1:
      kept::YCAR = support::fit(support::adjustl(support::trim_right(text)), kept::kRequestLength);
      kept::ILENC = static_cast<int>(kept::kRequestLength);
      trace({" *** CARMEMORY 1 ILENC YCAR ", kept::ILENC, support::trim_right(kept::YCAR)});
      return;
    case 2: {
      const std::size_t last = len_trim(kept::YCAR);
      // The test keeps the unsigned subtraction from wrapping when the request is no longer than
      // the recorded length.
      const std::size_t n = last > kept::ILENGP1 ? last - kept::ILENGP1 : 0;
      const std::string recalled = n ? kept::YCAR.substr(kept::ILENGP1, n) : std::string();
      // TEXT keeps its incoming size, so the caller sizes it beforehand.
      text = support::fit(support::adjustl(recalled), text.size());
      return;
    }
    case 3: {
      std::string &group = modd_resolvcar::CGROUPS(1);
      group = support::adjustl(group);
      kept::ILENGP1 = std::min(len_trim(group), kGroupLength);
      return;
    }
    default:
      return;
  }
}

}  // namespace zephlot
