/*
 * Builds a composite control: an edit and a browse button side by side in one windowed container,
 * with the button 21 pixels wide at the right edge. The button runs Browse, which hands the edit's
 * text to the subclass's Choose and writes a path back only when the dialog is accepted. Changes
 * in the inner edit are forwarded as the container's OnChange unless muted. Both edit types share
 * one template of properties (Text, DialogTitle, OnChange), and the file edit chains its Filter
 * entry on top.
 */
#include "platform/vcl/browse_edits.h"

#include "platform/common_dialogs.h"
#include "platform/vcl/common_dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

namespace {
constexpr int kButtonWidth = 21;
}

// The parts are created with no owner; the container's unique pointers own them, and SetParent
// places them inside it.
TBrowseEdit::TBrowseEdit(TComponent* owner)
    : TWinControl(owner), edit_(std::make_unique<TEdit>(nullptr)), button_(std::make_unique<TButton>(nullptr)) {
  // The default size is 145×21; Place at the end of construction sizes the parts to it.
  StoreBounds(0, 0, 145, 21);
  edit_->SetParent(this);
  button_->SetParent(this);
  button_->SetCaption("...");
  // The button is kept out of the tab order, so tabbing reaches only the edit.
  button_->TabStop = false;
  edit_->OnChange = [this](TObject*) {
    // While Muted() is true, the edit's changes do not reach the container's OnChange.
    if (OnChange && !Muted()) OnChange(this);
  };
  button_->OnClick = [this](TObject*) { Browse(); };
  Place();
}

TBrowseEdit::~TBrowseEdit() {
  // The parts go before the container they lie in.
  edit_.reset();
  button_.reset();
}

// Every new size places the parts again, so the button stays at the right edge.
void TBrowseEdit::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  Place();
}

void TBrowseEdit::Place() {
  // At width 145 the edit is 124 wide and the button starts at 124; below 21 the edit gets width 0
  // and the button starts at 0.
  edit_->SetBounds(0, 0, std::max(0, Width() - kButtonWidth), Height());
  button_->SetBounds(std::max(0, Width() - kButtonWidth), 0, kButtonWidth, Height());
}

void TBrowseEdit::Browse() {
  std::string path = edit_->Text();
  // A cancelled dialog leaves the text as it was.
  if (Choose(path)) edit_->SetText(path);
}

bool TDirectoryEdit::Choose(std::string& path) {
  TForm* form = ParentForm();
  // The dialog belongs to the parent form's window, or to none when the control has no form.
  return platform::BrowseForFolder(form ? form->Handle() : nullptr, DialogTitle, path);
}

bool TFilenameEdit::Choose(std::string& path) {
  TOpenDialog dialog(nullptr);
  dialog.Title = DialogTitle;
  dialog.Filter = Filter;
  dialog.FileName = path;
  TForm* form = ParentForm();
  // On cancel the path is left unchanged and false is returned.
  if (!dialog.Execute(form ? form->Handle() : nullptr)) return false;
  path = dialog.FileName;
  return true;
}

namespace {

// Each concrete edit type gets its own copy of the shared entries, so each setter casts to the
// right class.
template <class E>
std::span<const TPropertyInfo> BrowseProperties() {
  static const TPropertyInfo own[] = {
      {"Text", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<E&>(c).SetEditText(v.text); }},
      {"DialogTitle", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<E&>(c).DialogTitle = v.text; }},
      VCL_EVENT(TBrowseEdit, OnChange, TNotifyEvent),
  };
  return own;
}

}  // namespace

const TPropertyTable& TDirectoryEdit::Properties() {
  static const TPropertyTable table{BrowseProperties<TDirectoryEdit>(), &TWinControl::Properties()};
  return table;
}

const TPropertyTable& TFilenameEdit::Properties() {
  static const TPropertyInfo own[] = {
      {"Filter", Kind::String, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TFilenameEdit&>(c).Filter = v.text; }},
  };
  // The file edit's table is its Filter entry chained to the shared table, which in turn chains to
  // TWinControl's.
  static const TPropertyTable browse{BrowseProperties<TFilenameEdit>(), &TWinControl::Properties()};
  static const TPropertyTable table{own, &browse};
  return table;
}

}  // namespace vcl
