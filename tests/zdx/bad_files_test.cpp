// Files that are not what the library wrote: short, truncated, with broken
// headers or with index entries that point outside the file. Each gives its
// code and a message, and loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include "fixtures/zdx_fixture.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

using BadFiles = ZdxTest;

const std::string F = " *****";
constexpr int kNoRecord = support::units::kNoRecord;

void make(const std::string &name, const fixtures::Records &recs) {
  fixtures::write_zdx_file(name, recs, 90, 1);
}

TEST_F(BadFiles, ShortFileIsNeverCreatedOver) {
  const std::string junk(5000, 'x');
  std::ofstream("short.zdx", std::ios::binary) << junk;
  for (const char *status : {"UNKNOWN", "OLD"}) {
    SCOPED_TRACE(status);
    auto out = abort_output([&] {
      int krep, knbari;
      zdx::zdxouv(krep, 20, true, "short.zdx", status, false, false, 0, 1, knbari);
    });
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], error_line(F, "ZDXOUV", std::string(status) == "OLD"
                                                  ? "UNITE 20 DE STATUS 'OLD' - ERREUR LECTURE PREMIER ARTICLE"
                                                  : "INCOMPATIBILITE FICHIER / LOGICIEL, UNITE 20"));
    EXPECT_EQ(slurp("short.zdx"), junk);
  }
  // A scratch unit does not touch the named file.
  open_ok(20, "short.zdx", "SCRATCH");
  close_ok(20, "DELETE");
  EXPECT_EQ(slurp("short.zdx"), junk);
  // An empty file is made a ZDX file in place.
  std::ofstream("empty.zdx").close();
  open_ok(20, "empty.zdx", "UNKNOWN");
  close_ok(20);
  EXPECT_EQ(fs::file_size("empty.zdx"), 12288u);
}

TEST_F(BadFiles, BrokenHeaderIsRefused) {
  // A file with 300 records: P = 1 and one overflow page.
  fixtures::Records recs;
  for (int i = 0; i < 300; ++i) recs.emplace_back("R" + std::to_string(i), pattern(2, i));
  make("good.zdx", recs);
  const std::int64_t words = disk_word("good.zdx", 1, 5);
  struct Case {
    const char *what;
    std::vector<std::pair<int, std::int64_t>> pokes;  // header word, value
  } cases[] = {
      {"factor words disagree", {{1, 1024}}},
      {"name length", {{2, 15}}},
      {"defined words", {{4, 21}}},
      {"record length 0", {{1, 0}, {13, 0}}},
      {"entries per page not a multiple", {{13, 100}}},
      {"no reserved page", {{20, 0}}},
      {"101 reserved pages", {{20, 101}}},
      {"fewer records than the index", {{5, 2}}},
      {"more entries than the pages hold", {{6, 256 * 491 + 1}}},
      {"more holes than entries", {{21, 301}}},
      {"data past the end", {{22, words + 1}}},
      {"overflow page in the header", {{512, 1}}},
      {"overflow page past the file", {{512, 1000000}}},
      {"negative entry count", {{6, -1}}},
      {"more records than any file holds", {{5, std::int64_t{1} << 62}}},
      {"word 1 times word 5 past any count", {{5, INT64_MAX}}},
      {"negative data word count", {{9, -1}}},
      {"more data words than the file holds", {{9, words * 512 + 1}}},
      {"negative rewrite count", {{11, -1}}},
      // The counts against the directory itself.
      {"holes the directory does not hold", {{21, 1}}},
      {"an entry past the directory's end", {{6, 301}}},
      {"the last record left out", {{6, 299}}},
      {"the records of the overflow page left out", {{6, 256}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::copy_file("good.zdx", "bad.zdx", fs::copy_options::overwrite_existing);
    for (auto [k, v] : c.pokes) poke_word("bad.zdx", 1, k, v);
    const std::string before = slurp("bad.zdx");
    auto out = abort_output([] {
      int krep, knbari;
      zdx::zdxouv(krep, 20, true, "bad.zdx", "OLD", false, false, 0, 1, knbari);
    });
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], error_line(F, "ZDXOUV", "INCOMPATIBILITE FICHIER / LOGICIEL, UNITE 20"));
    EXPECT_EQ(slurp("bad.zdx"), before);
  }
  EXPECT_EQ(fixtures::read_zdx_file("good.zdx").size(), 300u);
}

TEST_F(BadFiles, EntriesOutsideTheFileAreReportedNotRead) {
  make("ent.zdx", {{"A", pattern(3, 1)}, {"B", pattern(3, 2)}, {"C", pattern(3, 3)}});
  ASSERT_EQ(fs::file_size("ent.zdx"), 4u * 4096u);
  poke_word("ent.zdx", 3, 4, 100 * 512 + 1);            // B's data at record 101
  poke_word("ent.zdx", 3, 5, std::int64_t{1} << 40);  // C longer than the file
  open_ok(20, "ent.zdx", "OLD");
  int krep = 0, klong = -1;
  std::int64_t kposex = -1;
  zdx::zdxnfo(krep, 20, "B", klong, kposex);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(klong, 0);
  EXPECT_EQ(kposex, 0);
  zdx::zdxnfo(krep, 20, "C", klong, kposex);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(klong, 0);
  std::vector<std::int64_t> buf(3, 9);
  zdx::zdxlec(krep, 20, "B", buf, 3);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(buf, std::vector<std::int64_t>(3, 9));
  // The listing names the record but gives no length to allocate.
  std::string name(16, ' ');
  zdx::zdxpos(krep, 20);
  zdx::zdxcas(krep, 20, name, klong, kposex, true);
  EXPECT_EQ(krep, 0);
  zdx::zdxcas(krep, 20, name, klong, kposex, true);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(name, pad("B", 16));
  EXPECT_EQ(klong, 0);
  zdx::zdxcas(krep, 20, name, klong, kposex, true);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(name, pad("C", 16));
  // The good record still reads.
  EXPECT_EQ(read_ok(20, "A"), pattern(3, 1));
  close_ok(20);
  // With fatal errors the message names the first record that is missing.
  auto out = abort_output([] {
    int krep2 = 0, klong2 = 0, knbari = 0;
    std::int64_t kposex2 = 0;
    zdx::zdxouv(krep2, 21, true, "ent.zdx", "OLD", true, false, 0, 1, knbari);
    zdx::zdxnfo(krep2, 21, "C", klong2, kposex2);
  });
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0], first_line(F, "ZDXNFO", "KREP=5008, KNUMER= 21, CDNOMA='C', KLONG=      0, KPOSEX=       0"));
  EXPECT_EQ(out[1], error_line(F, "ZDXNFO", "ERREUR \"READ\"   5008,UNITE 21,NUM.ART     5,*   512 MOTS"));
}

TEST_F(BadFiles, TruncatedFileIsRefusedAsItsFirstMissingRecord) {
  make("cut.zdx", {{"A", pattern(10, 1)}, {"BIG", pattern(5000, 2)}, {"C", pattern(10, 3)}});
  // Records 4 to 14 hold the data; keep 8 records.
  ASSERT_EQ(::truncate("cut.zdx", 8 * 4096), 0);
  const std::string before = slurp("cut.zdx");
  int krep = 0, knbari = 9;
  zdx::zdxouv(krep, 20, true, "cut.zdx", "OLD", false, false, 0, 1, knbari);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(knbari, 0);
  EXPECT_FALSE(support::units::connected(20));
  EXPECT_EQ(slurp("cut.zdx"), before);
  // With fatal errors the message names the first record the file lacks.
  auto out = abort_output([] {
    int krep2 = 0, knbari2 = 0;
    zdx::zdxouv(krep2, 21, true, "cut.zdx", "OLD", true, false, 0, 1, knbari2);
  });
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[2], error_line(F, "ZDXOUV", "ERREUR \"READ\"   5008,UNITE 21,NUM.ART     9,*   512 MOTS"));
  EXPECT_EQ(slurp("cut.zdx"), before);
  // Cut inside the last whole record after the open: the read itself finds
  // it missing.
  make("cut2.zdx", {{"A", pattern(10, 1)}, {"BIG", pattern(5000, 2)}});
  open_ok(20, "cut2.zdx", "OLD");
  ASSERT_EQ(::truncate("cut2.zdx", 8 * 4096 + 100), 0);
  std::vector<std::int64_t> buf(5000);
  zdx::zdxlec(krep, 20, "BIG", buf, 5000);
  EXPECT_EQ(krep, kNoRecord);
  close_ok(20);
}

TEST_F(BadFiles, HolesAndACompactedIndexAgreeWithTheirHeader) {
  // X moves and leaves a hole, which R4 grows into whole: the close
  // compacts the emptied entry away and leaves a copy of X, moved down,
  // behind the last entry.
  open_ok(20, "holes.zdx", "NEW", 20);
  for (int i = 1; i <= 4; ++i) write_ok(20, "R" + std::to_string(i), pattern(10, i));
  write_ok(20, "X", pattern(10, 5));
  for (int i = 6; i <= 9; ++i) write_ok(20, "R" + std::to_string(i), pattern(10, i));
  write_ok(20, "X", pattern(30, 50));
  write_ok(20, "R4", pattern(20, 40));
  close_ok(20);
  const std::int64_t w6 = disk_word("holes.zdx", 1, 6);
  ASSERT_EQ(w6, 9);
  ASSERT_EQ(disk_name("holes.zdx", 2, w6 + 1), disk_name("holes.zdx", 2, w6));
  open_ok(20, "holes.zdx", "OLD");
  EXPECT_EQ(read_ok(20, "X"), pattern(30, 50));
  EXPECT_EQ(read_ok(20, "R4"), pattern(20, 40));
  close_ok(20);
  // A hole left by a record moved.
  open_ok(20, "holes2.zdx", "NEW", 10);
  write_ok(20, "A", pattern(600, 1));
  write_ok(20, "B", pattern(600, 2));
  write_ok(20, "A", pattern(1300, 3));
  close_ok(20);
  ASSERT_EQ(disk_word("holes2.zdx", 1, 21), 1);
  open_ok(20, "holes2.zdx", "OLD");
  EXPECT_EQ(read_ok(20, "A"), pattern(1300, 3));
  close_ok(20);
  // A hole that the header does not count, and an entry behind the last
  // one that is not a copy of an entry in use.
  struct Case {
    const char *file;
    std::int64_t rec, word, value;
  } cases[] = {
      {"holes2.zdx", 1, 21, 0},
      {"holes.zdx", 3, 2 * w6 + 1, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    poke_word(c.file, c.rec, c.word, c.value);
    const std::string before = slurp(c.file);
    auto out = abort_output([&] {
      int krep, knbari;
      zdx::zdxouv(krep, 20, true, c.file, "OLD", false, false, 0, 1, knbari);
    });
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], error_line(F, "ZDXOUV", "INCOMPATIBILITE FICHIER / LOGICIEL, UNITE 20"));
    EXPECT_EQ(slurp(c.file), before);
  }
}

// An index page cut away under an open unit: the listing that needs it
// fails, and the slot it was to take, a reserved one or one of the shared
// pool, is given back every time.
TEST_F(BadFiles, PageThatCannotBeReadGivesItsSlotBack) {
  namespace st = zdx_state;
  fixtures::Records recs;
  for (int i = 0; i < 8 * 256; ++i) recs.emplace_back("R" + std::to_string(i), pattern(1, i));
  make("pages.zdx", recs);
  // Pages 1 and 8 come in at the open; the listing brings the others in
  // order, page 2 into the last reserved slot but one, page 4 into the pool.
  for (int listed_pages : {1, 2}) {
    SCOPED_TRACE(listed_pages);
    fs::copy_file("pages.zdx", "cut.zdx", fs::copy_options::overwrite_existing);
    open_ok(20, "cut.zdx", "OLD");
    int krep = 0, klong = 0;
    std::int64_t kposex = 0;
    std::string name(16, ' ');
    for (int e = 1; e <= 256 * listed_pages + 1; ++e) {
      zdx::zdxcas(krep, 20, name, klong, kposex, true);
      ASSERT_EQ(krep, 0) << e;
    }
    const st::UnitRecord &u = st::unit(st::open_list[0]);
    const int pages = u.page_count, pool = st::pool_count;
    ASSERT_EQ(pages, 2 + listed_pages);
    const std::int64_t next_page = disk_word("cut.zdx", 1, 512 + 1 + 1 - (listed_pages + 2));
    ASSERT_EQ(::truncate("cut.zdx", (next_page - 1) * 4096), 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
      for (int e = 256 * listed_pages + 2; e <= 256 * (listed_pages + 1); ++e) {
        zdx::zdxcas(krep, 20, name, klong, kposex, true);
        ASSERT_EQ(krep, 0) << e;
      }
      zdx::zdxcas(krep, 20, name, klong, kposex, true);
      EXPECT_EQ(krep, kNoRecord);
      EXPECT_EQ(u.page_count, pages);
      EXPECT_EQ(st::pool_count, pool);
      zdx::zdxpos(krep, 20);
      for (int e = 1; e <= 256 * listed_pages + 1; ++e) zdx::zdxcas(krep, 20, name, klong, kposex, true);
    }
    close_ok(20);
  }
}

TEST_F(BadFiles, FailedOpenLeavesTheUnitDisconnected) {
  fixtures::Records recs;
  for (int i = 0; i < 300; ++i) recs.emplace_back("R" + std::to_string(i), pattern(2, i));
  make("lost.zdx", recs);
  // The overflow page holding the last entry is cut away.
  const std::int64_t r = disk_word("lost.zdx", 1, 512);
  ASSERT_EQ(::truncate("lost.zdx", (r - 1) * 4096), 0);
  const std::string before = slurp("lost.zdx");
  int krep = 0, knbari = 9;
  zdx::zdxouv(krep, 20, true, "lost.zdx", "OLD", false, false, 0, 1, knbari);
  EXPECT_EQ(krep, kNoRecord);
  EXPECT_EQ(knbari, 0);
  EXPECT_FALSE(support::units::connected(20));
  EXPECT_EQ(slurp("lost.zdx"), before);
  // The unit number and the file can be used again.
  open_ok(20, "other.zdx", "NEW");
  close_ok(20);
  zdx::zdxouv(krep, 21, true, "lost.zdx", "OLD", false, false, 0, 1, knbari);
  EXPECT_EQ(krep, kNoRecord);
}

}  // namespace
}  // namespace zdxtest
