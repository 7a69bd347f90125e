// The program's AREDAM (see areas.hpp).
#include "zephlot/graphics/areas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "zephlot/graphics/ncarg.hpp"

namespace zephlot::areas {

namespace {

// The largest coordinate of the map (the package's 'LC' by default), and the
// words of the map: the sentinels below and beyond every point, the first
// point, ten words a point.
constexpr int kLargest = 1000000;
constexpr int kHead = 8, kTail = 18, kFirstPoint = 28, kPointWords = 10, kLastHeaderWord = 27;
// The words of a point, from its first.
constexpr int kNumber = 0, kX = 1, kY = 2, kNextAdded = 3, kPreviousAdded = 4, kNextByX = 5, kPreviousByX = 6,
              kGroup = 7, kLeft = 8, kRight = 9;
// Groups and identifiers whose table codes (twice the group, twice the
// identifier plus one) stay far from the limits of an integer.
constexpr int kLargestId = 1 << 28;

// A place of the map's list by x: x, then y.
using Key = std::uint64_t;
Key key_of(int x, int y) {
  return (static_cast<Key>(static_cast<std::uint32_t>(x + 1)) << 32) | static_cast<std::uint32_t>(y + 1);
}

// The distinct places of the map's points in rising order, each with the
// first and last point of its run in the list by x: a B+ tree, of keys
// added only. It holds the head's place, below every point's, so that every
// point has a place at or below its own.
class PlaceIndex {
 public:
  struct Run {
    int first = 0, last = 0;
  };
  struct Entry {
    int leaf = 0, at = 0;
  };

  PlaceIndex() { clear(); }

  void clear() {
    leaves_.assign(1, Leaf{});
    inners_.clear();
    root_ = 0;
    height_ = 0;
  }

  // The entry of the greatest place at or below K.
  Entry floor(Key k) const {
    int node = root_;
    for (int level = height_; level > 0; --level) {
      const Inner &in = inners_[static_cast<std::size_t>(node)];
      node = in.values[std::max(0, at_or_below(in.keys, in.count, k))];
    }
    const Leaf &leaf = leaves_[static_cast<std::size_t>(node)];
    return {node, at_or_below(leaf.keys, leaf.count, k)};
  }
  Entry next(Entry e) const {
    if (e.at + 1 < leaves_[static_cast<std::size_t>(e.leaf)].count) return {e.leaf, e.at + 1};
    return {leaves_[static_cast<std::size_t>(e.leaf)].next, 0};
  }
  Key key(Entry e) const { return leaves_[static_cast<std::size_t>(e.leaf)].keys[e.at]; }
  Run &run(Entry e) { return leaves_[static_cast<std::size_t>(e.leaf)].values[e.at]; }

  // Adds place K (not held yet, above the lowest held) with run R.
  void insert(Key k, Run r) {
    std::array<int, kMostLevels> path{};
    int node = root_;
    for (int level = height_; level > 0; --level) {
      path[static_cast<std::size_t>(level)] = node;
      const Inner &in = inners_[static_cast<std::size_t>(node)];
      node = in.values[std::max(0, at_or_below(in.keys, in.count, k))];
    }
    const int right = put_or_split(leaves_, node, k, r);
    if (right < 0) return;
    Leaf &l = leaves_[static_cast<std::size_t>(node)], &rl = leaves_[static_cast<std::size_t>(right)];
    rl.next = l.next;
    l.next = right;
    add_child(path, 1, rl.keys[0], right);
  }

 private:
  static constexpr int kFan = 64, kMostLevels = 16;
  // A node of the tree: its places in rising order, each with its value
  // (a run of the list by x in a leaf, the child below in an inner node).
  template <class Value>
  struct Node {
    int count = 0;
    Key keys[kFan];
    Value values[kFan];
  };
  struct Leaf : Node<Run> {
    int next = -1;
  };
  using Inner = Node<int>;

  static int at_or_below(const Key *keys, int count, Key k) {
    return static_cast<int>(std::upper_bound(keys, keys + count, k) - keys) - 1;
  }
  template <class N, class Value>
  static void put(N &n, int at, Key k, Value v) {
    std::copy_backward(n.keys + at, n.keys + n.count, n.keys + n.count + 1);
    std::copy_backward(n.values + at, n.values + n.count, n.values + n.count + 1);
    n.keys[at] = k;
    n.values[at] = v;
    ++n.count;
  }
  // Puts place K with value V in node NODE of NODES; a full node is split
  // in halves, K going to the half it belongs to. The index of the new
  // right half, or -1 when the node had room.
  template <class N, class Value>
  static int put_or_split(std::vector<N> &nodes, int node, Key k, Value v) {
    const int at = at_or_below(nodes[static_cast<std::size_t>(node)].keys, nodes[static_cast<std::size_t>(node)].count, k) + 1;
    if (nodes[static_cast<std::size_t>(node)].count < kFan) {
      put(nodes[static_cast<std::size_t>(node)], at, k, v);
      return -1;
    }
    const int right = static_cast<int>(nodes.size());
    nodes.emplace_back();
    N &l = nodes[static_cast<std::size_t>(node)], &rn = nodes[static_cast<std::size_t>(right)];
    constexpr int half = kFan / 2;
    std::copy(l.keys + half, l.keys + kFan, rn.keys);
    std::copy(l.values + half, l.values + kFan, rn.values);
    rn.count = kFan - half;
    l.count = half;
    if (at > half) put(rn, at - half, k, v);
    else put(l, at, k, v);
    return right;
  }

  // Adds CHILD, whose lowest place is K, to the inner node of LEVEL on
  // PATH (a new root above the tree when LEVEL is above it).
  void add_child(std::array<int, kMostLevels> &path, int level, Key k, int child) {
    if (level > height_) {
      Inner root;
      root.count = 2;
      root.keys[0] = 0;
      root.values[0] = root_;
      root.keys[1] = k;
      root.values[1] = child;
      root_ = static_cast<int>(inners_.size());
      inners_.push_back(root);
      ++height_;
      return;
    }
    const int right = put_or_split(inners_, path[static_cast<std::size_t>(level)], k, child);
    if (right >= 0) add_child(path, level + 1, inners_[static_cast<std::size_t>(right)].keys[0], right);
  }

  std::vector<Leaf> leaves_;
  std::vector<Inner> inners_;
  int root_ = 0, height_ = 0;
};

bool always_package = false;
EdgeCalls calls;

bool error_pending() {
  int error = 0;
  return c_nerro(&error) != 0;
}

// The map that the last calls added to, with the index of its points.
class IndexedMap {
 public:
  // Adds the edge of the N points X, Y (user coordinates) with GROUP, LEFT
  // and RIGHT to MAP as the package's routine would; false, with the map
  // untouched, where this version cannot tell that it would.
  bool add(int *map, const float *x, const float *y, int n, int group, int left, int right) {
    if (always_package || n < 2 || error_pending() || !attach(map)) return false;
    const gks::Mapping mapping = gks::getset();
    int largest = 0;
    c_argeti("LC", &largest);
    if (mapping.mode != 1 || !(mapping.vl < mapping.vr && mapping.vb < mapping.vt) || largest != kLargest) return false;
    if (!convert(x, y, n, mapping) || points_.size() < 2) return false;
    if (!plain_codes(group, left, right) || !room_for(n)) return false;
    // A mapping that mirrors one axis turns the edge's left into its right
    // in the frame.
    if ((mapping.wr < mapping.wl) != (mapping.wt < mapping.wb)) std::swap(left, right);
    int entry = find_entry(2 * group);
    if (entry == 0) {
      entry = new_entry(2 * group);
      ++word(7);
      add_frame(entry);
    }
    const int left_code = id_code(left), right_code = id_code(right);
    // An edge of the group that starts where the last point added ends one
    // goes on from that point.
    const int newest = word(kTail + kPreviousAdded);
    if (word(newest + kGroup) != entry || key_at(newest) != key_of(points_[0].first, points_[0].second))
      add_point(points_[0].first, points_[0].second, 0, 0, 0);
    for (std::size_t k = 1; k < points_.size(); ++k) add_point(points_[k].first, points_[k].second, entry, left_code, right_code);
    keep_header();
    return true;
  }

  // Before and after a call of the package's routine on MAP: the points
  // it added join the index, if the index held the map before.
  void before_package(int *map) {
    followed_ = map == map_ && state_ == State::Own && header_kept();
    last_word_ = followed_ ? word(5) : 0;
  }
  void after_package() {
    if (!followed_) return;
    if (error_pending() || !join_added(last_word_)) {
      state_ = State::Unknown;
      return;
    }
    keep_header();
  }

 private:
  enum class State { Unknown, Own, Foreign };

  int &word(int k) { return map_[k - 1]; }
  Key key_at(int point) { return key_of(word(point + kX), word(point + kY)); }
  bool is_point(int p) { return p >= kFirstPoint && p + kPointWords - 1 <= word(5) && (p - kFirstPoint) % kPointWords == 0; }
  static int number_word(int point) { return 4 * ((point - kTail) / kPointWords); }
  static bool on_map(int v) { return v >= 0 && v <= kLargest; }

  // Whether the calls can go on with MAP: the map the index holds, as the
  // last call left it, or a map whose words are recognised.
  bool attach(int *map) {
    if (map == map_ && state_ == State::Own && header_kept()) return true;
    if (map == map_ && state_ == State::Foreign && !(map[4] == kLastHeaderWord && map[1] == 0 && map[3] == 0))
      return false;
    map_ = map;
    state_ = recognised() ? State::Own : State::Foreign;
    if (state_ == State::Own) keep_header();
    return state_ == State::Own;
  }

  // What tells the map as the last call left it: the header, the map's
  // last word, the point added last and its place.
  void keep_header() {
    for (int k = 1; k <= 7; ++k) header_[static_cast<std::size_t>(k)] = word(k);
    header_[0] = word(word(1));
    const int newest = word(kTail + kPreviousAdded);
    header_[8] = newest;
    header_[9] = word(newest + kX);
    header_[10] = word(newest + kY);
  }
  bool header_kept() {
    for (int k = 1; k <= 7; ++k)
      if (header_[static_cast<std::size_t>(k)] != word(k)) return false;
    if (header_[0] != word(word(1))) return false;
    const int newest = word(kTail + kPreviousAdded);
    return newest == header_[8] && word(newest + kX) == header_[9] && word(newest + kY) == header_[10];
  }

  // Whether the map is one that only the package's initialisation and
  // additions of edges made (every word of its points and of its list by x
  // checked); if so, the index is built from it.
  bool recognised() {
    const int length = word(1), last = word(5), table = word(6);
    if (length <= kLastHeaderWord || word(length) != length || word(2) != 0 || word(4) != 0) return false;
    if (last < kLastHeaderWord || (last - kLastHeaderWord) % kPointWords != 0 || table <= last || table > length) return false;
    if (!sentinels_recognised() || !table_recognised()) return false;
    const int points = (last - kLastHeaderWord) / kPointWords;
    const int first = points > 0 ? kFirstPoint : kTail, newest = points > 0 ? last - kPointWords + 1 : kHead;
    if (word(kHead + kNextAdded) != first || word(kTail + kPreviousAdded) != newest) return false;
    for (int p = kFirstPoint; p < last; p += kPointWords) {
      if (word(p + kNumber) != number_word(p) || !on_map(word(p + kX)) || !on_map(word(p + kY))) return false;
      if (word(p + kNextAdded) != (p == newest ? kTail : p + kPointWords)) return false;
      if (word(p + kPreviousAdded) != (p == kFirstPoint ? kHead : p - kPointWords)) return false;
    }
    const int position = word(3);
    if (position != kHead && !is_point(position)) return false;
    return index_list(points);
  }
  bool sentinels_recognised() {
    const int beyond = kLargest + 1;
    return word(kHead + kNumber) == 0 && word(kHead + kX) == -1 && word(kHead + kY) == -1 &&
           word(kHead + kPreviousAdded) == 0 && word(kHead + kPreviousByX) == 0 && word(kTail + kNumber) == 0 &&
           word(kTail + kX) == beyond && word(kTail + kY) == beyond && word(kTail + kNextAdded) == 0 &&
           word(kTail + kNextByX) == 0;
  }
  // The table: distinct codes, as many of groups (even) as word 7 says.
  bool table_recognised() {
    std::vector<int> codes;
    for (int k = word(6); k < word(1); ++k) codes.push_back(word(k));
    std::sort(codes.begin(), codes.end());
    if (std::adjacent_find(codes.begin(), codes.end()) != codes.end()) return false;
    const auto groups = std::count_if(codes.begin(), codes.end(), [](int c) { return c % 2 == 0; });
    return groups == word(7);
  }
  // The list by x walked from the head: every point once, in rising
  // places, each linked back to the one before; the index of its runs.
  bool index_list(int points) {
    index_.clear();
    int at = kHead, seen = 0;
    Key previous = key_at(kHead);
    PlaceIndex::Run run{kHead, kHead};
    while (at != kTail) {
      const int next = word(at + kNextByX);
      if ((next != kTail && !is_point(next)) || word(next + kPreviousByX) != at || ++seen > points + 1) return false;
      const Key k = key_at(next);
      if (k < previous) return false;
      if (k == previous) {
        run.last = next;
      } else {
        add_run(previous, run);
        run = {next, next};
        previous = k;
      }
      at = next;
    }
    add_run(previous, run);
    return seen == points + 1;
  }
  void add_run(Key k, PlaceIndex::Run run) { index_.insert(k, run); }

  // The points in coordinates of the map, those equal to the one before
  // left out; false for a point outside the frame or on its edge, or of no
  // value.
  bool convert(const float *x, const float *y, int n, const gks::Mapping &m) {
    points_.clear();
    const float largest = static_cast<float>(kLargest);
    for (int k = 0; k < n; ++k) {
      const float u = largest * (m.vl + (m.vr - m.vl) * (x[k] - m.wl) / (m.wr - m.wl));
      const float v = largest * (m.vb + (m.vt - m.vb) * (y[k] - m.wb) / (m.wt - m.wb));
      if (!(u >= 1.f && u <= largest - 1.f && v >= 1.f && v <= largest - 1.f)) return false;
      const std::pair<int, int> p{static_cast<int>(std::lround(u)), static_cast<int>(std::lround(v))};
      if (points_.empty() || p != points_.back()) points_.push_back(p);
    }
    return true;
  }

  bool plain_codes(int group, int left, int right) {
    const int length = word(1);
    if (std::abs(group) > kLargestId || std::abs(left) > kLargestId || std::abs(right) > kLargestId) return false;
    return 2 * group != length && 2 * left + 1 != length && 2 * right + 1 != length;
  }
  // Room for an edge of N points (the package wants room for one and a
  // half times as many as it is given, for the points its clipping may
  // add, or adds none of them), the frame's and three entries of the
  // table, with some to spare.
  bool room_for(int n) {
    const long need = 2L * n * kPointWords + 5L * kPointWords + 3 + 2 * kPointWords;
    return static_cast<long>(word(5)) + need < static_cast<long>(word(6));
  }

  int find_entry(int code) {
    for (int k = word(6); k < word(1); ++k)
      if (word(k) == code) return k;
    return 0;
  }
  int new_entry(int code) {
    const int k = word(6) - 1;
    word(k) = code;
    word(6) = k;
    return k;
  }
  int id_code(int id) {
    if (id <= 0) return id;
    const int entry = find_entry(2 * id + 1);
    return entry != 0 ? entry : new_entry(2 * id + 1);
  }

  // The frame's edges of a new group, from its lower left corner
  // clockwise, outside -1 and inside 0.
  void add_frame(int entry) {
    add_point(0, 0, 0, 0, 0);
    add_point(0, kLargest, entry, -1, 0);
    add_point(kLargest, kLargest, entry, -1, 0);
    add_point(kLargest, 0, entry, -1, 0);
    add_point(0, 0, entry, -1, 0);
  }

  void add_point(int x, int y, int group, int left, int right) {
    const int p = word(5) + 1;
    word(5) = p + kPointWords - 1;
    const int newest = word(kTail + kPreviousAdded);
    int *w = &word(p);
    w[kNumber] = number_word(p);
    w[kX] = x;
    w[kY] = y;
    w[kNextAdded] = kTail;
    w[kPreviousAdded] = newest;
    w[kGroup] = group;
    w[kLeft] = left;
    w[kRight] = right;
    word(newest + kNextAdded) = p;
    word(kTail + kPreviousAdded) = p;
    place_by_x(p, key_of(x, y));
  }

  // Puts point P, of place K, in the list by x: above the point added
  // last, before the first point at or above K; below it, after the last
  // point at or below K; at its place, just before it.
  void place_by_x(int p, Key k) {
    const int latest = word(word(3) + kNextByX);
    const Key latest_key = key_at(latest);
    const PlaceIndex::Entry e = index_.floor(k);
    const bool held = index_.key(e) == k;
    int before = 0;
    if (k > latest_key) {
      PlaceIndex::Run &run = index_.run(held ? e : index_.next(e));
      before = run.first;
      if (held) run.first = p;
    } else if (k < latest_key) {
      PlaceIndex::Run &run = index_.run(e);
      before = word(run.last + kNextByX);
      if (held) run.last = p;
    } else {
      PlaceIndex::Run &run = index_.run(e);
      before = latest;
      if (run.first == latest) run.first = p;
    }
    const int after = word(before + kPreviousByX);
    word(p + kNextByX) = before;
    word(p + kPreviousByX) = after;
    word(after + kNextByX) = p;
    word(before + kPreviousByX) = p;
    word(3) = after;
    if (!held) index_.insert(k, {p, p});
  }

  // The points that the package's routine added after word LAST, put in
  // the index; false where their words are not those of added points.
  bool join_added(int last) {
    const int now = word(5);
    if (now < last || (now - last) % kPointWords != 0 || word(2) != 0 || word(4) != 0) return false;
    if ((word(3) != kHead && !is_point(word(3))) || (now > last && word(kTail + kPreviousAdded) != now - kPointWords + 1))
      return false;
    for (int p = last + 1; p < now; p += kPointWords) {
      const int before = word(p + kPreviousByX), after = word(p + kNextByX);
      if (word(p + kNumber) != number_word(p) || !on_map(word(p + kX)) || !on_map(word(p + kY))) return false;
      if (word(p + kPreviousAdded) != (p == kFirstPoint ? kHead : p - kPointWords)) return false;
      if (word(p + kNextAdded) != (p + kPointWords > now ? kTail : p + kPointWords)) return false;
      if ((before != kHead && !is_point(before)) || (after != kTail && !is_point(after))) return false;
      if (word(before + kNextByX) != p || word(after + kPreviousByX) != p) return false;
      const Key k = key_at(p);
      if (key_at(before) > k || key_at(after) < k) return false;
    }
    for (int p = last + 1; p < now; p += kPointWords) {
      const Key k = key_at(p);
      const PlaceIndex::Entry e = index_.floor(k);
      if (index_.key(e) != k) {
        index_.insert(k, {p, p});
        continue;
      }
      PlaceIndex::Run &run = index_.run(e);
      if (key_at(word(p + kPreviousByX)) != k) run.first = p;
      if (key_at(word(p + kNextByX)) != k) run.last = p;
    }
    return true;
  }

  int *map_ = nullptr;
  State state_ = State::Unknown;
  std::array<int, 11> header_{};
  PlaceIndex index_;
  std::vector<std::pair<int, int>> points_;
  bool followed_ = false;
  int last_word_ = 0;
};

IndexedMap &indexed_map() {
  static IndexedMap map;
  return map;
}

}  // namespace

EdgeCalls edge_calls() { return calls; }

void use_package_routine(bool always) { always_package = always; }

}  // namespace zephlot::areas

extern "C" void aredam_(int *map, float *xca, float *yca, int *lca, int *igi, int *idl, int *idr) {
  using namespace zephlot::areas;
  IndexedMap &indexed = indexed_map();
  if (indexed.add(map, xca, yca, *lca, *igi, *idl, *idr)) {
    ++calls.own;
    return;
  }
  ++calls.package;
  indexed.before_package(map);
  pkg_aredam_(map, xca, yca, lca, igi, idl, idr);
  indexed.after_package();
}
