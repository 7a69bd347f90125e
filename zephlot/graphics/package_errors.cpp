/*
 * Decides what becomes of an error raised inside the graphics library: seter_ hands a first
 * recoverable error in recovery mode to the package's own routine and sends the others to
 * graphics_package_stop, which throws or ends the run. That choice rests on saved_gerhnd::GUARDS,
 * raised and lowered by PictureGuard, so a guard must be alive before drawing starts.
 * GraphicsAttributes does not depend on that count: it records the output state when built and
 * reinstates it when put_back is called.
 */
#include "zephlot/graphics/package_errors.hpp"

#include <string_view>

#include "model_files/fatal_stop.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/saved_gerhnd.hpp"

// The package's own SETER, renamed in the program's copy of the archive.
extern "C" void pkg_seter_(const char *messg, int *nerrf, int *ilevl, std::size_t length);

namespace {

// Recovery mode, and a recoverable error already remembered.
bool in_recovery_mode() {
  int mode = 0;
  // A second argument of 0 asks for the mode without changing it; 1 means that recovery is on.
  c_entsr(&mode, 0);
  return mode == 1;
}

// The library's form of an error line.
std::string error_line(int number, std::string_view text) {
  // The Fortran message may be blank-padded, hence the trim; I5 right-justifies the number in five
  // columns, so 12 is preceded by three blanks.
  return support::format("(' ERROR',I5,' IN ',A)", {number, std::string(support::trim_right(text))});
}

}  // namespace

extern "C" void seter_(const char *messg, int *nerrf, int *ilevl, std::size_t length) {
  const std::string_view text(messg, length);
  int prior = 0;
  const bool recovering = in_recovery_mode();
  c_nerro(&prior);
  if (recovering && *ilevl == 1 && prior == 0) {
    pkg_seter_(messg, nerrf, ilevl, length);
    return;
  }
  // The library would stop here: a fatal error, an error outside recovery
  // mode, or a second error before the first was cleared.
  std::string remembered;
  if (prior != 0) {
    // The old text is copied before c_errof clears the error. Left set, it would make prior
    // non-zero at the next call and turn even a recoverable error into a stop.
    remembered = error_line(prior, c_semess(0));
    c_errof();
  }
  const std::string line = error_line(*nerrf, text);
  // Neither call returns. With two errors the earlier goes first, and so becomes the text of the
  // exception.
  if (remembered.empty()) zephlot::graphics_package_stop({line});
  zephlot::graphics_package_stop({remembered, line});
}

namespace zephlot {

PictureGuard::PictureGuard() {
  // A fatal stop met while drawing closes the graphics output through its
  // hooks: errors met there must not leave the stop for the picture's.
  model_files::on_fatal_stop_once("picture_guard", [] { saved_gerhnd::GUARDS = 0; });
  ++saved_gerhnd::GUARDS;
  saved_gerhnd::PICTURE_ERRORS = 0;
}
PictureGuard::~PictureGuard() {
  // The fatal-stop hook may have zeroed the count while guards were still alive; the test keeps it
  // from going below 0.
  if (saved_gerhnd::GUARDS > 0) --saved_gerhnd::GUARDS;
}

GraphicsAttributes::GraphicsAttributes() {
  // With GKS closed there is nothing to inquire; taken_ stays false, which makes put_back do
  // nothing.
  if (gks::operating_state() <= 0) return;
  taken_ = true;
  Gint err = 0;
  Gclip clip{};
  ginq_clip(&err, &clip);
  clip_ = clip.clip_ind;
  ginq_linewidth(&err, &line_width_);
  ginq_linetype(&err, &linetype_);
  ginq_line_colr_ind(&err, &line_colour_);
  ginq_marker_type(&err, &marker_type_);
  ginq_marker_size(&err, &marker_size_);
  ginq_marker_colr_ind(&err, &marker_colour_);
  Gfill_int_style style{};
  ginq_fill_int_style(&err, &style);
  fill_style_ = style;
  ginq_fill_style_ind(&err, &fill_index_);
  ginq_fill_colr_ind(&err, &fill_colour_);
  ginq_text_colr_ind(&err, &text_colour_);
  ginq_char_ht(&err, &char_height_);
  ginq_char_expan(&err, &char_expansion_);
  ginq_char_space(&err, &char_space_);
  Gvec up{};
  ginq_char_up_vec(&err, &up);
  up_x_ = up.delta_x, up_y_ = up.delta_y;
  Gtext_align align{};
  ginq_text_align(&err, &align);
  text_h_ = align.hor, text_v_ = align.vert;
  Gtext_font_prec font{};
  ginq_text_font_prec(&err, &font);
  font_ = font.font, precision_ = font.prec;
  c_getset(&vl_, &vr_, &vb_, &vt_, &wl_, &wr_, &wb_, &wt_, &mode_);
  // Length 2 is one character and its closing null.
  c_pcgetc("FC", function_code_, 2);
}

void GraphicsAttributes::put_back() const {
  // GKS may have been closed since the attributes were taken.
  if (!taken_ || gks::operating_state() <= 0) return;
  gset_clip_ind(static_cast<Gclip_ind>(clip_));
  gset_linewidth(line_width_);
  gset_linetype(linetype_);
  gset_line_colr_ind(line_colour_);
  gset_marker_type(marker_type_);
  gset_marker_size(marker_size_);
  gset_marker_colr_ind(marker_colour_);
  gset_fill_int_style(static_cast<Gfill_int_style>(fill_style_));
  gset_fill_style_ind(fill_index_);
  gset_fill_colr_ind(fill_colour_);
  gset_text_colr_ind(text_colour_);
  gset_char_ht(char_height_);
  gset_char_expan(char_expansion_);
  gset_char_space(char_space_);
  const Gvec up{up_x_, up_y_};
  gset_char_up_vec(&up);
  const Gtext_align align{static_cast<Ghor_text_align>(text_h_), static_cast<Gvert_text_align>(text_v_)};
  gset_text_align(&align);
  const Gtext_font_prec font{font_, static_cast<Gtext_prec>(precision_)};
  gset_text_font_prec(&font);
  c_set(vl_, vr_, vb_, vt_, wl_, wr_, wb_, wt_, mode_);
  c_pcsetc("FC", static_cast<const char *>(function_code_));
}

bool picture_guarded() { return saved_gerhnd::GUARDS > 0; }

void graphics_package_stop(std::initializer_list<std::string> lines) {
  for (const std::string &l : lines) say({l});
  // An empty list has no first element to dereference, hence the empty string.
  if (picture_guarded()) throw GraphicsPackageError(lines.size() ? *lines.begin() : std::string());
  say({" zephlot : erreur fatale du logiciel graphique : fin du programme"});
  model_files::fatal_stop();
}

}  // namespace zephlot
