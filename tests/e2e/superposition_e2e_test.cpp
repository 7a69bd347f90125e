// Whole runs of plot requests through the superposition loop up to the
// dispatcher's trace line: constant operations, sums and differences, parts that
// fail and those that go on after them, expressions that cannot be
// applied, the confirmation of many plots and its replay from the journal,
// and the requests that stop the loop.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

using Lines = std::vector<std::string>;
const std::string kDispatch = "  oper_process : partie ";

// A 5 x 4 x NKMAX file "run1" whose winds are missing (999.) west of
// x = 20 km.
void write_run1(int nkmax = 3) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 5, d.njmax = 4, d.nkmax = nkmax;
  for (fixtures::Group &g : d.groups)
    if (g.name == "UM" || g.name == "VM") {
      const fixtures::FieldFunction base = g.processes[0].value;
      g.processes[0].value = [base](const fixtures::Point &p) { return p.x < 20000. ? 999. : base(p); };
    }
  fixtures::write_model_file(d);
}

Lines dispatched(const e2e::Run &run) { return e2e::lines_with(run.lines, kDispatch); }

// A run with the traces on: the dispatcher then prints what it was given.
e2e::Run run_traced(const std::string &input) { return e2e::run_zephlot("NVERBIA=1\n" + input); }

// The value that follows KEY in LINE after the text AFTER (NaN when absent).
double value_in(const std::string &line, const std::string &after, const std::string &key) {
  const std::size_t from = line.find(after);
  if (from == std::string::npos) return std::nan("");
  const std::size_t at = line.find(key, from);
  return at == std::string::npos ? std::nan("") : std::strtod(line.c_str() + at + key.size(), nullptr);
}

TEST_F(E2E, ConstantOperationsChangeTheFieldAndBothWindComponents) {
  write_run1();
  const e2e::Run run = run_traced(
      "_FILE1_'run1'\n"
      "THM_K_2\nTHM(*2)_K_2\nTHM(10.)_K_2\nTHM(LOG)_K_2\n"
      "UMVM_K_2\nUMVM(*2)_K_2\nUMVM(10.)_K_2\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  const Lines d = dispatched(run);
  ASSERT_EQ(d.size(), 7u);
  const auto min = [&](int i, const char *field) { return value_in(d[static_cast<std::size_t>(i)], field, "MIN="); };
  const auto max = [&](int i, const char *field) { return value_in(d[static_cast<std::size_t>(i)], field, "MAX="); };
  EXPECT_NE(d[0].find("partie 1 THM CART P=1 T=1,2,3 K=2 N=1 XVAR(7,6,5,3,1,1) MIN="), std::string::npos) << d[0];
  EXPECT_NEAR(min(1, "XVAR"), 2. * min(0, "XVAR"), 1e-3);
  EXPECT_NEAR(max(1, "XVAR"), 2. * max(0, "XVAR"), 1e-3);
  EXPECT_NEAR(min(2, "XVAR"), min(0, "XVAR") + 10., 1e-3);
  EXPECT_NEAR(max(3, "XVAR"), std::log(max(0, "XVAR")), 1e-5);
  // The wind: the second component is the loaded group, the first XU; the
  // missing values stay missing (else the largest value would be 1998.).
  ASSERT_NE(d[4].find(" XU("), std::string::npos) << d[4];
  ASSERT_LT(max(4, "XU("), 900.);
  for (const char *field : {"XVAR(", "XU("}) {
    SCOPED_TRACE(field);
    EXPECT_NEAR(max(5, field), 2. * max(4, field), 1e-3);
    EXPECT_NEAR(min(5, field), 2. * min(4, field), 1e-3);
    EXPECT_NEAR(max(6, field), max(4, field) + 10., 1e-3);
  }
}

TEST_F(E2E, ADifferenceReachesTheDispatcherOnce) {
  write_run1();
  const e2e::Run run = run_traced(
      "_FILE1_'run1'\n"
      "THM_K_2_MINUS_THM_K_2\n"
      "THM_K_2_MINUS_THM_K_3_PLUS_THM_K_3\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  const Lines d = dispatched(run);
  ASSERT_EQ(d.size(), 2u);
  // Level 2 of the second operand holds the difference, 0; the other
  // levels keep their potential temperatures.
  EXPECT_NE(d[0].find("partie 2 THM CART P=1 T=1,2,3 K=2 N=1 XVAR(7,6,5,3,1,1) MIN=0."), std::string::npos) << d[0];
  EXPECT_GT(value_in(d[0], "XVAR", "MAX="), 280.);
  // Only the final result of a chain is drawn.
  EXPECT_NE(d[1].find("partie 3 THM CART P=1 T=1,2,3 K=3 N=1"), std::string::npos) << d[1];
}

TEST_F(E2E, AFailedDifferenceOrDrawingGoesOnWithTheNextPart) {
  write_run1();
  const e2e::Run run = run_traced(
      "_FILE1_'run1'\n"
      "THM_K_2_T_3600_MINUS_THM_K_2_T_TIME1,TIME2_ON_VM_K_2\n"
      "THM_K_50_TO_60_ON_VM_K_3\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, "  INTERVALLE DE TEMPS DIFFERENT POUR LES 2 CHAMPS. PAS DE TRACE ").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  oper_process : rien a tracer pour la partie            1 : aucun niveau").size(),
            1u);
  const Lines d = dispatched(run);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NE(d[0].find("partie 3 VM CART P=1 T=1,2,3 K=2 N=1"), std::string::npos) << d[0];
  EXPECT_NE(d[1].find("partie 1 THM CART P=1 T=1,2,3 K=- N=1"), std::string::npos) << d[1];
  EXPECT_NE(d[2].find("partie 2 VM CART P=1 T=1,2,3 K=3 N=1"), std::string::npos) << d[2];
}

TEST_F(E2E, ManyPicturesAreConfirmedAndTheJournalReplaysTheAnswers) {
  write_run1(12);  // 14 levels x 3 times: 42 pictures
  const std::string input =
      "_FILE1_'run1'\n"
      "UM_K_1_TO_14\n"
      "n\n"
      "UM_K_1_TO_14\n"
      "\n"
      "y\n"
      "QUIT\n";
  const e2e::Run run = run_traced(input);
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  const Lines question = e2e::lines_with(run.lines, "VOUS AVEZ DEMANDE:");
  ASSERT_EQ(question.size(), 2u);
  EXPECT_EQ(question[0], " VOUS AVEZ DEMANDE:           14 NIVEAUX *            3 TEMPS *            1 PROCESSUS = ");
  EXPECT_EQ(e2e::lines_with(run.lines, "           42 GRAPHIQUES ").size(), 2u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  VERIFIEZ LA SYNTAXE DE VOTRE DIRECTIVE ET RENTREZ LA A NOUVEAU").size(), 1u);
  const Lines d = dispatched(run);
  ASSERT_EQ(d.size(), 1u) << "drawn after y only";
  EXPECT_NE(d[0].find("K=1,2,3,4,5,6,7,8,9,10,11,12,13,14"), std::string::npos) << d[0];
  // The answers are in the journal, and the journal replays the run.
  const std::string journal = run.journal();
  EXPECT_EQ(journal, "NVERBIA=1\n_FILE1_'run1'\nUM_K_1_TO_14\n  n\nUM_K_1_TO_14\n  y\nQUIT\n");
  const e2e::Run replay = e2e::run_zephlot(journal);
  EXPECT_EQ(dispatched(replay), d);
  EXPECT_EQ(e2e::lines_with(replay.lines, "VOUS AVEZ DEMANDE:"), question);
}

TEST_F(E2E, NoAnswerAbandonsTheRequest) {
  write_run1(12);
  const e2e::Run run = run_traced("_FILE1_'run1'\nUM_K_1_TO_14\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, "  Pas de reponse a la question : demande abandonnee").size(), 1u);
  EXPECT_TRUE(dispatched(run).empty());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

TEST_F(E2E, APartWhoseExpressionCannotBeAppliedIsNotDrawn) {
  write_run1();
  const e2e::Run run = run_traced(
      "_FILE1_'run1'\n"
      "THM(*EXPR5)_K_2_ON_VM_K_2\n"                    // never defined
      "THM_K_2_MINUS_THM(*EXPR5)_K_2_MINUS_UM_K_2\n"   // a difference loses its operand
      "*EXPR1=THM\n"
      "ACPRR(*EXPR1)_K_2_ON_VM_K_3\n"                  // a field of other extents
      "THM(*EXPR1)_K_2\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, "Partie non tracee").size(), 3u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  **Diff_oper Operation IMPOSSIBLE . Un des 2 champs n'est pas charge ").size(), 1u);
  const Lines d = dispatched(run);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NE(d[0].find("partie 2 VM CART P=1 T=1,2,3 K=2 N=1"), std::string::npos) << d[0];
  EXPECT_NE(d[1].find("partie 2 VM CART P=1 T=1,2,3 K=3 N=1"), std::string::npos) << d[1];
  EXPECT_NE(d[2].find("partie 1 THM CART P=1 T=1,2,3 K=2 N=1"), std::string::npos) << d[2];
  EXPECT_GT(value_in(d[2], "XVAR", "MIN="), 280. * 280.) << "the field multiplied by itself";
}

TEST_F(E2E, RequestsThatStopTheLoop) {
  write_run1();
  const e2e::Run run = run_traced(
      "UM_K_2\n"                       // no file attached yet
      "_FILE1_'run1'\n"
      "UM_K_2_ON__K_2_ON_VM_K_2\n"     // a part without group: refused whole
      "XYZ_K_2\n"                      // a group the file does not have
      "UM_K_2_ON_XYZ_K_2_ON_VM_K_2\n"
      "VM_K_3\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // No file attached yet: the token to type is that of file 1.
  EXPECT_EQ(e2e::lines_with(run.lines, "  **zephlot partie            1 (UM) : aucun fichier attache").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  ATTACHEZ UN FICHIER (_FILE1_'nom') ET RENTREZ A NOUVEAU VOTRE DIRECTIVE ").size(),
            1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : XYZ").size(), 2u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  VERIFIEZ ET RENTREZ A NOUVEAU VOTRE DIRECTIVE ").size(), 2u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  *PB demande superposee 2 sans nom de groupe : _K_2 ; directive ignoree").size(),
            1u);
  const Lines d = dispatched(run);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NE(d[0].find("partie 1 UM "), std::string::npos);
  EXPECT_NE(d[1].find("partie 1 VM CART P=1 T=1,2,3 K=3"), std::string::npos) << "the next directive goes on";
}

// A request with an empty part (a separator at an end, or two in a row) is
// refused in one line and draws nothing: the next request's picture is the
// one it draws alone, without a layer of the refused one.
TEST_F(E2E, ARequestWithAnEmptyPartLeavesNothingForTheNext) {
  write_run1();
  const std::string next = "THM_K_3_T_3600\nQUIT\n";
  const e2e::Run alone = e2e::run_zephlot("_FILE1_'run1'\nLDATFILE=F\n" + next);
  ASSERT_EQ(e2e::metafile_frames(alone.gmeta), 1) << alone.output;
  const std::string picture = e2e::command_output("ctrans -d CTXT " + alone.gmeta.string() + " 2>/dev/null");
  for (const char *refused : {"UM_K_2_T_3600_ON_", "_ON_UM_K_2_T_3600", "UM_K_2_T_3600_MINUS_", "UM_K_2_ON__ON_VM_K_2"}) {
    SCOPED_TRACE(refused);
    std::filesystem::remove("gmeta");
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nLDATFILE=F\n" + std::string(refused) + "\n" + next);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(e2e::lines_with(run.lines, "  *PB demande superposee ").size(), 1u) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
    EXPECT_EQ(e2e::command_output("ctrans -d CTXT " + run.gmeta.string() + " 2>/dev/null"), picture);
  }
}

// A part whose picture cannot be shared with those of the parts before it
// is refused before it draws over them: a spectrum and a map, whichever
// comes first; on a window of one row, the curve of a field and the
// arrows of the wind. The parts drawn before it stay drawn (curves kept
// for the picture are drawn), and the next request draws as usual. Parts that share their picture are drawn
// together as before.
TEST_F(E2E, APartThatCannotShareThePictureOfThePartsBeforeItIsRefused) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 8, d.njmax = 6, d.nkmax = 3;
  for (fixtures::Group &g : fixtures::spectra_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  const std::string refused = "ne se tracent pas dans une meme image : superposition refusee";
  const struct {
    const char *request;
    bool refused;
    int frames;  // before the picture of the next request
  } cases[] = {
      // The map alone; the spectrum's two frames.
      {"THM_K_2_T_3600_ON_SPECX_SPO__T_3600", true, 1},
      {"SPECX_SPO__T_3600_ON_THM_K_2_T_3600", true, 2},
      {"NJINF=3 NJSUP=3\nTHM_K_2_T_3600_ON_UMVM_K_2_T_3600", true, 1},
      {"NJINF=3 NJSUP=3\nUMVM_K_2_T_3600_ON_THM_K_2_T_3600", true, 1},
      {"NJINF=3 NJSUP=3\nTHM_K_2_T_3600_ON_THM_K_3_T_3600", false, 1},
      {"THM_K_2_T_3600_ON_UMVM_K_2_T_3600", false, 1},
      // Spectra never share a frame, each draws its own: the real and the
      // imaginary part of each (the kind is the request's first).
      {"SPECX_SPO__T_3600_ON_SPECX_LSPLO__T_7200", false, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\nLDATFILE=F\n") + c.request +
                                          "\nNJINF=0 NJSUP=0\nTHM_K_2_T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, refused).size(), c.refused ? 1u : 0u) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames + 1) << run.output;
  }
  // Curves along a row, then arrows: the curve waits for the picture the
  // arrows would complete; refused, they leave the curve drawn as the
  // request's picture, not a frame of its texts alone.
  auto strokes = [](const std::string &request) {
    std::filesystem::remove("gmeta");
    const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nLDATFILE=F\nNJINF=3 NJSUP=3\n" + request + "\nQUIT\n");
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
    const std::string text = e2e::command_output("ctrans -d CTXT " + run.gmeta.string() + " 2>/dev/null");
    int n = 0;
    for (std::size_t at = text.find("POLYLINE"); at != std::string::npos; at = text.find("POLYLINE", at + 1)) ++n;
    return n;
  };
  const int alone = strokes("THM_K_2_T_3600");
  EXPECT_GT(alone, 10);
  EXPECT_EQ(strokes("THM_K_2_T_3600_ON_UMVM_K_2_T_3600"), alone);
}

}  // namespace
