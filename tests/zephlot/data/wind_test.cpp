// Composite wind names: recognition, component checks and loading.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "loading_fixture.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_type.hpp"
#include "zephlot/data/read_uvw.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace {

namespace fx = fixtures;
namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
using loading::has_line;

// Each component group holds one value everywhere, and lies on its own
// grid position.
const std::map<std::string, std::pair<double, int>> kComponents = {
    {"UM", {1., 2}},    {"VM", {2., 3}},    {"WM", {3., 4}},    {"UT", {4., 2}},    {"VT", {5., 3}},
    {"WT", {6., 4}},    {"UM1", {11., 6}},  {"VM1", {12., 7}},  {"UM12", {21., 2}}, {"VM12", {22., 3}},
    {"LSUM", {31., 5}}, {"LSVM", {32., 6}}, {"LSUT", {41., 7}}, {"LSVT", {42., 1}},
};

// Builds a file with one uniform group for each entry of kComponents except those named in
// WITHOUT, so that a test can take away a chosen component. THM is added in every case, as a group
// that is not a wind. The groups of a fresh description are cleared first, which leaves the file
// with exactly this content.
fx::ModelDescription wind_file(const std::vector<std::string> &without = {}) {
  fx::ModelDescription d;
  d.base = "wind";
  d.groups.clear();
  for (const auto &[name, value] : kComponents)
    if (std::find(without.begin(), without.end(), name) == without.end())
      d.groups.push_back(fx::cart_group(name, {loading::constant_process(name, value.second, value.first)}));
  d.groups.push_back(fx::cart_group("THM", {fx::theta_process()}));
  return d;
}

// Serves the failure messages only: the first element, or -1, which no component holds, when there
// is nothing to show.
float value_of(const support::FArray<float, 6> &x) { return x.allocated() && x.size() ? x[0] : -1.f; }
bool uniform(const support::FArray<float, 6> &x, float v) {
  for (float e : x)
    if (e != v) return false;
  return true;
}

// One request with its expected outcome. U names the group found in XU, V the one in XV, and
// LOADED the one that stays in the XVAR store. FLAGS lists the switches read_type must raise for
// the request.
struct WindCase {
  const char *request;
  std::vector<bool *> flags;
  const char *u, *v, *loaded;  // v: nullptr when XV is not used
  int suffix_count;
};

class WindTest : public loading::LoadingTest {};

// Takes each name through the two steps in their order: read_type recognises it, checks the
// components and sets the flags and the suffix, then read_uvw loads the components by them.
TEST_F(WindTest, EachCompositeNameLoadsItsComponents) {
  const fx::ModelDescription desc = wind_file();
  attach(desc);
  const std::vector<WindCase> cases = {
      {"UMVM", {&rc::LUMVM}, "UM", nullptr, "VM", 0},
      {"MUMVM", {&rc::LMUMVM}, "UM", nullptr, "VM", 0},
      {"ULM", {&rc::LULM}, "UM", nullptr, "VM", 0},
      {"VTM", {&rc::LVTM}, "UM", nullptr, "VM", 0},
      {"DIRUMVM", {&rc::LDIRWM, &rc::LDIRWIND}, "UM", nullptr, "VM", 0},
      {"DDUMVM", {&rc::LDIRWM}, "UM", nullptr, "VM", 0},
      {"ULMWM", {&rc::LULMWM}, "UM", "VM", "WM", 0},
      {"LSUMVM", {&rc::LSUMVM}, "LSUM", nullptr, "LSVM", 0},
      {"MLSUMVM", {&rc::LMLSUMVM}, "LSUM", nullptr, "LSVM", 0},
      {"UTVT", {&rc::LUTVT}, "UT", nullptr, "VT", 0},
      {"MUTVT", {&rc::LMUTVT}, "UT", nullptr, "VT", 0},
      {"ULT", {&rc::LULT}, "UT", nullptr, "VT", 0},
      {"VTT", {&rc::LVTT}, "UT", nullptr, "VT", 0},
      {"DIRUTVT", {&rc::LDIRWT, &rc::LDIRWIND}, "UT", nullptr, "VT", 0},
      {"DDUTVT", {&rc::LDIRWT}, "UT", nullptr, "VT", 0},
      {"ULTWT", {&rc::LULTWT}, "UT", "VT", "WT", 0},
      {"LSUTVT", {&rc::LSUTVT}, "LSUT", nullptr, "LSVT", 0},
      {"MLSUTVT", {&rc::LMLSUTVT}, "LSUT", nullptr, "LSVT", 0},
      {"UMVM1", {&rc::LUMVM}, "UM1", nullptr, "VM1", 1},
      {"UMVM12", {&rc::LUMVM}, "UM12", nullptr, "VM12", 2},
  };
  // Each of these is compared with the row whether it should be up or down, so a flag left over
  // from the previous request fails too.
  std::vector<bool *> all = {&rc::LUMVM, &rc::LMUMVM, &rc::LULM,  &rc::LVTM,   &rc::LUTVT,    &rc::LMUTVT,
                             &rc::LULT,  &rc::LVTT,   &rc::LULMWM, &rc::LULTWT, &rc::LSUMVM,  &rc::LSUTVT,
                             &rc::LMLSUMVM, &rc::LMLSUTVT, &rc::LDIRWM, &rc::LDIRWT};
  for (const WindCase &c : cases) {
    SCOPED_TRACE(c.request);
    rc::LDIRWIND = false;
    // A type that no group of the file has, so the CART found afterwards must come from read_type.
    modd_type_and_lh::CTYPE = "XXXX";
    std::string name = c.request;
    zephlot::read_type(file(), listing(), name);
    ASSERT_FALSE(al::LPBREAD);
    EXPECT_EQ(name, c.request);
    EXPECT_EQ(modd_type_and_lh::CTYPE, "CART");
    EXPECT_EQ(rc::NSUFWIND, c.suffix_count);
    for (bool *flag : all) {
      const bool expected = std::find(c.flags.begin(), c.flags.end(), flag) != c.flags.end();
      EXPECT_EQ(*flag, expected);
    }
    EXPECT_FALSE(al::XVAR.allocated()) << "the type check loads nothing";

    // Relies on the flags and the suffix that read_type has just set.
    zephlot::read_uvw(file(), listing(), name);
    ASSERT_FALSE(al::LPBREAD);
    // For UMVM1 the value 11 is expected in XU and 12 in the store, with grid positions 6 and 7;
    // the plain UM and VM would give 1 and 2.
    const auto &u = kComponents.at(c.u);
    const auto &loaded = kComponents.at(c.loaded);
    EXPECT_TRUE(uniform(pt::XU, static_cast<float>(u.first))) << value_of(pt::XU);
    EXPECT_TRUE(uniform(al::XVAR, static_cast<float>(loaded.first))) << value_of(al::XVAR);
    EXPECT_EQ(al::CTITRE(1).substr(0, 4), support::fit(c.loaded, 4)) << "the titles are the loaded group's";
    EXPECT_EQ(modd_memgriuv::NGRIU, u.second);
    // With three components, as in ULMWM, UM goes to XU, VM to XV and WM stays in the store. NGRIV
    // is then 3, the position of VM, and not the 4 of WM.
    if (c.v) {
      const auto &v = kComponents.at(c.v);
      EXPECT_TRUE(uniform(pt::XV, static_cast<float>(v.first)));
      EXPECT_EQ(modd_memgriuv::NGRIV, v.second);
    } else {
      // With two components the second one is found only in the store, and NGRIV is the position
      // of that loaded group.
      EXPECT_FALSE(pt::XV.allocated());
      EXPECT_EQ(modd_memgriuv::NGRIV, loaded.second);
    }
    EXPECT_EQ(rc::NBRECOUV, 1);
    EXPECT_EQ(rc::NRECOUV(1), 1);
    EXPECT_EQ(rc::NRECOUV(2), 3);
    EXPECT_EQ(pt::XU.extent(1), al::XVAR.extent(1));
    // All three arrays are emptied before the next row, which expects no XVAR after the type check
    // and, for a pair of components, no XV either.
    zephlot::free_loaded_group();
    pt::XU.deallocate();
    pt::XV.deallocate();
  }

  // A plain group after a wind part: every wind flag cleared.
  zephlot::read_type(file(), listing(), "THM");
  EXPECT_FALSE(al::LPBREAD);
  for (bool *flag : all) EXPECT_FALSE(*flag);
  // A name holding LS is not split: LSUMVM1 is an ordinary group, absent here.
  fixtures::output_of([&] { zephlot::read_type(file(), listing(), "LSUMVM1"); });
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_EQ(rc::NSUFWIND, 0);
  for (bool *flag : all) EXPECT_FALSE(*flag);
}

struct MissingCase {
  const char *request;
  std::vector<std::string> without;
  std::vector<std::string> lines;  // the request's own two lines
};

// The check of the type already refuses a wind that lacks a component. The message pads the
// component name to four characters, so WM is followed by three blanks, VM1 by two and LSUT by
// one.
TEST_F(WindTest, AMissingComponentIsNamedAndNoFlagIsSet) {
  const std::vector<MissingCase> cases = {
      {"ULMWM", {"WM"}, {"  GROUPE DEMANDE: ULMWM REQUETE IMPOSSIBLE ", "  LA COMPOSANTE WM   N'EXISTE PAS "}},
      {"UMVM1", {"VM1"}, {"  GROUPE DEMANDE: UMVM1 REQUETE IMPOSSIBLE ", "  LA COMPOSANTE VM1  N'EXISTE PAS "}},
      {"MLSUTVT", {"LSUT"}, {"  GROUPE DEMANDE: MLSUTVT REQUETE IMPOSSIBLE ", "  LA COMPOSANTE LSUT N'EXISTE PAS "}},
  };
  int number = 1;
  for (const MissingCase &c : cases) {
    SCOPED_TRACE(c.request);
    fx::ModelDescription desc = wind_file(c.without);
    desc.base = "wind" + std::to_string(number);
    // A new name and number for each row, so that the file just written, with its own gap, is the
    // current one.
    attach(desc, number++);
    al::LPBREAD = false;
    modd_type_and_lh::CTYPE = "XXXX";
    const auto lines = fixtures::output_of([&] { zephlot::read_type(file(), listing(), c.request); });
    EXPECT_TRUE(al::LPBREAD);
    // A refused request leaves the earlier type in place.
    EXPECT_EQ(modd_type_and_lh::CTYPE, "XXXX");
    EXPECT_FALSE(rc::LULMWM || rc::LUMVM || rc::LMLSUTVT);
    // The request's two lines close the output, one after the other.
    const auto at = std::find(lines.begin(), lines.end(), c.lines[0]);
    // Both checks stop the test, because the line after the match is read next and may not exist.
    ASSERT_NE(at, lines.end()) << loading::joined(lines);
    ASSERT_NE(at + 1, lines.end()) << loading::joined(lines);
    EXPECT_EQ(*(at + 1), c.lines[1]) << loading::joined(lines);
  }
}

TEST_F(WindTest, ASecondComponentMissingAfterTheFirstWasLoaded) {
  attach(wind_file({"VM", "VM1", "VM12"}));  // no series VM1, VM12 to stand for VM
  // read_type is not called here, as it would refuse the request at once. What it would have set
  // is written by hand, so that read_uvw meets the gap itself.
  rc::LUMVM = true;
  rc::NSUFWIND = 0;
  rc::CSUFWIND = "  ";
  const auto lines = fixtures::output_of([&] { zephlot::read_uvw(file(), listing(), "UMVM"); });
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(lines, "  GROUPE DEMANDE: UMVM REQUETE IMPOSSIBLE ")) << loading::joined(lines);
  // read_uvw names two candidates, VM and LSVM, where read_type names a single component.
  EXPECT_TRUE(has_line(lines, "  LA COMPOSANTE VM   ou LSVM N'EXISTE PAS ")) << loading::joined(lines);
  // UM was read before the gap was found, and XU still holds it after the refusal. A caller cannot
  // take an allocated XU as a sign of success; LPBREAD tells.
  EXPECT_TRUE(pt::XU.allocated());
  EXPECT_FALSE(al::XVAR.allocated());
}

// A range such as TKE1-3 is accepted by read_type although no group bears that name.
TEST_F(WindTest, ANumberedRangeGivesTheTypeOfItsFirstGroupAndLoadsNothing) {
  fx::ModelDescription desc = wind_file();
  for (auto &g : fx::numbered_groups(fx::ssol_group("TKE", {fx::tke_process()}, {{25000., 15000.}}, {150., 500.},
                                                    {3600., 7200.}),
                                     1, 3))
    desc.groups.push_back(g);
  attach(desc);
  modd_type_and_lh::CTYPE = "XXXX";
  fixtures::output_of([&] { zephlot::read_type(file(), listing(), "TKE1-3"); });
  EXPECT_FALSE(al::LPBREAD);
  // The wind groups of the same file are CART, so SSOL can only come from the TKE groups.
  EXPECT_EQ(modd_type_and_lh::CTYPE, "SSOL");
  EXPECT_FALSE(al::XVAR.allocated());
}

}  // namespace
