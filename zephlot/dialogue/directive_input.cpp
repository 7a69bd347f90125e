#include "zephlot/dialogue/directive_input.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

#include <unistd.h>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"

namespace zephlot {

namespace {

// Reads the next line of IN into LINE, at most WIDTH characters of it. True
// when a line (or the last piece of text before the end) was read; CUT is
// set when the line goes on beyond WIDTH characters: its rest is still in
// IN.
bool read_bounded(std::istream &in, std::string &line, std::size_t width, bool &cut) {
  cut = false;
  std::streambuf *buffer = in.rdbuf();
  if (!in.good() || buffer == nullptr) {
    in.setstate(std::ios::failbit);
    return false;
  }
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (line.size() == width) {
      // One character beyond the width: only a carriage return that ends
      // the line still belongs to it.
      if (c == '\r' && buffer->sgetc() == '\n') {
        buffer->sbumpc();
        line.push_back('\r');
        return true;
      }
      cut = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}

// The most characters dropped of one line: beyond them the line has no end
// (a device such as /dev/zero), and the input is given up as if it had ended.
constexpr std::streamsize kLongestLine = std::streamsize(1) << 30;

// Reads and drops the rest of the line of IN. False when nothing was left,
// or when no line end came within kLongestLine characters: IN is then
// marked as ended, with a message, so that no reader waits on it for ever.
bool drop_line(std::istream &in) {
  in.ignore(kLongestLine, '\n');
  const std::streamsize dropped = in.gcount();
  if (dropped == kLongestLine && !in.eof()) {
    say({" zephlot : ligne sans fin de plus de", static_cast<long long>(kLongestLine),
         " caracteres : cette entree est abandonnee"});
    in.setstate(std::ios::failbit);
    return false;
  }
  return dropped > 0;
}

}  // namespace

void DirectiveInput::drop_rest() {
  if (!rest_to_drop_) return;
  rest_to_drop_ = false;
  if (in_) drop_line(*in_);
}

bool DirectiveInput::read_line(std::string &line) {
  line.clear();
  if (has_pending_) {
    line = std::move(pending_);
    pending_.clear();
    has_pending_ = false;
    return true;
  }
  // At the terminal the prompt or question must show before the read waits.
  if (on_terminal()) std::fflush(stdout);
  drop_rest();
  if (!in_ || !read_bounded(*in_, line, kLineWidth, rest_to_drop_)) {
    line.clear();
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

DirectiveInput::Reopen DirectiveInput::reopen_terminal() {
  if (tried_terminal_) return Reopen::Exhausted;
  tried_terminal_ = true;
  reopen_error_.clear();
  rest_to_drop_ = false;
  // The input that has ended is given up for good.
  in_ = nullptr;
  const char *value = std::getenv("VARTTY");
  terminal_name_ = value ? std::string(support::trim(value)) : std::string();
  if (terminal_name_.empty()) return Reopen::NoName;
  errno = 0;
  terminal_.open(terminal_name_);
  if (!terminal_.is_open()) {
    reopen_error_ = errno ? std::strerror(errno) : "ouverture impossible";
    return Reopen::OpenFailed;
  }
  in_ = &terminal_;
  return Reopen::Done;
}

void DirectiveInput::say_no_terminal(Reopen why) const {
  switch (why) {
    case Reopen::Done:
      return;
    case Reopen::NoName:
      say({" zephlot : fin des directives et VARTTY non defini : fin du programme"});
      return;
    case Reopen::OpenFailed:
      say({" zephlot : fin des directives et ouverture du terminal VARTTY=", terminal_name_,
           " impossible (", reopen_error_, ") : fin du programme"});
      return;
    case Reopen::Exhausted:
      say({" zephlot : fin des directives sur le terminal ", terminal_name_, " : fin du programme"});
      return;
  }
}

bool DirectiveInput::continue_on_terminal() {
  const Reopen r = reopen_terminal();
  if (r == Reopen::Done) {
    say({" zephlot INTERACTIF : ENTREZ VOS DIRECTIVES "});
    return true;
  }
  say_no_terminal(r);
  return false;
}

bool DirectiveInput::read_answer(std::string &line) {
  if (read_line(line)) return true;
  return continue_on_terminal() && read_line(line);
}

bool DirectiveInput::read_answer(std::string &line, std::string_view prompt) {
  if (read_line(line)) return true;
  const Reopen r = reopen_terminal();
  if (r != Reopen::Done) {
    say_no_terminal(r);
    return false;
  }
  if (!prompt.empty()) say({std::string(prompt)});
  return read_line(line);
}

bool DirectiveInput::open_wait_terminal() {
  if (tried_wait_terminal_) return wait_terminal_.is_open();
  tried_wait_terminal_ = true;
  const char *value = std::getenv("VARTTY");
  const std::string name = value ? std::string(support::trim(value)) : std::string();
  if (!name.empty()) wait_terminal_.open(name);
  return wait_terminal_.is_open();
}

bool DirectiveInput::wait_for_return() {
  std::fflush(stdout);
  // The user's line is dropped as it is read, whatever its length.
  if (on_terminal() || in_is_terminal_) {
    drop_rest();
    return in_ && drop_line(*in_);
  }
  if (open_wait_terminal()) {
    if (drop_line(wait_terminal_)) return true;
    // A terminal that has ended, or gives a line without end, is waited on no more.
    wait_terminal_.close();
    return false;
  }
  if (!said_no_wait_) {
    say({" zephlot : directives lues d'un fichier et pas de terminal VARTTY : les images de la fenetre se suivent"
         " sans attendre Return"});
    said_no_wait_ = true;
  }
  return false;
}

void DirectiveInput::reset(std::istream &in, bool in_is_terminal) {
  if (terminal_.is_open()) terminal_.close();
  terminal_.clear();
  in_ = &in;
  rest_to_drop_ = false;
  pending_.clear();
  has_pending_ = false;
  tried_terminal_ = false;
  terminal_name_.clear();
  reopen_error_.clear();
  in_is_terminal_ = in_is_terminal;
  if (wait_terminal_.is_open()) wait_terminal_.close();
  wait_terminal_.clear();
  tried_wait_terminal_ = false;
  said_no_wait_ = false;
}

namespace {

bool standard_input_is_terminal() { return ::isatty(STDIN_FILENO) == 1; }

}  // namespace

DirectiveInput &directive_input() {
  static DirectiveInput reader(std::cin, standard_input_is_terminal());
  return reader;
}

void reset_directive_input() { directive_input().reset(std::cin, standard_input_is_terminal()); }

}  // namespace zephlot
