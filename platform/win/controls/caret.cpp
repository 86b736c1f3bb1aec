// The caret: one for the program, drawn by inverting its rectangle in the
// owner's screen image, blinking on a timer while shown.
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

namespace {

// The caret's one state, shared by every function here; a null owner means there is no caret.
struct Caret {
  HWND owner = nullptr;
  int width = 0;
  int height = 0;
  POINT pos;
  int hidden = 1;        // HideCaret nests; a new caret starts hidden
  bool drawn = false;    // inverted on the screen now
  UINT_PTR timer = 0;
  UINT blinkTime = 530;
};

Caret caret;

// DSTINVERT is its own undo, so two calls leave the screen as it was; drawn tracks which way it
// stands.
void Invert() {
  if (!caret.owner || !IsWindow(caret.owner)) return;
  HDC dc = GetDC(caret.owner);
  PatBlt(dc, caret.pos.x, caret.pos.y, caret.width, caret.height, DSTINVERT);
  ReleaseDC(caret.owner, dc);
  caret.drawn = !caret.drawn;
}

void Erase() {
  if (caret.drawn) Invert();
  caret.drawn = false;
}

void Blink(HWND, UINT, UINT_PTR, DWORD) {
  // A caret whose window has gone is torn down from its own timer.
  if (!IsWindow(caret.owner)) {
    DestroyCaret();
    return;
  }
  if (caret.hidden == 0) Invert();
}

void StopBlinking() {
  if (caret.timer) KillTimer(nullptr, caret.timer);
  caret.timer = 0;
}

void StartBlinking() {
  StopBlinking();
  // The timer runs only while the caret is shown.
  if (caret.hidden == 0) caret.timer = SetTimer(nullptr, 0, caret.blinkTime, &Blink);
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  DestroyCaret();
  caret.owner = hwnd;
  caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  caret.pos = POINT{};
  caret.hidden = 1;
  caret.drawn = false;
  return TRUE;
}

BOOL DestroyCaret() {
  if (!caret.owner) return FALSE;
  StopBlinking();
  Erase();
  caret.owner = nullptr;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!caret.owner) return FALSE;
  // A drawn caret is erased at the old place and redrawn at the new one, so no inverted rectangle
  // is left behind.
  bool wasDrawn = caret.drawn;
  Erase();
  caret.pos = POINT{x, y};
  if (wasDrawn) Invert();
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (!point || !caret.owner) return FALSE;
  *point = caret.pos;
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  if (!caret.owner || (hwnd && hwnd != caret.owner)) return FALSE;
  // Showing a caret that is already shown does not count, so the hide count never goes below 0.
  if (caret.hidden == 0) return TRUE;
  if (--caret.hidden == 0) {
    Invert();
    StartBlinking();
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!caret.owner || (hwnd && hwnd != caret.owner)) return FALSE;
  // Only the first of nested hides erases and stops the timer; each hide needs its own ShowCaret.
  if (caret.hidden++ == 0) {
    StopBlinking();
    Erase();
  }
  return TRUE;
}

UINT GetCaretBlinkTime() { return caret.blinkTime; }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  caret.blinkTime = milliseconds ? milliseconds : 530;
  // A running timer restarts with the new period.
  if (caret.timer) StartBlinking();
  return TRUE;
}
