// A test that draws into the metafile of an empty working directory and
// reads its last picture back from the clear-text view.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "fixtures/scratch_dir.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace metafile_test {

// Ends the picture, closes the library and reads the last picture back.
inline ctxt::Picture finish_picture(const std::string &gmeta = "gmeta") {
  c_frame();
  c_clsgks();
  const auto pictures = ctxt::pictures(gmeta);
  return pictures.empty() ? ctxt::Picture{} : pictures.back();
}

class MetafileTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    c_opngks();
    open_ = true;
  }
  void TearDown() override {
    if (open_) c_clsgks();
    open_ = false;
    ScratchDirTest::TearDown();
  }
  // Ends the picture, closes the library and reads the picture back.
  ctxt::Picture picture() {
    open_ = false;
    return finish_picture();
  }
  bool open_ = false;
};

}  // namespace metafile_test
