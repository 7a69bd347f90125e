/*
 * Turns the title settings of modd_tit, blank-padded strings and position variables, into the text
 * and place of a picture's titles. slot_title widens the preset, lets resolv_tit replace, blank or
 * keep it according to the slot's content, and returns an empty string when nothing is to be
 * shown; draw_slot_title plots the result. title_place settles position and size separately. While
 * LTITDEF is on, a call to resolv_tit also rewrites all the slots.
 */
#include "zephlot/graphics/resolv_tit.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "support/fixed_text.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace zephlot {
namespace tit = modd_tit;

namespace {

struct Slot {
  std::string_view name;
  std::string *text;
  bool long_slot;  // 100 characters: may take the record comment
};

// The entries point at the live modd_tit strings, so a write through the table changes the setting
// itself.
const std::array<Slot, 20> &slots() {
  static const std::array<Slot, 20> table{{
      {"CTITT1", &tit::CTITT1, true},     {"CTITT2", &tit::CTITT2, true},     {"CTITT3", &tit::CTITT3, true},
      {"CTITB1", &tit::CTITB1, true},     {"CTITB2", &tit::CTITB2, true},     {"CTITB3", &tit::CTITB3, true},
      {"CTITXL", &tit::CTITXL, false},    {"CTITXM", &tit::CTITXM, false},    {"CTITXR", &tit::CTITXR, false},
      {"CTITYT", &tit::CTITYT, false},    {"CTITYM", &tit::CTITYM, false},    {"CTITYB", &tit::CTITYB, false},
      {"CTITVAR1", &tit::CTITVAR1, false}, {"CTITVAR2", &tit::CTITVAR2, false}, {"CTITVAR3", &tit::CTITVAR3, false},
      {"CTITVAR4", &tit::CTITVAR4, false}, {"CTITVAR5", &tit::CTITVAR5, false}, {"CTITVAR6", &tit::CTITVAR6, false},
      {"CTITVAR7", &tit::CTITVAR7, false}, {"CTITVAR8", &tit::CTITVAR8, false},
  }};
  return table;
}

constexpr std::size_t kLongSlot = 100;
constexpr std::size_t kShortSlot = 40;

// Only these spellings count; the whole blank-padded slot is compared.
bool holds_one_of(std::string_view slot, std::initializer_list<std::string_view> words) {
  // Leading blanks and case still count: "White" matches no word and would be drawn as a title.
  const std::string_view t = support::trim_right(slot);
  for (std::string_view w : words)
    if (t == w) return true;
  return false;
}

bool comment_word(std::string_view s) { return holds_one_of(s, {"CCOMMENT", "ccomment", "COMMENT", "comment"}); }

const Slot *slot_named(std::string_view name) {
  const std::string_view n = support::trim_right(name);
  for (const Slot &s : slots())
    if (s.name == n) return &s;
  return nullptr;
}

}  // namespace

// The tests run by priority: reset, unknown slot, blank word, comment word, default word, then
// literal text. TEXT is filled to the length it came with, so the caller must size it beforehand.
void resolv_tit(std::string_view slot_name, std::string &text) {
  if (tit::LTITDEF) {
    tit::CTITALL = support::fit("DEFAULT", tit::CTITALL.size());
    // The reset leaves TEXT as the caller gave it, and recurs at each call while LTITDEF stays
    // true, since it is not cleared here.
    for (const Slot &s : slots()) *s.text = support::fit("DEFAULT", s.long_slot ? kLongSlot : kShortSlot);
    return;
  }
  const Slot *s = slot_named(slot_name);
  if (!s) return;
  const std::string &slot = *s->text;
  if (blank_title_word(slot)) {
    text.assign(text.size(), ' ');
    return;
  }
  // In a 40-character slot a comment word has no special meaning and falls through to literal
  // text.
  if (s->long_slot && comment_word(slot)) {
    // The comment of the process drawn now. The slot keeps its comment
    // word, so that every later frame shows the comment of its own
    // process. Without a loaded group there is no comment: the caller's
    // text stays.
    const auto &comments = modd_alloc_fordiachro::CCOMMENT;
    const int p = modd_resolvcar::NLOOPP;
    if (!comments.allocated() || p < 1 || static_cast<std::size_t>(p) > comments.size()) return;
    // The inner fit cuts the comment at 100 characters even when TEXT is longer; the outer one
    // brings it to the caller's length.
    text = support::fit(support::fit(support::trim_left(comments(p)), kLongSlot), text.size());
    return;
  }
  if (default_title_word(slot)) return;
  // An all-blank slot matches no word and lands here, which blanks TEXT.
  text = support::fit(slot, text.size());
}

bool default_title_word(std::string_view setting) {
  return holds_one_of(setting, {"DEFAULT", "default", "DEFAUT", "defaut"});
}
bool blank_title_word(std::string_view setting) { return holds_one_of(setting, {"WHITE", "white", "BLANC", "blanc"}); }

bool title_shown(std::string_view text) {
  const std::string_view t = support::trim(text);
  // Only capitals count here: a preset left as "DEFAULT" is no title, while "default" would be
  // shown.
  return !t.empty() && t != "DEFAULT";
}

std::string slot_title(std::string_view slot, std::string_view preset) {
  const Slot *s = slot_named(slot);
  // Room for the longer of the two: a 12-character preset for CTITXL gets 40, so a 30-character
  // setting is not cut.
  const std::size_t length = std::max(preset.size(), s ? (s->long_slot ? kLongSlot : kShortSlot) : 0);
  std::string text = support::fit(preset, length);
  resolv_tit(slot, text);
  return title_shown(text) ? std::string(support::trim_right(text)) : std::string();
}

void draw_slot_title(std::string_view slot, std::string_view preset, float x, float y, float size, float centring) {
  const std::string t = slot_title(slot, preset);
  if (!t.empty()) c_plchhq(x, y, t.c_str(), size, 0.f, centring);
}

TitlePlace built_in_place(TitleSlot slot) {
  constexpr float x = kTitleX;
  switch (slot) {
    case TitleSlot::T1: return {x, 0.98f, 0.012f};
    case TitleSlot::T2: return {x, 0.95f, 0.008f};
    case TitleSlot::T3: return {x, 0.93f, 0.008f};
    case TitleSlot::B1: return {x, 0.005f, 0.007f};
    case TitleSlot::B2: return {x, 0.025f, 0.007f};
    case TitleSlot::B3: return {x, 0.045f, 0.009f};
  }
  return {};
}

TitlePlace title_place(TitleSlot slot) { return title_place(slot, built_in_place(slot)); }

TitlePlace title_place(TitleSlot slot, TitlePlace defaults) {
  struct Settings {
    const float &x, &y, &size;
  };
  const Settings s = [slot]() -> Settings {
    switch (slot) {
      case TitleSlot::T1: return {tit::XPOSTITT1, tit::XYPOSTITT1, tit::XSZTITT1};
      case TitleSlot::T2: return {tit::XPOSTITT2, tit::XYPOSTITT2, tit::XSZTITT2};
      case TitleSlot::T3: return {tit::XPOSTITT3, tit::XYPOSTITT3, tit::XSZTITT3};
      case TitleSlot::B1: return {tit::XPOSTITB1, tit::XYPOSTITB1, tit::XSZTITB1};
      case TitleSlot::B2: return {tit::XPOSTITB2, tit::XYPOSTITB2, tit::XSZTITB2};
      // B3 leaves the switch for the return below, so that the lambda returns a value on every
      // path.
      case TitleSlot::B3: break;
    }
    return {tit::XPOSTITB3, tit::XYPOSTITB3, tit::XSZTITB3};
  }();
  // Each field is settled on its own, so one may come from the settings and another from the
  // defaults.
  return {or_default(s.x, defaults.x), or_default(s.y, defaults.y), or_default(s.size, defaults.size)};
}

}  // namespace zephlot
