// The dispatcher's entry point: the line and the record of what it was
// given, and the parts with nothing to draw.
#include "zephlot/dispatch/oper_process.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"
#include "zephlot/data/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/graphics/modn_ncar.hpp"

namespace {

namespace r = modd_resolvcar;
namespace a = modd_alloc_fordiachro;

// Part 2: processes 1 and 3, time range 2 to 6 by 2, levels 4 and 5, N 1.
void request() {
  zephlot::reset_request_state();
  r::CGROUP = support::fit("THM", 16);
  r::NBPROCDIA(2) = 2, r::NPROCDIA(1, 2) = 1, r::NPROCDIA(2, 2) = 3;
  r::NBNDIA(2) = 1, r::NNDIA(1, 2) = 1;
  r::LTINCRDIA(2, 1) = true, r::NBTIMEDIA(2, 1) = 3;
  r::NTIMEDIA(1, 2, 1) = 2, r::NTIMEDIA(2, 2, 1) = 6, r::NTIMEDIA(3, 2, 1) = 2;
  r::NBLVLKDIA(2, 1) = 2, r::NLVLKDIA(1, 2, 1) = 4, r::NLVLKDIA(2, 2, 1) = 5;
  a::XVAR.resize(2, 1, 5, 6, 1, 3);
  a::XVAR.fill(modn_ncar::XSPVAL);
  a::XVAR(1, 1, 1, 1, 1, 1) = -3.5f;
  a::XVAR(2, 1, 5, 6, 1, 3) = 42.f;
  modd_pt_for_ch_fordiachro::XU.deallocate();
  zephlot::clear_dispatch_records();
  a::LPBREAD = false;
}

TEST(OperProcess, RecordsWhatItWasGivenAndDrawsNothing) {
  request();
  const auto out = fixtures::output_of([] { zephlot::oper_process(2, "CART"); });
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "  oper_process : partie 2 THM CART P=1,3 T=2,4,6 K=4,5 N=1 XVAR(2,1,5,6,1,3) MIN=-3.5000000 "
                    "MAX=42.000000");
  EXPECT_FALSE(a::LPBREAD);
  ASSERT_EQ(zephlot::dispatch_records().size(), 1u);
  const zephlot::DispatchRecord &d = zephlot::dispatch_records().front();
  EXPECT_EQ(d.part, 2);
  EXPECT_EQ(d.type, "CART");
  EXPECT_EQ(d.times, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(d.xvar.extents, (std::array<long, 6>{2, 1, 5, 6, 1, 3}));
  EXPECT_FLOAT_EQ(d.xvar.min, -3.5f);
  EXPECT_FLOAT_EQ(d.xvar.max, 42.f);
  EXPECT_FALSE(d.xu.allocated);
  // A range with a negative step runs downwards.
  request();
  r::NTIMEDIA(1, 2, 1) = 6, r::NTIMEDIA(2, 2, 1) = 1, r::NTIMEDIA(3, 2, 1) = -2;
  fixtures::output_of([] { zephlot::oper_process(2, "CART"); });
  EXPECT_EQ(zephlot::dispatch_records().back().times, (std::vector<int>{6, 4, 2}));
  EXPECT_FALSE(a::LPBREAD);
}

TEST(OperProcess, APartWithNothingToDrawFails) {
  struct Case {
    void (*empty)();
    const char *what;
  };
  const Case cases[] = {
      {[] { r::NBPROCDIA(2) = 0; }, "aucun processus"},
      {[] { r::NBNDIA(2) = 0; }, "aucun indice N"},
      {[] { r::NTIMEDIA(1, 2, 1) = 7; }, "aucun temps"},
      {[] { r::NBLVLKDIA(2, 1) = -3; }, "aucun niveau"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    request();
    c.empty();
    const auto out = fixtures::output_of([] { zephlot::oper_process(2, "CART"); });
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], std::string("  oper_process : rien a tracer pour la partie            2 : ") + c.what +
                          " dans les donnees du groupe");
    EXPECT_TRUE(a::LPBREAD);
  }
  // Level values stand in for model levels.
  request();
  r::NBLVLKDIA(2, 1) = 0;
  r::NBLVLZDIA(2) = 2;
  fixtures::output_of([] { zephlot::oper_process(2, "CART"); });
  EXPECT_FALSE(a::LPBREAD);
}

}  // namespace
