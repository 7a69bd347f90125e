#include "zephlot/dispatch/oper_process.hpp"

#include <algorithm>
#include <string>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/plots/profiles/trapro_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
using dispatch::process_text;

// Longest time range expanded into the record.
constexpr int kMaxRecordedTimes = 10000;
// Grid positions of the staggered grid.
constexpr int kGridPositions = 7;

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
  if (!f.extremes) return s;
  if (f.any) s += " MIN=" + real_text(f.min) + " MAX=" + real_text(f.max);
  else s += " VALEURS MANQUANTES";
  return s;
}

// The record of what part J was given (kept for checks), with its trace
// line under NVERBIA > 0. Returns the reason why nothing can be drawn, or
// null.
const char *record_part(int j, std::string_view ctype) {
  DispatchRecord rec;
  rec.part = j;
  rec.group = std::string(support::trim(rc::CGROUP));
  rec.type = std::string(support::trim(ctype));
  rec.processes = entries(rc::NBPROCDIA(j), rc::kMaxListEntries, [&](int k) { return rc::NPROCDIA(k, j); });
  rec.n_indices = entries(rc::NBNDIA(j), rc::kMaxListEntries, [&](int k) { return rc::NNDIA(k, j); });
  // Times and levels of the first N index (column 1 for the types whose
  // times or levels have one column).
  const bool one_time_column = rec.type == "MASK" || rec.type == "SPXY" || rec.type == "SSOL";
  const int first_n = rec.n_indices.empty() ? 1 : rec.n_indices.front();
  const int tn = one_time_column ? 1 : std::clamp(first_n, 1, rc::kNColumns);
  const int kn = rec.type == "MASK" ? 1 : std::clamp(first_n, 1, rc::kNColumns);
  const PartTimes asked = part_times(j, tn);
  for (int i = 0; i < std::min(asked.count(), kMaxRecordedTimes); ++i) rec.times.push_back(asked.time(i));
  rec.levels = entries(rc::NBLVLKDIA(j, kn), rc::kMaxLevelEntries, [&](int k) { return rc::NLVLKDIA(k, j, kn); });
  rec.level_values = rc::NBLVLZDIA(j);
  // The extremes of the whole fields, only for the line printed or the
  // checks that keep them.
  const bool extremes = tracing() || modd_dispatch_work::keep_extremes;
  rec.xvar = summarize(al::XVAR, extremes);
  rec.xu = summarize(modd_pt_for_ch_fordiachro::XU, extremes);
  rec.xv = summarize(modd_pt_for_ch_fordiachro::XV, extremes);

  std::string line = " oper_process : partie " + std::to_string(j) + " " + rec.group + " " + rec.type +
                     " P=" + list_text(rec.processes) + " T=" + list_text(rec.times);
  line += rec.level_values > 0 ? " Z=" + std::to_string(rec.level_values) + " niveaux"
                               : " K=" + list_text(rec.levels);
  line += " N=" + list_text(rec.n_indices) + field_text("XVAR", rec.xvar) + field_text("XU", rec.xu) +
          field_text("XV", rec.xv);
  trace({line});

  // A range of level values that runs away from its end (a reversed range
  // with a positive step) selects no level, as a reversed range of model
  // levels does.
  const bool no_value_in_range =
      rc::LZINCRDIA(j) && rc::XLVLZDIA(3, j) != 0.f &&
      value_range_count(rc::XLVLZDIA(1, j), rc::XLVLZDIA(2, j), rc::XLVLZDIA(3, j)) == 0;
  const char *empty = rec.processes.empty()   ? "aucun processus"
                      : rec.n_indices.empty() ? "aucun indice N"
                      : rec.times.empty()     ? "aucun temps"
                      : (rec.levels.empty() && (rec.level_values <= 0 || no_value_in_range)) ? "aucun niveau"
                                                                                             : nullptr;
  modd_dispatch_work::parts_given.push_back(std::move(rec));
  return empty;
}

void entry_resets() {
  modd_dispatch_work::YTEXTE = support::fit(support::adjustl(rc::CGROUP), 40);
  modd_title::CLEGEND.assign(110, ' ');
  rc::CTITGAL.assign(40, ' ');
  rc::CUNITGAL.assign(22, ' ');
  rc::CTIMEC = support::fit("TIME =", 16);
  rc::CTIMECS = support::fit("TIME =", 100);
  logi::LOGI(4) = rc::LXABSC;
  modd_pt_for_ch_fordiachro::NLOOPT = 0;
}

void trace_presy(const char *what) { trace({what, modd_pvt::LPRESY, modn_para::XHMIN, modn_para::XHMAX}); }

// NMGRID := the grid position of process P, forced to 1 with a message when
// it is not a grid position.
void set_grid_of_process(int p) {
  int grid = 1;
  if (al::NGRIDIA.allocated() && p >= 1 && p <= al::NGRIDIA.extent(1)) grid = al::NGRIDIA(p);
  else grid = 0;
  modd_nmgrid::NMGRID = grid;
  check_nmgrid();
}

bool vertical_plane_y(int kloop, const dispatch::CartShape &shape) {
  return dispatch::cart_vertical_plane(kloop, shape, true);
}
bool vertical_plane_x(int kloop, const dispatch::CartShape &shape) {
  return dispatch::cart_vertical_plane(kloop, shape, false);
}
bool horizontal_profile_y(int kloop, const dispatch::CartShape &shape) {
  return dispatch::cart_horizontal_profile(kloop, shape, true);
}
bool horizontal_profile_x(int kloop, const dispatch::CartShape &shape) {
  return dispatch::cart_horizontal_profile(kloop, shape, false);
}

// The routine of each CART branch of the shape table, for part KLOOP and
// the shape of its field; false after a failure return.
struct CartEntry {
  dispatch::CartBranch branch;
  bool (*draw)(int kloop, const dispatch::CartShape &shape);
};
constexpr CartEntry kCartRoutines[] = {
    {dispatch::CartBranch::Soundings, dispatch::cart_soundings},
    {dispatch::CartBranch::PointSeries, dispatch::cart_point_series},
    {dispatch::CartBranch::ColumnProfiles, dispatch::cart_column},
    {dispatch::CartBranch::VerticalPlaneY, vertical_plane_y},
    {dispatch::CartBranch::HorizontalProfileY, horizontal_profile_y},
    {dispatch::CartBranch::Field3D, dispatch::cart_3d},
    {dispatch::CartBranch::Horizontal2D, dispatch::cart_2d},
    {dispatch::CartBranch::HorizontalProfileX, horizontal_profile_x},
    {dispatch::CartBranch::VerticalPlaneX, vertical_plane_x},
};

// The shape of the loaded CART field and the branch it selects; false
// when there is no field.
bool cart_shape(dispatch::CartShape &shape, dispatch::CartBranch &branch) {
  namespace d1 = modd_dim1;
  const bool soundings = rc::LRS || rc::LRS1;
  if (al::XVAR.allocated()) {
    shape.ii = static_cast<int>(al::XVAR.extent(1)), shape.ij = static_cast<int>(al::XVAR.extent(2));
    shape.ik = static_cast<int>(al::XVAR.extent(3));
  } else if (soundings && modd_pt_for_ch_fordiachro::XTH.allocated()) {
    const auto &xth = modd_pt_for_ch_fordiachro::XTH;
    shape.ii = static_cast<int>(xth.extent(1)), shape.ij = static_cast<int>(xth.extent(2));
    shape.ik = static_cast<int>(xth.extent(3));
  } else {
    return false;
  }
  const int jphext = modd_parameters::JPHEXT;
  const int iib = jphext + 1, ijb = jphext + 1, iie = d1::NIMAX + jphext, ije = d1::NJMAX + jphext;
  shape.iku = model_files::one_level_storage(modd_conf::CSTORAGE_TYPE) ? 1 : d1::NKMAX + 2;
  branch = dispatch::select_cart_branch(soundings, shape.ii, shape.ij, shape.ik, iib, iie, ijb, ije,
                                        modd_type_and_lh::LICP, modd_type_and_lh::LJCP);
  return true;
}

// The branch of a CART group, by the shape of its field.
bool cart(int kloop) {
  dispatch::CartShape shape;
  dispatch::CartBranch branch{};
  if (!cart_shape(shape, branch)) return true;  // no field: nothing to draw
  trace({" **oper Entree II,IJ,IK,KLOOP ", shape.ii, shape.ij, shape.ik, kloop});
  for (const CartEntry &e : kCartRoutines)
    if (e.branch == branch) return e.draw(kloop, shape);
  return true;
}

// The horizontal window of the part is one row or one column.
bool window_is_a_line() {
  const HorizontalWindow w = fitted_horizontal_window();
  return w.niinf == w.nisup || w.njinf == w.njsup;
}

// Values of the group still in their records (read_diachro under
// values_later) are read whole here, unless the picture is a vertical
// section of a 3-D scalar field, which reads the columns along its line or
// at its point itself. False after a failed read.
bool values_ready(std::string_view type) {
  if (!group_values_later()) return true;
  dispatch::CartShape shape;
  dispatch::CartBranch branch{};
  const bool by_columns = type == "CART" && !tracing() && !modd_dispatch_work::keep_extremes &&
                          cart_shape(shape, branch) && branch == dispatch::CartBranch::Field3D && !rc::LCH &&
                          !dispatch::composite_wind();
  return by_columns || read_group_values();
}

// The branch of each group type, for part KLOOP; false after a failure
// return. A type that is none of these draws nothing.
struct TypeEntry {
  std::string_view type;  // 4 characters
  bool (*branch)(int kloop);
};
constexpr TypeEntry kTypeBranches[] = {
    {"CART", cart},
    {"MASK", dispatch::mask_groups},
    {"SSOL", dispatch::ssol},
    {"SPXY", dispatch::spxy},
    {"DRST", dispatch::drst},
    {"RAPL", dispatch::rapl},
    {"RSPL", dispatch::rspl},
};

}  // namespace

namespace dispatch {

CartBranch select_cart_branch(bool soundings, int ii, int ij, int ik, int iib, int iie, int ijb, int ije, bool licp,
                              bool ljcp) {
  if (soundings) return CartBranch::Soundings;
  if (ii == 1 && ij == 1 && ik == 1) return CartBranch::PointSeries;
  if (ii == 1 && ij == 1) return CartBranch::ColumnProfiles;
  if (ii == 1 && ij != 1 && ik != 1 && licp) return CartBranch::VerticalPlaneY;
  if ((ii == 1 || iie == iib) && ij != 1 && ik == 1) return CartBranch::HorizontalProfileY;
  if (ii == 1) return CartBranch::Field3D;
  if (iie != iib && ije != ijb && ij != 1 && ik == 1) return CartBranch::Horizontal2D;
  if (ije != ijb && ij != 1) return CartBranch::Field3D;
  if (ik == 1) return CartBranch::HorizontalProfileX;
  if (ij != 1) return CartBranch::Field3D;
  if (!ljcp) return CartBranch::Field3D;
  return CartBranch::VerticalPlaneX;
}

}  // namespace dispatch

template <class Array>
FieldSummary summarize(const Array &x, bool extremes) {
  FieldSummary f;
  if (!x.allocated()) return f;
  f.allocated = true;
  for (int d = 1; d <= 6; ++d) f.extents[static_cast<std::size_t>(d - 1)] = x.extent(d);
  if (!extremes) return f;
  const ValidExtremes e = valid_extremes(x);
  f.extremes = true;
  f.any = e.any, f.min = e.min, f.max = e.max;
  return f;
}
template FieldSummary summarize(const support::FArray<float, 6> &, bool);

PartFrame part_frame(std::string_view ctype) {
  const std::string type = support::fit(ctype, 4);
  if (type == "SPXY") return rc::LSPSECT ? PartFrame::Other : PartFrame::Spectra;
  dispatch::CartShape shape;
  dispatch::CartBranch branch{};
  if (type != "CART" || !cart_shape(shape, branch)) return PartFrame::Other;
  switch (branch) {
    case dispatch::CartBranch::Field3D:
      // The horizontal sections: a line of the window is a curve for a
      // field, arrows (or the speed, the direction) for a wind.
      if (!rc::LCH || rc::LCV || rc::LPXT || rc::LPYT) return PartFrame::Other;
      return window_is_a_line() && !dispatch::composite_wind() ? PartFrame::LineCurves : PartFrame::Image;
    case dispatch::CartBranch::Horizontal2D:
      if (rc::LPXT || rc::LPYT || rc::LFT || rc::LPVKT || rc::LCV) return PartFrame::Other;
      return window_is_a_line() ? PartFrame::LineCurves : PartFrame::Image;
    case dispatch::CartBranch::HorizontalProfileX:
    case dispatch::CartBranch::HorizontalProfileY:
      return rc::LPXT || rc::LPYT ? PartFrame::Other : PartFrame::LineCurves;
    default:
      return PartFrame::Other;
  }
}

void oper_process(int kloop, std::string_view ctype) {
  const int k = kloop;
  if (k < 1 || k > rc::kMaxParts) {
    say({" oper_process : partie ", k, " hors de la table des demandes"});
    al::LPBREAD = true;
    return;
  }
  entry_resets();
  if (k == 1) trapro_new_request();
  if (!values_ready(support::fit(ctype, 4))) return;
  if (const char *empty = record_part(k, ctype)) {
    say({" oper_process : rien a tracer pour la partie ", k, " : ", empty,
         " selectionne (selection vide, intervalle inverse ou hors des donnees du groupe)"});
    al::LPBREAD = true;
    return;
  }
  trace_presy(" **oper entree LPRESY,XHMIN,XHMAX ");

  const std::string type = support::fit(ctype, 4);
  bool completed = true;
  for (const TypeEntry &e : kTypeBranches)
    if (type == e.type) completed = e.branch(k);
  // An animation that earlier parts recorded and that this last part did
  // not end (it draws no animation, or failed) is played back: its
  // pictures are not lost.
  if (k == rc::NSUPERDIA && animation_store_open()) animation_play_and_close();
  // Common exit (a failure return has released the work arrays already).
  modd_dispatch_work::release_work_arrays();
  if (completed) trace_presy(" **oper sortie LPRESY,XHMIN,XHMAX ");
}

void check_nmgrid() {
  int &grid = modd_nmgrid::NMGRID;
  if (grid >= 1 && grid <= kGridPositions) return;
  say({" VALEUR NMGRID ABERRANTE: ", grid, "        FORCEE A        :  1"});
  grid = 1;
}

void loadunitit(int jloopp, int kloop) {
  const int p = rc::NPROCDIA(jloopp, kloop);
  if (rc::LUMVM || rc::LUTVT || rc::LMUMVM || rc::LMUTVT || rc::LSUMVM || rc::LSUTVT || rc::LDIRWM || rc::LDIRWT ||
      rc::LMLSUMVM || rc::LMLSUTVT || rc::LVTM || rc::LVTT || rc::LULM || rc::LULT) {
    rc::CTITGAL = support::fit(support::adjustl(rc::CGROUP), 40);
    rc::CUNITGAL.assign(22, ' ');
    modd_nmgrid::NMGRID = 1;
    return;
  }
  rc::CTITGAL = support::fit(support::adjustl(process_text(al::CTITRE, p)), 40);
  if (support::equal_padded(rc::CTITGAL, "ZSBIS")) rc::CTITGAL = support::fit("ZS", 40);
  else if (support::equal_padded(rc::CTITGAL, "ZSMTBIS")) rc::CTITGAL = support::fit("ZSMT", 40);
  rc::CUNITGAL = dispatch::unit_first_word(process_text(al::CUNITE, p));
  set_grid_of_process(p);
}

void latlongrid() {
  const int p = rc::NLOOPP;
  const std::string &comment = process_text(al::CCOMMENT, p);
  rc::NLATLON = 0;
  for (const char *mark : {"LATLON", "Latlon", "latlon", "LatLon"}) {
    if (const std::size_t at = comment.find(mark); at != std::string::npos) {
      rc::NLATLON = static_cast<int>(at) + 1;
      break;
    }
  }
  if (rc::NVERBIA > 5)
    say({" NLATLON,CCOMMENT(NLOOPP) ", rc::NLATLON, support::fit(comment, 100)});
  set_grid_of_process(p);
}

void load_xprdat(int j, int t) {
  auto &xprdat = rc::XPRDAT;
  const auto &xdatime = al::XDATIME;
  if (!xprdat.allocated()) return;
  if (j < 1 || j > xprdat.extent(2) || !xdatime.allocated() || t < 1 || t > xdatime.extent(2) ||
      xdatime.extent(1) < 16)
    return;
  for (int w = 0; w < 4; ++w) {
    xprdat(1 + w, j) = xdatime(13 + w, t);  // current date
    xprdat(5 + w, j) = xdatime(9 + w, t);   // model date
    xprdat(9 + w, j) = xdatime(1 + w, t);   // experiment date
    xprdat(13 + w, j) = xdatime(5 + w, t);  // segment date
  }
}

const std::vector<DispatchRecord> &dispatch_records() { return modd_dispatch_work::parts_given; }
void clear_dispatch_records() { modd_dispatch_work::parts_given.clear(); }
void keep_field_extremes(bool keep) { modd_dispatch_work::keep_extremes = keep; }

}  // namespace zephlot
