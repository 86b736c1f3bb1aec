#pragma once
// TVexaDebuggerSelObj: which of the nine object classes the object
// browser lists at its top level, one check box each.

#include <bitset>
#include <string_view>

#include "platform/vcl/form.h"
#include "platform/vcl/std_controls.h"

class VexaView;

class TVexaDebuggerSelObj : public vcl::TForm {
 public:
  explicit TVexaDebuggerSelObj(vcl::TComponent* owner);
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();

  // In the browser's class order: line, circle, ellipse, reference, block,
  // text, dimension, symbol, hatch.
  vcl::TCheckBox* Line = nullptr;
  vcl::TCheckBox* Circle = nullptr;
  vcl::TCheckBox* Ellipse = nullptr;
  vcl::TCheckBox* Reference = nullptr;
  vcl::TCheckBox* Block = nullptr;
  vcl::TCheckBox* Text = nullptr;
  vcl::TCheckBox* Dimension = nullptr;
  vcl::TCheckBox* Symbol = nullptr;
  vcl::TCheckBox* Hatch = nullptr;
  vcl::TButton* ShowAll = nullptr;
  vcl::TButton* ShowNone = nullptr;
  vcl::TButton* OK = nullptr;

  std::bitset<9> Checked() const;
  void SetChecked(const std::bitset<9>& classes);
  // The browser's view (not owned; null for none), whose class titles the
  // boxes show.
  void SetView(VexaView* view) { view_ = view; }

  // The form's texts from the language module, the boxes titled as the
  // view's object classes are.
  void FormShow(vcl::TObject* sender);
  void ShowAllClick(vcl::TObject* sender);
  void ShowNoneClick(vcl::TObject* sender);

 private:
  vcl::TCheckBox* Box(size_t index) const;

  VexaView* view_ = nullptr;
};
