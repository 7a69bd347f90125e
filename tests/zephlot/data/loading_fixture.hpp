// Model files for the tests of the composite requests, base fields,
// expressions and sums: written in a scratch directory and attached the way
// a directive attaches them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/main/extract_and_open_files.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"

namespace loading {

namespace fx = fixtures;

// A process whose value is a given function, on a grid position.
inline fx::Process process(const std::string &title, int kgrid, fx::FieldFunction value) {
  return fx::Process{title, "U", "C", kgrid, std::move(value)};
}
inline fx::Process constant_process(const std::string &title, int kgrid, double v) {
  return process(title, kgrid, [v](const fx::Point &) { return v; });
}

inline bool has_line(const std::vector<std::string> &lines, const std::string &text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.find(text) != std::string::npos; });
}
inline std::string joined(const std::vector<std::string> &lines) {
  std::string t;
  for (const auto &l : lines) t += l + "\n";
  return t;
}

class LoadingTest : public fx::ScratchDirTest {
 protected:
  // Writes DESC under its base name and attaches it as file NUMBER; the
  // attached file becomes the current one.
  void attach(const fx::ModelDescription &desc, int number = 1) {
    fx::write_model_file(desc);
    const std::string directive = "X_FILE" + std::to_string(number) + "_'" + desc.base + "'";
    modd_files_diachro::NBGUIL = 0;
    for (std::size_t i = 0; i < directive.size(); ++i)
      if (directive[i] == '\'') modd_files_diachro::NMGUIL(++modd_files_diachro::NBGUIL) = static_cast<int>(i) + 1;
    std::string out(2400, ' ');
    modd_alloc_fordiachro::LPBREAD = false;
    fx::output_of([&] { zephlot::extract_and_open_files(directive, out); });
    ASSERT_FALSE(modd_alloc_fordiachro::LPBREAD);
  }
  // Model file name and listing of the current file.
  std::string file() const { return slot_entry(true); }
  std::string listing() const { return slot_entry(false); }

 private:
  std::string slot_entry(bool name) const {
    for (int k = modd_files_diachro::NBFILES; k >= 1; --k)
      if (modd_files_diachro::NUMFILES(k) == modd_files_diachro::NUMFILECUR)
        return name ? modd_files_diachro::CFILEDIAS(k) : modd_files_diachro::CLUOUTDIAS(k);
    ADD_FAILURE() << "no current file";
    return {};
  }
};

}  // namespace loading
