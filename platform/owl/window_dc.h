#pragma once
// Device contexts on a window's screen image: the client area at any time
// (TClientDC, TWindowDC) and the region being painted (TPaintDC, in a
// WM_PAINT handler).

#include "platform/owl/dc.h"
#include "platform/win/winuser.h"

namespace owl {

class TClientDC : public TDC {
 public:
  explicit TClientDC(HWND hwnd) : hwnd_(hwnd) { Init(::GetDC(hwnd)); }
  ~TClientDC() override {
    RestoreObjects();
    ::ReleaseDC(hwnd_, GetHDC());
  }

 private:
  HWND hwnd_;
};

class TWindowDC : public TClientDC {
 public:
  using TClientDC::TClientDC;
};

class TPaintDC : public TDC {
 public:
  explicit TPaintDC(HWND hwnd) : hwnd_(hwnd) { Init(::BeginPaint(hwnd, &Ps)); }
  ~TPaintDC() override {
    RestoreObjects();
    ::EndPaint(hwnd_, &Ps);
  }

  PAINTSTRUCT Ps;

 private:
  HWND hwnd_;
};

}  // namespace owl
