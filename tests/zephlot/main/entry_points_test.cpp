// Routines that the cascade reaches: the 3-D mask without a file, and an
// empty request.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/capture.hpp"
#include "zephlot/main/superposition_loop.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

// The 3-D mask without an attached file has no tracers to read: it says
// so in one line and fails, and the caller drops the directive.
TEST(EntryPoints, TheMaskWithoutAFileSaysItsTracersAreMissing) {
  modd_alloc_fordiachro::LPBREAD = false;
  const auto out = fixtures::output_of([] { zephlot::tramask3d(); });
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "  Absence de variable LGXM, SVM001, LGXT ou SVT001 .. Operation impossible");
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
}

TEST(EntryPoints, NothingToDrawIsNoFailure) {
  modd_resolvcar::NSUPERDIA = 0;
  modd_alloc_fordiachro::LPBREAD = false;
  const auto out = fixtures::output_of([] { zephlot::superposition_loop(); });
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
}

}  // namespace
