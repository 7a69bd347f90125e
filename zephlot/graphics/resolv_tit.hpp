// The title chooser.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Replaces TEXT, the caller's built-in title for SLOT (one of the twenty
// title slots, or "CTITALL"), by the text to draw: the user's text, blanks
// for a blank word, the record comment for a comment word, or the caller's
// text for a default word. While default titles are wanted (LTITDEF), every
// call resets all twenty slots to "DEFAULT" and leaves TEXT as it is.
void resolv_tit(std::string_view slot, std::string &text);

// Whether a title setting (a slot, or the kept bottom title of a sum or
// difference) asks for the built-in title: "DEFAULT", "default", "DEFAUT"
// or "defaut"; or for none: "WHITE", "white", "BLANC" or "blanc". Only
// these spellings count, blanks after them aside.
bool default_title_word(std::string_view setting);
bool blank_title_word(std::string_view setting);

// Whether a resolved title is drawn: it is neither blank nor the word
// DEFAULT.
bool title_shown(std::string_view text);

// The title drawn in SLOT whose built-in text is PRESET: resolved in the
// length of the slot or of the preset, the longer, so that the user's title
// is never cut to the length of the built-in one; trimmed on the right,
// and empty when it is not drawn.
std::string slot_title(std::string_view slot, std::string_view preset);

// Draws slot_title(SLOT, PRESET) at (X, Y), of height SIZE, centred as
// CENTRING says (-1 left, 0 centre, 1 right), unless it is empty.
void draw_slot_title(std::string_view slot, std::string_view preset, float x, float y, float size, float centring);

// A size or position setting of a title slot: a SETTING of 0 (its start
// value) means the drawing routine's own value, FALLBACK.
inline float or_default(float setting, float fallback) { return setting != 0.f ? setting : fallback; }

// Where a top or bottom title is drawn: the point of its text and its
// character size, in fractions of the frame.
struct TitlePlace {
  float x = 0.f, y = 0.f, size = 0.f;
};

// The top and bottom title slots, and the built-in place of each, which
// every picture takes unless its own routine has another.
enum class TitleSlot { T1, T2, T3, B1, B2, B3 };
TitlePlace built_in_place(TitleSlot slot);
// The left end of all six.
inline constexpr float kTitleX = 0.002f;
// The character size of the titles under the x axis (CTITXL, CTITXM,
// CTITXR) and of the variable titles (CTITVAR1 to CTITVAR8).
inline constexpr float kAxisTitleSize = 0.008f;
inline constexpr float kVariableTitleSize = 0.011f;

// The place of SLOT: its settings XPOSTIT.., XYPOSTIT.. and XSZTIT.., each
// that is 0 replaced by the one of DEFAULTS (the built-in place unless
// given).
TitlePlace title_place(TitleSlot slot);
TitlePlace title_place(TitleSlot slot, TitlePlace defaults);

}  // namespace zephlot
