// The heights of the levels of a few grid columns, kept for those columns
// only: what a cross-section reads of the heights of a grid position,
// without an array of the whole grid.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace model_files {

class ColumnHeights {
 public:
  // No column, LEVELS levels a column, for grid position POSITION (0: the
  // heights of no position in particular).
  void clear(int position, long levels) {
    position_ = position;
    levels_ = levels;
    index_.clear();
    values_.clear();
  }
  int position() const { return position_; }
  bool holds(int i, int j) const { return index_.count(key(i, j)) != 0; }
  // Column (I, J): its LEVELS heights from HEIGHTS.
  void add(int i, int j, const float *heights) {
    if (holds(i, j)) return;
    index_.emplace(key(i, j), values_.size());
    values_.insert(values_.end(), heights, heights + levels_);
  }

  // What an array of the heights of the whole grid would answer.
  bool allocated() const { return levels_ > 0; }
  long extent(int dimension) const { return dimension == 3 ? levels_ : 0; }
  // Height of level K of column (I, J); 0 for a column not kept.
  float operator()(int i, int j, long k) const {
    const auto at = index_.find(key(i, j));
    if (at == index_.end() || k < 1 || k > levels_) return 0.f;
    return values_[at->second + static_cast<std::size_t>(k - 1)];
  }

 private:
  static long long key(int i, int j) { return (static_cast<long long>(j) << 32) | static_cast<unsigned>(i); }
  int position_ = 0;
  long levels_ = 0;
  std::unordered_map<long long, std::size_t> index_;
  std::vector<float> values_;
};

}  // namespace model_files
