// Name search accelerator of a unit: record names (16 characters) to entry
// numbers, in one open-addressing table of fixed-size keys.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zdx_state {

class NameIndex {
 public:
  // Entry number of a name (exactly 16 characters), 0 when absent.
  std::int64_t find(std::string_view name16) const {
    if (slots_.empty()) return 0;
    Key k = key_of(name16);
    for (std::size_t i = hash(k) & mask_;; i = (i + 1) & mask_) {
      const Slot &s = slots_[i];
      if (s.entry == 0) return 0;
      if (s.key.a == k.a && s.key.b == k.b) return s.entry;
    }
  }
  // Sets the entry of a name; with KEEP true an existing one is kept.
  void set(std::string_view name16, std::int64_t entry, bool keep = false) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    Key k = key_of(name16);
    for (std::size_t i = hash(k) & mask_;; i = (i + 1) & mask_) {
      Slot &s = slots_[i];
      if (s.entry == 0) {
        s.key = k;
        s.entry = entry;
        ++count_;
        return;
      }
      if (s.key.a == k.a && s.key.b == k.b) {
        if (!keep) s.entry = entry;
        return;
      }
    }
  }
  void clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
    mask_ = 0;
  }
  std::size_t size() const { return count_; }

 private:
  struct Key {
    std::uint64_t a = 0, b = 0;
  };
  struct Slot {
    Key key;
    std::int64_t entry = 0;  // 0: empty
  };
  static Key key_of(std::string_view name16) {
    Key k;
    std::memcpy(&k.a, name16.data(), 8);
    std::memcpy(&k.b, name16.data() + 8, 8);
    return k;
  }
  static std::size_t hash(const Key &k) {
    std::uint64_t h = k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (const Slot &s : old)
      if (s.entry != 0) {
        for (std::size_t i = hash(s.key) & mask_;; i = (i + 1) & mask_) {
          if (slots_[i].entry == 0) {
            slots_[i] = s;
            ++count_;
            break;
          }
        }
      }
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
};

}  // namespace zdx_state
