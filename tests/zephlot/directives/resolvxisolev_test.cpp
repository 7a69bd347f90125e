// Reading of a value list that follows a keyword.
#include "zephlot/directives/resolvxisolev.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

using zephlot::resolvxisolev;

template <std::size_t N>
std::vector<std::string> read(const std::string &directive, int start, std::array<float, N> &values) {
  return fixtures::output_of([&] { resolvxisolev(directive, start, values); });
}

TEST(Resolvxisolev, ReadsTheListThroughItsTerminator) {
  struct Case {
    std::string directive;
    int start;
    std::vector<float> expected;  // then 9999. to the end
  };
  const std::vector<Case> cases = {
      {"XISOLEV=1.,2.5,-3.,9999.", 1, {1.f, 2.5f, -3.f}},
      // At most 10 blanks after the "=" are skipped; blanks between values.
      {"XISOLEV=          1., 2.,9999.", 1, {1.f, 2.f}},
      // The first "=" at or after the start counts.
      {"NVERBIA=1 XSEGM=45.,5.,9999.", 11, {45.f, 5.f}},
      // An empty field keeps 9999.
      {"XSEGM=1.,,3.,9999.", 1, {1.f, 9999.f, 3.f}},
      // Without a terminator every value up to the next keyword is read.
      {"XSEGM=45.,5.,46.", 1, {45.f, 5.f, 46.f}},
      {"XISOLEV=1000,2000 NIMNMX=2", 1, {1000.f, 2000.f}},
      {"XISOLEV=1, 2 ,3 THM_K_2", 1, {1.f, 2.f, 3.f}},
      {"XSEGM=9999.", 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.directive);
    std::array<float, 20> values;
    values.fill(-1.f);
    read(c.directive, c.start, values);
    for (std::size_t k = 0; k < values.size(); ++k)
      EXPECT_EQ(values[k], k < c.expected.size() ? c.expected[k] : 9999.f) << "value " << k + 1;
  }
}

TEST(Resolvxisolev, ReadsNoMoreThanTheArrayHoldsAndSaysSo) {
  std::string directive = "XSEGM=";
  for (int k = 1; k <= 7; ++k) directive += std::to_string(k) + ".,";
  directive += "9999.";
  // Guard cells around the four values the reader may write.
  std::array<float, 6> storage{};
  storage.fill(-7.f);
  const auto out = fixtures::output_of(
      [&] { resolvxisolev(directive, 1, std::span<float>(storage.data() + 1, 4)); });
  EXPECT_EQ(storage, (std::array<float, 6>{-7.f, 1.f, 2.f, 3.f, 4.f, -7.f}));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("liste de"), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("premieres sont lues"), std::string::npos) << out[0];
}

TEST(Resolvxisolev, UnreadableListsLeaveTheArrayAtTheTerminatorWithAMessage) {
  for (const std::string directive : {"XSEGM 45.,5.,9999.", "XSEGM=45.,abc,9999.", "XSEGM=", "XSEGM=1.,'a',9999."}) {
    SCOPED_TRACE(directive);
    std::array<float, 8> values;
    values.fill(-1.f);
    const auto out = read(directive, 1, values);
    for (float v : values) EXPECT_EQ(v, 9999.f);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("RESOLVXISOLEV"), std::string::npos);
  }
}

TEST(Resolvxisolev, TracesAboveLevelFour) {
  modd_resolvcar::NVERBIA = 5;
  std::array<float, 5> values;
  const auto out = read("XSEGM=1.,2.,9999.", 1, values);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].rfind("  RESOLVXISOLEV carin: ", 0), 0u) << out[0];
  EXPECT_NE(out[0].find("1.,2.,9999"), std::string::npos) << out[0];
  EXPECT_EQ(out[1].rfind("  RESOLVXISOLEV ", 0), 0u) << out[1];
}

}  // namespace
