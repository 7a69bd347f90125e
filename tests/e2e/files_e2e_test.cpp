// Whole runs that attach model files: the listing, the links made through
// DIRZDX, the metafile, the file messages, and the end of run.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;


TEST_F(E2E, AttachesAConformalAndACartesianFile) {
  fixtures::write_small_model_file("conf");
  fixtures::write_small_model_file("cart", true);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'conf'\n_FILE2_'cart'\nQUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, " DIRZDX=").size(), 2u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  pas de creation de lien pour conf").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  pas de creation de lien pour cart").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, " CSTORAGE_TYPE =").size(), 2u) << "one file head per attachment";
  EXPECT_TRUE(e2e::lines_with(run.lines, "*PB").empty());

  ASSERT_FALSE(run.out_dia.empty());
  EXPECT_EQ(fixtures::slurp(run.out_dia.string()),
            " OPEN DIACHRONIC FILE 01 conf" + std::string(24, ' ') + "\n" +
                " OPEN DIACHRONIC FILE 02 cart" + std::string(24, ' ') + "\n");
  ASSERT_FALSE(run.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafiles_in(run.gmeta), 1) << "the graphics library opened once";
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "a run that draws nothing keeps one empty frame";
  EXPECT_FALSE(fs::exists("conf.des.des"));
}

// The end of the run closes a picture left open but adds no empty frame
// after pictures that were all advanced: the metafile holds exactly the
// pictures drawn.
TEST_F(E2E, TheMetafileHoldsExactlyThePicturesDrawn) {
  fixtures::write_small_model_file("conf");
  const struct {
    const char *requests;
    int frames;
  } cases[] = {
      // The small file holds three times: one picture per time.
      {"THM_K_2\n", 3},
      {"THM_K_2\nTHM_K_3\n", 6},
      {"THM_K_2_TO_3\n", 6},
      {"THM_K_2_ON_THM_K_3\n", 3},
      // Wind arrows: one picture per time too.
      {"UMVM_K_2\nTHM_K_2\n", 6},
      // Requests that draw nothing leave no empty frame: a spectrum with no
      // kind of curve, a section whose origin is outside the grid.
      {"SPECU\nTHM_K_2\n", 3},
      {"THM_K_2\nTHM_CV__K_2\n", 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.requests);
    fs::remove("gmeta");
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'conf'\n") + c.requests + "QUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.gmeta.empty());
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames) << run.output;
  }
}

TEST_F(E2E, FilesFoundThroughDirzdxAreLinkedAndUnlinked) {
  fs::create_directory("data");
  const std::string data = (fs::current_path() / "data").string();
  fixtures::write_small_model_file(data + "/run1");
  fixtures::write_small_model_file(data + "/run2");
  fixtures::write_small_model_file(data + "/run3");
  std::ofstream("keep.zdx") << "not a link";
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "_FILE_'run2'\n"
      "_FILE1_'run1'\n"    // already attached
      "_FILE2_'run3'\n"    // number already used
      "UM _FILE3_\n"       // no such file number
      "_FILE3_'missing'\n" // not in the working directory nor under DIRZDX
      "_FILE3_'run3'\n"
      "QUIT\n",
      {{"DIRZDX", data}});
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  for (const char *name : {"run1", "run2", "run3"}) {
    EXPECT_EQ(e2e::lines_with(run.lines, std::string("  creation du lien :ln -s ") + data + "/" + name + ".zdx .").size(), 1u)
        << name;
    EXPECT_EQ(e2e::lines_with(run.lines, std::string("  execution de rmlink ./") + name + ".zdx " + data + "/" + name + ".zdx")
                  .size(),
              1u)
        << name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(std::string(name) + ".zdx"))) << name;
    EXPECT_TRUE(fs::exists(data + "/" + name + ".zdx"));
  }
  EXPECT_EQ(e2e::lines_with(run.lines, "  ce nom de fichier run1 est deja ouvert avec _FILE1_").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  _FILE2_ deja associe au nom de fichier run2").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "_ n est pas associe a un nom de fichier").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "*PB a l ouverture de missing").size(), 1u);
  EXPECT_FALSE(fs::exists("missing.des"));
  EXPECT_EQ(fixtures::slurp("keep.zdx"), "not a link");
  const std::string listing = fixtures::slurp(run.out_dia.string());
  EXPECT_NE(listing.find(" OPEN DIACHRONIC FILE 03 run3"), std::string::npos) << listing;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafiles_in(run.gmeta), 1);
  // The journal replays the run: every directive line is in it.
  EXPECT_NE(run.journal().find("_FILE3_'missing'"), std::string::npos);
}

TEST_F(E2E, QuitWithoutAnyFileLeavesNoMetafile) {
  const e2e::Run run = e2e::run_zephlot("QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.gmeta.empty()) << "the graphics library was never opened";
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << run.output;
}

TEST_F(E2E, FatalStopCompletesTheMetafileAndRemovesLinks) {
  fs::create_directory("data");
  const std::string data = (fs::current_path() / "data").string();
  fixtures::write_small_model_file(data + "/run1");
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nUM_'run1'\nQUIT\n", {{"DIRZDX", data}});
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(e2e::lines_with(run.lines, " CHAINE DE CARACTERES _FILEx_ ATTENDUE DEVANT LES GUILLEMETS").size(), 1u);
  EXPECT_FALSE(fs::exists(fs::symlink_status("run1.zdx")));
  ASSERT_FALSE(run.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}


}  // namespace

// Big-endian word K (from 1) of the file's bytes, as the record library
// stores it.
void put_word(std::string &bytes, std::size_t k, std::int64_t value) {
  for (int b = 0; b < 8; ++b)
    bytes[(k - 1) * 8 + static_cast<std::size_t>(b)] =
        static_cast<char>(static_cast<std::uint64_t>(value) >> (56 - 8 * b));
}

// A model file that comes truncated, and one whose record THM.PROC1 points
// outside the file, are refused with the record library's messages; the
// session goes on, draws from a sound file and ends with a complete
// metafile.
TEST_F(E2E, ACorruptOrTruncatedFileIsRefusedAndTheSessionGoesOn) {
  fixtures::write_small_model_file("good");
  const std::string bytes = fixtures::slurp("good.zdx");
  std::ofstream("cut.zdx", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::string bad = bytes;
  std::size_t entry = 0;
  for (std::size_t j = 1; j <= 256 && entry == 0; ++j)
    if (bad.compare(4096 + 16 * (j - 1), 16, "THM.PROC1       ") == 0) entry = j;
  ASSERT_NE(entry, 0u);
  put_word(bad, 512 * 2 + 2 * entry, std::int64_t{1} << 40);
  std::ofstream("bad.zdx", std::ios::binary) << bad;

  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'cut'\n"
      "_FILE1_'bad'\n"
      "THM_K_2\n"
      "_FILE2_'good'\n"
      "THM_K_2_FILE2_\n"
      "_FILE3_'cut'\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(e2e::lines_with(run.lines, "ABOR").empty());
  EXPECT_EQ(e2e::lines_with(run.lines, " ZDXOUV - ERREUR \"READ\"   5008").size(), 2u);
  EXPECT_EQ(e2e::lines_with(run.lines, "*PB a l ouverture de cut").size(), 2u) << "refused twice alike";
  EXPECT_EQ(e2e::lines_with(run.lines, " ZDXNFO - ERREUR \"READ\"   5008").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "GROUPE THM NON CHARGE").size(), 1u);
  ASSERT_FALSE(run.out_dia.empty());
  const std::vector<std::string> listing = fixtures::lines_of(fixtures::slurp(run.out_dia.string()));
  EXPECT_EQ(e2e::lines_with(listing, " exit from FMOPEN with IRESP:        5008").size(), 2u);
  EXPECT_EQ(e2e::lines_with(listing, " exit from FMREAD with IRESP:        5008").size(), 1u);
  ASSERT_FALSE(run.gmeta.empty());
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3) << "the sound file's three times";
  EXPECT_EQ(bytes.substr(0, bytes.size() / 2), fixtures::slurp("cut.zdx"));
  EXPECT_EQ(bad, fixtures::slurp("bad.zdx"));
}
