/*
 * Runs the linked tests, calling zdx_reset and then close_all before each.
 */
#include "isolation/isolated_tests.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"

namespace {

void reset() {
  zdx::zdx_reset();
  support::units::close_all();
}

}  // namespace

int main(int argc, char **argv) { return isolation::run_tests(argc, argv, reset); }
