#include "zdx/zdx_statistics.hpp"

#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zdx/zdx_directory.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_state.hpp"

namespace zdx {

namespace st = zdx_state;
using support::write_formatted;

namespace {

constexpr const char *kBorder = "(1X,'X',T111,'X')";

// A line of a format without values.
void put_format(std::string_view format) {
  write_formatted(6, format, std::span<const support::Item>{});
}

const char *routine_name(int number) {
  switch (number) {
    case st::kRoutineZdxecr: return "ZDXECR";
    case st::kRoutineZdxlec: return "ZDXLEC";
    case st::kRoutineZdxnfo: return "ZDXNFO";
    case st::kRoutineZdxcas: return "ZDXCAS";
    case st::kRoutineZdxpos: return "ZDXPOS";
    case st::kRoutineZdxouv: return "ZDXOUV";
    case st::kRoutineZdxfer: return "ZDXFER";
    default: return "??????";
  }
}

// A line of the box followed by its border line.
void boxed(std::string_view format, std::initializer_list<support::Item> items) {
  write_formatted(6, format, items);
  put_format(kBorder);
}

// A date-and-time line of the box: TEXT (40 characters), then the date
// YYYYMMDD and time HHMMSS split into their fields.
void date_line(const char *text, std::int64_t date, std::int64_t time) {
  boxed("(1X,'X',2X,A,' le',I5.2,'/',I2.2,'/',I2.2,' a',I3.2,':',I2.2,':',I2.2,T111,'X')",
        {support::fit(text, 40), date / 10000, (date / 100) % 100, date % 100, time / 10000, (time / 100) % 100,
         time % 100});
}

// The top of the box: its title with the unit number and the date of now,
// and a note when the unit is being closed.
void box_top(int knumer, bool ldapfe) {
  std::int64_t date = 0, time = 0;
  zdxdah(date, time);
  zdx_put("");
  zdx_put("");
  write_formatted(6, "(1X,A)", {std::string(110, 'X')});
  put_format(kBorder);
  write_formatted(6,
                  "(1X,'X',T15,'Statistiques d''Utilisation de l''Unite Logique Indexee',I4,' (le',I5.2,"
                  "'/',I2.2,'/',I2.2,' a',I3.2,':',I2.2,':',I2.2,')',T111,'X')",
                  {knumer, date / 10000, (date / 100) % 100, date % 100, time / 10000, (time / 100) % 100,
                   time % 100});
  std::string dashes;
  for (int i = 0; i < 42; ++i) dashes += "- ";
  dashes += "-";
  boxed("(1X,'X',T15,A,T111,'X')", {dashes});
  if (ldapfe) boxed("(1X,'X',T29,'----- Cette Unite Logique est en cours de FERMETURE -----',T111,'X')", {});
}

// The name of the file, and its system name when that differs, each cut
// to 90 characters.
void file_names(const st::UnitRecord &u) {
  const std::size_t cut = 90;
  boxed("(1X,'X',' NOM du Fichier=''',A,'''',T111,'X')", {u.apparent.substr(0, std::min(cut, u.apparent.size()))});
  if (support::fit(u.system, st::kFileNameLength) != support::fit(u.apparent, st::kFileNameLength))
    boxed("(1X,'X',' NOM *SYSTEME*: ''',A,'''',T111,'X')", {u.system.substr(0, std::min(cut, u.system.size()))});
}

// The last call, the sizes of the file and of its data, the words lost,
// the holes and the data records.
void space_lines(int krang) {
  const st::UnitRecord &u = st::unit(krang);
  const std::int64_t w = st::words_per_record(krang);
  auto h = [&](int k) { return st::hword(krang, k); };
  const std::int64_t total = w * h(5);
  const std::int64_t lost = total - h(9) - w * (2 * zdx_pages_in_use(krang) + 1);
  boxed("(1X,'X',2X,'Dernier Sous-Programme utilise: \"',A,'\", Code-Reponse correspondant a "
        "cet appel:',I4,T111,'X')",
        {routine_name(u.last_routine), u.last_krep});
  boxed("(1X,'X',2X,'LONGUEUR TOTALE en mots: du FICHIER=',I9,', des DONNEES=',I9,', d''un "
        "Article \"PHYSIQUE\"=',I6,T111,'X')",
        {total, h(9), w});
  boxed("(1X,'X',2X,'Mots \"PERDUS\" par l''Utilisation (Articles d''Index inutiles, Trous, Fin "
        "du fichier) =',I8,T111,'X')",
        {lost});
  boxed("(1X,'X',2X,'Nombre de TROUS REPERTORIES: Actuellement',I6,', dont',I6,' CREE(S) et NON "
        "RECYCLE(S) depuis OUVERTURE',T111,'X')",
        {h(21), u.holes_created});
  boxed("(1X,'X',2X,'Nombre d''ARTICLES LOGIQUES de DONNEES=',I6,', Longueur Mini/Maxi=',I7,' /',"
        "I7,T111,'X')",
        {h(6) - h(21), h(7), h(8)});
}

// The rewrites before this open (for a file that existed) and since.
void rewrite_lines(int krang) {
  const st::UnitRecord &u = st::unit(krang);
  const char *rewrites =
      "(1X,'X',2X,A,' Ouverture, Nombre de REECRITURES Sur PLACE/Plus COURTES/Plus LONGUES=',I6,' /',I6,"
      "' /',I6,T111,'X')";
  if (!u.created)
    boxed(rewrites, {" AVANT", st::hword(krang, 10) - u.rewrites_same, st::hword(krang, 11) - u.rewrites_shorter,
                     st::hword(krang, 12) - u.rewrites_longer});
  boxed(rewrites, {"DEPUIS", u.rewrites_same, u.rewrites_shorter, u.rewrites_longer});
}

// The creation, the first modification (but for a file created and not
// modified) and the last close after a modification.
void date_lines(int krang) {
  const st::UnitRecord &u = st::unit(krang);
  auto h = [&](int k) { return st::hword(krang, k); };
  date_line("CREATION du FICHIER (Premiere Ouverture)", h(14), h(15));
  if (!(u.created && !u.modified)) date_line("Premiere Modification \"NON GARANTIE\"", h(18), h(19));
  date_line("Derniere FERMETURE apres Modification", h(16), h(17));
}

// The records the index can hold, the words asked for by the caller and
// moved by the library, the records read, written, renamed and deleted.
void count_lines(int krang) {
  const st::UnitRecord &u = st::unit(krang);
  const std::int64_t w = st::words_per_record(krang);
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t p = st::hword(krang, 20);
  boxed("(1X,'X',2X,'Nombre d''ARTICLES LOGIQUES gerables (TROUS compris) SANS/AVEC DEBORDEMENT "
        "=',I7,' /',I7,T111,'X')",
        {p * npp, npp * (p + w - st::kHeaderWordsDefined)});
  const char *words = "(1X,'X',2X,'Nombre de Mots ',A,' demandes ',A,'/',A,'/AU TOTAL=',I9,' /',I9,' /',I9,T111,'X')";
  boxed(words, {"UTILISATEUR", "EN LECTURE", "EN ECRITURE", u.words_read, u.words_written,
                u.words_read + u.words_written});
  boxed(words, {" LOGICIEL  ", "PAR \"READ\"", "PAR \"WRITE\"", u.phys_reads * w, u.phys_writes * w,
                (u.phys_reads + u.phys_writes) * w});
  boxed("(1X,'X',2X,'Nombre d''ARTICLES LOGIQUES LUS/ECRITS/RENOMMES/SUPPRIMES depuis "
        "Ouverture=',I6,' /',I6,' /',I6,' /',I6,T111,'X')",
        {u.records_read, u.records_written + u.rewrites_same + u.rewrites_shorter + u.rewrites_longer,
         u.records_renamed, u.records_deleted});
}

}  // namespace

void zdxist(int krang, bool ldapfe) {
  if (!st::open_rang(krang)) {
    zdxems(st::kNoUnit, 2, kBadArgument, true,
           support::format("('KRANG=',I4,', LDAPFE= ',L1)", {krang, ldapfe}), "ZDXIST", "");
    return;
  }
  box_top(st::numero[static_cast<std::size_t>(krang)], ldapfe);
  if (st::unit(krang).knimes == 0) file_names(st::unit(krang));
  space_lines(krang);
  rewrite_lines(krang);
  date_lines(krang);
  count_lines(krang);
  write_formatted(6, "(1X,A)", {std::string(110, 'X')});
  zdx_put("");
}

}  // namespace zdx
