// What a metafile holds, read from the clear-text view of ctrans (-d CTXT):
// per picture its polylines (points in fractions of the frame) with their
// colour indices, its filled polygons with their fill colour and interior
// style, its polymarkers, its texts and the colour table entries it sets;
// and the metafile's frame count (ncgmstat -c).
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/metafile.hpp"

namespace ctxt {

struct Point {
  double x = 0., y = 0.;
};

struct Text {
  Point at;
  std::string string;
};

struct Polygon {
  int fill = 1;               // fill colour index in force
  std::string style;          // interior style in force ("solid", "hollow", ...)
  std::vector<Point> points;
};

struct Markers {
  int colour = 1;             // marker colour index in force
  std::vector<Point> points;
};

// The clipping a primitive is drawn with: on or off, and the rectangle.
struct Clip {
  bool on = false;
  Point lo, hi;
};

struct Picture {
  std::vector<std::vector<Point>> polylines;
  std::vector<int> line_colours;  // colour index of each polyline
  std::vector<Clip> line_clips;   // clipping of each polyline
  std::vector<Polygon> polygons;
  std::vector<Markers> markers;
  std::vector<Text> texts;
  // Colour table entries set in the picture: index -> red, green, blue (0 to 255).
  std::map<int, std::array<int, 3>> colours;
};

using fixtures::command_output;

inline int frames(const std::string &gmeta) { return fixtures::metafile_frames(gmeta); }

// Virtual device coordinates of the metafile run from 0 to 32767.
inline constexpr double kVdc = 32767.;

inline bool read_point(const std::string &line, Point &p) {
  const std::size_t arrow = line.find("->");
  if (arrow == std::string::npos) return false;
  int x = 0, y = 0;
  if (std::sscanf(line.c_str() + arrow + 2, " %d , %d", &x, &y) != 2) return false;
  p = {x / kVdc, y / kVdc};
  return true;
}

// The points that follow a POLYLINE, POLYGON or POLYMARKER line.
inline std::vector<Point> read_points(std::istream &in) {
  std::vector<Point> points;
  std::string header, line;
  std::getline(in, header);  // "N points follow:"
  int n = 0;
  std::sscanf(header.c_str(), " %d", &n);
  for (int i = 0; i < n && std::getline(in, line); ++i) {
    Point p;
    if (read_point(line, p)) points.push_back(p);
  }
  return points;
}

// The integer after "->" on the next line.
inline int read_index(std::istream &in) {
  std::string line;
  std::getline(in, line);
  const std::size_t arrow = line.find("->");
  int v = 0;
  if (arrow != std::string::npos) std::sscanf(line.c_str() + arrow + 2, " %d", &v);
  return v;
}

inline std::vector<Picture> pictures(const std::string &gmeta) {
  std::istringstream in(command_output("ctrans -d CTXT '" + gmeta + "' 2>/dev/null"));
  std::vector<Picture> result;
  std::string line;
  // Attributes in force: they carry over from one picture to the next.
  int line_colour = 1, fill = 1, marker_colour = 1;
  std::string style = "hollow";
  Clip clip;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN PICTURE BODY", 0) == 0) {
      result.emplace_back();
    } else if (line == "CLIP INDICATOR") {
      std::string value;
      std::getline(in, value);
      clip.on = value.find("->") != std::string::npos && value.find("on", value.find("->")) != std::string::npos;
    } else if (line == "CLIP RECTANGLE") {
      std::string first, second;
      std::getline(in, first);
      std::getline(in, second);
      read_point(first, clip.lo);
      read_point(second, clip.hi);
    } else if (line == "LINE COLOUR") {
      line_colour = read_index(in);
    } else if (line == "FILL COLOUR") {
      fill = read_index(in);
    } else if (line == "MARKER COLOUR") {
      marker_colour = read_index(in);
    } else if (line == "INTERIOR STYLE") {
      std::string value;
      std::getline(in, value);
      const std::size_t arrow = value.find("->");
      style = arrow == std::string::npos ? std::string() : value.substr(value.find_first_not_of(" \t", arrow + 2));
    } else if (line == "COLOUR TABLE" && !result.empty()) {
      std::string value;
      std::getline(in, value);
      int index = 0, r = 0, g = 0, b = 0;
      const std::size_t arrow = value.find("->");
      if (arrow != std::string::npos &&
          std::sscanf(value.c_str() + arrow + 2, " %d ( %d , %d , %d )", &index, &r, &g, &b) == 4)
        result.back().colours[index] = {r, g, b};
    } else if (line.rfind("POLYLINE", 0) == 0 && !result.empty()) {
      result.back().polylines.push_back(read_points(in));
      result.back().line_colours.push_back(line_colour);
      result.back().line_clips.push_back(clip);
    } else if (line.rfind("POLYGON", 0) == 0 && !result.empty()) {
      result.back().polygons.push_back({fill, style, read_points(in)});
    } else if (line.rfind("POLYMARKER", 0) == 0 && !result.empty()) {
      result.back().markers.push_back({marker_colour, read_points(in)});
    } else if (line.rfind("TEXT", 0) == 0 && line.size() == 4 && !result.empty()) {
      Text t;
      std::string position, final_line, string_line;
      std::getline(in, position);
      std::getline(in, final_line);
      std::getline(in, string_line);
      read_point(position, t.at);
      const std::size_t q1 = string_line.find('"'), q2 = string_line.rfind('"');
      if (q1 != std::string::npos && q2 > q1) t.string = string_line.substr(q1 + 1, q2 - q1 - 1);
      result.back().texts.push_back(t);
    }
  }
  return result;
}

// The arrows of the vector package in PIC that start above the height
// ABOVE (fractions of the frame): polylines of six points, the tail, the
// end of the shaft, a barb, the tip, the other barb and the end of the shaft
// again.
inline std::vector<std::vector<Point>> arrows(const Picture &pic, double above) {
  std::vector<std::vector<Point>> out;
  for (const auto &p : pic.polylines)
    if (p.size() == 6 && p[1].x == p[5].x && p[1].y == p[5].y && p[0].y > above) out.push_back(p);
  return out;
}

}  // namespace ctxt
