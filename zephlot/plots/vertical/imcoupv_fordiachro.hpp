// The wind against time at one point: the horizontal wind of one model
// column drawn against time (or section distance) and height, as arrows
// (optionally coloured by classes of a third field, with their label bar)
// or, for the wind direction (LDIRWIND), as markers of 13 direction classes
// with their key; with the axes (hours with LHEURX), the frame titles, the
// field title and the values listings. The caller has filled temv and logi
// and set the window; one call draws one layer, the frame is advanced by
// the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

// PTEMU, PTEMV (levels by columns): the two wind components; HLEGEND (110
// characters) the first bottom title, resolved in place; HTEXT the field's
// title.
void imcoupv_fordiachro(support::FArray<float, 2> &ptemu, support::FArray<float, 2> &ptemv, std::string &hlegend,
                        std::string_view htext);

// What the last call drew.
struct WindTimeRecord {
  std::string drawn;                  // "arrows", "direction markers", or empty
  int columns = 0, levels = 0;        // ITER, JTER
  int markers = 0;                    // direction markers drawn (triples)
  std::vector<int> marker_colours;    // the colour of each
  std::vector<float> directions;      // the direction (degrees, from) of each
  bool bar = false;                   // the label bar of the colour classes
  std::vector<int> bar_colours;       // its boxes
  std::vector<std::string> bar_labels;
  std::vector<float> hour_ticks;      // abscissae of the hour ticks
  std::vector<std::string> hour_labels;
  std::vector<PlacedText> texts;      // texts drawn by the routine itself
  float legend_min_x = 0.f, legend_max_x = 0.f;  // the vector legends ("MNX", "MXX")
  float legend_max_end = 0.f;  // where the block of the largest vector ends (fraction of the frame)
};
const WindTimeRecord &last_wind_time();

}  // namespace zephlot
