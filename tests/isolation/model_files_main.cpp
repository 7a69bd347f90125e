/*
 * Runs the linked tests, calling model_files::reset_model_files_state before each one.
 */
#include "isolation/isolated_tests.hpp"
#include "model_files/model_files_state.hpp"

int main(int argc, char **argv) { return isolation::run_tests(argc, argv, model_files::reset_model_files_state); }
