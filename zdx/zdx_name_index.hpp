// Name search accelerator of a unit: record names (16 characters) to entry
// numbers, in one open-addressing table of fixed-size keys.
#pragma once

#include <algorithm>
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
    if ((count_ + 1) * 2 > slots_.size()) grow(slots_.empty() ? 64 : slots_.size() * 2);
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
  // Makes room for N names at once, so that filling the table with a whole
  // index does not rehash it at every doubling.
  void reserve(std::size_t n) {
    std::size_t want = 64;
    while (want < (n + 1) * 2) want *= 2;
    if (want > slots_.size()) grow(want);
  }
  void clear() {
    slots_.clear();
    slots_.shrink_to_fit();
    count_ = 0;
    mask_ = 0;
  }
  std::size_t size() const { return count_; }
  // The most slots any present name's search passes over: short for a hash
  // that spreads the names.
  std::size_t longest_probe() const {
    std::size_t longest = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].entry != 0) longest = std::max(longest, ((i - (hash(slots_[i].key) & mask_)) & mask_) + 1);
    return longest;
  }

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
  // Every bit of both halves reaches the low bits the table uses: names of a
  // file often differ only in a few digits of one half, which a plain product
  // keeps in its high bits and clusters the probes.
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  static std::size_t hash(const Key &k) { return static_cast<std::size_t>(mix(mix(k.a) ^ k.b)); }
  void grow(std::size_t size) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(size, Slot{});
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
