// The file part: attaches the model files named in a directive, and ends
// the run.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Attaches the files named by the "_FILEn_" tokens of DIRECTIVE and leaves
// in OUTPUT the directive without their quoted names; a token without a
// name selects an attached file (several select a series).
//
// END_OF_RUN is true only for the call of the main routine's end-of-run
// path: that call carries out the end of run (links removed, values file,
// workstations and graphics library closed) and returns a blank OUTPUT.
// Any other call of a directive without quotes and without separators
// that holds QUIT anywhere (a "Quit" typed in mixed case, a word such as
// EQUIT) ends the run the same way, through quit_run.
void extract_and_open_files(std::string_view directive, std::string &output, bool end_of_run = false);

// The end-of-run steps alone (also what the call above does when
// END_OF_RUN is true). Safe to call more than once: the second call finds
// nothing left to close.
void end_of_run_files();

}  // namespace zephlot
