#include "zephlot/dispatch/oper_process.hpp"

#include <algorithm>
#include <string>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"
#include "zephlot/data/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"
#include "zephlot/graphics/modn_ncar.hpp"

namespace zephlot {

namespace {

namespace r = modd_resolvcar;

constexpr int kStdout = 6;
// Longest time range expanded into the record.
constexpr int kMaxRecordedTimes = 10000;

std::vector<DispatchRecord> records;

std::string real_text(float x) { return std::string(support::trim(support::format("(G15.8E2)", {x}))); }

std::string list_text(const std::vector<int> &v) {
  if (v.empty()) return "-";
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

std::vector<int> entries(int count, int cap, auto value) {
  std::vector<int> v;
  for (int k = 1; k <= std::min(count, cap); ++k) v.push_back(value(k));
  return v;
}

std::string field_text(const char *name, const FieldSummary &f) {
  if (!f.allocated) return "";
  std::string s = std::string(" ") + name + "(";
  for (std::size_t d = 0; d < f.extents.size(); ++d) s += (d ? "," : "") + std::to_string(f.extents[d]);
  s += ")";
  if (f.any) s += " MIN=" + real_text(f.min) + " MAX=" + real_text(f.max);
  else s += " VALEURS MANQUANTES";
  return s;
}

}  // namespace

template <class Array>
FieldSummary summarize(const Array &x) {
  FieldSummary f;
  if (!x.allocated()) return f;
  f.allocated = true;
  for (int d = 1; d <= 6; ++d) f.extents[static_cast<std::size_t>(d - 1)] = x.extent(d);
  const float spval = modn_ncar::XSPVAL;
  for (float v : x) {
    if (v == spval) continue;
    f.min = f.any ? std::min(f.min, v) : v;
    f.max = f.any ? std::max(f.max, v) : v;
    f.any = true;
  }
  return f;
}
template FieldSummary summarize(const support::FArray<float, 6> &);

void oper_process(int kloop, std::string_view ctype) {
  const int j = kloop;
  DispatchRecord rec;
  rec.part = j;
  rec.group = std::string(support::trim(r::CGROUP));
  rec.type = std::string(support::trim(ctype));
  if (j < 1 || j > r::kMaxParts) {
    support::write_free(kStdout, {" oper_process : partie ", j, " hors de la table des demandes"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  rec.processes = entries(r::NBPROCDIA(j), r::kMaxListEntries, [&](int k) { return r::NPROCDIA(k, j); });
  rec.n_indices = entries(r::NBNDIA(j), r::kMaxListEntries, [&](int k) { return r::NNDIA(k, j); });
  // Times and levels of the first N index (column 1 for the types whose
  // times or levels have one column).
  const bool one_time_column = rec.type == "MASK" || rec.type == "SPXY" || rec.type == "SSOL";
  const int first_n = rec.n_indices.empty() ? 1 : rec.n_indices.front();
  const int tn = one_time_column ? 1 : std::clamp(first_n, 1, r::kNColumns);
  const int kn = rec.type == "MASK" ? 1 : std::clamp(first_n, 1, r::kNColumns);
  if (r::LTINCRDIA(j, tn)) {
    // First, first + step, ... while not past the last, downwards for a
    // negative step.
    const long first = r::NTIMEDIA(1, j, tn), last = r::NTIMEDIA(2, j, tn);
    const long step = r::NTIMEDIA(3, j, tn) != 0 ? r::NTIMEDIA(3, j, tn) : 1;
    for (long t = first; (step > 0 ? t <= last : t >= last) && rec.times.size() < kMaxRecordedTimes; t += step)
      rec.times.push_back(static_cast<int>(t));
  } else {
    rec.times = entries(r::NBTIMEDIA(j, tn), r::kMaxListEntries, [&](int k) { return r::NTIMEDIA(k, j, tn); });
  }
  rec.levels = entries(r::NBLVLKDIA(j, kn), r::kMaxLevelEntries, [&](int k) { return r::NLVLKDIA(k, j, kn); });
  rec.level_values = r::NBLVLZDIA(j);
  rec.xvar = summarize(modd_alloc_fordiachro::XVAR);
  rec.xu = summarize(modd_pt_for_ch_fordiachro::XU);
  rec.xv = summarize(modd_pt_for_ch_fordiachro::XV);

  rec.line = " oper_process : partie " + std::to_string(j) + " " + rec.group + " " + rec.type +
             " P=" + list_text(rec.processes) + " T=" + list_text(rec.times);
  rec.line += rec.level_values > 0 ? " Z=" + std::to_string(rec.level_values) + " niveaux"
                                   : " K=" + list_text(rec.levels);
  rec.line += " N=" + list_text(rec.n_indices) + field_text("XVAR", rec.xvar) + field_text("XU", rec.xu) +
              field_text("XV", rec.xv);
  support::write_free(kStdout, {rec.line});

  const char *empty = rec.processes.empty()   ? "aucun processus"
                      : rec.n_indices.empty() ? "aucun indice N"
                      : rec.times.empty()     ? "aucun temps"
                      : (rec.levels.empty() && rec.level_values <= 0) ? "aucun niveau"
                                                                      : nullptr;
  records.push_back(std::move(rec));
  if (empty) {
    support::write_free(kStdout, {" oper_process : rien a tracer pour la partie ", j, " : ", empty,
                                  " dans les donnees du groupe"});
    modd_alloc_fordiachro::LPBREAD = true;
  }
}

const std::vector<DispatchRecord> &dispatch_records() { return records; }
void clear_dispatch_records() { records.clear(); }

}  // namespace zephlot
