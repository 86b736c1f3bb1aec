/*
 * Sets the style bits of each button kind and keeps a check box's state in check_ while no window
 * exists, so a state set beforehand reaches the control when SetupWindow runs.
 */
#include "platform/owl/controls/button.h"

#include <cstring>

namespace owl {

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
    : TControl(parent, id, title, x, y, w, h) {
  Attr.Style |= BS_AUTOCHECKBOX;
  EnableTransfer();
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) { EnableTransfer(); }

void TCheckBox::SetupWindow() {
  TControl::SetupWindow();
  // Pushes the state chosen before creation; unchecked is the new control's own state, so it is
  // not sent.
  if (check_ != BST_UNCHECKED) SendMessage(BM_SETCHECK, check_);
}

UINT TCheckBox::GetCheck() const {
  return GetHandle() ? static_cast<UINT>(::SendMessage(GetHandle(), BM_GETCHECK, 0, 0)) : check_;
}

void TCheckBox::SetCheck(UINT check) {
  // check_ is updated on every call; with no window it is the only copy of the state.
  check_ = check;
  if (GetHandle()) SendMessage(BM_SETCHECK, check);
}

void TCheckBox::Toggle() {
  bool threeState = ((GetWindowLongPtr(GetHandle(), GWL_STYLE) & BS_TYPEMASK) == BS_3STATE) ||
                    ((GetWindowLongPtr(GetHandle(), GWL_STYLE) & BS_TYPEMASK) == BS_AUTO3STATE);
  // Cycles 0, 1, 0 for two-state boxes; a three-state box goes from 1 (checked) to 2
  // (indeterminate), and (2+1)%3 brings it back to 0.
  SetCheck((GetCheck() + 1) % (threeState ? 3 : 2));
}

size_t TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
  uint16_t state = static_cast<uint16_t>(GetCheck());
  // For SizeData nothing is copied; only the two bytes are reported.
  if (direction == tdGetData) std::memcpy(buffer, &state, sizeof state);
  if (direction == tdSetData) {
    std::memcpy(&state, buffer, sizeof state);
    SetCheck(state);
  }
  return sizeof state;
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h)
    : TCheckBox(parent, id, title, x, y, w, h) {
  // Clears the BS_AUTOCHECKBOX type that TCheckBox set before adding the radio type.
  Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h)
    : TControl(parent, id, text, x, y, w, h) {
  Attr.Style = (Attr.Style & ~WS_TABSTOP) | BS_GROUPBOX;
}

}  // namespace owl
