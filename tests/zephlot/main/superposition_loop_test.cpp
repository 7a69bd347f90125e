// The superposition loop on an attached fixture file: constant operations
// on the loaded group and on the wind components, the part whose file is
// not attached, a request of 100 parts, and what is left once the loop
// ends.
#include "zephlot/main/superposition_loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/data/loading_fixture.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/records/modd_alloc2_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace fx = fixtures;
using Lines = std::vector<std::string>;

class SuperpositionLoop : public loading::LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    fx::ModelDescription d;
    d.base = "run1";
    d.nimax = 5, d.njmax = 4, d.nkmax = 3;
    // Winds missing west of x = 20 km; a field that is zero or negative
    // over the western half.
    for (fx::Group &g : d.groups) {
      if (g.name == "UM" || g.name == "VM") {
        const fx::FieldFunction base = g.processes[0].value;
        g.processes[0].value = [base](const fx::Point &p) { return p.x < 20000. ? 999. : base(p); };
      }
    }
    d.groups.push_back(fx::cart_group("SLOPE", {loading::process("SLOPE", 1, [](const fx::Point &p) {
                                        return (p.x - 30000.) / 1000.;
                                      })}));
    attach(d);
    zephlot::clear_dispatch_records();
    zephlot::keep_field_extremes(true);
  }
  // Decodes LINE and runs the loop; returns what the loop printed.
  Lines run(const std::string &line) {
    rc::CGROUPS.fill(std::string(16, ' '));
    zephlot::reset_request_state();
    std::string ycarin = support::fit(line, 2400);
    modd_memcv::CDIRCUR = support::fit(line, 2400);
    fx::output_of([&] { zephlot::decode_request(ycarin, 999); });
    al::LPBREAD = false;
    return fx::output_of([] { zephlot::superposition_loop(); });
  }
  const zephlot::DispatchRecord &last() {
    EXPECT_FALSE(zephlot::dispatch_records().empty());
    static const zephlot::DispatchRecord none;
    return zephlot::dispatch_records().empty() ? none : zephlot::dispatch_records().back();
  }
};

TEST_F(SuperpositionLoop, ConstantOperationsLeaveMissingValuesMissing) {
  run("UMVM_K_2");
  const zephlot::DispatchRecord plain = last();
  ASSERT_TRUE(plain.xvar.any && plain.xu.any);
  ASSERT_LT(plain.xu.max, 900.f) << "missing values are left out";
  struct Case {
    const char *request;
    float (*op)(float);
  };
  const Case cases[] = {
      {"UMVM(*2)_K_2", [](float v) { return 2.f * v; }},
      {"UMVM(10.)_K_2", [](float v) { return v + 10.f; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    run(c.request);
    const zephlot::DispatchRecord &got = last();
    // Both components changed, no missing value touched.
    EXPECT_FLOAT_EQ(got.xu.min, c.op(plain.xu.min));
    EXPECT_FLOAT_EQ(got.xu.max, c.op(plain.xu.max));
    EXPECT_FLOAT_EQ(got.xvar.min, c.op(plain.xvar.min));
    EXPECT_FLOAT_EQ(got.xvar.max, c.op(plain.xvar.max));
  }
}

TEST_F(SuperpositionLoop, LogarithmMakesZeroAndNegativeValuesMissing) {
  run("SLOPE_K_2");
  const zephlot::DispatchRecord plain = last();
  ASSERT_LT(plain.xvar.min, 0.f);
  run("SLOPE(LOG)_K_2");
  const zephlot::DispatchRecord &got = last();
  EXPECT_FLOAT_EQ(got.xvar.max, std::log(plain.xvar.max));
  // The smallest value left is the logarithm of a positive value.
  EXPECT_GT(got.xvar.min, std::log(1.e-3f));
  EXPECT_LT(got.xvar.min, got.xvar.max);
}

TEST_F(SuperpositionLoop, APartWhoseFileIsNotAttachedIsRefused) {
  run("UM_K_2");
  ASSERT_EQ(zephlot::dispatch_records().size(), 1u);
  modd_files_diachro::NUMFILECUR = 7;
  const Lines out = run("UM_K_2_ON_VM_K_2");
  EXPECT_TRUE(loading::has_line(out, "  **zephlot partie            1 (UM) : aucun fichier attache sous le numero            7"))
      << loading::joined(out);
  // The token as the user types it.
  EXPECT_TRUE(loading::has_line(out, "  ATTACHEZ LE FICHIER (_FILE7_'nom') ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "))
      << loading::joined(out);
  EXPECT_EQ(zephlot::dispatch_records().size(), 1u) << "nothing more is drawn";
  EXPECT_FALSE(al::LPBREAD);
}

TEST_F(SuperpositionLoop, AHundredPartsAreAllDrawn) {
  rc::CGROUPS.fill(std::string(16, ' '));
  zephlot::reset_request_state();
  rc::NSUPERDIA = rc::kMaxParts;
  rc::NBPM = rc::kMaxParts;
  for (int j = 1; j <= rc::kMaxParts; ++j) {
    rc::CGROUPS(j) = support::fit(j % 2 ? "UM" : "VM", 16);
    rc::NFILESCUR(j) = modd_files_diachro::NUMFILECUR;
    rc::LPROCDIALL(j) = rc::LNDIALL(j) = true;
    for (int n = 1; n <= rc::kNColumns; ++n) {
      rc::LTIMEDIALL(j, n) = true;
      rc::NBLVLKDIA(j, n) = 1;
      rc::NLVLKDIA(1, j, n) = 2;
    }
  }
  // "_ON_" in front of every part but the first; the last part has no
  // entry of its own in the separator table.
  for (int j = 2; j <= rc::kMaxSeparators; ++j) rc::NUMPM(j) = 3;
  al::LPBREAD = false;
  fx::output_of([] { zephlot::superposition_loop(); });
  ASSERT_EQ(zephlot::dispatch_records().size(), static_cast<std::size_t>(rc::kMaxParts));
  EXPECT_EQ(zephlot::dispatch_records().back().group, "VM");
}

TEST_F(SuperpositionLoop, NothingIsKeptOnceTheLoopEnds) {
  for (const char *request : {"UM_K_2_MINUS_VM_K_2", "UMVM_K_2_MINUS_XX_K_2", "UM_K_2_MINUS_VM_K_1_TO_3_BY_0",
                              "UM_K_2_ON__K_2"}) {
    SCOPED_TRACE(request);
    run(request);
    EXPECT_FALSE(al::LPBREAD);
    EXPECT_FALSE(al::XVAR.allocated());
    EXPECT_FALSE(modd_pt_for_ch_fordiachro::XU.allocated());
    EXPECT_FALSE(modd_pt_for_ch_fordiachro::XUMEM.allocated());
    EXPECT_FALSE(modd_alloc2_fordiachro::XVAR2.allocated());
    EXPECT_EQ(support::trim(modd_memcv::CDIRPREC), request);
  }
}

}  // namespace
