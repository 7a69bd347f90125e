// The file part of a directive: attachment of model files, selection by
// number and series, its messages, and the end of run.
#include "zephlot/main/extract_and_open_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/creatlink.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/graphics/gerhnd.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace {

namespace fs = std::filesystem;
namespace fd = modd_files_diachro;
namespace al = modd_alloc_fordiachro;

// Records the quote positions of a directive as the upper-casing does.
void set_quotes(std::string_view d) {
  fd::NBGUIL = 0;
  for (std::size_t i = 0; i < d.size(); ++i)
    if (d[i] == '\'' || d[i] == '"') fd::NMGUIL(++fd::NBGUIL) = static_cast<int>(i) + 1;
}

struct Result {
  std::string output;               // without trailing blanks
  std::vector<std::string> lines;   // standard output
};

Result handle(const std::string &directive, bool end_of_run = false) {
  set_quotes(directive);
  al::LPBREAD = false;
  Result r;
  std::string out(2400, 'x');
  r.lines = fixtures::output_of([&] { zephlot::extract_and_open_files(directive, out, end_of_run); });
  EXPECT_EQ(out.size(), 2400u) << "output keeps the caller's length";
  r.output = std::string(support::trim_right(out));
  return r;
}

bool has_line(const std::vector<std::string> &lines, const std::string &text) {
  for (const auto &l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string t;
  for (const auto &l : lines) t += l + "\n";
  return t;
}


class FilePartTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    ::unsetenv("DIRZDX");
  }
};

// A session of directives, each with the output handed on, the record of
// attached files afterwards and the message it prints.
TEST_F(FilePartTest, SessionOfAttachmentsAndSelections) {
  for (const char *base : {"run1", "run2", "run3", "run4", "run5", "run6", "run7"}) fixtures::write_small_model_file(base);
  const std::string long_name = "abcdefghijklmnopqrstuvwxyz0123456789";
  fixtures::write_small_model_file(long_name.substr(0, 28));

  struct Step {
    std::string directive;
    std::string output;
    int nbfiles, current;
    bool lfc1, failed;
    std::string message;  // a line holding this text is printed ("" none checked)
  };
  const std::vector<Step> steps = {
      {"UM _K_2 _FILE1_'run1'", "UM _K_2 _FILE1_", 1, 1, true, false, ""},
      {"_FILE_'run2'", "_FILE_", 2, 2, true, false, ""},
      {"UM _K_2 _FILE1_'run1'", "", 2, 2, true, true, "  ce nom de fichier run1 est deja ouvert avec _FILE1_"},
      {"_FILE2_'run3'", "", 2, 2, true, true, " _FILE2_ deja associe au nom de fichier run2"},
      {"VM _FILE12_'run4' _K_3", "VM _FILE12_ _K_3", 3, 12, true, false, ""},
      {"_FILE12_'run5'", "", 3, 12, true, true, " _FILE12_ deja associe au nom de fichier run4"},
      {"_FILE3_'run4'", "", 3, 12, true, true, " est deja ouvert avec _FILE12_"},
      {"UM _FILE3_", "UM _FILE3_", 3, 12, true, true, "_ n est pas associe a un nom de fichier"},
      {"UM _FILE1_", "UM _FILE1_", 3, 1, true, false, ""},
      {"UM _FILE1_ _FILE2_ _FILE12_", "UM _FILE1_ _FILE2_ _FILE12_", 3, 1, false, false, ""},
      {"UM _K_2", "UM _K_2", 3, 1, false, false, ""},  // no token: LFC1 unchanged
      {"UM _FILE2_", "UM _FILE2_", 3, 2, true, false, ""},
      {"UM _FILE1_'run9' _PLUS_ VM _FILE2_", "UM _FILE1_'run9' _PLUS_ VM _FILE2_", 3, 2, true, false, ""},
      {"UM XTITRE='abc'", "", 3, 2, true, true, "*PB. UN GUILLEMET DOIT ETRE PRECEDE D UN _ (Cas instruction _FILEx_)"},
      {"_FILE4_'run5'X", "_FILE4_", 4, 4, true, false, ""},       // one character after: dropped
      {"_FILE5_'run6' _K_2", "_FILE5_ _K_2", 5, 5, true, false, ""},
      {"_FILE6_'" + long_name + "'", "_FILE6_", 6, 6, true, false, ""},
      {"_FILE7_'nofile'", "", 6, 6, true, true, "*PB a l ouverture de nofile"},
      {"_FILE7_''", "", 6, 6, true, true, "*PB a l ouverture de "},
      {"_FILE7_'   '", "", 6, 6, true, true, "*PB a l ouverture de "},
      {"_FILE7_'../run1'", "", 6, 6, true, true, "hors du repertoire de travail"},
      {"_FILE7_'sub/run1'", "", 6, 6, true, true, "hors du repertoire de travail"},
      {"_FILE123_'run1'", "", 6, 6, true, true, "doit avoir 1 ou 2 chiffres"},
      {"_FILEAB_'run1'", "", 6, 6, true, true, "doit avoir 1 ou 2 chiffres"},
      {"UM _FILE123_", "", 6, 6, true, true, "doit avoir 1 ou 2 chiffres"},
      {"UM _FILEX_", "", 6, 6, true, true, "doit avoir 1 ou 2 chiffres"},
      {"_P_'xx' _FILE7_'run7' _K_2", " _FILE7_ _K_2", 7, 7, true, false, ""},  // "_P_" pair passed over
  };
  for (const Step &s : steps) {
    const Result r = handle(s.directive);
    SCOPED_TRACE(s.directive + "\n" + joined(r.lines));
    if (!s.failed) {
      EXPECT_EQ(r.output, s.output);
    }
    EXPECT_EQ(fd::NBFILES, s.nbfiles);
    EXPECT_EQ(fd::NUMFILECUR, s.current);
    EXPECT_EQ(fd::LFC1, s.lfc1);
    EXPECT_EQ(al::LPBREAD, s.failed);
    if (!s.message.empty()) {
      EXPECT_TRUE(has_line(r.lines, s.message));
    }
    EXPECT_GT(zephlot::gks::operating_state(), 0) << "graphics stay open";
  }

  // Slots, numbers and names as attached.
  const std::vector<std::pair<std::string, int>> slots = {
      {"run1", 1}, {"run2", 2}, {"run4", 12}, {"run5", 4}, {"run6", 5}, {long_name.substr(0, 28), 6}, {"run7", 7}};
  for (std::size_t s = 0; s < slots.size(); ++s) {
    EXPECT_EQ(support::trim_right(fd::CFILEDIAS(static_cast<int>(s) + 1)), slots[s].first);
    EXPECT_EQ(fd::NUMFILES(static_cast<int>(s) + 1), slots[s].second);
  }
  // The last series: 1, 2, 12 with their slots.
  handle("UM _FILE1_ _FILE2_ _FILE12_");
  EXPECT_EQ(fd::NBSIMULT, 3);
  EXPECT_EQ((std::vector<int>{fd::NUMFILESIMULT(1), fd::NUMFILESIMULT(2), fd::NUMFILESIMULT(3), fd::NUMFILESIMULT(4)}),
            (std::vector<int>{1, 2, 12, 0}));
  EXPECT_EQ((std::vector<int>{fd::NINDFILESIMULT(1), fd::NINDFILESIMULT(2), fd::NINDFILESIMULT(3)}),
            (std::vector<int>{1, 2, 3}));
  // A series naming an unknown file: message G, LFC1 false.
  const Result g = handle("UM _FILE1_ _FILE9_");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_FALSE(fd::LFC1);
  EXPECT_TRUE(has_line(g.lines, "_ n est pas associe a un nom de fichier"));

  // Refused names left nothing behind.
  for (const char *stray : {"nofile.des", ".des", "   .des"}) EXPECT_FALSE(fs::exists(stray)) << stray;

  // One listing line per attachment, with the slot number.
  support::units::flush(fd::NLUOUTDIAS(1));
  const std::vector<std::string> lines = fixtures::lines_of(fixtures::slurp("OUT_DIA"));
  ASSERT_EQ(lines.size(), 7u) << fixtures::slurp("OUT_DIA");
  EXPECT_EQ(lines[0], " OPEN DIACHRONIC FILE 01 run1" + std::string(24, ' '));
  EXPECT_EQ(lines[2], " OPEN DIACHRONIC FILE 03 run4" + std::string(24, ' '));
}

TEST_F(FilePartTest, TracesWhenVerbose) {
  fixtures::write_small_model_file("run1");
  modd_resolvcar::NVERBIA = 1;
  const Result r = handle("UM _FILE1_'run1'");
  EXPECT_TRUE(has_line(r.lines, "  ENTREE EXTRACT LEN et YCARIN ")) << joined(r.lines);
  EXPECT_TRUE(has_line(r.lines, "  ** EXTRACT YNAMFILE run1"));
  EXPECT_TRUE(has_line(r.lines, "  ** EXTRACT avant lecture de l entete de run1"));
  EXPECT_TRUE(has_line(r.lines, "  END of EXTRACT_AND_OPEN_FILES HCAROUT UM _FILE1_"));
  const Result end = handle("QUIT", true);
  EXPECT_TRUE(has_line(end.lines, "  ** EXTRACT nb de stations ouvertes INB= ")) << joined(end.lines);
  EXPECT_TRUE(has_line(end.lines, "  ** EXTRACT AV RETURN"));
}

TEST_F(FilePartTest, FirstAttachmentOpensGraphicsAndReadsTheHead) {
  fixtures::write_small_model_file("cart", true);
  EXPECT_EQ(zephlot::gks::operating_state(), 0);
  const Result r = handle("UM _K_2 _FILE1_'cart'");
  EXPECT_FALSE(al::LPBREAD) << joined(r.lines);
  EXPECT_EQ(r.output, "UM _K_2 _FILE1_");
  EXPECT_GT(zephlot::gks::operating_state(), 0);
  EXPECT_EQ(zephlot::gks::open_workstation(1), 1) << "the metafile workstation";
  EXPECT_EQ(modd_dim1::NIMAX, 5);
  EXPECT_EQ(modd_dim1::NJMAX, 4);
  EXPECT_EQ(zephlot::gks_error_count(), 0);
  // The descriptor file is closed and detached again.
  int unit = 0, resp = 0;
  fixtures::output_of([&] { model_files::fmlook("cart.des", "OUT_DIA", unit, resp); });
  EXPECT_NE(resp, 0);
}

// A missing first file leaves the graphics closed and the record empty; the
// same name can be attached once the file is there.
TEST_F(FilePartTest, MissingFileIsRefusedAndCanBeAttachedLater) {
  const Result r = handle("_FILE1_'run1'");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(r.lines, "*PB a l ouverture de run1" + std::string(24, ' ')));
  EXPECT_EQ(fd::NBFILES, 0);
  EXPECT_FALSE(fs::exists("run1.des"));
  fixtures::write_small_model_file("run1");
  const Result again = handle("_FILE1_'run1'");
  EXPECT_FALSE(al::LPBREAD) << joined(again.lines);
  EXPECT_EQ(fd::NBFILES, 1);
}

// The model-file layer's own table refuses an open first (message C); the
// record's 90 slots are then never all in use, and a 91st is refused too.
TEST_F(FilePartTest, FullTablesRefuseFurtherFiles) {
  fixtures::write_small_model_file("base");
  for (int i = 1; i <= 91; ++i) fs::copy_file("base.zdx", "m" + std::to_string(i) + ".zdx");
  int attached = 0;
  Result r;
  for (int i = 1; i <= 91; ++i) {
    r = handle("_FILE_'m" + std::to_string(i) + "'");
    if (al::LPBREAD) break;
    ++attached;
  }
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_GT(attached, 80);
  EXPECT_EQ(fd::NBFILES, attached);
  EXPECT_EQ(fd::NUMFILECUR, attached) << "the current file stays the last one attached";
  EXPECT_TRUE(has_line(r.lines, "*PB a l ouverture de m" + std::to_string(attached + 1))) << joined(r.lines);

  // All 90 slots in use.
  for (int s = fd::NBFILES + 1; s <= fd::kMaxFiles; ++s) {
    fd::CFILEDIAS(s) = support::fit("x" + std::to_string(s), 28);
    fd::NUMFILES(s) = s;
  }
  fd::NBFILES = fd::kMaxFiles;
  const Result full = handle("_FILE_'m91'");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(full.lines, "deja 90 fichiers ouverts")) << joined(full.lines);
  EXPECT_EQ(fd::NBFILES, fd::kMaxFiles);
}

// One record file under two names (a second link to it) cannot be opened
// twice: refused with message C, the session goes on.
TEST_F(FilePartTest, SameRecordFileUnderTwoNamesIsRefused) {
  fixtures::write_small_model_file("run1");
  fs::create_symlink("run1.zdx", "alias.zdx");
  handle("_FILE1_'run1'");
  const Result r = handle("_FILE2_'alias'");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(r.lines, "*PB a l ouverture de alias")) << joined(r.lines);
  EXPECT_EQ(fd::NBFILES, 1);
  EXPECT_EQ(fd::NUMFILECUR, 1);
}

TEST_F(FilePartTest, SeriesOfMoreThan90FilesIsRefused) {
  fixtures::write_small_model_file("run1");
  handle("_FILE1_'run1'");
  std::string d = "UM";
  for (int i = 0; i < 91; ++i) d += " _FILE1_";
  const Result r = handle(d);
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(has_line(r.lines, "au plus 90 fichiers"));
  std::string ninety = "UM";
  for (int i = 0; i < 90; ++i) ninety += " _FILE1_";
  handle(ninety);
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(fd::NBSIMULT, 90);
}

// Files found through DIRZDX are linked; the end of run removes the links,
// closes the values file and the graphics library, which completes the
// metafile.
TEST_F(FilePartTest, EndOfRunRemovesLinksAndClosesEverything) {
  fs::create_directory("data");
  const std::string data = (dir_ / "data").string();
  fixtures::write_small_model_file(data + "/run1");
  fixtures::write_small_model_file(data + "/run2");
  ::setenv("DIRZDX", data.c_str(), 1);

  const Result first = handle("_FILE1_'run1'");
  ASSERT_FALSE(al::LPBREAD) << joined(first.lines);
  EXPECT_TRUE(has_line(first.lines, " DIRZDX=" + data));
  EXPECT_TRUE(has_line(first.lines, " creation du lien :ln -s " + data + "/run1.zdx ."));
  handle("_FILE2_'run2'");
  EXPECT_TRUE(fs::is_symlink("run1.zdx"));
  EXPECT_TRUE(fs::is_symlink("run2.zdx"));

  int ficval = 0, resp = 0;
  model_files::fmattr("FICVAL", "FICVAL", ficval, resp);
  ASSERT_EQ(support::units::open_text(ficval, "FICVAL", "REPLACE"), 0);
  support::units::write_line(ficval, " values");

  const Result end = handle("QUIT", true);
  EXPECT_EQ(end.output, "");
  EXPECT_TRUE(has_line(end.lines, " execution de rmlink ./run1.zdx " + data + "/run1.zdx"));
  EXPECT_TRUE(has_line(end.lines, " execution de rmlink ./run2.zdx " + data + "/run2.zdx"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("run1.zdx")));
  EXPECT_FALSE(fs::exists(fs::symlink_status("run2.zdx")));
  EXPECT_TRUE(fs::exists(data + "/run1.zdx"));
  EXPECT_FALSE(support::units::connected(ficval));
  EXPECT_EQ(fixtures::slurp("FICVAL"), " values\n");
  EXPECT_EQ(zephlot::gks::operating_state(), 0);
  EXPECT_TRUE(fixtures::metafile_complete("gmeta"));
  EXPECT_EQ(zephlot::gks_error_count(), 0);
}

// Any other directive without quotes that holds QUIT, in a word of its own
// or not, ends the run through the installed end of run; with quotes or
// separators it does not.
TEST_F(FilePartTest, ADirectiveHoldingQuitEndsTheRun) {
  zephlot::set_end_of_run([] { std::fputs("end of run\n", stderr); });
  for (const char *directive : {"QUIT", "EQUIT _FILE1_", "QUIT_IT", "UM_K_2 QUIT"}) {
    SCOPED_TRACE(directive);
    EXPECT_EXIT(handle(directive), ::testing::ExitedWithCode(0), "end of run");
  }
  const Result quoted = handle("_FILE1_'QUIT'");
  EXPECT_TRUE(has_line(quoted.lines, "*PB a l ouverture de QUIT")) << joined(quoted.lines);
  EXPECT_EQ(handle("UM_K_2_ON_QUIT_K_2").output, "UM_K_2_ON_QUIT_K_2");
  zephlot::set_end_of_run({});
}

TEST_F(FilePartTest, EndOfRunWithQuotesOrWithoutGraphics) {
  // Never opened: the graphics steps are skipped without GKS errors.
  const Result none = handle("QUIT", true);
  EXPECT_EQ(zephlot::gks_error_count(), 0) << joined(none.lines);
  // The end-of-run call also ends a run whose last text holds quotes.
  fixtures::write_small_model_file("run1");
  handle("_FILE1_'run1'");
  ASSERT_GT(zephlot::gks::operating_state(), 0);
  handle("QUIT 'x'", true);
  EXPECT_EQ(zephlot::gks::operating_state(), 0);
  EXPECT_TRUE(fixtures::metafile_complete("gmeta"));
}

// Fatal stops complete the metafile and remove the links before the
// process ends with a failure status.
TEST_F(FilePartTest, FatalStopsCompleteTheMetafileAndRemoveLinks) {
  fs::create_directory("data");
  const std::string data = (dir_ / "data").string();
  fixtures::write_small_model_file(data + "/run1");
  fixtures::ModelDescription plain;
  plain.base = data + "/plain";
  plain.omit = {"MENU_BUDGET", "MENU_BUDGET.DIM"};
  fixtures::write_model_file(plain);
  ::setenv("DIRZDX", data.c_str(), 1);

  struct Case {
    std::string directive, message;
  };
  for (const Case &c : {Case{"UM_'run2'", " CHAINE DE CARACTERES _FILEx_ ATTENDUE DEVANT LES GUILLEMETS"},
                        Case{"_FILE2_'plain'", "n'est pas diachronique"}}) {
    const auto lines = fixtures::stop_output(
        [&] {
          for (const std::string &d : {std::string("_FILE1_'run1'"), c.directive}) {
            set_quotes(d);
            std::string out(2400, ' ');
            zephlot::extract_and_open_files(d, out);
          }
        },
        1);
    SCOPED_TRACE(c.directive + "\n" + joined(lines));
    EXPECT_TRUE(has_line(lines, c.message));
    EXPECT_TRUE(has_line(lines, " execution de rmlink ./run1.zdx " + data + "/run1.zdx"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("run1.zdx")));
    EXPECT_FALSE(fs::exists(fs::symlink_status("plain.zdx")));
    EXPECT_TRUE(fixtures::metafile_complete("gmeta"));
    fs::remove("gmeta");
  }
}

}  // namespace
