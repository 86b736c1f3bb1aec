// Test main shared by every test executable: the toolkit runs offscreen, so
// windows, fonts and pixels work without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/toolkit.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  platform::InitToolkit(argc, argv);
  int result = RUN_ALL_TESTS();
  platform::ShutdownToolkit();
  return result;
}
