#include "zephlot/graphics/contour_work.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_contour_work.hpp"

namespace zephlot::contour {

namespace {

namespace cw = modd_contour_work;

// Polygon buffers long enough for any area of MAP: an area holds at most as
// many points as the map holds words in use.
int words_in_use(const cw::AreaMap &map) { return std::max(0, map[4]) + std::max(0, map[0] - map[5]); }
void fit_polygon_buffers(const cw::AreaMap &map) {
  const std::size_t used = static_cast<std::size_t>(words_in_use(map));
  if (cw::ZXWRK.size() < used) {
    cw::ZXWRK.resize(used);
    cw::ZYWRK.resize(used);
  }
}

bool workspace_short() {
  int rwu = 0, iwu = 0;
  c_cpgeti("RWU", &rwu);
  c_cpgeti("IWU", &iwu);
  return rwu > static_cast<int>(cw::ZRWRK.size()) || iwu > static_cast<int>(cw::IWRK.size());
}

// The areas of the tiles, kept until every tile is scanned, then handed to
// the fill routine in the order in which a scan of the whole field hands
// two areas that meet: by the leftmost point (the lowest of those) of the
// area of the whole field that a piece belongs to. The pieces of one area
// in neighbouring tiles are those of the same identifier that meet along
// the tiles' common edge. Where two areas meet, the pixels of their common
// edge take the colour of the one filled last.
class TilePieces {
 public:
  void start_tile() { ++tile_; }
  void add(const float *x, const float *y, int n, const int *iaai, const int *iagi, int nagi, int group) {
    Piece p;
    p.coloured = true;
    for (int k = 0; k < nagi; ++k)
      if (iaai[k] < 0 || (iagi[k] == group && iaai[k] == 0)) p.coloured = false;
    p.first = xs_.size();
    p.count = static_cast<std::size_t>(std::max(n, 0));
    p.ids = groups_.size();
    p.nagi = nagi;
    p.tile = tile_;
    for (int k = 0; k < nagi; ++k)
      if (iagi[k] == group) p.id = iaai[k];
    xs_.insert(xs_.end(), x, x + p.count);
    ys_.insert(ys_.end(), y, y + p.count);
    groups_.insert(groups_.end(), iagi, iagi + nagi);
    ids_.insert(ids_.end(), iaai, iaai + nagi);
    for (std::size_t k = 0; k < p.count; ++k) {
      const Point q{x[k], y[k]};
      if (k == 0 || q < p.left) p.left = q;
    }
    pieces_.push_back(p);
  }

  void fill(AreaFill routine) {
    join_pieces();
    std::vector<Point> key(pieces_.size());
    for (std::size_t p = 0; p < pieces_.size(); ++p) key[p] = {1e30f, 1e30f};
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
      Point &k = key[root(p)];
      if (pieces_[p].left < k) k = pieces_[p].left;
    }
    std::vector<std::size_t> order(pieces_.size());
    for (std::size_t p = 0; p < order.size(); ++p) order[p] = p;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key[root(a)] < key[root(b)]; });
    // The points are fractions of the frame: the user coordinates made
    // those of the viewport during the fills, as the area scan does.
    const gks::Mapping user = gks::getset();
    c_set(user.vl, user.vr, user.vb, user.vt, user.vl, user.vr, user.vb, user.vt, 1);
    for (const std::size_t p : order) {
      Piece &piece = pieces_[p];
      int n = static_cast<int>(piece.count), nagi = piece.nagi;
      routine(&xs_[piece.first], &ys_[piece.first], &n, &ids_[piece.ids], &groups_[piece.ids], &nagi);
    }
    gks::set(user);
  }

 private:
  struct Point {
    float x = 0.f, y = 0.f;
    bool operator<(const Point &o) const { return x < o.x || (x == o.x && y < o.y); }
    bool operator==(const Point &o) const { return x == o.x && y == o.y; }
  };
  struct Piece {
    std::size_t first = 0, count = 0, ids = 0;
    int nagi = 0, id = 0, tile = 0;
    // Inside the viewport, of a contour interval, not of missing values:
    // what a fill routine colours. Only those are joined.
    bool coloured = false;
    Point left;
  };
  std::size_t root(std::size_t p) {
    while (parent_[p] != p) p = parent_[p] = parent_[parent_[p]];
    return p;
  }

  // Pieces of different tiles with the same identifier that have two
  // points in common (within a hundred-thousandth of the frame: the tiles
  // compute the points of their common edge apart; the closing point of a
  // polygon, its first again, left out) are parts of one area. A piece lies
  // inside its tile, and the tile's edges bound the extent of its points:
  // the points a piece has on its tile's edges lie on the edges of its own
  // extent, and only those are compared (where the mapping bends a tile's
  // edge, some are missed, and the pieces they would join keep an order of
  // their own). Pieces that no fill colours stay alone.
  void join_pieces() {
    constexpr float kNear = 1e-5f;
    parent_.resize(pieces_.size());
    for (std::size_t p = 0; p < pieces_.size(); ++p) parent_[p] = p;
    // The points in cells of the size of the tolerance, sorted by cell;
    // each point looks for others in its cell and the eight around it.
    struct Near {
      long long cx, cy;
      std::size_t piece, at;
      bool operator<(const Near &o) const { return cx < o.cx || (cx == o.cx && cy < o.cy); }
    };
    const auto cell = [](float v) { return static_cast<long long>(std::floor(v / kNear)); };
    std::vector<Near> points;
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
      const Piece &piece = pieces_[p];
      if (!piece.coloured || piece.count < 2) continue;
      const auto xs = xs_.begin() + static_cast<std::ptrdiff_t>(piece.first);
      const auto ys = ys_.begin() + static_cast<std::ptrdiff_t>(piece.first);
      const auto [x0, x1] = std::minmax_element(xs, xs + static_cast<std::ptrdiff_t>(piece.count));
      const auto [y0, y1] = std::minmax_element(ys, ys + static_cast<std::ptrdiff_t>(piece.count));
      for (std::size_t k = 0; k + 1 < piece.count; ++k) {
        const std::size_t at = piece.first + k;
        const float x = xs_[at], y = ys_[at];
        if (x - *x0 <= kNear || *x1 - x <= kNear || y - *y0 <= kNear || *y1 - y <= kNear)
          points.push_back({cell(x), cell(y), p, at});
      }
    }
    std::sort(points.begin(), points.end());
    std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (piece, piece), once per point in common
    for (const Near &n : points) {
      const Piece &piece = pieces_[n.piece];
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
          const Near probe{n.cx + dx, n.cy + dy, 0, 0};
          for (auto it = std::lower_bound(points.begin(), points.end(), probe);
               it != points.end() && it->cx == probe.cx && it->cy == probe.cy; ++it) {
            const Piece &q = pieces_[it->piece];
            if (it->piece <= n.piece || q.tile == piece.tile || q.id != piece.id) continue;
            if (std::abs(xs_[it->at] - xs_[n.at]) > kNear || std::abs(ys_[it->at] - ys_[n.at]) > kNear) continue;
            pairs.emplace_back(n.piece, it->piece);
          }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t k = 1; k < pairs.size(); ++k)
      if (pairs[k] == pairs[k - 1]) parent_[root(pairs[k].first)] = root(pairs[k].second);
  }

  int tile_ = 0;
  std::vector<float> xs_, ys_;
  std::vector<int> groups_, ids_;
  std::vector<Piece> pieces_;
  std::vector<std::size_t> parent_;
};

AreaFill fill_target = nullptr;
int contour_group = 3;
TilePieces *collected = nullptr;
// Areas handed to the fill routine (or kept for it) by the scan in progress.
long handed = 0;

// The areas of a tile are kept for the fill routine, but for those of no
// colour (of a negative identifier: outside the viewport, the tile or the
// grid, or of special values), which no fill routine draws.
int fill_area(float *x, float *y, int *n, int *iaai, int *iagi, int *nagi) {
  ++handed;
  if (collected) {
    for (int k = 0; k < *nagi; ++k)
      if (iagi[k] == contour_group && iaai[k] < 0) return 0;
    collected->add(x, y, *n, iaai, iagi, *nagi, contour_group);
    return 0;
  }
  return fill_target(x, y, n, iaai, iagi, nagi);
}

// The message of the package's error, if one is pending, which is cleared.
std::optional<std::string> package_error() {
  int error = 0;
  if (c_nerro(&error) == 0) return std::nullopt;
  std::string message(support::trim(c_semess(0)));
  c_errof();
  return message;
}

// A rectangle of grid points I0..I1 by J0..J1 of the field.
struct Tile {
  int i0, i1, j0, j1;
  int cells() const { return std::max(i1 - i0, j1 - j0); }
};

// Bounds of N pieces of about equal length over the points 1..M, each
// piece sharing its last point with the next one's first.
int piece_bound(int m, int n, int t) {
  return 1 + static_cast<int>((static_cast<long long>(m - 1) * t + n / 2) / n);
}
int pieces(int m, int side) { return std::max(1, (m - 1 + side - 2) / (side - 1)); }

// The scan of the contour areas of one field, in one area map: the areas
// are those of the map over the whole field, and no other cut gives their
// picture. The package computes each area's identifier from every edge
// around it, and, before it scans a map, cuts the edges longer across than
// twice the average of the map's edges into pieces, whose points the fill
// polygons then carry: cut along other edges, in maps of other averages, a
// field gives areas of other identifiers or polygons of other points, a
// pixel off here and there along the edges of the areas.
//
// A field whose lines do not fit in the map (the package says so, or they
// would not by their count) is scanned tile by tile instead, each tile in
// the map on its own, a tile whose lines would not fit split in two, and so
// on, so that every area is filled whatever the size of the field. A tile
// is contoured on its own (CPRECT on its rectangle of the field, with the
// coordinates of its first and last points those of the same points in the
// whole field, so that the mapping places it where it lies in the whole
// picture) with the contour levels of the field; its map holds the edges of
// the grid, of the special values and of the contour lines inside the tile,
// so that its areas are the field's areas cut along the tile's edges, with
// the same identifiers. Neighbouring tiles share their row or column of
// edge points. The areas of the tiles go to the fill routine once every
// tile is scanned (TilePieces).
class AreaScan {
 public:
  AreaScan(float *field, AreaFill fill, const char *tag, std::string_view routine, Tiling tiling)
      : field_(field), fill_(fill), tag_(tag), routine_(routine), map_(area_map()), tiling_(tiling) {
    c_cpgeti("ZD1", &ld_);
    c_cpgeti("ZDM", &m_);
    c_cpgeti("ZDN", &n_);
  }

  void run() {
    int previous = 0, ignored = 0;
    c_entsr(&previous, 1);
    read_levels();
    const Tile all{1, m_, 1, n_};
    if (!fits(all) || !one_map()) tiles();
    if (tiled_) restore_field();
    c_entsr(&ignored, previous);
  }

  // Elements 1, 6 and 5 of the map that held the most.
  int length() const { return fullest_[0]; }
  int high() const { return fullest_[1]; }
  int low() const { return fullest_[2]; }

 private:
  // The field in one map, as CPRECT left it. False, with nothing drawn,
  // when the map overflowed.
  bool one_map() {
    c_arinam(map_.data(), static_cast<int>(map_.size()));
    c_cpclam(field_, cw::ZRWRK.data(), cw::IWRK.data(), map_.data());
    return fill_map();
  }

  // The field tile by tile, their areas handed over once all are scanned.
  void tiles() {
    const auto [ni, nj] = tile_counts();
    TilePieces pieces;
    collected = &pieces;
    for (int tj = 0; tj < nj; ++tj)
      for (int ti = 0; ti < ni; ++ti)
        tile({piece_bound(m_, ni, ti), piece_bound(m_, ni, ti + 1), piece_bound(n_, nj, tj),
              piece_bound(n_, nj, tj + 1)});
    collected = nullptr;
    pieces.fill(fill_);
  }

  // A tile whose lines would not fit in the map, or overflowed it, is split.
  void tile(const Tile &t) {
    if (!fits(t) && t.cells() > 1) {
      split(t);
      return;
    }
    contour_tile(t);
    collected->start_tile();
    c_arinam(map_.data(), static_cast<int>(map_.size()));
    c_cpclam(tile_origin(t), cw::ZRWRK.data(), cw::IWRK.data(), map_.data());
    if (fill_map()) return;
    if (t.cells() > 1) split(t);
    else say_unfilled(overflow_);
  }

  // How many tiles across and up the field (a field no larger than a
  // square tile is one tile, in rows too).
  std::pair<int, int> tile_counts() const {
    const int side = std::max(3, cw::tile_points);
    if (m_ <= side && n_ <= side) return {1, 1};
    if (tiling_ == Tiling::Rows) return {1, pieces(n_, std::max(3, cw::tile_rows))};
    return {pieces(m_, side), pieces(n_, side)};
  }

  // The contour levels, in rising order.
  void read_levels() {
    int ncl = 0, pai = 0;
    c_cpgeti("NCL", &ncl);
    c_cpgeti("PAI", &pai);
    c_cpgetr("SPV", &special_);
    for (int l = 1; l <= ncl; ++l) {
      float v = 0.f;
      c_cpseti("PAI", l);
      c_cpgetr("CLV", &v);
      levels_.push_back(v);
    }
    c_cpseti("PAI", pai);
    std::sort(levels_.begin(), levels_.end());
  }

  float value(int i, int j) const { return field_[(static_cast<std::ptrdiff_t>(j) - 1) * ld_ + (i - 1)]; }
  bool special(float v) const { return special_ != 0.f && v == special_; }
  // How many levels lie at or below V.
  int level_class(float v) const {
    return static_cast<int>(std::upper_bound(levels_.begin(), levels_.end(), v) - levels_.begin());
  }

  // Points of T's lines: a crossing of a cell side by a contour level or by
  // the edge of the special values, and the points of the edge of the grid.
  long points(const Tile &t) const {
    const int w = t.i1 - t.i0 + 1;
    std::vector<int> row(static_cast<std::size_t>(w)), below(static_cast<std::size_t>(w));
    long count = 2L * (t.i1 - t.i0 + t.j1 - t.j0);
    auto crossings = [&](int a, int b) -> long {
      if (a < 0 && b < 0) return 0;
      if (a < 0 || b < 0) return 2;
      return std::abs(a - b);
    };
    for (int j = t.j0; j <= t.j1; ++j) {
      for (int i = t.i0; i <= t.i1; ++i) {
        const float v = value(i, j);
        row[static_cast<std::size_t>(i - t.i0)] = special(v) ? -1 : level_class(v);
      }
      for (int k = 0; k + 1 < w; ++k) count += crossings(row[static_cast<std::size_t>(k)], row[static_cast<std::size_t>(k) + 1]);
      if (j > t.j0)
        for (int k = 0; k < w; ++k) count += crossings(row[static_cast<std::size_t>(k)], below[static_cast<std::size_t>(k)]);
      std::swap(row, below);
    }
    return count;
  }
  // Whether T's lines would fit in the map: at their most (every side of
  // every cell crossed by every level, or by the edge of the special
  // values), or else by the points its values give, at the words a point
  // takes in the map (about ten, measured, with its share of the edges the
  // package adds in its preprocessing). A map that overflows all the same
  // is split when it is scanned.
  bool fits(const Tile &t) const {
    const long room = static_cast<long>(map_.size());
    const long w = t.i1 - t.i0 + 1, h = t.j1 - t.j0 + 1;
    const long crossings = std::max<long>(static_cast<long>(levels_.size()), 2);
    const long most = 2L * (w + h) + 2L * w * h * crossings;
    if (kWordsPerPoint * most + kWordsOfViewport <= room) return true;
    return kWordsPerPoint * points(t) + kWordsOfViewport <= room;
  }

  // The two halves of T across its longer side.
  void split(const Tile &t) {
    if (t.i1 - t.i0 >= t.j1 - t.j0) {
      const int mid = (t.i0 + t.i1) / 2;
      tile({t.i0, mid, t.j0, t.j1});
      tile({mid, t.i1, t.j0, t.j1});
    } else {
      const int mid = (t.j0 + t.j1) / 2;
      tile({t.i0, t.i1, t.j0, mid});
      tile({t.i0, t.i1, mid, t.j1});
    }
  }

  // The areas of the map (once CPCLAM has added the lines) to FILL; an
  // error of the package is said once. False, with the error cleared, when
  // the map overflowed before any area was handed over: the caller scans
  // the field in smaller pieces.
  bool fill_map() {
    handed = 0;
    std::optional<std::string> error = package_error();
    if (!error) {
      note_workspace();
      fit_polygon_buffers(map_);
      fill_target = fill_;
      c_cpgeti("GIC", &contour_group);
      const gks::Mapping user = gks::getset();
      c_arscam(map_.data(), cw::ZXWRK.data(), cw::ZYWRK.data(), static_cast<int>(cw::ZXWRK.size()),
               cw::IAAI.data(), cw::IAGI.data(), cw::kAreaGroups, fill_area);
      // Stopped by an error, the scan leaves its own user coordinates
      // (those of the viewport) in place of the caller's.
      error = package_error();
      if (error) gks::set(user);
    }
    if (error && error->find("AREA-MAP ARRAY OVERFLOW") != std::string::npos && handed == 0) {
      overflow_ = *error;
      return false;
    }
    if (error) say_unfilled(*error);
    // The map as the scan left it (its preprocessing adds to it).
    if (words_in_use(map_) > fullest_words_) {
      fullest_words_ = words_in_use(map_);
      fullest_ = {map_[0], map_[5], map_[4]};
    }
    return true;
  }

  void say_unfilled(std::string_view message) {
    if (!unfilled_said_) say({" " + std::string(routine_) + " : surfaces non remplies : ", std::string(message)});
    unfilled_said_ = true;
  }

  void note_workspace() {
    if (workspace_short() && !workspace_said_) {
      check_workspace(tag_, routine_);
      workspace_said_ = true;
    }
  }

  float *tile_origin(const Tile &t) const {
    return field_ + (static_cast<std::ptrdiff_t>(t.j0) - 1) * ld_ + (t.i0 - 1);
  }

  // The coordinate of point K of 1..M between the field's C1 (at 1) and CM.
  static float coordinate(float c1, float cm, int k, int m) {
    if (k == 1) return c1;
    if (k == m) return cm;
    return static_cast<float>(c1 + (static_cast<double>(cm) - c1) * (k - 1) / (m - 1));
  }

  // Whether T holds a special value.
  bool holds_special(const Tile &t) const {
    if (special_ == 0.f) return false;
    for (int j = t.j0; j <= t.j1; ++j)
      for (int i = t.i0; i <= t.i1; ++i)
        if (special(value(i, j))) return true;
    return false;
  }

  // CPRECT on the rectangle of T, with the field's levels (level selection
  // off) and T's corner coordinates; the field's own are kept to be put
  // back. The outside of a tile's grid is of no colour (the package makes
  // an area of no colour of whatever touches it, where the viewport's edge
  // would have given it the identifier of the areas it crosses). A tile
  // without special values is contoured without the special value: the
  // package gives no colour to the areas on either side of a crossing of
  // the edge of the grid by a contour level equal to the special value,
  // which a tile's edge inside the picture would make of areas of the
  // field. A tile's map holds no vertical strips: a tile is narrow already,
  // and the strips' edges, across the whole viewport, would only add to
  // what each map's preprocessing works through.
  void contour_tile(const Tile &t) {
    if (!tiled_) {
      tiled_ = true;
      c_cpgeti("NVS", &nvs_);
      c_cpseti("NVS", 0);
      c_cpgeti("CLS", &cls_);
      c_cpgetr("XC1", &xc1_);
      c_cpgetr("XCM", &xcm_);
      c_cpgetr("YC1", &yc1_);
      c_cpgetr("YCN", &ycn_);
      c_cpseti("CLS", 0);
      c_cpgeti("PAI", &pai_);
      c_cpseti("PAI", -1);
      c_cpgeti("AIA", &outside_);
      c_cpseti("AIA", -1);
      c_cpseti("PAI", pai_);
    }
    const float x1 = xc1_ == xcm_ ? 1.f : xc1_, xm = xc1_ == xcm_ ? static_cast<float>(m_) : xcm_;
    const float y1 = yc1_ == ycn_ ? 1.f : yc1_, yn = yc1_ == ycn_ ? static_cast<float>(n_) : ycn_;
    c_cpsetr("XC1", coordinate(x1, xm, t.i0, m_));
    c_cpsetr("XCM", coordinate(x1, xm, t.i1, m_));
    c_cpsetr("YC1", coordinate(y1, yn, t.j0, n_));
    c_cpsetr("YCN", coordinate(y1, yn, t.j1, n_));
    c_cpsetr("SPV", holds_special(t) ? special_ : 0.f);
    c_cprect(tile_origin(t), ld_, t.i1 - t.i0 + 1, t.j1 - t.j0 + 1, cw::ZRWRK.data(),
             static_cast<int>(cw::ZRWRK.size()), cw::IWRK.data(), static_cast<int>(cw::IWRK.size()));
  }

  // CONPACK contouring the whole field again, as the line stage expects.
  void restore_field() {
    c_cpsetr("XC1", xc1_);
    c_cpsetr("XCM", xcm_);
    c_cpsetr("YC1", yc1_);
    c_cpsetr("YCN", ycn_);
    c_cpsetr("SPV", special_);
    c_cprect(field_, ld_, m_, n_, cw::ZRWRK.data(), static_cast<int>(cw::ZRWRK.size()), cw::IWRK.data(),
             static_cast<int>(cw::IWRK.size()));
    c_cpseti("NVS", nvs_);
    c_cpseti("CLS", cls_);
    c_cpseti("PAI", -1);
    c_cpseti("AIA", outside_);
    c_cpseti("PAI", pai_);
  }

  static constexpr long kWordsPerPoint = 11, kWordsOfViewport = 2000;

  float *field_;
  AreaFill fill_;
  std::vector<float> levels_;
  float special_ = 0.f;
  const char *tag_;
  std::string_view routine_;
  cw::AreaMap &map_;
  Tiling tiling_;
  int ld_ = 1, m_ = 1, n_ = 1;
  bool tiled_ = false, unfilled_said_ = false, workspace_said_ = false;
  std::string overflow_;  // the package's message of the last map that overflowed
  int cls_ = 0, pai_ = 0, outside_ = 0, nvs_ = 1;
  float xc1_ = 0.f, xcm_ = 0.f, yc1_ = 0.f, ycn_ = 0.f;
  int fullest_words_ = -1;
  std::array<int, 3> fullest_{0, 0, 0};
};

}  // namespace

cw::AreaMap &area_map() {
  const std::size_t words = static_cast<std::size_t>(std::max(cw::area_map_words, 1000));
  if (cw::IIMAP.size() != words) cw::AreaMap(words).swap(cw::IIMAP);
  return cw::IIMAP;
}

int contour_piece_points(int nx, int ny) { return std::max(kDefaultPiece, 2 * (nx + ny)); }

void fit_work_arrays(int rwc) {
  // Two coordinates per point of a piece, and room for the rest.
  const std::size_t real = std::max<std::size_t>(cw::kRealWork, 2 * static_cast<std::size_t>(rwc) + cw::kRealWork / 5);
  if (cw::ZRWRK.size() < real) cw::ZRWRK.resize(real, 0.f);
}

void check_workspace(const char *step, std::string_view routine) {
  int rwu = 0, iwu = 0;
  c_cpgeti("RWU", &rwu);
  c_cpgeti("IWU", &iwu);
  if (rwu > static_cast<int>(cw::ZRWRK.size()) || iwu > static_cast<int>(cw::IWRK.size()))
    say({" " + std::string(routine) + " : ", std::string(step),
         " : espace de travail du logiciel graphique insuffisant (reels ", rwu, " sur ",
         static_cast<int>(cw::ZRWRK.size()), ", entiers ", iwu, " sur ", static_cast<int>(cw::IWRK.size()),
         ") ; trace incomplet"});
}

void scan_areas(float *field, AreaFill fill, const char *tag, std::string_view routine, bool say_map,
                Tiling tiling) {
  AreaScan scan(field, fill, tag, routine, tiling);
  scan.run();
  if (say_map) say({" " + std::string(tag) + ": MAP 1 6 5 ", scan.length(), scan.high(), scan.low()});
}

}  // namespace zephlot::contour
