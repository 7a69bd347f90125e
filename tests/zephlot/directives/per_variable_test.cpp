// The per-variable settings store and the lookups of the plot routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/directives/per_variable_lookups.hpp"
#include "zephlot/directives/per_variable_store.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace rc = modd_resolvcar;
using support::free_form;
using namespace zephlot;

// The store keeps names blank-padded to 100 characters, so an expected name needs the same padding
// to compare equal.
std::string name100(const std::string &n) { return support::fit(n, 100); }

// Every test starts from an empty store.
class PerVariable : public ::testing::Test {
 protected:
  // The store lives in namespace variables that outlast a test. Names, values and counters are
  // reset together because they describe the same entries: a counter left at 2 over emptied
  // vectors would announce entries that are gone. Global settings such as XISOREF and the trace
  // level NVERBIA are not reset here.
  void SetUp() override {
    for (auto *names : {&rc::CFTMN, &rc::CFTMX, &rc::CCOLI, &rc::CISOMN, &rc::CISOMX, &rc::CISOINT, &rc::CISOREF,
                        &rc::CISOLEVP})
      names->clear();
    for (auto *values : {&rc::XFTMN, &rc::XFTMX, &rc::XISOMN, &rc::XISOMX, &rc::XISOINT, &rc::XISOREFP})
      values->clear();
    rc::NCOLI.clear();
    rc::NLENP.clear();
    // Drops the level table itself, so that the first list loaded afterwards decides its size
    // again.
    rc::XISOLEVP.deallocate();
    rc::NBFTMN = rc::NBFTMX = rc::NBCOLI = rc::NBISOMN = rc::NBISOMX = rc::NBISOINT = rc::NBISOREF = 0;
    rc::NBISOLEVP = 0;
  }
};

// ---- Store.

TEST_F(PerVariable, RegistersSingleValuesByName) {
  struct Case {
    // Supplies the variable name, found between "_" and a "=", a blank or the end of the line. The
    // number written in it is not what gets stored: the value comes as a separate argument, which
    // is why "XPVKTCOL_TH=" can go with 4.5.
    std::string line;
    // Kind code that picks the list. For curves, 1 and 3 lead to the lower bounds here, 6 to the
    // upper bounds and 7 to the colours; for contours, 1 is the minimum, 3 the interval and 4 the
    // reference. The two loaders number their kinds differently.
    int code;
    float value;
    bool iso;  // loadmnmxint_iso, else loadmnmx_ft_pvkt
  };
  // Applied in turn; the lists are checked at the end.
  const std::vector<Case> cases = {
      {"XFTMIN_TH=270", 1, 270.f, false},
      {"XPVMIN_TH=280", 1, 280.f, false},    // the same lower-bound entry
      {"XPVKTMIN_RV=0.001", 3, 0.001f, false},  // "_" at the ninth character
      {"XFT1MAX_TH =5", 6, 5.f, false},      // the name ends at a blank
      {"XFTMIN=5", 1, 5.f, false},           // no "_": nothing stored
      {"XPVKTCOL_TH=", 7, 4.5f, false},      // colour, nearest integer
      {"XPVKTCOL_UM=", 7, 2.49f, false},
      {"XISOMIN_th=1", 1, 1.f, true},        // case is significant
      {"XISOMIN_TH=2", 1, 2.f, true},
      {"XISOMIN_TH=3", 1, 3.f, true},        // the last value wins
      {"XDIAINT_TH", 3, 0.5f, true},         // the name ends at the line's end
      {"XISOREF_TH=4", 4, 4.f, true},
      {"XISOMAX_TH=9", 5, 9.f, true},        // not a contour code
  };
  // The order of the cases matters, since a later value for the same name overwrites the earlier
  // one in place. The 1 passed to both loaders is the column where the keyword starts.
  for (const Case &c : cases) {
    if (c.iso) loadmnmxint_iso(c.line, 1, c.value, c.code);
    else loadmnmx_ft_pvkt(c.line, 1, c.value, c.code);
  }
  // Names and values share an index. TH takes the first slot with 270 and has it replaced by 280
  // through another keyword family, so RV comes second and the count stays at 2.
  EXPECT_EQ(rc::CFTMN, (std::vector<std::string>{name100("TH"), name100("RV")}));
  EXPECT_EQ(rc::XFTMN, (std::vector<float>{280.f, 0.001f}));
  EXPECT_EQ(rc::NBFTMN, 2);
  EXPECT_EQ(rc::CFTMX, std::vector<std::string>{name100("TH")});
  EXPECT_EQ(rc::NBFTMX, 1);
  // 4.5 becomes 5 and 2.49 becomes 2: a half is rounded away from zero, not to the even neighbour.
  EXPECT_EQ(rc::NCOLI, (std::vector<int>{5, 2}));
  EXPECT_EQ(rc::NBCOLI, 2);
  EXPECT_EQ(rc::CISOMN, (std::vector<std::string>{name100("th"), name100("TH")}));
  EXPECT_EQ(rc::XISOMN, (std::vector<float>{1.f, 3.f}));
  EXPECT_EQ(rc::NBISOMN, 2);
  EXPECT_EQ(rc::XISOINT, std::vector<float>{0.5f});
  EXPECT_EQ(rc::XISOREFP, std::vector<float>{4.f});
  // The line says XISOMAX_TH, but code 5 was passed with it. The code and not the keyword text
  // selects the list, so no maximum is stored.
  EXPECT_EQ(rc::NBISOMX, 0);
}

TEST_F(PerVariable, RefusesAMissingNameAndCutsAnOverlongOne) {
  auto out = fixtures::output_of([] { loadmnmxint_iso("XISOMIN_=5", 1, 5.f, 1); });
  EXPECT_EQ(out, std::vector<std::string>{free_form({" NOM DE VARIABLE ABSENT APRES ", "XISOMIN_",
                                                     " : VALEUR NON ENREGISTREE"})});
  EXPECT_EQ(rc::NBISOMN, 0);

  const std::string long_name(120, 'A');
  out = fixtures::output_of([&] { loadmnmxint_iso("XISOMIN_" + long_name + "=5", 1, 5.f, 1); });
  EXPECT_EQ(out.size(), 1u);
  ASSERT_EQ(rc::NBISOMN, 1);
  // Of the 120 letters 99 are kept, one fewer than the 100-character field holds, and the value is
  // still registered under the shortened name.
  EXPECT_EQ(support::trim_right(rc::CISOMN[0]), std::string(99, 'A'));
}

TEST_F(PerVariable, KeepsOneLevelListPerName) {
  using L = std::vector<float>;
  // Copies the list in column j, closing 9999 included, since NLENP counts it. NLENP is a vector
  // indexed from 0 and XISOLEVP an array indexed from 1, hence the j - 1 on one side only.
  const auto column = [](int j) {
    L v;
    for (int i = 1; i <= rc::NLENP[static_cast<std::size_t>(j - 1)]; ++i) v.push_back(rc::XISOLEVP(i, j));
    return v;
  };
  struct Case {
    std::string line;
    L levels;
    long rows;  // of the table afterwards
  };
  const std::vector<Case> cases = {
      {"XISOLEV_TH=1,2,3,9999.", {1, 2, 3, 9999}, 4},
      {"XISOLEV_TH=5,9999.", {5, 9999}, 4},
      {"XISOLEV_RV=1,2,3,4,5,9999.", {1, 2, 3, 4, 5, 9999}, 6},
      {"XISOLEV_TH=1,2,3,4,5,6,7,9999.", {1, 2, 3, 4, 5, 6, 7, 9999}, 8},
  };
  for (const Case &c : cases) loadxisolevp(c.line, 1, c.levels);
  EXPECT_EQ(rc::NBISOLEVP, 2);
  EXPECT_EQ(rc::CISOLEVP, (std::vector<std::string>{name100("TH"), name100("RV")}));
  // The table has a column for each name and as many rows as the longest list needs: seven levels
  // and the closing 9999 of the last TH list make 8.
  EXPECT_EQ(rc::XISOLEVP.extent(1), 8);
  EXPECT_EQ(column(1), cases[3].levels);
  EXPECT_EQ(column(2), cases[2].levels);  // kept through both rebuilds
  // The RV list has six entries, so row 7 lies behind its end. Rows added when the table grows for
  // another name must hold 9999 there, not leftover values.
  EXPECT_EQ(rc::XISOLEVP(7, 2), 9999.f);
}

// ---- Lookups.

TEST_F(PerVariable, KeyIsTheFirstWordOrTheWordAfterAMask) {
  // MASK is skipped only when a word follows it; standing alone it is the key itself. An empty
  // text gives an empty key.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"THM ALT=100", "THM"}, {"MASK THM", "THM"}, {"  RV", "RV"},
      {"MASK", "MASK"},       {"", ""},            {"UM   ", "UM"},
  };
  for (const auto &[text, key] : cases) {
    std::string name = text;
    EXPECT_EQ(per_variable_key(name), key) << text;
    // The call also shifts the caller's string to the left in place. Nothing is removed from it:
    // "MASK THM" keeps its MASK, although the key is THM.
    EXPECT_EQ(name, support::adjustl(text)) << text;
  }
}

TEST_F(PerVariable, CurveBoundsReportWhatIsRegistered) {
  // TH gets its lower bound through XFTMIN_ and its upper one through XPVMAX_. Both are found
  // below because the curve families share one store, and the messages name the XPVMIN_ form even
  // for a bound loaded with XFTMIN_.
  loadmnmx_ft_pvkt("XFTMIN_TH=1", 1, 1.f, 1);
  loadmnmx_ft_pvkt("XPVMAX_TH=9", 1, 9.f, 2);
  loadmnmx_ft_pvkt("XFTMIN_RV=2", 1, 2.f, 1);
  struct Case {
    std::string name;
    float lower, upper;
    bool ok;
    std::vector<std::string> out;
  };
  const std::vector<Case> cases = {
      {"TH ALT=10", 1.f, 9.f, true,
       {free_form({" MIN ENREGISTRE SOUS LA FORME XPVMIN_", "TH", " UTILISE: ", 1.f}),
        free_form({" MAX ENREGISTRE SOUS LA FORME XPVMAX_", "TH", " UTILISE: ", 9.f})}},
      {"RV", 2.f, -7.f, false,
       {free_form({" MIN ENREGISTRE SOUS LA FORME XPVMIN_", "RV", " UTILISE: ", 2.f}),
        free_form({" AUCUN MAX USER ENREGISTRE POUR :  ", "RV"}),
        free_form({" CALCUL AUTOMATIQUE DES BORNES POUR : ", "RV"})}},
      {"th", -7.f, -7.f, false,
       {free_form({" AUCUN MIN USER ENREGISTRE POUR :  ", "th"}),
        free_form({" AUCUN MAX USER ENREGISTRE POUR :  ", "th"}),
        free_form({" CALCUL AUTOMATIQUE DES BORNES POUR : ", "th"})}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    // -7 marks a bound that the lookup left alone. RV gets its lower bound 2 but keeps -7 as the
    // upper one, and LOK is then false, since it needs both bounds.
    float lower = -7.f, upper = -7.f;
    EXPECT_EQ(fixtures::output_of([&] { readmnmx_ft_pvkt(name, lower, upper); }), c.out);
    EXPECT_EQ(lower, c.lower);
    EXPECT_EQ(upper, c.upper);
    EXPECT_EQ(rc::LOK, c.ok);
  }
}

TEST_F(PerVariable, CurveColourIsZeroUntilRegistered) {
  // Starting from -1 shows that the lookup itself writes 0 for an unknown name. The last call
  // repeats this with 3 in the variable, so a colour found earlier does not carry over to the next
  // curve.
  int colour = -1;
  readcol_ft_pvkt("TH", colour);
  EXPECT_EQ(colour, 0);
  loadmnmx_ft_pvkt("XPVKTCOL_TH=", 1, 3.f, 7);
  // The key is the first word, here TH behind two blanks. The string is const, so this lookup
  // cannot shift the caller's text as per_variable_key does.
  const std::string group = "  TH MOYEN";
  readcol_ft_pvkt(group, colour);
  EXPECT_EQ(colour, 3);
  readcol_ft_pvkt("RV", colour);
  EXPECT_EQ(colour, 0);
}

TEST_F(PerVariable, ContourBoundsFallBackOnTheGlobalSettings) {
  const std::string none_min = free_form({" AUCUN MIN USER ENREGISTRE POUR :  ", "RV"});
  const std::string none_max = free_form({" AUCUN MAX USER ENREGISTRE POUR :  ", "RV"});
  const std::string none_int = free_form({" AUCUN INT USER ENREGISTRE POUR :  ", "RV"});
  const std::string globals = free_form({" UTILISATION DES VALEURS DE XISOMIN,XISOMAX,XDIAINT POUR : ", "RV"});
  const std::string forced = free_form({" NIMNMX FORCE A LA VALEUR -1"});
  const std::string nonzero = free_form({" AVEC NIMNMX = ", 1, " VOUS DEVEZ FOURNIR DANS XDIAINT (OU",
                                         " XDIAINT_PROCESSUS) UN INTERVALLE D'ISOCONTOURS NON NUL."});
  struct Case {
    std::string registered;  // directive lines registering values of RV
    int mode;
    float isomin, isomax, interval;
    int result_mode;
    float minimum, maximum, result_interval;
    std::vector<std::string> out;  // empty: not checked beyond the first lines
  };
  // In mode 1 an interval of 20 over the range 0 to 10 is refused: the mode turns to -1 and the
  // extremes stay at the caller's 0. Equal extremes 5 and 5 pass even with interval 0. In mode 0
  // an interval of 0 is refused, while modes 0 and 2 with interval 2 keep their mode and leave the
  // extremes alone.
  const std::vector<Case> cases = {
      {"", 1, 0.f, 10.f, 2.f, 1, 0.f, 10.f, 2.f, {none_min, none_max, none_int, globals}},
      {"", 1, 0.f, 10.f, 20.f, -1, 0.f, 0.f, 20.f,
       {none_min, none_max, none_int, globals, nonzero,
        free_form({" DANS XISOMIN (OU XISOMIN_PROCESSUS)  et XISOMAX (OU",
                   " XISOMAX_PROCESSUS) DES VALEURS EXTREMES D'ISOCONTOURS COHERENTES"}),
        free_form({" VALEURS ACTUELLES XISOMIN,XISOMAX,XDIAINT :", 0.f, 10.f, 0.f}), forced}},  // the setting XDIAINT
      {"", 1, 5.f, 5.f, 0.f, 1, 5.f, 5.f, 0.f, {none_min, none_max, none_int, globals}},
      {"", 0, 0.f, 10.f, 0.f, -1, 0.f, 0.f, 0.f,
       {none_min, none_max, none_int, globals,
        free_form({" AVEC NIMNMX = ", 0, " VOUS DEVEZ FOURNIR DANS XDIAINT (OU",
                   " XDIAINT_PROCESSUS) UN INTERVALLE D'ISOCONTOURS NON NUL."}),
        forced}},
      {"", 0, 0.f, 10.f, 2.f, 0, 0.f, 0.f, 2.f, {none_min, none_max, none_int, globals}},
      {"", 2, 0.f, 10.f, 2.f, 2, 0.f, 0.f, 2.f, {none_min, none_max, none_int, globals}},
      // All three registered: used as they stand, no test, no message.
      {"XISOMIN_RV=8 XISOMAX_RV=1 XDIAINT_RV=50", 1, 0.f, 10.f, 2.f, 1, 8.f, 1.f, 50.f, {}},
      // Not all three registered: the registered extremes give way to the
      // global ones, the interval comes from the caller.
      {"XISOMIN_RV=3 XISOMAX_RV=7", 1, 0.f, 10.f, 2.f, 1, 0.f, 10.f, 2.f, {none_int, globals}},
      // A registered interval with the global extremes.
      {"XDIAINT_RV=4", 1, 0.f, 10.f, 2.f, 1, 0.f, 10.f, 4.f, {none_min, none_max, globals}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.registered + " mode " + std::to_string(c.mode));
    // SetUp runs once for the whole test, so the entries of the previous case are removed here;
    // otherwise a registered interval would still be found by the cases after it.
    for (auto *names : {&rc::CISOMN, &rc::CISOMX, &rc::CISOINT}) names->clear();
    for (auto *values : {&rc::XISOMN, &rc::XISOMX, &rc::XISOINT}) values->clear();
    rc::NBISOMN = rc::NBISOMX = rc::NBISOINT = 0;
    // Registers the value written after KEY's "=" with kind code KIND.
    const auto load = [&](const std::string &key, int kind) {
      const auto at = c.registered.find(key);
      if (at == std::string::npos) return;
      // Searching for "=" from the keyword onwards picks the value that belongs to it. For
      // XISOMAX_ in the line with three keywords, find gives 13, stof reads the 1 behind the next
      // "=" and stops there, and the loader gets column 14, because it counts from 1.
      const float value = std::stof(c.registered.substr(c.registered.find('=', at) + 1));
      loadmnmxint_iso(c.registered, static_cast<int>(at) + 1, value, kind);
    };
    load("XISOMIN_", 1);
    load("XISOMAX_", 2);
    load("XDIAINT_", 3);
    rc::XISOMIN = c.isomin;
    rc::XISOMAX = c.isomax;
    std::string name = "RV";
    // The lookup changes its arguments, so it works on copies of the case. The extremes start at
    // 0, which is why a result of 0 in modes 0 and 2 means that they were not set.
    float minimum = 0.f, maximum = 0.f, interval = c.interval;
    int mode = c.mode;  // the setting NIMNMX itself
    // The complete output is compared in each case, so an empty list requires that nothing is
    // printed, as when the three values are registered.
    EXPECT_EQ(fixtures::output_of([&] { readmnmxint_iso(mode, name, minimum, maximum, interval); }), c.out);
    EXPECT_EQ(mode, c.result_mode);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(maximum, c.maximum);
    EXPECT_EQ(interval, c.result_interval);
  }
}

TEST_F(PerVariable, LevelListOfTheVariableOrTheGlobalOne) {
  std::array<float, 300> levels;
  // -1 marks entries that the lookup did not write, both in the list and in the count.
  levels.fill(-1.f);
  int count = -1;
  std::string name = "TH";
  // The global list ends at its first 9999, so filling it before setting two levels makes it
  // exactly 2 and 4, as the printed line shows.
  rc::XISOLEV.fill(9999.f);
  rc::XISOLEV(1) = 2.f;
  rc::XISOLEV(2) = 4.f;
  auto out = fixtures::output_of([&] { readxisolevp(name, count, levels); });
  // Without a list for TH the lookup prints the global levels but does not copy them: count and
  // levels keep their -1, and LISOLEVP being false tells the caller so.
  EXPECT_FALSE(rc::LISOLEVP);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(levels[0], -1.f);
  EXPECT_EQ(out, (std::vector<std::string>{
                     free_form({" AUCUNE VALEUR USER ENREGISTREE POUR : ", "TH", " sous la forme XISOLEV_PROC= "}),
                     free_form({" UTILISATION DES VALEURS DE XISOLEV= (si elles existent) POUR : ", "TH"}),
                     free_form({2.f, 4.f})}));

  const std::vector<float> given = {5.f, 9999.f};
  loadxisolevp("XISOLEV_TH=5,9999.", 1, given);
  out = fixtures::output_of([&] { readxisolevp(name, count, levels); });
  EXPECT_TRUE(rc::LISOLEVP);
  // The count includes the closing 9999, and entries behind it are not touched: levels[2] is still
  // -1.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(levels[0], 5.f);
  EXPECT_EQ(levels[1], 9999.f);
  EXPECT_EQ(levels[2], -1.f);
  EXPECT_EQ(out, (std::vector<std::string>{
                     free_form({" UTILISATION DES VALEURS ENREGISTREES sous la forme XISOLEV_PROC= "}),
                     free_form({" POUR : ", "TH"}), free_form({5.f})}));

  // A caller's list shorter than the stored one still ends with 9999.
  std::array<float, 1> one{};
  (void)fixtures::output_of([&] { readxisolevp(name, count, one); });
  // The stored list has two entries and the caller has room for one. The 9999 takes the place of
  // the level 5, so that a reader looking for the end still finds it.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(one[0], 9999.f);
}

TEST_F(PerVariable, LevelsAroundAReferenceIsoline) {
  using L = std::vector<float>;
  struct Case {
    std::string registered;  // reference and interval of RV, as "ref int" (empty: none)
    float isoref, diaint, field_min, field_max, interval;
    std::size_t size;
    L levels;
    float result_interval;
    std::string message;  // a line that must be printed, if any
  };
  // Levels lie at the reference plus or minus whole intervals, strictly inside the field. In the
  // first case the reference 0 is outside 1 to 9 and moves to (1 + 9) / 2 = 5; steps of 2 give 3
  // and 7, while 1 and 9 fall on the extremes and are left out.
  const std::vector<Case> cases = {
      // The global reference outside the field moves to mid-range.
      {"", 0.f, 2.f, 1.f, 9.f, 3.f, 300, {3, 5, 7}, 2.f, ""},
      // XDIAINT 0: the caller's interval.
      {"", 5.f, 0.f, 1.f, 9.f, 2.f, 300, {3, 5, 7}, 2.f, ""},
      {"ref int", 9.f, 2.f, 0.f, 10.f, 0.f, 300, {1, 3, 5, 7, 9}, 2.f, ""},
      {"ref int", 1.f, 2.f, 0.f, 10.f, 0.f, 300, {1, 3, 5, 7, 9}, 2.f, ""},
      // A field inside one interval of the reference: the reference alone.
      {"ref int", 5.f, 2.f, 4.f, 6.f, 0.f, 300, {5}, 2.f, ""},
      // Two levels: the reference first.
      {"ref int", 5.f, 2.f, 2.f, 6.f, 0.f, 300, {5, 3}, 2.f, ""},
      // Only the reference registered: the global reference (here outside
      // the field, so moved to mid-range) and XDIAINT.
      {"ref", 4.f, 2.f, 0.f, 10.f, 1.f, 300, {1, 3, 5, 7, 9}, 2.f, ""},
      // More levels than the list: the nearest to the reference.
      {"", 0.f, 1.f, -100.f, 100.f, 1.f, 5, {-2, -1, 0, 1, 2}, 1.f,
       free_form({" PLUS DE ", 5, " ISOLIGNES ENTRE LES EXTREMES DU CHAMP POUR : ", "RV", " ; SEULES LES ", 5,
                  " PLUS PROCHES DE LA REFERENCE SONT TRACEES"})},
      // No usable interval: the reference alone, reported.
      {"", 3.f, 0.f, 0.f, 10.f, 0.f, 300, {3}, 0.f,
       free_form({" INTERVALLE D'ISOCONTOURS NUL OU NEGATIF (", 0.f, ") POUR : ", "RV",
                  " ; SEULE L'ISOLIGNE DE REFERENCE EST TRACEE"})},
      {"", 3.f, -2.f, 0.f, 10.f, 0.f, 300, {3}, -2.f, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.registered + " " + std::to_string(c.isoref) + " " + std::to_string(c.diaint));
    rc::CISOREF.clear();
    rc::XISOREFP.clear();
    rc::CISOINT.clear();
    rc::XISOINT.clear();
    rc::NBISOREF = rc::NBISOINT = 0;
    rc::XISOREF = c.isoref;
    rc::XDIAINT = c.diaint;
    if (c.registered.find("ref") != std::string::npos) {
      loadmnmxint_iso("XISOREF_RV=", 1, c.isoref, 4);
      // Changing the global after registering shows which reference was used. With the interval
      // registered too, the registered one counts. With "ref" alone, 4 would give 2, 4, 6, 8, but
      // the expected 1, 3, 5, 7, 9 come from -50 being moved to 5.
      rc::XISOREF = -50.f;
    }
    if (c.registered.find("int") != std::string::npos) {
      loadmnmxint_iso("XDIAINT_RV=", 1, c.diaint, 3);
      // The global interval 7 differs from the registered 2, so the results show that the
      // registered interval takes precedence.
      rc::XDIAINT = 7.f;
    }
    // The size is the room offered to the lookup. Presetting 9999 lets the search below stop
    // behind the last level written; when the five places of the crowded case are full, it stops
    // at the end of the vector.
    std::vector<float> levels(c.size, 9999.f);
    std::string name = "RV";
    float interval = c.interval;
    const auto out = fixtures::output_of([&] { readrefint_iso(name, c.field_min, c.field_max, interval, levels); });
    L got(levels.begin(), std::find(levels.begin(), levels.end(), 9999.f));
    EXPECT_EQ(got, c.levels);
    // The interval used is handed back through the argument: XDIAINT normally, the caller's 2 when
    // XDIAINT is 0, and even the unusable -2 unchanged.
    EXPECT_EQ(interval, c.result_interval);
    if (!c.message.empty()) {
      EXPECT_NE(std::find(out.begin(), out.end(), c.message), out.end());
    }
  }
}

}  // namespace

namespace {

// The traces of the loaders and lookups.
TEST_F(PerVariable, TracesWithAHighTraceLevel) {
  // The trace level is a global that SetUp leaves alone, so it must go back to 0 at the end.
  // Otherwise the traces would appear in the output that other tests compare line by line.
  rc::NVERBIA = 6;
  const std::vector<float> first = {1.f, 9999.f}, second = {1.f, 2.f, 9999.f};
  auto out = fixtures::output_of([&] {
    loadxisolevp("XISOLEV_TH=1,9999.", 1, first);
    loadxisolevp("XISOLEV_TH=1,2,9999.", 1, second);
  });
  EXPECT_EQ(out.front(), free_form({" LOADXISOLEVP ", 2, " SIZE(PISOLEVP,1) ", 2}));
  // This line comes from the second call, which finds TH already registered and replaces its list;
  // the last line printed then shows the new levels with their 9999.
  EXPECT_NE(std::find(out.begin(), out.end(), free_form({" loadxisolev ap deja.. HCARIN(KIND+ILEN+1:KIND+JM) ", "TH"})),
            out.end());
  EXPECT_EQ(out.back(), free_form({1.f, 2.f, 9999.f}));

  std::string name = "RV";
  float interval = 1.f;
  std::vector<float> levels(4, 9999.f);
  // 50 is outside the field 0 to 10, so the reference becomes 5, and XDIAINT = 2 is used in place
  // of the caller's interval 1.
  rc::XISOREF = 50.f;
  rc::XDIAINT = 2.f;
  out = fixtures::output_of([&] { readrefint_iso(name, 0.f, 10.f, interval, levels); });
  EXPECT_NE(std::find(out.begin(), out.end(), free_form({"ISO REF calcule = ", 5.f})), out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), free_form({"IIMIN,IIMAX,II= ", 4, 3, 4})), out.end());
  EXPECT_EQ(out.back(), free_form({"II= ", 4}));
  // Inside the field 1, 3, 5, 7 and 9 would qualify, but there is room for four. The levels 1 and
  // 9 are equally far from 5, and the lower one is kept.
  EXPECT_EQ(levels, (std::vector<float>{1.f, 3.f, 5.f, 7.f}));
  rc::NVERBIA = 0;
}

}  // namespace
