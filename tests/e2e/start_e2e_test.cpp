// The program starts on an empty input and ends.
#include "e2e_util.hpp"

using e2e::E2E;

namespace {

TEST_F(E2E, EndsOnAnEmptyInput) {
  const e2e::Run run = e2e::run_zephlot("");
  EXPECT_NE(run.status, 128 + SIGALRM) << run.output;
}

}  // namespace
