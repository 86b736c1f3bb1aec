// A password edit takes a pasted text only when the code page holds every
// character of it: another character would become "?" and the password
// would match a different one.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

#include "platform/beep_log.h"
#include "platform/toolkit.h"
#include "platform/win/windows.h"

namespace {

std::string Pasted(DWORD style, const char* clipboardUtf8, size_t& beeps) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8(clipboardUtf8));
  HWND edit = CreateWindow("Edit", "", WS_POPUP | style, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  std::vector<UINT> log;
  std::vector<UINT>* previous = platform::SetBeepLog(&log);
  SendMessage(edit, WM_PASTE, 0, 0);
  platform::SetBeepLog(previous);
  beeps = log.size();
  char text[64] = {};
  GetWindowText(edit, text, sizeof text);
  DestroyWindow(edit);
  return text;
}

TEST(PasswordPaste, APasswordEditRefusesCharactersTheCodePageLacks) {
  size_t beeps = 0;
  EXPECT_EQ(Pasted(ES_PASSWORD, "\xC5\xBD" "aba", beeps), "Žaba");
  EXPECT_EQ(beeps, 0u);
  EXPECT_EQ(Pasted(ES_PASSWORD, "ab\xE6\x97\xA5", beeps), "");
  EXPECT_EQ(beeps, 1u);
  EXPECT_EQ(Pasted(0, "ab\xE6\x97\xA5", beeps), "ab?") << "an ordinary edit shows what it can";
  EXPECT_EQ(beeps, 0u);
}

}  // namespace
