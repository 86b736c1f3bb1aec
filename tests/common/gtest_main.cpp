// Test main shared by every test executable: the toolkit runs offscreen, so
// windows, fonts and pixels work without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/common_dialogs.h"
#include "platform/toolkit.h"

namespace {

// A pop-up menu no test answers (a right click in a drawing view, say)
// closes with no choice instead of waiting for a user who never comes.
class NoChoice : public platform::PopupMenuResponder {
 public:
  UINT Choose(HMENU, HWND, POINT) override { return 0; }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  platform::InitToolkit(argc, argv);
  NoChoice noChoice;
  platform::SetPopupMenuResponder(&noChoice);
  int result = RUN_ALL_TESTS();
  platform::SetPopupMenuResponder(nullptr);
  platform::ShutdownToolkit();
  return result;
}
