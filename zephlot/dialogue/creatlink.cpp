/*
 * Makes symbolic links in the working directory to data files and removes them later. creatlink
 * takes the directory from the environment, checks the name, chooses a target and passes both to
 * make_link, which records each link really made in the list kept in saved_creatlink. A CLEAN call
 * or a fatal stop walks that list through clean and remove_link.
 */
#include "zephlot/dialogue/creatlink.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "model_files/fatal_stop.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/saved_creatlink.hpp"

namespace zephlot {

namespace {

constexpr std::size_t kValueLength = 200;
constexpr std::size_t kShortName = 28;

namespace kept = saved_creatlink;

std::vector<kept::Removal> &removals() { return kept::YCLEANCOMMAND; }

// Removes the link if it is still the symbolic link this run made.
void remove_link(kept::Removal &entry) {
  // Set before any test, so an entry gets one attempt: after a failed unlink a later CLEAN skips
  // it and links_in_place no longer counts it.
  entry.removed = true;
  struct stat st {};
  // lstat looks at the link itself, so a link whose target has gone is still found and removed.
  if (::lstat(entry.link.c_str(), &st) != 0) return;  // already gone
  std::string target(4096, '\0');
  const ssize_t n = S_ISLNK(st.st_mode) ? ::readlink(entry.link.c_str(), target.data(), target.size()) : -1;
  if (n < 0 || std::string_view(target.data(), static_cast<std::size_t>(n)) != entry.path) {
    say({" rmlink : ", entry.link, " n est plus le lien cree par zephlot, laisse en place"});
    return;
  }
  if (::unlink(entry.link.c_str()) != 0)
    say({" rmlink : suppression de ", entry.link, " impossible : ", std::strerror(errno)});
}

void clean(int /*trace_level*/) {
  for (kept::Removal &entry : removals()) {
    if (entry.removed) continue;
    say({" execution de ", "rmlink " + entry.link + " " + entry.path});
    remove_link(entry);
  }
}

// Makes the link NAME -> TARGET in the working directory and records its
// removal when it was really made.
void make_link(const std::string &target, const std::string &name) {
  // A failure, such as a name already in use, records nothing, so a file that was there before is
  // not removed later.
  if (::symlink(target.c_str(), name.c_str()) != 0) return;  // the open finds out
  // The target is stored exactly as given to symlink, because remove_link compares it with what
  // readlink returns.
  removals().push_back({"./" + name, target});
  // A fatal stop removes the links too.
  model_files::on_fatal_stop_once("creatlink", [] { clean(0); });
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
  const std::string_view n = support::trim(name);
  return !n.empty() && n.find('/') == std::string_view::npos && n.find("..") == std::string_view::npos;
}

bool is_safe_file_name(std::string_view name) {
  // Blanks are not trimmed here, unlike in is_plain_file_name, so " a" is refused; so is "a..b".
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (const char ch : name)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
          ch == '_' || ch == '+' || ch == '-'))
      return false;
  return true;
}

int links_in_place() {
  int count = 0;
  for (const kept::Removal &entry : removals()) count += entry.removed ? 0 : 1;
  return count;
}

void creatlink(std::string_view key, std::string &name, std::string_view option, int trace_level) {
  if (support::trim_right(option) == "CLEAN") {
    clean(trace_level);
    return;
  }

  const std::string key_name(support::trim(key));
  const char *env = std::getenv(key_name.c_str());
  std::string value = env ? std::string(env) : std::string();
  if (value.size() > kValueLength) value.resize(kValueLength);
  say({key_name, "=", support::trim_right(value)});

  const std::string dir(support::trim(value));
  const std::string full(support::trim(name));
  // A name of 30 characters loses its last 2; a shorter one is padded by fit and trimmed back.
  const std::string name28(support::trim_right(support::fit(support::adjustl(name), kShortName)));
  const bool long_name = support::len_trim(name) > kShortName;

  if (!is_plain_file_name(full)) {
    say({" creatlink : nom de fichier refuse (hors du repertoire de travail) : ", full});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }

  // An empty value or one starting with "." needs no link unless the name is too long.
  const bool no_directory = dir.empty() || dir.front() == '.';
  // Removed links still count, since clean keeps their entries: after 200 links a CLEAN makes no
  // room.
  if (!(no_directory && !long_name) && static_cast<int>(removals().size()) >= kMaxLinks) {
    say({" creatlink : plus de ", std::to_string(kMaxLinks), " liens dans la session, pas de creation de lien pour ", full});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }

  if (no_directory) {
    if (!long_name) {
      say({" pas de creation de lien pour ", full});
    } else {
      const std::string target = "./" + full;
      say({" creation du lien :", "ln -s " + target + " " + name28});
      make_link(target, name28);
    }
  } else if (key_name == "DIRZDX") {
    // The link keeps the whole name: with DIRZDX=/data, "run1" gives ./run1.zdx pointing to
    // /data/run1.zdx.
    const std::string file = full + ".zdx";
    const std::string target = dir + "/" + file;
    if (trace_level > 4) say({"cleancommand=", "rmlink ./" + file + " " + target});
    say({" creation du lien :", "ln -s " + target + " ."});
    make_link(target, file);
  } else {
    const std::string target = dir + "/" + full;
    say({"cleancommand=", "rmlink ./" + name28 + " " + target});
    say({" creation du lien :", "ln -s " + target + " " + name28});
    make_link(target, name28);
  }

  if (long_name) {
    // Fitting to the old size keeps the length of the caller's string unchanged.
    name = support::fit(name28, name.size());
    say({" creatlink: reinit du nom du fichier: ", name28});
  }
}

}  // namespace zephlot
