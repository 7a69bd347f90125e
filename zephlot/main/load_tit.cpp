#include "zephlot/main/load_tit.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace zephlot {
namespace tit = modd_tit;

namespace {

constexpr int kServed = 999;

struct SlotKey {
  std::string_view key;
  std::string *slot;
  std::size_t length;
};

// The slot whose key stands at index AT of DIRECTIVE: first the six-letter
// keys, then the eight-letter ones.
const SlotKey *slot_at(std::string_view directive, std::size_t at) {
  static const std::array<SlotKey, 20> keys{{
      {"CTITT1", &tit::CTITT1, 100},   {"CTITT2", &tit::CTITT2, 100},   {"CTITT3", &tit::CTITT3, 100},
      {"CTITB1", &tit::CTITB1, 100},   {"CTITB2", &tit::CTITB2, 100},   {"CTITB3", &tit::CTITB3, 100},
      {"CTITXL", &tit::CTITXL, 40},    {"CTITXM", &tit::CTITXM, 40},    {"CTITXR", &tit::CTITXR, 40},
      {"CTITYT", &tit::CTITYT, 40},    {"CTITYM", &tit::CTITYM, 40},    {"CTITYB", &tit::CTITYB, 40},
      {"CTITVAR1", &tit::CTITVAR1, 40}, {"CTITVAR2", &tit::CTITVAR2, 40}, {"CTITVAR3", &tit::CTITVAR3, 40},
      {"CTITVAR4", &tit::CTITVAR4, 40}, {"CTITVAR5", &tit::CTITVAR5, 40}, {"CTITVAR6", &tit::CTITVAR6, 40},
      {"CTITVAR7", &tit::CTITVAR7, 40}, {"CTITVAR8", &tit::CTITVAR8, 40},
  }};
  const std::string_view six = directive.substr(at, 6);
  for (const SlotKey &k : keys)
    if (k.key.size() == 6 && k.key == six) return &k;
  const std::string_view eight = directive.substr(at, 8);
  for (const SlotKey &k : keys)
    if (k.key.size() == 8 && k.key == eight) return &k;
  return nullptr;
}

// Index of the first double quote of TEXT, else of its first apostrophe.
std::size_t first_quote(std::string_view text) {
  const std::size_t dq = text.find('"');
  return dq != std::string_view::npos ? dq : text.find('\'');
}

void default_switch(std::string_view directive, std::size_t at) {
  // The value starts after the character that follows the keyword.
  for (std::size_t k = at + 8; k < directive.size(); ++k) {
    const char c = directive[k];
    if (c == ' ' || c == '.' || c == '=') continue;
    if (c == 'T') {
      tit::LTITDEF = true;
      std::string scratch(8, ' ');
      resolv_tit("CTITALL", scratch);
    } else if (c == 'F') {
      tit::LTITDEF = false;
    }
    return;
  }
}

}  // namespace

void load_tit(std::string_view directive, int &position) {
  if (position < 1 || static_cast<std::size_t>(position) > directive.size()) return;
  const std::size_t at = static_cast<std::size_t>(position - 1);
  if (directive.substr(at, 7) == "LTITDEF") {
    default_switch(directive, at);
    return;
  }

  const SlotKey *key = slot_at(directive, at);
  if (key == nullptr) return;  // CTITALL and the like go on to the interpreter
  position = kServed;

  const std::string_view text = support::trim_right(directive);
  const std::size_t q1 = first_quote(text);
  if (q1 == std::string_view::npos) {
    say({" Le TITRE doit etre entre guillemets ou quotes. Corrigez le et "});
    say({" Rentrez le a nouveau "});
    *key->slot = std::string(key->length, ' ');
    return;
  }
  // An opening apostrophe is closed by a later double quote if there is one.
  const std::string_view rest = text.substr(q1 + 1);
  std::size_t q2 = first_quote(rest);
  if (q2 == std::string_view::npos) {
    // No closing quote: the title runs to the end of the directive.
    say({" Le TITRE n'a pas de guillemet ou quote fermant : pris jusqu'a la fin de la directive "});
    q2 = rest.size();
  }
  *key->slot = support::fit(rest.substr(0, q2), key->length);
}

}  // namespace zephlot
