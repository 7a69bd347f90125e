// What the program knows of the metafile's pictures, kept from the opening
// of the graphics library to its close: something was drawn since the
// metafile's last clear, and the number of pictures ended with something
// drawn in them.
#pragma once

namespace saved_picture_state {

inline bool pending = false;
inline int ended = 0;

inline void reset() {
  pending = false;
  ended = 0;
}

}  // namespace saved_picture_state
