// What a picture draws while it may still be given up at a question is
// held back from the metafile: it is recorded in a flash buffer of the
// segment store and put into the picture once the questions are answered.
// A picture given up before then leaves nothing in the metafile, not even
// a frame of empty axes. Without the store, with an animation recording
// (its own buffers) or with the X11 window open (which shows the picture as
// it is drawn), the drawing goes straight into the picture as before.
#pragma once

namespace zephlot {

class HeldDrawing {
 public:
  // Starts holding when WANTED and the drawing can be held.
  explicit HeldDrawing(bool wanted);
  HeldDrawing(const HeldDrawing &) = delete;
  HeldDrawing &operator=(const HeldDrawing &) = delete;
  // Puts what was held into the picture; the drawing then goes on into it.
  void release();
  // Not released: what was held is dropped, and the picture is as it was.
  ~HeldDrawing();

  bool holding() const { return holding_; }

 private:
  void stop();

  bool holding_ = false;
  bool opened_store_ = false;
  bool was_pending_ = false;
};

}  // namespace zephlot
