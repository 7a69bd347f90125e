// Helpers of the grid tests: model files written by the fixture writer,
// opened and read as the plotting program does.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/zdx_fixture.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/fmopen.hpp"
#include "model_files/read_filehead.hpp"

namespace grid_test {

// Listing name of the tests; never attached, so messages go to standard
// output.
inline constexpr const char *kListing = "LISTING_TEST";

// Opens the model file BASE (".des" and ".zdx").
inline void open_model(const std::string &base) {
  int records = 0;
  int resp = 0;
  model_files::fmopen(base, "OLD", kListing, 0, 2, 0, records, resp);
  ASSERT_EQ(resp, 0) << base;
}

// Writes DESC, opens it and reads its head; returns what the head reader
// printed.
inline std::vector<std::string> load(const fixtures::ModelDescription &desc) {
  fixtures::write_model_file(desc);
  open_model(desc.base);
  return fixtures::output_of([&] { model_files::read_filehead(desc.base, kListing); });
}

// A model file made of the given records only ("<base>.des" empty).
inline void write_records(const std::string &base, const fixtures::Records &records) {
  fixtures::write_zdx_file(base + ".zdx", records);
  std::ofstream(base + ".des", std::ios::trunc);
}

inline fixtures::Records::value_type int_record(const std::string &name, int v) {
  return {name, fixtures::model_record(0, "", {fixtures::int_word(v)})};
}
inline fixtures::Records::value_type real_record(const std::string &name, std::vector<double> v) {
  return {name, fixtures::model_record(0, "", fixtures::real_words(v))};
}
inline fixtures::Records::value_type text_record(const std::string &name, const std::string &text) {
  return {name, fixtures::model_record(0, "", fixtures::text_words(text))};
}

// The group list record pair of the names given (16 characters each,
// blank-padded) followed by EXTRA characters.
inline fixtures::Records group_list(const std::vector<std::string> &names, const std::string &extra = "") {
  std::string text;
  for (const auto &n : names) text += (n + std::string(16, ' ')).substr(0, 16);
  text += extra;
  std::vector<std::int32_t> codes(text.begin(), text.end());
  return {int_record("MENU_BUDGET.DIM", static_cast<int>(text.size())),
          {"MENU_BUDGET", fixtures::model_record(0, "", fixtures::int_words(codes))}};
}

// Output of a call that must stop the run (fatal stop).
template <class Call>
std::vector<std::string> stop_lines(Call call) {
  return fixtures::stop_output(call, model_files::kFatalExitStatus);
}

// True when some line contains TEXT.
inline bool has_line(const std::vector<std::string> &lines, const std::string &text) {
  for (const auto &l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace grid_test
