// The superposition loop of a plot request.
#pragma once

namespace zephlot {

// Reads, combines and draws each superposed part of the decoded request.
void superposition_loop();

}  // namespace zephlot
