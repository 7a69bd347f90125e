// Whole runs of curves against time with the user's titles: each title
// slot of the frame draws the user's text whole, whatever the length of
// the built-in text it replaces (none under the axis, a short unit at its
// right end).
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

// The polylines of the only picture of a run of REQUEST under SETTINGS:
// the strokes of its texts among them.
std::vector<std::vector<ctxt::Point>> strokes(const std::string &settings, const std::string &request) {
  const e2e::Run run = e2e::run_zephlot("_FILE1_'ts'\nLDATFILE=F\nLTITDEF=F\n" + settings + request + "\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto pictures = ctxt::pictures(run.gmeta.string());
  EXPECT_EQ(pictures.size(), 1u) << run.output;
  return pictures.empty() ? std::vector<std::vector<ctxt::Point>>{} : pictures.front().polylines;
}

bool same(const std::vector<std::vector<ctxt::Point>> &a, const std::vector<std::vector<ctxt::Point>> &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (std::size_t j = 0; j < a[i].size(); ++j)
      if (a[i][j].x != b[i][j].x || a[i][j].y != b[i][j].y) return false;
  }
  return true;
}

TEST_F(E2E, TheUserTitlesOfCurvesAgainstTimeAreDrawnWhole) {
  fixtures::ModelDescription d;
  d.base = "ts";
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  struct Case {
    const char *slot, *one, *other;
  };
  // Titles that differ only beyond the length of the built-in text: under
  // the axis there is none, at its right end "(H.)" of the hour axis.
  const Case cases[] = {{"CTITXL", "", "'LEFT'"},
                        {"CTITXM", "", "'MIDDLE'"},
                        {"CTITXR", "'HRS1'", "'HRS12'"},
                        {"CTITT3", "", "'THIRD TOP'"},
                        {"CTITB3", "", "'THIRD BOTTOM'"}};
  for (const char *request : {"PTHM_FT_", "PTHM_FT1__ON_PUM_FT1_"}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(request) + " " + c.slot);
      const std::string one = *c.one ? std::string(c.slot) + "=" + c.one + "\n" : "";
      const auto a = strokes(one, request), b = strokes(std::string(c.slot) + "=" + c.other + "\n", request);
      ASSERT_FALSE(a.empty());
      EXPECT_FALSE(same(a, b)) << "the title of " << c.slot << " is not drawn whole";
      if (!*c.one) {
        EXPECT_GT(b.size(), a.size());
      }
    }
  }
}

}  // namespace
