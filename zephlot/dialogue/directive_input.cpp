#include "zephlot/dialogue/directive_input.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <unistd.h>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"

namespace zephlot {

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
  if (!in_ || !std::getline(*in_, line)) {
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
  say({std::string(prompt)});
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
  std::string line;
  std::fflush(stdout);
  if (on_terminal() || in_is_terminal_) return in_ && static_cast<bool>(std::getline(*in_, line));
  if (open_wait_terminal()) return static_cast<bool>(std::getline(wait_terminal_, line));
  if (!said_no_wait_) {
    say({" zephlot : directives lues d'un fichier et pas de terminal VARTTY : les images de la fenetre se suivent"
         " sans attendre Return"});
    said_no_wait_ = true;
  }
  return false;
}

void DirectiveInput::reset(std::istream &in) {
  if (terminal_.is_open()) terminal_.close();
  terminal_.clear();
  in_ = &in;
  pending_.clear();
  has_pending_ = false;
  tried_terminal_ = false;
  terminal_name_.clear();
  reopen_error_.clear();
  in_is_terminal_ = false;
  if (wait_terminal_.is_open()) wait_terminal_.close();
  wait_terminal_.clear();
  tried_wait_terminal_ = false;
  said_no_wait_ = false;
}

DirectiveInput &directive_input() {
  static DirectiveInput reader(std::cin, ::isatty(STDIN_FILENO) == 1);
  return reader;
}

}  // namespace zephlot
