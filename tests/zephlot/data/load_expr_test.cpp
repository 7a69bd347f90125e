// Expression fields: definitions, removals and their application.
#include "zephlot/data/load_expr.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "loading_fixture.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"

namespace {

namespace fx = fixtures;
namespace al = modd_alloc_fordiachro;
namespace ex = modd_expr;
using Field = support::FArray<float, 6>;
using loading::has_line;
using loading::joined;

// The data functions return this value for a missing point and the expectations compare with it
// exactly, which works because 999 has an exact floating-point form.
constexpr double kMissing = 999.;

// A: two processes, the first missing west of x = 15 km; B: two processes;
// Z: zero at the first time, missing at the second; C: one process; OTHER:
// two levels only.
fx::ModelDescription expression_file() {
  fx::ModelDescription d;
  d.base = "expr";
  // Missing west of 15 km, linear beyond: at x = 20000 and t = 3600 this gives 2 + 2 + 1 = 5.
  auto a1 = [](const fx::Point &p) { return p.x < 15000. ? kMissing : 2. + p.x / 10000. + p.t / 3600.; };
  auto a2 = [](const fx::Point &p) { return 3. + p.z / 1000.; };
  auto b1 = [](const fx::Point &p) { return 1. + p.t / 3600.; };
  auto b2 = [](const fx::Point &p) { return 0.5 + p.x / 20000.; };
  // The three stages exercise division by zero, a missing divisor and an ordinary one: past t =
  // 8000 the value is 4, so its inverse is 0.25.
  auto z = [](const fx::Point &p) { return p.t < 4000. ? 0. : p.t < 8000. ? kMissing : 4.; };
  fx::Group other = fx::cart_group("OTHER", {loading::constant_process("OTHER", 1, 5.)});
  other.box.kl = 2, other.box.kh = 3;
  // The order matters: at() finds A, B and Z by their positions 0, 1 and 2, so a new group belongs
  // after Z.
  d.groups = {
      fx::cart_group("A", {loading::process("A1", 1, a1), loading::process("A2", 1, a2)}),
      fx::cart_group("B", {loading::process("B1", 1, b1), loading::process("B2", 1, b2)}),
      fx::cart_group("Z", {loading::process("Z", 1, z)}),
      fx::cart_group("C", {loading::constant_process("C", 1, 7.)}),
      other,
  };
  return d;
}

// Values of the groups of the file at one point: A1, A2, B1, B2, Z.
struct Values {
  double a1, a2, b1, b2, z;
};
using Expected = std::function<double(const Values &)>;

// Keeps the description of the attached file, so that expected values are computed from the same
// functions that supplied the data.
class ExpressionTest : public loading::LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    desc_ = expression_file();
    attach(desc_);
  }
  // Mode 0 of load_expr defines or removes a field, while the tests below use mode 1 to apply one.
  // The printed lines are returned for checking.
  std::vector<std::string> define(const std::string &directive) {
    return fx::output_of([&] { zephlot::load_expr(0, directive); });
  }
  // Group positions count from 0 but process numbers from 1, so v(1, 2) is process 2 of B.
  Values at(int i, int j, int k, int t) const {
    auto v = [&](int g, int p) { return fx::group_value(desc_, desc_.groups[g], i, j, k, t, 1, p); };
    return {v(0, 1), v(0, 2), v(1, 1), v(1, 2), v(2, 1)};
  }
  // FIELD holds EXPECTED at every point.
  void expect_field(const Field &field, const Expected &expected, const std::string &what) {
    // A failed ASSERT leaves only this helper, not the calling test. It keeps the loops from
    // reading the extents of an unallocated field.
    ASSERT_TRUE(field.allocated()) << what;
    ASSERT_EQ(field.extent(6), 1) << what;
    int wrong = 0;
    for (int t = 1; t <= field.extent(4); ++t)
      for (int k = 1; k <= field.extent(3); ++k)
        for (int j = 1; j <= field.extent(2); ++j)
          for (int i = 1; i <= field.extent(1); ++i) {
            const double want = expected(at(i, j, k, t));
            const double got = field(i, j, k, t, 1, 1);
            // The tolerance is relative, but never below 1e-4: a wanted 3000 allows 0.3, a wanted
            // 0.25 allows 0.0001. The counter goes up on mismatches alone, and after three of them
            // the rest stay unreported to keep the output short.
            if (std::abs(got - want) > 1e-4 * std::max(1., std::abs(want)) && wrong++ < 3)
              ADD_FAILURE() << what << " at " << i << "," << j << "," << k << "," << t << ": " << got << " want " << want;
          }
  }
  void load_group(const std::string &name) {
    zephlot::read_diachro(file(), listing(), name);
    ASSERT_FALSE(al::LPBREAD);
  }
  fx::ModelDescription desc_;
};

// V is already computed when the inputs are checked, so a number made from a missing input is
// discarded here: 999 - 273.15 gives 999, not 725.85.
double missing_or(double v, std::initializer_list<double> inputs) {
  for (double in : inputs)
    if (in == kMissing) return kMissing;
  return v;
}

TEST_F(ExpressionTest, DefinitionsBuildTheirFields) {
  struct Case {
    const char *directive;
    Field *field;
    // A "/EXPR" field holds the inverse of its expression, with missing where that is zero or
    // missing. A process chosen for the first group holds for the second too, so A_P_2_PLUS_B adds
    // A2 and B2. In A(10*2) the 10 has no effect: the factor is 2.
    Expected expected;
  } cases[] = {
      {"*EXPR1=A_P_2(*1000)", &ex::XEXPR1, [](const Values &v) { return 1000. * v.a2; }},
      {"*EXPR2=A(*1000)_P_2", &ex::XEXPR2, [](const Values &v) { return 1000. * v.a2; }},
      // Process 1 by default; a constant leaves missing values missing.
      {"*EXPR3=A(-273.15)", &ex::XEXPR3, [](const Values &v) { return missing_or(v.a1 - 273.15, {v.a1}); }},
      {"*EXPR4=A(10*2)", &ex::XEXPR4, [](const Values &v) { return missing_or(2. * v.a1, {v.a1}); }},
      {"*EXPR5=A_P_2_PLUS_B", &ex::XEXPR5, [](const Values &v) { return v.a2 + v.b2; }},
      {"*EXPR6=A_MINUS_B", &ex::XEXPR6, [](const Values &v) { return missing_or(v.a1 - v.b1, {v.a1}); }},
      {"/EXPR1=Z", &ex::XDEXPR1, [](const Values &v) { return v.z == 0. || v.z == kMissing ? kMissing : 1. / v.z; }},
      {"/EXPR2=A_MINUS_B", &ex::XDEXPR2,
       [](const Values &v) { return v.a1 == kMissing || v.a1 == v.b1 ? kMissing : 1. / (v.a1 - v.b1); }},
      {"/EXPR3=B_P_2(*2)", &ex::XDEXPR3, [](const Values &v) { return 1. / (2. * v.b2); }},
  };
  for (const auto &c : cases) {
    const auto lines = define(c.directive);
    EXPECT_FALSE(al::LPBREAD) << c.directive;
    EXPECT_FALSE(al::XVAR.allocated()) << c.directive << ": the store is freed";
    EXPECT_TRUE(has_line(lines, " ** load_expr IMULT,zconstante YTEM ")) << joined(lines);
    expect_field(*c.field, c.expected, c.directive);
  }
  // A second definition from a group of other extents replaces the field.
  define("*EXPR1=OTHER");
  // OTHER spans levels 2 to 3, hence 2 levels, fewer than the field built from A had.
  EXPECT_EQ(ex::XEXPR1.extent(3), 2);
}

TEST_F(ExpressionTest, AFailedDefinitionLeavesTheFieldAsItWas) {
  struct Case {
    const char *directive;
    // The messages show how a directive is split. Without the parentheses, A(*2)_PLUS_B leaves
    // A_PLUS_B as one group name, and whatever follows the first _PLUS_ is one name too, here
    // B_MINUS_C. A_P_2_PLUS_C fails because process 2 is also asked of C, which has one.
    const char *message;
  } cases[] = {
      {"*EXPR1=NOPE", "  ** load_expr PB avec le nom du groupe NOPE"},
      {"*EXPR1=A(*2)_PLUS_B", "  ** load_expr PB avec le nom du groupe A_PLUS_B"},
      {"*EXPR1=A_PLUS_NOPE", "  ** load_expr PB avec le nom du groupe dans exprxNOPE"},
      {"*EXPR1=A_PLUS_B_MINUS_C", "  ** load_expr PB avec le nom du groupe dans exprxB_MINUS_C"},
      {"/EXPR1=Z_MINUS_NOPE", "  ** load_expr PB avec le nom du groupe dans expr1xNOPE"},
      {"*EXPR1=A_P_5", "PB avec le numero de processus"},
      {"*EXPR1=A_P_2_PLUS_C", "PB avec le numero de processus"},
      {"/EXPR1=A_P_2_MINUS_C", "PB avec le numero de processus"},
      {"*EXPR1=A_P_0", "PB avec le numero de processus"},
      {"*EXPR1=A_P_X", "PB avec le numero de processus"},
      {"*EXPR1=A(*ABC)", "constante illisible"},
      {"*EXPR1=A()", "parentheses vides"},
      {"*EXPR1=A(*2", "parenthese non fermee"},
      {"*EXPR1=A_PLUS_OTHER", "n'ont pas les memes dimensions"},
  };
  for (const auto &c : cases) {
    for (Field *f : {&ex::XEXPR1, &ex::XDEXPR1}) {
      // A single point holding 42 stands for an earlier definition. It is set again for each case,
      // so damage done by one directive cannot affect the next.
      f->resize(1, 1, 1, 1, 1, 1);
      f->fill(42.f);
    }
    const auto lines = define(c.directive);
    EXPECT_TRUE(has_line(lines, c.message)) << c.directive << "\n" << joined(lines);
    // A failed definition leaves this flag down, unlike a failed application, which raises it.
    EXPECT_FALSE(al::LPBREAD) << c.directive;
    EXPECT_FALSE(al::XVAR.allocated()) << c.directive;
    for (const Field *f : {&ex::XEXPR1, &ex::XDEXPR1}) {
      ASSERT_TRUE(f->allocated()) << c.directive;
      EXPECT_EQ(f->size(), 1u) << c.directive;
      EXPECT_EQ((*f)[0], 42.f) << c.directive;
    }
  }
  // Without a field defined before, a failure defines none.
  ex::XEXPR1.deallocate();
  // A is valid and only the second group fails, so a field allocated too early would show up here.
  define("*EXPR1=A_PLUS_NOPE");
  EXPECT_FALSE(ex::XEXPR1.allocated());
}

TEST_F(ExpressionTest, RemovalsAndMisplacedDefinitions) {
  define("*EXPR1=C");
  define("/EXPR1=C");
  // Trailing text, a number with no field defined in this test, and a missing number: each must be
  // ignored silently.
  for (const char *d : {"RM*EXPR1 X", "RM*EXPR7", "RM/EXPR"}) {
    EXPECT_TRUE(define(d).empty()) << d;
    EXPECT_TRUE(ex::XEXPR1.allocated() && ex::XDEXPR1.allocated()) << d;
  }
  // Both fields share number 1, so removing one and then the other shows that the sign selects
  // which is dropped.
  define("RM/EXPR1");
  EXPECT_TRUE(ex::XEXPR1.allocated());
  EXPECT_FALSE(ex::XDEXPR1.allocated());
  define("RM*EXPR1");
  EXPECT_FALSE(ex::XEXPR1.allocated());

  // Not at the line start: nothing is defined and the store is freed.
  load_group("A");
  // A was loaded just before so that the freeing can be observed.
  auto lines = define("T*EXPR1=C");
  EXPECT_TRUE(has_line(lines, "en debut de directive")) << joined(lines);
  EXPECT_FALSE(al::XVAR.allocated());
  EXPECT_FALSE(ex::XEXPR1.allocated());

  // No attached file under the current number: nothing is read.
  modd_files_diachro::NUMFILECUR = 7;
  // The same directive succeeded at the start of this test, so the file number alone makes it
  // fail.
  lines = define("*EXPR1=C");
  EXPECT_TRUE(has_line(lines, "aucun fichier ouvert sous le numero courant")) << joined(lines);
  EXPECT_FALSE(ex::XEXPR1.allocated());
  EXPECT_FALSE(al::XVAR.allocated());
  EXPECT_FALSE(al::LPBREAD);
}

TEST_F(ExpressionTest, ApplicationMultipliesOrDividesEveryProcess) {
  // Definitions free the loaded group, so they must all come before load_group.
  define("*EXPR1=B");
  define("*EXPR2=Z");
  define("/EXPR1=Z");
  struct Case {
    const char *name;
    // X is the value of A before the call. The field has a single process that serves both
    // processes of A, so B1 also multiplies A2.
    std::function<double(const Values &, double x)> expected;
  } cases[] = {
      {"*EXPR1", [](const Values &v, double x) { return missing_or(x * v.b1, {x}); }},
      // A missing multiplier value gives a missing value.
      {"*EXPR2", [](const Values &v, double x) { return missing_or(x * v.z, {x, v.z}); }},
      {"/EXPR1", [](const Values &v, double x) { return v.z == 0. ? kMissing : missing_or(x / v.z, {x, v.z}); }},
  };
  for (const auto &c : cases) {
    load_group("A");
    zephlot::load_expr(1, c.name);
    EXPECT_FALSE(al::LPBREAD) << c.name;
    for (int p = 1; p <= 2; ++p)
      for (int t = 1; t <= 3; ++t)
        for (int i : {1, 2, 5, 10}) {
          const Values v = at(i, 3, 4, t);
          const double want = c.expected(v, p == 1 ? v.a1 : v.a2);
          EXPECT_NEAR(al::XVAR(i, 3, 4, t, 1, p), want, 1e-4 * std::max(1., std::abs(want)))
              << c.name << " p" << p << " t" << t << " i" << i;
        }
    // Applying changes XVAR in place, so each pass starts from a newly read A.
    zephlot::free_loaded_group();
  }
}

TEST_F(ExpressionTest, ApplyingAnUndefinedOrMismatchedFieldDropsThePart) {
  // This field has two levels and cannot match A, while the other two names have no field defined
  // in this test.
  define("*EXPR3=OTHER");
  for (const char *name : {"*EXPR9", "/EXPR4", "*EXPR3"}) {
    load_group("A");
    // Kept to show that a refused application changes no value of the group.
    const Field before = al::XVAR;
    const auto lines = fx::output_of([&] { zephlot::load_expr(1, name); });
    EXPECT_TRUE(al::LPBREAD) << name;
    EXPECT_FALSE(lines.empty()) << name;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), al::XVAR.begin())) << name;
    // The flag is global and load_group expects it down, so it is cleared before the next pass.
    al::LPBREAD = false;
    zephlot::free_loaded_group();
  }
}

}  // namespace
