// What a metafile holds, read from the clear-text view of ctrans (-d CTXT):
// per picture its polylines (points in fractions of the frame) and its
// texts; and the metafile's frame count (ncgmstat -c).
#pragma once

#include <cstdio>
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

struct Picture {
  std::vector<std::vector<Point>> polylines;
  std::vector<Text> texts;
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

inline std::vector<Picture> pictures(const std::string &gmeta) {
  std::istringstream in(command_output("ctrans -d CTXT '" + gmeta + "' 2>/dev/null"));
  std::vector<Picture> result;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN PICTURE BODY", 0) == 0) {
      result.emplace_back();
    } else if (line.rfind("POLYLINE", 0) == 0 && !result.empty()) {
      std::vector<Point> points;
      std::string header;
      std::getline(in, header);  // "N points follow:"
      int n = 0;
      std::sscanf(header.c_str(), " %d", &n);
      for (int i = 0; i < n && std::getline(in, line); ++i) {
        Point p;
        if (read_point(line, p)) points.push_back(p);
      }
      result.back().polylines.push_back(points);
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

}  // namespace ctxt
