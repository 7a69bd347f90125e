// The spectra of the loaded SPXY group for part KLOOP: one frame per
// process, component, level and time (one per process and time along K),
// each advanced here; LOADUNITIT sets the title, unit and grid of a
// process (the dispatcher's routine).
#pragma once

#include <string>
#include <vector>

namespace zephlot {

void subspxy(int kloop, void (*loadunitit)(int jloopp, int kloop));

namespace subspxy_detail {

// The wave-number step after KEYWORD ("DOMEGAX" and its two other
// spellings) and "=" in COMMENT; false when the comment holds none or the
// number cannot be read.
bool step_in_comment(const std::string &comment, char axis, float &step);

// The phase of the real and imaginary parts R, I, turned by ATAN2(-I, R),
// with the jumps of a full turn taken back toward zero.
std::vector<float> phase(const std::vector<float> &r, const std::vector<float> &im);

}  // namespace subspxy_detail

}  // namespace zephlot
