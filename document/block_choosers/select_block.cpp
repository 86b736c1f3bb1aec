/*
 * A dialog that lists the blocks ChooserBlocks offers, each item carrying its XBlock pointer as
 * item data, and shows the selected block in an optional preview. The preview is built by a
 * process-wide factory. Adding from a file asks the virtual BlockFromFile and selects that block's
 * item, adding the item if it is new. Removing goes through RemoveBlock and reports a busy block
 * in a message box. OK or a double click stores the selection as Chosen and closes, as a cancel
 * when nothing is selected. Each added item widens the list's horizontal scroll range.
 */
#include "document/block_choosers/select_block.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/block_choosers/block_use.h"
#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/document/drawing.h"
#include "model/language_module.h"
#include "model/properties/picture_rows.h"
#include "model/vexa_string.h"
#include "platform/owl/controls/list_box.h"
#include "platform/owl/document.h"
#include "platform/owl/validators.h"
#include "platform/win/winctrl.h"
#include "platform/win/wingdi.h"

namespace {

// A function-local static shared by every dialog; null means the dialogs get no preview.
SelectBlock::PreviewFactory& Previews() {
  static SelectBlock::PreviewFactory factory = nullptr;
  return factory;
}

}  // namespace

// The previous factory is returned so the caller can put it back later.
SelectBlock::PreviewFactory SelectBlock::SetPreviewFactory(PreviewFactory factory) {
  PreviewFactory previous = Previews();
  Previews() = factory;
  return previous;
}

SelectBlock::SelectBlock(owl::TWindow* parent, Drawing& drawing, XBlock* edited, const Info::SrafInfo* hatch)
    : owl::TDialog(parent, kTemplate, Vexa::LanguageModuleForTexts()), edited_(edited), drawing_(drawing), hatch_(hatch),
      list_(new owl::TListBox(this, kList)) {}

// The dialog owns the preview the factory returned.
SelectBlock::~SelectBlock() { delete preview_; }

int SelectBlock::AddItem(XBlock* block) {
  Vexa::String text = BlockItemText(*block);
  int index = list_->AddString(text.CStr());
  // The block rides along as item data: names may hold '@' themselves.
  list_->SetItemData(index, reinterpret_cast<ULONG_PTR>(block));
  HDC dc = GetDC(list_->GetHandle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(list_->SendMessage(WM_GETFONT)));
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text.CStr(), static_cast<int>(std::strlen(text.CStr())), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(list_->GetHandle(), dc);
  // widest_ only grows; removing an item does not shrink the scroll range.
  widest_ = std::max(widest_, static_cast<int>(size.cx));
  list_->SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_ + 2));
  return index;
}

void SelectBlock::SetupWindow() {
  owl::TDialog::SetupWindow();
  // Items appear in the order ChooserBlocks gives.
  for (XBlock* block : ChooserBlocks(drawing_, edited_)) AddItem(block);
  if (PreviewFactory factory = Previews()) {
    RECT frame;
    GetWindowRect(GetDlgItem(GetHandle(), kPreviewFrame), &frame);
    // The frame is in screen coordinates. The preview sits 2 pixels inside it on each side: a
    // frame from 100 to 300 gives a preview from 102 to 298, then converted to dialog client
    // coordinates.
    POINT topLeft{frame.left + 2, frame.top + 2}, bottomRight{frame.right - 2, frame.bottom - 2};
    ScreenToClient(GetHandle(), &topLeft);
    ScreenToClient(GetHandle(), &bottomRight);
    preview_ = factory(this, owl::TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
  }
  // Shows whatever the freshly filled list has selected; this is null when nothing is selected.
  Preview(SelectedBlock());
}

XBlock* SelectBlock::SelectedBlock() const {
  int index = list_->GetSelIndex();
  if (index < 0) return nullptr;
  // The item data is the pointer AddItem stored.
  return reinterpret_cast<XBlock*>(list_->GetItemData(index));
}

void SelectBlock::Preview(XBlock* block) {
  if (preview_) preview_->ShowBlock(block);
}

void SelectBlock::Ok() {
  chosen_ = SelectedBlock();
  // Nothing chosen is a cancel.
  CloseWindow(chosen_ ? IDOK : IDCANCEL);
}

namespace {

// How many libraries and blocks the drawing holds.
size_t LibraryEntries(const Drawing& drawing) {
  // Each library counts once plus once per block. A new library with one block raises the count by
  // 2; a block added to an existing library raises it by 1.
  size_t entries = 0;
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    entries += 1 + list->GetBlocks().size();
  return entries;
}

}  // namespace

void SelectBlock::AddFromFile() {
  // A library or a block taken in stays in the drawing, chosen or not, and
  // is saved with it (also when reading the file failed part way): the
  // drawing file changes.
  struct Taken {
    Drawing& drawing;
    // Counted before BlockFromFile runs, when taken is built.
    const size_t before = LibraryEntries(drawing);
    // Runs on every way out of AddFromFile, early returns included, so the dirty flag follows any
    // library or block that was taken in.
    ~Taken() {
      if (LibraryEntries(drawing) != before)
        if (auto* document = dynamic_cast<owl::TDocument*>(&drawing)) document->SetDirty(true);
    }
  } taken{drawing_};
  XBlock* block = BlockFromFile();
  // Null blocks, blocks with no library and blocks in an internal list are not offered, though
  // Taken still counts what was loaded.
  if (!block || !block->OwnerList() || block->OwnerList()->IsInternal()) return;
  int index = -1;
  // A block already listed is reselected rather than listed twice.
  for (int i = 0; i < list_->GetCount(); ++i)
    if (reinterpret_cast<XBlock*>(list_->GetItemData(i)) == block) index = i;
  if (index < 0) index = AddItem(block);
  list_->SetSelIndex(index);
  Preview(block);
}

void SelectBlock::RemoveSelected() {
  XBlock* block = SelectedBlock();
  if (!block) return;
  Vexa::String text = BlockItemText(*block);
  // IsHeldElsewhere lets a derived chooser keep a block its opener still holds.
  if (RemoveBlock(drawing_, block, hatch_, IsHeldElsewhere(block)) == BlockRemoval::Busy) {
    // The message names the block by its list text. The list and the drawing stay as they were.
    const std::string message = owl::TValidator::Fill(Vexa::String(452, "Blok %s\nje zaseden!").CStr(), {text.CStr()});
    MessageBox(message.c_str(), Vexa::String(453, "Brisanje bloka").CStr(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The drawing file no longer holds the block, nor what the undo kept
  // that placed it.
  if (auto* document = dynamic_cast<owl::TDocument*>(&drawing_)) document->SetDirty(true);
  // Still the removed block's item, since nothing changed the selection in between.
  list_->DeleteString(list_->GetSelIndex());
  // After the delete no item is selected, so the preview is cleared.
  Preview(nullptr);
}

bool SelectBlock::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  if (id == kList && notifyCode == LBN_DBLCLK) {
    Ok();
    return true;
  }
  if (id == kList && notifyCode == LBN_SELCHANGE) {
    Preview(SelectedBlock());
    return true;
  }
  // Other control notifications go to the base. Button clicks, and commands with no control, reach
  // the switch.
  if (hWndCtl && notifyCode != BN_CLICKED) return owl::TDialog::EvCommand(id, hWndCtl, notifyCode);
  switch (id) {
    case IDOK: Ok(); return true;
    case kAdd: AddFromFile(); return true;
    case kRemove: RemoveSelected(); return true;
    default: return owl::TDialog::EvCommand(id, hWndCtl, notifyCode);
  }
}
