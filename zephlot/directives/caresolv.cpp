#include "zephlot/directives/caresolv.hpp"

#include <cstddef>
#include <string>

#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/carmemory.hpp"
#include "zephlot/directives/directive_error.hpp"
#include "zephlot/directives/keyword_scan.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {
namespace {

constexpr std::size_t kLineLength = 2400;

// "_IDEM" stands for the remembered request without its group name: the
// recalled text is written over the line from the first "_IDEM" on, and
// everything the old line held behind the recalled text is removed (a
// leftover of it would corrupt the request).
void substitute_idem(std::string &ycarin) {
  const std::size_t p = ycarin.find("_IDEM");
  if (p == std::string::npos) return;
  std::string recalled(kLineLength, ' ');
  carmemory(recalled, 2);
  recalled = support::adjustl(recalled);
  const std::size_t d = std::min(support::len_trim(recalled), kLineLength - p);
  ycarin.replace(p, d, recalled, 0, d);
  std::fill(ycarin.begin() + static_cast<std::ptrdiff_t>(p + d), ycarin.end(), ' ');
}

}  // namespace

void caresolv(std::string_view directive) {
  // The working line, left-adjusted.
  std::string ycarin = support::fit(support::adjustl(directive.substr(0, std::min(directive.size(), kLineLength))),
                                    kLineLength);
  trace({" **entree caresolv YCARIN(1:LEN_TRIM(YCARIN)) ", support::trim_right(ycarin)});

  // "_IDEM" stands for the remembered plot request.
  substitute_idem(ycarin);
  const int length = static_cast<int>(support::len_trim(ycarin));
  const std::string_view line = std::string_view(ycarin).substr(0, static_cast<std::size_t>(length));

  // The keyword scan.
  const KeywordPositions positions = scan_keywords(ycarin, length);
  trace({" INDLDEFCV2LL,INDLDEFCV2IND,INDLDEFCV2 ", positions["LDEFCV2LL"], positions["LDEFCV2IND"],
         positions["LDEFCV2"]});
  say({" ***CARESOLV INDXFT1MIN,INDXFT1MAX ", static_cast<int>(line.find("XFT1MIN") + 1),
       static_cast<int>(line.find("XFT1MAX") + 1)});
  if (positions["LTABCOLDEF2"] != 0) modn_ncar::LTABCOLDEF = true;
  trace({" ***caresolv AV CARMEMORY"});

  // A line without settings is the last plot request.
  const long settings = positions.sum_except({"LFT3C", "LFT4C"});
  if (settings == 0) carmemory(ycarin, 1);
  if (tracing()) {
    say({" ***caresolv INDPARTIEL ", settings});
    say({" ***caresolv AP CARMEMORY"});
  }

  // The request state of the previous directive is cleared.
  reset_request_state();
  if (tracing()) {
    // The request flags are all false once reset.
    say({" **caresolv LTK,LPR,LEV,LSV3 ", false, false, false, false});
    say({" ***caresolv AP INIT Logiques"});
  }

  try {
    // The settings, in handler order.
    if (!apply_settings({line, positions})) {
      flush_journal();
      return;
    }
    // The plot request ends at the first keyword.
    const int indim = positions.first();
    trace({"*** CARESOLV INDIM ", indim});
    // The plot request, decoded.
    decode_request(ycarin, indim);
  } catch (const DirectiveDropped &) {
    // A value that cannot be used: its reader has said so; nothing more of
    // the directive is applied and the directive loop abandons it.
    modd_resolvcar::NSUPERDIA = 0;
    modd_alloc_fordiachro::LPBREAD = true;
    flush_journal();
  }
}

}  // namespace zephlot
