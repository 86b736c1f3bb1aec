#pragma once
// ButtonedWindow: a frame window that shows a row of FloatButtons at the
// right of its caption bar and turns clicks on them into commands posted
// to itself. It has no minimize and maximize boxes.

#include <memory>
#include <vector>

#include "platform/owl/float_button.h"
#include "platform/owl/frame_window.h"

class ButtonedWindow : public owl::TFrameWindow {
 public:
  // The private hit code of the caption buttons.
  static constexpr LRESULT HTFLOATBUTTON = 277;

  // With shrinkToClient the frame takes the size of its client window.
  ButtonedWindow(owl::TWindow* parent, const char* title, owl::TWindow* client = nullptr,
                 bool shrinkToClient = false, owl::TModule* module = nullptr);

  // Appends a button, shown right of the earlier ones.
  FloatButton& AddButton(unsigned bitmapId, uint32_t commandId);
  const std::vector<std::unique_ptr<FloatButton>>& Buttons() const { return buttons_; }

  // Gives every button its rectangle in window coordinates and draws it.
  void PaintButtons();

 protected:
  void SetupWindow() override;

 private:
  // The button whose rectangle holds a screen point, or null.
  FloatButton* ButtonAt(LPARAM screenPoint) const;

  LRESULT EvNcPaint(WPARAM, LPARAM);
  LRESULT EvNcHitTest(WPARAM, LPARAM);
  LRESULT EvNcLButtonDown(WPARAM, LPARAM);
  LRESULT EvNcLButtonUp(WPARAM, LPARAM);
  LRESULT EvNcMouseMove(WPARAM, LPARAM);
  LRESULT EvNcActivate(WPARAM, LPARAM);

  std::vector<std::unique_ptr<FloatButton>> buttons_;  // in order of addition
  owl::TRect captionMargins_;
  bool shrinkToClient_;

  DECLARE_RESPONSE_TABLE(ButtonedWindow);
};
