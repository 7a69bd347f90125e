#include "zephlot/main/load_fmtaxes.hpp"

#include <cstddef>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/axis_formats.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {
constexpr std::size_t kFormatLength = 10;
bool is_quote(char c) { return c == '"' || c == '\''; }

// An axis format the axis package cannot read: refused, the format in force
// kept.
void refuse_axis_format(std::string_view key, std::string_view typed, const std::string &kept) {
  const std::string_view k = support::trim(kept);
  say({" ", key, "=", support::trim(typed), " refuse : format d'etiquettes illisible pour les axes (Fw.d, Ew.d, Gw.d",
       " ou Iw, de largeur 1 a " + std::to_string(kWidestAxisLabel) + ") ; ", key, " reste ",
       k.empty() ? std::string("non donne (format par defaut)") : std::string(k)});
}
}  // namespace

void load_fmtaxes(std::string_view directive, int position) {
  const std::string_view text = support::trim_right(directive);
  const std::size_t length = text.size();
  const std::size_t equal = text.find('=');  // 0-based
  const std::size_t at = position > 0 ? static_cast<std::size_t>(position - 1) : 0;

  std::string_view key;
  if (equal != std::string_view::npos && at < equal) key = support::trim_right(text.substr(at, equal - at));
  std::string *field = nullptr;
  const char *label = nullptr;
  if (key == "CFMTAXEX") {
    field = &modd_resolvcar::CFMTAXEX;
    label = " CFMTAXEX=";
  } else if (key == "CFMTAXEY") {
    field = &modd_resolvcar::CFMTAXEY;
    label = " CFMTAXEY=";
  } else if (key == "CFMTRTRAJ") {
    field = &modd_resolvcar::CFMTRTRAJ;
    label = " CFMTRTRAJ=";
  }
  if (field == nullptr) {
    say({" Erreur Passage ds LOAD_FMTAXES mais la variable n'est ni CFMTAXEX ni CFMTAXEY ni CFMTRTRAJ"});
    return;
  }

  // The value starts after the first quote, or after the "=" when there is
  // no quote or the only one ends the directive; a closing quote at the end
  // is dropped.
  std::size_t q = text.find('"');
  if (q == std::string_view::npos) q = text.find('\'');
  if (q == std::string_view::npos || q + 1 == length) q = equal;
  const std::size_t end = is_quote(text[length - 1]) ? length - 1 : length;  // one past the value
  const std::string_view value = q + 1 < end ? text.substr(q + 1, end - q - 1) : std::string_view();
  const std::string typed = support::adjustl(support::fit(value, kFormatLength));
  if (field != &modd_resolvcar::CFMTRTRAJ && usable_axis_format(typed).empty()) {
    refuse_axis_format(key, typed, *field);
    return;
  }
  *field = typed;
  trace({label, *field});
}

}  // namespace zephlot
