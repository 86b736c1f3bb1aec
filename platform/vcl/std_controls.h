#pragma once
// Controls on the layer's predefined classes: edit, push button, check box,
// radio button, list box and combo box.

#include <string>
#include <vector>

#include "platform/vcl/control.h"

namespace vcl {

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char c);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // The caret (start of the selection) as a character index.
  int SelStart() const;
  void SetSelStart(int position);
  int SelLength() const;

  TNotifyEvent OnChange;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TEdit"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CommandNotify(UINT code) override;

 private:
  char passwordChar_ = 0;
  bool readOnly_ = false;
  bool inChange_ = false;
};

// What push buttons, bit buttons and speed buttons share: the modal result
// a click gives the form, and the default and cancel roles.
class TButtonRole {
 public:
  bool Default = false;
  bool Cancel = false;
  TModalResult ModalResult = mrNone;
};

class TButton : public TWinControl, public TButtonRole {
 public:
  explicit TButton(TComponent* owner);
  void Click() override;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TButton"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CommandNotify(UINT code) override;
  bool IsDefaultButton() const override { return Default; }
  bool IsCancelButton() const override { return Cancel; }
  bool ClicksOnEnter() const override { return true; }
};

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const { return checked_; }
  // Runs OnClick when the state changes, as a click would.
  void SetChecked(bool checked);
  void Click() override;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TCheckBox"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CommandNotify(UINT code) override;
  bool loading_ = false;

 private:
  bool checked_ = false;
};

// A radio button unchecks the others of its parent when it is checked.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TRadioButton"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CommandNotify(UINT code) override;

 private:
  bool checked_ = false;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);

  // The entries, CP1250. Changing them goes through these calls so the
  // window follows.
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int AddItem(const std::string& item);
  void ClearItems();
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  int ItemIndex() const;
  void SetItemIndex(int index);

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TListBox"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CommandNotify(UINT code) override;

 private:
  void Fill();
  std::vector<std::string> items_;
  bool sorted_ = false;
  int itemIndex_ = -1;
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);

  TComboBoxStyle Style = TComboBoxStyle::csDropDown;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int AddItem(const std::string& item);
  void ClearItems();
  int ItemIndex() const;
  void SetItemIndex(int index);

  TNotifyEvent OnChange;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TComboBox"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CommandNotify(UINT code) override;

 private:
  void Fill();
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

}  // namespace vcl
