#include "commands/sel_move.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "annotation/hatch/d_sraf.h"
#include "commands/snap_point.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/objects/d_block.h"
#include "model/objects/display_list.h"
#include "model/objects/per_class_answer.h"
#include "model/view/draw_env.h"
#include "platform/win/winuser.h"  // before window_dc.h, which needs it
#include "platform/owl/window_dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// How far the picture reaches past a window's size on every side of the
// target's pixel: the target can go anywhere in the window, and snap a
// little past its edges, without the picture being drawn again.
constexpr int kLayerMargin = 32;
// The pixels a picture may take (4 bytes each). A window too large for a
// picture that reach gets one that reaches past it by a share of its size
// on every side, and is drawn again when the target leaves that reach.
constexpr double kLayerPixels = 1 << 24;

owl::TRect ClientRect(const ConstructingWindow& window) {
  RECT client{};
  GetClientRect(window.GetHandle(), &client);
  return client;
}

// The part of the window's device plane that the picture covers, the
// target at pixel.
owl::TRect LayerArea(const owl::TRect& client, const owl::TPoint& pixel) {
  const int reachX = client.Width() + kLayerMargin, reachY = client.Height() + kLayerMargin;
  const owl::TRect full = owl::TRect(pixel, pixel).InflatedBy(reachX, reachY);
  const double pixels = (2.0 * reachX + 1) * (2.0 * reachY + 1);
  if (pixels <= kLayerPixels) return full;
  // (1 + 2 share)^2 times the window's pixels fills the allowance.
  const double windowPixels = std::max(1.0, static_cast<double>(client.Width()) * client.Height());
  const double share = (std::sqrt(kLayerPixels / windowPixels) - 1) / 2;
  if (share <= 0) return full;
  return owl::TRect(client).InflatedBy(static_cast<int>(share * client.Width()),
                                       static_cast<int>(share * client.Height()));
}

bool Holds(const owl::TRect& outer, const owl::TRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// What a clone's class makes of it while it moves: a block (or symbol's
// block) may hold hatches, a hatch may keep its pattern, anything else
// moves whole.
enum class MovingClass : uint8_t { Block, Hatch, Whole };

MovingClass MovingClassOf(const DObject& object) {
  if (dynamic_cast<const DSraf*>(&object)) return MovingClass::Hatch;
  if (object.AsBlock()) return MovingClass::Block;
  return MovingClass::Whole;
}

// Whether moving the object (method 1101) leaves part of its picture where
// it was: a hatch's lines or symbols keep their place while its contour
// moves, also inside a block. A symbol's block moves whole with it.
bool PatternStaysWhenMoved(const DObject& object, PerClassAnswer<MovingClass>& classes) {
  if (classes.For(object, MovingClassOf) == MovingClass::Whole) return false;
  std::vector<const DObject*> open{&object};
  while (!open.empty()) {
    const DObject* next = open.back();
    open.pop_back();
    switch (classes.For(*next, MovingClassOf)) {
      case MovingClass::Hatch: {
        const auto& hatch = static_cast<const DSraf&>(*next);
        if (hatch.fillType == DSraf::Lines || hatch.fillType == DSraf::Symbols) return true;
        break;
      }
      case MovingClass::Block:
        for (const DObject* member = next->AsBlock()->First(); member; member = member->Next()) open.push_back(member);
        break;
      case MovingClass::Whole: break;
    }
  }
  return false;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(SelMove, SelModifier)
  EV_MESSAGE(UM_PS_GETREFPOINT, UmPsGetRefPoint),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

SelMove::SelMove(CommandOrigin& stencil, CEventHandler* before) : SelModifier(stencil, before) { StartIfMarked(); }

const StepRecord* SelMove::StepTable() {
  static const StepRecord steps[] = {
      MakeStep(&SelMove::AskBase, 0, false),
      MakeStep(&SelMove::AskTarget, 1, false),
  };
  return steps;
}

void SelMove::AskBase() {
  if (PendingMovePoint) {
    base = *PendingMovePoint;
    PendingMovePoint.reset();
    SnapPoint(*window, base);
    NextStep();
    return;
  }
  RequestPoint(&base);
}

void SelMove::AskTarget() {
  target = base;
  Begin();
  RequestPoint(&target);
}

struct SelMove::CloneMethods {
  explicit CloneMethods(ObjectSupervisor* supervisor)
      : move(supervisor, method::VectorMove), scale(supervisor, method::Scale), rotate(supervisor, method::Rotate) {}
  MethodDispatch move, scale, rotate;
};

void SelMove::ComputeClones() {
  CloneMethods methods(window->GetSupervisor());
  for (size_t i = 0; i < clones_.size(); ++i) ComputeClone(i, methods);
}

void SelMove::ComputeClone(size_t i, CloneMethods& methods) {
  VectorMoveParam move;
  move.target = clones_[i];
  move.vector = VPt(target.x - base.x, target.y - base.y);
  Transform(methods.move, sources_[i], &move);
  if (factorX_ != 1.0 || factorY_ != 1.0) {
    ScaleParam scale;
    scale.target = clones_[i];
    scale.sx = factorX_;
    scale.sy = factorY_;
    scale.centre = target;
    scale.view = window;
    Transform(methods.scale, clones_[i], &scale);
  }
  if (rotation_.Degrees() != 0.0) {
    VPt centre = target;
    RotateParam rotate;
    rotate.target = clones_[i];
    rotate.angle = &rotation_;
    rotate.centre = &centre;
    rotate.view = window;
    Transform(methods.rotate, clones_[i], &rotate);
  }
}

void SelMove::SortClones() {
  if (sorted_) return;
  sorted_ = true;
  std::vector<DObject*> pictured, stepwise;
  pictured.reserve(clones_.size());
  PerClassAnswer<MovingClass> classes;
  for (size_t i = 0; i < clones_.size(); ++i) {
    if (PatternStaysWhenMoved(*clones_[i], classes)) {
      stepwise_.push_back(i);
      stepwise.push_back(clones_[i]);
    } else {
      pictured.push_back(clones_[i]);
    }
  }
  pictured_ = std::make_unique<DisplayList>(pictured);
  if (!stepwise.empty()) stepwiseList_ = std::make_unique<DisplayList>(stepwise);
}

void SelMove::Update() {
  // The clones keep their shape and place: only the picture moves.
  ErasePreview();
  DrawPreviewIfFocused();
}

bool SelMove::TargetOffset(owl::TPoint& offset) const {
  const double dx = (target.x - layerTarget_.x) * window->scale;
  const double dy = (target.y - layerTarget_.y) * window->scale;
  // Beyond the reach of any picture (or of a number).
  constexpr double kFar = DrawingView::DeviceLimit;
  if (!(std::fabs(dx) < kFar && std::fabs(dy) < kFar)) return false;
  offset = owl::TPoint(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(window->yDown ? dy : -dy)));
  return true;
}

bool SelMove::LayerFits(const owl::TPoint& offset) const {
  const owl::TRect client = ClientRect(*window);
  return !layerStale_ && layer_.Covers(client, offset) && layerClient_ == client && layerScale_ == window->scale &&
         layerOrigin_ == window->origin && layerWorldMin_ == window->world.min;
}

bool SelMove::RenderLayer() {
  const owl::TRect client = ClientRect(*window);
  const owl::TPoint pixel = window->WorldToScreen(target);
  const owl::TRect area = LayerArea(client, pixel);
  // A target far off the window (a paste's base point, the corner of what
  // it pasted) gets a picture that does not reach over the window: drawn,
  // it would only be drawn again at once. The clones show one by one
  // there, and the picture is drawn at the first target in the window.
  if (!InvertedLayer::CanHold(area) || !Holds(area, client)) return false;
  // From the pixel's own point, a target that the cursor gives without
  // snapping lies whole pixels away: the shifted picture is then what
  // drawing each clone there gives.
  const VPt exact = target;
  target = window->ScreenToWorld(pixel);
  Recompute();
  layerTarget_ = target;
  target = exact;
  layerStale_ = false;
  layerClient_ = client;
  layerScale_ = window->scale;
  layerOrigin_ = window->origin;
  layerWorldMin_ = window->world.min;
  SortClones();
  if (Refused() || !layer_.Render(*window, area, *pictured_)) {
    layer_.Clear();
    return false;
  }
  return true;
}

bool SelMove::PreparePreview() {
  owl::TPoint offset;
  bool fits = TargetOffset(offset) && LayerFits(offset);
  if (!fits && RenderLayer()) fits = TargetOffset(offset) && LayerFits(offset);
  drawnObjectByObject_ = !fits;
  if (fits) {
    shownOffset_ = offset;
    // What the picture leaves out stands at the target itself.
    CloneMethods methods(window->GetSupervisor());
    for (size_t i : stepwise_) ComputeClone(i, methods);
  } else {
    // No picture serves this target: each clone is drawn there.
    layerStale_ = true;
    Recompute();
  }
  return true;
}

void SelMove::InvertPreview() {
  if (drawnObjectByObject_) return SelModifier::InvertPreview();
  owl::TClientDC dc(window->GetHandle());
  const owl::TRect client = ClientRect(*window);
  layer_.Invert(dc, client, shownOffset_);
  if (!stepwiseList_) return;
  // Taken off as they were shown: their picture inverted again, or each
  // clone drawn again where it still stands.
  if (PreviewShown() && stepwisePictureShown_) {
    stepwisePicture_.Invert(dc, client, owl::TPoint(0, 0));
    stepwisePictureShown_ = false;
    return;
  }
  if (!PreviewShown() && stepwisePicture_.RenderClient(*window, client, *stepwiseList_)) {
    stepwisePicture_.Invert(dc, client, owl::TPoint(0, 0));
    stepwisePictureShown_ = true;
    return;
  }
  stepwisePictureShown_ = false;
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  dc.SetROP2(R2_NOT);
  stepwiseList_->DrawObjects(env);
}

LRESULT SelMove::UmPsGetRefPoint(WPARAM, LPARAM point) {
  if (CurrentStepValue() != 1) return Decline(), 0;
  *reinterpret_cast<VPt*>(point) = base;
  return 1;
}

bool SelMove::TakesCharacter(UINT key) {
  if (clones_.empty()) return false;
  switch (key) {
    case '*': case '/': case '+': case '-': case 'X': case 'x': case 'Y': case 'y': return true;
    default: return false;
  }
}

void SelMove::EvChar(UINT key, UINT, UINT) {
  if (clones_.empty()) return Decline();
  // Key repeat must not drive the size to infinity or to nothing: a key
  // that would leave the range does nothing.
  constexpr double kLargest = 0x1p30, kSmallest = 0x1p-30;
  switch (key) {
    case '*':
      if (std::abs(factorX_) * 2 > kLargest) return;
      factorX_ *= 2;
      factorY_ *= 2;
      break;
    case '/':
      if (std::abs(factorX_) * 0.5 < kSmallest) return;
      factorX_ *= 0.5;
      factorY_ *= 0.5;
      break;
    case '+': rotation_ = Angle(rotation_.Degrees() + 45, true); break;
    case '-': rotation_ = Angle(rotation_.Degrees() - 45, true); break;
    case 'X': case 'x': factorY_ = -factorY_; break;
    case 'Y': case 'y': factorX_ = -factorX_; break;
    default: return Decline();
  }
  // The clones change their shape: their picture is drawn again.
  layerStale_ = true;
  Update();
}
