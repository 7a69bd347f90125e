// Names of the records of a diachronic group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// Longest record name of a model file.
inline constexpr std::size_t kRecordNameLength = 16;

// Record name of a group record: the group name without leading and
// trailing blanks, then SUFFIX, cut to 16 characters.
std::string group_record_name(std::string_view group, std::string_view suffix);

// Whether the records of GROUP with the given suffixes get different names
// once cut to 16 characters. When two do not, FIRST and SECOND receive
// their suffixes.
bool unique_record_names(std::string_view group, const std::vector<std::string> &suffixes, std::string &first,
                         std::string &second);

// The type and the extents of a group, as its ".TYPE" and ".DIM" records
// give them (the 34-word form for "CART", "MASK" and "SPXY", the 25-word
// form otherwise).
struct GroupDim {
  std::string type = "    ";
  int grid = 0;  // grid indicator of the ".DIM" record
  bool long_form = false;
  int lentitre = 0, lenunite = 0, lencomment = 0;
  int ii = 0, ij = 0, ik = 0, it = 0, in = 0, ip = 0;
  // Long form only: the sub-domain and the compression flags.
  int nil = 0, njl = 0, nkl = 0, nih = 0, njh = 0, nkh = 0;
  bool icp = false, jcp = false, kcp = false;
  int intrajt = 0;
  int ktraj[3] = {0, 0, 0}, ttraj[3] = {0, 0, 0}, ntraj[3] = {0, 0, 0};
  int mask[6] = {0, 0, 0, 0, 0, 0};
  int words[34] = {};  // the record as read
};

// Reads the ".TYPE" (4 characters) and ".DIM" records of GROUP. Returns 0,
// or the record reader's code with RECORD the name of the record that
// failed.
int read_group_dim(std::string_view hfilem, std::string_view hluout, std::string_view group, GroupDim &d,
                   std::string &record);

// Number text of member N of a numbered series: plain (WIDTH 0 or 1) or
// zero-padded to WIDTH digits.
std::string series_number_text(int n, int width);

// Name of the mask record shared by several groups: "MASK_", the tail of
// the group name (what follows its first "___", else its first "__", else
// its first "_", else the whole name, up to its last non-blank character)
// and ".MASK", cut to 16 characters.
std::string shared_mask_name(std::string_view group);

}  // namespace zephlot
