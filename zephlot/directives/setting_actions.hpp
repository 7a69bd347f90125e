// What a directive starts in the floors above the interpreter: the X11
// window (VISU, NOVISU), the Lagrangian computations (LMASK3D, LFLUX3D,
// LTRAJ3D) and the attachment of the files that a superposed part names.
// The program connects them at its start (install_program_routines); until
// then the settings are read and nothing is started.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zephlot::setting_actions {

// Opens (true) or closes (false) the X11 window.
inline std::function<void(bool)> window;
// The 3-D mask, the flux lines and the back-trajectories; each sets LPBREAD
// when it fails.
inline std::function<void()> mask3d;
inline std::function<void()> flux_lines;
inline std::function<void()> trajectories;
// Attaches the files named by the "_FILEn_" tokens of PART, leaving in
// OUTPUT the part without their quoted names.
inline std::function<void(std::string_view part, std::string &output)> attach_files;

}  // namespace zephlot::setting_actions
