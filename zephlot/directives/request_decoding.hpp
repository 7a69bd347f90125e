// Decoding of the plot request that a directive line carries.
#pragma once

#include <string>

namespace zephlot {

// Reset of the request state at the start of every directive: kind
// switches, part count, separators, selections and modifiers.
void reset_request_state();

// Last step of the interpreter: decodes the working line (2400 characters,
// left-adjusted, after the "_IDEM" substitution) into the request tables;
// indim is the column of the first settings keyword, 999 when none. Ends by
// flushing the journal.
void decode_request(std::string &ycarin, int indim);

}  // namespace zephlot
