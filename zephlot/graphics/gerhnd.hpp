// GKS error handler: the program's version of the library's GERHND, which
// every GKS routine calls when it detects an error.
#pragma once

extern "C" void gerhnd_(int *errnr, int *fctid, int *errfil);

namespace zephlot {

// Largest number of counted GKS errors in a run; the next one stops it.
inline constexpr int kMaxGksErrors = 1000;
// Largest number of counted GKS errors in one picture drawn under a
// picture guard; the next one abandons the picture.
inline constexpr int kMaxGksErrorsPerPicture = 10;

// Number of GKS errors counted so far in the run.
int gks_error_count();

// A new picture starts: its own count of GKS errors starts from 0.
void gks_errors_new_picture();

}  // namespace zephlot
