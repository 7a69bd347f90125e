// A horizontal image drawn into a metafile of a scratch directory: a small
// Cartesian grid (1 km mesh) with the plot window on its physical points,
// the settings at their start values, the graphics library open.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/farray.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/plots/horizontal/image_fordiachro.hpp"
#include "zephlot/plots/horizontal/image_record.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace image_test {

using Field = support::FArray<float, 2>;

class ImageTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    model_files::ini_cst();
    fresh();
    c_opngks();
  }
  // Settings at their start values again, on the grid of the fixture.
  static void fresh() {
    zephlot::inidef();
    modd_contour_work::reset_tuning();
    // As at program start: built-in titles, every slot "DEFAULT".
    modd_tit::CTITALL = "DEFAULT   ";
    modd_tit::LTITDEF = true;
    std::string scratch(10, ' ');
    zephlot::resolv_tit("CTITALL", scratch);
    grid(12, 10);
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    zephlot::directive_input().reset(std::cin);
    ScratchDirTest::TearDown();
  }

  // A Cartesian grid of NI by NJ physical points and its halo, flat ground,
  // the window on the physical points.
  static void grid(int ni, int nj) {
    modd_conf::LCARTESIAN = true;
    modd_coord::XXX.resize(ni + 2, 7);
    modd_coord::XXY.resize(nj + 2, 7);
    modd_coord::XXZS.resize(ni + 2, nj + 2, 7);
    for (int g = 1; g <= 7; ++g) {
      for (int i = 1; i <= ni + 2; ++i) modd_coord::XXX(i, g) = 1000.f * static_cast<float>(i - 2);
      for (int j = 1; j <= nj + 2; ++j) modd_coord::XXY(j, g) = 1000.f * static_cast<float>(j - 2);
    }
    modd_dim1::NIMAX = ni;
    modd_dim1::NJMAX = nj;
    window(2, ni + 1, 2, nj + 1);
    modd_nmgrid::NMGRID = 1;
  }
  static void window(int i1, int i2, int j1, int j2) {
    modd_dim1::NIINF = i1;
    modd_dim1::NISUP = i2;
    modd_dim1::NJINF = j1;
    modd_dim1::NJSUP = j2;
    modd_out::NIMAXT = i2 - i1 + 1;
    modd_out::NJMAXT = j2 - j1 + 1;
  }

  // The field F(i, j) over a window of IL by JL points.
  static Field field(int il, int jl, const std::function<float(int, int)> &f) {
    Field p(il, jl);
    for (int j = 1; j <= jl; ++j)
      for (int i = 1; i <= il; ++i) p(i, j) = f(i, j);
    return p;
  }
  // A ramp from LO at the first column to HI at the last, over the window.
  static Field ramp(float lo, float hi) {
    const int il = modd_dim1::NISUP - modd_dim1::NIINF + 1, jl = modd_dim1::NJSUP - modd_dim1::NJINF + 1;
    return field(il, jl, [&](int i, int) { return lo + (hi - lo) * static_cast<float>(i - 1) / static_cast<float>(il - 1); });
  }

  // Draws P with the settings' interval, label switch and dash rule; returns
  // what the image printed.
  std::vector<std::string> draw(Field &p, std::string text = "TH K=2", int klref = 2) {
    return fixtures::output_of([&] {
      zephlot::image_fordiachro(p, klref, modd_resolvcar::XDIAINT, modn_ncar::NHI, modn_ncar::NDOT, text);
    });
  }

  // Answers of the terminal dialogue, read through the directive input.
  void answers(const std::string &text) {
    input_.str(text);
    input_.clear();
    zephlot::directive_input().reset(input_);
  }

  // A journal on a unit of the test; its text once closed.
  void open_journal() {
    modd_resolvcar::NDIR = 71;
    ASSERT_EQ(support::units::open_text(71, "journal", "REPLACE"), support::units::kOk);
  }
  std::string journal_text() {
    support::units::close(71);
    modd_resolvcar::NDIR = -1;
    return fixtures::slurp("journal");
  }

  static std::vector<std::string> lines_with(const std::vector<std::string> &lines, const std::string &part) {
    std::vector<std::string> found;
    for (const std::string &l : lines)
      if (l.find(part) != std::string::npos) found.push_back(l);
    return found;
  }

  std::istringstream input_;
};

}  // namespace image_test
