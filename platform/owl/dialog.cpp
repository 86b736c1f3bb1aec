/*
 * Runs a TDialog from a template, either modally through DialogBoxParam or modelessly through
 * CreateDialogParam. Both calls set a static creating pointer, which DialogProc uses to attach the
 * object to the new window at its first message. WM_INITDIALOG then runs SetupWindow, which fills
 * the controls from the transfer buffer. OK closes through CloseWindow, which reads the controls
 * back into the buffer first; Cancel and the close box destroy the dialog without reading. Destroy
 * ends a modal dialog with EndDialog.
 */
#include "platform/owl/dialog.h"

#include <algorithm>

namespace owl {

DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_WM_CLOSE,
  {WM_INITDIALOG, 0, &TDialog::DispatchInitDialog},
END_RESPONSE_TABLE;

LRESULT TDialog::DispatchInitDialog(TEventHandler& handler, WPARAM wParam, LPARAM) {
  // wParam carries the control that is to receive the focus; answering TRUE lets the dialog
  // manager give it that focus.
  return dynamic_cast<TDialog&>(handler).EvInitDialog(reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
}

TDialog::TDialog(TWindow* parent, LPCSTR resource, HINSTANCE module) : resource_(resource), module_(module) {
  Init(parent, nullptr);
  constexpr uintptr_t kLargestId = 0xFFFF;
  // Values above 0xFFFF are string pointers, not ids. The name is copied, so the caller's string
  // need not outlive the dialog.
  if (resource && reinterpret_cast<uintptr_t>(resource) > kLargestId) {
    name_ = resource;
    resource_ = nullptr;
  }
  Attr.Style = WS_POPUP;
}

TDialog*& TDialog::Creating() {
  static TDialog* creating = nullptr;
  return creating;
}

// The dialog class's procedure asks this one first. The dialog object
// takes the window over (subclassing it) at the first message, before its
// controls exist; from then on its own procedure sees every message and
// this one leaves them to the dialog class.
INT_PTR TDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Once the object is attached, FALSE leaves the message to the dialog class, and the object's
  // own procedure handles it.
  if (FromHandle(hwnd)) return FALSE;
  TDialog* dialog = Creating();
  if (!dialog) return FALSE;
  // Cleared before attaching, so only the first message attaches this object.
  Creating() = nullptr;
  dialog->Attach(hwnd);
  return dialog->HandleMessage(msg, wParam, lParam);
}

bool TDialog::Create() {
  if (GetHandle()) return true;
  HWND parent = GetParent() ? GetParent()->GetHandle() : nullptr;
  Creating() = this;
  HWND hwnd = CreateDialogParam(module_, name_.empty() ? resource_ : name_.c_str(), parent, &TDialog::DialogProc,
                                reinterpret_cast<LPARAM>(this));
  // Reset after the call as well, which covers a creation that never reached DialogProc.
  Creating() = nullptr;
  return hwnd != nullptr;
}

int TDialog::Execute() {
  HWND parent = GetParent() ? GetParent()->GetHandle() : nullptr;
  // modal_ stays true for the whole modal loop, so Destroy ends the dialog with EndDialog.
  modal_ = true;
  Creating() = this;
  INT_PTR result = DialogBoxParam(module_, name_.empty() ? resource_ : name_.c_str(), parent, &TDialog::DialogProc,
                                  reinterpret_cast<LPARAM>(this));
  Creating() = nullptr;
  modal_ = false;
  // DialogBoxParam answers the value passed to EndDialog, or -1 when the dialog could not be made.
  return static_cast<int>(result);
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  TransferData(tdSetData);
}

bool TDialog::EvInitDialog(HWND) {
  SetupWindow();
  return true;
}

void TDialog::TransferData(TTransferDirection direction) {
  if (!transferBuffer_) return;
  // The buffer is a structure whose members follow the controls, padded
  // as the compiler pads them.
  auto* start = static_cast<unsigned char*>(transferBuffer_);
  size_t offset = 0;
  for (TWindow* child : GetChildren()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control || !control->TransferEnabled()) continue;
    // An alignment of 0 is taken as 1 so the rounding never divides by zero. For example, offset 5
    // with alignment 4 rounds up to (5+3)/4*4 = 8.
    size_t alignment = std::max<size_t>(control->TransferAlignment(), 1);
    offset = (offset + alignment - 1) / alignment * alignment;
    offset += control->Transfer(start + offset, direction);
  }
}

LRESULT TDialog::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::SendDlgItemMessage(GetHandle(), id, msg, wParam, lParam);
}

void TDialog::CloseWindow(int retVal) {
  // A dialog that refuses to close stays open, and its buffer is left untouched.
  if (!CanClose()) return;
  TransferData(tdGetData);
  Destroy(retVal);
}

void TDialog::Destroy(int retVal) {
  if (modal_ && GetHandle()) {
    EndDialog(GetHandle(), retVal);
  } else {
    TWindow::Destroy(retVal);
  }
}

void TDialog::CmOk() { CloseWindow(IDOK); }
// Cancel skips the read-back, so the buffer keeps the values it had.
void TDialog::CmCancel() { Destroy(IDCANCEL); }
void TDialog::EvClose() { CmCancel(); }

}  // namespace owl
