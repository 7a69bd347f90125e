// Curve bounds, viewports, list and text settings and the per-variable
// keywords, through the interpreter on directive lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "tests/zephlot/directives/interpret.hpp"
#include "zephlot/directives/caresolv.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/main/convlo2up.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

using directives_test::interpret;
using directives_test::valeur;

namespace rc = modd_resolvcar;
namespace rd = modd_radar;
namespace nc = modn_ncar;
using support::free_form;



std::vector<float> given(const support::FArray<float, 1> &a) {
  return std::vector<float>(a.begin(), std::find(a.begin(), a.end(), 9999.f));
}

std::string list_of(int n, int first = 1) {
  std::string text;
  for (int k = 0; k < n; ++k) text += std::to_string(first + k) + ".,";
  return text + "9999.";
}

TEST(ListSettings, EchoesAndValuesOfTheCurveAndViewportSettings) {
  zephlot::inidef();
  struct Case {
    std::string line;
    std::vector<std::string> echoes;
  };
  const std::vector<Case> cases = {
      // Handler order, not line order.
      {"XVPTR=0.9 XVPTL=0.1", {valeur("XVPTL", 0.1f), valeur("XVPTR", 0.9f)}},
      {"XVPTXYT=0.8 XVPTPVB=0.2 XVPTFT1L=0.15 XVPTVT=0.7 XZTMAX=5000. XPVMINT=250.",
       {valeur("XPVMINT", 250.f), valeur("XZTMAX", 5000.f), valeur("XVPTVT", 0.7f), valeur("XVPTFT1L", 0.15f),
        valeur("XVPTPVB", 0.2f), valeur("XVPTXYT", 0.8f)}},
      {"XFT_ADTIM8=60. XFT1_ADTIM2=3600", {valeur("XFT_ADTIM8", 60.f), valeur("XFT1_ADTIM2", 3600.f)}},
      // Without "_" and a name: echoed, nothing stored.
      {"XFTMIN=5 XPVKTMAX=7", {valeur("XFTMIN", 5.f), valeur("XPVKTMAX", 7.f)}},
      // The per-variable form keeps the global XFT1MIN from the line.
      {"XFT1MIN_TH=5 XFT1MIN=3", {valeur("XFT1MIN", 5.f)}},
      {"XFT1MAX=40.", {valeur("XFT1MAX", 40.f)}},
      {"NSZRTRAJ=12", {free_form({" NSZRTRAJ FOURNI ", 12.f})}},
      // Several blocks on one line, in handler order: contour, curve,
      // viewport, text, trajectory label settings.
      {"NSZRTRAJ=9 CVARNPV1='A' XVPTXYT=0.5 XPVMIN_TH=1 XISOMIN_TH=2",
       {valeur("XISOMIN_", 2.f), valeur("XPVMIN", 1.f), valeur("XVPTXYT", 0.5f),
        free_form({" AV read CVARNPV1 ", std::string(22, ' ')}), free_form({" CVARNPV1 AP ", support::fit("A", 22)}),
        free_form({" NSZRTRAJ FOURNI ", 9.f})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(interpret(c.line), c.echoes);
  }
  EXPECT_EQ(nc::XVPTL, 0.1f);
  EXPECT_EQ(nc::XVPTPVB, 0.2f);
  EXPECT_EQ(rc::XVPTFT1L, 0.15f);
  EXPECT_EQ(rc::XFT_ADTIM8, 60.f);
  EXPECT_EQ(rc::XFT1MIN, 0.f);
  EXPECT_EQ(rc::XFT1MAX, 40.f);
  EXPECT_EQ(rc::NSZRTRAJ, 9.f);
  EXPECT_EQ(rc::NBFTMX, 0);  // XPVKTMAX=7 stored nothing
  // Lower bounds: TH from XFT1MIN_TH, replaced by XPVMIN_TH.
  EXPECT_EQ(rc::CFTMN, std::vector<std::string>{support::fit("TH", 100)});
  EXPECT_EQ(rc::XFTMN, std::vector<float>{1.f});
}

TEST(ListSettings, PerVariableContourKeywordsLeaveTheGlobalsAlone) {
  interpret("XISOMIN=1. XISOMAX=9. XDIAINT=2. XISOREF=5.");
  const auto out = interpret("XISOMIN_TH=5 XISOMIN_RV=1 XISOMIN=7 XISOMAX_TH=8 XDIAINT_TH=0.5 XDIAINT=3. "
                             "XISOREF_TH=2 XISOREF=4.");
  EXPECT_EQ(out, (std::vector<std::string>{valeur("XISOMIN_", 5.f), valeur("XISOMAX_", 8.f),
                                           valeur("XDIAINT_", 0.5f), valeur("XISOREF_", 2.f)}));
  EXPECT_EQ(rc::XISOMIN, 1.f);
  EXPECT_EQ(rc::XISOMAX, 9.f);
  EXPECT_EQ(rc::XDIAINT, 2.f);
  EXPECT_EQ(rc::XISOREF, 5.f);
  // Only the first occurrence of a keyword counts.
  EXPECT_EQ(rc::CISOMN, std::vector<std::string>{support::fit("TH", 100)});
  EXPECT_EQ(rc::XISOINT, std::vector<float>{0.5f});
}

TEST(ListSettings, ListsAndTheirCounts) {
  zephlot::inidef();
  const std::string cut7 = free_form({" ", "XPORTRAD1", " : LISTE DE", 7, " VALEURS ; SEULES LES", 6,
                                      " PREMIERES SONT RETENUES"});
  struct Case {
    std::string line;
    std::vector<std::string> echoes;
    std::vector<float> values;  // of the array checked below, before its 9999.
    int count;
  };
  // Each case checks one array and its count.
  const auto radar1 = [] { return std::make_pair(given(rd::XPORTRAD1), rd::NPORTRAD1); };
  const auto radar2 = [] { return std::make_pair(given(rd::XPORTRAD2), rd::NPORTRAD2); };
  const auto latlon = [] { return std::make_pair(given(nc::XLATCAR), nc::NLPCAR); };
  const auto part = [] { return std::make_pair(given(modd_traj3d::XXPART), modd_traj3d::NPART); };
  const auto colours = [] { return std::make_pair(given(modd_pvt::XPARCOLUV), modd_pvt::NBPARCOLUV); };
  struct Row {
    Case c;
    std::pair<std::vector<float>, int> (*actual)();
  };
  const std::vector<Row> rows = {
      {{"XPORTRAD2=50,100,150,9999.", {}, {50, 100, 150}, 3}, radar2},
      {{"XPORTRAD2=9999.", {}, {}, 0}, radar2},
      // Six ranges fill the table: no room, and no need, for the 9999.
      {{"XPORTRAD1=" + list_of(6), {}, {1, 2, 3, 4, 5, 6}, 6}, radar1},
      {{"XPORTRAD1=" + list_of(7), {cut7}, {1, 2, 3, 4, 5, 6}, 6}, radar1},
      // XLATCAR is applied after XLONCAR and sets the count last.
      {{"XLATCAR=45.,46.,9999. XLONCAR=5.,6.,7.,9999.", {}, {45, 46}, 2}, latlon},
      {{"XLATCAR=9999.", {}, {}, 0}, latlon},
      {{"XXPART=" + list_of(101),
        {free_form({" ", "XXPART", " : LISTE DE", 101, " VALEURS ; SEULES LES", 100, " PREMIERES SONT RETENUES"})},
        given([] {
          support::FArray<float, 1> a(100);
          for (int k = 1; k <= 100; ++k) a(k) = static_cast<float>(k);
          return a;
        }()),
        100},
       part},
      {{"XPARCOLUV=2.,5.,10.,9999.", {}, {2, 5, 10}, 3}, colours},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.c.line.substr(0, 60));
    EXPECT_EQ(interpret(r.c.line), r.c.echoes);
    const auto [values, count] = r.actual();
    EXPECT_EQ(values, r.c.values);
    EXPECT_EQ(count, r.c.count);
  }
  EXPECT_EQ(nc::XLONCAR(3), 7.f);
  EXPECT_EQ(rd::XPORTRAD1(6), 6.f);

  interpret("XISOLEV=0.,5.,10.,9999.");
  EXPECT_EQ(given(rc::XISOLEV), (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(rc::XISOLEV(300), 9999.f);
  // A per-variable level list leaves the global one alone.
  interpret("XISOLEV_TH=1.,2.,9999.");
  EXPECT_EQ(given(rc::XISOLEV), (std::vector<float>{0, 5, 10}));
  ASSERT_EQ(rc::NBISOLEVP, 1);
  EXPECT_EQ(rc::NLENP[0], 3);

  interpret("ICOLNOM=2,3,9999 ICOLSYM=4 NINDCOLUV=1,2,3,4");
  EXPECT_EQ(rc::NCOLNOM, 2);
  EXPECT_EQ(rc::ICOLNOM(3), 9999);
  EXPECT_EQ(rc::NCOLSYM, 1);
  EXPECT_EQ(modd_pvt::NBCOLUV, 4);
  interpret("XPOSNOM=0.,45.,9999. XSZSYM=0.02,9999.");
  EXPECT_EQ(given(rc::XPOSNOM), (std::vector<float>{0, 45}));
  EXPECT_EQ(given(rc::XSZSYM), std::vector<float>{0.02f});
}

TEST(ListSettings, PerVariableLevelListsAreCutAtOneHundredValues) {
  interpret("XISOLEV_TH=" + list_of(100));
  ASSERT_EQ(rc::NBISOLEVP, 1);
  EXPECT_EQ(rc::NLENP[0], 101);
  EXPECT_EQ(rc::XISOLEVP(100, 1), 100.f);
  EXPECT_EQ(rc::XISOLEVP(101, 1), 9999.f);

  const auto out = interpret("XISOLEV_RV=" + list_of(130));
  EXPECT_EQ(out, std::vector<std::string>{free_form(
                     {" XISOLEV_ : LISTE DE", 130, " VALEURS ; SEULES LES", 100, " PREMIERES SONT ENREGISTREES"})});
  ASSERT_EQ(rc::NBISOLEVP, 2);
  EXPECT_EQ(rc::NLENP[1], 101);
  EXPECT_EQ(rc::XISOLEVP(101, 2), 9999.f);
}

TEST(TextSettings, CurveNames) {
  const auto n22 = [](const std::string &t) { return support::fit(t, 22); };
  for (std::string *name : {&rc::CVARNPV1, &rc::CVARNPV2, &rc::CVARNPV3, &rc::CVARNPV12, &rc::CVARNPH2})
    *name = n22("");
  struct Case {
    std::string line;
    std::string v1, v2, v3, v12, h2;  // expected names afterwards
    std::vector<std::string> echoes;
  };
  const std::vector<Case> cases = {
      {"CVARNPV3='Temperature'", "", "", "Temperature", "", "", {}},
      {"CVARNPV3=''", "", "", "", "", "", {}},
      {"CVARNPV3='T' CVARNPV2='x'", "", "x", "T", "", "", {}},
      // Written without "=": reported, the name kept.
      {"CVARNPV3", "", "x", "T", "", "",
       {free_form({" ", "CVARNPV3", " : SIGNE = ABSENT APRES LE MOT-CLE ; TEXTE NON MODIFIE"})}},
      // Each keyword takes its own text.
      {"CVARNPV2='ABC' CVARNPV3='DEF' CVARNPH2='GHI'", "", "ABC", "DEF", "", "GHI", {}},
      // CVARNPV1 is also found inside CVARNPV12 and takes its text.
      {"CVARNPV12='W'", "W", "ABC", "DEF", "W", "GHI",
       {free_form({" AV read CVARNPV1 ", n22("")}), free_form({" CVARNPV1 AP ", n22("W")})}},
      {"CVARNPV12='W2' CVARNPV1='V'", "W2", "ABC", "DEF", "W2", "GHI",
       {free_form({" AV read CVARNPV1 ", n22("W")}), free_form({" CVARNPV1 AP ", n22("W2")})}},
      // Cut to 22 characters.
      {"CVARNPV2='ABCDEFGHIJKLMNOPQRSTUVWXYZ'", "W2", "ABCDEFGHIJKLMNOPQRSTUV", "DEF", "W2", "GHI", {}},
      // No quoted text right after the "=": the name is cleared.
      {"CVARNPV2=ABC CVARNPV3='Z'", "W2", "", "Z", "W2", "GHI", {}},
      // An opening quote without its closing quote: nothing stored.
      {"CVARNPV3='Open", "W2", "", "Z", "W2", "GHI",
       {free_form({" ", "CVARNPV3", " : APOSTROPHE FERMANTE ABSENTE ; TEXTE NON MODIFIE"})}},
      // The name after the handler is shown whatever the handler did.
      {"CVARNPV1 'X'", "W2", "", "Z", "W2", "GHI",
       {free_form({" ", "CVARNPV1", " : SIGNE = ABSENT APRES LE MOT-CLE ; TEXTE NON MODIFIE"}),
        free_form({" CVARNPV1 AP ", n22("W2")})}},
      {"CVARNPV1=''", "", "", "Z", "W2", "GHI", {free_form({" CVARNPV1 AP ", n22("")})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(interpret(c.line), c.echoes);
    EXPECT_EQ(rc::CVARNPV1, n22(c.v1));
    EXPECT_EQ(rc::CVARNPV2, n22(c.v2));
    EXPECT_EQ(rc::CVARNPV3, n22(c.v3));
    EXPECT_EQ(rc::CVARNPV12, n22(c.v12));
    EXPECT_EQ(rc::CVARNPH2, n22(c.h2));
  }
}

TEST(TextSettings, NamesAndMarkersOfNamedPoints) {
  const auto n20 = [](const std::string &t) { return support::fit(t, 20); };
  struct Case {
    std::string line;
    std::vector<std::string> names;  // given names (NOMCAR of them)
    std::vector<std::string> echoes;
  };
  const std::string unclosed =
      free_form({" ", "CNOMCAR", " : GUILLEMET OU APOSTROPHE NON FERME ; LISTE NON ENREGISTREE"});
  const std::vector<Case> cases = {
      {"CNOMCAR=PARIS,LYON,9999.", {"PARIS", "LYON"},
       {free_form({" NOMCAR CNOMCAR ", 2}), free_form({n20("PARIS"), n20("LYON")})}},
      {"CNOMCAR=PARIS,LYON", {"PARIS", "LYON"}, {}},
      {"CNOMCAR=9999.", {}, {free_form({" NOMCAR CNOMCAR ", 0}), free_form({})}},
      // Quoted names keep their blanks and commas; a long name is cut.
      {"CNOMCAR='Saint Etienne','A,B', 'Aix-en-Provence-la-Belle',9999.",
       {"Saint Etienne", "A,B", "Aix-en-Provence-la-B"}, {}},
      // Read from CNOMCAR's own "=", not the first of the line; the list
      // ends at the first name that no comma follows.
      {"XSZNOM=0.02,9999. CNOMCAR=NICE,,TOULON XPOSNOM=0.,9999.", {"NICE", "", "TOULON"}, {}},
      // Nothing stored: the earlier names stay.
      {"CNOMCAR='Paris,LYON", {"NICE", "", "TOULON"}, {unclosed}},
      {"CNOMCAR PARIS", {"NICE", "", "TOULON"},
       {free_form({" ", "CNOMCAR", " : SIGNE = ABSENT APRES LE MOT-CLE ; LISTE NON ENREGISTREE"})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    const auto out = interpret(c.line);
    if (!c.echoes.empty()) {
      EXPECT_EQ(out, c.echoes);
    }
    ASSERT_EQ(rc::NOMCAR, static_cast<int>(c.names.size()));
    for (int k = 1; k <= rc::kMaxPoints; ++k)
      EXPECT_EQ(rc::CNOMCAR(k), n20(k <= rc::NOMCAR ? c.names[static_cast<std::size_t>(k - 1)] : ""));
  }
  EXPECT_EQ(rc::XPOSNOM(1), 0.f);

  // More than 400 names: cut at the table.
  std::string many = "CNOMCAR=";
  for (int k = 1; k <= 405; ++k) many += "P" + std::to_string(k) + ",";
  const auto out = interpret(many + "9999.");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], free_form({" ", "CNOMCAR", " : LISTE DE", 405, " VALEURS ; SEULES LES", 400,
                               " PREMIERES SONT RETENUES"}));
  EXPECT_EQ(out[1], free_form({" NOMCAR CNOMCAR ", 400}));
  EXPECT_EQ(rc::CNOMCAR(400), n20("P400"));

  // Markers: one character each, "." behind the ones given.
  EXPECT_EQ(interpret("CSYMCAR=X,'O'"),
            (std::vector<std::string>{free_form({" NSYMCAR CSYMCAR ", 2}), free_form({"X", "O"})}));
  EXPECT_EQ(rc::NSYMCAR, 2);
  EXPECT_EQ(rc::CSYMCAR(1), "X");
  EXPECT_EQ(rc::CSYMCAR(2), "O");
  EXPECT_EQ(rc::CSYMCAR(3), ".");
  EXPECT_EQ(rc::CNOMCAR(1), n20("P1"));  // CSYMCAR leaves the names alone

  rc::NVERBIA = 1;
  const auto traced = interpret("CSYMCAR=+");
  rc::NVERBIA = 0;
  const auto has = [&](const std::string &l) { return std::find(traced.begin(), traced.end(), l) != traced.end(); };
  EXPECT_TRUE(has(free_form({" *** CARESOLV  ILENC YCARIN(1:ILENC) ", 9, "CSYMCAR=+"})));
  EXPECT_TRUE(has(free_form({" NSYMCAR CSYMCAR YCARIN(JM:ILENC)  ", 1, 9, 9})));
  EXPECT_TRUE(has(free_form({"+"})));
}

TEST(TextSettings, TitlesOfFt1CurvesAndRadarMarkers) {
  EXPECT_TRUE(interpret("CFT1TIT12='Temperature' CSYMRAD2='*' CFT1TIT1='U'").empty());
  EXPECT_EQ(rc::CFT1TIT1, "Temperatur") << "keyword 1 is found inside its sibling";
  EXPECT_EQ(rc::CFT1TIT12, "Temperatur");
  EXPECT_EQ(rd::CSYMRAD2, "*");
  EXPECT_EQ(rd::CSYMRAD1, "+");
}

// Directives reach the interpreter upper-cased, except the variable name
// written after a per-variable key and the whole line of a point-name
// directive: those keep the case they were typed in, and a name matches
// only when typed in the case of the field it is meant for.
TEST(TextSettings, TypedCaseOfVariableAndPointNames) {
  const auto through_the_loop = [](std::string typed) {
    std::string upper;
    zephlot::convlo2up(typed, upper);
    return interpret(std::string(support::trim_right(upper)));
  };
  rc::CISOMN.clear();
  rc::XISOMN.clear();
  rc::NBISOMN = 0;
  through_the_loop("xisomin_Th=2 xisomin=4");
  ASSERT_EQ(rc::NBISOMN, 1);
  EXPECT_EQ(rc::CISOMN[0], support::fit("Th", 100));
  EXPECT_EQ(rc::XISOMIN, 0.f);
  rc::XISOMAX = 10.f;
  std::string field = "TH";
  // Contour mode 2 keeps the minimum found (or the caller's 0).
  float minimum = 0.f, maximum = 0.f, interval = 2.f;
  int mode = 2;
  (void)fixtures::output_of([&] { zephlot::readmnmxint_iso(mode, field, minimum, maximum, interval); });
  EXPECT_EQ(minimum, 0.f);  // "Th" is not "TH"
  field = "Th";
  (void)fixtures::output_of([&] { zephlot::readmnmxint_iso(mode, field, minimum, maximum, interval); });
  EXPECT_EQ(minimum, 2.f);

  through_the_loop("cnomcar=Paris,'Lyon'");
  EXPECT_EQ(rc::NOMCAR, 2);
  EXPECT_EQ(rc::CNOMCAR(1), support::fit("Paris", 20));
  EXPECT_EQ(rc::CNOMCAR(2), support::fit("Lyon", 20));
}

}  // namespace
