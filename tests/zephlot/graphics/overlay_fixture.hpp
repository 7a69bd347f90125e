// A small regular grid, the graphics opened on a metafile in a scratch
// directory with the mapping set to the grid's conformal plane, and a
// clear-text reading of what was drawn, with the line colour of each
// polyline and the markers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace overlay {

// 12 x 10 points (10 x 8 physical), 1 km apart from x = y = 0, on every
// grid position; grid position 2 is shifted by half a mesh in x.
inline constexpr int kIiu = 12, kIju = 10;
inline constexpr float kMesh = 1000.f;
inline float grid_x(int i, int g = 1) { return (i - 1) * kMesh + (g == 2 ? kMesh / 2 : 0.f); }
inline float grid_y(int j) { return (j - 1) * kMesh; }

// Viewport of the test pictures and the conformal window mapped to it.
inline constexpr float kVl = 0.1f, kVr = 0.9f, kVb = 0.1f, kVt = 0.9f;
inline double frac_x(double x) { return kVl + (kVr - kVl) * (x - grid_x(1)) / (grid_x(kIiu) - grid_x(1)); }
inline double frac_y(double y) { return kVb + (kVt - kVb) * (y - grid_y(1)) / (grid_y(kIju) - grid_y(1)); }

inline void load_grid() {
  modd_coord::XXX.resize(kIiu, 7);
  modd_coord::XXY.resize(kIju, 7);
  for (int g = 1; g <= 7; ++g) {
    for (int i = 1; i <= kIiu; ++i) modd_coord::XXX(i, g) = grid_x(i, g);
    for (int j = 1; j <= kIju; ++j) modd_coord::XXY(j, g) = grid_y(j);
  }
  modd_dim1::NIMAX = kIiu - 2;
  modd_dim1::NJMAX = kIju - 2;
  modd_dim1::NIINF = 1;
  modd_dim1::NISUP = kIiu;
  modd_dim1::NJINF = 1;
  modd_dim1::NJSUP = kIju;
  modd_nmgrid::NMGRID = 1;
  modd_conf::LCARTESIAN = true;
}

inline void open_graphics() {
  c_opngks();
  c_set(kVl, kVr, kVb, kVt, grid_x(1), grid_x(kIiu), grid_y(1), grid_y(kIju), 1);
}

struct Line {
  int colour = 1;
  std::vector<ctxt::Point> points;
};
struct Marker {
  int type = 0;
  ctxt::Point at;
};
struct Picture {
  std::vector<Line> lines;
  std::vector<Marker> markers;
};

// Pictures of the metafile with the line colour and marker type in force
// at each polyline and marker.
inline std::vector<Picture> read(const std::string &gmeta = "gmeta") {
  std::istringstream in(ctxt::command_output("ctrans -d CTXT '" + gmeta + "' 2>/dev/null"));
  std::vector<Picture> result;
  std::string line;
  int colour = 1, type = 3;
  auto count = [&in](int &n) {
    std::string header;
    std::getline(in, header);
    n = 0;
    std::sscanf(header.c_str(), " %d", &n);
  };
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN PICTURE BODY", 0) == 0) {
      result.emplace_back();
    } else if (line.rfind("LINE COLOUR", 0) == 0) {
      std::string value;
      std::getline(in, value);
      const auto arrow = value.find("->");
      if (arrow != std::string::npos) colour = std::atoi(value.c_str() + arrow + 2);
    } else if (line.rfind("MARKER TYPE", 0) == 0) {
      std::string value;
      std::getline(in, value);
      const auto arrow = value.find("->");
      if (arrow != std::string::npos) {
        const std::string name = value.substr(value.find_first_not_of(" \t", arrow + 2));
        const char *names[] = {"dot", "plus", "asterisk", "circle", "cross"};
        type = 0;
        for (int t = 0; t < 5; ++t)
          if (name.rfind(names[t], 0) == 0) type = t + 1;
      }
    } else if ((line.rfind("POLYLINE", 0) == 0 || line.rfind("POLYMARKER", 0) == 0) && !result.empty()) {
      const bool markers = line.rfind("POLYMARKER", 0) == 0;
      int n = 0;
      count(n);
      Line l;
      l.colour = colour;
      for (int i = 0; i < n && std::getline(in, line); ++i) {
        ctxt::Point p;
        if (ctxt::read_point(line, p)) {
          if (markers) result.back().markers.push_back({type, p});
          else l.points.push_back(p);
        }
      }
      if (!markers) result.back().lines.push_back(l);
    }
  }
  return result;
}

class OverlayTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    model_files::ini_cst();
    zephlot::inidef();
    load_grid();
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    ScratchDirTest::TearDown();
  }
  // Ends the picture and the graphics, and reads what was drawn.
  std::vector<Picture> finish() {
    c_frame();
    c_clsgks();
    return read();
  }
};

}  // namespace overlay
