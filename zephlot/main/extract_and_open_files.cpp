#include "zephlot/main/extract_and_open_files.hpp"

namespace zephlot {

// Placeholder until the file part is written: passes the directive on.
void extract_and_open_files(std::string_view directive, std::string &output) { output.assign(directive); }

}  // namespace zephlot
