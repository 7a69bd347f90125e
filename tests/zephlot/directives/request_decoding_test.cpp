// Decoding of the plot request a directive line carries: the parts, their
// groups, files, kinds and modifiers, the separators and the limits of the
// tables.
#include "zephlot/directives/request_decoding.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/carmemory.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace ex = modd_expr;

// Decodes LINE as the interpreter hands it over: blank groups, reset
// state, the line left-adjusted in 2400 columns; INDIM the column of the
// first settings keyword. Returns what was printed.
std::vector<std::string> decode(const std::string &line, int indim = 999) {
  rc::CGROUP.assign(16, ' ');
  rc::CGROUPS.fill(std::string(16, ' '));
  modd_alloc_fordiachro::LPBREAD = false;
  zephlot::reset_request_state();
  std::string ycarin = support::fit(line, 2400);
  return fixtures::output_of([&] { zephlot::decode_request(ycarin, indim); });
}

std::string group(int j) { return std::string(support::trim_right(rc::CGROUPS(j))); }
std::string part(int j) { return std::string(support::trim_right(rc::CARSUP(j))); }
bool has_line(const std::vector<std::string> &out, const std::string &text) {
  for (const std::string &l : out)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// Every N column of part J holds the same time and model-level selection.
void expect_all_columns(int j, bool all_times, bool all_levels) {
  for (int n = 1; n <= rc::kNColumns; ++n) {
    ASSERT_EQ(rc::LTIMEDIALL(j, n), all_times) << "column " << n;
    ASSERT_EQ(rc::LVLKDIALL(j, n), all_levels) << "column " << n;
  }
}

TEST(RequestDecoding, OnePartRequests) {
  struct Case {
    std::string line;
    int indim;
    std::string group;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"UM", 999, "UM",
       [] {
         EXPECT_TRUE(rc::LPROCDIALL(1));
         EXPECT_TRUE(rc::LNDIALL(1));
         expect_all_columns(1, true, true);
         EXPECT_TRUE(rc::LCH);
         ASSERT_TRUE(modd_mask3d::LXYZT.allocated());
         EXPECT_EQ(modd_mask3d::LXYZT.size(), 1u);
         EXPECT_FALSE(rc::LUMVMPVT(1));
       }},
      // A setting after the group: the group is the text in front of it.
      {"UM XISOMIN=0.", 4, "UM", [] { EXPECT_TRUE(rc::LPROCDIALL(1)); }},
      {"ZS", 999, "ZSBIS", [] {}},
      {"ZSMT", 999, "ZSMTBIS", [] {}},
      {"ZSMT_K_1", 999, "ZSMT", [] { EXPECT_EQ(rc::NLVLKDIA(1, 1, 1), 1); }},
      {"ZS_K_1", 999, "ZSBIS", [] {}},
      {"UM_PV__P_1", 999, "UM",
       [] {
         EXPECT_TRUE(rc::LPV);
         EXPECT_FALSE(rc::LCH);
         EXPECT_EQ(rc::NBPROCDIA(1), 1);
         EXPECT_EQ(rc::NPROCDIA(1, 1), 1);
         expect_all_columns(1, true, true);
       }},
      {"UM_CV__K_2", 999, "UM",
       [] {
         EXPECT_TRUE(rc::LCH);
         EXPECT_TRUE(rc::LCV);
         EXPECT_EQ(rc::NHISTORY(1), 3);
       }},
      // Levels of another kind select no model level.
      {"TH_PR_850,500", 999, "TH",
       [] {
         EXPECT_TRUE(rc::LPR);
         EXPECT_TRUE(rc::LCH);
         EXPECT_EQ(rc::NHISTORY(1), 2);
         EXPECT_EQ(rc::NBLVLZDIA(1), 2);
         EXPECT_EQ(rc::XLVLZDIA(1, 1), 850.f);
         EXPECT_EQ(rc::XLVLZDIA(2, 1), 500.f);
         expect_all_columns(1, true, false);
       }},
      {"SVT_SV3_0.5", 999, "SVT",
       [] {
         EXPECT_TRUE(modd_mask3d::LSV3);
         EXPECT_EQ(rc::NHISTORY(1), 0);
         EXPECT_EQ(rc::XLVLZDIA(1, 1), 0.5f);
       }},
      {"UM_TK_300_T_TIME2", 999, "UM",
       [] {
         EXPECT_TRUE(rc::LTK);
         EXPECT_EQ(rc::XLVLZDIA(1, 1), 300.f);
         EXPECT_EQ(rc::NTIMEDIA(1, 1, 100), 2);
         expect_all_columns(1, false, false);
       }},
      {"UMVM_K_2_UMVM__XYZ_", 999, "UMVM",
       [] {
         EXPECT_TRUE(rc::LUMVMPVT(1));
         EXPECT_TRUE(modd_mask3d::LXYZT(1));
       }},
      {"MASK_N_2_MASKCUM_", 999, "MASK",
       [] {
         EXPECT_TRUE(rc::LCNCUM);
         EXPECT_FALSE(rc::LCN) << "_MASK_ is not inside _MASKCUM_";
         EXPECT_EQ(rc::NNDIA(1, 1), 2);
         EXPECT_FALSE(rc::LNDIALL(1));
       }},
      // Tokens inside a quoted file name are no tokens.
      {"UM_K_2_FILE1_'run_T_1'", 999, "UM",
       [] {
         expect_all_columns(1, true, false);
         EXPECT_FALSE(rc::LSUPERDIA);
       }},
      {"UM_FILE1_'exp_ON_(a)'", 999, "UM", [] { EXPECT_EQ(rc::NOPE(1), 0); }},
      // A part that begins with a token has no group.
      {"_K_2", 999, "", [] { EXPECT_EQ(rc::NSUPERDIA, 1); }},
      // Modifiers.
      {"UM(273.15)_K_2", 999, "UM",
       [] {
         EXPECT_EQ(rc::NOPE(1), 1);
         EXPECT_FLOAT_EQ(rc::XCONSTANTE(1), 273.15f);
         EXPECT_EQ(support::trim_right(rc::CFACT(1)), "UM(273.15)");
         EXPECT_EQ(rc::NLVLKDIA(1, 1, 1), 2);
         EXPECT_EQ(ex::NMULTDIV(1), 0);
       }},
      {"UM(*2)", 999, "UM",
       [] {
         EXPECT_EQ(rc::NOPE(1), 2);
         EXPECT_EQ(rc::XCONSTANTE(1), 2.f);
         EXPECT_EQ(rc::NPARG, 3);
         EXPECT_EQ(rc::NPARD, 6);
       }},
      {"TH(LOG)", 999, "TH", [] { EXPECT_EQ(rc::NOPE(1), 3); }},
      {"UM(*EXPR2)", 999, "UM",
       [] {
         EXPECT_EQ(rc::NOPE(1), 0);
         EXPECT_EQ(ex::NMULTDIV(1), 1);
         EXPECT_EQ(ex::CMULTDIV(1), "*EXPR2");
       }},
      {"UM(2.)(/EXPR1)_K_2", 999, "UM",
       [] {
         EXPECT_EQ(rc::NOPE(1), 1);
         EXPECT_EQ(rc::XCONSTANTE(1), 2.f);
         EXPECT_EQ(ex::NMULTDIV(1), 2);
         EXPECT_EQ(ex::CMULTDIV(1), "/EXPR1");
         EXPECT_EQ(rc::NLVLKDIA(1, 1, 1), 2);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    const auto out = decode(c.line, c.indim);
    EXPECT_EQ(rc::NSUPERDIA, 1);
    EXPECT_EQ(group(1), c.group);
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    c.check();
  }
}

TEST(RequestDecoding, TheMultiplyModifierOfALineWithoutTokensIsTraced) {
  const auto out = decode("UM(*2)");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "  **Caresolv IETOILE+1+NPARG            6");
  EXPECT_TRUE(decode("UM(*2)_K_1").size() == 0u) << "only in a line without tokens";
}

TEST(RequestDecoding, LinesThatCarryNoRequest) {
  // A line that begins with a setting, a blank line.
  for (const auto &[line, indim] : std::vector<std::pair<std::string, int>>{{"XISOMIN=0. UM", 1}, {"", 999}}) {
    SCOPED_TRACE(line);
    const auto out = decode(line, indim);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(rc::NSUPERDIA, 0);
    EXPECT_EQ(group(1), "");
  }
}

TEST(RequestDecoding, WithLpatchTheProcessTokenIsPartOfTheName) {
  rc::LPATCH = true;
  decode("GR_P_1_K_2");
  rc::LPATCH = false;
  EXPECT_EQ(group(1), "GR_P_1");
  EXPECT_TRUE(rc::LPROCDIALL(1));
  EXPECT_EQ(rc::NLVLKDIA(1, 1, 1), 2);
}

TEST(RequestDecoding, TheRequestMemoryRepeatsTheWholeSelectionOfABareGroup) {
  decode("UM");
  std::string recalled(2400, ' ');
  zephlot::carmemory(recalled, 2);
  EXPECT_EQ(support::trim_right(recalled), "_P_PROCALL_T_TIMEALL_N_NALL_K_LVLKALL");
  // A request with tokens records the length of its first group (3 here),
  // which the recall then cuts off the remembered line.
  decode("THT_K_2");
  zephlot::carmemory(recalled, 2);
  EXPECT_EQ(support::trim_right(recalled), "P_PROCALL_T_TIMEALL_N_NALL_K_LVLKALL");
}

TEST(RequestDecoding, SeparatorsCutTheLineIntoParts) {
  decode("UM_K_2_ON_VM_K_3");
  EXPECT_EQ(rc::NSUPERDIA, 2);
  EXPECT_TRUE(rc::LSUPERDIA);
  EXPECT_EQ(group(1), "UM");
  EXPECT_EQ(group(2), "VM");
  EXPECT_EQ(part(1), "UM_K_2");
  EXPECT_EQ(part(2), "VM_K_3");
  EXPECT_EQ(rc::NLVLKDIA(1, 2, 1), 3);
  EXPECT_EQ(rc::NUMPM(1), 0);
  EXPECT_EQ(rc::NUMPM(2), 3);
  EXPECT_EQ(rc::NBPM, 2);
  EXPECT_EQ(rc::NBPMT, 0);
  EXPECT_FALSE(rc::LPLUS);
  EXPECT_FALSE(rc::LMINUS);
  EXPECT_EQ(modd_mask3d::LXYZT.size(), 2u);

  decode("TH_K_2_MINUS_TH_K_3_PLUS_UM_K_2");
  EXPECT_EQ(rc::NSUPERDIA, 3);
  EXPECT_TRUE(rc::LMINUS);
  EXPECT_FALSE(rc::LPLUS);
  EXPECT_EQ(rc::NBPM, 3);
  EXPECT_EQ(rc::NUMPM(2), 2);
  EXPECT_EQ(rc::NUMPM(3), 1);
  EXPECT_EQ(rc::NBPMT, 2);
  EXPECT_EQ(group(3), "UM");

  decode("UM_K_2_PLUS_VM_K_2");
  EXPECT_TRUE(rc::LPLUS);
  EXPECT_FALSE(rc::LMINUS);

  // Blanks behind a separator.
  decode("UM_K_2_ON_ VM_K_2_ON_ WM_K_2");
  EXPECT_EQ(rc::NSUPERDIA, 3);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(part(j), std::string(1, "UVW"[j - 1]) + "M_K_2");

  // Parts without tokens are whole groups.
  decode("UM_ON_VM(*2)");
  EXPECT_EQ(group(1), "UM");
  EXPECT_EQ(group(2), "VM");
  EXPECT_EQ(rc::NOPE(2), 2);
  expect_all_columns(2, true, true);
}

TEST(RequestDecoding, PartsReadFromTheFileMadeCurrentLast) {
  modd_files_diachro::NUMFILECUR = 3;
  decode("UM_K_2_ON_VM_K_3");
  EXPECT_EQ(rc::NFILESCUR(1), 3);
  EXPECT_EQ(rc::NFILESCUR(2), 3);
  // A request without tokens keeps the file of the previous request...
  modd_files_diachro::NUMFILECUR = 4;
  decode("UM");
  EXPECT_EQ(rc::NFILESCUR(1), 3);
  // ... and takes the current file when there was none.
  rc::NFILESCUR(1) = 0;
  decode("UM");
  EXPECT_EQ(rc::NFILESCUR(1), 4);
}

TEST(RequestDecoding, SoundingPointByGridIndicesMustLieOnTheGrid) {
  modd_dim1::NIMAX = 5;
  modd_dim1::NJMAX = 4;
  rc::XIRS = -999.f;
  for (const std::string token : {"_RS_", "_RS1_"}) {
    SCOPED_TRACE(token);
    rc::NIRS = 0;
    rc::NJRS = 3;
    auto out = decode("TH" + token + "T_3600");
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], "  INDICES HORIZONTAUX (NIRS,NJRS) DU PROFIL VERTICAL INCORRECTS           0           3");
    EXPECT_EQ(out[1], "  ENTREZ LEURS VALEURS AVANT DE DEMANDER 1 RS ");
    EXPECT_EQ(group(1), "TH") << "the decoding goes on";
    EXPECT_EQ(rc::XTIMEDIA(1, 1, 1), 3600.f);
    EXPECT_FALSE(rc::LCH);
    EXPECT_TRUE(token == "_RS_" ? rc::LRS : rc::LRS1);

    rc::NIRS = 7;  // 5 + two halo points
    rc::NJRS = 6;
    out = decode("TH" + token + "T_3600");
    EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
    EXPECT_TRUE(out.empty());
  }
  rc::XIRS = 45.f;  // given by latitude and longitude: not checked here
  rc::NIRS = 0;
  decode("TH_RS_");
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
}

TEST(RequestDecoding, RequestsTheTablesCannotHoldAreDropped) {
  auto parts = [](int n) {
    std::string line = "UM_K_1";
    for (int j = 2; j <= n; ++j) line += "_ON_UM_K_1";
    return line;
  };
  // 99 parts fit (NUMPM has one entry per part).
  decode(parts(99));
  EXPECT_EQ(rc::NSUPERDIA, 99);
  EXPECT_EQ(rc::NUMPM(99), 3);
  EXPECT_EQ(group(99), "UM");

  auto expect_dropped = [](const std::vector<std::string> &out, const std::string &message) {
    EXPECT_TRUE(has_line(out, message)) << (out.empty() ? "" : out.back());
    EXPECT_EQ(rc::NSUPERDIA, 0);
    EXPECT_EQ(group(1), "");
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  };
  expect_dropped(decode(parts(100)), " *PB plus de 99 demandes superposees");

  // Expressions on parts 51 and later have no table entry.
  std::string fifty = "UM";
  for (int j = 2; j <= 50; ++j) fifty += "_ON_UM";
  decode(fifty + "(*EXPR1)");
  EXPECT_EQ(rc::NSUPERDIA, 50);
  EXPECT_EQ(ex::CMULTDIV(50), "*EXPR1");
  expect_dropped(decode(fifty + "_ON_UM(/EXPR2)"), " *PB expression /EXPR2 sur la demande superposee 51");
  expect_dropped(decode(fifty + "_ON_UM(2.)(*EXPR2)"), " *PB expression *EXPR2 sur la demande superposee 51");

  // Constant modifiers that cannot be read; a ")" before the "(".
  expect_dropped(decode("UM(ABC)_K_2"), " *PB constante non numerique dans UM(ABC)");
  expect_dropped(decode("UM(*)"), " *PB constante non numerique dans UM(*)");
  expect_dropped(decode("UM)2(_K_2"), " *PB parenthese fermante avant la parenthese ouvrante");

  // A value that cannot be read ends the decoding before any part is used.
  expect_dropped(decode("UM_K_2_ON_VM_T_1234567890"), " PB ecriture temps ");
}

// A separator at either end, two in a row, or a part that begins with a
// token leave a part without a group: the request is refused whole, in one
// line that names the part.
TEST(RequestDecoding, APartWithoutAGroupRefusesTheRequest) {
  const struct {
    const char *line, *message;
  } cases[] = {
      {"RVM_K_2_T_3600_ON_", " *PB demande superposee 2 vide : rien apres _ON_ ; directive ignoree"},
      {"THM_K_2_T_3600_MINUS_", " *PB demande superposee 2 vide : rien apres _MINUS_ ; directive ignoree"},
      {"_ON_THM_K_2_T_3600", " *PB demande superposee 1 vide : rien avant _ON_ ; directive ignoree"},
      {"_PLUS_THM_K_2", " *PB demande superposee 1 vide : rien avant _PLUS_ ; directive ignoree"},
      {"THM_K_2_ON__MINUS_UM_K_2", " *PB demande superposee 2 vide : rien entre _ON_ et _MINUS_ ; directive ignoree"},
      {"THM_K_2_ON_  _ON_UM_K_2", " *PB demande superposee 2 vide : rien entre _ON_ et _ON_ ; directive ignoree"},
      {"THM_K_2_ON__K_3", " *PB demande superposee 2 sans nom de groupe : _K_3 ; directive ignoree"},
      {"_K_3_ON_THM_K_2", " *PB demande superposee 1 sans nom de groupe : _K_3 ; directive ignoree"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    const auto out = decode(c.line);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], std::string(" ") + c.message);
    EXPECT_EQ(rc::NSUPERDIA, 0);
    EXPECT_EQ(group(1), "");
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  }
  // A part alone that begins with a token still draws nothing, unsaid.
  EXPECT_TRUE(decode("_K_2").empty());
  EXPECT_FALSE(modd_alloc_fordiachro::LPBREAD);
}

TEST(RequestDecoding, ALongPartIsCutWithAMessage) {
  const std::string values = [] {
    std::string s = "1";
    for (int i = 2; i <= 200; ++i) s += "," + std::to_string(i);
    return s;
  }();
  const auto out = decode("UM_K_1_ON_VM_T_" + values + "_K_2");
  EXPECT_TRUE(has_line(out, " *PB demande superposee")) << out.front();
  EXPECT_TRUE(has_line(out, " valeurs apres _T_ : seules les 120 premieres sont retenues"));
  EXPECT_EQ(rc::NSUPERDIA, 2);
  EXPECT_EQ(part(2).size(), 600u);
}

}  // namespace
