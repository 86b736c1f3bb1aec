// Window classes as the program reads them back, the text clipboard of the
// edit controls, and MessageBeep.
#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <cstring>

#include "platform/beep_log.h"
#include "platform/win/window_tree.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/controls/control.h"

using platform::qt::WindowSystem;

// Answers the program's questions about registered window classes from the window system's class
// table, converts between the edit controls' CP1250 text and the toolkit's clipboard, and sends
// MessageBeep either into a log a caller installs or to the toolkit's beep. GetClassInfo fills a
// zeroed WNDCLASS from the stored class, and its class-name pointer points into the stored class's
// string. ChildWindows lists a window's child windows in creation order.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wndClass) {
  const platform::qt::WindowClass* found = className ? WindowSystem::Get().FindClass(className) : nullptr;
  if (!found || !wndClass) return FALSE;
  *wndClass = WNDCLASS{};
  wndClass->style = found->style;
  wndClass->lpfnWndProc = found->proc;
  wndClass->hCursor = found->cursor;
  wndClass->hbrBackground = found->background;
  wndClass->lpszClassName = found->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  platform::qt::Window* window = WindowSystem::Get().Find(hwnd);
  // A size of zero or less returns 0 here, before it is cast to the unsigned WPARAM that CopyText
  // takes.
  if (!window || size <= 0) return 0;
  return static_cast<int>(
      platform::controls::CopyText(window->windowClass->name, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

namespace platform::controls {

std::string ClipboardText() {
  QString text = QGuiApplication::clipboard()->text();
  return cp1250::FromUtf16(text.toStdU16String());
}

bool ClipboardTextFits() {
  for (char32_t c : QGuiApplication::clipboard()->text().toStdU32String()) {
    // FromUnicode gives back the '\0' fallback for a character CP1250 lacks, so one such character
    // makes the whole text unfit; an empty clipboard fits.
    if (cp1250::FromUnicode(c, '\0') == '\0') return false;
  }
  return true;
}

void SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(QString::fromStdU16String(cp1250::ToUtf16(text)));
}

}  // namespace platform::controls

namespace {
std::vector<UINT>* beepLog = nullptr;
}

namespace platform {

// Returns the log it replaces so a caller can put it back; null sends beeps to the toolkit again.
std::vector<UINT>* SetBeepLog(std::vector<UINT>* log) {
  std::vector<UINT>* previous = beepLog;
  beepLog = log;
  return previous;
}

}  // namespace platform

BOOL MessageBeep(UINT type) {
  if (beepLog) {
    beepLog->push_back(type);
  } else {
    QApplication::beep();
  }
  return TRUE;
}

namespace platform {

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  if (const qt::Window* window = WindowSystem::Get().Find(parent)) {
    for (const qt::Window* child : window->children) {
      // The children list also holds owned top-level windows, whose parent field is their owner;
      // the WS_CHILD test leaves them out.
      if (child->IsChild()) children.push_back(child->handle);
    }
  }
  return children;
}

}  // namespace platform
