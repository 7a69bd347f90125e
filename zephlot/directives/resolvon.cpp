#include "zephlot/directives/resolvon.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/selection_list.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace rc = modd_resolvcar;

namespace {

struct Separator {
  std::string_view text;
  int code;
};
// Codes of NUMPM.
constexpr Separator kPlus{"_PLUS_", 1};
constexpr Separator kMinus{"_MINUS_", 2};
constexpr Separator kOn{"_ON_", 3};

// The separator that stands first in TEXT (its 0-based index in AT), or
// none.
const Separator *first_separator(std::string_view text, std::size_t &at) {
  const Separator *found = nullptr;
  at = std::string_view::npos;
  for (const Separator *s : {&kOn, &kMinus, &kPlus}) {
    const int column = find_token(text, s->text);
    if (column == 0) continue;
    const std::size_t p = static_cast<std::size_t>(column - 1);
    if (found == nullptr || p < at) {
      found = s;
      at = p;
    }
  }
  return found;
}

// Stores the next part; a part longer than its table entry is cut, with a
// message.
void add_part(std::string_view text) {
  if (rc::NSUPERDIA >= rc::kMaxSeparators)
    drop_directive(" *PB plus de " + std::to_string(rc::kMaxSeparators) +
                   " demandes superposees (_ON_, _PLUS_, _MINUS_) : directive ignoree");
  ++rc::NSUPERDIA;
  const std::string part(support::trim(text));
  if (part.size() > static_cast<std::size_t>(rc::kPartLength))
    say({" *PB demande superposee ", rc::NSUPERDIA, " de plus de " + std::to_string(rc::kPartLength) +
                                                     " caracteres : elle est coupee"});
  rc::CARSUP(rc::NSUPERDIA) = support::fit(part, rc::kPartLength);
}

void add_separator(int code) {
  // One entry per part: the parts are counted first, so this stays within
  // the table.
  ++rc::NBPM;
  rc::NUMPM(rc::NBPM) = code;
}

}  // namespace

void resolvon(std::string_view ycarin, int kpos) {
  const std::string_view line = support::trim_right(ycarin);
  const std::size_t first = static_cast<std::size_t>(std::max(kpos, 1) - 1);
  rc::LSUPERDIA = true;
  add_part(line.substr(0, std::min(first, line.size())));
  const Separator &sep = rc::LMINUS ? kMinus : rc::LPLUS ? kPlus : kOn;
  add_separator(sep.code);

  // Each pass takes the text after the current separator up to the next
  // one; the table sizes bound the number of passes.
  std::size_t next = first + sep.text.size();
  for (;;) {
    const std::string_view rest = next < line.size() ? line.substr(next) : std::string_view();
    std::size_t at = 0;
    const Separator *s = first_separator(rest, at);
    if (s == nullptr) {
      add_part(rest);
      break;
    }
    // The part in front of the next separator: its separator entry is
    // written only once the part after it can be stored too.
    add_part(rest.substr(0, at));
    if (rc::NSUPERDIA >= rc::kMaxSeparators)
      drop_directive(" *PB plus de " + std::to_string(rc::kMaxSeparators) +
                     " demandes superposees (_ON_, _PLUS_, _MINUS_) : directive ignoree");
    add_separator(s->code);
    next += at + s->text.size();
  }

  rc::NBPMT = 0;
  for (int i = 1; i <= rc::NBPM; ++i)
    if (rc::NUMPM(i) == 1 || rc::NUMPM(i) == 2) ++rc::NBPMT;
  if (tracing()) {
    std::vector<support::Item> items{support::Item("resolvon NBPM NUMPM "), support::Item(rc::NBPM)};
    for (int i = 1; i <= rc::NBPM; ++i) items.emplace_back(rc::NUMPM(i));
    say(items);
  }
}

}  // namespace zephlot
