// Links to data files: the lines printed, the links made and the removals
// at the end of run.
#include "zephlot/dialogue/creatlink.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace {

namespace fs = std::filesystem;
using fixtures::output_of;

// Exercises the making and removal of links to data files, inside a scratch directory whose "data"
// subdirectory plays the place the environment variables point to. The create helper captures the
// lines printed while a link is made, and clean captures those of the removal. The two are tied by
// a record kept outside the fixture, which links_in_place() counts: it grows with a link made and
// is back to 0 after a removal. Refusals show in LPBREAD, which the tests clear before a call they
// expect to be refused.
class CreatlinkTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    data_ = (dir_ / "data").string();
    fs::create_directory(data_);
    // A value inherited from the shell or left by another test would change where the links point.
    for (const char *var : {"DIRZDX", "DIRCOL", "DIRFDC"}) ::unsetenv(var);
  }

  // Creation call with a name of LENGTH characters (blank-padded).
  std::vector<std::string> create(const char *key, const std::string &file, int trace = 0,
                                  std::size_t length = 28) {
    // The name goes into a member because creatlink may rewrite it, and a test can then read it
    // back. Padding only lengthens: "run1" gets 24 blanks to reach 28, while a name longer than
    // the length is passed uncut.
    name_ = file;
    if (name_.size() < length) name_.resize(length, ' ');
    return output_of([&] { zephlot::creatlink(key, name_, "CREAT", trace); });
  }
  std::vector<std::string> clean() {
    std::string blank(28, ' ');
    return output_of([&] { zephlot::creatlink(" ", blank, "CLEAN", 0); });
  }
  static bool is_link(const std::string &p) {
    // lstat looks at the link itself, so a link whose target does not exist still counts; stat
    // would follow it and fail.
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  static std::string target(const std::string &p) { return fs::read_symlink(p).string(); }

  std::string data_, name_;
};

TEST_F(CreatlinkTest, RecordFileLinkAndItsRemovalLines) {
  ::setenv("DIRZDX", data_.c_str(), 1);
  std::ofstream(data_ + "/run1.zdx") << "x";

  const auto quiet = create("DIRZDX", "run1", 0);
  EXPECT_EQ(quiet, (std::vector<std::string>{" DIRZDX=" + data_, "  creation du lien :ln -s " + data_ + "/run1.zdx ."}));
  ASSERT_TRUE(is_link("run1.zdx"));
  EXPECT_EQ(target("run1.zdx"), data_ + "/run1.zdx");
  EXPECT_EQ(zephlot::links_in_place(), 1);

  std::ofstream(data_ + "/run2.zdx") << "x";
  // Trace level 5 adds the removal command between the directory echo and the creation line, hence
  // 3 lines instead of 2.
  const auto traced = create("DIRZDX", "run2", 5);
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[1], " cleancommand=rmlink ./run2.zdx " + data_ + "/run2.zdx");

  const auto removal = clean();
  EXPECT_EQ(removal, (std::vector<std::string>{"  execution de rmlink ./run1.zdx " + data_ + "/run1.zdx",
                                               "  execution de rmlink ./run2.zdx " + data_ + "/run2.zdx"}));
  // symlink_status does not follow the link, so a leftover link with a missing target would still
  // be found here.
  EXPECT_FALSE(fs::exists(fs::symlink_status("run1.zdx")));
  EXPECT_FALSE(fs::exists(fs::symlink_status("run2.zdx")));
  EXPECT_TRUE(fs::exists(data_ + "/run1.zdx")) << "the data file itself stays";
  EXPECT_EQ(zephlot::links_in_place(), 0);
  EXPECT_TRUE(clean().empty()) << "a second removal finds nothing left";
}

TEST_F(CreatlinkTest, OtherKeysAlwaysPrintTheRemoval) {
  ::setenv("DIRCOL", data_.c_str(), 1);
  // No pal.tab exists in the data directory: the link is made all the same and dangles. Unlike
  // DIRZDX, this key adds no ".zdx" to the name.
  const auto lines = create("DIRCOL", "pal.tab", 0, 32);
  EXPECT_EQ(lines, (std::vector<std::string>{" DIRCOL=" + data_, " cleancommand=rmlink ./pal.tab " + data_ + "/pal.tab",
                                             "  creation du lien :ln -s " + data_ + "/pal.tab pal.tab"}));
  EXPECT_EQ(target("pal.tab"), data_ + "/pal.tab");
  EXPECT_EQ(name_.size(), 32u) << "the caller's length is kept";
}

TEST_F(CreatlinkTest, NoDirectoryMakesNoLink) {
  // Unset, blank, and a relative directory beginning with ".".
  for (const char *value : {static_cast<const char *>(nullptr), "   ", "../data", "."}) {
    if (value) ::setenv("DIRFDC", value, 1);
    else ::unsetenv("DIRFDC");
    const auto lines = create("DIRFDC", "coast.fdc", 0, 40);
    // A value of three blanks is echoed like an unset one, while the relative paths are echoed as
    // given.
    const std::string echo = value ? std::string(" DIRFDC=") + (std::string(value) == "   " ? "" : value) : " DIRFDC=";
    EXPECT_EQ(lines, (std::vector<std::string>{echo, "  pas de creation de lien pour coast.fdc"})) << (value ? value : "unset");
    EXPECT_FALSE(fs::exists(fs::symlink_status("coast.fdc")));
  }
  EXPECT_EQ(zephlot::links_in_place(), 0);
  EXPECT_TRUE(clean().empty());
}

TEST_F(CreatlinkTest, LongNameInTheWorkingDirectoryIsLinkedUnderItsFirst28Characters) {
  const std::string full = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36 characters
  // The cut keeps the 26 letters and "01".
  const std::string cut = full.substr(0, 28);
  std::ofstream(full) << "x";
  const auto lines = create("DIRCOL", full, 0, 40);
  EXPECT_EQ(lines, (std::vector<std::string>{" DIRCOL=", "  creation du lien :ln -s ./" + full + " " + cut,
                                             "  creatlink: reinit du nom du fichier: " + cut}));
  // The 40-character field keeps its length: 28 characters of name, then 12 blanks.
  EXPECT_EQ(name_, cut + std::string(12, ' '));
  EXPECT_EQ(target(cut), "./" + full);
  EXPECT_EQ(clean(), (std::vector<std::string>{"  execution de rmlink ./" + cut + " ./" + full}));
  EXPECT_FALSE(fs::exists(fs::symlink_status(cut)));
  EXPECT_TRUE(fs::exists(full));
}

TEST_F(CreatlinkTest, ValueOver200CharactersIsCut) {
  // One slash and 209 letters make 210 characters, so the echo loses the last 10.
  std::string value = "/" + std::string(209, 'd');  // 210 characters
  ::setenv("DIRCOL", value.c_str(), 1);
  const auto lines = create("DIRCOL", "pal.tab");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], " DIRCOL=" + value.substr(0, 200));
}

// A real file of the link's name, or a link that was replaced, survives
// the end of run; only what this run made is removed.
TEST_F(CreatlinkTest, RemovalSparesWhatTheRunDidNotMake) {
  ::setenv("DIRZDX", data_.c_str(), 1);
  std::ofstream("run1.zdx") << "real data";  // already there: no link made
  create("DIRZDX", "run1");
  EXPECT_FALSE(is_link("run1.zdx"));
  EXPECT_EQ(zephlot::links_in_place(), 0) << "no removal recorded for a link not made";

  create("DIRZDX", "run2");
  ASSERT_TRUE(is_link("run2.zdx"));
  fs::remove("run2.zdx");
  // Same name and still a link, so its target is what tells it from the one the run made.
  fs::create_symlink("/elsewhere/run2.zdx", "run2.zdx");  // replaced by someone else

  const auto lines = clean();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("laisse en place"), std::string::npos) << lines[1];
  EXPECT_EQ(fixtures::slurp("run1.zdx"), "real data");
  EXPECT_EQ(target("run2.zdx"), "/elsewhere/run2.zdx");
}

TEST_F(CreatlinkTest, NamesOutsideTheWorkingDirectoryAreRefused) {
  ::setenv("DIRZDX", data_.c_str(), 1);
  for (const std::string bad : {"../run1", "sub/run1", "/tmp/run1", ".."}) {
    // Reset for each name, as the refusal of the previous one would otherwise satisfy the check
    // below.
    modd_alloc_fordiachro::LPBREAD = false;
    const auto lines = create("DIRZDX", bad);
    ASSERT_EQ(lines.size(), 2u) << bad;
    EXPECT_NE(lines[1].find("refuse"), std::string::npos) << lines[1];
    EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD) << bad;
  }
  EXPECT_EQ(zephlot::links_in_place(), 0);
  EXPECT_TRUE(fs::is_empty(dir_ / "data"));
  // The one entry is the data directory itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "nothing made here";
}

TEST_F(CreatlinkTest, The201stLinkIsRefused) {
  ::setenv("DIRCOL", data_.c_str(), 1);
  // The distinct names c1 to c200 fill the record to its limit.
  for (int i = 1; i <= zephlot::kMaxLinks; ++i) create("DIRCOL", "c" + std::to_string(i));
  EXPECT_EQ(zephlot::links_in_place(), zephlot::kMaxLinks);
  modd_alloc_fordiachro::LPBREAD = false;
  const auto lines = create("DIRCOL", "c201");
  EXPECT_TRUE(modd_alloc_fordiachro::LPBREAD);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("plus de 200 liens"), std::string::npos) << lines[1];
  EXPECT_FALSE(fs::exists(fs::symlink_status("c201")));
  // One line per link made: the refused one adds none. The removal also empties the record for
  // whatever test runs next.
  EXPECT_EQ(clean().size(), static_cast<std::size_t>(zephlot::kMaxLinks));
  EXPECT_EQ(zephlot::links_in_place(), 0);
}

}  // namespace
