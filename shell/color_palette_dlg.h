#pragma once
// The colour palette dialog: the named colours of a drawing in an
// owner-drawn list, with Change (a pop-up over the entry's name and colour),
// Add and Delete. One change pop-up at a time: it edits the entry in place,
// so Add, Delete and Change wait until it is closed.

#include <string>

#include "model/palette/color_item.h"
#include "platform/owl/controls/list_box.h"
#include "platform/owl/dialog.h"

class ColorPalette;
class VexaDoc;

// The list's transfer data: each entry's name, with the entry's address
// as item data. Rebuilt whenever the palette's length changes.
class ColorListBoxData : public owl::TListBoxData {
 public:
  explicit ColorListBoxData(ColorPalette& palette);
};

class ColorListBox : public owl::TListBox {
 public:
  ColorListBox(owl::TWindow* parent, int resourceId) : owl::TListBox(parent, resourceId) {}

 protected:
  void DrawItem(DRAWITEMSTRUCT& draw) override;
  // Space, Insert and Delete act as the buttons Change, Add and Delete.
  void EvKeyDown(UINT key, UINT repeatCount, UINT flags);

  DECLARE_RESPONSE_TABLE(ColorListBox);
};

class ColorPaletteDlg : public owl::TDialog {
 public:
  static constexpr int TemplateId = 657;
  static constexpr int ListId = 101;
  static constexpr int ChangeId = 102;
  static constexpr int AddId = 103;
  static constexpr int DeleteId = 104;

  // language: the module with the template and texts, the language
  // module when null.
  ColorPaletteDlg(owl::TWindow* parent, VexaDoc& document, HINSTANCE language = nullptr);

  // Whether the dialog changed the palette (the drawing is then modified).
  bool Changed() const { return changed_; }
  bool PopupOpen() const { return popupOpen_; }
  // The open change pop-up, null without one.
  HWND PopupHandle() const { return popupOpen_ ? popup_ : nullptr; }
  ColorListBox& List() { return *list_; }

 protected:
  void SetupWindow() override;
  void CmChange();
  void CmAdd();
  void CmDelete();
  LRESULT EvParamsClosed(WPARAM confirmed, LPARAM);

 private:
  // Rebuilds the transfer data, moves it into the list and selects index.
  void Refill(int index);
  void EnableEditing(bool enable);
  void MarkChanged();
  std::string Text(UINT id, const char* fallback) const;

  HINSTANCE language_;
  ColorListBox* list_;
  VexaDoc& document_;
  ColorPalette& palette_;
  bool pending_ = false;    // the open pop-up follows an Add
  bool popupOpen_ = false;
  HWND popup_ = nullptr;
  int editIndex_ = -1;      // the entry the pop-up edits
  ColorItem before_;        // that entry when the pop-up opened
  bool changed_ = false;
  ColorListBoxData data_;

  DECLARE_RESPONSE_TABLE(ColorPaletteDlg);
};
