// Response codes and their messages: every code the library returns, from
// an input that produces it, with the exact lines it prints.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "zdx/zdx_messages.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

using Messages = ZdxTest;

// The prefix shows how a line was reported, not how the call ended. A fatal ZDXOUV prints its file
// name first under E, then its argument and error lines under F.
const std::string F = " *****";  // fatal
const std::string E = " */*/*";  // error, not fatal
const std::string I = " /////";  // information

// The first list is taken by value so that it can be extended and returned, and the second is left
// as it was. The order of the arguments is the order in which the lines are printed.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The fatal end of a call: its argument line, its error line, the names of
// its unit when it is open (UNIT_NAME), and the abort lines.
std::vector<std::string> fatal_lines(const std::string &routine, const std::string &argline,
                                     const std::string &text, const std::string &unit_name = "") {
  // The error line is kept because it is needed twice: as a line of its own and as the text from
  // which abort_lines builds the ending. Both then stay in step.
  std::string err = error_line(F, routine, text);
  std::vector<std::string> out = {first_line(F, routine, argline), err};
  // The default leaves these four lines out, for calls whose unit is not open. When they are
  // expected, the name is that of the file already on the unit: case -5 asks for x.zdx on unit 20
  // and gets a.zdx named.
  if (!unit_name.empty())
    out = cat(out, {F + " NOM - APPARENT MAIS COMPLET - DE L'UNITE LOGIQUE ZDX CONCERNEE:", "",
                    " " + unit_name, ""});
  // The abort lines must stay last and be three in number, since the test of the Refuse rule gets
  // its expected output by cutting three lines off the end.
  return cat(out, abort_lines(err));
}

// The unit comes as text already three columns wide, because a number that does not fit is printed
// as asterisks: 20 is passed as " 20" and 1000000 as "***". The arguments without a parameter are
// fixed in the format, so a case that opens without a name or asks for LDIMST cannot use this
// helper.
std::string open_args(int krep, const std::string &unit, const std::string &status, bool lderfa,
                      int knimes = 0, int knbarp = 1) {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "KREP=%4d, KNUMER=%s, LDNOMM= T, CDSTTO='%s', LDERFA= %c,  LDIMST= F, KNIMES=%2d, "
                "KNBARP=%6d KNBARI=     0",
                krep, unit.c_str(), status.c_str(), lderfa ? 'T' : 'F', knimes, knbarp);
  return buf;
}

// The ASSERT ends only this helper, not its caller, so a case whose preparation fails still goes
// on to its call. With lderfa true, later errors on the unit are fatal, which the cases for reads,
// writes and queries rely on.
void open_unit(int unit, const std::string &name, const char *status, bool lderfa, int knimes = 0) {
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, unit, true, name, status, lderfa, false, knimes, 1, knbari);
  ASSERT_EQ(krep, 0);
}

// Unit 90 is used by none of the cases, and it is closed again here, so the file is complete on
// disk and free to be poked or opened. An empty list gives a valid file without records.
void make_file(const std::string &name, const std::vector<std::pair<std::string, std::size_t>> &recs) {
  open_unit(90, name, "NEW", false);
  for (auto &[n, len] : recs) write_ok(90, n, pattern(len, 1));
  close_ok(90);
}

struct FatalCase {
  const char *what;
  std::function<void()> prepare;  // runs in the test process
  std::function<void()> call;     // runs in the child that aborts
  // The whole output in order, including any lines before the fatal ones and the three abort lines
  // at the end.
  std::vector<std::string> lines;
};

// Every fatal code, from an input that produces it, with the lines it prints.
std::vector<FatalCase> fatal_cases() {
  // One string serves the opens because they all ask for x.zdx, whatever the unit or status.
  const std::string nom = "Nom='x.zdx'";
  return {
      {"-1 unit not open", [] {},
       [] {
         int krep, klong;
         // Length and position go in unset, yet the expected line shows 0 for both: the routine
         // has to clear them before it reports the error.
         std::int64_t kposex;
         zdx::zdxnfo(krep, 55, "X", klong, kposex);
       },
       fatal_lines("ZDXNFO", "KREP=  -1, KNUMER= 55, CDNOMA='X', KLONG=      0, KPOSEX=       0",
                   "UNITE LOGIQUE 55 NON OUVERTE POUR LE LOGICIEL ZDX")},
      {"-1 shown as -30 for an invalid unit number", [] {},
       [] {
         int krep;
         // The argument line keeps code -1, while the error line is the text that belongs to -30.
         // The number is printed there in seven columns, so -5 has blanks before it and 1000000
         // fills the field.
         zdx::zdxfer(krep, -5, "KEEP");
       },
       fatal_lines("ZDXFER", "KREP=  -1, KNUMER= -5, CDSTTC='KEEP'",
                   "NUMERO D'UNITE LOGIQUE FORTRAN      -5 ILLICITE")},
      {"-30", [] {},
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 1000000, true, "x.zdx", "NEW", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-30, "***", "NEW", false),
                       "NUMERO D'UNITE LOGIQUE FORTRAN 1000000 ILLICITE"))},
      {"-2", [] {},
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "NEW", false, false, 3, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-2, " 20", "NEW", false, 3),
                       "NIVEAU DE MESSAGERIE HORS PLAGE [0-2], UNITE 20"))},
      {"-5", [] { open_unit(20, "a.zdx", "NEW", true); },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "NEW", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-5, " 20", "NEW", false),
                       "UNITE LOGIQUE 20 DEJA OUVERTE POUR ZDX - NE DEVRAIT PAS.", "a.zdx"))},
      {"-6",
       [] {
         // The tables have 300 entries and a unit takes as many as its factor. Two units of 120
         // leave 60, one fewer than the 61 that unit 23 needs. The factors have to be set before
         // the opens that use them.
         zdx::zdx_predefine_factor(21, 120);
         zdx::zdx_predefine_factor(22, 120);
         zdx::zdx_predefine_factor(23, 61);
         open_unit(21, "a.zdx", "NEW", false);
         open_unit(22, "b.zdx", "NEW", false);
       },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 23, true, "x.zdx", "NEW", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-6, " 23", "NEW", false),
                       "300 ENTREES, PLUS ASSEZ DE PLACE DANS LES TABLES, UNITE 23"))},
      {"-7 open", [] {},
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "OLDE", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-7, " 20", "OLDE", false), "STATUS FORTRAN 'OLDE' INCONNU, UNITE 20"))},
      {"-7 close", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         write_ok(20, "A", {1, 2, 3});
         int krep;
         // The argument line shows seven question marks for a close status that is not known, and
         // the error line gives the status itself. The backslashes in the expected text keep two
         // question marks and a quote from being read as a trigraph.
         zdx::zdxfer(krep, 20, "KEPT");
       },
       fatal_lines("ZDXFER", "KREP=  -7, KNUMER= 20, CDSTTC='?\?\?\?\?\?\?'", "STATUS FORTRAN 'KEPT' INCONNU, UNITE 20")},
      {"-9 OLD", [] {},
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "OLD", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-9, " 20", "OLD", false),
                       "STATUS 'OLD' MAIS LE FICHIER N'EXISTE PAS, UNITE 20"))},
      {"-9 NEW", [] { make_file("x.zdx", {}); },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "NEW", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-9, " 20", "NEW", false),
                       "STATUS 'NEW' MAIS LE FICHIER EXISTE DEJA, UNITE 20"))},
      {"-10",
       [] {
         make_file("x.zdx", {});
         // Word 4 of a file that the library writes is 22, so 21 marks a header of another layout.
         poke_word("x.zdx", 1, 4, 21);
       },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "OLD", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-10, " 20", "OLD", false), "INCOMPATIBILITE FICHIER / LOGICIEL, UNITE 20"))},
      {"-11",
       [] {
         make_file("x.zdx", {});
         // Word 3 is 1 from the moment a new file is opened until its close. Setting it after the
         // close makes the file look like one whose last writer never closed it.
         poke_word("x.zdx", 1, 3, 1);
       },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "OLD", true, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-11, " 20", "OLD", true),
                       "UNITE 20 NON FERMEE APRES LA DERNIERE MODIFICATION"))},
      {"-12", [] { std::ofstream("x.zdx").close(); },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "OLD", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-12, " 20", "OLD", false),
                       "UNITE 20 DE STATUS 'OLD' - ERREUR LECTURE PREMIER ARTICLE"))},
      {"-13", [] { open_unit(20, "x.zdx", "NEW", false); },
       [] {
         int krep, knbari;
         // The trailing blanks must not hide that this is the file already open on unit 20, and
         // the name is printed without them.
         zdx::zdxouv(krep, 21, true, "x.zdx   ", "OLD", false, false, 0, 1, knbari);
       },
       [] {
         // These lines are put together by hand because the file name stands between the argument
         // line and the error line, where fatal_lines has no place for it.
         std::string err = error_line(F, "ZDXOUV", "UNITE 21 - FICHIER DEJA OUVERT POUR L'UNITE 20");
         return cat({first_line(E, "ZDXOUV", "Nom='x.zdx'"),
                     first_line(F, "ZDXOUV", open_args(-13, " 21", "OLD", false)), " 'x.zdx'", err},
                    abort_lines(err));
       }()},
      {"-14", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         int krep;
         std::vector<std::int64_t> buf(4);
         // There is no record A either, so code -14 rather than -20 shows that the length is
         // checked before the name is looked up.
         zdx::zdxlec(krep, 20, "A", buf, 0);
       },
       fatal_lines("ZDXLEC", "KREP= -14, KNUMER= 20, CDNOMA='A', KLONG=      0",
                   "LONGUEUR D'ARTICLE INCORRECTE, UNITE 20", "x.zdx")},
      {"-15", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         int krep;
         const std::int64_t w = 1;
         // The name has 17 characters, one more than a name entry holds.
         zdx::zdxecr(krep, 20, "SEVENTEENCHARSXYZ", std::span<const std::int64_t>(&w, 1), 1);
       },
       fatal_lines("ZDXECR", "KREP= -15, KNUMER= 20, CDNOMA='SEVENTEENCHARSXYZ', KLONG=      1",
                   "NOM D'ARTICLE INCORRECT OU TROP LONG, UNITE 20", "x.zdx")},
      {"-16", [] {},
       [] { zdx::zdxems(20, 2, -16, true, "KREP= -16", "ZDXRAN", ""); },
       fatal_lines("ZDXRAN", "KREP= -16", "INCOHERENCE (TABLES, FICHIER, APPELS S/P INT, LOGICIEL), ")},
      {"-17", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         int krep;
         const std::int64_t w = 0;
         // The index holds 256 * 491 = 125696 entries. The names must all differ, since writing an
         // existing name again would not take a new entry, and the write after the loop is then
         // the first without room.
         for (int i = 0; i < 256 * 491; ++i)
           zdx::zdxecr(krep, 20, "F" + std::to_string(i), std::span<const std::int64_t>(&w, 1), 1);
         zdx::zdxecr(krep, 20, "ONEMORE", std::span<const std::int64_t>(&w, 1), 1);
       },
       // The placement reports its own argument line first, errors being
       // fatal for the unit.
       cat({first_line(E, "ZDXREE",
                       "ARGUMENTS= -17, 1,'ONEMORE',      1,   0,   0,      0, 492,   1,        0,+0,   -999, 3")},
           fatal_lines("ZDXECR", "KREP= -17, KNUMER= 20, CDNOMA='ONEMORE', KLONG=      1",
                       "125696 ARTICLES, INDEX PLEIN, UNITE 20", "x.zdx"))},
      {"-18", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         int krep, klong;
         std::int64_t kposex;
         zdx::zdxnfo(krep, 20, "   ", klong, kposex);
       },
       fatal_lines("ZDXNFO", "KREP= -18, KNUMER= 20, CDNOMA='', KLONG=      0, KPOSEX=       0",
                   "ARTICLE DE NOM BLANC ILLICITE, UNITE 20", "x.zdx")},
      {"-19",
       [] {
         int krep, knbari;
         // open_unit cannot be used here, as it says that the file has a name. The message
         // therefore shows a fixed text where the name would stand.
         zdx::zdxouv(krep, 20, false, "", "SCRATCH", true, false, 0, 1, knbari);
         ASSERT_EQ(krep, 0);
       },
       [] {
         int krep;
         zdx::zdxfer(krep, 20, "KEEP");
       },
       fatal_lines("ZDXFER", "KREP= -19, KNUMER= 20, CDSTTC='KEEP'", "UNITE 20 'SCRATCH', NE PEUT ETRE CONSERVEE",
                   "%%%%% FICHIER SANS NOM %%%%%")},
      {"-20", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         int krep;
         std::vector<std::int64_t> buf(4);
         zdx::zdxlec(krep, 20, "NOPE", buf, 4);
       },
       fatal_lines("ZDXLEC", "KREP= -20, KNUMER= 20, CDNOMA='NOPE', KLONG=      4",
                   "ARTICLE \"NOPE\" NON TROUVE, UNITE 20", "x.zdx")},
      {"-21", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         write_ok(20, "A", {1, 2, 3});
         int krep;
         std::vector<std::int64_t> buf(4);
         // The record has 3 words; this case asks for 2 and the next one for 4, so both sides of
         // an exact match are covered.
         zdx::zdxlec(krep, 20, "A", buf, 2);
       },
       fatal_lines("ZDXLEC", "KREP= -21, KNUMER= 20, CDNOMA='A', KLONG=      2",
                   "ARTICLE \"A\" + *LONG* QUE DEMANDE, UNITE 20", "x.zdx")},
      {"-22", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         write_ok(20, "A", {1, 2, 3});
         int krep;
         std::vector<std::int64_t> buf(4);
         zdx::zdxlec(krep, 20, "A", buf, 4);
       },
       fatal_lines("ZDXLEC", "KREP= -22, KNUMER= 20, CDNOMA='A', KLONG=      4",
                   "ARTICLE \"A\" + *COURT* QUE DEMANDE, UNITE 20", "x.zdx")},
      {"-24", [] { open_unit(20, "x.zdx", "NEW", true); },
       [] {
         write_ok(20, "TWELVECHARSX", {1, 2, 3});
         int krep, klong;
         std::int64_t kposex;
         // Eight characters cannot take a name of twelve. The name comes back blank, but length
         // and position are still reported: the header and two index records fill words 1 to 1536,
         // so the first data word is 1537.
         std::string name(8, ' ');
         zdx::zdxpos(krep, 20);
         zdx::zdxcas(krep, 20, name, klong, kposex, true);
       },
       fatal_lines("ZDXCAS", "KREP= -24, KNUMER= 20, CDNOMA='', KLONG=      3, KPOSEX=    1537, LDAVAN= T",
                   "VARIABLE CAR.TROP COURTE POUR \"TWELVECHARSX\", UNITE 20", "x.zdx")},
      {"-27",
       [] {
         for (int u = 31; u <= 34; ++u) zdx::zdx_predefine_factor(u, 60);
         zdx::zdx_predefine_factor(35, 61);
         for (int u = 31; u <= 34; ++u) open_unit(u, "f" + std::to_string(u) + ".zdx", "NEW", false);
         // Four units of 60 took 240 of the 300 entries, and this close brings the free ones to
         // 120. That is enough in total for a factor of 61, so the open fails for want of a
         // contiguous run, with -27 and not -6.
         close_ok(31);  // free entries 1-60 and 121-180, no run of 61
       },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 35, true, "x.zdx", "NEW", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-27, " 35", "NEW", false),
                       "ESPACE CONTIGU INSUFFISANT DANS  LES TABLES, UNITE 35"))},
      {"-28",
       [] {
         make_file("x.zdx", {});
         // Words 1 and 13 are changed together to factor 121, one above the maximum. If only one
         // were changed, the two would disagree and the open would report -10 instead.
         poke_word("x.zdx", 1, 1, 512 * 121);
         poke_word("x.zdx", 1, 13, 256 * 121);
       },
       [] {
         int krep, knbari;
         zdx::zdxouv(krep, 20, true, "x.zdx", "OLD", false, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(-28, " 20", "OLD", false),
                       "FACTEUR MULTIPLICATIF DEMANDE SUPERIEUR AU MAXIMUM (120), UNITE 20"))},
      {"positive READ with its record",
       [] {
         make_file("x.zdx", {{"A", 3}});
         // Word 2 of record 3 is the position of the first entry's data. Position 4097 lies in
         // record (4097 - 1) / 512 + 1 = 9. The open accepts the file, and only the read finds the
         // record missing.
         poke_word("x.zdx", 3, 2, 8 * 512 + 1);  // its data at record 9 of a 4-record file
         open_unit(20, "x.zdx", "OLD", true);
       },
       [] {
         int krep;
         std::vector<std::int64_t> buf(3);
         zdx::zdxlec(krep, 20, "A", buf, 3);
       },
       fatal_lines("ZDXLEC", "KREP=5008, KNUMER= 20, CDNOMA='A', KLONG=      3",
                   "ERREUR \"READ\"   5008,UNITE 20,NUM.ART     9,*   512 MOTS", "x.zdx")},
      {"positive OPEN", [] {},
       [] {
         int krep, knbari;
         // LDERFA is true because a positive code, unlike most of the negative ones tested on an
         // open, is returned to the caller when the unit did not ask for fatal errors.
         zdx::zdxouv(krep, 6, true, "x.zdx", "UNKNOWN", true, false, 0, 1, knbari);
       },
       cat({first_line(E, "ZDXOUV", nom)},
           fatal_lines("ZDXOUV", open_args(5003, "  6", "UNKNOWN", true),
                       "ERREUR \"OPEN\" FORTRAN, CODE=   5003, UNITE=  6"))},
  };
}

// A case starts with a library, units and directory of its own.
void start_afresh(const FatalCase &c) {
  zdx::zdx_reset();
  support::units::close_all();
  zdx::zdx_fix_clock(kDate, kTime);
  // Everything in the working directory is deleted, so this may run only where the test has a
  // directory of its own. It comes after the units are closed and before prepare makes the files
  // of the case.
  for (const auto &p : fs::directory_iterator(".")) fs::remove_all(p.path());
  c.prepare();
}

TEST_F(Messages, EveryFatalCodePrintsItsLinesAndAborts) {
  for (const FatalCase &c : fatal_cases()) {
    SCOPED_TRACE(c.what);
    start_afresh(c);
    // The call aborts in a child that starts from the state prepared here, so the loop goes on to
    // the next case. The comparison is exact: one extra line fails it.
    EXPECT_EQ(abort_output(c.call), c.lines);
  }
}

// Under the Refuse rule the same calls print the same lines but for the
// three abort lines, and return: the process goes on (a close goes on to
// its end line), and the library serves the next call.
TEST_F(Messages, UnderTheRefuseRuleAFatalCallPrintsTheSameLinesAndReturns) {
  // The rule is set once, before start_afresh resets the library for each case, so it has to
  // outlast zdx_reset.
  zdx::zdx_set_fatal_rule(zdx::FatalRule::Refuse);
  ASSERT_EQ(zdx::zdx_fatal_rule(), zdx::FatalRule::Refuse);
  for (const FatalCase &c : fatal_cases()) {
    SCOPED_TRACE(c.what);
    start_afresh(c);
    std::vector<std::string> expected = c.lines;
    // Without this check the unsigned subtraction below would wrap round for a shorter list.
    ASSERT_GE(expected.size(), 3u);
    expected.resize(expected.size() - 3);
    std::vector<std::string> out = output_of(c.call);
    // This looks at the whole output, before it is cut to the expected length below and lines
    // further on are lost.
    for (const std::string &line : out) EXPECT_EQ(line.find("ABOR"), std::string::npos) << line;
    // A shorter output would be padded with empty lines by the resize. Extra lines at the end are
    // allowed, because a refused close still prints its end line.
    ASSERT_GE(out.size(), expected.size());
    out.resize(expected.size());
    EXPECT_EQ(out, expected);
    // Unit 40 is used by none of the cases, so this open does not depend on what the refused call
    // left on its own unit. The file goes with the next start_afresh.
    open_unit(40, "after.zdx", "UNKNOWN", true);
    write_ok(40, "A", {1, 2, 3});
    close_ok(40);
  }
  // The rule belongs to the library and not to a unit, so it is put back for what runs afterwards
  // in this process.
  zdx::zdx_set_fatal_rule(zdx::FatalRule::Abort);
  EXPECT_EQ(zdx::zdx_fatal_rule(), zdx::FatalRule::Abort);
}

// A physical write that the system refuses (here: beyond the file size limit
// of the process) is reported with its status, the action and the record.
TEST_F(Messages, RefusedWriteIsReportedWithItsRecord) {
  std::vector<std::string> lines = abort_output([] {
    // By default this signal ends the process. Once it is ignored, the write fails with EFBIG
    // instead, which is the 27 in the expected lines.
    std::signal(SIGXFSZ, SIG_IGN);
    // 12288 is 3 * 4096, exactly the size of a new file, so the open succeeds and record 4, the
    // first with data, is refused. The limit is set in the child and ends with it.
    rlimit limit{12288, 12288};  // the header and one index page, no data
    ::setrlimit(RLIMIT_FSIZE, &limit);
    open_unit(20, "x.zdx", "NEW", true);
    // This succeeds although the data cannot reach the disk: the words stay in the buffers until
    // the close writes them out, and the failure appears only there.
    write_ok(20, "A", pattern(3, 1));
    int krep;
    zdx::zdxfer(krep, 20, "KEEP");
  });
  // The page routines under the close report the failure on their way up
  // (the unit asked for fatal errors), then the close aborts.
  EXPECT_EQ(lines,
            cat({first_line(E, "ZDXECX", "KREP=   27, KRANG=  1, KREC=     4, LDADON= T, KRETIN= 1"),
                 first_line(E, "ZDXVID", "KREP=  27, KRANG=  1, KNUMPD=  0, KRETIN= 1")},
                fatal_lines("ZDXFER", "KREP=  27, KNUMER= 20, CDSTTC='KEEP'",
                            "ERREUR \"WRITE\"     27,UNITE 20,NUM.ART     4,*   512 MOTS", "x.zdx")));
}

}  // namespace
}  // namespace zdxtest
