// The ways an open ends: refusals that abort, failures that return their
// code and leave nothing behind, and the opens that succeed, each with the
// lines it prints and what it does to the file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "fixtures/zdx_fixture.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

namespace st = zdx_state;
namespace units = support::units;
using OpenPaths = ZdxTest;

const std::string F = " *****";  // fatal
const std::string E = " */*/*";  // error, not fatal
const std::string I = " /////";  // information
// The messages show this where a file is opened without a name. It is also the system name
// reported when SCRATCH is given together with a name.
const std::string kNoName = "%%%%% FICHIER SANS NOM %%%%%";

// Takes the first list by value, so a temporary can be extended and handed back without touching a
// list of the caller.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The arguments of one zdxouv call, named after its parameters. The defaults describe a plain open
// of an existing x.zdx on unit 20 at level 0 that returns its code. Cases name just the fields
// that differ, and designated initialisers must follow the order of declaration, so moving a field
// can break them.
struct Open {
  int unit = 20;
  bool ldnomm = true;
  std::string name = "x.zdx";
  std::string status = "OLD";
  bool lderfa = false;
  int knimes = 0;
  int knbarp = 1;
};

// Both results start at -99, a value no case expects, so an output that the open forgets to set
// shows up in the comparison.
int call(const Open &o, int &knbari) {
  int krep = -99;
  knbari = -99;
  zdx::zdxouv(krep, o.unit, o.ldnomm, o.name, o.status, o.lderfa, false, o.knimes, o.knbarp, knbari);
  return krep;
}

// For opens that are expected to abort, where there is no result to look at.
void call(const Open &o) {
  int knbari = 0;
  call(o, knbari);
}

// Rebuilds the argument line from the same values that call passes, with LDIMST fixed to F because
// call passes false for it. KNBARI is 0 unless stated, the value that failed opens report.
std::string argline(int krep, const Open &o, int knbari = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "KREP=%4d, KNUMER=%3d, LDNOMM= %c, CDSTTO='%s', LDERFA= %c,  LDIMST= F, KNIMES=%2d, "
                "KNBARP=%6d KNBARI=%6d",
                krep, o.unit, o.ldnomm ? 'T' : 'F', o.status.c_str(), o.lderfa ? 'T' : 'F', o.knimes,
                o.knbarp, knbari);
  return buf;
}

// The fatal end of an open: its argument line, the error line, the abort.
std::vector<std::string> fatal_end(int krep, const Open &o, const std::string &text) {
  // The error line is needed twice: it is printed by the open, and the lines of the abort are
  // built from it.
  std::string err = error_line(F, "ZDXOUV", text);
  return cat({first_line(F, "ZDXOUV", argline(krep, o)), err}, abort_lines(err));
}

std::string nom(const std::string &marker, const std::string &name) {
  return first_line(marker, "ZDXOUV", "Nom='" + name + "'");
}

std::string created_line(const std::string &marker, int unit, int knbarp, int manageable) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "Unite%3d OUVERTE, CREATION de Fichier,%7d Articles prevus,%7d Articles gerables sans "
                "debordement",
                unit, knbarp, manageable);
  return first_line(marker, "ZDXOUV", buf);
}

// What an open prints when the file has another factor than the unit expects. The open then starts
// again, so a caller has to append a second name line and whatever ends the new attempt.
std::vector<std::string> factor_lines(const std::string &marker, int unit, int read, int expected,
                                      const std::string &name) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "Unite logique%3d, facteur multiplicatif lu sur fichier=%3d, attendu=%3d",
                unit, read, expected);
  return {first_line(marker, "ZDXOUV", buf), nom(marker, name),
          first_line(marker, "ZDXOUV", "On essaie de s'adapter au facteur multiplicatif lu sur le fichier...")};
}

// A file of three records whose header words 1 to 22 hold the values that
// the open puts in the header buffer before reading it.
// A case starts with the library, the units and the working directory empty
// and the clock fixed.
void start_afresh() {
  // The library forgets its units first, then close_all disconnects what is still connected,
  // including a unit that a case opened outside the library. The clock is set again because the
  // expected lines and the marker values contain its time. remove_all deletes a symbolic link
  // itself, so the link that points to itself goes too.
  zdx::zdx_reset();
  units::close_all();
  zdx::zdx_fix_clock(kDate, kTime);
  for (const auto &p : fs::directory_iterator(".")) fs::remove_all(p.path());
}

void write_marker_file(const std::string &name) {
  // The temporary stream is closed at the end of this statement, so the words are poked into a
  // file that already has its full three records.
  std::ofstream(name, std::ios::binary) << std::string(3 * 4096, '\0');
  // Counts down from the time that start_afresh sets: word 1 gets kTime - 1000 and word 22 gets
  // kTime - 1021.
  for (int k = 1; k <= 22; ++k) poke_word(name, 1, k, kTime - 999 - k);
}

// A file of factor 2, left as a crash leaves it: word 3 still 1.
void write_modified_factor2_file(const std::string &name) {
  ASSERT_TRUE(zdx::zdx_predefine_factor(60, 2));
  open_ok(60, name, "NEW");
  write_ok(60, "A", pattern(10, 1));
  close_ok(60);
  // The close above set word 3 to 0, so the mark is put back by hand. The last argument is the
  // factor, needed to find the word in records of double length.
  poke_word(name, 1, 3, 1, 2);
}

// Takes 299 of the 300 unit table entries (units 71 to 73), leaving entry
// 180 free.
void fill_entries_but_one() {
  // 120 + 120 + 59 = 299 entries. Units take their entries from the ends of the free run: 71 gets
  // 1 to 120, 72 gets 181 to 300 and 73 gets 121 to 179. Entry 180 is enough for a unit of factor
  // 1 but not for one of factor 2, which needs two side by side.
  ASSERT_TRUE(zdx::zdx_predefine_factor(71, 120));
  ASSERT_TRUE(zdx::zdx_predefine_factor(72, 120));
  ASSERT_TRUE(zdx::zdx_predefine_factor(73, 59));
  open_ok(71, "e71.zdx", "NEW");
  open_ok(72, "e72.zdx", "NEW");
  open_ok(73, "e73.zdx", "NEW");
  ASSERT_EQ(st::entries_in_use, 299);
}

// One refused open. The expected lines are computed from the same Open that the child runs, so the
// argument line cannot drift from the call. As the open takes place in a child, after sees its
// effect on files but not on the library's tables.
struct RefusalCase {
  const char *what;
  std::function<void()> prepare;  // runs in the test process
  Open open;                      // run in the child that aborts
  std::function<std::vector<std::string>(const Open &)> lines;
  std::function<void()> after;  // checks in the test process
  rlim_t size_limit = 0;        // file size limit of the child, 0: none
};

// Three of the cases, the failed inquiry, the file without name opened as OLD and the failed
// write, abort because LDERFA is true. The other five leave it false and abort all the same. The
// name line comes first even at level 0.
TEST_F(OpenPaths, RefusedOpensPrintTheirLinesAndAbort) {
  const RefusalCase cases[] = {
      {"unit number below 0", [] {}, Open{.unit = -1, .status = "NEW"},
       [](const Open &o) {
         return cat({nom(E, "x.zdx")},
                    fatal_end(-30, o, "NUMERO D'UNITE LOGIQUE FORTRAN      -1 ILLICITE"));
       },
       [] { EXPECT_FALSE(fs::exists("x.zdx")); }},
      {"existence inquiry fails", [] { fs::create_symlink("loop.zdx", "loop.zdx"); },
       Open{.name = "loop.zdx", .status = "UNKNOWN", .lderfa = true},
       [](const Open &o) {
         // The link points to itself, so following it ends in ELOOP. The message text carries the
         // Linux value 40, while the code is compared by its symbol.
         return cat({nom(E, "loop.zdx")},
                    fatal_end(ELOOP, o, "ERREUR \"INQUIRE\" FORTRAN, CODE=     40, UNITE= 20"));
       },
       [] { EXPECT_TRUE(fs::is_symlink("loop.zdx")); }},
      {"a file without name cannot be OLD", [] {},
       Open{.ldnomm = false, .name = "", .status = "OLD", .lderfa = true},
       [](const Open &o) {
         return cat({nom(E, kNoName)},
                    fatal_end(units::kBadStatus, o, "ERREUR \"OPEN\" FORTRAN, CODE=   5005, UNITE= 20"));
       },
       [] { EXPECT_TRUE(fs::is_empty(".")); }},
      {"OLD file whose reads leave the marker values", [] { write_marker_file("x.zdx"); }, Open{},
       [](const Open &o) {
         // The file does exist, but after the read the header buffer looks as if nothing had been
         // read, and with OLD that counts as a file that is not there.
         return cat({nom(E, "x.zdx")},
                    fatal_end(-9, o, "STATUS 'OLD' MAIS LE FICHIER N'EXISTE PAS, UNITE 20"));
       },
       [] {
         // The refusal must not write anything: size and first word are as write_marker_file left
         // them.
         EXPECT_EQ(fs::file_size("x.zdx"), 3u * 4096u);
         EXPECT_EQ(disk_word("x.zdx", 1, 1), kTime - 1000);
       }},
      {"second file without name", [] {
         // Unit 20 takes a file without name first. The second one is then refused as already open
         // on unit 20, since both are known by the same substitute name.
         int krep = 0, knbari = 0;
         zdx::zdxouv(krep, 20, false, "", "SCRATCH", false, false, 0, 1, knbari);
         ASSERT_EQ(krep, 0);
       },
       Open{.unit = 21, .ldnomm = false, .name = "", .status = "SCRATCH"},
       [](const Open &o) {
         std::string err = error_line(F, "ZDXOUV", "UNITE 21 - FICHIER DEJA OUVERT POUR L'UNITE 20");
         return cat({nom(E, kNoName), first_line(F, "ZDXOUV", argline(-13, o)), " '" + kNoName + "'", err},
                    abort_lines(err));
       },
       [] {}},
      {"file connected to a unit outside the library",
       [] {
         // An empty file is connected to unit 30 below the library, so the library's own table
         // knows nothing of it. The message therefore has three stars where the unit number stands
         // in the other cases.
         std::ofstream("x.zdx").close();
         ASSERT_EQ(units::open_direct(30, "x.zdx", "OLD", 4096), 0);
       },
       Open{},
       [](const Open &o) {
         std::string err = error_line(F, "ZDXOUV", "UNITE 20 - FICHIER DEJA OUVERT POUR L'UNITE***");
         return cat({nom(E, "x.zdx"), first_line(F, "ZDXOUV", argline(-13, o)), " 'x.zdx'", err},
                    abort_lines(err));
       },
       [] { EXPECT_EQ(fs::file_size("x.zdx"), 0u); }},
      {"no entry left for the file's own factor",
       [] {
         // The factor 2 file must be written before the table is filled, because unit 60 needs two
         // entries for it. Word 3 is set back to 0 so that the file counts as properly closed and
         // the lack of entries is the one thing wrong.
         write_modified_factor2_file("f2.zdx");
         poke_word("f2.zdx", 1, 3, 0, 2);
         fill_entries_but_one();
       },
       Open{.name = "f2.zdx", .knimes = 1},
       [](const Open &o) {
         // Unit 20 starts with factor 1 in the last free entry, reads factor 2 and then finds no
         // two entries side by side. The factor lines still carry the information marker because
         // nothing had failed when they were printed.
         return cat(cat(factor_lines(I, 20, 2, 1, "f2.zdx"), {nom(E, "f2.zdx")}),
                    fatal_end(-6, o, "300 ENTREES, PLUS ASSEZ DE PLACE DANS LES TABLES, UNITE 20"));
       },
       [] { EXPECT_EQ(disk_word("f2.zdx", 1, 3, 2), 0); }},
      {"creation cut short by the file size limit", [] {},
       Open{.status = "NEW", .lderfa = true},
       [](const Open &o) {
         // The limit is one record of 4096 bytes. The header fits, and writing record 2 fails with
         // EFBIG, 27 on Linux.
         return cat({nom(E, "x.zdx")},
                    fatal_end(EFBIG, o, "ERREUR \"WRITE\"     27,UNITE 20,NUM.ART     2,*   512 MOTS"));
       },
       [] {
         // The header record went out before the refusal, and stays.
         EXPECT_EQ(fs::file_size("x.zdx"), 4096u);
         EXPECT_EQ(disk_word("x.zdx", 1, 3), 1);
       },
       4096},
  };
  for (const RefusalCase &c : cases) {
    SCOPED_TRACE(c.what);
    start_afresh();
    c.prepare();
    EXPECT_EQ(abort_output([&] {
                if (c.size_limit != 0) {
                  // Exceeding the limit raises SIGXFSZ, which by default kills the process. With
                  // the signal ignored the write returns EFBIG and the open can report it. Both
                  // settings are made in the child, since a lowered hard limit cannot normally be
                  // raised again and would hinder the cases that follow.
                  std::signal(SIGXFSZ, SIG_IGN);
                  rlimit limit{c.size_limit, c.size_limit};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                call(c.open);
              }),
              c.lines(c.open));
    c.after();
  }
}

struct FailureCase {
  const char *what;
  std::function<void()> prepare;
  Open open;
  int krep;
  std::function<std::vector<std::string>(const Open &)> lines;
};

// Without the abort request a failed open returns its code and KNBARI 0,
// registers nothing and leaves the unit number disconnected; the lines it
// prints follow the message level only once the unit had its table number.
TEST_F(OpenPaths, FailedOpensReturnTheirCodeAndLeaveNothingBehind) {
  // The same kinds of failure that abort under LDERFA are run here with it false. At level 0
  // nothing is printed, at level 1 the name line, and at level 2 the argument line as well.
  const FailureCase cases[] = {
      {"existence inquiry fails, level 1", [] { fs::create_symlink("loop.zdx", "loop.zdx"); },
       Open{.name = "loop.zdx", .status = "UNKNOWN", .knimes = 1}, ELOOP,
       [](const Open &) { return std::vector<std::string>{nom(E, "loop.zdx")}; }},
      {"a file without name cannot be OLD, level 2", [] {},
       Open{.ldnomm = false, .name = "", .status = "OLD", .knimes = 2}, units::kBadStatus,
       [](const Open &o) {
         return std::vector<std::string>{nom(E, kNoName),
                                         first_line(E, "ZDXOUV", argline(units::kBadStatus, o))};
       }},
      {"a file without name cannot be NEW, level 0", [] {},
       Open{.ldnomm = false, .name = "", .status = "NEW"}, units::kBadStatus,
       [](const Open &) { return std::vector<std::string>{}; }},
      {"preconnected unit", [] {}, Open{.unit = 0, .status = "NEW", .knimes = 1}, units::kUnitBusy,
       [](const Open &) { return std::vector<std::string>{nom(E, "x.zdx")}; }},
      {"unit already open, level 2: no table number, no line",
       [] { open_ok(20, "a.zdx", "NEW"); }, Open{.status = "NEW", .knimes = 2}, -5,
       [](const Open &) { return std::vector<std::string>{}; }},
      {"last index page missing, level 1",
       [] {
         // 300 names are more than the 256 that one index page takes, so the file needs a second.
         // Word 512 of the header gives a record number n, and cutting the file to n - 1 records
         // removes that record and what follows, so the open fails while loading the index.
         fixtures::Records recs;
         for (int i = 0; i < 300; ++i) recs.emplace_back("R" + std::to_string(i), pattern(2, i));
         fixtures::write_zdx_file("x.zdx", recs, 90, 1);
         ASSERT_EQ(::truncate("x.zdx", (disk_word("x.zdx", 1, 512) - 1) * 4096), 0);
       },
       Open{.knimes = 1}, units::kNoRecord,
       [](const Open &) { return std::vector<std::string>{nom(E, "x.zdx")}; }},
  };
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.what);
    start_afresh();
    c.prepare();
    // The state is taken after prepare and compared with itself later, not with zero: in the case
    // of the unit already open, one unit is registered and connected before the call and must
    // still be so afterwards.
    const int open_before = st::open_count, entries_before = st::entries_in_use;
    const bool connected_before = units::connected(c.open.unit);
    // What the named file holds (nothing when it is absent or unreadable)
    // and whether it is there at all.
    auto present = [&] { return !c.open.name.empty() && fs::exists(fs::symlink_status(c.open.name)); };
    // Presence is tested without following links, because asking about the target of the link that
    // points to itself would fail.
    const bool present_before = present();
    const std::string before = slurp(c.open.name);
    int krep = 0, knbari = -1;
    auto out = output_of([&] { krep = call(c.open, knbari); });
    EXPECT_EQ(krep, c.krep);
    EXPECT_EQ(knbari, 0);
    EXPECT_EQ(out, c.lines(c.open));
    EXPECT_EQ(st::open_count, open_before);
    EXPECT_EQ(st::entries_in_use, entries_before);
    EXPECT_EQ(units::connected(c.open.unit), connected_before);
    EXPECT_EQ(present(), present_before);
    EXPECT_EQ(slurp(c.open.name), before);
  }
}

// One open that leaves a usable unit. The expected code may still be -11, and after runs while the
// unit is open.
struct SuccessCase {
  const char *what;
  std::function<void()> prepare;
  Open open;
  int krep;
  int knbari;
  std::function<std::vector<std::string>(const Open &)> lines;
  std::function<void()> after;  // checks on the open unit and its file
};

TEST_F(OpenPaths, OpensThatSucceedCreateOrLoadTheFile) {
  const SuccessCase cases[] = {
      {"UNKNOWN without a file creates it", [] {}, Open{.status = "UNKNOWN", .knimes = 1, .knbarp = 300}, 0, 0,
       [](const Open &) { return std::vector<std::string>{nom(I, "x.zdx"), created_line(I, 20, 300, 512)}; },
       [] {
         // 300 expected articles exceed 256, so the index is laid out twice: 1 + 2 * 2 = 5 records
         // and room for 512 names.
         EXPECT_EQ(fs::file_size("x.zdx"), 5u * 4096u);
         // A file just created counts as modified until it is closed, so word 3 is already 1 on
         // disk.
         EXPECT_EQ(disk_word("x.zdx", 1, 3), 1);
         EXPECT_EQ(disk_word("x.zdx", 1, 20), 2);
       }},
      {"UNKNOWN on a ZDX file opens it as it is",
       [] {
         // Moving A leaves a hole, which the open must not count: it reports two articles. The
         // data fits in one record, so the size is 4 * 512 = 2048 words.
         open_ok(90, "x.zdx", "NEW");
         write_ok(90, "A", pattern(10, 1));
         write_ok(90, "B", pattern(10, 2));
         write_ok(90, "A", pattern(30, 3));  // moves: a hole is left
         close_ok(90);
       },
       Open{.status = "UNKNOWN", .knimes = 1}, 0, 2,
       [](const Open &) {
         return std::vector<std::string>{
             nom(I, "x.zdx"),
             first_line(I, "ZDXOUV",
                        "Unite 20 OUVERTE, derniere Modification OK a 20240315_081502,      2 Articles "
                        "de donnees,     2048 mots en tout")};
       },
       [] {
         EXPECT_EQ(read_ok(20, "A"), pattern(30, 3));
         EXPECT_EQ(read_ok(20, "B"), pattern(10, 2));
         // Opening and reading do not mark the file as modified; that waits for the first change.
         EXPECT_EQ(disk_word("x.zdx", 1, 3), 0);
       }},
      {"UNKNOWN on marker values creates the file over them", [] { write_marker_file("x.zdx"); },
       Open{.status = "UNKNOWN", .knimes = 1}, 0, 0,
       [](const Open &) { return std::vector<std::string>{nom(I, "x.zdx"), created_line(I, 20, 1, 256)}; },
       [] {
         // The same file that makes OLD abort is taken as new under UNKNOWN: the markers in words
         // 1 to 22 give way to a fresh header.
         EXPECT_EQ(disk_word("x.zdx", 1, 1), 512);
         EXPECT_EQ(disk_word("x.zdx", 1, 3), 1);
         EXPECT_EQ(disk_word("x.zdx", 1, 22), 0);
       }},
      {"without name: a scratch file", [] {}, Open{.ldnomm = false, .name = "", .status = "UNKNOWN", .knimes = 1},
       0, 0, [](const Open &) { return std::vector<std::string>{nom(I, kNoName), created_line(I, 20, 1, 256)}; },
       [] {
         // The scratch file shows no entry in the working directory, yet records can be written to
         // it and read back.
         EXPECT_TRUE(fs::is_empty("."));
         write_ok(20, "A", {7});
         EXPECT_EQ(read_ok(20, "A"), std::vector<std::int64_t>{7});
       }},
      {"SCRATCH under a name leaves the named file alone", [] { std::ofstream("x.zdx") << "text"; },
       Open{.status = "SCRATCH", .knimes = 1}, 0, 0,
       [](const Open &) {
         // The name given is printed first, then the name of the file actually connected. They
         // differ because SCRATCH does not use the name it is given, and so the text in x.zdx
         // survives.
         return std::vector<std::string>{nom(I, "x.zdx"),
                                         first_line(I, "ZDXOUV", "Nom SYSTEME='" + kNoName + "'"),
                                         created_line(I, 20, 1, 256)};
       },
       [] { EXPECT_EQ(slurp("x.zdx"), "text"); }},
      {"largest unit number", [] {}, Open{.unit = 999999, .status = "NEW"}, 0, 0,
       [](const Open &) { return std::vector<std::string>{}; },
       [] { EXPECT_EQ(fs::file_size("x.zdx"), 3u * 4096u); }},
      {"the last free entry", [] { fill_entries_but_one(); }, Open{.status = "NEW"}, 0, 0,
       [](const Open &) { return std::vector<std::string>{}; },
       [] {
         // A unit of factor 1 fits in the single entry left, and the table is then completely
         // full.
         EXPECT_EQ(st::entries_in_use, 300);
         EXPECT_EQ(st::numero[180], 20);
       }},
      {"file of another factor left modified: -11 once it is reopened with its own",
       [] { write_modified_factor2_file("f2.zdx"); }, Open{.name = "f2.zdx", .knimes = 1}, -11, 1,
       [](const Open &) {
         // The lines carry the error marker from the start, since the file's mark of being left
         // modified is already known when the factor is reported. Four records of 1024 words make
         // the 4096 words.
         return cat(factor_lines(E, 20, 2, 1, "f2.zdx"),
                    {nom(E, "f2.zdx"),
                     first_line(E, "ZDXOUV",
                                "Unite 20 OUVERTE, derniere Modification OK a 20240315_081502,      1 Articles "
                                "de donnees,     4096 mots en tout")});
       },
       [] {
         EXPECT_EQ(read_ok(20, "A"), pattern(10, 1));
         // The entry taken while factor 1 was expected has been given back; otherwise three would
         // be in use.
         EXPECT_EQ(st::entries_in_use, 2);
       }},
  };
  for (const SuccessCase &c : cases) {
    SCOPED_TRACE(c.what);
    start_afresh();
    c.prepare();
    int krep = 0, knbari = -1;
    auto out = output_of([&] { krep = call(c.open, knbari); });
    EXPECT_EQ(krep, c.krep);
    EXPECT_EQ(knbari, c.knbari);
    EXPECT_EQ(out, c.lines(c.open));
    // Holds for the case with -11 as well: the code warns, but the unit is connected.
    EXPECT_TRUE(units::connected(c.open.unit));
    c.after();
  }
}

}  // namespace
}  // namespace zdxtest
