#pragma once
// A property window over rows, opened by a recording parent, driven with
// simulated keys and mouse clicks.

#include <gtest/gtest.h>

#include <vector>

#include "model/palette/color_palette.h"
#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/property_messages.h"
#include "platform/beep_log.h"
#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"

namespace vexa_test {

// The window that opens the pop-up; it records the close message.
class Opener : public owl::TFrameWindow {
 public:
  static constexpr UINT kClosed = 1129;
  Opener() : owl::TFrameWindow(nullptr, "Risba") {
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 800;
    Attr.H = 600;
  }
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kClosed) closes.push_back(wParam);
    if (msg == UM_GETPALETTE) return reinterpret_cast<LRESULT>(palette);
    return owl::TFrameWindow::WindowProc(msg, wParam, lParam);
  }
  std::vector<WPARAM> closes;
  ColorPalette* palette = nullptr;  // answered to UM_GETPALETTE
};

class PropertyWindow : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetBeepLog(&beeps);
    opener = new Opener;
    ASSERT_TRUE(opener->Create());
    pump();
  }
  void TearDown() override {
    if (frame && IsWindow(frameHandle)) frame->Destroy();
    pump();
    opener->Destroy();
    delete opener;
    pump();
    platform::SetBeepLog(nullptr);
  }

  void Open(PropertyList* list) {
    frame = ShowPropertyFrame(opener, owl::TRect(20, 30, 0, 0), "Lastnosti", list, true, nullptr, Opener::kClosed);
    ASSERT_NE(frame, nullptr);
    frameHandle = frame->GetHandle();
    listBox = frame->ListBox();
    SetFocus(listBox->GetHandle());
    pump();
  }
  static void pump() { platform::ProcessPendingMessages(); }
  bool Open() const { return IsWindow(frameHandle); }

  // A key with the character it types, to the window with the focus.
  void Key(const char* key, const char* text = "") {
    platform::simulated::KeyPress(GetFocus(), key, text);
    platform::simulated::KeyRelease(GetFocus(), key);
    pump();
  }
  void ShiftTab() {
    HWND focus = GetFocus();
    platform::simulated::KeyPress(focus, "Shift");
    platform::simulated::KeyPress(focus, "Shift+Tab", "\t");
    platform::simulated::KeyRelease(focus, "Shift+Tab");
    platform::simulated::KeyRelease(focus, "Shift");
    pump();
  }
  // Types text into the focused window, character by character.
  void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
      char key[2] = {static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c), 0};
      char typed[2] = {*c, 0};
      Key(key, typed);
    }
  }
  // A click at a client point of the list box.
  void Click(POINT point, bool twice = false) {
    HWND lb = listBox->GetHandle();
    platform::simulated::MousePress(lb, point, platform::simulated::Button::Left);
    platform::simulated::MouseRelease(lb, point, platform::simulated::Button::Left);
    if (twice) platform::simulated::MouseDoubleClick(lb, point, platform::simulated::Button::Left);
    if (twice) platform::simulated::MouseRelease(lb, point, platform::simulated::Button::Left);
    pump();
  }
  // A point in the value cell (or the name cell) of item index.
  POINT InRow(int index, bool valueCell = true) const {
    RECT item{};
    SendMessage(listBox->GetHandle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    int x = valueCell ? listBox->NameColumnWidth() + 20 : listBox->NameColumnWidth() / 2;
    return POINT{x, (item.top + item.bottom) / 2};
  }
  std::string EditorText() const {
    char buffer[256] = {};
    if (listBox->Editor()) GetWindowText(listBox->Editor()->GetHandle(), buffer, sizeof buffer);
    return buffer;
  }

  owl::TApplication app{"vexaCAD"};
  std::vector<UINT> beeps;
  Opener* opener = nullptr;
  PropertyFrame* frame = nullptr;
  HWND frameHandle = nullptr;
  PropertyListBox* listBox = nullptr;
};

}  // namespace vexa_test
