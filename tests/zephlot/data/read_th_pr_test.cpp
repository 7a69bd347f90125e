// Base fields of theta, PV, SV3 and pressure levels.
#include "zephlot/data/read_th_pr.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading_fixture.hpp"
#include "model_files/modd_grid1.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace fx = fixtures;
namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace m3 = modd_mask3d;
using loading::has_line;
using loading::joined;

// Drives zephlot::read_th_pr on small model files and checks which group becomes the base field
// XTH or the pressure XPRES, what is printed and what remains in the XVAR store. The level flags
// of modd_resolvcar and modd_mask3d select the wanted group, so the tests set them before the
// call. A refused request raises LPBREAD, which the tests lower again before they repeat the
// request. The last test leaves files aside and calls scale_sv3_base_field on arrays it fills by
// hand.
fx::ModelDescription file_with(std::vector<fx::Group> groups) {
  fx::ModelDescription d;
  d.base = "base";
  d.groups = std::move(groups);
  return d;
}
fx::Group constant_group(const std::string &name, double v) {
  return fx::cart_group(name, {loading::constant_process(name, 1, v)});
}

bool uniform(const support::FArray<float, 6> &x, float v) {
  // An absent or empty field counts as a failure, so a check on values cannot pass when nothing
  // was read.
  if (!x.allocated() || x.size() == 0) return false;
  for (float e : x)
    if (e != v) return false;
  return true;
}

class BaseFieldTest : public loading::LoadingTest {
 protected:
  // NMT picks the family of the name, 1 for THM or PABSM and 2 for THT or PABST. KOP picks the
  // result, 1 for the base field XTH and 2 for the pressure XPRES. The printed lines are returned,
  // and everything else is seen through the records.
  std::vector<std::string> call(int nmt, int kop) {
    return fx::output_of([&] { zephlot::read_th_pr(file(), listing(), nmt, kop); });
  }
};

TEST_F(BaseFieldTest, ThetaOfTheOtherFamilyAfterTheRetry) {
  const fx::ModelDescription desc = file_with({fx::cart_group("THM", {fx::theta_process()})});
  attach(desc);
  rc::LTK = true;
  // The file holds THM but the call asks for THT. It only announces the other name and refuses;
  // XTH is filled by a second call made with NMT 1.
  auto lines = call(2, 1);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  REQUETE IMPOSSIBLE .THT          N'EXISTE PAS")) << joined(lines);
  EXPECT_TRUE(has_line(lines, "  **READ_TH_PR  Recherche de   ** THM          ** pour resoudre le pb")) << joined(lines);
  EXPECT_FALSE(pt::XTH.allocated());

  // The refused call left the flag raised. It is lowered here so that the next check speaks of the
  // second call alone.
  al::LPBREAD = false;
  lines = call(1, 1);
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  **READ_TH_PR Utilisation de   ** THM          **")) << joined(lines);
  ASSERT_TRUE(pt::XTH.allocated());
  EXPECT_FALSE(al::XVAR.allocated()) << "the store is left empty";
  const fx::Group &g = desc.groups[0];
  for (int k : {1, 4, 8})
    for (int t : {1, 3})
      EXPECT_NEAR(pt::XTH(3, 2, k, t, 1, 1), fx::group_value(desc, g, 3, 2, k, t, 1, 1), 1e-3);
}

struct LevelCase {
  const char *what;
  // Points at the global switch itself, so one loop can turn on a different switch for each row.
  bool *flag;
  std::vector<std::string> groups;  // present in the file, the first one expected
};

TEST_F(BaseFieldTest, EachLevelKindTakesItsBaseField) {
  const std::vector<LevelCase> cases = {
      {"PV levels", &rc::LEV, {"POVOM"}},
      {"soundings", &rc::LRS, {"THM", "POVOM"}},
      {"SV3 with SVM003 but no LGZM", &m3::LSV3, {"SVM003", "SVM3"}},
      {"SV3 with LGZM", &m3::LSV3, {"LGZM", "SVM003"}},
      {"SV3 with SVM3 alone", &m3::LSV3, {"SVM3"}},
  };
  int number = 1;
  for (const LevelCase &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<fx::Group> groups;
    double v = 10.;
    // The groups get 10, 11 and so on in listed order. With SVM003 at 10 and SVM3 at 11, a field
    // of 10 throughout proves that SVM003 was taken.
    for (const auto &n : c.groups) groups.push_back(constant_group(n, v++));
    fx::ModelDescription desc = file_with(groups);
    desc.base = "levels" + std::to_string(number);
    // Each row is attached under its own name and number, levels1 as file 1, levels2 as file 2,
    // and the newest one is what file() and listing() then return.
    attach(desc, number++);
    // All three switches are lowered first, because the one raised for the previous row is still
    // set and could choose the group.
    rc::LEV = rc::LRS = m3::LSV3 = false;
    *c.flag = true;
    const auto lines = call(1, 1);
    EXPECT_FALSE(al::LPBREAD) << joined(lines);
    EXPECT_TRUE(uniform(pt::XTH, 10.f));
    // A candidate that is passed over goes unreported: the third row has no LGZM, yet no line says
    // so.
    EXPECT_FALSE(has_line(lines, "N'EXISTE") || has_line(lines, "n'existent")) << joined(lines);
    EXPECT_FALSE(al::XVAR.allocated());
    // Without this the next row could pass on the 10s left by this one.
    pt::XTH.deallocate();
  }
}

TEST_F(BaseFieldTest, NoTracerGroupNamesAllThree) {
  attach(file_with({constant_group("THM", 1.)}));
  m3::LSV3 = true;
  // A single cell of 7 plays the part of an earlier result, to show that a refusal does not touch
  // it.
  pt::XTH.resize(1, 1, 1, 1, 1, 1);
  pt::XTH.fill(7.f);
  auto lines = call(1, 1);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  **READ_TH_PR requete peut-etre impossible.LGZM        , SVM003       et SVM3         n'existent pas"))
      << joined(lines);
  EXPECT_TRUE(uniform(pt::XTH, 7.f)) << "the previous base field is kept";
  al::LPBREAD = false;
  // The same file asked for the other family: the three names in the message change to LGZT,
  // SVT003 and SVT3.
  lines = call(2, 1);
  EXPECT_TRUE(has_line(lines, "  **READ_TH_PR requete peut-etre impossible. LGZT        , SVT003       et SVT3         n'existent pas"))
      << joined(lines);
}

TEST_F(BaseFieldTest, PressureOfTheOtherFamilyAfterTheRetry) {
  const fx::ModelDescription desc = file_with({fx::cart_group("PABST", {fx::pressure_process()})});
  attach(desc);
  rc::LPR = true;
  // The mirror of the theta case: PABSM is asked for and only PABST exists, so the second call
  // needs NMT 2.
  auto lines = call(1, 2);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  REQUETE a priori IMPOSSIBLE . PABSM N'EXISTE PAS . ")) << joined(lines);
  EXPECT_TRUE(has_line(lines, "  **READ_TH_PR  Recherche de  **  PABST  ** pour resoudre le pb")) << joined(lines);
  al::LPBREAD = false;
  lines = call(2, 2);
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  **READ_TH_PR  Utilisation de   ** PABST **")) << joined(lines);
  ASSERT_TRUE(pt::XPRES.allocated());
  EXPECT_FALSE(pt::XPHI.allocated());
  EXPECT_FALSE(al::XVAR.allocated());
  EXPECT_NEAR(pt::XPRES(2, 2, 3, 2, 1, 1), fx::group_value(desc, desc.groups[0], 2, 2, 3, 2, 1, 1), 0.5);
}

TEST_F(BaseFieldTest, APressureGroupOfTwoProcessesIsRefused) {
  // Two processes break the rule that a pressure group has size 1 in its last two dimensions.
  attach(file_with({fx::cart_group("PABSM", {fx::pressure_process(), fx::pressure_process()})}));
  rc::LPR = true;
  // Allocated beforehand to show that a refused pressure request drops the old XPRES, whereas a
  // refused tracer request keeps the old XTH.
  pt::XPRES.resize(1, 1, 1, 1, 1, 1);
  const auto lines = call(1, 2);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  SIZE(XPHI,5) SIZE(XPHI,6) /= 1")) << joined(lines);
  EXPECT_TRUE(has_line(lines, "  CALCUL DE LA PRESSION IMPOSSIBLE. REQUETE NON TRAITEE ")) << joined(lines);
  EXPECT_FALSE(pt::XPRES.allocated());
  EXPECT_FALSE(pt::XPHI.allocated());
  EXPECT_FALSE(al::XVAR.allocated()) << "the retry reads into an empty store";
}

// The pressure group stays loaded only where the loop reads no other group.
TEST_F(BaseFieldTest, ThePressureGroupStaysLoadedOnlyForACartSounding) {
  attach(file_with({fx::cart_group("PABSM", {fx::pressure_process()})}));
  struct Case {
    const char *what;
    bool rs, presy, wind;
    const char *type;
    bool kept;
  } cases[] = {
      {"sounding of a CART group", true, false, false, "CART", true},
      {"sounding of a composite wind", true, false, true, "CART", false},
      {"pressure axis with a sounding of another type", true, true, false, "SSOL", false},
      {"pressure axis", false, true, false, "CART", false},
  };
  // Only the first row keeps the store. Each other row changes one condition that matters: a
  // composite wind is asked for, the type is no longer CART, or there is no sounding.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    rc::LRS = c.rs;
    modd_pvt::LPRESY = c.presy;
    rc::LUMVM = c.wind;
    modd_type_and_lh::CTYPE = c.type;
    call(1, 2);
    EXPECT_FALSE(al::LPBREAD);
    EXPECT_TRUE(pt::XPRES.allocated());
    EXPECT_EQ(al::XVAR.allocated(), c.kept);
    EXPECT_EQ(modd_type_and_lh::CTYPE, c.type) << "the part's type is kept";
    // The first row leaves the pressure group in the store, and the second one expects it empty.
    zephlot::free_loaded_group();
  }
}

// A sounding at a grid point keeps the theta and pressure of its column
// only, with the values of the whole fields, at the grid's corners too; the
// pressure group stays whole in the store; a point outside the grid or
// given by latitude and longitude keeps the whole fields.
TEST_F(BaseFieldTest, ASoundingAtAGridPointKeepsItsColumn) {
  attach(file_with({fx::cart_group("THM", {fx::theta_process()}), fx::cart_group("PABSM", {fx::pressure_process()})}));
  modd_type_and_lh::CTYPE = "CART";
  // The point and latitude are global records changed by every row below, so they are put back at
  // the end.
  const int nirs = rc::NIRS, njrs = rc::NJRS;
  const float xirs = rc::XIRS;
  rc::LRS = false;
  rc::LTK = true;  // the whole fields, for theta levels
  call(1, 1);
  call(1, 2);
  rc::LTK = false;
  ASSERT_FALSE(al::LPBREAD);
  // Held by value as the reference, since the calls in the loop write XTH and XPRES again.
  const support::FArray<float, 6> theta = pt::XTH, pressure = pt::XPRES;
  zephlot::free_loaded_group();
  const int ni = static_cast<int>(theta.extent(1)), nj = static_cast<int>(theta.extent(2));
  struct Case {
    int i, j;
    float lat;
    // Whether only the column is expected. It takes indices inside the grid and a latitude of
    // -999; with latitude 45 even the valid point 3,4 gives the whole field.
    bool column;
  } cases[] = {{1, 1, -999.f, true},      {ni, nj, -999.f, true}, {3, nj - 1, -999.f, true},
               {ni + 1, 2, -999.f, false}, {0, 1, -999.f, false},  {3, 4, 45.f, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.j) + " lat " + std::to_string(c.lat));
    rc::LRS = true;
    rc::NIRS = c.i, rc::NJRS = c.j, rc::XIRS = c.lat;
    call(1, 1);
    call(1, 2);
    ASSERT_FALSE(al::LPBREAD);
    EXPECT_EQ(al::XVAR.size(), pressure.size()) << "the store holds the whole pressure group";
    for (const auto *f : {&pt::XTH, &pt::XPRES}) {
      ASSERT_TRUE(f->allocated());
      const auto &whole = f == &pt::XTH ? theta : pressure;
      // The reduction concerns the first two dimensions only; levels, times and the rest keep
      // their full extent.
      for (int d = 3; d <= 6; ++d) EXPECT_EQ(f->extent(d), whole.extent(d));
      if (!c.column) {
        EXPECT_EQ(f->size(), whole.size());
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), f->begin()));
        continue;
      }
      // The column keeps the indices it had in the grid instead of starting at 1. For point 3, nj
      // - 1 it is read as f(3, nj - 1, k, t, 1, 1), exactly like the whole field.
      EXPECT_EQ(f->lbound(1), c.i);
      EXPECT_EQ(f->ubound(1), c.i);
      EXPECT_EQ(f->lbound(2), c.j);
      EXPECT_EQ(f->ubound(2), c.j);
      // Differences are counted, so a wrong column gives one failure and not one for each level
      // and time.
      int bad = 0;
      for (long t = 1; t <= whole.extent(4); ++t)
        for (long k = 1; k <= whole.extent(3); ++k) bad += (*f)(c.i, c.j, k, t, 1, 1) != whole(c.i, c.j, k, t, 1, 1);
      EXPECT_EQ(bad, 0);
    }
    zephlot::free_loaded_group();
  }
  rc::LRS = false;
  rc::NIRS = nirs, rc::NJRS = njrs, rc::XIRS = xirs;
}

TEST(Sv3Scaling, KilometresAreScaledAndAZeroMaximumIsRefused) {
  namespace g1 = modd_grid1;
  g1::XZHAT.resize(3);
  // The grid top is 20000. A field maximum of 20 becomes 20 * 1000 = 20000, while 200 is left as
  // it is.
  g1::XZHAT(1) = -100.f, g1::XZHAT(2) = 0.f, g1::XZHAT(3) = 20000.f;
  struct Case {
    float top;
    float expected_top;
    bool message;
  } cases[] = {{20.f, 20000.f, false}, {200.f, 200.f, false}, {0.f, 0.f, true}, {-3.f, -3.f, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.top);
    pt::XTH.resize(2, 1, 1, 1, 1, 1);
    pt::XTH(1, 1, 1, 1, 1, 1) = c.top;
    // The second cell must not exceed the first, which is meant to be the maximum. For a top of -3
    // it is -5, because a 0 there would make the maximum 0.
    pt::XTH(2, 1, 1, 1, 1, 1) = c.top < 0 ? -5.f : 0.f;
    const auto lines = fx::output_of([] { zephlot::scale_sv3_base_field(); });
    EXPECT_EQ(pt::XTH(1, 1, 1, 1, 1, 1), c.expected_top);
    EXPECT_EQ(has_line(lines, "MAXVAL(XTH) <= 0"), c.message) << joined(lines);
  }
  // Missing values are not scaled.
  pt::XTH.resize(2, 1, 1, 1, 1, 1);
  pt::XTH(1, 1, 1, 1, 1, 1) = 20.f;
  pt::XTH(2, 1, 1, 1, 1, 1) = modn_ncar::XSPVAL;
  // The missing value is fixed before the cell receives it, so that the 999 below is recognised as
  // missing.
  modn_ncar::XSPVAL = 999.f;
  pt::XTH(2, 1, 1, 1, 1, 1) = 999.f;
  pt::XTH(1, 1, 1, 1, 1, 1) = 0.1f;
  fx::output_of([] { zephlot::scale_sv3_base_field(); });
  // 0.1 * 1000 = 100, so the 999 did not count as the maximum; it is larger than the 200 that was
  // left unscaled above. The comparison allows for rounding because 0.1 is not exact in binary.
  EXPECT_FLOAT_EQ(pt::XTH(1, 1, 1, 1, 1, 1), 100.f);
  EXPECT_EQ(pt::XTH(2, 1, 1, 1, 1, 1), 999.f);
}

}  // namespace
