// A directive given with a value that cannot be used at all.
#pragma once

namespace zephlot {

// Thrown by a value reader after it has printed its message: the rest of
// the directive is dropped (no further setting, no plot request) and the
// session goes on with the next directive. Caught by caresolv, which sets
// LPBREAD so that the directive loop abandons the directive.
struct DirectiveDropped {};

}  // namespace zephlot
