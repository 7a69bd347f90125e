// The horizontal plot driver: the level label and frame text, the mask
// text, the superposition state, the level check, the wind components
// moved to mass points and read at the drawn record, the routes to the
// curve and arrow pictures, and the end of the run by a group named QUIT.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/plots/horizontal/curve_plots.hpp"
#include "zephlot/plots/horizontal/interp_fordiachro.hpp"
#include "zephlot/plots/horizontal/traceh_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/graphics/package_errors.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

using support::FArray;
namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace m3 = modd_mask3d;
namespace lh = modd_type_and_lh;
namespace d1 = modd_dim1;

constexpr float kSpval = 999.f;

bool has(const std::vector<std::string> &lines, const std::string &text) {
  for (const auto &l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

class TracehTest : public ::testing::Test {
 protected:
  void SetUp() override {
    modn_ncar::XSPVAL = kSpval;
    modn_ncar::CTYPHOR = support::fit("K", 8);
    rc::NVERBIA = 0;
    rc::LCHREEL = false, rc::XLOOPZ = 0.f;
    rc::LEV = rc::LPR = rc::LTK = false;
    rc::LCN = rc::LCNCUM = rc::LCV = false;
    m3::LSV3 = m3::LXYZ = m3::LXYZ00 = m3::LMSKTOP = false;
    m3::CGROUPSV3 = support::fit("TRACER01", 16);
    rc::CGROUP = support::fit("THM", 16);
    rc::CTITGAL = support::fit("TEMPERATURE", 40);
    rc::CUNITGAL = support::fit("K", 22);
    rc::NSUPERDIA = 1, rc::LMINUS = rc::LPLUS = false, rc::NBPM = 1;
    rc::NUMPM.fill(0);
    rc::NLOOPN = 1, rc::NLOOPP = 1;
    al::LPBREAD = false;
    modd_pt_for_ch_fordiachro::NLOOPT = 1;
    d1::NIMAX = 3, d1::NJMAX = 2, d1::NKMAX = 4;
    d1::NIINF = 2, d1::NISUP = 4, d1::NJINF = 2, d1::NJSUP = 3;
    lh::NIL = lh::NJL = lh::NKL = 1;
    lh::NKH = 6;
    modd_nmgrid::NMGRID = 1;
  }
};

// ---------------------------------------------------------------------------
// The levels a section reads

// A model-level section reads one level of the field (or none); the others
// may be left unfilled by the caller: the section of a field whose other
// levels hold NaN is the section of the whole field. Interpolated levels,
// sections along a line, winds, masks and mean fields may read any level.
TEST_F(TracehTest, LevelsASectionReads) {
  struct Case {
    const char *name;
    const char *kind;
    bool *flag;  // set for the case
    int klref, nkl, nkh;
    bool lkcp;
    long expected;
  };
  const Case cases[] = {
      {"model level", "K", nullptr, 4, 1, 6, false, 4},
      {"model level of a field from level 3", "K", nullptr, 4, 3, 6, false, 2},
      {"below the field", "K", nullptr, 2, 3, 6, false, -1},
      {"below a compressed field", "K", nullptr, 2, 3, 6, true, 1},
      {"above the field", "K", nullptr, 7, 1, 6, false, -1},
      {"altitude", "Z", nullptr, 4, 1, 6, false, 0},
      {"pressure", "P", nullptr, 4, 1, 6, false, 0},
      {"section along a line", "K", &rc::LCV, 4, 1, 6, false, 0},
      {"wind modulus", "K", &rc::LUMVM, 4, 1, 6, false, 0},
      {"wind direction", "K", &rc::LDIRWIND, 4, 1, 6, false, 0},
      {"top of a mask", "K", &m3::LMSKTOP, 4, 1, 6, false, 0},
      {"mean of a mask", "K", &rc::LCN, 4, 1, 6, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modn_ncar::CTYPHOR = support::fit(c.kind, 8);
    if (c.flag) *c.flag = true;
    lh::NKL = c.nkl, lh::NKH = c.nkh, lh::LKCP = c.lkcp;
    EXPECT_EQ(zephlot::level_read_by_section(c.klref), c.expected);
    if (c.flag) *c.flag = false;
    if (c.expected == 0) continue;
    // The field's levels NKL..NKH; only the level read holds values.
    const long nk = c.nkh - c.nkl + 1;
    FArray<float, 3> whole(3, 2, nk), one(3, 2, nk);
    one.fill(std::nanf(""));
    for (long k = 1; k <= nk; ++k)
      for (long j = 1; j <= 2; ++j)
        for (long i = 1; i <= 3; ++i) {
          whole(i, j, k) = static_cast<float>(100 * k + 10 * j + i);
          if (k == c.expected) one(i, j, k) = whole(i, j, k);
        }
    FArray<float, 2> from_whole(3, 2), from_one(3, 2);
    fixtures::output_of([&] {
      zephlot::interp_fordiachro(c.klref, c.nkl, c.nkh, whole, from_whole);
      zephlot::interp_fordiachro(c.klref, c.nkl, c.nkh, one, from_one);
    });
    for (std::size_t k = 0; k < from_whole.size(); ++k) EXPECT_EQ(from_one[k], from_whole[k]) << k;
  }
}

// ---------------------------------------------------------------------------
// Level label and frame text

struct TextCase {
  const char *name;
  std::string title, unit, kind;
  bool chreel = false;
  float z = 0.f;
  int klref = 0;
  void (*switches)() = nullptr;
  std::string label;  // trimmed
  std::string text;   // the 40 characters, trimmed
};

TEST_F(TracehTest, LevelLabelAndFrameText) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
  const TextCase cases[] = {
      {"model level", "TEMPERATURE", "K", "K", false, 0.f, 5, nullptr, "K=    5", "TEMPERATURE K   K=    5"},
      {"long title", forty, "M/S", "K", false, 0.f, 2, nullptr, "K=    2",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ M/S   K=    2"},
      {"altitude, real", "THETA", "K", "Z", true, 1500.f, 1500, nullptr, "Z= 1500.0", "THETA K   Z= 1500.0"},
      {"altitude, integer", "THETA", "K", "Z", false, 1500.f, 1500, nullptr, "Z= 1500", "THETA K   Z= 1500"},
      {"model level ignores LCHREEL", "THETA", "K", "K", true, 2.5f, 2, nullptr, "K=    2", "THETA K   K=    2"},
      {"pressure", "THETA", "K", "P", true, 850.f, 850, nullptr, "P=  850.0", "THETA K   P=  850.0"},
      {"potential vorticity", "UM", "M/S", "E", true, 2.f, 2, [] { rc::LEV = true; }, "PV=    2.0",
       "UM M/S   PV=    2.0"},
      {"potential vorticity, integer", "UM", "M/S", "E", false, 2.f, 2, [] { rc::LEV = true; }, "PV=    2",
       "UM M/S   PV=    2"},
      {"mask top", "T", "K", "K", false, 0.f, 6, [] { m3::LMSKTOP = true; }, "MSKTOP=T", "T K    MSKTOP=T"},
      {"SV3 of the X0 Y0 Z0 mask", "T", "K", "V", true, 3.f, 3,
       [] { m3::LSV3 = true, m3::LXYZ00 = true; }, "TRACE=    3.0", "T K   TRACE=    3.0"},
      {"SV3", "T", "K", "V", false, 3.f, 3, [] { m3::LSV3 = true; }, "SV3=    3", "T K   SV3=    3"},
      {"masked field", "T", "K", "Z", true, 1500.f, 1500, [] { m3::LXYZ = true; }, "Z= 1500.0 MSK=T",
       "T K   Z= 1500.0 MSK=T"},
      {"no unit", "THETA", "", "K", false, 0.f, 2, nullptr, "K=    2", "THETA    K=    2"},
      // A unit of 22 characters and a label of 15 fill the text: no title.
      {"no room for the title", "THETA", "ABCDEFGHIJKLMNOPQRSTUV", "Z", true, 1500.f, 1500,
       [] { m3::LXYZ = true; }, "Z= 1500.0 MSK=T", "ABCDEFGHIJKLMNOPQRSTUV   Z= 1500.0 MSK=T"},
  };
  for (const TextCase &c : cases) {
    SetUp();
    rc::CTITGAL = support::fit(c.title, 40);
    rc::CUNITGAL = support::fit(c.unit, 22);
    modn_ncar::CTYPHOR = support::fit(c.kind, 8);
    rc::LCHREEL = c.chreel;
    rc::XLOOPZ = c.z;
    if (c.switches) c.switches();
    const std::string label = zephlot::horizontal_level_label(c.klref);
    EXPECT_EQ(label.size(), 15u) << c.name;
    EXPECT_EQ(support::trim(label), c.label) << c.name;
    const std::string text = zephlot::horizontal_frame_text(label);
    EXPECT_EQ(text.size(), 40u) << c.name;
    EXPECT_EQ(text, support::fit(c.text, 40)) << c.name;
  }
}

TEST_F(TracehTest, MaskFrameText) {
  rc::CTITGAL = support::fit("BUDGET", 40);
  rc::CTIMEC = support::fit("TIME =   3600.", 16);
  rc::LCN = true;
  EXPECT_EQ(zephlot::mask_frame_text(), support::fit("BUDGET 3600.", 40));
  rc::LCN = false;
  rc::LCNCUM = true;
  rc::CTIMECS = support::fit("TIME =   3600.   7200.  10800.", 100);
  EXPECT_EQ(zephlot::mask_frame_text(), support::fit("BUDGET 3600.-10800.", 40));
  // A title of 36 characters: what passes column 40 is dropped.
  rc::CTITGAL = support::fit("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 40);
  EXPECT_EQ(zephlot::mask_frame_text(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 360");
}

// ---------------------------------------------------------------------------
// Superposition

TEST_F(TracehTest, SuperpositionRules) {
  struct Case {
    const char *name;
    int parts;
    bool minus, plus;
    std::vector<int> separators;  // NUMPM(1..)
    bool super;
  };
  const Case cases[] = {
      {"one part", 1, false, false, {0}, false},
      {"two parts on one frame", 2, false, false, {0, 3}, true},
      {"three parts, _PLUS_ and _ON_", 3, false, true, {0, 1, 3}, true},
      {"two parts, _MINUS_", 2, true, false, {0, 2}, false},
      {"three parts, _PLUS_ twice", 3, false, true, {0, 1, 1}, false},
  };
  for (const Case &c : cases) {
    rc::NSUPERDIA = c.parts;
    rc::LMINUS = c.minus, rc::LPLUS = c.plus;
    rc::NBPM = static_cast<int>(c.separators.size());
    rc::NUMPM.fill(0);
    for (std::size_t k = 0; k < c.separators.size(); ++k) rc::NUMPM(static_cast<long>(k) + 1) = c.separators[k];
    EXPECT_EQ(zephlot::horizontal_superposition(), c.super) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Wind components

TEST_F(TracehTest, WindComponentsMovedToMassPoints) {
  FArray<float, 3> u(4, 2, 1);
  const float row[] = {1.f, 3.f, 5.f, 9.f};
  for (int i = 1; i <= 4; ++i) u(i, 1, 1) = u(i, 2, 1) = row[i - 1];
  u(2, 2, 1) = kSpval;
  zephlot::wind_to_mass_points(u, 1, "U");
  // Means 2, 4, 7; the last continued: 2 * 7 - 4.
  EXPECT_EQ(u(1, 1, 1), 2.f);
  EXPECT_EQ(u(2, 1, 1), 4.f);
  EXPECT_EQ(u(3, 1, 1), 7.f);
  EXPECT_EQ(u(4, 1, 1), 10.f);
  // A missing neighbour gives a missing point, and so does the last point
  // continued from it.
  EXPECT_EQ(u(1, 2, 1), kSpval);
  EXPECT_EQ(u(2, 2, 1), kSpval);
  EXPECT_EQ(u(3, 2, 1), 7.f);
  EXPECT_EQ(u(4, 2, 1), kSpval);

  FArray<float, 3> v(1, 3, 2);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j) v(1, j, k) = 10.f * k + 2.f * j;
  zephlot::wind_to_mass_points(v, 2, "V");
  EXPECT_EQ(v(1, 1, 2), 23.f);
  EXPECT_EQ(v(1, 2, 2), 25.f);
  EXPECT_EQ(v(1, 3, 2), 27.f);

  // Fewer than 3 points along the direction: unmoved, with a message.
  FArray<float, 3> narrow(2, 3, 1);
  narrow(1, 1, 1) = 1.f, narrow(2, 1, 1) = 5.f;
  const auto lines = fixtures::output_of([&] { zephlot::wind_to_mass_points(narrow, 1, "U"); });
  EXPECT_EQ(narrow(1, 1, 1), 1.f);
  EXPECT_EQ(narrow(2, 1, 1), 5.f);
  EXPECT_TRUE(has(lines, "non interpole sur la grille de masse")) << lines.size();
}

// The second component comes from the N index and process drawn, over the
// window placed in the loaded sub-domain.
TEST_F(TracehTest, SecondWindComponentAtTheDrawnRecord) {
  lh::NIL = 2, lh::NJL = 1;
  auto &x = al::XVAR;
  x.resize(4, 4, 2, 2, 2, 3);
  for (long p = 1; p <= 3; ++p)
    for (long n = 1; n <= 2; ++n)
      for (long t = 1; t <= 2; ++t)
        for (long k = 1; k <= 2; ++k)
          for (long j = 1; j <= 4; ++j)
            for (long i = 1; i <= 4; ++i) x(i, j, k, t, n, p) = 10000.f * p + 1000.f * n + 100.f * t + 10.f * k + i + 0.1f * j;
  const FArray<float, 3> p3d(3, 2, 2);
  FArray<float, 3> v;
  rc::NLOOPN = 2, rc::NLOOPP = 3;
  modd_pt_for_ch_fordiachro::NLOOPT = 2;
  ASSERT_TRUE(zephlot::second_wind_component(p3d, v));
  // Window point (1, 1) is grid (2, 2): element (1, 2) of the sub-domain.
  EXPECT_FLOAT_EQ(v(1, 1, 1), 32211.2f);
  EXPECT_FLOAT_EQ(v(3, 2, 2), 32223.3f);
  // A process the group does not hold: refused, nothing read.
  rc::NLOOPP = 4;
  std::vector<std::string> lines = fixtures::output_of([&] { EXPECT_FALSE(zephlot::second_wind_component(p3d, v)); });
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has(lines, "deuxieme composante du vent absente"));
}

// ---------------------------------------------------------------------------
// The driver

class TracehDriverTest : public TracehTest {
 protected:
  void SetUp() override {
    TracehTest::SetUp();
    al::XVAR.resize(5, 4, 6, 1, 1, 1);
    al::XVAR.fill(1.f);
    al::NGRIDIA.resize(1);
    al::NGRIDIA(1) = 1;
    rc::LUMVM = true;
  }
  void TearDown() override { rc::LUMVM = false; }
  // The graphics library is not open here, and the test grid has no map:
  // the drawing is abandoned where the library fails, as in the program,
  // and what the driver set up before is checked.
  std::vector<std::string> run(int &klref, FArray<float, 3> &p3d, int kloop) {
    return fixtures::output_of([&] {
      try {
        zephlot::PictureGuard guard;
        zephlot::traceh_fordiachro(klref, p3d, kloop);
      } catch (const zephlot::GraphicsPackageError &) {
      }
    });
  }
};

TEST_F(TracehDriverTest, ArrowsOfAPairOnMassPoints) {
  FArray<float, 3> p3d(3, 2, 6);
  p3d.fill(2.f);
  int klref = 3;
  rc::NSUPERDIA = 2;
  modd_super::NSUPER = 5;
  modn_ncar::XLWDEF = 1.5f;
  const auto lines = run(klref, p3d, 1);
  EXPECT_EQ(modd_out::NIMAXT, 3);
  EXPECT_EQ(modd_out::NJMAXT, 2);
  EXPECT_EQ(modd_out::NKMAXT, 6);
  EXPECT_TRUE(modd_super::LSUPER);
  // The count starts again at the first part, then the wind image counts
  // its layer.
  EXPECT_EQ(modd_super::NSUPER, 1);
  EXPECT_EQ(modn_ncar::XLWIDTH, 1.5f);
  EXPECT_TRUE(has(lines, " *****TRACEH..  PAS D'INTERPOLATION de U sur la grille de masse, GROUPE: THM"));
  EXPECT_TRUE(has(lines, " *****TRACEH..  PAS D'INTERPOLATION de V sur la grille de masse, GROUPE: THM"));
  // The arrows go to the wind image.
  EXPECT_TRUE(has(lines, "imagev_fordiachro"));
  EXPECT_FALSE(has(lines, "This model level is unknown!"));
  // A later part keeps the layer count, to which its image adds its own.
  modd_super::NSUPER = 1;
  al::LPBREAD = false;
  run(klref, p3d, 2);
  EXPECT_EQ(modd_super::NSUPER, 2);
}

TEST_F(TracehDriverTest, LevelCheck) {
  FArray<float, 3> p3d(3, 2, 6);
  int klref = 7;
  EXPECT_TRUE(has(run(klref, p3d, 1), " This model level is unknown!"));
  EXPECT_EQ(klref, 7);
  // The masked top draws the highest level held.
  m3::LMSKTOP = true;
  klref = 2;
  al::LPBREAD = false;
  EXPECT_FALSE(has(run(klref, p3d, 1), " This model level is unknown!"));
  EXPECT_EQ(klref, 6);
}

TEST_F(TracehDriverTest, SecondComponentMissingStopsThePicture) {
  FArray<float, 3> p3d(3, 2, 6);
  int klref = 3;
  rc::NLOOPN = 2;  // the group holds one N index
  const auto lines = run(klref, p3d, 1);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_FALSE(has(lines, "imagev_fordiachro"));
}

// A one-row window is a curve, never an image.
TEST_F(TracehDriverTest, OneRowWindowIsACurve) {
  namespace co = modd_coord;
  rc::LUMVM = false;
  co::XXX.resize(5, 7);
  co::XXY.resize(4, 7);
  d1::NJSUP = 2;
  FArray<float, 3> p3d(3, 1, 6);
  int klref = 3;
  // The curve routine of the program, connected at its start, says here
  // that it was reached.
  zephlot::curve_plots::traxy = [](auto &, auto &, int, auto, auto, float, float) { zephlot::say({" traxy"}); };
  const auto lines = run(klref, p3d, 1);
  zephlot::curve_plots::traxy = nullptr;
  EXPECT_TRUE(has(lines, "traxy"));
  EXPECT_FALSE(has(lines, "image_fordiachro"));
}

// A profile along a section writes the section into the field for the
// extraction along the line and always puts the field's level back, also
// when the section geometry fails.
TEST_F(TracehDriverTest, SectionProfileLeavesTheFieldAsItWas) {
  rc::LUMVM = false;
  rc::LCV = true;
  lh::NKL = 3;  // the section level max(NKL, 2) = 3 of the two held: bounded to 2
  lh::NKH = 4;
  FArray<float, 3> p3d(3, 2, 2);
  for (std::size_t n = 0; n < p3d.size(); ++n) p3d[n] = static_cast<float>(n);
  const FArray<float, 3> before = p3d;
  int klref = 4;
  const auto lines = run(klref, p3d, 1);
  EXPECT_TRUE(has(lines, "veriflen_fordiachro"));
  EXPECT_TRUE(al::LPBREAD);
  for (std::size_t n = 0; n < p3d.size(); ++n) EXPECT_EQ(p3d[n], before[n]) << n;
}

TEST_F(TracehDriverTest, AFieldOfAnotherShapeThanTheWindowIsRefused) {
  FArray<float, 3> p3d(2, 2, 6);
  int klref = 3;
  const auto lines = run(klref, p3d, 1);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has(lines, "pas de trace"));
  EXPECT_FALSE(has(lines, "imagev_fordiachro"));
}

// ---------------------------------------------------------------------------
// QUIT

class TracehQuitTest : public fixtures::ScratchDirTest {};

// The run ends inside: a journal line and a values block written, then a
// part whose group is QUIT.
void quit_in_child() {
  const int journal = zephlot::start_journal();
  zephlot::writedirc(journal, "  QUIT_K_2");
  const int values = zephlot::values_file_unit("(' valeurs')");
  support::write_free(values, {" a block of values"});
  rc::CGROUP = support::fit("  QUIT", 16);
  d1::NIINF = 1, d1::NISUP = 1, d1::NJINF = 1, d1::NJSUP = 1;
  FArray<float, 3> p3d(1, 1, 1);
  int klref = 2;
  zephlot::traceh_fordiachro(klref, p3d, 1);
  std::fprintf(stderr, "still running\n");
  std::exit(3);
}


// The group name QUIT, preceded by blanks, ends the run through the
// program's normal end: status 0, the journal and the values file complete.
TEST_F(TracehQuitTest, QuitEndsTheRunNormally) {
  EXPECT_EXIT(quit_in_child(), ::testing::ExitedWithCode(0), "");
  std::string journal;
  for (const auto &e : std::filesystem::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (name.rfind("dir.", 0) == 0) journal = fixtures::slurp(e.path().string());
  }
  EXPECT_EQ(journal, "QUIT_K_2\n");
  EXPECT_NE(fixtures::slurp("FICVAL").find(" a block of values"), std::string::npos);
}

}  // namespace
