#include "zephlot/main/program_state.hpp"
#include "zephlot/main/zephlot_main.hpp"

int main() {
  // Keeps the start values of the records before anything changes them.
  zephlot::reset_program_state();
  return zephlot::zephlot_main();
}
