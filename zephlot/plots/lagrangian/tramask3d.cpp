#include "zephlot/plots/lagrangian/tramask3d.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "model_files/compcoord_fordiachro.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/lagrangian/mask_frames.hpp"
#include "zephlot/plots/lagrangian/particle_run.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {
namespace {

using namespace lagrangian;
namespace al = modd_alloc_fordiachro;
namespace fd = modd_files_diachro;
namespace m3 = modd_mask3d;
using support::FArray;

// CGROUPSV3 given back at the end of the call, whatever it was changed to.
class KeptGroupName {
 public:
  KeptGroupName() : kept_(m3::CGROUPSV3) {}
  ~KeptGroupName() { m3::CGROUPSV3 = kept_; }
  KeptGroupName(const KeptGroupName &) = delete;
  KeptGroupName &operator=(const KeptGroupName &) = delete;

 private:
  std::string kept_;
};

// The slot of the current file: the last one attached under its number;
// 0 when there is none.
int current_slot() {
  int slot = 0;
  for (int k = 1; k <= std::min(fd::NBFILES, fd::kMaxFiles); ++k)
    if (fd::NUMFILES(k) == fd::NUMFILECUR) slot = k;
  return slot;
}

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The last two characters of CGROUPSV3; "00", with CGROUPSV3 set to Z000,
// when they are not digits.
std::string group_suffix() {
  std::string name(support::trim_right(m3::CGROUPSV3));
  if (name.size() < 2 || !digit(name[name.size() - 1]) || !digit(name[name.size() - 2])) {
    const std::string old = m3::CGROUPSV3;
    m3::CGROUPSV3 = support::fit("Z000", 16);
    say({"**TRAMASK3D: CGROUPSV3 force a Z000"});
    say({"son ancienne valeur ", support::fit(old, 16), " sera remise a la sortie de tramask3d"});
    name = "Z000";
  }
  return name.substr(name.size() - 2);
}

const char *missing_message(Axis axis) {
  if (m3::LXYZ00) {
    static const char *const named[] = {" Absence de variable X00 .. Operation impossible",
                                        " Absence de variable Y00 .. Operation impossible",
                                        " Absence de variable Z00 .. Operation impossible"};
    return named[static_cast<int>(axis)];
  }
  static const char *const standard[] = {
      " Absence de variable LGXM, SVM001, LGXT ou SVT001 .. Operation impossible",
      " Absence de variable LGYM ou SVM002 ou LGYT ou SVT002 .. Operation impossible",
      " Absence de variable LGZM ou SVM003 ou LGZT ou SVT003 .. Operation impossible"};
  return standard[static_cast<int>(axis)];
}

std::vector<std::string> candidates(Axis axis, const std::string &suffix) {
  if (m3::LXYZ00) return {std::string(1, "XYZ"[static_cast<int>(axis)]) + "0" + suffix};
  const char *const *names = origin_candidates(axis);
  return std::vector<std::string>(names, names + kOriginCandidates);
}

// The group FOUND cannot be read: said, the store released, LPBREAD.
bool impossible(const std::string &found) {
  say({" REQUETE IMPOSSIBLE .", support::fit(found, 16), " N'EXISTE PAS DANS L'UN DES FICHIERS "});
  free_loaded_group();
  al::LPBREAD = true;
  return false;
}

bool refused() {
  say({" Les traceurs X, Y et Z n'ont pas les memes dimensions .. Operation impossible"});
  al::LPBREAD = true;
  return false;
}

// Loads the first group of CANDIDATES found in slot F, joined over a
// series of simultaneous files; TRACE_TEXT announces the group read. False
// after the message MISSING or that of a group missing in the series.
bool load(int f, const std::vector<std::string> &names, const std::string &missing, const char *trace_text,
          std::string &found, bool first_x, MaskOrigins &o) {
  const std::string file(support::trim(fd::CFILEDIAS(f))), listing(support::trim(fd::CLUOUTDIAS(f)));
  bool there = false;
  for (std::size_t k = 0; k < names.size() && !there; ++k) {
    if (k > 0) al::LPBREAD = false;
    verif_group(file, listing, names[k]);
    if (!al::LPBREAD) there = true, found = names[k];
  }
  o.last_group = support::fit(names.empty() ? "" : there ? found : names.back(), 16);
  if (!there) {
    say({missing});
    al::LPBREAD = true;
    return false;
  }
  if (modd_several_records::LGROUP) {
    if (m3::LMASK3D) say({trace_text, support::fit(found, 16)});
    read_diachro(file, listing, found);
  }
  if (al::LPBREAD || !al::XVAR.allocated()) return impossible(found);
  // Only a plain group is read later at the points wanted: the values of a
  // numbered series that verif_group loaded are all read now.
  if (!modd_several_records::LGROUP && group_values_later() && !read_group_values()) return impossible(found);
  if (first_x) {
    resolv_times(1);
    o.legends.second = support::fit(modd_title::CLEGEND2, 100);
    o.legends.first = support::fit(support::fit(modd_title::CLEGEND, 103), 110);
  }
  if (!fd::LFC1) {
    realloc_and_load(support::fit(found, 16));
    if (al::LPBREAD || !al::XVAR.allocated()) return impossible(found);
  }
  return true;
}

// The loaded group's first process and N index, of all its times, into
// FIELD (taken over without a copy when the group has no other);
// kilometres turned into metres unless MAXGRID is 0.
void copy_times(FArray<float, 4> &field, float maxgrid, const std::string &text) {
  auto &x = al::XVAR;
  const long ni = x.extent(1), nj = x.extent(2), nk = x.extent(3), nt = x.extent(4);
  // The test of kilometres takes the whole group, unless one row of it
  // already shows metres.
  const ColumnRows middle_row{static_cast<int>(std::max(nj / 2, 1L)), {{1, static_cast<int>(ni)}}};
  const bool km = maxgrid != 0.f && !surely_metres(maxgrid, middle_row) && tracers_in_km(maxgrid, text);
  const MissingValue missing;
  const std::size_t block = static_cast<std::size_t>(ni * nj * nk * nt);
  if (x.size() != block || !field.adopt(x, ni, nj, nk, nt)) {
    field.resize_for_overwrite(ni, nj, nk, nt);
    std::copy(x.data(), x.data() + block, field.data());
  }
  if (km)
    for (float &v : field) v = in_metres(v, missing);
}

bool same_shape(const FArray<float, 4> &a, const FArray<bool, 4> &b) {
  for (int d = 1; d <= 4; ++d)
    if (a.extent(d) != b.extent(d)) return false;
  return true;
}

// The test of kilometres of copy_times for the loaded group whose values
// are left in their records: its middle row read first, the whole group
// only when that row does not show metres. False after the message of a
// record that cannot be read.
bool group_in_km(float maxgrid, const std::string &text, bool &km) {
  km = false;
  if (maxgrid == 0.f) return true;
  const int ni = static_cast<int>(al::XVAR.extent(1)), nk = static_cast<int>(al::XVAR.extent(3));
  const int middle = static_cast<int>(std::max(al::XVAR.extent(2) / 2, 1L));
  std::vector<PointRun> row;
  for (int k = 1; k <= nk; ++k) row.push_back({1, ni, middle, k, 1});
  std::vector<float> values;
  if (!read_group_runs(row, values)) return false;
  if (surely_metres(maxgrid, values)) return true;
  if (!read_group_values()) return false;
  km = tracers_in_km(maxgrid, text);
  return true;
}

// The points of MASK still in it, as runs along its rows (in the order of
// a group: time, level, row, column); false, without them, when they are
// more than an eighth of its points: the group is then read whole.
bool mask_runs(const FArray<bool, 4> &mask, std::vector<PointRun> &runs) {
  const long ni = mask.extent(1), nj = mask.extent(2), nk = mask.extent(3), nt = mask.extent(4);
  const long most = static_cast<long>(mask.size() / 8);
  long points = 0;
  runs.clear();
  for (long t = 1; t <= nt; ++t)
    for (long k = 1; k <= nk; ++k)
      for (long j = 1; j <= nj; ++j) {
        const bool *row = mask.data() + ((t - 1) * nk + (k - 1)) * nj * ni + (j - 1) * ni, *end = row + ni;
        for (const bool *at = next_in_mask(row, end, true); at < end;) {
          const bool *stop = next_in_mask(at, end, false);
          points += stop - at;
          if (points > most) {
            runs.clear();
            return false;
          }
          runs.push_back({static_cast<int>(at - row) + 1, static_cast<int>(stop - row), static_cast<int>(j),
                          static_cast<int>(k), static_cast<int>(t)});
          at = next_in_mask(stop, end, true);
        }
      }
  return true;
}

// Keeps in MASK, at the points of RUNS, those whose origins VALUES (in the
// order of the runs; kilometres turned into metres with KM) lie strictly
// between LOW and HIGH.
void restrict_runs(FArray<bool, 4> &mask, const std::vector<PointRun> &runs, std::vector<float> &values, bool km,
                   float low, float high) {
  const MissingValue missing;
  if (km)
    for (float &v : values) v = in_metres(v, missing);
  const float *v = values.data();
  for (const PointRun &r : runs)
    for (int i = r.i1; i <= r.i2; ++i, ++v) mask(i, r.j, r.k, r.t) = in_bounds(*v, missing, low, high);
}

// What restricts MASK by origins handed a piece at a time (kilometres turned
// into metres with KM, through METRES): as restrict_mask does, the whole
// mask set when FIRST.
model_files::RealScan restricting(FArray<bool, 4> &mask, bool km, float low, float high, bool first,
                                  std::vector<float> &metres) {
  return [&mask, km, low, high, first, &metres](std::int64_t at, std::span<const float> v) {
    const float *from = v.data();
    if (km) {
      const MissingValue missing;
      metres.resize(v.size());
      std::transform(v.begin(), v.end(), metres.begin(), [missing](float a) { return in_metres(a, missing); });
      from = metres.data();
    }
    restrict_points(mask.data() + at, from, v.size(), low, high, first);
  };
}

// Whether the loaded group has the extents of MASK; false, the group
// released, after the message of one that has not.
bool shaped_as(const FArray<bool, 4> &mask) {
  for (int d = 1; d <= 4; ++d)
    if (al::XVAR.extent(d) != mask.extent(d)) {
      free_loaded_group();
      return refused();
    }
  return true;
}

// Restricts MASK, as restrict_mask does, by the origins of the loaded group
// (its values left in their records) at the points of RUNS, those still in
// the mask, kilometres turned into metres unless MAXGRID is 0: only those
// values are read. False after the message of a group that cannot be read
// or of another shape than the mask.
bool restrict_at_points(FArray<bool, 4> &mask, const std::vector<PointRun> &runs, float maxgrid,
                        const std::string &text, float low, float high, const std::string &found) {
  bool km = false;
  if (!group_in_km(maxgrid, text, km)) return impossible(found);
  if (!shaped_as(mask)) return false;
  std::vector<float> values;
  if (!read_group_runs(runs, values)) return impossible(found);
  free_loaded_group();
  restrict_runs(mask, runs, values, km, low, high);
  return true;
}

// Whether the origins of extents NI x NJ x NK cover the grid of the file,
// as the frames need (they place the mask points by grid point); false
// after the message of those that do not.
bool cover_the_grid(long ni, long nj, long nk) {
  if (covers_the_grid(ni, nj, nk)) return true;
  say({" Les traceurs ne couvrent pas toute la grille du fichier .. Operation impossible"});
  al::LPBREAD = true;
  return false;
}

// The X origins left in their records while the Y origins restrict the
// mask first: in the order of a group (column fastest), the points a Y
// band keeps lie on few rows, and the X origins are then read on those
// rows alone, where those an X band keeps lie on every row.
struct LeftOrigins {
  bool left = false;
  ValuesInRecords values;
  bool km = false;  // their test of kilometres
  std::string name;
};

// The X origins of the loaded group, which every point of the mask needs:
// tested for kilometres and for covering the grid (MASK then takes the
// group's extents), and left in their records (LEFT) when all are there;
// otherwise read a piece at a time straight into the mask, never held
// whole. False after the message of a group that cannot be read or does
// not cover the grid.
bool take_x_origins(FArray<bool, 4> &mask, float maxgrid, const std::string &text, const std::string &found,
                    LeftOrigins &left) {
  bool km = false;
  if (!group_in_km(maxgrid, text, km)) return impossible(found);
  const auto &x = al::XVAR;
  if (!cover_the_grid(x.extent(1), x.extent(2), x.extent(3))) {
    free_loaded_group();
    return false;
  }
  mask.resize_for_overwrite(x.extent(1), x.extent(2), x.extent(3), x.extent(4));
  left.left = values_in_records(left.values);
  left.km = km;
  left.name = found;
  std::vector<float> metres;
  if (!left.left && !scan_group_values(restricting(mask, km, m3::XXL, m3::XXH, true, metres)))
    return impossible(found);
  free_loaded_group();
  return true;
}

// The Y origins of the loaded group restrict MASK first (it has the extents
// of the X origins LEFT in their records), then the X origins at the points
// still in it (every point when those are many). False as
// restrict_at_points.
bool y_then_x(FArray<bool, 4> &mask, const LeftOrigins &left, float maxgrid, const std::string &text,
              const std::string &found) {
  bool km = false;
  if (!group_in_km(maxgrid, text, km)) return impossible(found);
  if (!shaped_as(mask)) return false;
  std::vector<float> metres;
  if (!scan_group_values(restricting(mask, km, m3::XYL, m3::XYH, true, metres))) return impossible(found);
  free_loaded_group();
  std::vector<PointRun> runs;
  if (!mask_runs(mask, runs))
    return scan_group_values(left.values, restricting(mask, left.km, m3::XXL, m3::XXH, false, metres)) ||
           impossible(left.name);
  std::vector<float> values;
  if (!read_group_runs(left.values, runs, values)) return impossible(left.name);
  restrict_runs(mask, runs, values, left.km, m3::XXL, m3::XXH);
  return true;
}

// Whether a fourth field is to be read in the place of the height origin:
// with LXYZ00, unless CGROUPSV3 names tracers (SV, LG, Z0).
bool fourth_field_expected() {
  const std::string prefix = support::fit(m3::CGROUPSV3, 2);
  return m3::LXYZ00 && prefix != "SV" && prefix != "LG" && prefix != "Z0";
}

// What the frames show of the loaded X group, kept before its release.
void keep_x_texts(MaskOrigins &o) {
  o.title = al::CTITRE.allocated() && al::CTITRE.size() >= 1 ? al::CTITRE(1) : std::string(100, ' ');
  o.times.clear();
  if (al::XTRAJT.allocated())
    for (long t = 1; t <= al::XTRAJT.extent(1); ++t) o.times.push_back(al::XTRAJT(t, 1));
}

const char *const kScaleTexts[] = {" ** Tramask3D MAXVAL(XXHAT),MAXVAL(XVAR),*1000(KM->M) ",
                                   " ** Tramask3D MAXVAL(XYHAT),MAXVAL(XVAR),*1000(KM->M) ",
                                   " ** Tramask3D MAXVAL(XZHAT),MAXVAL(XVAR),*1000(KM->M) "};

// Restricts MASK by the origins of AXIS of the loaded group, its values in
// the store (the X origin sets the whole mask, which takes its extents); with
// FOURTH, they are kept in O for the frames, the height origin not
// restricting. False after the message of a group that does not cover the
// grid or is of another shape than the mask.
bool restrict_by_loaded(Axis axis, bool fourth, MaskOrigins &o, FArray<bool, 4> &mask) {
  FArray<float, 4> field;
  copy_times(field, largest_grid_coordinate(axis), kScaleTexts[static_cast<int>(axis)]);
  free_loaded_group();
  if (axis == Axis::X) {
    if (!cover_the_grid(field.extent(1), field.extent(2), field.extent(3))) return false;
    // Every point of the mask is set by its first restriction.
    mask.resize_for_overwrite(field.extent(1), field.extent(2), field.extent(3), field.extent(4));
  }
  if (!same_shape(field, mask)) return refused();
  if (axis == Axis::X) restrict_mask(mask, field, m3::XXL, m3::XXH, true);
  if (axis == Axis::Y) restrict_mask(mask, field, m3::XYL, m3::XYH, false);
  if (axis == Axis::Z && !fourth) restrict_mask(mask, field, m3::XZL, m3::XZH, false);
  if (fourth) (axis == Axis::X ? o.x : axis == Axis::Y ? o.y : o.z) = std::move(field);
  return true;
}

// Reads the fourth field of slot F, which restricts MASK in the place of the
// height origin. False after its message.
bool read_fourth_field(int f, MaskOrigins &o, FArray<bool, 4> &mask) {
  const std::string name(support::trim(m3::CGROUPSV3));
  std::vector<PointRun> runs;
  const bool points = fd::LFC1 && mask_runs(mask, runs);
  std::string found;
  {
    const ValuesLater later(points);
    if (!load(f, {name}, " Absence de variable " + support::fit(m3::CGROUPSV3, 16) + " .. Operation impossible",
              " **TRAMASK3D utilisation suppl. de ", found, false, o))
      return false;
  }
  if (points && modd_several_records::LGROUP) {
    if (!restrict_at_points(mask, runs, 0.f, "", m3::XZL, m3::XZH, found)) return false;
  } else {
    FArray<float, 4> field;
    copy_times(field, 0.f, "");
    free_loaded_group();
    if (!same_shape(field, mask)) return refused();
    restrict_mask(mask, field, m3::XZL, m3::XZH, false);
  }
  o.has_fourth = true;
  return true;
}

// Reads the origins (and the fourth field) of slot F one after the other
// and builds the mask into MASK as each is loaded; the origins are kept in
// O only where the frames draw them (with the fourth field).
bool read_mask_origins(int f, MaskOrigins &o, FArray<bool, 4> &mask) {
  if (m3::LXYZ00) o.suffix = group_suffix();
  const bool fourth = fourth_field_expected();
  // A group that is not kept for the frames has its values left in their
  // records (when it is read as a group, which its loading tells): the X
  // origins, which every point needs, are left there while the Y origins
  // are read into the mask a piece at a time, then read only at the points
  // those leave (or read into the mask at once when they cannot be left);
  // a later origin is read only at the points still in the mask, when
  // those are few.
  LeftOrigins left;
  std::vector<PointRun> runs;
  for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
    const bool scan = !fourth && fd::LFC1 && (axis == Axis::X || left.left);
    const bool points = !scan && axis != Axis::X && !fourth && fd::LFC1 && mask_runs(mask, runs);
    std::string found;
    {
      const ValuesLater later(points || scan);
      if (!load(f, candidates(axis, o.suffix), missing_message(axis), " **TRAMASK3D utilisation de ", found,
                axis == Axis::X, o))
        return false;
    }
    const bool grouped = modd_several_records::LGROUP;
    const float maxgrid = largest_grid_coordinate(axis);
    const std::string text = kScaleTexts[static_cast<int>(axis)];
    if (axis == Axis::X) keep_x_texts(o);
    if (axis == Axis::X && scan && grouped) {
      if (!take_x_origins(mask, maxgrid, text, found, left)) return false;
    } else if (left.left) {
      if (!y_then_x(mask, left, maxgrid, text, found)) return false;
      left.left = false;
    } else if (points && grouped) {
      const bool y = axis == Axis::Y;
      if (!restrict_at_points(mask, runs, maxgrid, text, y ? m3::XYL : m3::XZL, y ? m3::XYH : m3::XZH, found))
        return false;
    } else if (!restrict_by_loaded(axis, fourth, o, mask)) {
      return false;
    }
  }
  return !fourth || read_fourth_field(f, o, mask);
}

}  // namespace

namespace lagrangian {
namespace {

// Whether no point of a block of 32 is in the mask.
bool none_set(const unsigned char (&block)[32]) {
  std::uint64_t words[4];
  std::memcpy(words, block, sizeof words);
  return (words[0] | words[1] | words[2] | words[3]) == 0;
}

}  // namespace

const bool *next_in_mask(const bool *from, const bool *end, bool value) {
  if (from >= end) return end;
  const void *at = std::memchr(from, value ? 1 : 0, static_cast<std::size_t>(end - from));
  return at ? static_cast<const bool *>(at) : end;
}

void restrict_mask(FArray<bool, 4> &mask, const FArray<float, 4> &origin, float low, float high, bool first) {
  restrict_points(mask.data(), origin.data(), std::min(mask.size(), origin.size()), low, high, first);
}

void restrict_points(bool *m, const float *v, std::size_t n, float low, float high, bool first) {
  const MissingValue missing;
  // In blocks of a fixed length, through a copy of the block's mask (which
  // the compiler then knows apart from the origins) and without a branch:
  // the compiler turns it into vector instructions. A NaN is never between
  // the bounds.
  constexpr std::size_t kBlock = 32;
  const unsigned char all = first;
  const auto inside = [=](float x) -> unsigned char { return in_bounds(x, missing, low, high); };
  std::size_t e = 0;
  for (; e + kBlock <= n; e += kBlock) {
    unsigned char block[kBlock];
    std::memcpy(block, m + e, kBlock);
    // Points already outside stay outside: a block of them (most of a
    // mask) is left as it is.
    if (!first && none_set(block)) continue;
    for (std::size_t l = 0; l < kBlock; ++l) block[l] = (all | block[l]) & inside(v[e + l]);
    std::memcpy(m + e, block, kBlock);
  }
  for (; e < n; ++e) m[e] = (first || m[e]) && inside(v[e]);
}

void build_mask(const MaskOrigins &o) {
  FArray<bool, 4> mask(o.x.extent(1), o.x.extent(2), o.x.extent(3), o.x.extent(4));
  restrict_mask(mask, o.x, m3::XXL, m3::XXH, true);
  restrict_mask(mask, o.y, m3::XYL, m3::XYH, false);
  restrict_mask(mask, o.has_fourth ? o.fourth : o.z, m3::XZL, m3::XZH, false);
  m3::LMASK3 = std::move(mask);
  m3::XMASK3T = o.times;
}

}  // namespace lagrangian

void tramask3d() {
  const MassPoints mass_points;
  const KeptGroupName kept_group_name;
  const int slot = current_slot();
  if (slot == 0) {
    // No file to read the tracers from.
    say({missing_message(Axis::X)});
    al::LPBREAD = true;
    return;
  }
  tabcol_fordiachro();
  {
    MaskOrigins o;
    FArray<bool, 4> mask;
    if (!read_mask_origins(slot, o, mask)) return;
    // The mask of an earlier call stays until this one is complete.
    m3::LMASK3 = std::move(mask);
    m3::XMASK3T = o.times;
    // A box that no air came from (outside the domain, or its bounds
    // reversed) gives frames without a point: say why.
    if (std::none_of(m3::LMASK3.data(), m3::LMASK3.data() + m3::LMASK3.size(), [](bool b) { return b; }))
      say({" TRAMASK3D : aucun point n'a son origine dans la boite XXL,XXH,XYL,XYH,XZL,XZH ; le masque est vide"});
    model_files::compcoord_fordiachro(1);
    if (m3::LMASK3D || m3::LMASK3D_XY || m3::LMASK3D_XZ || m3::LMASK3D_YZ) draw_mask_frames(o);
  }
  gset_line_colr_ind(1);
  gset_marker_colr_ind(1);
  gset_linewidth(1.f);
  gset_linetype(1);
}

}  // namespace zephlot
