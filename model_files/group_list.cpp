/*
 * Reads the group list in two steps, length then characters, and stops at the first failure, with
 * a separate response code for each step.
 */
#include "model_files/group_list.hpp"

#include "model_files/fm_read.hpp"
#include "model_files/fmread.hpp"
#include "support/farray.hpp"

namespace model_files {

bool GroupList::length_mismatch() const { return length_read() && list_resp == kBadDataLength; }

GroupList read_group_list(std::string_view hfilem, std::string_view hluout) {
  GroupList g;
  std::string comment(kMaxCommentLength, ' ');
  int grid = 0;
  fmreadn0(hfilem, "MENU_BUDGET.DIM", hluout, 1, g.length, grid, g.comment_length, comment, g.length_resp);
  if (!g.length_read() || g.length == 0) return g;
  if (g.length < 0) {
    // No read is tried here; the code is set directly so that length_mismatch covers negative
    // lengths too.
    g.list_resp = kBadDataLength;
    return g;
  }
  fm_check_length(hfilem, "MENU_BUDGET", hluout, g.length, g.list_resp);
  if (g.list_resp != 0) return g;
  support::FArray<int, 1> codes;
  // fmreadn1 asks for as many words as codes has elements, so the size must be set first.
  codes.resize_for_overwrite(g.length);
  fmreadn1(hfilem, "MENU_BUDGET", hluout, g.length, codes, grid, g.comment_length, comment, g.list_resp);
  if (g.list_resp != 0) return g;
  g.characters.reserve(static_cast<std::size_t>(g.length));
  for (const int c : codes) g.characters.push_back(static_cast<char>(c));
  return g;
}

}  // namespace model_files
