// The file part: attaches the model files named in a directive, and ends
// the run.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Attaches the files named by the "_FILEn_" tokens of DIRECTIVE and leaves
// in OUTPUT the directive without them; carries out the end of run on QUIT.
void extract_and_open_files(std::string_view directive, std::string &output);

}  // namespace zephlot
