/*
 * Builds one dimension at a time. The base asks the window for the dimension defaults and adds an
 * unfinished DDimension to the shown block. It draws that dimension as an overlay while derived
 * commands fill it through point and object servers. Place hands it to the drawing: it joins
 * system group 2 when the drawing has that group, lies in the shown block, turns live, is drawn
 * onto the back bitmap and is committed. Cancelling one of this command's servers quits it, and
 * the space key cycles the orientation through three values.
 */
#include "commands/dimension_command.h"

#include <cmath>
#include <typeinfo>

#include "annotation/dimension/d_dimension.h"
#include "commands/annotation_defaults.h"
#include "commands/object_server.h"
#include "commands/point_server.h"
#include "commands/unfinished_object.h"
#include "model/defaults/defaults_records.h"
#include "model/defaults/dim_info.h"
#include "model/document/drawing.h"
#include "model/groups/group_list.h"
#include "model/objects/d_block.h"
#include "model/palette/color_palette.h"
#include "platform/owl/dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// New dimensions join the system group with this id when the drawing has it.
constexpr int32_t kDimensionSystemGroup = 2;

bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool IsFinite(const DDimension& d) {
  return Finite(d.refPoint) && Finite(d.end1) && Finite(d.end2) && Finite(d.text.refPoint) &&
         std::isfinite(d.extension1) && std::isfinite(d.extension2) && std::isfinite(d.extLineLength1) &&
         std::isfinite(d.extLineLength2) && std::isfinite(d.text.angle.Degrees());
}

}  // namespace

DEFINE_RESPONSE_TABLE1(DOCDimensionBase, OverlayCommand)
  EV_MESSAGE(UM_PS_CANCELLED, PointCancelled),
  EV_MESSAGE(UM_OS_CANCELLED, PointCancelled),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

DOCDimensionBase::DOCDimensionBase(CommandOrigin& stencil, CEventHandler* before) : OverlayCommand(stencil, before) {
  void* defaults = nullptr;
  // Only a reply of 1 counts; otherwise defaults_ stays null and the command quits below.
  if (window && ::SendMessage(window->GetHandle(), UM_GETDEFAULTS, Info::DimensionDefaults,
                              reinterpret_cast<LPARAM>(&defaults)) == 1)
    defaults_ = static_cast<Info::DimInfo*>(defaults);
  if (!defaults_ || !NewDimension()) Quit();
}

DOCDimensionBase::~DOCDimensionBase() { DropDimension(); }

bool DOCDimensionBase::NewDimension() {
  DBlock* block = GetBlock();
  if (!block || !defaults_) return false;
  auto made = std::make_unique<DDimension>();
  // The window's defaults are applied first, then the dimension defaults with the palette's black
  // index.
  window->ApplyDefaults(*made);
  ApplyDimensionDefaults(*made, *defaults_, BlackIndex(window->GetPalette()));
  // The block owns the dimension; dimension_ only points at it.
  dimension_ = static_cast<DDimension*>(block->Add(std::move(made)));
  previewShown = false;
  return true;
}

// The dimension's own block, which need not be the one shown now.
void DOCDimensionBase::DropDimension() {
  DDimension* unfinished = dimension_;
  // The pointer is cleared before the discard, so the member never names a discarded object.
  dimension_ = nullptr;
  previewDrawable = false;
  DiscardUnfinished(unfinished);
}

void DOCDimensionBase::Cancel() {
  // Erasing comes before dropping, while dimension_ still points at the drawn object.
  ErasePreview();
  DropDimension();
  OverlayCommand::Cancel();
}

void DOCDimensionBase::DrawOverlay(owl::TDC& dc) {
  if (!dimension_) return;
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  dimension_->Draw(env);
}

bool DOCDimensionBase::CycleOrientation(UINT key) {
  if (key != ' ') return false;
  // Example: 0, 1, 2, then back to 0.
  orientation_ = (orientation_ + 1) % 3;
  return true;
}

DDimension* DOCDimensionBase::Place() {
  DDimension* placed = dimension_;
  if (!placed || !window) return nullptr;
  ErasePreview();
  previewDrawable = false;
  if (Drawing* drawing = placed->GetDrawing()) {
    if (Group* group = drawing->groups.FindSystemGroup(kDimensionSystemGroup))
      placed->AddToGroup(typeid(DDimension), group, window->GetSupervisor());
  }
  // A placed dimension lies in the shown block; one made in another block is added there.
  if (DBlock* shown = GetBlock(); shown && placed->Owner() != shown) shown->Add(placed);
  placed->flags |= DObject::Live;
  if (owl::TBitmap* back = window->GetBackBitmap(); back && placed->IsVisible()) {
    owl::TMemoryDC dc(*back);
    // Plain copy pen, so the back bitmap takes the dimension's own colours.
    dc.SetROP2(R2_COPYPEN);
    DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
    placed->Draw(env);
  }
  window->Invalidate(true);
  // Committed, the dimension is the drawing's.
  dimension_ = nullptr;
  Commit(placed);
  return placed;
}

DDimension* DOCDimensionBase::BuildAndPlace(VPt* input) {
  ErasePreview();
  Build();
  // A dimension with any non-finite value is not placed, and the same point is asked for again.
  if (dimension_ && !IsFinite(*dimension_)) {
    RequestPoint(input);
    return nullptr;
  }
  return Place();
}

void DOCDimensionBase::RequestPoint(VPt* target) {
  PointServerStencil::Current().CreateServer(this, window, target, nullptr, nullptr);
}

void DOCDimensionBase::RequestObject(DObject** object, VPt* pick, const ListObjId& classes) {
  new OSList(this, window, object, pick, classes);
}

bool DOCDimensionBase::Mine(LPARAM owner) const {
  // The owner in the message's LPARAM is compared with this command's CEHOwner base.
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

// The high bit of GetKeyState is set while Ctrl is held down.
bool DOCDimensionBase::SlideHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

LRESULT DOCDimensionBase::PointCancelled(WPARAM, LPARAM owner) {
  // Cancels from other commands' servers are passed on and answered with 0.
  if (!Mine(owner)) return Decline(), 0;
  Quit();
  return 1;
}

void DOCDimensionBase::EvChar(UINT key, UINT, UINT) {
  // Keys other than space are passed on.
  if (!CycleOrientation(key)) Decline();
}
