// Opening and closing units: statuses, message lines, factors, the unit
// table, the statistics box and the header kept at close.
#include <gtest/gtest.h>

#include "fixtures/zdx_fixture.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

using OpenClose = ZdxTest;

// Marks the lines of calls that end with code 0. The tests below expect E as soon as the code is
// not 0, even for an open that succeeds with -11.
const std::string I = " /////";
const std::string E = " */*/*";

// Gives the first table entry of an open unit. A unit of factor f fills f entries in a row and
// open_list holds the first of them, so a unit of factor 10 placed at 1 to 10 gives 1. Entries
// count from 1 and serve directly as indices, which leaves 0 free to say that the unit is not
// open.
int entry_of(int unit) {
  namespace st = zdx_state;
  for (int i = 0; i < st::open_count; ++i) {
    int r = st::open_list[static_cast<std::size_t>(i)];
    if (st::numero[static_cast<std::size_t>(r)] == unit) return r;
  }
  return 0;
}

// One file goes through three openings: created at level 1, modified at level 2, then opened and
// closed unchanged. The level given to the open also rules what the later reads, writes and the
// close of that unit print.
TEST_F(OpenClose, OpenAndCloseLinesFollowTheMessageLevel) {
  int krep = 0, knbari = -1;
  auto out = output_of([&] { zdx::zdxouv(krep, 20, true, "c.zdx", "NEW", false, false, 1, 1, knbari); });
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(knbari, 0);
  // A new file has a header record and two more records for each 256 names it must manage. One
  // expected article therefore gives three records of 512 words, the 1536 words that the close
  // reports.
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(I, "ZDXOUV", "Nom='c.zdx'"),
                     first_line(I, "ZDXOUV", "Unite 20 OUVERTE, CREATION de Fichier,      1 Articles prevus,    "
                                             "256 Articles gerables sans debordement")}));
  out = output_of([&] { zdx::zdxfer(krep, 20, "KEEP"); });
  EXPECT_EQ(out, (std::vector<std::string>{first_line(
                     I, "ZDXFER",
                     "Unite 20 traitee, Fichier *VIDE* $CREE$ & GARDE a 20240315_081502,      0 Articles de "
                     "donnees,     1536 mots en tout")}));
  // Level 2: every call shows its argument line too.
  out = output_of([&] { zdx::zdxouv(krep, 20, true, "c.zdx", "OLD", false, false, 2, 1, knbari); });
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(I, "ZDXOUV", "Nom='c.zdx'"),
                     first_line(I, "ZDXOUV",
                                "KREP=   0, KNUMER= 20, LDNOMM= T, CDSTTO='OLD', LDERFA= F,  LDIMST= F, "
                                "KNIMES= 2, KNBARP=     1 KNBARI=     0"),
                     first_line(I, "ZDXOUV",
                                "Unite 20 OUVERTE, derniere Modification OK a 20240315_081502,      0 Articles "
                                "de donnees,     1536 mots en tout")}));
  std::vector<std::int64_t> buf(2);
  // LDERFA was F at the open, so reading an absent name returns a code instead of aborting, and
  // the line of the call takes the E marker.
  out = output_of([&] { zdx::zdxlec(krep, 20, "NOPE", buf, 2); });
  EXPECT_EQ(krep, -20);
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(E, "ZDXLEC", "KREP= -20, KNUMER= 20, CDNOMA='NOPE', KLONG=      2")}));
  out = output_of([&] { zdx::zdxecr(krep, 20, "A", {std::vector<std::int64_t>{5, 6}}, 2); });
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(I, "ZDXECR", "KREP=   0, KNUMER= 20, CDNOMA='A', KLONG=      2")}));
  // The write above happened under the old time and the close below happens under the new one.
  // This lets the header checks at the end tell the date of the first modification from the date
  // of the close.
  zdx::zdx_fix_clock(20240316, 90000);
  out = output_of([&] { zdx::zdxfer(krep, 20, "KEEP"); });
  // The two words of A bring in one data record: 1536 + 512 = 2048 words.
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(I, "ZDXFER", "KREP=   0, KNUMER= 20, CDSTTC='KEEP'"),
                     first_line(I, "ZDXFER",
                                "Unite 20 traitee, Fichier $MODIFIE$ & GARDE a 20240316_090000,      1 Articles "
                                "de donnees,     2048 mots en tout")}));
  // Opened and closed without change: the header is not rewritten.
  open_ok(20, "c.zdx", "OLD", 1, false, 1);
  out = output_of([&] { zdx::zdxfer(krep, 20, "KEEP"); });
  EXPECT_EQ(out, (std::vector<std::string>{first_line(I, "ZDXFER", "Unite 20 traitee, Fichier non modifie & GARDE")}));
  // Words 16 and 17 still hold the stamp of the close that followed the write, so the close
  // without change left them alone.
  EXPECT_EQ(disk_word("c.zdx", 1, 16), 20240316);
  EXPECT_EQ(disk_word("c.zdx", 1, 17), 90000);
  EXPECT_EQ(disk_word("c.zdx", 1, 18), kDate);  // first modification of the second opening
}

// Each case makes the file in a session of its own if it must exist beforehand, opens it with
// UNKNOWN, closes it with the status under test, then checks the code, the single end line, the
// file on disk and that the unit can be used again. A blank status lets the close decide: a file
// that is both new and empty goes, others stay. Words are compared with their case, so "delete" is
// unknown, gives -7 and deletes nothing.
TEST_F(OpenClose, CloseStatusesKeepOrDeleteAsAsked) {
  struct Case {
    const char *status;
    bool existing;  // the file exists before the open that is closed
    bool data;      // it holds a data record
    int krep;
    bool kept;
    const char *word;  // how the end line names the disconnection
  } cases[] = {
      {"KEEP", true, false, 0, true, "GARDE"},
      {"DELETE", true, true, 0, false, "*RELACHE*"},
      {"", false, false, 0, false, "*RELACHE*"},   // a new, empty file goes away
      {"", false, true, 0, true, "FERME"},
      {"  ", true, false, 0, true, "FERME"},       // an existing file is never deleted unasked
      {"KEPT", false, false, -7, true, "FERME"},   // an unknown word keeps the file
      {"delete", true, true, -7, true, "FERME"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("'") + c.status + "'");
    // Several cases keep the file. Without this removal the next case would find it, and a case
    // meant to start without a file would open an old one.
    fs::remove("s.zdx");
    if (c.existing) {
      open_ok(20, "s.zdx", "NEW");
      if (c.data) write_ok(20, "A", {1, 2});
      close_ok(20);
    }
    open_ok(20, "s.zdx", "UNKNOWN", 1, false, 1);
    if (c.data && !c.existing) write_ok(20, "A", {1, 2});
    // A start value that no case expects, so a close that left the code unset would fail.
    int krep = 99;
    auto out = output_of([&] { zdx::zdxfer(krep, 20, c.status); });
    EXPECT_EQ(krep, c.krep);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find(std::string(" ") + c.word), std::string::npos) << out[0];
    EXPECT_EQ(fs::exists("s.zdx"), c.kept);
    if (c.kept) {
      // Reading the records back through a new open shows that the close left a file that can be
      // loaded, even after an unknown status: one record when data was written, none otherwise.
      EXPECT_EQ(fixtures::read_zdx_file("s.zdx").size(), c.data ? 1u : 0u);
    }
    // The unit number is free again.
    open_ok(20, "other.zdx", "UNKNOWN");
    close_ok(20, "DELETE");
  }
}

// A scratch file has no name under which it could be kept, so KEEP cannot be honoured. The close
// reports this with -19 but still finishes: the unit is disconnected and the directory stays
// empty.
TEST_F(OpenClose, ScratchUnitKeptReturnsMinus19AndGoes) {
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, 20, false, "", "SCRATCH", false, false, 0, 1, knbari);
  ASSERT_EQ(krep, 0);
  write_ok(20, "A", {1});
  EXPECT_EQ(read_ok(20, "A"), std::vector<std::int64_t>{1});
  zdx::zdxfer(krep, 20, "KEEP");
  EXPECT_EQ(krep, -19);
  EXPECT_TRUE(fs::is_empty("."));
  EXPECT_FALSE(support::units::connected(20));
}

// The refusal has to come before anything is done for the new name: b.zdx is not created, and the
// record written through the first open can still be read.
TEST_F(OpenClose, SecondOpenOfAnOpenUnitLeavesTheFirstUsable) {
  open_ok(20, "a.zdx", "NEW");
  write_ok(20, "A", {1, 2, 3});
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, 20, true, "b.zdx", "NEW", false, false, 0, 1, knbari);
  EXPECT_EQ(krep, -5);
  EXPECT_FALSE(fs::exists("b.zdx"));
  EXPECT_EQ(read_ok(20, "A"), (std::vector<std::int64_t>{1, 2, 3}));
  close_ok(20);
}

// The open recognises the file itself and not the spelling of its name, since "./x.zdx" is refused
// while "x.zdx" is open. This refusal aborts although LDERFA is false.
TEST_F(OpenClose, SameFileUnderAnotherNameIsAlreadyOpen) {
  open_ok(20, "x.zdx", "NEW");
  auto out = abort_output([] {
    int krep, knbari;
    zdx::zdxouv(krep, 21, true, "./x.zdx", "OLD", false, false, 0, 1, knbari);
  });
  // The seven lines are the name line, the argument line, the quoted name as the caller gave it,
  // the error line with the unit that holds the file, and three lines of the abort.
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[2], " './x.zdx'");
  EXPECT_EQ(out[3], error_line(" *****", "ZDXOUV", "UNITE 21 - FICHIER DEJA OUVERT POUR L'UNITE 20"));
  // The abort took place in a child process, so unit 20 is still open here and must be closed
  // normally.
  close_ok(20);
}

// Four directories of 150 letters and a slash make 604 characters, and "long.zdx" brings the name
// to 612. That is 100 more than the 512 that messages show, hence the 100 in the heading expected
// below.
TEST_F(OpenClose, NameLongerThan512IsShownCut) {
  std::string dir;
  for (int i = 0; i < 4; ++i) dir += std::string(150, static_cast<char>('a' + i)) + "/";
  fs::create_directories(dir);
  const std::string name = dir + "long.zdx";  // 612 characters
  int krep = 0, knbari = 0;
  // LDERFA is true here so that the failed read further down aborts, which is what prints the name
  // block. The warning about the cut name appears even though the message level is 0.
  auto out = output_of([&] { zdx::zdxouv(krep, 20, true, name, "NEW", true, false, 0, 1, knbari); });
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(I, "ZDXOUV", "ATTENTION: NOM DE FICHIER TRONQUE A 512 CARACTERES...")}));
  auto lines = abort_output([] {
    int krep2;
    std::vector<std::int64_t> buf(1);
    zdx::zdxlec(krep2, 20, "NOPE", buf, 1);
  });
  // The shown name is 512 characters and three dots, 515 in all. Printed in pieces of 128 it fills
  // four lines exactly and leaves the dots alone on a fifth.
  const std::string cut = name.substr(0, 512) + "...";
  const std::vector<std::string> names = {
      " ***** NOM - APPARENT, ET TRONQUE DE 100 CARACTERES - DE L'UNITE LOGIQUE ZDX CONCERNEE:",
      "",
      " " + cut.substr(0, 128),
      " " + cut.substr(128, 128),
      " " + cut.substr(256, 128),
      " " + cut.substr(384, 128),
      " ...",
      ""};
  // Two lines come before the name block and three after it, so the block is compared from the
  // third line on.
  ASSERT_EQ(lines.size(), 2u + names.size() + 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + static_cast<std::ptrdiff_t>(names.size())),
            names);
  close_ok(20);
  // Only the shown name is cut: the file itself was created under all 612 characters.
  EXPECT_TRUE(fs::exists(name));
}

// Among 300 free entries the first unit takes 1, the next takes 300 from the other end, and the
// third takes 2. Taking entries from the ends keeps the free ones together, which matters to units
// of a larger factor because they need adjacent entries.
TEST_F(OpenClose, UnitTableEntriesComeFromTheEndsOfTheFreeRuns) {
  open_ok(20, "a.zdx", "NEW");
  EXPECT_EQ(entry_of(20), 1);
  open_ok(21, "b.zdx", "NEW");
  EXPECT_EQ(entry_of(21), 300);
  open_ok(22, "c.zdx", "NEW");
  EXPECT_EQ(entry_of(22), 2);
  close_ok(20);
  close_ok(21);
  close_ok(22);
  // With entries 1 to 10 taken, a unit of factor 1 gets entry 300.
  ASSERT_TRUE(zdx::zdx_predefine_factor(23, 10));
  open_ok(23, "d.zdx", "NEW");
  EXPECT_EQ(entry_of(23), 1);
  // Each of the ten entries carries the unit number, not just the first, so the last one, entry
  // 10, must hold 23 as well.
  EXPECT_EQ(zdx_state::numero[10], 23);
  open_ok(24, "e.zdx", "NEW");
  EXPECT_EQ(entry_of(24), 300);
  EXPECT_EQ(zdx_state::entries_in_use, 11);
  close_ok(23);
  close_ok(24);
  // Closing unit 23 must give back all ten of its entries. If it returned only the first, nine
  // would still be counted here.
  EXPECT_EQ(zdx_state::entries_in_use, 0);
  EXPECT_EQ(zdx_state::open_count, 0);
}

// The factor is set for unit 60 only, so unit 61 expects 1 and meets a file written with 2. The
// open reports the difference, starts again with the factor of the file and therefore prints the
// name line twice.
TEST_F(OpenClose, FileOfAnotherFactorIsReopenedWithItsOwn) {
  ASSERT_TRUE(zdx::zdx_predefine_factor(60, 2));
  open_ok(60, "f2.zdx", "NEW");
  write_ok(60, "A", pattern(1500, 1));
  close_ok(60);
  int krep = 0, knbari = 0;
  auto out = output_of([&] { zdx::zdxouv(krep, 61, true, "f2.zdx", "OLD", false, false, 1, 1, knbari); });
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(knbari, 1);
  // With factor 2 a record has 1024 words. Three records for header and index and two for the 1500
  // words of A make 5 * 1024 = 5120 words.
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(I, "ZDXOUV", "Unite logique 61, facteur multiplicatif lu sur fichier=  2, attendu=  1"),
                     first_line(I, "ZDXOUV", "Nom='f2.zdx'"),
                     first_line(I, "ZDXOUV", "On essaie de s'adapter au facteur multiplicatif lu sur le fichier..."),
                     first_line(I, "ZDXOUV", "Nom='f2.zdx'"),
                     first_line(I, "ZDXOUV",
                                "Unite 61 OUVERTE, derniere Modification OK a 20240315_081502,      1 Articles "
                                "de donnees,     5120 mots en tout")}));
  const int r = entry_of(61);
  EXPECT_EQ(zdx_state::unit(r).factor, 2);
  EXPECT_EQ(zdx_state::numero[static_cast<std::size_t>(r + 1)], 61);
  EXPECT_EQ(read_ok(61, "A"), pattern(1500, 1));
  close_ok(61);
}

// 120 is the largest factor that is accepted, and 121 is refused by the return value alone.
TEST_F(OpenClose, LargestFactorFileOpensAndReadsBack) {
  ASSERT_TRUE(zdx::zdx_predefine_factor(62, 120));
  EXPECT_FALSE(zdx::zdx_predefine_factor(63, 121));
  open_ok(62, "f120.zdx", "NEW");
  write_ok(62, "BIG", pattern(70000, 2));
  write_ok(62, "SMALL", pattern(3, 3));
  close_ok(62);
  // A record of this factor holds 512 * 120 = 61440 words. The 70003 words of data need two of
  // them, which with the three records of header and index makes five.
  EXPECT_EQ(fs::file_size("f120.zdx"), 5u * 4096u * 120u);
  auto back = fixtures::read_zdx_file("f120.zdx");  // unit 92: factor 1 expected
  EXPECT_EQ(back["BIG"], pattern(70000, 2));
  EXPECT_EQ(back["SMALL"], pattern(3, 3));
}

// The first opening rewrites A in place, the second rewrites it once shorter and once longer. The
// header must hold the sum of both openings, so the second close may not replace the counts of the
// first.
TEST_F(OpenClose, HeaderKeepsTheCountersOfEveryOpening) {
  open_ok(20, "h.zdx", "NEW");
  write_ok(20, "A", pattern(10, 1));
  write_ok(20, "B", pattern(10, 2));
  write_ok(20, "A", pattern(10, 3));  // in place
  close_ok(20);
  zdx::zdx_fix_clock(20240401, 120000);
  open_ok(20, "h.zdx", "OLD");
  write_ok(20, "A", pattern(5, 4));   // shorter
  write_ok(20, "A", pattern(30, 5));  // longer: moves, a hole is left
  close_ok(20);
  EXPECT_EQ(disk_word("h.zdx", 1, 3), 0);
  EXPECT_EQ(disk_word("h.zdx", 1, 10), 1);
  EXPECT_EQ(disk_word("h.zdx", 1, 11), 1);
  EXPECT_EQ(disk_word("h.zdx", 1, 12), 1);
  EXPECT_EQ(disk_word("h.zdx", 1, 21), 1);
  EXPECT_EQ(disk_word("h.zdx", 1, 6), 3);
  // Word 14 keeps the day of the first opening, while words 16 and 17 follow the latest close.
  EXPECT_EQ(disk_word("h.zdx", 1, 14), kDate);
  EXPECT_EQ(disk_word("h.zdx", 1, 16), 20240401);
  EXPECT_EQ(disk_word("h.zdx", 1, 17), 120000);
  auto back = fixtures::read_zdx_file("h.zdx");
  // The hole that A left when it moved must not come back as a record: two names are read, A with
  // its last contents.
  EXPECT_EQ(back.size(), 2u);
  EXPECT_EQ(back["A"], pattern(30, 5));
  EXPECT_EQ(back["B"], pattern(10, 2));
}

// Word 3 of the header is 1 from the first modification until a close sets it back to 0. An open
// that finds 1 returns -11, which is a warning: the unit is open and can be read and written.
TEST_F(OpenClose, FileLeftModifiedOpensWithMinus11AndIsMarkedClosedAgain) {
  open_ok(20, "crash.zdx", "NEW");
  write_ok(20, "A", pattern(700, 1));
  close_ok(20);
  open_ok(20, "crash.zdx", "OLD");
  write_ok(20, "B", pattern(5, 2));
  zdx::zdx_reset();  // the process ends without a close
  zdx::zdx_fix_clock(kDate, kTime);
  EXPECT_EQ(disk_word("crash.zdx", 1, 3), 1);
  int krep = 0, knbari = 0;
  auto out = output_of([&] { zdx::zdxouv(krep, 20, true, "crash.zdx", "OLD", false, false, 1, 1, knbari); });
  EXPECT_EQ(krep, -11);
  // B was written after the last proper close and is not counted; the open sees the file with A
  // alone. Its 700 words take two records, so the size is (3 + 2) * 512 = 2560 words.
  EXPECT_EQ(knbari, 1);
  EXPECT_EQ(out, (std::vector<std::string>{
                     first_line(E, "ZDXOUV", "Nom='crash.zdx'"),
                     first_line(E, "ZDXOUV",
                                "Unite 20 OUVERTE, derniere Modification OK a 20240315_081502,      1 Articles "
                                "de donnees,     2560 mots en tout")}));
  EXPECT_EQ(read_ok(20, "A"), pattern(700, 1));
  close_ok(20);
  // Without a modification the file still reads as left modified...
  EXPECT_EQ(disk_word("crash.zdx", 1, 3), 1);
  zdx::zdxouv(krep, 20, true, "crash.zdx", "OLD", false, false, 0, 1, knbari);
  EXPECT_EQ(krep, -11);
  write_ok(20, "C", pattern(4, 3));
  close_ok(20);
  // ... a close after a modification marks it closed.
  EXPECT_EQ(disk_word("crash.zdx", 1, 3), 0);
  zdx::zdxouv(krep, 20, true, "crash.zdx", "OLD", true, false, 0, 1, knbari);
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(read_ok(20, "C"), pattern(4, 3));
  close_ok(20);
}

// The statistics box of a file created and closed without a record.
TEST_F(OpenClose, StatisticsBoxOfAFreshFile) {
  int krep = 0, knbari = 0;
  // The statistics box is asked for by LDIMST at the open and printed by the close. At level 0 the
  // close prints no line of its own, so the box is the whole output and it names the file itself.
  zdx::zdxouv(krep, 20, true, "stat.zdx", "NEW", false, true, 0, 1, knbari);
  ASSERT_EQ(krep, 0);
  auto out = output_of([&] { zdx::zdxfer(krep, 20, "KEEP"); });
  // The text is padded to 110 columns before the closing X, which gives 111, the same width as the
  // blank and 110 X of the full border.
  auto row = [](const std::string &text) { return pad(" X" + text, 110) + "X"; };
  const std::string border = row("");
  const std::string full = " " + std::string(110, 'X');
  std::string dashes;
  for (int i = 0; i < 42; ++i) dashes += "- ";
  // The software wrote 2048 words to a file of 1536: three records at creation and the header
  // again at the close. The 1024 lost words are the two index records, which hold no name yet.
  const std::vector<std::string> want = {
      "",
      "",
      full,
      border,
      row("            Statistiques d'Utilisation de l'Unite Logique Indexee  20 (le 2024/03/15 a 08:15:02)"),
      row("            " + dashes + "-"),
      border,
      row("                          ----- Cette Unite Logique est en cours de FERMETURE -----"),
      border,
      row(" NOM du Fichier='stat.zdx'"),
      border,
      row("  Dernier Sous-Programme utilise: \"ZDXFER\", Code-Reponse correspondant a cet appel:   0"),
      border,
      row("  LONGUEUR TOTALE en mots: du FICHIER=     1536, des DONNEES=        0, d'un Article \"PHYSIQUE\"=   512"),
      border,
      row("  Mots \"PERDUS\" par l'Utilisation (Articles d'Index inutiles, Trous, Fin du fichier) =    1024"),
      border,
      row("  Nombre de TROUS REPERTORIES: Actuellement     0, dont     0 CREE(S) et NON RECYCLE(S) depuis OUVERTURE"),
      border,
      row("  Nombre d'ARTICLES LOGIQUES de DONNEES=     0, Longueur Mini/Maxi=      0 /      0"),
      border,
      row("  DEPUIS Ouverture, Nombre de REECRITURES Sur PLACE/Plus COURTES/Plus LONGUES=     0 /     0 /     0"),
      border,
      row("  CREATION du FICHIER (Premiere Ouverture) le 2024/03/15 a 08:15:02"),
      border,
      row("  Derniere FERMETURE apres Modification    le 2024/03/15 a 08:15:02"),
      border,
      row("  Nombre d'ARTICLES LOGIQUES gerables (TROUS compris) SANS/AVEC DEBORDEMENT =    256 / 125696"),
      border,
      row("  Nombre de Mots UTILISATEUR demandes EN LECTURE/EN ECRITURE/AU TOTAL=        0 /        0 /        0"),
      border,
      row("  Nombre de Mots  LOGICIEL   demandes PAR \"READ\"/PAR \"WRITE\"/AU TOTAL=        0 /     2048 /     2048"),
      border,
      row("  Nombre d'ARTICLES LOGIQUES LUS/ECRITS/RENOMMES/SUPPRIMES depuis Ouverture=     0 /     0 /     0 /     0"),
      border,
      full,
      "",
  };
  EXPECT_EQ(out, want);
}

// The box of an existing file opened again: the rewrites of earlier openings
// and the dates of the earlier session.
TEST_F(OpenClose, StatisticsBoxOfAReopenedFile) {
  // From 100 words to 100 is a rewrite in place and from 100 to 40 a shorter one. The second
  // opening must show them in the row of earlier rewrites and start its own row from zero.
  open_ok(20, "stat.zdx", "NEW");
  write_ok(20, "A", pattern(100, 1));
  write_ok(20, "A", pattern(100, 2));
  write_ok(20, "A", pattern(40, 3));
  close_ok(20);
  zdx::zdx_fix_clock(20240316, 235959);
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, 20, true, "stat.zdx", "OLD", false, true, 1, 1, knbari);
  read_ok(20, "A");
  auto out = output_of([&] { zdx::zdxfer(krep, 20, "KEEP"); });
  auto row = [](const std::string &text) { return pad(" X" + text, 110) + "X"; };
  // Looks for a complete row anywhere in the output, so this test doesn't depend on the order of
  // the rows, which the test of the fresh file checks.
  auto has = [&](const std::string &line) {
    EXPECT_NE(std::find(out.begin(), out.end(), line), out.end()) << line;
  };
  has(row("            Statistiques d'Utilisation de l'Unite Logique Indexee  20 (le 2024/03/16 a 23:59:59)"));
  has(row("   AVANT Ouverture, Nombre de REECRITURES Sur PLACE/Plus COURTES/Plus LONGUES=     1 /     1 /     0"));
  has(row("  DEPUIS Ouverture, Nombre de REECRITURES Sur PLACE/Plus COURTES/Plus LONGUES=     0 /     0 /     0"));
  has(row("  Premiere Modification \"NON GARANTIE\"     le 2024/03/15 a 08:15:02"));
  has(row("  Derniere FERMETURE apres Modification    le 2024/03/15 a 08:15:02"));
  has(row("  Nombre de Mots UTILISATEUR demandes EN LECTURE/EN ECRITURE/AU TOTAL=       40 /        0 /       40"));
  has(row("  Nombre d'ARTICLES LOGIQUES LUS/ECRITS/RENOMMES/SUPPRIMES depuis Ouverture=     1 /     0 /     0 /     0"));
  // At level 1 the close line names the file: the box does not.
  for (const auto &l : out) EXPECT_EQ(l.find("NOM du Fichier"), std::string::npos);
  EXPECT_EQ(out.back(), first_line(I, "ZDXFER", "Unite 20 traitee, Fichier non modifie & GARDE"));
}

}  // namespace
}  // namespace zdxtest
