// Errors of the graphics packages that the library would end the run with:
// the program's version of the library's SETER, and the guard under which a
// plot request is drawn, which turns such an error into an abandoned
// picture and lets the session go on.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "support/format.hpp"

// The library's error routine. A recoverable error in recovery mode is
// remembered by the package's own SETER and the call returns, as the
// package expects; any other error, on which the library would stop the
// run, is reported here and abandons the picture (or stops the run cleanly
// when no picture is being drawn).
extern "C" void seter_(const char *messg, int *nerrf, int *ilevl, std::size_t length);

namespace zephlot {

// Thrown from inside the library to leave the picture being drawn.
class GraphicsPackageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// While a guard lives, an error on which the library would stop the run
// throws GraphicsPackageError instead. Guards nest.
class PictureGuard {
 public:
  PictureGuard();
  ~PictureGuard();
  PictureGuard(const PictureGuard &) = delete;
  PictureGuard &operator=(const PictureGuard &) = delete;
};

// The attributes of the graphics output in force (clipping, line, marker,
// fill and text attributes, the SPPS mapping, the function-code character
// of PLOTCHAR): taken before a request, put back after a picture was
// abandoned, whose package may have left its own in force, so that the
// next picture is drawn as in a fresh session.
class GraphicsAttributes {
 public:
  GraphicsAttributes();
  void put_back() const;

 private:
  bool taken_ = false;
  int clip_ = 1;
  double line_width_ = 1., marker_size_ = 1., char_height_ = 0.01, char_expansion_ = 1., char_space_ = 0.;
  int linetype_ = 1, line_colour_ = 1, marker_type_ = 3, marker_colour_ = 1;
  int fill_style_ = 0, fill_index_ = 1, fill_colour_ = 1, text_colour_ = 1;
  int text_h_ = 0, text_v_ = 0, font_ = 1, precision_ = 2;
  float up_x_ = 0.f, up_y_ = 1.f;
  float vl_ = 0.f, vr_ = 1.f, vb_ = 0.f, vt_ = 1.f, wl_ = 0.f, wr_ = 1.f, wb_ = 0.f, wt_ = 1.f;
  int mode_ = 1;
  char function_code_[2] = {':', 0};  // of PLOTCHAR
};

// True while a picture is drawn under a guard.
bool picture_guarded();

// Where the library would stop the run: LINES are said, then the picture
// is abandoned (GraphicsPackageError) under a guard; without one the run
// stops through the fatal stop (graphics closed, links removed, non-zero
// status).
[[noreturn]] void graphics_package_stop(std::initializer_list<std::string> lines);

}  // namespace zephlot
