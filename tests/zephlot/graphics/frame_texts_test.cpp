// Date legends, left titles, date stamp, operation text and window bounds.
#include "zephlot/graphics/frame_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_time.hpp"
#include "model_files/modd_time1.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_para.hpp"

namespace {

using support::fit;
using zephlot::PlacedText;

// Two times; time 2: experiment 2021/7/14 0 s, segment 2021/7/14 3600 s,
// model 2021/7/5 3723 s, current 2021/12/1 86399.9 s.
void load_dates() {
  auto &d = modd_alloc_fordiachro::XDATIME;
  // Sixteen rows hold four dates of year, month, day and seconds. Only column 2 is filled, so the
  // tests ask for time 2; with two columns, time 3 is the first one out of range.
  d.resize(16, 2);
  const float t2[16] = {2021, 7, 14, 0, 2021, 7, 14, 3600, 2021, 7, 5, 3723, 2021, 12, 1, 86399.9f};
  for (int j = 1; j <= 16; ++j) d(j, 2) = t2[j - 1];
}

// Months, days, minutes and seconds take two characters padded with a blank, hours three. The
// current time of 86399.9 s reads 23H59M59S because the fraction is dropped; rounding would carry
// it to 24H.
const std::string kExpSeg = "DATE EXP.. 2021/ 7/14   0H 0M 0S   DATE SEG. 2021/ 7/14   1H 0M 0S";
const std::string kModCur = "DATE MOD. 2021/ 7/ 5   1H 2M 3S   DATE CUR. 2021/12/ 1  23H59M59S";

TEST(ResolvTimes, LegendsByGroupTypeStorageAndProjection) {
  load_dates();
  struct Case {
    const char *type, *storage;
    bool cartesian;
    float rpk;
    std::string legend, legend2;
  };
  const std::string wind = "UM-VM";
  // With storage MT both legends carry dates, and CART or MASK adds the projection: 0 is Mercator,
  // -1 polar stereographic, 0.7 Lambert, and the cartesian flag wins over XRPK. An XRPK of 1.5
  // fits no projection and leaves the whole first legend blank, dates included. DRST has dates
  // without a projection. With PG there are no dates, only the projection, and nothing at all when
  // cartesian.
  const Case cases[] = {
      {"CART", "MT", false, 0.7f, kExpSeg + "   LAMBERT", kModCur},
      {"MASK", "MT", false, 0.f, kExpSeg + "   MERCATOR", kModCur},
      {"CART", "MT", false, -1.f, kExpSeg + "   STEREOG. POLAIRE", kModCur},
      {"CART", "MT", true, 0.7f, kExpSeg + "   CARTESIEN", kModCur},
      {"CART", "MT", false, 1.5f, "", kModCur},
      {"DRST", "MT", false, 0.7f, kExpSeg, kModCur},
      {"CART", "PG", false, 0.f, "  PROJECTION MERCATOR", ""},
      {"CART", "PG", false, 1.f, "  PROJ. STEREOGRAPHIQUE POLAIRE", ""},
      {"CART", "PG", true, 0.f, "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.storage + " rpk " + std::to_string(c.rpk));
    modd_type_and_lh::CTYPE = c.type;
    modd_conf::CSTORAGE_TYPE = c.storage;
    modd_conf::LCARTESIAN = c.cartesian;
    modd_grid::XRPK = c.rpk;
    // 103 + 5 + 2 = 110 characters, the full legend. The x's and z's must be wiped and only the
    // five characters at offset 103 kept, which shows that the legend is cleared around the label.
    modd_title::CLEGEND = std::string(103, 'x') + wind + "zz";
    zephlot::resolv_times(2);
    std::string expected = fit(c.legend, 110);
    expected.replace(103, 5, wind);  // the wind-pair label survives
    EXPECT_EQ(modd_title::CLEGEND, expected);
    EXPECT_EQ(modd_title::CLEGEND2, fit(c.legend2, 100));
  }
  // The dates also go into the model's time records, as numbers and not only as text.
  EXPECT_EQ(modd_time1::TDTMOD.day, 5);
  EXPECT_FLOAT_EQ(modd_time1::TDTMOD.time, 3723.f);
  EXPECT_EQ(modd_time::TDTSEG.year, 2021);
  EXPECT_EQ(modd_time1::TDTCUR.month, 12);
}

TEST(ResolvTimes, ATimeTheGroupDoesNotHaveChangesNothing) {
  load_dates();
  // A recognisable content, since a blank legend could not be told from one that was cleared. The
  // missing time is reported in one line before anything is written.
  modd_title::CLEGEND2 = fit("before", 100);
  const auto out = fixtures::output_of([] { zephlot::resolv_times(3); });
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(modd_title::CLEGEND2, fit("before", 100));
}

TEST(ResolvTimes, TimeTexts) {
  EXPECT_EQ(zephlot::time_text(0.f), "  0H 0M 0S");
  // 3723 = 1 x 3600 + 2 x 60 + 3. Likewise 45296.7 = 12 x 3600 + 34 x 60 + 56.7, and the 0.7 is
  // dropped.
  EXPECT_EQ(zephlot::time_text(3723.f), "  1H 2M 3S");
  EXPECT_EQ(zephlot::time_text(45296.7f), " 12H34M56S");
  // Seconds without an integer part show as asterisks in every field.
  for (float s : {NAN, -INFINITY, 1e36f, -3e9f}) EXPECT_EQ(zephlot::time_text(s), "***H**M**S") << s;
}

// A date value that is not finite or beyond an integer shows as asterisks,
// the other fields as they are.
TEST(ResolvTimes, DateValuesWithoutAnIntegerPartShowAsAsterisks) {
  load_dates();
  auto &d = modd_alloc_fordiachro::XDATIME;
  // Date k, counted from 0, starts at row 4k + 1. One different field is spoilt in each of the
  // four dates, so the neighbours show that only that field turns to asterisks.
  d(1, 2) = NAN;     // experiment year
  d(6, 2) = 1e30f;   // segment month
  d(11, 2) = -INFINITY;  // model day
  d(16, 2) = 3e9f;   // current seconds
  // DRST keeps the projection text out of the expected legend.
  modd_type_and_lh::CTYPE = "DRST";
  modd_conf::CSTORAGE_TYPE = "MT";
  // Blank where the wind-pair label would be kept, so the expected legend is just the text padded
  // to 110.
  modd_title::CLEGEND.assign(110, ' ');
  zephlot::resolv_times(2);
  EXPECT_EQ(modd_title::CLEGEND, fit("DATE EXP.. ****/ 7/14   0H 0M 0S   DATE SEG. 2021/**/14   1H 0M 0S", 110));
  EXPECT_EQ(modd_title::CLEGEND2, fit("DATE MOD. 2021/ 7/**   1H 2M 3S   DATE CUR. 2021/12/ 1 ***H**M**S", 100));
}

// ---------------------------------------------------------------------------

struct Line {
  std::string text;
  float x, y;
};

// Compares text and position only; angle, centring and size are checked by the tests that set
// them. The count is asserted first because the loop indexes both lists, and a failure there ends
// this helper, not the calling test.
void expect_lines(const std::vector<PlacedText> &got, const std::vector<Line> &want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].text, want[i].text) << "line " << i + 1;
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << "line " << i + 1;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << "line " << i + 1;
  }
}

// Lines are 0.016 apart and start 0.12 left of the viewport, 0.2 - 0.12 = 0.08. The top slot
// begins 0.032 below the upper edge and runs down.
TEST(ResolvTity, LinesArePlacedBySlot) {
  modd_tit::LTITDEF = true;
  // Viewport 0.2 to 0.8 across, 0.3 to 0.7 up.
  expect_lines(zephlot::tity_lines("CTITYT", 0.2f, 0.8f, 0.3f, 0.7f, "Z (m);km"),
               {{"Z (m)", 0.08f, 0.7f - 0.032f}, {"km", 0.08f, 0.7f - 0.048f}});
  expect_lines(zephlot::tity_lines("CTITYM", 0.2f, 0.8f, 0.3f, 0.7f, "one"), {{"one", 0.08f, 0.5f}});
  // The outer blanks are dropped before the text is split. A single line sits at mid-height, (0.3
  // + 0.7) / 2 = 0.5, but two lines begin one step below it.
  expect_lines(zephlot::tity_lines("CTITYM", 0.2f, 0.8f, 0.3f, 0.7f, "  a;b  "),
               {{"a", 0.08f, 0.5f - 0.016f}, {"b", 0.08f, 0.5f - 0.032f}});
  // The bottom slot is stacked so that its last line lands on the lower edge: with three lines the
  // first is at 0.3 + 2 x 0.016 = 0.332.
  expect_lines(zephlot::tity_lines("CTITYB", 0.2f, 0.8f, 0.3f, 0.7f, "a;b;c"),
               {{"a", 0.08f, 0.3f + 0.032f}, {"b", 0.08f, 0.3f + 0.016f}, {"c", 0.08f, 0.3f}});
  // Left of the frame: clamped to 0.
  expect_lines(zephlot::tity_lines("CTITYT", 0.1f, 0.9f, 0.1f, 0.9f, "T"), {{"T", 0.f, 0.9f - 0.032f}});
  // An empty text gives one empty line; another slot name draws nothing.
  expect_lines(zephlot::tity_lines("CTITYB", 0.2f, 0.8f, 0.3f, 0.7f, "   "), {{"", 0.08f, 0.3f}});
  EXPECT_TRUE(zephlot::tity_lines("CTITXL", 0.2f, 0.8f, 0.3f, 0.7f, "x").empty());
}

TEST(ResolvTity, SlotContentOverridesAndTurnedTitles) {
  // With LTITDEF true the built-in text was used as given; false lets the contents of the slots
  // decide.
  modd_tit::LTITDEF = false;
  modd_tit::CTITYT = fit("User;text", 40);
  // WHITE blanks the title but still places one empty line, and defaut in the next slot brings the
  // built-in text back. Any other content replaces it and is split at semicolons like a built-in
  // one.
  modd_tit::CTITYM = fit("WHITE", 40);
  modd_tit::CTITYB = fit("defaut", 40);
  expect_lines(zephlot::tity_lines("CTITYT", 0.2f, 0.8f, 0.3f, 0.7f, "built-in"),
               {{"User", 0.08f, 0.668f}, {"text", 0.08f, 0.652f}});
  expect_lines(zephlot::tity_lines("CTITYM", 0.2f, 0.8f, 0.3f, 0.7f, "built-in"), {{"", 0.08f, 0.5f}});
  expect_lines(zephlot::tity_lines("CTITYB", 0.2f, 0.8f, 0.3f, 0.7f, "built-in"), {{"built-in", 0.08f, 0.3f}});

  // A turned title stands 0.03 left of the viewport, 0.2 - 0.03 = 0.17, at the height given by
  // XYPOSTITYT. Its lines are not stepped down: both pieces get the same point.
  modd_resolvcar::L90TITYT = true;
  modd_tit::XYPOSTITYT = 0.55f;
  modd_tit::XSZTITYT = 0.02f;
  const auto turned = zephlot::tity_lines("CTITYT", 0.2f, 0.8f, 0.3f, 0.7f, "");
  expect_lines(turned, {{"User", 0.17f, 0.55f}, {"text", 0.17f, 0.55f}});
  EXPECT_FLOAT_EQ(turned[0].angle, 90.f);
  EXPECT_FLOAT_EQ(turned[0].centring, 0.f);
  EXPECT_FLOAT_EQ(turned[0].size, 0.02f);
  // A position set by the user replaces the computed 0.17.
  modd_tit::XPOSTITYT = 0.01f;
  EXPECT_FLOAT_EQ(zephlot::tity_lines("CTITYT", 0.2f, 0.8f, 0.3f, 0.7f, "")[0].x, 0.01f);
}

TEST(ResolvTity, MoreThanNineLinesAreCutWithAMessage) {
  modd_tit::LTITDEF = true;
  std::vector<PlacedText> placed;
  const auto out = fixtures::output_of(
      [&] { placed = zephlot::tity_lines("CTITYB", 0.2f, 0.8f, 0.3f, 0.7f, "1;2;3;4;5;6;7;8;9;10;11"); });
  // Eleven pieces are cut to nine before they are placed. The ninth, not the eleventh, is
  // therefore on the lower edge, and the first is at 0.3 + 8 x 0.016 = 0.428.
  ASSERT_EQ(placed.size(), 9u);
  EXPECT_EQ(placed[8].text, "9");
  EXPECT_FLOAT_EQ(placed[8].y, 0.3f);
  EXPECT_EQ(out.size(), 1u);
}

// ---------------------------------------------------------------------------

TEST(Datfile, DateTimeFileAndGroupTexts) {
  namespace fd = modd_files_diachro;
  std::tm t{};
  // Months count from 0, so 2 is March and prints as 03. The -1 lets mktime work out daylight
  // saving itself, so that the local hour comes back as 7 in whatever time zone the test runs.
  t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 7, t.tm_min = 8, t.tm_sec = 9, t.tm_isdst = -1;
  const std::time_t now = std::mktime(&t);
  fd::NBFILES = 2;
  fd::NUMFILES(1) = 4, fd::CFILEDIAS(1) = fit("first", 28);
  fd::NUMFILES(2) = 7, fd::CFILEDIAS(2) = fit("second", 28);
  // The file is looked up by its number, not by its place in the list: 7 is found in row 2 and
  // gives "second".
  fd::NUMFILECUR = 7;
  modd_resolvcar::CGROUP = fit("THM", 16);
  modd_type_and_lh::CTYPE = "CART";
  // The last extent is the number of processes. With two of them the group name is added; with one
  // it appears only for a mask.
  modd_alloc_fordiachro::XVAR.resize(1, 1, 1, 1, 1, 2);
  expect_lines(zephlot::datfile_texts(now),
               {{"05/03/24", 0.8f, 0.99f}, {"07H08M09", 0.99f, 0.99f}, {"second", 0.8f, 0.97f}, {"THM", 0.99f, 0.95f}});
  // One process, not a mask: no group name; no attached file of that
  // number: no file name.
  modd_alloc_fordiachro::XVAR.resize(1, 1, 1, 1, 1, 1);
  fd::NUMFILECUR = 9;
  expect_lines(zephlot::datfile_texts(now), {{"05/03/24", 0.8f, 0.99f}, {"07H08M09", 0.99f, 0.99f}});
  modd_type_and_lh::CTYPE = "MASK";
  EXPECT_EQ(zephlot::datfile_texts(now).back().text, "THM");
}

// ---------------------------------------------------------------------------

void parts(std::initializer_list<const char *> ops) {
  modd_expr::NMULTDIV.fill(0);
  int i = 0;
  for (const char *op : ops) {
    ++i;
    modd_resolvcar::NOPE(i) = *op ? 1 : 0;
    modd_resolvcar::CFACT(i) = fit(op, 20);
  }
  modd_resolvcar::NSUPERDIA = i;
}

TEST(Factimp, JoinedOperationTexts) {
  modd_type_and_lh::CTYPE = "CART";
  parts({"*1000", "+2.5E"});
  // Called twice because the text is rebuilt for each picture: a second call must not append to
  // the first one's result.
  for (int picture = 0; picture < 2; ++picture)
    expect_lines(zephlot::factimp_texts(), {{"*1000  +2.5E", 0.002f, 0.93f}});
  // A part with an expression factor but no operation adds nothing; a
  // factor follows its operation text without a blank.
  parts({"*2", "", "/3"});
  // Part 2 has a factor but no operation and is skipped, separator included. Part 3 gives "/3"
  // with "/EXPR2" directly behind it, and two blanks join it to "*2".
  modd_expr::NMULTDIV(2) = 1, modd_expr::CMULTDIV(2) = fit("*EXPR1", 6);
  modd_expr::NMULTDIV(3) = 2, modd_expr::CMULTDIV(3) = fit("/EXPR2", 6);
  expect_lines(zephlot::factimp_texts(), {{"*2  /3/EXPR2", 0.002f, 0.93f}});
  // No operation at all: nothing.
  parts({"", ""});
  modd_expr::NMULTDIV(2) = 0, modd_expr::NMULTDIV(3) = 0;
  EXPECT_TRUE(zephlot::factimp_texts().empty());
}

TEST(Factimp, OnePartDrawsItsTextFromTheDirective) {
  parts({"*1000"});
  modd_memcv::CDIRCUR = fit("THM_*1000_K_2", modd_memcv::CDIRCUR.size());
  // The operation is cut out of the directive from character 5 to character 9, counted from 1 with
  // both ends included: "*1000" in "THM_*1000_K_2".
  modd_resolvcar::NPARG = 5, modd_resolvcar::NPARD = 9;
  expect_lines(zephlot::factimp_texts(), {{"*1000", 0.99f, 0.032f}});
  // A single part keeps its operation at the lower right, and its factor goes to the upper left,
  // where joined texts stand. Once NOPE is 0 the factor takes the free place at the lower right.
  modd_expr::NMULTDIV(1) = 1, modd_expr::CMULTDIV(1) = fit("*EXPR1", 6);
  expect_lines(zephlot::factimp_texts(), {{"*1000", 0.99f, 0.032f}, {"*EXPR1", 0.002f, 0.93f}});
  modd_resolvcar::NOPE(1) = 0;
  expect_lines(zephlot::factimp_texts(), {{"*EXPR1", 0.99f, 0.032f}});
}

TEST(Factimp, LongTextsAreCutAtOneHundredCharacters) {
  // Six parts of 18 characters: 6 * 18 + 5 * 2 = 118 characters.
  const char *op = "*(1.234567890123)X";
  // The length limit depends on both the group type and LVARNPVUSER, so the same six parts are
  // used for all three results below.
  parts({op, op, op, op, op, op});
  modd_type_and_lh::CTYPE = "CART";
  modd_resolvcar::LVARNPVUSER = false;
  const auto texts = zephlot::factimp_texts();
  ASSERT_EQ(texts.size(), 1u);
  // The last ")" from position 100 - 18 = 82 on: the fifth text's, at 97.
  EXPECT_EQ(texts[0].text.size(), 101u);
  // The fifth text starts at 4 x 20 + 1 = 81 and its bracket is the 17th character, hence 97. One
  // character after the bracket is kept, so the result is 98 characters and three dots, 101 in
  // all.
  EXPECT_EQ(texts[0].text.substr(95), "3)X...");
  modd_type_and_lh::CTYPE = "MASK";
  const auto mask = zephlot::factimp_texts();
  // For a mask no bracket is looked for: 96 characters are kept and four dots fill up the hundred.
  EXPECT_EQ(mask[0].text.size(), 100u);
  EXPECT_EQ(mask[0].text.substr(96), "....");
  modd_type_and_lh::CTYPE = "CART";
  // With this flag on the text is not shortened, and all 118 characters come through.
  modd_resolvcar::LVARNPVUSER = true;
  EXPECT_EQ(zephlot::factimp_texts()[0].text.size(), 118u);
}

TEST(Factimp, OneHundredPartsStayWithinTheJoinedText) {
  modd_resolvcar::NSUPERDIA = 100;
  for (int i = 1; i <= 100; ++i) {
    modd_resolvcar::NOPE(i) = 1;
    // Operations of the full 20 characters with two blanks between them would make 100 x 20 + 99 x
    // 2 = 2198 characters even without the factors. The joined text stops at 500.
    modd_resolvcar::CFACT(i) = fit("*1234567890123456789", 20);
    modd_expr::NMULTDIV(i) = 1;
  }
  modd_type_and_lh::CTYPE = "CART";
  // Turns off the cut at one hundred characters, which would otherwise hide the limit of 500.
  modd_resolvcar::LVARNPVUSER = true;
  const auto texts = zephlot::factimp_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text.size(), 500u);
}

// ---------------------------------------------------------------------------

struct Window {
  int iinf, isup, jinf, jsup;
};

TEST(ResolvNijinfNijsup, BoundsComeInsideTheLoadedField) {
  // With these sizes the inner points are 2 to 11 and 2 to 9, while the loaded field has one more
  // on each side, 1 to 12 and 1 to 10. A bound of 0 means not given and takes the inner one
  // without a message.
  modd_dim1::NIMAX = 10, modd_dim1::NJMAX = 8;
  modd_type_and_lh::NIL = 1, modd_type_and_lh::NIH = 12, modd_type_and_lh::NJL = 1, modd_type_and_lh::NJH = 10;
  modd_resolvcar::LCH = true;
  modd_resolvcar::LCV = false;
  struct Case {
    // Each bound that is given is echoed with the loaded range, lower bounds before upper ones. A
    // lower bound of 13 is beyond 12, so it falls back to the inner value 2 and a second message
    // says so. A window of 9 to 4 is within range and is only turned round.
    Window given, expected;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {2, 11, 2, 9}, {}},
      {{1, 12, 1, 10}, {1, 12, 1, 10},
       {"  NIINF DEMANDE NIL NIH            1           1          12",
        "  NJINF DEMANDE NJL NJH            1           1          10",
        "  NISUP DEMANDE NIL NIH           12           1          12",
        "  NJSUP DEMANDE NJL NJH           10           1          10"}},
      {{13, 0, 0, 0}, {2, 11, 2, 9},
       {"  NIINF DEMANDE NIL NIH           13           1          12", "  NIINF MODIFIE            2"}},
      // A lower bound above the upper one: the bounds are exchanged.
      {{9, 4, 0, 0}, {4, 9, 2, 9},
       {"  NIINF DEMANDE NIL NIH            9           1          12",
        "  NISUP DEMANDE NIL NIH            4           1          12",
        "  NIINF > NISUP : bornes echangees           9           4"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.given.iinf) + " " + std::to_string(c.given.isup));
    // All four bounds are set again for each case, because the call overwrites them with its
    // results.
    modd_dim1::NIINF = c.given.iinf, modd_dim1::NISUP = c.given.isup;
    modd_dim1::NJINF = c.given.jinf, modd_dim1::NJSUP = c.given.jsup;
    const auto out = fixtures::output_of([] { zephlot::resolv_nijinf_nijsup(); });
    EXPECT_EQ(modd_dim1::NIINF, c.expected.iinf);
    EXPECT_EQ(modd_dim1::NISUP, c.expected.isup);
    EXPECT_EQ(modd_dim1::NJINF, c.expected.jinf);
    EXPECT_EQ(modd_dim1::NJSUP, c.expected.jsup);
    // The whole output is compared, so the order of the messages and the width of the numbers
    // count too.
    EXPECT_EQ(out, c.messages);
  }
}

TEST(ResolvNijinfNijsup, CrossSectionsTakeTheWholeFieldAndOtherRequestsNothing) {
  modd_type_and_lh::NIL = 3, modd_type_and_lh::NIH = 9, modd_type_and_lh::NJL = 2, modd_type_and_lh::NJH = 7;
  // A window strictly inside the loaded field in both directions, so that untouched bounds and
  // bounds widened to the field cannot be confused.
  modd_dim1::NIINF = 5, modd_dim1::NISUP = 6, modd_dim1::NJINF = 4, modd_dim1::NJSUP = 5;
  modd_resolvcar::LCH = false;
  modd_resolvcar::LCV = false;
  zephlot::resolv_nijinf_nijsup();
  EXPECT_EQ(modd_dim1::NIINF, 5);
  modd_resolvcar::LCV = true;
  // Both flags are on: the cross-section wins, and the bounds become those of the loaded field, 3
  // to 9 and 2 to 7, instead of the inner points.
  modd_resolvcar::LCH = true;
  zephlot::resolv_nijinf_nijsup();
  EXPECT_EQ(modd_dim1::NIINF, 3);
  EXPECT_EQ(modd_dim1::NISUP, 9);
  EXPECT_EQ(modd_dim1::NJINF, 2);
  EXPECT_EQ(modd_dim1::NJSUP, 7);
  // A cross-section request also switches the drawing flags to vertical.
  EXPECT_TRUE(modn_para::LVERTI);
  EXPECT_FALSE(modn_para::LHORIZ);
}

}  // namespace
