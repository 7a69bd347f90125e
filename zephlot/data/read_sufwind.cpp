#include "zephlot/data/read_sufwind.hpp"

#include <array>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {

// Composite bases, longest first, so that DIRUMVM1 is taken as DIRUMVM
// with the suffix 1 and ULMWM1 as ULMWM, not as names holding UMVM or ULM.
constexpr std::array<std::string_view, 14> kBases = {
    "DIRUMVM", "DIRUTVT", "DDUMVM", "DDUTVT", "MUMVM", "MUTVT", "ULMWM",
    "ULTWT",   "UMVM",    "UTVT",   "ULM",    "ULT",   "VTM",   "VTT"};

}  // namespace

void read_sufwind(std::string_view hgroup) {
  namespace rc = modd_resolvcar;
  const std::string_view name = support::trim_right(hgroup);
  rc::NSUFWIND = 0;
  rc::CSUFWIND = "  ";
  for (std::string_view base : kBases) {
    const std::size_t at = name.find(base);
    if (at == std::string_view::npos) continue;
    // The first base found decides. A base found after other characters
    // gives no split: the characters after it are not a suffix of the name.
    if (at != 0) return;
    const std::size_t extra = name.size() - base.size();
    if (extra == 1) {
      rc::NSUFWIND = 1;
      rc::CSUFWIND = std::string(1, name[base.size()]) + ' ';
    } else if (extra == 2) {
      rc::NSUFWIND = 2;
      rc::CSUFWIND = std::string(name.substr(base.size(), 2));
    }
    return;
  }
}

}  // namespace zephlot
