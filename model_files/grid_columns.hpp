// The values of the levels of a few grid columns, kept for those columns
// only: what a cross-section reads of the heights of a grid position or of
// a field, without an array of the whole grid.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace model_files {

class GridColumns {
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
  void swap(GridColumns &other) noexcept {
    std::swap(position_, other.position_);
    std::swap(levels_, other.levels_);
    index_.swap(other.index_);
    values_.swap(other.values_);
  }
  bool holds(int i, int j) const { return index_.count(key(i, j)) != 0; }
  // Column (I, J): its LEVELS values from VALUES.
  void add(int i, int j, const float *values) {
    if (holds(i, j)) return;
    index_.emplace(key(i, j), values_.size());
    values_.insert(values_.end(), values, values + levels_);
  }
  // The LEVELS values of column (I, J), or null for a column not kept.
  const float *column(int i, int j) const {
    const auto at = index_.find(key(i, j));
    return at == index_.end() ? nullptr : values_.data() + at->second;
  }

  // What an array of the whole grid would answer.
  bool allocated() const { return levels_ > 0; }
  long extent(int dimension) const { return dimension == 3 ? levels_ : 0; }
  // Value of level K of column (I, J); 0 for a column not kept.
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
