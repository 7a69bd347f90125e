// A Cartesian grid for the section tests: NI x NJ physical points of 1000 m
// with a halo of one point, NK model levels 0, 1000, 2000, ... m over flat
// ground at every grid position (w levels half a level lower), the loaded
// field on the whole grid, the settings at their start values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_para.hpp"

namespace section_test {

inline constexpr float kMesh = 1000.f;

// x of column I (y of row J) at grid position G: u points (2, 5, 6) and v
// points (3, 5, 7) half a mesh before the mass points.
inline float grid_x(int i, int g) {
  const bool half = g == 2 || g == 5 || g == 6;
  return kMesh * (static_cast<float>(i) - 2.f) - (half ? kMesh / 2.f : 0.f);
}
inline float grid_y(int j, int g) {
  const bool half = g == 3 || g == 5 || g == 7;
  return kMesh * (static_cast<float>(j) - 2.f) - (half ? kMesh / 2.f : 0.f);
}

// Height of level K (1 is below the ground).
inline float level_height(int k) { return 1000.f * static_cast<float>(k - 2); }

inline void grid(int ni, int nj, int nk) {
  zephlot::inidef();
  const int iiu = ni + 2, iju = nj + 2, iku = nk + 2;
  modd_conf::LCARTESIAN = true;
  modd_parameters::JPHEXT = 1;
  modd_dim1::NIMAX = ni, modd_dim1::NJMAX = nj, modd_dim1::NKMAX = nk;
  modd_grid1::XXHAT.resize(iiu);
  modd_grid1::XYHAT.resize(iju);
  for (int i = 1; i <= iiu; ++i) modd_grid1::XXHAT(i) = grid_x(i, 2);
  for (int j = 1; j <= iju; ++j) modd_grid1::XYHAT(j) = grid_y(j, 3);
  modd_coord::XXX.resize(iiu, 7);
  modd_coord::XXY.resize(iju, 7);
  modd_coord::XXDXHAT.resize(iiu, 7);
  modd_coord::XXDYHAT.resize(iju, 7);
  modd_coord::XXZS.resize(iiu, iju, 7);
  modd_coord::XXZS.fill(0.f);
  modd_coord::XXZ.resize(iku, 7);
  for (int g = 1; g <= 7; ++g) {
    for (int i = 1; i <= iiu; ++i) modd_coord::XXX(i, g) = grid_x(i, g), modd_coord::XXDXHAT(i, g) = kMesh;
    for (int j = 1; j <= iju; ++j) modd_coord::XXY(j, g) = grid_y(j, g), modd_coord::XXDYHAT(j, g) = kMesh;
    for (int k = 1; k <= iku; ++k) modd_coord::XXZ(k, g) = level_height(k);
  }
  modd_grid1::XZZ.resize(iiu, iju, iku);
  for (int k = 1; k <= iku; ++k)
    for (int j = 1; j <= iju; ++j)
      for (int i = 1; i <= iiu; ++i) modd_grid1::XZZ(i, j, k) = level_height(k);
  modd_type_and_lh::NIL = 1, modd_type_and_lh::NIH = iiu;
  modd_type_and_lh::NJL = 1, modd_type_and_lh::NJH = iju;
  modd_type_and_lh::NKL = 1, modd_type_and_lh::NKH = iku;
  modd_type_and_lh::LICP = modd_type_and_lh::LJCP = modd_type_and_lh::LKCP = false;
  modd_nmgrid::NMGRID = 1;
  modd_alloc_fordiachro::LPBREAD = false;
  modd_defcv::LDEFCV2 = modd_defcv::LDEFCV2LL = modd_defcv::LDEFCV2IND = modd_defcv::LDEFCV2CC = false;
  modd_resolvcar::LPOINTG = false;
  modd_resolvcar::LCV = true;
  modd_resolvcar::LCH = false;
}

// A section from the grid point (I, J) with ANGLE degrees and N points.
inline void start_and_angle(int i, int j, int angle, int n) {
  modn_para::NIDEBCOU = i, modn_para::NJDEBCOU = j, modn_para::NLANGLE = angle, modn_para::NLMAX = n;
  modn_para::XIDEBCOU = -999.f, modn_para::XJDEBCOU = -999.f;
}

inline std::vector<std::string> lines_with(const std::vector<std::string> &lines, const std::string &text) {
  std::vector<std::string> found;
  for (const std::string &l : lines)
    if (l.find(text) != std::string::npos) found.push_back(l);
  return found;
}

}  // namespace section_test
