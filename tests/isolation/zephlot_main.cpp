/*
 * Runs the linked tests, calling zephlot::reset_program_state before each one.
 */
#include "isolation/isolated_tests.hpp"
#include "zephlot/main/program_state.hpp"

int main(int argc, char **argv) { return isolation::run_tests(argc, argv, zephlot::reset_program_state); }
