// Test main shared by every test executable: the toolkit runs offscreen, so
// windows, fonts and pixels work without a display.
#include <gtest/gtest.h>

#include <clocale>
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

// The users' locale, which writes numbers with a decimal comma.
constexpr const char* kCommaLocale = "sl_SI.UTF-8";

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  platform::InitToolkit(argc, argv);
  // The toolkit has set the process locale from the environment; switch to
  // the users' own afterwards, as a library may, so that a number written
  // or read through the process locale shows in every suite. Programs the
  // tests start inherit it. Where the locale is not installed the tests run
  // as they are.
  if (std::setlocale(LC_ALL, kCommaLocale)) setenv("LC_ALL", kCommaLocale, 1);
  NoChoice noChoice;
  platform::SetPopupMenuResponder(&noChoice);
  int result = RUN_ALL_TESTS();
  platform::SetPopupMenuResponder(nullptr);
  platform::ShutdownToolkit();
  return result;
}
