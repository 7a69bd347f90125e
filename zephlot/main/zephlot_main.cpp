#include "zephlot/main/zephlot_main.hpp"

#include <new>
#include <string>
#include <string_view>

#include "model_files/fatal_stop.hpp"
#include "model_files/modd_conf.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/main/cascade.hpp"
#include "zephlot/main/convlo2up.hpp"
#include "zephlot/main/extract_and_open_files.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/main/install_program_routines.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace zephlot {
namespace {

constexpr std::size_t kInputWidth = DirectiveInput::kLineWidth;  // characters kept of an input line
constexpr std::size_t kLineWidth = 80;    // characters of a directive line
constexpr int kMaxLines = 25;             // lines of one directive
constexpr int kMaxCycles = 100000;        // directive cycles of a run

bool starts_with_quit(std::string_view line) {
  return line.substr(0, 4) == "QUIT" || line.substr(0, 4) == "quit";
}

}  // namespace

// End of the run: the file part carries out the end of run (links removed,
// values file, workstations and graphics library closed), then the journal
// is closed. The file part is handed the directive QUIT alone, marked as the
// end-of-run call, never what was joined before it: a quoted name in the
// joined text would make it attach files instead and leave the metafile
// unclosed.
void end_of_run() {
  std::string quit = "QUIT";
  std::string work(kDirectiveLength, ' ');
  convlo2up(quit, work);  // also clears the quote table of the last directive
  std::string directive = support::adjustl(work);
  const bool traced = tracing();
  if (traced) say({" ****ZEPHLOT 2 AV EXTRACT_AND_OPEN_FILES ", directive});
  extract_and_open_files(support::trim_right(directive), work, true);
  if (traced) say({" ****ZEPHLOT 2 AP EXTRACT_AND_OPEN_FILES ", work});
  close_journal();
  if (traced) say({" ****ZEPHLOT 3 AP EXTRACT_AND_OPEN_FILES "});
  support::units::flush(kStdout);
}

bool append_directive_text(std::string &directive, std::string_view text) {
  const std::size_t used = support::len_trim(directive);
  if (used + text.size() > static_cast<std::size_t>(kDirectiveLength)) {
    say({"Erreur! ", std::string_view(directive).substr(0, 20), "...  depasse ", kDirectiveLength, " caracteres"});
    directive.assign(kDirectiveLength, ' ');
    return false;
  }
  directive.replace(used, text.size(), text);
  return true;
}

int zephlot_main() {
  install_program_routines();
  // Memory exhausted where no routine of its own expects it: the session
  // ends through the fatal stop, its listing written and the graphics
  // output closed, never by an abort.
  try {
    return zephlot_session();
  } catch (const std::bad_alloc &) {
    say({"Out of memory"});
    model_files::fatal_stop();
  }
}

int zephlot_session() {
  modd_conf::CPROGRAM = "ZEPHLO";
  inidef();
  modd_tit::CTITALL = support::fit("DEFAULT", 10);
  modd_tit::LTITDEF = true;
  {
    std::string title(10, ' ');
    resolv_tit("CTITALL", title);
  }

  const int journal_unit = start_journal();

  DirectiveInput &input = directive_input();
  std::string directive(kDirectiveLength, ' ');
  std::string work(kDirectiveLength, ' ');

  for (int cycle = 1;; ++cycle) {
    directive.assign(kDirectiveLength, ' ');
    modd_resolvcar::CGROUP.assign(16, ' ');
    modd_resolvcar::CGROUPS.fill(std::string(16, ' '));

    say({cycle == 1 ? " ENTREZ VOS DIRECTIVES " : " DIRECTIVE ? "});

    bool end_run = false;     // a QUIT line or an abort: the run ends now
    bool aborted = false;     // a line or directive over its limit: the run ends with status 1
    bool input_over = false;  // no input left: the run ends after this directive
    for (int j = 1; j <= kMaxLines; ++j) {
      std::string raw;
      if (!input.read_line(raw)) {
        // End of standard input: go on at the terminal; the blank line that
        // stands for the end is not journaled, is echoed empty and ends the
        // directive collected so far.
        if (!input.continue_on_terminal()) input_over = true;
        say({""});
        break;
      }
      const std::string in_line = support::adjustl(support::fit(raw, kInputWidth));
      if (support::len_trim(in_line) > kLineWidth && in_line[0] != '!') {
        say({"-- Directive:"});
        say({support::trim_right(in_line)});
        say({" depassant 80 car. : ABORT"});
        end_run = aborted = true;
        break;
      }
      const std::string line = support::adjustl(in_line.substr(0, kLineWidth));
      writedirc(journal_unit, line);
      say({support::trim_right(line)});

      if (line[0] == '!') break;  // a comment ends the directive
      if (starts_with_quit(line)) {
        end_run = true;
        break;
      }
      const std::size_t amp = line.find('&');
      if (amp == std::string::npos) {
        append_directive_text(directive, support::trim_right(line));
        break;
      }
      if (j == kMaxLines) {
        say({"-- Pas plus de ", kMaxLines, " lignes pour une directive : ABORT"});
        end_run = aborted = true;
        break;
      }
      // A continued line: the text before the first "&" is joined without a
      // separator, what follows the "&" is dropped.
      append_directive_text(directive, support::trim_right(std::string_view(line).substr(0, amp)));
    }
    if (end_run) {
      // The run ends as for QUIT; an abort also tells a batch caller that
      // the directives were not all carried out.
      end_of_run();
      return aborted ? 1 : 0;
    }

    support::units::flush(journal_unit);
    if (!support::is_blank(directive)) {
      modd_memcv::CDIRCUR.assign(kDirectiveLength, ' ');
      std::string source(support::trim_right(directive));
      convlo2up(source, work);
      if (modd_alloc_fordiachro::LPBREAD) {
        modd_alloc_fordiachro::LPBREAD = false;
      } else {
        modd_memcv::CDIRCUR = support::fit(support::trim_right(work), kDirectiveLength);
        directive = support::adjustl(work);
        say({support::trim_right(directive)});
        directive_cascade(directive, work);
        // A failure the cascade left set must not drop the next directive
        // without a word.
        modd_alloc_fordiachro::LPBREAD = false;
      }
    }

    if (input_over || cycle == kMaxCycles) {
      end_of_run();
      return 0;
    }
  }
}

}  // namespace zephlot
