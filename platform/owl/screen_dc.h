#pragma once
// TScreenDC: a device context of the whole screen, with no window; used
// to measure text (headless too, at 96 pixels per inch).

#include "platform/owl/dc.h"
#include "platform/win/winuser.h"

namespace owl {

class TScreenDC : public TDC {
 public:
  TScreenDC() { Init(::GetDC(nullptr)); }
  ~TScreenDC() override {
    RestoreObjects();
    ::ReleaseDC(nullptr, GetHDC());
  }
};

}  // namespace owl
