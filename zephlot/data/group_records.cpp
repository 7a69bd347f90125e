/*
 * Builds the record names of a diachronic group and decodes its type and extents. Names are cut to
 * a fixed length, so different suffixes can end up as one name, which unique_record_names detects.
 * read_group_dim must read the type first, because it decides how many words the extents record
 * holds.
 */
#include "zephlot/data/group_records.hpp"

#include <map>

#include "model_files/fmread.hpp"
#include "support/farray.hpp"
#include "support/fixed_text.hpp"

namespace zephlot {

std::string group_record_name(std::string_view group, std::string_view suffix) {
  std::string name(support::trim(group));
  name += suffix;
  // A group name of 15 characters leaves room only for the dot, so ".TYPE" and ".DIM" would then
  // give the same name.
  if (name.size() > kRecordNameLength) name.resize(kRecordNameLength);
  return name;
}

bool unique_record_names(std::string_view group, const std::vector<std::string> &suffixes, std::string &first,
                         std::string &second) {
  std::map<std::string, std::string> seen;
  for (const std::string &s : suffixes) {
    auto [it, fresh] = seen.emplace(group_record_name(group, s), s);
    // The map keeps the first suffix for each name; the same suffix listed twice is not a clash.
    if (!fresh && it->second != s) {
      first = it->second;
      second = s;
      return false;
    }
  }
  return true;
}

std::string series_number_text(int n, int width) {
  std::string digits = std::to_string(n);
  // Number 7 with width 3 gives "007"; a number already wider than the field is kept whole.
  if (width >= 2 && static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width - static_cast<int>(digits.size())), '0');
  return digits;
}

std::string shared_mask_name(std::string_view group) {
  const std::string_view g = support::trim(group);
  std::string_view tail = g;
  // The longest mark is tried first, since a search for "_" would also stop inside "___":
  // "A_B___C" gives the tail "C", not "B___C".
  for (std::string_view mark : {"___", "__", "_"}) {
    const std::size_t p = g.find(mark);
    if (p != std::string_view::npos) {
      tail = g.substr(p + mark.size());
      break;
    }
  }
  std::string name = "MASK_" + std::string(tail) + ".MASK";
  if (name.size() > kRecordNameLength) name.resize(kRecordNameLength);
  return name;
}

int read_group_dim(std::string_view hfilem, std::string_view hluout, std::string_view group, GroupDim &d,
                   std::string &record) {
  std::string comment(100, ' ');
  int kgrid = 0, klench = 0, resp = 0;
  support::FArray<int, 1> type(4);
  record = group_record_name(group, ".TYPE");
  model_files::fmreadn1(hfilem, record, hluout, 4, type, kgrid, klench, comment, resp);
  if (resp != 0) return resp;
  // Each integer holds one character code in its low byte.
  for (int i = 1; i <= 4; ++i) d.type[static_cast<std::size_t>(i - 1)] = static_cast<char>(type(i) & 0xFF);
  d.long_form = d.type == "CART" || d.type == "MASK" || d.type == "SPXY";
  const int nwords = d.long_form ? 34 : 25;
  support::FArray<int, 1> w(nwords);
  record = group_record_name(group, ".DIM");
  model_files::fmreadn1(hfilem, record, hluout, nwords, w, kgrid, klench, comment, resp);
  if (resp != 0) return resp;
  d.grid = kgrid;
  for (int k = 1; k <= nwords; ++k) d.words[k - 1] = w(k);
  d.lentitre = w(1), d.lenunite = w(2), d.lencomment = w(3);
  d.ii = w(4), d.ij = w(5), d.ik = w(6), d.it = w(7), d.in = w(8), d.ip = w(9);
  // The last 16 words have the same layout in both forms and start at word 10 (10 to 25) or, after
  // the nine sub-domain words, at word 19 (19 to 34).
  int k = 10;
  if (d.long_form) {
    d.nil = w(10), d.njl = w(11), d.nkl = w(12), d.nih = w(13), d.njh = w(14), d.nkh = w(15);
    d.icp = w(16) == 1, d.jcp = w(17) == 1, d.kcp = w(18) == 1;
    k = 19;
  }
  d.intrajt = w(k++);
  for (int &e : d.ktraj) e = w(k++);
  for (int &e : d.ttraj) e = w(k++);
  for (int &e : d.ntraj) e = w(k++);
  for (int &e : d.mask) e = w(k++);
  return 0;
}

}  // namespace zephlot
