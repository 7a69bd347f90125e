#include "fuzz/picture_model.hpp"

#include <utility>

namespace fuzz {

fixtures::ModelDescription picture_model() {
  fixtures::ModelDescription d;
  d.base = "g";
  std::vector<fixtures::Process> column;
  for (const char *name : {"UM", "VM", "THM"})
    for (const fixtures::Group &g : d.groups)
      if (g.name == name) column.push_back(g.processes.front());
  fixtures::Group c = fixtures::cart_group("COLUMN", column);
  c.box.il = c.box.ih = 1 + (d.nimax + 1) / 2;
  c.box.jl = c.box.jh = 1 + (d.njmax + 1) / 2;
  d.groups.push_back(c);
  for (fixtures::Group &g : fixtures::tracer_groups(fixtures::TracerFlow{})) d.groups.push_back(std::move(g));
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  for (fixtures::Group &g : fixtures::spectra_groups()) d.groups.push_back(std::move(g));
  fixtures::Group field = fixtures::spectra_groups().front();
  field.name = "SPEC2D";
  field.box.jl = 1, field.box.jh = 4;
  d.groups.push_back(field);
  return d;
}

Records picture_grid_records() {
  fixtures::ModelDescription d = picture_model();
  d.groups.clear();
  Records r;
  for (const auto &rec : fixtures::model_records(d))
    if (rec.first.rfind("MENU_BUDGET", 0) != 0) r.push_back(rec);
  return r;
}

Records group_list_records(const std::string &group) {
  std::string name = group.substr(0, 16);
  name.resize(16, ' ');
  return {{"MENU_BUDGET.DIM", fixtures::model_record(0, "", fixtures::int_words({16}))},
          {"MENU_BUDGET", fixtures::model_record(0, "", fixtures::text_words(name))}};
}

std::string picture_directives(int r, const std::string &group) {
  std::string text = kPictureRequests[r];
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + group.size()))
    text.replace(at, 1, group);
  return text;
}

}  // namespace fuzz
