// The questions of the area and line stages of the horizontal image: lists
// of hatch patterns or colour indices typed at the terminal, and the size
// of pixel boxes. Answers come through the directive reader and go to the
// journal, so that a replayed journal draws the same picture; an answer
// that cannot be used (the end of the input, a word that is not an
// integer, a count beyond the tables) is said in one line and the picture
// is abandoned (LPBREAD).
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace zephlot::image {

// A count, then as many indices, typed for the intervals of the picture;
// the count is journalled alone, the indices in one to four lines by their
// number. COUNT_PROMPT and VALUES_PROMPT are written when the reading goes
// on at the terminal. No value when the picture is abandoned.
std::optional<std::vector<int>> typed_indices(const char *count_prompt, const char *values_prompt);


// The answer to the pixel-box question: boxes of another size than the
// mesh (nx and ny boxes across the window, 50 when not above 0), and
// whether they are outlined.
struct BoxSize {
  bool resized = false;
  bool outlined = false;
  int nx = 50, ny = 50;
};
std::optional<BoxSize> ask_box_size();

}  // namespace zephlot::image
