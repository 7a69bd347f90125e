/*
 * Runs the linked tests, calling support::units::close_all before each one.
 */
#include "isolation/isolated_tests.hpp"
#include "support/units.hpp"

int main(int argc, char **argv) { return isolation::run_tests(argc, argv, support::units::close_all); }
