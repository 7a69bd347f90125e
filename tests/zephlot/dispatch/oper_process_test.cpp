// The dispatcher's entry: the record of what it was given (with its trace
// line), the parts with nothing to draw, the choice by group type, and the
// time-distance requests of 3-D fields that cannot be drawn.
#include "zephlot/dispatch/oper_process.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/graphics/package_errors.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

// The dispatcher's entry, the drawing abandoned where the graphics library,
// which is not open here, fails (as in the program): what the dispatcher
// recorded before is checked.
void oper_process(int kloop, const char *type) {
  try {
    zephlot::PictureGuard guard;
    zephlot::oper_process(kloop, type);
  } catch (const zephlot::GraphicsPackageError &) {
  }
}

// Part 2: processes 1 and 3, time range 2 to 6 by 2, levels 4 and 5, N 1.
void request() {
  zephlot::reset_request_state();
  rc::CGROUP = support::fit("THM", 16);
  rc::NBPROCDIA(2) = 2, rc::NPROCDIA(1, 2) = 1, rc::NPROCDIA(2, 2) = 3;
  rc::NBNDIA(2) = 1, rc::NNDIA(1, 2) = 1;
  rc::LTINCRDIA(2, 1) = true, rc::NBTIMEDIA(2, 1) = 3;
  rc::NTIMEDIA(1, 2, 1) = 2, rc::NTIMEDIA(2, 2, 1) = 6, rc::NTIMEDIA(3, 2, 1) = 2;
  rc::NBLVLKDIA(2, 1) = 2, rc::NLVLKDIA(1, 2, 1) = 4, rc::NLVLKDIA(2, 2, 1) = 5;
  al::XVAR.resize(2, 1, 5, 6, 1, 3);
  al::XVAR.fill(modn_ncar::XSPVAL);
  al::XVAR(1, 1, 1, 1, 1, 1) = -3.5f;
  al::XVAR(2, 1, 5, 6, 1, 3) = 42.f;
  modd_pt_for_ch_fordiachro::XU.deallocate();
  zephlot::clear_dispatch_records();
  al::LPBREAD = false;
}

TEST(OperProcess, RecordsWhatItWasGiven) {
  request();
  EXPECT_TRUE(fixtures::output_of([] { oper_process(2, "XXXX"); }).empty()) << "the line is a trace";
  EXPECT_FALSE(zephlot::dispatch_records().back().xvar.extremes) << "no line, no extremes computed";
  EXPECT_EQ(zephlot::dispatch_records().back().xvar.extents, (std::array<long, 6>{2, 1, 5, 6, 1, 3}));
  // Kept for checks without a line: the same extremes as the line prints.
  request();
  zephlot::keep_field_extremes(true);
  fixtures::output_of([] { oper_process(2, "XXXX"); });
  zephlot::keep_field_extremes(false);
  EXPECT_TRUE(zephlot::dispatch_records().back().xvar.extremes);
  EXPECT_FLOAT_EQ(zephlot::dispatch_records().back().xvar.min, -3.5f);
  EXPECT_FLOAT_EQ(zephlot::dispatch_records().back().xvar.max, 42.f);
  request();
  rc::NVERBIA = 1;
  const auto out = fixtures::output_of([] { oper_process(2, "CART"); });
  rc::NVERBIA = 0;
  ASSERT_GE(out.size(), 1u);
  EXPECT_EQ(out[0], "  oper_process : partie 2 THM CART P=1,3 T=2,4,6 K=4,5 N=1 XVAR(2,1,5,6,1,3) MIN=-3.5000000 "
                    "MAX=42.000000");
  ASSERT_EQ(zephlot::dispatch_records().size(), 1u);
  const zephlot::DispatchRecord &d = zephlot::dispatch_records().front();
  EXPECT_EQ(d.part, 2);
  EXPECT_EQ(d.type, "CART");
  EXPECT_EQ(d.times, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(d.xvar.extents, (std::array<long, 6>{2, 1, 5, 6, 1, 3}));
  EXPECT_FLOAT_EQ(d.xvar.min, -3.5f);
  EXPECT_FLOAT_EQ(d.xvar.max, 42.f);
  EXPECT_FALSE(d.xu.allocated);
  // A range with a negative step runs downwards.
  request();
  rc::NTIMEDIA(1, 2, 1) = 6, rc::NTIMEDIA(2, 2, 1) = 1, rc::NTIMEDIA(3, 2, 1) = -2;
  fixtures::output_of([] { oper_process(2, "XXXX"); });
  EXPECT_EQ(zephlot::dispatch_records().back().times, (std::vector<int>{6, 4, 2}));
  EXPECT_FALSE(al::LPBREAD);
}

// Part 2 asks for the level values START to END by STEP instead of its
// model levels.
void altitude_range(float start, float end, float step) {
  rc::NBLVLKDIA(2, 1) = 0;
  rc::LZINCRDIA(2) = true;
  rc::NBLVLZDIA(2) = 3;
  rc::XLVLZDIA(1, 2) = start, rc::XLVLZDIA(2, 2) = end, rc::XLVLZDIA(3, 2) = step;
}

TEST(OperProcess, APartWithNothingToDrawFails) {
  struct Case {
    void (*empty)();
    const char *what;
  };
  const Case cases[] = {
      {[] { rc::NBPROCDIA(2) = 0; }, "aucun processus"},
      {[] { rc::NBNDIA(2) = 0; }, "aucun indice N"},
      {[] { rc::NTIMEDIA(1, 2, 1) = 7; }, "aucun temps"},
      {[] { rc::NBLVLKDIA(2, 1) = -3; }, "aucun niveau"},
      // A range of level values that runs away from its end, as a reversed
      // range of model levels does.
      {[] { altitude_range(2000.f, 500.f, 500.f); }, "aucun niveau"},
      {[] { altitude_range(500.f, 2000.f, -500.f); }, "aucun niveau"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    request();
    c.empty();
    rc::CTITGAL = support::fit("OLD", 40);
    const auto out = fixtures::output_of([] { oper_process(2, "CART"); });
    EXPECT_EQ(rc::CTITGAL, std::string(40, ' ')) << "the entry resets come first";
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], std::string("  oper_process : rien a tracer pour la partie            2 : ") + c.what +
                          " selectionne (selection vide, intervalle inverse ou hors des donnees du groupe)");
    EXPECT_TRUE(al::LPBREAD);
  }
  // Level values stand in for model levels, and so does a range of them
  // that reaches its end.
  request();
  rc::NBLVLKDIA(2, 1) = 0;
  rc::NBLVLZDIA(2) = 2;
  fixtures::output_of([] { oper_process(2, "XXXX"); });
  EXPECT_FALSE(al::LPBREAD);
  for (const float step : {500.f, 0.f}) {
    request();
    altitude_range(500.f, 2000.f, step);
    fixtures::output_of([] { oper_process(2, "XXXX"); });
    EXPECT_FALSE(al::LPBREAD) << step;
  }
}

TEST(OperProcess, TheGroupTypeChoosesTheBranch) {
  struct Case {
    const char *type;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"cart", {}},  // not one of the seven: nothing drawn, nothing said
      // A MASK group of columns wider than one point: said, nothing drawn.
      {"MASK", {"  oper_process : colonnes de masques de            2 x            1 points : rien a tracer"}},
      // Balloons and aircraft drawn by no kind of theirs: said, nothing drawn.
      {"DRST", {"  oper_process : les colonnes du groupe DRST THM se tracent en _PV_, _PVT_, _PVKT_, _PVKT1_, _ZT_, "
                "_XT_, _YT_ ou _XY_ ; partie non tracee"}},
      {"RAPL", {"  oper_process : les colonnes du groupe RAPL THM se tracent en _PV_, _PVT_, _PVKT_, _PVKT1_, _ZT_, "
                "_XT_, _YT_ ou _XY_ ; partie non tracee"}},
      // Stations drawn by no kind of theirs (the request is none of _PV_,
      // _PVT_, _PVKT_, _PVKT1_): said, nothing drawn.
      {"SSOL", {"  oper_process : les stations du groupe SSOL THM se tracent en _PV_, _PVT_, _PVKT_ ou _PVKT1_ ; "
                "partie non tracee"}},
      {"RSPL", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    request();
    const auto out = fixtures::output_of([&] { oper_process(2, c.type); });
    EXPECT_EQ(out, c.lines);
    const std::string_view type(c.type);
    EXPECT_EQ(al::LPBREAD, !c.lines.empty() && type != "MASK" && type != "SSOL" && type != "DRST" && type != "RAPL");
    EXPECT_TRUE(modd_dispatch_work::work_arrays_released());
  }
  // The entry resets.
  request();
  rc::CTITGAL = support::fit("OLD", 40);
  rc::CTIMEC = support::fit("TIME = 1234", 16);
  rc::LXABSC = true;
  modd_pt_for_ch_fordiachro::NLOOPT = 5;
  oper_process(2, "SPQR");
  EXPECT_EQ(rc::CTITGAL, std::string(40, ' '));
  EXPECT_EQ(rc::CTIMEC, "TIME =          ");
  EXPECT_TRUE(logi::LOGI(4));
  EXPECT_EQ(modd_pt_for_ch_fordiachro::NLOOPT, 0);
  rc::LXABSC = false;
}

// A 5 x 4 x 3 field on a grid of as many points, one time.
void field_3d() {
  namespace lh = modd_type_and_lh;
  request();
  modd_dim1::NIMAX = 5, modd_dim1::NJMAX = 4, modd_dim1::NKMAX = 1;
  lh::NIL = 1, lh::NIH = 5, lh::NJL = 1, lh::NJH = 4, lh::NKL = 1, lh::NKH = 3;
  lh::LICP = lh::LJCP = false;
  al::XVAR.resize(5, 4, 3, 6, 1, 3);
  rc::LCH = true;
}

void window(int i1, int i2, int j1, int j2) {
  modd_dim1::NIINF = i1, modd_dim1::NISUP = i2, modd_dim1::NJINF = j1, modd_dim1::NJSUP = j2;
}

TEST(OperProcess, TimeDistanceRequestsThatCannotBeDrawnAreRefused) {
  struct Case {
    const char *what;
    bool along_x;
    int i1, i2, j1, j2;
    int levels;
    std::string reason;
  };
  const Case cases[] = {
      {"a 3 x 2 window", true, 2, 4, 2, 3, 1, "  Definissez correctement NIINF,NISUP,NJINF,NJSUP. Valeurs actuelles :"},
      {"one point", true, 2, 2, 3, 3, 1, "  La fenetre est reduite a un point"},
      {"_PXT_ on a column", true, 2, 2, 1, 3, 1, "  La fenetre est une colonne (NIINF=NISUP) : demandez _PYT_"},
      {"_PYT_ on a row", false, 1, 3, 2, 2, 1, "  La fenetre est une ligne (NJINF=NJSUP) : demandez _PXT_"},
      {"several levels", true, 1, 3, 2, 2, 2, "  Un seul niveau par diagramme temps-distance. Niveaux demandes :            2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    field_3d();
    rc::LPXT = c.along_x, rc::LPYT = !c.along_x;
    rc::NBLVLKDIA(2, 1) = c.levels;
    window(c.i1, c.i2, c.j1, c.j2);
    const auto out = fixtures::output_of([] { oper_process(2, "CART"); });
    rc::LPXT = rc::LPYT = false;
    const std::string head = c.along_x ? "  _PXT_ --> Profil horizontal // X f(t) demande"
                                       : "  _PYT_ --> Profil horizontal // Y f(t) demande";
    const auto at = std::find(out.begin(), out.end(), head);
    ASSERT_TRUE(at != out.end() && at + 1 != out.end());
    EXPECT_EQ(at[1].rfind(c.reason, 0), 0u) << at[1];
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(modd_dispatch_work::work_arrays_released());
  }
}

TEST(OperProcess, LevelTimeCurvesOfSuperposedPartsTakeOneProcessAndOneLevel) {
  field_3d();
  window(1, 5, 1, 4);
  rc::LPVKT = true;
  rc::NSUPERDIA = 3;
  rc::NBLVLKDIA(2, 1) = 1, rc::NLVLKDIA(1, 2, 1) = 2;  // one level, but two processes
  const auto out = fixtures::output_of([] { oper_process(2, "CART"); });
  rc::LPVKT = false;
  const auto at = std::find(out.begin(), out.end(), "  _PVKT_ (_PVKT1_)  SUPERPOSITIONS : ");
  EXPECT_EQ(std::vector<std::string>(at, out.end()), (std::vector<std::string>{"  _PVKT_ (_PVKT1_)  SUPERPOSITIONS : ",
                                           "          On ne peut definir de part de d'autre ",
                                           " de _ON_ qu'1 seul processus et 1 seul niveau",
                                           "  Nb de niveaux demandes   :            1",
                                           "  Nb de processus demandes :            2",
                                           "  *** MODIFIEZ VOTRE DIRECTIVE *** "}));
  EXPECT_FALSE(al::LPBREAD) << "a refused combination lets the next parts be drawn";
  EXPECT_TRUE(modd_dispatch_work::work_arrays_released());
}

TEST(OperProcess, AWindowOutsideTheLoadedFieldIsRefused) {
  const struct {
    int i1, i2, j1, j2;
    const char *message;
  } cases[] = {
      // Never set: the message does not blame the user's window.
      {0, 0, 0, 0, "  oper_process : fenetre NIINF,NISUP,NJINF,NJSUP non definie pour ce type de trace ; partie non tracee"},
      {1, 999, 1, 2, "  oper_process : la fenetre NIINF,NISUP,NJINF,NJSUP sort du champ charge ; partie non tracee"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.i2);
    field_3d();
    window(c.i1, c.i2, c.j1, c.j2);
    rc::LCH = false;  // no horizontal request: the window is not fitted
    const auto out = fixtures::output_of([] { oper_process(2, "CART"); });
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], c.message);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(modd_dispatch_work::work_arrays_released());
  }
}

}  // namespace
