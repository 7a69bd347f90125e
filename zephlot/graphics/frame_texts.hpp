// Texts around every picture and the horizontal window of a plot: the date
// legends of the time drawn, the titles beside the vertical axis, the date
// stamp, the text of the constant operations, and the window bounds brought
// inside the loaded field.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// Sets the dates TDTEXP, TDTSEG, TDTMOD, TDTCUR from the dates of time K of
// the loaded group and composes the legends CLEGEND (experiment and segment
// dates, projection) and CLEGEND2 (model and current dates). Positions 104
// to 108 of CLEGEND keep what they held. A time index that the loaded
// group does not have changes nothing, after a message.
void resolv_times(int k);

// Time of day of SECONDS as "hhhHmmMssS" (10 characters).
std::string time_text(float seconds);

// Draws the title of SLOT ("CTITYT", "CTITYM" or "CTITYB") beside the
// viewport XL, XR, XB, XT (frame fractions; the caller has the mapping set
// to the frame): the caller's TEXT, or the slot's content unless default
// titles are wanted; ";" separates lines, at most 9 are drawn.
void resolv_tity(std::string_view slot, float xl, float xr, float xb, float xt, std::string_view text);

// A text placed on the frame as PLCHHQ draws it.
struct PlacedText {
  std::string text;
  float x = 0.f, y = 0.f, size = 0.f, angle = 0.f, centring = 0.f;
};

// Draws S with PLCHHQ at (X, Y) (trailing blanks dropped) and records it in
// TEXTS; a blank text is neither drawn nor recorded.
void placed_text(std::vector<PlacedText> &texts, float x, float y, std::string_view s, float size, float angle,
                 float centring);

// What resolv_tity draws for those arguments (the lines and their places).
std::vector<PlacedText> tity_lines(std::string_view slot, float xl, float xr, float xb, float xt,
                                   std::string_view text);

// The box (fractions of the frame) that PLOTCHAR gives a placed text,
// measured without drawing it, with the function-code character in force.
struct TextBox {
  float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
  // Whether the two boxes come closer than GAP.
  bool meets(const TextBox &other, float gap) const {
    return left < other.right + gap && other.left < right + gap && bottom < other.top + gap &&
           other.bottom < top + gap;
  }
};
TextBox text_box(const PlacedText &t);

// Draws the run's date and time, the current file name and, for groups of
// several processes or MASK groups, the group name, in the upper right
// corner of the frame.
void datfile_fordiachro();

// Where the date stamp puts the group name: right-justified at the right
// margin, at this height (fraction of the frame).
inline constexpr float kStampGroupY = 0.95f;

// What datfile_fordiachro draws at the time NOW; the group name at the
// height GROUP_Y.
std::vector<PlacedText> datfile_texts(std::time_t now, float group_y = kStampGroupY);

// Draws the texts of a date stamp (fractions of the frame), whatever the
// mapping in force, which is kept.
void draw_date_stamp(const std::vector<PlacedText> &texts);

// Draws the text of the constant operations and expression factors of the
// parts of the request.
void factimp();

// What factimp draws.
std::vector<PlacedText> factimp_texts();

// Brings the plot window NIINF..NJSUP inside the extent of the loaded
// field for horizontal requests (0 takes the whole physical extent), or
// takes that whole extent for cross-sections (which switch the plot mode
// to vertical). A window whose lower bound ends above its upper bound has
// its bounds exchanged, with a message.
void resolv_nijinf_nijsup();

// The window resolv_nijinf_nijsup gives a horizontal request, without its
// messages and leaving NIINF..NJSUP as they are.
struct HorizontalWindow {
  int niinf = 0, nisup = 0, njinf = 0, njsup = 0;
};
HorizontalWindow fitted_horizontal_window();

}  // namespace zephlot
