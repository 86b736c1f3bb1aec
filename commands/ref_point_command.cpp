/*
 * The reference-point command. The constructor adds a non-live reference point to the current
 * block and starts a point input that writes straight into it. Acceptance makes the point live,
 * draws it and commits it. A cancelled input quits. Cancel and the destructor take an unplaced
 * point out through DropPoint, which clears point_ first so no later call sees the old pointer.
 */
#include "commands/ref_point_command.h"

#include <memory>

#include "commands/point_server.h"
#include "commands/unfinished_object.h"
#include "model/objects/d_block.h"
#include "model/objects/d_ref_point.h"
#include "model/palette/color_palette.h"
#include "model/vexa_string.h"
#include "platform/owl/dc.h"
#include "platform/owl/window_dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

DEFINE_RESPONSE_TABLE1(DOCRefPoint, ConstWinCommand)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
END_RESPONSE_TABLE;

DOCRefPoint::DOCRefPoint(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {
  DBlock* block = GetBlock();
  if (!block) {
    // Without a block nothing is made and the command ends at once.
    Quit();
    return;
  }
  auto made = std::make_unique<DRefPoint>();
  // The point stays not live until the input accepts it.
  made->flags = static_cast<uint16_t>(made->flags & ~DObject::Live);
  made->color.SetOwn(BlackIndex(window->GetPalette()));
  window->ApplyDefaults(*made);
  // The block takes ownership; point_ only refers to the point.
  point_ = static_cast<DRefPoint*>(block->Add(std::move(made)));
  PointServerStencil::Current().CreateServer(this, window, &point_->point, nullptr, nullptr);
}

DOCRefPoint::~DOCRefPoint() { DropPoint(); }

bool DOCRefPoint::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

// The point's own block, which need not be the one shown now.
void DOCRefPoint::DropPoint() {
  DRefPoint* unplaced = point_;
  point_ = nullptr;
  DiscardUnfinished(unplaced);
}

void DOCRefPoint::Cancel() {
  DropPoint();
  ConstWinCommand::Cancel();
}

LRESULT DOCRefPoint::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  PointReady();
  return 1;
}

LRESULT DOCRefPoint::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Quit();
  return 1;
}

void DOCRefPoint::PointReady() {
  if (!point_ || !window) {
    Quit();
    return;
  }
  DRefPoint* placed = point_;
  placed->flags |= DObject::Live;
  // While the drawing hides reference points the new one is not drawn.
  if (placed->IsVisible()) {
    {
      // The point is drawn on the window now and into the back bitmap when there is one, so both
      // show it.
      owl::TClientDC dc(window->GetHandle());
      dc.SetROP2(R2_COPYPEN);
      DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
      placed->Draw(env);
    }
    if (owl::TBitmap* back = window->GetBackBitmap()) {
      owl::TMemoryDC dc(*back);
      dc.SetROP2(R2_COPYPEN);
      DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
      placed->Draw(env);
    }
  }
  // Cleared before finishing so the destructor's DropPoint does not discard the placed point.
  point_ = nullptr;  // the drawing's now
  LastConstructedObject = placed;
  Commit(placed);
  Command::Finish();
}

DOCSRefPoint::DOCSRefPoint()
    : DObjectConstructorStencil(CM_REFPOINT, Vexa::String(857, "Referenčna točka").CStr()) {}
Command* DOCSRefPoint::CreateCommand() { return new DOCRefPoint(*this); }

DObjectConstDesc& RefPointCommandGroup() {
  // Built once, on the first call, and then shared.
  static DObjectConstDesc group(Vexa::String(857, "Referenčna točka").CStr(), CM_REFPOINT, {new DOCSRefPoint});
  return group;
}
