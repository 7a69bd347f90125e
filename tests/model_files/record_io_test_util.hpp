// Shared set-up of the record-reader tests: a fresh working directory per
// test, model files written through the ZDX library, and the exact
// free-form lines the readers print.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/model_record.hpp"
#include "fixtures/scratch_dir.hpp"
#include "fixtures/zdx_fixture.hpp"
#include "model_files/fmopen.hpp"
#include "support/format.hpp"

namespace record_io_test {

using InTempDir = fixtures::ScratchDirTest;

// Writes the record file BASE.zdx holding the records.
inline void write_model_file(const std::string &base, const fixtures::Records &records) {
  fixtures::write_zdx_file(base + ".zdx", records);
}

// Opens model file BASE quietly (messages to standard output); returns KRESP.
inline int open_model_file(const std::string &base, int kmelev = 0) {
  int kninar = 0, kresp = 0;
  model_files::fmopen(base, "OLD", base, 0, 1, kmelev, kninar, kresp);
  return kresp;
}

// The line " exit from <ROUTINE> with IRESP:" with its code, as printed.
inline std::string exit_line(const std::string &routine, int code) {
  return support::free_form({" exit from " + routine + " with IRESP:", code});
}

// An argument line "   | NAME = " with its value.
inline std::string arg_line(const std::string &name, const support::Item &value) {
  return support::free_form({"   | " + name + " = ", value});
}

}  // namespace record_io_test
