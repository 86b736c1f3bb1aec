#pragma once
// The symbol chooser: every block the drawing knows (its own and those of
// its libraries) with a preview, a button that takes a block from a file
// and one that removes an unused block.

#include "platform/owl/dialog.h"
#include "platform/owl/geometry.h"

class Drawing;
class XBlock;
namespace owl {
class TListBox;
}
namespace Info {
struct SrafInfo;
}

// The preview of the chosen block; the drawing windows provide it.
class BlockPreview {
 public:
  virtual ~BlockPreview() = default;
  virtual void ShowBlock(XBlock* block) = 0;
};

class SelectBlock : public owl::TDialog {
 public:
  static constexpr int kTemplate = 651;
  static constexpr int kList = 101, kPreviewFrame = 102, kAdd = 103, kRemove = 104;

  // The preview window over a rectangle of the dialog, or null for none.
  using PreviewFactory = BlockPreview* (*)(owl::TWindow* dialog, const owl::TRect& rect);
  static PreviewFactory SetPreviewFactory(PreviewFactory factory);

  // edited: the block the calling window edits, never offered. hatch: the
  // drawing's hatch defaults, whose template symbol's block stays.
  SelectBlock(owl::TWindow* parent, Drawing& drawing, XBlock* edited, const Info::SrafInfo* hatch);
  ~SelectBlock() override;

  // The block chosen with OK; null otherwise.
  XBlock* Chosen() const { return chosen_; }
  // The block of the selected item, or null.
  XBlock* SelectedBlock() const;

  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;

 protected:
  void SetupWindow() override;
  // A block taken from a file (the document manager's path dialog); null
  // when none was taken. The program's chooser asks its documents.
  virtual XBlock* BlockFromFile() { return nullptr; }
  // Whether the chooser's opener holds the block (a choice it has not
  // applied yet). What the drawing's windows, commands and pop-ups hold
  // counts anyway (SetBlockHolders).
  virtual bool IsHeldElsewhere(XBlock* /*block*/) { return false; }

 private:
  void Ok();
  void AddFromFile();
  void RemoveSelected();
  int AddItem(XBlock* block);
  void Preview(XBlock* block);

  XBlock* edited_;
  XBlock* chosen_ = nullptr;
  Drawing& drawing_;
  const Info::SrafInfo* hatch_;
  int widest_ = 0;
  owl::TListBox* list_;
  BlockPreview* preview_ = nullptr;
};
