// The group list of a diachronic model file: the record "MENU_BUDGET.DIM"
// gives the number of characters of the record "MENU_BUDGET", which holds
// the group names, 16 characters each, one character per word.
#pragma once

#include <string>
#include <string_view>

namespace model_files {

struct GroupList {
  int length_resp = 0;     // response of the read of MENU_BUDGET.DIM
  int list_resp = 0;       // response of the read of MENU_BUDGET
  int length = 0;          // the characters MENU_BUDGET.DIM announces
  int comment_length = 0;  // of the last of the two records read
  std::string characters;  // the list; empty when it is not read

  bool length_read() const { return length_resp == 0; }
  bool list_read() const { return length_read() && list_resp == 0; }
  // The list cannot be read because MENU_BUDGET.DIM announces a length
  // that is not the record's own (a negative one included).
  bool length_mismatch() const;
};

// Reads the group list of the model file HFILEM (the failure lines of the
// record reader go to the listing HLUOUT). The announced length is checked
// against the head of MENU_BUDGET before anything is allocated for the
// list: a damaged length word can neither size an allocation beyond the
// record nor read past it. A length of 0 gives an empty list, read.
GroupList read_group_list(std::string_view hfilem, std::string_view hluout);

}  // namespace model_files
