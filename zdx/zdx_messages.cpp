/*
 * Turns response codes into printed French messages and ends the process when a failure is fatal.
 * A report enters at zdxems, which may replace the code, and passes to zdxefr, which prints the
 * argument line and, for a fatal or level 0 report, the error line worded by zdx_error_text and
 * the unit's file names, before ending in abor2 or remark2. zdx_note_failure has to run before the
 * report of a failed transfer, because the text takes the record number from the state it leaves.
 * The name and argument checks supply codes and names for such reports.
 */
#include "zdx/zdx_messages.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_init.hpp"

namespace zdx {

namespace st = zdx_state;
using support::fit;
using support::format;
using support::trim_right;

namespace {

constexpr std::size_t kLineWidth = 132;
constexpr std::size_t kErrorLineWidth = 80;
constexpr std::size_t kNameLineWidth = 128;

// For these routines code -14 is worded as a wrong record length, for others as a wrong integer
// argument.
bool is_length_routine(std::string_view r) {
  return r == "ZDXECR" || r == "ZDXLEC" || r == "ZDXLAS" || r == "ZDXLAP";
}

// A name argument shown with at most n characters.
std::string shown(std::string_view name, std::size_t n) {
  std::string_view t = trim_right(name);
  return std::string(t.substr(0, std::min(t.size(), n)));
}

// Open unit whose apparent name (else system name, else file) is the file.
int other_unit_of(std::string_view file) {
  // Each pass covers all open units before the next begins, so a match on the apparent name wins
  // over one on the system name. The last pass asks the file system, which also recognises one
  // file under two different paths; with the error_code overload a path that cannot be examined
  // does not throw.
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < st::open_count; ++i) {
      int r = st::open_list[static_cast<std::size_t>(i)];
      const st::UnitRecord &u = st::unit(r);
      bool same = false;
      if (pass == 0) {
        same = support::equal_padded(u.apparent, file);
      } else if (pass == 1) {
        same = support::equal_padded(u.system, file);
      } else {
        std::error_code ec;
        same = std::filesystem::equivalent(std::string(trim_right(u.system)), std::string(trim_right(file)), ec);
      }
      if (same) return st::numero[static_cast<std::size_t>(r)];
    }
  }
  return st::kNoUnit;
}

// The name of an open unit in lines of 128 characters, then an empty line.
void put_name_lines(std::string_view name) {
  std::size_t pos = 0;
  // A name of 300 characters gives lines of 128, 128 and 44. The strict comparison keeps a name of
  // exactly 128 on one line, with no empty remainder.
  while (name.size() - pos > kNameLineWidth) {
    support::write_formatted(6, "(1X,A)", {name.substr(pos, kNameLineWidth)});
    pos += kNameLineWidth;
  }
  support::write_formatted(6, "(1X,A)", {name.substr(pos)});
  zdx_put("");
}

void put_unit_names(int krang, const std::string &marker) {
  const st::UnitRecord &u = st::unit(krang);
  if (u.apparent_length > static_cast<std::size_t>(st::kFileNameLength)) {
    // The number printed is the count of characters beyond kFileNameLength, not the full length of
    // the name.
    support::write_formatted(
        6, "(A,' NOM - APPARENT, ET TRONQUE DE',I4,' CARACTERES - DE L''UNITE LOGIQUE ZDX CONCERNEE:')",
        {marker, static_cast<long>(u.apparent_length - st::kFileNameLength)});
    zdx_put("");
    put_name_lines(u.apparent + "...");
  } else {
    support::write_formatted(
        6, "(A,' NOM - APPARENT MAIS COMPLET - DE L''UNITE LOGIQUE ZDX CONCERNEE:')", {marker});
    zdx_put("");
    put_name_lines(u.apparent);
  }
  // Both names are brought to the same width before comparing, so that padding alone does not
  // cause the system name to be printed.
  if (fit(u.system, st::kFileNameLength) != fit(u.apparent, st::kFileNameLength)) {
    support::write_formatted(6, "(A,' NOM *SYSTEME* (APPARENT) DE L''UNITE LOGIQUE ZDX CONCERNEE:')",
                             {marker});
    zdx_put("");
    put_name_lines(u.system);
  }
}

}  // namespace

// The line is passed as an item, not as the format, so quotes and parentheses in it are printed as
// they are.
void zdx_put(std::string_view line) { support::write_formatted(6, "(A)", {line}); }

void zdx_note_failure(int krang, std::int64_t record, int words) {
  // A table number outside the unit range, such as 0, leaves the record in the library-wide fields
  // alone, where zdx_error_text looks when it finds no open unit.
  if (krang >= 1 && krang <= st::kUnitEntries) st::unit(krang).failed_record = record;
  st::failed_record = record;
  st::failed_words = words;
}

int zdx_check_name(std::string_view cdnoma, std::string &name16, std::string &shown_name) {
  if (cdnoma.empty()) {
    shown_name = std::string(st::kNameLength, '?');
    return kBadName;
  }
  // Trailing blanks do not count towards the limit: 20 characters ending in 4 blanks pass, 17
  // significant ones give -15. NAME16 is written on success only, so callers must not use it after
  // a nonzero return.
  std::string_view t = trim_right(cdnoma);
  if (t.empty()) {
    shown_name = " ";
    return kBlankName;
  }
  if (t.size() > static_cast<std::size_t>(st::kNameLength)) {
    shown_name = std::string(t.substr(0, st::kNameLength));
    return kBadName;
  }
  name16 = fit(t, st::kNameLength);
  shown_name = std::string(t);
  return 0;
}

std::string zdx_record_argline(int krep, int knumer, std::string_view cdnoma, int klong) {
  return support::format("('KREP=',I4,', KNUMER=',I3,', CDNOMA=''',A,'''',', KLONG=',I7)",
                         {krep, knumer, support::trim_right(cdnoma), klong});
}

int zdx_record_checks(std::string_view cdnoma, bool check_length, std::int64_t klong,
                      std::size_t capacity, int krang, std::string &name16,
                      std::string &shown, std::string &subject) {
  if (int krep = zdx_check_name(cdnoma, name16, shown)) {
    subject = shown;
    return krep;
  }
  // Testing for values below 1 first means that a negative length is never converted to a huge
  // unsigned one. From here on SUBJECT stays as the caller set it.
  if (check_length && (klong < 1 || static_cast<std::size_t>(klong) > capacity))
    return kBadArgument;
  if (krang == 0) return kNotOpen;
  return 0;
}

// NAME changes its meaning with the code: a record name, a status word, an action word or a file
// name. Hence the two shortened forms, REC for record names and WORD for status and action words.
// The unit is looked up again because some texts need its header or its last failed record.
std::string zdx_error_text(int krep, int unit, std::string_view routine, std::string_view name) {
  int krang = 0;
  if (unit != st::kNoUnit) zdxnum(unit, krang);
  const std::string rec = shown(name, st::kNameLength);
  const std::string word = shown(name, 8);
  switch (krep) {
    case kNotOpen:
      return format("('UNITE LOGIQUE',I3,' NON OUVERTE POUR LE LOGICIEL ZDX')", {unit});
    case kBadLevel:
      return format("('NIVEAU DE MESSAGERIE HORS PLAGE [0-2], UNITE',I3)", {unit});
    case kAlreadyOpen:
      return format("('UNITE LOGIQUE',I3,' DEJA OUVERTE POUR ZDX - NE DEVRAIT PAS.')", {unit});
    case kTablesFull:
      return format("(I3,' ENTREES, PLUS ASSEZ DE PLACE DANS LES TABLES, UNITE',I3)",
                    {st::kUnitEntries, unit});
    case kUnknownStatus:
      return format("('STATUS FORTRAN ''',A,''' INCONNU, UNITE',I3)", {word, unit});
    case kStatusMismatch: {
      // Without a blank, find gives npos and the whole word is kept.
      std::string s = word.substr(0, word.find(' '));
      if (s == "OLD")
        return format("('STATUS ''OLD'' MAIS LE FICHIER N''EXISTE PAS, UNITE',I3)", {unit});
      return format("('STATUS ''',A,''' MAIS LE FICHIER EXISTE DEJA, UNITE',I3)", {s, unit});
    }
    case kIncompatible:
      return format("('INCOMPATIBILITE FICHIER / LOGICIEL, UNITE',I3)", {unit});
    case kNotClosed:
      return format("('UNITE',I3,' NON FERMEE APRES LA DERNIERE MODIFICATION')", {unit});
    case kFirstReadFailed:
      return format("('UNITE',I3,' DE STATUS ''OLD'' - ERREUR LECTURE PREMIER ARTICLE')", {unit});
    case kFileAlreadyOpen: {
      std::string_view f = trim_right(name);
      // This case also prints: the file name goes out on its own line ahead of the error line that
      // zdxefr writes. The blank and two quotes take 3 columns, so 129 characters fill a line of
      // 132.
      support::write_formatted(6, "(' ''',A,'''')", {f.substr(0, std::min<std::size_t>(f.size(), 129))});
      return format("('UNITE',I3,' - FICHIER DEJA OUVERT POUR L''UNITE',I3)",
                    {unit, other_unit_of(f)});
    }
    case kBadArgument:
      if (is_length_routine(routine))
        return format("('LONGUEUR D''ARTICLE INCORRECTE, UNITE',I3)", {unit});
      if (unit == st::kNoUnit)
        return format("('RANG DANS LA TABLE *NUMERO* INCORRECT')", std::span<const support::Item>{});
      return format("('ARGUMENT DE TYPE ENTIER INCORRECT, UNITE',I3)", {unit});
    case kBadName:
      return format("('NOM D''ARTICLE INCORRECT OU TROP LONG, UNITE',I3)", {unit});
    case kIncoherence:
      return format("('INCOHERENCE (TABLES, FICHIER, APPELS S/P INT, LOGICIEL), UNITE',I3)", {unit});
    case kIndexFull: {
      std::int64_t w6 = krang > 0 ? st::hword(krang, 6) : 0;
      return format("(I6,' ARTICLES, INDEX PLEIN, UNITE',I3)", {w6, unit});
    }
    case kBlankName:
      return format("('ARTICLE DE NOM BLANC ILLICITE, UNITE',I3)", {unit});
    case kScratchKept:
      return format("('UNITE',I3,' ''SCRATCH'', NE PEUT ETRE CONSERVEE')", {unit});
    case kNotFound:
      return format("('ARTICLE \"',A,'\" NON TROUVE, UNITE',I3)", {rec, unit});
    case kRecordLonger:
      return format("('ARTICLE \"',A,'\" + *LONG* QUE DEMANDE, UNITE',I3)", {rec, unit});
    case kRecordShorter:
      return format("('ARTICLE \"',A,'\" + *COURT* QUE DEMANDE, UNITE',I3)", {rec, unit});
    case kVariableTooShort:
      return format("('VARIABLE CAR.TROP COURTE POUR \"',A,'\", UNITE',I3)", {rec, unit});
    case kNoContiguousSpace:
      return format("('ESPACE CONTIGU INSUFFISANT DANS  LES TABLES, UNITE',I3)", {unit});
    case kFactorTooLarge:
      return format("('FACTEUR MULTIPLICATIF DEMANDE SUPERIEUR AU MAXIMUM (',I3,'), UNITE',I3)",
                    {st::kMaxFactor, unit});
    case kBadUnitNumber:
      return format("('NUMERO D''UNITE LOGIQUE FORTRAN',I8,' ILLICITE')", {unit});
    default:
      break;
  }
  if (krep > 0) {
    // Positive codes come from input or output operations. The record and its size in words are
    // added just for READ and WRITE with a record noted; a record number of 0 falls through to the
    // shorter text.
    std::int64_t record = krang > 0 ? st::unit(krang).failed_record : st::failed_record;
    int words = krang > 0 ? st::words_per_record(krang) : st::failed_words;
    if ((word == "READ" || word == "WRITE") && record > 0)
      return format("('ERREUR \"',A,'\"',I7,',UNITE',I3,',NUM.ART',I6,',*',I6,' MOTS')",
                    {word, krep, unit, record, words});
    return format("('ERREUR \"',A,'\" FORTRAN, CODE=',I7,', UNITE=',I3)", {word, krep, unit});
  }
  return format("('CODE REPONSE',I7,' SANS TEXTE, UNITE',I3)", {krep, unit});
}

void zdxems(int unit, int level, int krep, bool fatal, std::string_view text,
            std::string_view routine, std::string_view name) {
  int code = krep;
  // A unit that is not open because its number is not a valid one is reported as -30 instead of
  // -1.
  if (code == kNotOpen && !support::units::valid_unit(unit)) code = kBadUnitNumber;
  zdxefr(unit, level, code, fatal, text, routine, name);
}

// With a nonzero level the argument line is printed, and a non-fatal report stops there. A fatal
// report adds the error line and file names, and level 0 prints these without the argument line.
// The marker shows the outcome: stars for fatal, slashes for code 0 at a nonzero level, a mix of
// both otherwise.
void zdxefr(int unit, int level, int krep, bool fatal, std::string_view text,
            std::string_view routine, std::string_view name) {
  const std::size_t l = std::min<std::size_t>(routine.size(), 6);
  const std::string rname(routine.substr(0, l));
  const std::string marker = fatal ? " *****" : (level != 0 && krep == 0) ? " /////" : " */*/*";
  if (level != 0) {
    // The marker takes 6 columns, the blank 1 and the dash with its blanks 3, so 122 - l
    // characters of text fill the 132 columns exactly.
    std::string line = marker + " " + rname + " - " + std::string(text.substr(0, std::min(text.size(), 122 - l)));
    zdx_put(fit(line, kLineWidth));
    if (!fatal) return;
  }
  // Padding the text before cutting it puts the closing marker in a fixed column. With a 6-letter
  // routine name, 57 characters of text remain: 6 + 1 + 6 + 3 + 57 + 6 = 79, within the 80 of the
  // line.
  std::string error = fit(zdx_error_text(krep, unit, rname, name), kLineWidth);
  std::string line = fit(marker + " " + rname + " - " + error.substr(0, 63 - l) + marker, kErrorLineWidth);
  zdx_put(line);
  int krang = 0;
  if (unit != st::kNoUnit) zdxnum(unit, krang);
  if (krang > 0) put_unit_names(krang, marker);
  if (fatal && krep != 0) {
    // When fatal failures are refused, control returns to the caller without a remark, so the
    // caller has to act on the response code itself.
    if (!st::refuse_fatal) abor2(line);
    return;
  }
  // Drops the marker's leading blank.
  remark2(std::string_view(line).substr(1));
}

// The rule changes only whether zdxefr aborts, not what it prints before that. Neither zdxini nor
// zdx_reset restores it.
void zdx_set_fatal_rule(FatalRule rule) { st::refuse_fatal = rule == FatalRule::Refuse; }

FatalRule zdx_fatal_rule() { return st::refuse_fatal ? FatalRule::Refuse : FatalRule::Abort; }

void remark2(std::string_view text) {
  support::write_formatted(6, "(1X,'REMARK2: ',A)", {text});
}

void abor2(std::string_view text) {
  zdx_put(" ABOR2 CALLED");
  if (text.size() > static_cast<std::size_t>(st::kFileNameLength)) {
    zdx_put(" ABORT!!  ABOR2 CALLED WITHOUT TEXT STRING");
  } else {
    support::write_formatted(6, "(1X,A)", {text});
    support::write_formatted(6, "(' ABORT!!  ',A)", {text});
  }
  // std::abort runs no destructors or exit handlers and need not flush buffers, so the units are
  // closed and standard output flushed beforehand to keep the last messages.
  support::units::close(6);
  support::units::close(20);
  std::fflush(stdout);
  std::abort();
}

}  // namespace zdx
