#pragma once
// Edits with a browse button: a folder (TDirectoryEdit) or a file name
// (TFilenameEdit) typed or chosen in the common dialog.

#include <memory>
#include <string>

#include "platform/vcl/std_controls.h"

namespace vcl {

class TBrowseEdit : public TWinControl {
 public:
  explicit TBrowseEdit(TComponent* owner);
  ~TBrowseEdit() override;

  std::string DialogTitle;
  TNotifyEvent OnChange;
  std::string EditText() const { return edit_->Text(); }
  void SetEditText(const std::string& text) { edit_->SetText(text); }
  TEdit& Edit() { return *edit_; }
  TButton& BrowseButton() { return *button_; }
  // Runs the dialog; the text becomes the chosen path.
  void Browse();

  void SetBounds(int left, int top, int width, int height) override;

 protected:
  // Lets the user choose from the current text; false when cancelled.
  virtual bool Choose(std::string& path) = 0;

 private:
  void Place();
  std::unique_ptr<TEdit> edit_;
  std::unique_ptr<TButton> button_;
};

class TDirectoryEdit : public TBrowseEdit {
 public:
  explicit TDirectoryEdit(TComponent* owner) : TBrowseEdit(owner) {}
  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TDirectoryEdit"; }

 protected:
  bool Choose(std::string& path) override;
};

class TFilenameEdit : public TBrowseEdit {
 public:
  explicit TFilenameEdit(TComponent* owner) : TBrowseEdit(owner) {}
  std::string Filter;  // "Description|*.ext|..."
  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TFilenameEdit"; }

 protected:
  bool Choose(std::string& path) override;
};

}  // namespace vcl
