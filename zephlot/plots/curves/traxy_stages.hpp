// The stages of the XY curves shared by their source files: the state of
// the picture being drawn, the track background, the curve legends and
// style samples, and the frame titles.
#pragma once

#include "zephlot/graphics/valid_extremes.hpp"

#include <string_view>

namespace zephlot::traxy_stages {

// AUTOGRAPH leaves points of this value out.
inline constexpr float kNull = kNoValue;

// The picture being drawn: its viewport and window, the top of the
// viewport of the plot drawn before, the legend shift, and whether a map
// was drawn under the curves.
struct Frame {
  float zvl = 0.f, zvr = 1.f, zvb = 0.f, zvt = 1.f;
  float zwl = 0.f, zwr = 1.f, zwb = 0.f, zwt = 1.f;
  int mode = 1;
  float zzvt = 0.f, zzt = 0.f;
  int gok = 0;
  bool over = false;  // a profile along a section line over an earlier section
};

// Part KLOOP is a profile along a section line at one level drawn over an
// earlier vertical-section part of the request.
bool over_earlier_section(int kloop);

// The group type is one of the point types (DRST, RAPL, RSPL).
bool station_type();

// The map of the model domain (and the relief) under a horizontal track,
// leaving the mapping in the model coordinates of the window (GOK 1); or,
// with no grid in any attached file, the plain viewport (GOK 0).
void track_background(Frame &f);

// The legend of curve J above the frame, and its style sample.
void curve_legend(Frame &f, int kloop, int j);
void style_sample(const Frame &f, int j);

// The titles around the frame.
void frame_titles(const Frame &f, int kloop, std::string_view htitx, std::string_view htity, float t1, float t2);

// The relief part of the request is blanked (never loaded as a curve).
void drop_relief_part();

}  // namespace zephlot::traxy_stages
