// The entry point of the superposition loop: it reports the decoded parts
// of a request, stops at the first part without a group, and says that
// the parts are not read or drawn yet.
#include "zephlot/main/superposition_loop.hpp"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/modd_alloc_fordiachro.hpp"
#include "zephlot/directives/modd_resolvcar.hpp"
#include "zephlot/directives/request_decoding.hpp"

namespace {

using namespace modd_resolvcar;

std::vector<std::string> decode_and_loop(const std::string &line) {
  CGROUPS.fill(std::string(16, ' '));
  zephlot::reset_request_state();
  std::string ycarin = support::fit(line, 2400);
  fixtures::output_of([&] { zephlot::decode_request(ycarin, 999); });
  modd_alloc_fordiachro::LPBREAD = false;
  return fixtures::output_of([] { zephlot::superposition_loop(); });
}

TEST(SuperpositionLoop, ReportsEachDecodedPart) {
  NFILESCUR(1) = 0;
  const auto out = decode_and_loop("UM(*2)_P_1_TO_3_K_2_ON_VM_T_0_TO_3600_BY_600_N_1,2_ON__K_2_ON_WM");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "  PARTIE 1 : UM FICHIER 0 TRACE CH P=1 A 3 T=ALL K=2 N=ALL OPERATION UM(*2)");
  EXPECT_EQ(out[1], "  PARTIE 2 : VM FICHIER 0 TRACE CH P=ALL T=0.0000 A 3600.0 PAS 600.00 K=ALL N=1,2 (_ON_)");
  // The third part has no group: the loop ends there.
  EXPECT_EQ(out[2], "  superposition_loop : lecture et trace des demandes de trace pas encore disponibles");
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
}

TEST(SuperpositionLoop, NothingToDrawIsNoFailure) {
  for (const std::string line : {"_K_2", "", "_FILE1_"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(decode_and_loop(line).empty());
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
  }
}

}  // namespace
