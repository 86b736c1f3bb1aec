/*
 * Wraps the standard Win32 edit, button, check box, radio button, list box and combo box controls.
 * Each control keeps its state in fields first. CreateParams picks the window class and style bits
 * from those fields, CreateWnd pushes the rest into the new window, and the setters send a message
 * only once a handle exists. Window notifications arrive through CommandNotify, which turns them
 * into Click, DblClick or OnChange, each skipped while Muted(). The Properties tables map layout
 * names onto these setters and chain to their base table.
 */
#include "platform/vcl/std_controls.h"

#include <algorithm>

#include "platform/vcl/form.h"
#include "platform/vcl/property_helpers.h"
#include "platform/win/charcase.h"

namespace vcl {

using namespace props;

// ---- TEdit -----------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  SetColor(clWindow);
  StoreBounds(0, 0, 121, 21);
}

void TEdit::CreateParams(TCreateParams& params) {
  params.className = "Edit";
  // readOnly_ is read only at creation; SetReadOnly handles later changes with EM_SETREADONLY.
  params.style = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | (TabStop ? WS_TABSTOP : 0) | (readOnly_ ? ES_READONLY : 0);
}

void TEdit::CreateWnd() {
  // Applies a password character that was set before the window existed; 0 means normal display.
  if (passwordChar_) SendMessage(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
}

void TEdit::SetPasswordChar(char c) {
  passwordChar_ = c;
  if (HandleAllocated()) {
    // The unsigned char cast keeps characters above 127 from sign-extending into the WPARAM.
    SendMessage(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
    // Repaints so that the text already in the box is drawn with the new mask.
    Invalidate();
  }
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (HandleAllocated()) SendMessage(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

int TEdit::SelStart() const {
  // Without a window there is no selection, so 0 is reported.
  if (!HandleAllocated()) return 0;
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

int TEdit::SelLength() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // EM_GETSEL writes the start and end positions; their difference is the length, which is 0 for a
  // bare caret.
  return static_cast<int>(end - start);
}

void TEdit::SetSelStart(int position) {
  // Start and end are the same, so this places the caret and clears any selection.
  if (HandleAllocated()) SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(position), position);
}

void TEdit::CommandNotify(UINT code) {
  // A handler that changes the text changes it again: the outer call
  // reports once.
  if (code != EN_CHANGE || inChange_ || !OnChange || Muted()) return;
  inChange_ = true;
  OnChange(this);
  inChange_ = false;
}

const TPropertyTable& TEdit::Properties() {
  static const TPropertyInfo own[] = {
      {"Text", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TEdit&>(c).SetText(v.text); }},
      {"PasswordChar", Kind::String, nullptr,
       [](TComponent& c, const LayoutValue& v) { static_cast<TEdit&>(c).SetPasswordChar(v.text.empty() ? 0 : v.text[0]); }},
      {"ReadOnly", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TEdit&>(c).SetReadOnly(Bool(v)); }},
      VCL_EVENT(TEdit, OnChange, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TButton ---------------------------------------------------------------

namespace {

void ApplyModalResult(TControl& button, TModalResult result) {
  // mrNone leaves the form's modal result alone.
  if (result == mrNone) return;
  if (TForm* form = button.ParentForm()) form->SetModalResult(result);
}

// The position found in this list is stored directly as the ModalResult value.
constexpr const char* kModalResults = "mrNone,mrOk,mrCancel,mrAbort,mrRetry,mrIgnore,mrYes,mrNo";

}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  StoreBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& params) {
  params.className = "Button";
  // Default is read only at creation, where it selects BS_DEFPUSHBUTTON.
  params.style = WS_CHILD | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (TabStop ? WS_TABSTOP : 0);
}

void TButton::Click() {
  // While muted, neither the click nor the modal result takes effect.
  if (Muted()) return;
  TControl::Click();
  // The modal result is applied after the click handling, and only for a button that has a window.
  if (HandleAllocated()) ApplyModalResult(*this, ModalResult);
}

void TButton::CommandNotify(UINT code) {
  if (code == BN_CLICKED) Click();
}

const TPropertyTable& TButton::Properties() {
  static const TPropertyInfo own[] = {
      {"Default", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TButton&>(c).Default = Bool(v); }},
      {"Cancel", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TButton&>(c).Cancel = Bool(v); }},
      {"ModalResult", Kind::Identifier, kModalResults,
       [](TComponent& c, const LayoutValue& v) { static_cast<TButton&>(c).ModalResult = ChoiceIndex(kModalResults, v.text); }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TCheckBox -------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  StoreBounds(0, 0, 97, 17);
}

void TCheckBox::CreateParams(TCreateParams& params) {
  params.className = "Button";
  // BS_CHECKBOX does not toggle by itself, so CommandNotify toggles the state through SetChecked.
  params.style = WS_CHILD | BS_CHECKBOX | (TabStop ? WS_TABSTOP : 0);
}

// Pushes a state that was set before the window existed.
void TCheckBox::CreateWnd() { SendMessage(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

void TCheckBox::SetChecked(bool checked) {
  // Setting the same value sends no message and raises no Click.
  if (checked == checked_) return;
  checked_ = checked;
  if (HandleAllocated()) SendMessage(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // The layout setter sets loading_, so a state read from a layout raises no Click.
  if (!loading_) Click();
}

void TCheckBox::Click() {
  if (!Muted()) TControl::Click();
}

void TCheckBox::CommandNotify(UINT code) {
  if (code == BN_CLICKED) SetChecked(!checked_);
}

const TPropertyTable& TCheckBox::Properties() {
  static const TPropertyInfo own[] = {
      {"Checked", Kind::Boolean, nullptr,
       [](TComponent& c, const LayoutValue& v) {
         auto& box = static_cast<TCheckBox&>(c);
         box.loading_ = true;
         box.SetChecked(Bool(v));
         box.loading_ = false;
       }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TRadioButton ----------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  StoreBounds(0, 0, 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& params) {
  params.className = "Button";
  // BS_RADIOBUTTON does not toggle by itself either; SetChecked checks this button and clears the
  // others.
  params.style = WS_CHILD | BS_RADIOBUTTON | (TabStop ? WS_TABSTOP : 0);
}

void TRadioButton::CreateWnd() { SendMessage(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (HandleAllocated()) SendMessage(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unchecking stops here, with no sibling pass and no Click; this also ends the recursion below.
  if (!checked) return;
  if (Parent()) {
    // Only radio buttons with the same parent are cleared, so each parent forms its own group.
    for (TControl* sibling : Parent()->Controls()) {
      auto* radio = dynamic_cast<TRadioButton*>(sibling);
      if (radio && radio != this) radio->SetChecked(false);
    }
  }
  if (!Muted()) Click();
}

void TRadioButton::CommandNotify(UINT code) {
  if (code == BN_CLICKED) SetChecked(true);
}

const TPropertyTable& TRadioButton::Properties() {
  static const TPropertyInfo own[] = {
      {"Checked", Kind::Boolean, nullptr,
       [](TComponent& c, const LayoutValue& v) {
         // Set by a layout: no click yet.
         auto& radio = static_cast<TRadioButton&>(c);
         // OnClick is moved out for the call and moved back afterwards, so the Click that
         // SetChecked raises finds no OnClick set.
         auto handler = std::move(radio.OnClick);
         radio.OnClick = nullptr;
         radio.SetChecked(Bool(v));
         radio.OnClick = std::move(handler);
       }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TListBox --------------------------------------------------------------

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  SetColor(clWindow);
  StoreBounds(0, 0, 121, 97);
}

void TListBox::CreateParams(TCreateParams& params) {
  params.className = "ListBox";
  // LBS_NOTIFY makes the list box send the LBN_SELCHANGE and LBN_DBLCLK notifications to
  // CommandNotify; LBS_NOINTEGRALHEIGHT keeps the height exactly as set.
  params.style = WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                 (TabStop ? WS_TABSTOP : 0);
}

void TListBox::CreateWnd() { Fill(); }

void TListBox::Fill() {
  if (!HandleAllocated()) return;
  // Rebuilds the window's list from items_ and then restores itemIndex_; -1 leaves nothing
  // selected.
  SendMessage(Handle(), LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items_) SendMessage(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // stable_sort keeps equal strings in the order they were given.
  if (sorted_) std::stable_sort(items_.begin(), items_.end());
  // A new item list always clears the selection.
  itemIndex_ = -1;
  Fill();
}

int TListBox::AddItem(const std::string& item) {
  // When sorted, upper_bound inserts after any equal entries, as stable_sort would place them. For
  // example, adding "b" to {"a","c"} returns index 1.
  auto at = sorted_ ? std::upper_bound(items_.begin(), items_.end(), item) : items_.end();
  int index = static_cast<int>(at - items_.begin());
  items_.insert(at, item);
  if (HandleAllocated()) {
    // Inserts at the same index in the window, so both lists stay aligned.
    SendMessage(Handle(), LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.c_str()));
  }
  return index;
}

void TListBox::ClearItems() { SetItems({}); }

void TListBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  // Re-sorting goes through SetItems, so turning Sorted on also clears the selection; turning it
  // off keeps the current order.
  if (sorted_) SetItems(std::move(items_));
}

int TListBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  // With a window, the window's own selection is read, so user clicks show up here; LB_ERR (-1)
  // means nothing is selected.
  return static_cast<int>(SendMessage(Handle(), LB_GETCURSEL, 0, 0));
}

void TListBox::SetItemIndex(int index) {
  // An index out of range becomes -1.
  itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  if (HandleAllocated()) SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TListBox::CommandNotify(UINT code) {
  if (code == LBN_SELCHANGE && !Muted()) Click();
  if (code == LBN_DBLCLK && !Muted()) DblClick();
}

const TPropertyTable& TListBox::Properties() {
  static const TPropertyInfo own[] = {
      {"Items.Strings", Kind::StringList, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TListBox&>(c).SetItems(v.items); }},
      {"Sorted", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TListBox&>(c).SetSorted(Bool(v)); }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TComboBox -------------------------------------------------------------

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  SetColor(clWindow);
  StoreBounds(0, 0, 145, 21);
}

void TComboBox::CreateParams(TCreateParams& params) {
  params.className = "ComboBox";
  // Style is read only at creation.
  DWORD kind = Style == TComboBoxStyle::csDropDownList ? CBS_DROPDOWNLIST
               : Style == TComboBoxStyle::csSimple     ? CBS_SIMPLE
                                                       : CBS_DROPDOWN;
  params.style = WS_CHILD | WS_VSCROLL | kind | CBS_AUTOHSCROLL | CBS_HASSTRINGS | (TabStop ? WS_TABSTOP : 0);
}

void TComboBox::CreateWnd() { Fill(); }

void TComboBox::Fill() {
  if (!HandleAllocated()) return;
  SendMessage(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items_) SendMessage(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // Unlike the list box, nothing is sent when itemIndex_ is -1.
  if (itemIndex_ >= 0) SendMessage(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  Fill();
}

int TComboBox::AddItem(const std::string& item) {
  items_.push_back(item);
  if (HandleAllocated()) SendMessage(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // Items are always appended; the combo box has no sorted mode.
  return static_cast<int>(items_.size()) - 1;
}

void TComboBox::ClearItems() { SetItems({}); }

int TComboBox::ItemIndex() const {
  if (!HandleAllocated()) return itemIndex_;
  return static_cast<int>(SendMessage(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  if (HandleAllocated()) SendMessage(Handle(), CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

void TComboBox::CommandNotify(UINT code) {
  // Both picking from the list and typing in the edit part raise OnChange.
  if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && OnChange && !Muted()) OnChange(this);
}

const TPropertyTable& TComboBox::Properties() {
  // The position in this list is cast straight to TComboBoxStyle.
  static constexpr const char* kStyles = "csDropDown,csSimple,csDropDownList";
  static const TPropertyInfo own[] = {
      {"Style", Kind::Identifier, kStyles,
       [](TComponent& c, const LayoutValue& v) { static_cast<TComboBox&>(c).Style = static_cast<TComboBoxStyle>(ChoiceIndex(kStyles, v.text)); }},
      {"Items.Strings", Kind::StringList, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TComboBox&>(c).SetItems(v.items); }},
      {"Text", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TComboBox&>(c).SetText(v.text); }},
      VCL_EVENT(TComboBox, OnChange, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

}  // namespace vcl
