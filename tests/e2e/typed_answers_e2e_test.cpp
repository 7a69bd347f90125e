// Whole runs: how the colour indices typed for the areas of a picture go to
// the journal. A vertical plane puts up to 20 on one line (the 80 columns of
// a journal line) and more in two halves; a horizontal section up to 19,
// then two halves up to 40. The journal replays either.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

// N indices 2, 3, 4, ... typed on one line.
std::string indices(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += std::to_string(2 + k) + " ";
  return s + "\n";
}

// The journal lines that follow the count line "  N".
std::vector<std::string> lines_after_count(const std::string &journal, int n) {
  const std::vector<std::string> lines = fixtures::lines_of(journal);
  const std::string count = (n < 10 ? "  " : " ") + std::to_string(n);
  std::vector<std::string> after;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == count) {
      for (std::size_t j = k + 1; j < lines.size() && lines[j] != "QUIT"; ++j) after.push_back(lines[j]);
      break;
    }
  return after;
}

std::size_t values_in(const std::string &line) {
  std::size_t n = 0;
  bool in_value = false;
  for (char c : line) {
    if (c != ' ' && !in_value) ++n;
    in_value = c != ' ';
  }
  return n;
}

TEST_F(E2E, TypedColourIndicesGoToTheJournalInLinesOfTheirPicture) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  fixtures::write_model_file(d);
  const std::string section = "NIDEBCOU=3 NJDEBCOU=3 NLMAX=8 NLANGLE=30\nTHM_CV__T_3600\n";
  struct Case {
    const char *name;
    std::string request;
    int n;
    std::vector<std::size_t> per_line;
  } cases[] = {
      {"section, 20", section, 20, {20}},
      {"section, 21", section, 21, {10, 11}},
      {"map, 19", "THM_K_2_T_3600\n", 19, {19}},
      {"map, 20", "THM_K_2_T_3600\n", 20, {10, 10}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = "_FILE1_'run1'\nLDATFILE=F\nLCOLAREA=T LCOLAREASEL=T\n" + c.request +
                              std::to_string(c.n) + "\n" + indices(c.n) + "QUIT\n";
    const e2e::Run run = e2e::run_zephlot(input, {}, 30);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string journal = run.journal();
    std::vector<std::size_t> per_line;
    for (const std::string &l : lines_after_count(journal, c.n)) per_line.push_back(values_in(l));
    EXPECT_EQ(per_line, c.per_line) << journal;
    const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");

    // The journal fed back draws the same picture.
    fs::create_directory("replay");
    for (const char *f : {"run1.des", "run1.zdx"}) fs::copy_file(f, fs::path("replay") / f);
    fs::current_path("replay");
    const e2e::Run replay = e2e::run_zephlot(journal, {}, 30);
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null"), dump) << "the same metafile";
    fs::current_path("..");
    fs::remove_all("replay");
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

}  // namespace
