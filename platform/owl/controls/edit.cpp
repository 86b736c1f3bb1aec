/*
 * Implements the edit control: its style and length limit, its selection calls, and the validator
 * hooks on typing, closing and transfer.
 */
#include "platform/owl/controls/edit.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TEdit, TStatic)
  EV_WM_CHAR,
END_RESPONSE_TABLE;

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, size_t textLimit, bool multiline)
    : TStatic(parent, id, text, x, y, w, h, textLimit) {
  // Replaces TStatic's style entirely instead of adding to it.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
  if (multiline) Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  EnableTransfer();
}

TEdit::TEdit(TWindow* parent, int resourceId, size_t textLimit) : TStatic(parent, resourceId, textLimit) {
  EnableTransfer();
}

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  // The limit counts the terminating null, as in TComboBox; 0 leaves the control's default.
  if (GetTextLimit() > 0) SendMessage(EM_LIMITTEXT, GetTextLimit() - 1);
}

bool TEdit::IsModified() const { return GetHandle() && ::SendMessage(GetHandle(), EM_GETMODIFY, 0, 0); }
void TEdit::ClearModify() { SendMessage(EM_SETMODIFY, FALSE); }

void TEdit::GetSelection(int& start, int& end) const {
  DWORD s = 0, e = 0;
  if (GetHandle()) ::SendMessage(GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void TEdit::SetSelection(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
void TEdit::Insert(const char* text) { SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text)); }

void TEdit::SetValidator(TValidator* validator) { validator_.reset(validator); }

bool TEdit::IsValid(bool reportError) {
  if (!validator_) return true;
  std::string text = GetText();
  if (reportError) {
    if (validator_->Valid(text.c_str(), this)) return true;
    // After a failed check the control takes the focus and its whole text (0 to -1) is selected.
    if (GetHandle()) {
      SetFocus(GetHandle());
      SetSelection(0, -1);
    }
    return false;
  }
  return validator_->IsValid(text.c_str());
}

// Short-circuit: the validator runs only when the base class agrees to close.
bool TEdit::CanClose() { return TStatic::CanClose() && IsValid(true); }

// A typed character that would make the text unacceptable is refused and
// the validator says why.
void TEdit::EvChar(UINT key, UINT, UINT) {
  // Control characters below 0x20, such as backspace, go through unchecked.
  if (!validator_ || key < 0x20) {
    DefaultProcessing();
    return;
  }
  int start = 0, end = 0;
  GetSelection(start, end);
  std::string text = GetText();
  // The text as it would be once the key replaces the selection: "12" with the caret at 1 and the
  // key '5' gives "152".
  std::string after = text.substr(0, static_cast<size_t>(start)) + static_cast<char>(key) + text.substr(static_cast<size_t>(end));
  if (validator_->IsValidInput(after, false)) {
    DefaultProcessing();
  } else {
    validator_->Error(this);
  }
}

size_t TEdit::TransferAlignment() const {
  return validator_ && validator_->HasOption(voTransfer) ? validator_->TransferAlignment() : 1;
}

size_t TEdit::Transfer(void* buffer, TTransferDirection direction) {
  if (validator_ && validator_->HasOption(voTransfer)) {
    std::string text = GetText();
    size_t size = validator_->Transfer(text, buffer, direction);
    // On SetData the validator's text is written into the control.
    if (direction == tdSetData) SetText(text.c_str());
    return size;
  }
  return TStatic::Transfer(buffer, direction);
}

}  // namespace owl
