/*
 * Shows the given texts in a list box under the given caption. SetupWindow fills the list and sets
 * its horizontal scroll range from the widest text, measured in the list box's own font. A double
 * click or OK takes the selected text, cut to 199 characters, and closes with OK. HasResult tells
 * whether any item was selected.
 */
#include "document/block_choosers/list_dlg.h"

#include <algorithm>

#include "model/language_module.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

ListDlg::ListDlg(owl::TWindow* parent, const char* caption, std::vector<std::string> texts)
    : owl::TDialog(parent, kTemplate, Vexa::LanguageModuleForTexts()),
      texts_(std::move(texts)),
      caption_(caption ? caption : ""),
      list_(new owl::TListBox(this, kList)) {}

void ListDlg::SetupWindow() {
  owl::TDialog::SetupWindow();
  SetCaption(caption_.c_str());
  HDC dc = GetDC(list_->GetHandle());
  // The text is measured in the font the list box draws with, so the widths match what is shown.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(list_->SendMessage(WM_GETFONT)));
  int widest = 0;
  for (const std::string& text : texts_) {
    list_->AddString(text.c_str());
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  // The previous font is put back before the DC is released.
  if (old) SelectObject(dc, old);
  ReleaseDC(list_->GetHandle(), dc);
  // Two pixels of slack are added: a widest text of 180 gives an extent of 182.
  list_->SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 2));
}

void ListDlg::TakeSelection() {
  int index = list_->GetSelIndex();
  // With no selection (index -1), the result is empty and HasResult is false, yet the dialog still
  // closes with OK.
  hasResult_ = index >= 0;
  result_ = hasResult_ ? list_->GetString(index).substr(0, 199) : std::string();
  CloseWindow(IDOK);
}

bool ListDlg::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  // IDOK counts when it is sent without a control or as a button click; other notifications from
  // the OK button go to the base.
  if ((id == kList && notifyCode == LBN_DBLCLK) || (id == IDOK && (!hWndCtl || notifyCode == BN_CLICKED))) {
    TakeSelection();
    return true;
  }
  return owl::TDialog::EvCommand(id, hWndCtl, notifyCode);
}
