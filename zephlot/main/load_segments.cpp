#include "zephlot/main/load_segments.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/resolvxisolev.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {
namespace rc = modd_resolvcar;

namespace {

constexpr int kValues = 200;

// First row R (from 2 on) where a polyline of N points can go: row R - 1 is
// free (it separates the polyline from the one before), rows R to R + N - 1
// are free, and so is row R + N unless the polyline ends the table. Only
// free rows count: a grid-index polyline not yet drawn is never joined to
// the next one. 0 when there is no such place.
int free_row(int points) {
  constexpr int rows = rc::kMaxSegmentRows;
  auto is_free = [](int row) { return row > rows || rc::NSEGMS(row) == 0; };
  for (int r = 2; r + points - 1 <= rows; ++r) {
    bool fits = is_free(r - 1);
    for (int k = r; fits && k <= r + points; ++k) fits = is_free(k);
    if (fits) return r;
  }
  return 0;
}

}  // namespace

void load_segments(std::string_view directive, int position) {

  std::array<float, kValues> values{};
  resolvxisolev(directive, position, values);
  int n = 0;
  for (int k = kValues; k >= 1; --k)
    if (values[k - 1] != rc::kListEnd) {
      n = k;
      break;
    }
  const std::size_t at = position > 0 ? static_cast<std::size_t>(position - 1) : 0;
  const std::string key(directive.substr(at, 5));
  if (n % 2 == 1)
    say({" " + key + " : nombre impair de valeurs, la derniere est ignoree :", values[n - 1]});
  const int points = n / 2;
  if (points == 0) return;

  const int r = free_row(points);
  if (r == 0) {
    say({" " + key + " : la polyligne de", points,
         " points ne tient pas dans la table des segments (100 lignes) : elle n'est pas enregistree"});
    return;
  }
  const int kind = directive.substr(at, 1) == "I" ? -1 : 1;
  for (int i = 1; i <= points; ++i) {
    const int row = r + i - 1;
    rc::XSEGMS(row, 1) = values[2 * i - 2];
    rc::XSEGMS(row, 2) = values[2 * i - 1];
    if (rc::XSEGMS(row, 1) != 0.f || rc::XSEGMS(row, 2) != 0.f) rc::NSEGMS(row) = kind;
  }

  if (tracing()) {
    for (int row = r; row < r + points; ++row)
      say({" J XSEGMS(J,:) ", "J= ", row, " ", rc::XSEGMS(row, 1), rc::XSEGMS(row, 2)});
    for (int row = 1; row <= rc::kMaxSegmentRows; ++row)
      say({" J XSEGM ", row, rc::XSEGMS(row, 1), rc::XSEGMS(row, 2)});
  }
}

}  // namespace zephlot
