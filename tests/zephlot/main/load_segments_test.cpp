// The segment directives and the segment table.
#include "zephlot/main/load_segments.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace rc = modd_resolvcar;

std::vector<std::string> segments(const std::string &directive) {
  const std::size_t at = directive.find("SEGM") - 1;
  return fixtures::output_of([&] { zephlot::load_segments(directive, static_cast<int>(at) + 1); });
}

std::vector<int> kinds(int first, int last) {
  std::vector<int> k;
  for (int row = first; row <= last; ++row) k.push_back(rc::NSEGMS(row));
  return k;
}

TEST(LoadSegments, PolylinesGoOneFreeRowApart) {
  EXPECT_TRUE(segments("XSEGM=45.,5.,46.,6.,9999.").empty());
  EXPECT_EQ(kinds(1, 4), (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(rc::XSEGMS(2, 1), 45.f);
  EXPECT_EQ(rc::XSEGMS(2, 2), 5.f);
  EXPECT_EQ(rc::XSEGMS(3, 1), 46.f);
  EXPECT_EQ(rc::XSEGMS(3, 2), 6.f);

  segments("ISEGM=10,10,20,20,9999.");
  EXPECT_EQ(kinds(1, 7), (std::vector<int>{0, 1, 1, 0, -1, -1, 0}));
  EXPECT_EQ(rc::XSEGMS(5, 1), 10.f);
  EXPECT_EQ(rc::XSEGMS(6, 2), 20.f);

  // A grid-index polyline not yet drawn still gets its free row after it.
  segments("XSEGM=47.,7.,9999.");
  EXPECT_EQ(kinds(1, 9), (std::vector<int>{0, 1, 1, 0, -1, -1, 0, 1, 0}));
  EXPECT_EQ(rc::XSEGMS(8, 1), 47.f);
}

TEST(LoadSegments, AnOddLastValueIsIgnoredWithAMessage) {
  const auto out = segments("XSEGM=45.,5.,46.,9999.");
  EXPECT_EQ(kinds(1, 4), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(rc::XSEGMS(2, 1), 45.f);
  EXPECT_EQ(rc::XSEGMS(3, 1), 0.f);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("impair"), std::string::npos) << out[0];
}

TEST(LoadSegments, APointAtTheOriginKeepsItsRowFree) {
  segments("XSEGM=0.,0.,45.,5.,9999.");
  EXPECT_EQ(kinds(1, 4), (std::vector<int>{0, 0, 1, 0}));
}

TEST(LoadSegments, APolylinePastTheLastRowIsRefusedWhole) {
  // 32 two-point polylines take rows 2-3, 5-6, ..., 95-96.
  for (int k = 0; k < 32; ++k) segments("XSEGM=1.,1.,2.,2.,9999.");
  EXPECT_EQ(rc::NSEGMS(96), 1);
  EXPECT_EQ(kinds(97, 100), (std::vector<int>{0, 0, 0, 0}));
  // Four points would need rows 98 to 101.
  const auto out = segments("XSEGM=3.,3.,4.,4.,5.,5.,6.,6.,9999.");
  EXPECT_EQ(kinds(97, 100), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(rc::XSEGMS(98, 1), 0.f);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find("ne tient pas"), std::string::npos) << out[0];
  // Three points end the table.
  EXPECT_TRUE(segments("ISEGM=3.,3.,4.,4.,5.,5.,9999.").empty());
  EXPECT_EQ(kinds(97, 100), (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(rc::XSEGMS(100, 2), 5.f);
}

TEST(LoadSegments, TracesTheRowsWhenTracing) {
  rc::NVERBIA = 1;
  const auto out = segments("XSEGM=45.,5.,9999.");
  ASSERT_EQ(out.size(), 101u);
  EXPECT_EQ(out[0].rfind("  J XSEGMS(J,:) J= ", 0), 0u) << out[0];
  EXPECT_EQ(out[1].rfind("  J XSEGM ", 0), 0u) << out[1];
}

}  // namespace
