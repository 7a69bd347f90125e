// The routines of later subsystems that the cascade reaches: each says in
// one line that its service is not there yet, and fails where the caller
// then drops the directive.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/capture.hpp"
#include "zephlot/main/superposition_loop.hpp"
#include "zephlot/plots/lagrangian/tramask3d.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

TEST(EntryPoints, SayInOneLineThatTheirServiceIsNotThereYet) {
  struct Case {
    const char *name;
    std::function<void()> call;
    bool fails;
  };
  const Case cases[] = {
      {"tramask3d", [] { zephlot::tramask3d(); }, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modd_alloc_fordiachro::LPBREAD = false;
    const auto out = fixtures::output_of(c.call);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("pas encore disponible"), std::string::npos) << out[0];
    EXPECT_EQ(modd_alloc_fordiachro::LPBREAD, c.fails);
  }
}

TEST(EntryPoints, NothingToDrawIsNoFailure) {
  modd_resolvcar::NSUPERDIA = 0;
  modd_alloc_fordiachro::LPBREAD = false;
  const auto out = fixtures::output_of([] { zephlot::superposition_loop(); });
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
}

}  // namespace
