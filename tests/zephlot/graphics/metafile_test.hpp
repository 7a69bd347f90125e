// A test that draws into the metafile of an empty working directory and
// reads its last picture back from the clear-text view.
#pragma once

#include <gtest/gtest.h>

#include "fixtures/scratch_dir.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace metafile_test {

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
    c_frame();
    c_clsgks();
    open_ = false;
    const auto pictures = ctxt::pictures("gmeta");
    return pictures.empty() ? ctxt::Picture{} : pictures.back();
  }
  bool open_ = false;
};

}  // namespace metafile_test
