// What the link maker (creatlink) keeps for the whole run: one removal entry
// per link it made, with the removal's two arguments as printed
// (" execution de rmlink LINK PATH") and whether it was carried out. The
// entries are what the end of the run (or a fatal stop) removes, so the
// start of a run does not clear them: reset() forgets the links without
// removing them (for tests).
#pragma once

#include <string>
#include <vector>

namespace saved_creatlink {

struct Removal {
  std::string link;  // "./" and the link's name
  std::string path;  // path the link points to
  bool removed = false;
};

inline std::vector<Removal> YCLEANCOMMAND;

inline void reset() { YCLEANCOMMAND.clear(); }

}  // namespace saved_creatlink
