#include "zephlot/main/install_program_routines.hpp"

#include <string>
#include <string_view>

#include "zdx/zdx.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/directives/setting_actions.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/main/extract_and_open_files.hpp"
#include "zephlot/main/zephlot_main.hpp"
#include "zephlot/plots/curves/trahtraxy.hpp"
#include "zephlot/plots/curves/traxy.hpp"
#include "zephlot/plots/horizontal/curve_plots.hpp"
#include "zephlot/plots/lagrangian/traflux3d.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/plots/lagrangian/tratraj3d.hpp"

namespace zephlot {

void install_program_routines() {
  setting_actions::window = graphics_window;
  setting_actions::mask3d = tramask3d;
  setting_actions::flux_lines = traflux3d;
  setting_actions::trajectories = tratraj3d;
  setting_actions::attach_files = [](std::string_view part, std::string &output) {
    extract_and_open_files(part, output);
  };
  curve_plots::traxy = traxy;
  curve_plots::trahtraxy = trahtraxy;
  set_end_of_run(end_of_run);
  // A corrupt or truncated model file is refused with the record library's
  // messages and the session goes on: the readers check every code.
  zdx::zdx_set_fatal_rule(zdx::FatalRule::Refuse);
}

}  // namespace zephlot
