/*
 * Restores start state by running the modules' own resets in sequence; it holds no data itself, so
 * new state elsewhere must be covered by one of these calls.
 */
#include "zephlot/main/program_state.hpp"

#include "model_files/model_files_state.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/saved_creatlink.hpp"
#include "zephlot/records/saved_picture_state.hpp"
#include "zephlot/records/start_values.hpp"

namespace zephlot {

void reset_program_state() {
  // Runs first, so a metafile still open is completed before the resets below touch the records.
  close_graphics(false);
  saved_picture_state::reset();
  model_files::reset_model_files_state();
  reset_directive_input();
  saved_creatlink::reset();
  reset_records();
  reset_kept_state();
  modd_contour_work::reset_tuning();
}

}  // namespace zephlot
