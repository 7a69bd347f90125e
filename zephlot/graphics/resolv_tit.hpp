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

}  // namespace zephlot
