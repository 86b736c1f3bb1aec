// Copy (406), cut (409) and paste (408) of the drawing window. The
// clipboard is closed, and a locked block unlocked, on every path, also
// when a step throws (out of memory while copying).
#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/constr_doc.h"
#include "model/blocks/library_password.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/vexa_string.h"
#include "model/virt_coord_system.h"
#include "platform/owl/command_enabler.h"
#include "platform/win/clipboard.h"
#include "shell/clipboard_block.h"
#include "shell/clipboard_picture.h"
#include "shell/drawing_window.h"
#include "shell/picture_export.h"
#include "shell/wait_for_many.h"

namespace {

class ClipboardOpening {
 public:
  explicit ClipboardOpening(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~ClipboardOpening() {
    if (open_) CloseClipboard();
  }
  ClipboardOpening(const ClipboardOpening&) = delete;
  ClipboardOpening& operator=(const ClipboardOpening&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

class LockedMemory {
 public:
  explicit LockedMemory(HGLOBAL memory)
      : memory_(memory), data_(static_cast<const unsigned char*>(GlobalLock(memory))), size_(data_ ? GlobalSize(memory) : 0) {}
  ~LockedMemory() {
    if (data_) GlobalUnlock(memory_);
  }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;
  std::span<const unsigned char> Bytes() const { return {data_, size_}; }

 private:
  HGLOBAL memory_;
  const unsigned char* data_;
  size_t size_;
};

ConstrDoc* DocumentOf(const XBlock* shown) {
  return shown ? dynamic_cast<ConstrDoc*>(shown->GetDrawing()) : nullptr;
}

}  // namespace

// The picture is promised, not made: the X clipboard asks for a format only
// when a program pastes it, and the picture of a large drawing takes far
// longer than its objects' records. Each format is written once, and the
// private block's bytes serve the clipboard and, when they hold just the
// visible objects, the picture as well.
DrawingWindow::CopyResult DrawingWindow::CopyToClipboard() {
  if (!shownBlock) return CopyResult::Failed;
  const WaitForMany wait(static_cast<size_t>(marked.IsEmpty() ? shownBlock->Count() : marked.Count()));
  ClipboardOpening clipboard(GetHandle());
  if (!clipboard.IsOpen() || !EmptyClipboard()) return CopyResult::Failed;
  auto promise = [this](std::shared_ptr<const std::vector<unsigned char>> visibleMembers) {
    if (std::unique_ptr<ClipboardPicture> picture = ClipboardPicture::Take(*this, std::move(visibleMembers)))
      platform::SetClipboardDataLater(CF_ENHMETAFILE, std::move(picture));
  };

  if (const ConstrDoc* doc = DocumentOf(shownBlock); doc && doc->isProtected) {
    if (!ConfirmPassword(doc->password.CStr())) {
      promise(nullptr);
      return CopyResult::PictureOnly;
    }
  }
  auto block = std::make_shared<std::vector<unsigned char>>(clipboard_block::Make(*shownBlock, marked));
  if (block->empty()) {
    promise(nullptr);
    ::MessageBox(GetHandle(), "Izbranih predmetov je preveč, da bi jih prenesli na odložišče.",
                 Vexa::String(152, "Pozor !").CStr(), MB_OK | MB_ICONEXCLAMATION);
    return CopyResult::Failed;
  }
  promise(clipboard_block::HoldsTheVisibleMembers(*shownBlock, marked) ? block : nullptr);
  HGLOBAL memory = platform::GlobalShare(block);
  if (!memory) return CopyResult::Failed;
  if (!SetClipboardData(CF_OWNERDISPLAY, memory)) {
    GlobalFree(memory);
    return CopyResult::Failed;
  }
  return CopyResult::Copied;
}

void DrawingWindow::CutToClipboard() {
  if (marked.IsEmpty() || IsLocked() || CommandRunning()) return;
  // Without the password the picture alone is copied, and the objects
  // still go, as the user asked; when nothing reached the clipboard they stay.
  if (CopyToClipboard() == CopyResult::Failed) return;
  PostMessage(WM_COMMAND, CM_EDIT_DELETE);
}

bool DrawingWindow::CanPaste() const {
  if (IsLocked() || !shownBlock || CommandRunning() || !IsClipboardFormatAvailable(CF_OWNERDISPLAY)) return false;
  ClipboardOpening clipboard(nullptr);
  HGLOBAL memory = clipboard.IsOpen() ? static_cast<HGLOBAL>(GetClipboardData(CF_OWNERDISPLAY)) : nullptr;
  if (!memory) return false;
  const LockedMemory locked(memory);
  return clipboard_block::Check(locked.Bytes()).has_value();
}

void DrawingWindow::CePaste(owl::TCommandEnabler& ce) { ce.Enable(CanPaste()); }

void DrawingWindow::PasteFromClipboard() {
  if (IsLocked() || !shownBlock || CommandRunning()) return;
  ClipboardOpening clipboard(GetHandle());
  if (!clipboard.IsOpen() || !IsClipboardFormatAvailable(CF_OWNERDISPLAY)) return;
  HGLOBAL memory = static_cast<HGLOBAL>(GetClipboardData(CF_OWNERDISPLAY));
  if (!memory) return;

  const LockedMemory locked(memory);
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(locked.Bytes());
  if (!areas) {
    BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
    ClearSelection(paint.Env());
    return;
  }

  BoundingBox box(VPt(DBL_MAX, DBL_MAX), VPt(DBL_MAX, DBL_MAX));
  std::vector<DObject*> pasted;
  // Many objects' records fill many bytes: an object takes at least its
  // class and flags and a point.
  constexpr size_t kLeastRecordBytes = 20;
  const WaitForMany wait(areas->data.size() / kLeastRecordBytes);
  const clipboard_block::ReadResult read =
      clipboard_block::ReadObjects(*areas, *shownBlock, [&](DObject* object, const BoundingBox& bounds) {
        if (pageFilter) clipboard_block::MoveToPage(*object, pageFilter);
        pasted.push_back(object);
        box.min = VPt(std::min(box.min.x, bounds.min.x), std::min(box.min.y, bounds.min.y));
      });
  const int added = static_cast<int>(pasted.size());
  // The pasted objects become the selection. A few are drawn in the
  // selection colour over the picture; many make a new picture, which
  // draws them so (they are the shown block's last members) in one pass.
  if (pasted.size() > kMostDrawnOneByOne) {
    marked.Refill(pasted.size());
    marked.AppendAll(pasted);
    reRender = true;
  } else {
    BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
    ClearSelection(paint.Env());
    paint.Env().SetColorOverride(selectedColor);
    for (DObject* object : pasted) SetMarked(paint.Env(), object, false);
  }
  PictureChanged();

  const std::string title = Vexa::String(151, "Napaka").CStr();
  switch (read.end) {
    case clipboard_block::ReadEnd::UnknownClass:
      ::MessageBox(GetHandle(), Vexa::String(488, "Prišlo je do napake pri branju: neznan element").CStr(), title.c_str(), MB_OK);
      break;
    case clipboard_block::ReadEnd::Damaged:
      ::MessageBox(GetHandle(), "Prišlo je do napake pri branju: podatki na odložišču so poškodovani.", title.c_str(), MB_OK);
      break;
    case clipboard_block::ReadEnd::EndMarker:
      if (read.dataRead != areas->data.size()) {
        char text[160];
        std::snprintf(text, sizeof text, "Velikosti alociranih blokov se ne izidejo!\nNapaka v kodi.\nhdr = %zu/%zu, data = %zu/%zu",
                      areas->header.size() + clipboard_block::kHeaderAreaStart,
                      areas->header.size() + clipboard_block::kHeaderAreaStart, read.dataRead, areas->data.size());
        ::MessageBox(GetHandle(), text, "Opozorilo", MB_OK);
      }
      break;
  }
  // Nothing pasted: there is nothing to place.
  if (added == 0) return;
  PendingMovePoint = std::make_unique<VPt>(box.min);
  if (ConstrDoc* doc = DocumentOf(shownBlock)) doc->switches.copy = 0;
  // The picture with the pasted objects first: the move then shows them
  // changing over it once, where a paint after it would have it show them
  // again.
  UpdateWindow(GetHandle());
  PostMessage(WM_COMMAND, CM_EDIT_MOVE);
}
