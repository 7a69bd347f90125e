// The directive reader and interpreter on arbitrary lines: the input is
// the session's standard input. The whole session runs as the program runs
// it - start values, journal, the directive loop with its joining and
// upper-casing, the directives handled before the parser, the settings
// interpreter, the request decoding and the end of run - in an empty
// working folder (no model file to attach), with the X11 window left out
// and the end of the run returning.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/directives/setting_actions.hpp"
#include "zephlot/main/install_program_routines.hpp"
#include "zephlot/main/zephlot_main.hpp"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz::start("directives", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::begin_input();
  zephlot::install_program_routines();
  // The window needs a display; QUIT inside a request ends the run without
  // leaving the process.
  zephlot::setting_actions::window = [](bool) {};
  zephlot::set_end_of_run([] {
    zephlot::end_of_run();
    throw fuzz::Stop{};
  });
  std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
  zephlot::directive_input().reset(in);
  fuzz::guard_fatal_stop();
  try {
    zephlot::zephlot_session();
  } catch (const fuzz::Stop &) {
  }
  fuzz::clean_up();
  return 0;
}
