/*
 * Supplies the records and directives that make up a picture input; the grid records and the group
 * list are made apart, so that one header serves any group.
 */
#include "fuzz/picture_model.hpp"

#include <utility>

#include "fixtures/every_kind.hpp"

namespace fuzz {

fixtures::ModelDescription picture_model() { return fixtures::model_of_every_kind("g"); }

Records picture_grid_records() {
  fixtures::ModelDescription d = picture_model();
  d.groups.clear();
  Records r;
  // Drops MENU_BUDGET and MENU_BUDGET.DIM, which group_list_records makes for the chosen group.
  for (const auto &rec : fixtures::model_records(d))
    if (rec.first.rfind("MENU_BUDGET", 0) != 0) r.push_back(rec);
  return r;
}

Records group_list_records(const std::string &group) {
  std::string name = group.substr(0, 16);
  // Cut or padded to exactly the 16 characters the DIM record announces.
  name.resize(16, ' ');
  return {{"MENU_BUDGET.DIM", fixtures::model_record(0, "", fixtures::int_words({16}))},
          {"MENU_BUDGET", fixtures::model_record(0, "", fixtures::text_words(name))}};
}

std::string picture_directives(int r, const std::string &group) {
  std::string text = kPictureRequests[r];
  // The search resumes after the inserted name, so an "@" within GROUP is not replaced again.
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + group.size()))
    text.replace(at, 1, group);
  return text;
}

}  // namespace fuzz
