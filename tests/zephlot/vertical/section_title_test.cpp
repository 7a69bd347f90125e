// The first title of a time-height diagram at a point of a section: the
// section's own text, or the first point of a section given by two points.
#include <gtest/gtest.h>

#include <string>

#include "zephlot/plots/vertical/section_plot.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace cv = modd_defcv;
namespace rc = modd_resolvcar;

TEST(TimeHeightTitle, TheFirstPointOfATwoPointSectionIsNamedAsAProfile) {
  cv::LDEFCV2CC = true, cv::LDEFCV2IND = true, cv::LDEFCV2LL = false;
  cv::NIDEBCV = 3, cv::NJDEBCV = 4, cv::NIFINCV = 30, cv::NJFINCV = 20;
  rc::NPROFILE = 1;
  EXPECT_EQ(zephlot::section_plot::time_height_title(), "Vertical profile IND I,J =(   3,   4)");
  cv::LDEFCV2IND = false, cv::LDEFCV2LL = true;
  cv::XIDEBCVLL = 45.3f, cv::XJDEBCVLL = 5.5f;
  EXPECT_EQ(zephlot::section_plot::time_height_title(), "Vertical profile LAT,LON =( 45.3,  5.5)");
  cv::LDEFCV2LL = false;
  cv::XIDEBCV = 12000.f, cv::XJDEBCV = 34000.f;
  EXPECT_EQ(zephlot::section_plot::time_height_title(), "Vertical profile CONF. COORD.=(  12000.,  34000.)");
  // Another point: the section's text.
  cv::LDEFCV2IND = true;
  rc::NPROFILE = 5;
  EXPECT_EQ(zephlot::section_plot::time_height_title(), zephlot::section_plot::section_title(true));
  EXPECT_EQ(zephlot::section_plot::time_height_title().rfind("Vertical section IND I,J", 0), 0u);
}

}  // namespace
