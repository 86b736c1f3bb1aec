#include "commands/sel_modifier.h"

#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "commands/every_view.h"
#include "commands/packed_clones.h"
#include "commands/point_server.h"
#include "document/constr_doc.h"
#include "document/deleted_object.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/display_list.h"
#include "model/objects/object_geometry.h"
#include "model/objects/pass_stop.h"
#include "model/objects/per_class_answer.h"
#include "platform/win/long_work.h"
#include "platform/win/winuser.h"  // before window_dc.h, which needs it
#include "platform/owl/window_dc.h"
#include "shell/browser_notices.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"
#include "shell/wait_for_many.h"

namespace {

// A pointer whose newest motion has waited this long has come to rest: the
// step under way, for a position it has left, is given up for the rest's.
// Motions that keep replacing each other are a pointer still moving: their
// steps are drawn whole, or the picture would not follow it at all.
constexpr int kRestedMs = 25;
// Draws the clones of a given-up step should no newer step come to.
constexpr UINT_PTR kBehindTimer = 575;

// What decides whether an object's geometry is finite: the fields of lines,
// circles and ellipses, the members of blocks, the box of other classes.
enum class ShapeTest : uint8_t { Line, Circle, Ellipse, Members, Box };

ShapeTest ShapeTestOf(const DObject& object) {
  if (dynamic_cast<const DLine*>(&object)) return ShapeTest::Line;
  if (dynamic_cast<const DCircle*>(&object)) return ShapeTest::Circle;
  if (dynamic_cast<const DEllipse*>(&object)) return ShapeTest::Ellipse;
  if (object.AsBlock()) return ShapeTest::Members;
  return ShapeTest::Box;
}

// Whether the object's geometry is finite: exactly for lines, circles and
// ellipses, member by member for blocks, by the box for other classes.
bool HasFiniteShape(const DObject& object, const VirtCoordSystem& cs, PerClassAnswer<ShapeTest>& tests) {
  switch (tests.For(object, ShapeTestOf)) {
    case ShapeTest::Line: return HasFiniteGeometry(static_cast<const DLine&>(object));
    case ShapeTest::Circle: return HasFiniteGeometry(static_cast<const DCircle&>(object));
    case ShapeTest::Ellipse: return HasFiniteGeometry(static_cast<const DEllipse&>(object));
    case ShapeTest::Members:
      for (const DObject* member = object.AsBlock()->First(); member; member = member->Next())
        if (!HasFiniteShape(*member, cs, tests)) return false;
      return true;
    case ShapeTest::Box: break;
  }
  const BoundingBox box = object.GetBoundingRect(cs);
  return AllFinite({box.min.x, box.min.y, box.max.x, box.max.y});
}

// Members deleted inside a block stay in it, kept for the undo. When the
// block's clone takes its place, the undo entries follow the members into
// the clone, which holds a clone of each at the same position. An entry
// whose member has no counterpart there goes with the member (the document
// drops the entries of objects it destroys).
class UndoHandover {
 public:
  explicit UndoHandover(const Vexa::List<DeletedObject>& undo) {
    for (DeletedObject* entry = undo.Head(); entry; entry = entry->Next()) entries_.emplace(entry->object, entry);
  }

  void Hand(const DBlock& source, const DBlock* clone) {
    if (entries_.empty()) return;
    const DObject* c = clone && clone->Count() == source.Count() ? clone->First() : nullptr;
    for (const DObject* m = source.First(); m; m = m->Next(), c = c ? c->Next() : nullptr) {
      const DObject* counterpart = c && typeid(*c) == typeid(*m) ? c : nullptr;
      if (auto found = entries_.find(m); found != entries_.end() && counterpart) {
        found->second->object = const_cast<DObject*>(counterpart);
        entries_.erase(found);
      }
      if (const DBlock* inner = m->AsBlock()) Hand(*inner, counterpart ? counterpart->AsBlock() : nullptr);
    }
  }

 private:
  std::unordered_map<const DObject*, DeletedObject*> entries_;
};

}  // namespace

DEFINE_RESPONSE_TABLE1(SelModifier, ConstWinCommand)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
  EV_MESSAGE(UM_PARAMS_CLOSED, UmParamsClosed),
  EV_MESSAGE(UM_FEEDBACK_REDRAW, UmFeedbackRedraw),
  EV_MESSAGE(UM_FEEDBACK_RESET, UmFeedbackReset),
  EV_MESSAGE(UM_FEEDBACK_ERASE, UmFeedbackErase),
  EV_WM_KILLFOCUS,
  EV_WM_SETFOCUS,
  EV_WM_TIMER,
END_RESPONSE_TABLE;

bool HasMarkedObjects(owl::TWindow* window) {
  auto* constructing = dynamic_cast<ConstructingWindow*>(window);
  return constructing && !constructing->marked.IsEmpty();
}

SelModifier::SelModifier(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {}

SelModifier::~SelModifier() { DropClones(); }

void SelModifier::StartIfMarked() {
  if (!window || window->marked.IsEmpty()) {
    SetDoneAtOnce();
    return;
  }
  Start();
}

bool SelModifier::Mine(LPARAM owner) const {
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

PointServer* SelModifier::RequestPoint(VPt* point) {
  return PointServerStencil::Current().CreateServer(this, window, point, nullptr, nullptr);
}

void SelModifier::OpenParams(const char* caption, PropertyList* rows) {
  if (!window || !params_.ShowAtCursor(*window, caption, rows)) Quit();
}

void SelModifier::ShowMarkedModifying() {
  owl::TColor modify = window->document ? window->document->switches.modifyColor : owl::TColor(0, 0, 0);
  // Objects in the background colour would vanish while they change.
  if (static_cast<COLORREF>(modify) == window->BackgroundRGB()) modify = window->selectedColor;
  owl::TClientDC dc(window->GetHandle());
  DrawEnv env(window, &dc, &window->coordSystem, modify);
  // All marked objects at once, from a list as the preview draws its clones.
  std::vector<DObject*> marked;
  marked.reserve(static_cast<size_t>(window->marked.Count()));
  window->marked.ForEach([&](DObject* source) { marked.push_back(source); });
  DisplayList(marked).DrawObjects(env);
}

void SelModifier::Begin() {
  if (!clones_.empty() || !window) return;
  const WaitForMany wait(static_cast<size_t>(window->marked.Count()));
  // A paint that waits (the window refreshes as it gets the focus back
  // from the pop-up, or shows a selection changed by a drag) would take
  // off what is drawn now and has it drawn again after it: the marked
  // objects in the modify colour and the preview are drawn then, once.
  const bool paintWaits = GetUpdateRect(window->GetHandle(), nullptr, FALSE) != FALSE;
  if (!paintWaits) ShowMarkedModifying();
  MethodDispatch cloning(window->GetSupervisor(), method::Clone);
  sources_.reserve(static_cast<size_t>(window->marked.Count()));
  clones_.reserve(static_cast<size_t>(window->marked.Count()));
  window->marked.ForEach([&](DObject* source) {
    // A member of a marked block moves with its block; cloned on its own
    // too, it would be replaced after the block had taken it along.
    if (HasMarkedAncestor(*source)) return;
    DObject* clone = nullptr;
    if (cloning.Call(source, &clone) <= 0 || !clone) return;
    clone->flags = static_cast<uint16_t>(clone->flags & ~(DObject::Live | DObject::Marked));
    GetBlock()->Add(clone);
    sources_.push_back(source);
    clones_.push_back(clone);
  });
  if (!PreviewComputesClones()) Recompute();
  if (!paintWaits) DrawPreviewIfFocused();
  if (PreviewComputesClones() && !previewShown_) Recompute();
}

void SelModifier::Recompute() {
  // The clones are not live: no search answers with them and no pass draws
  // them, so their blocks need not hear of each step (telling them would
  // have the block's spatial index built anew for the next search). They
  // hear once the clones go live.
  refused_ = false;
  ComputeClones();
}

void SelModifier::Transform(int32_t method, DObject* object, void* param) {
  if (window->CallMethod(method, object, param) == 0) refused_ = true;
}

void SelModifier::Transform(MethodDispatch& method, DObject* object, void* param) {
  if (method.Call(object, param) == 0) refused_ = true;
}

PackedClones& SelModifier::Packed(int32_t method) {
  if (!packed_) packed_ = std::make_unique<PackedClones>(window->GetSupervisor(), method, sources_, clones_);
  return *packed_;
}

void SelModifier::TogglePreview() {
  if (clones_.empty() || !drawable_) return;
  if (!previewShown_ && !PreparePreview()) return;
  if (refused_) return;
  InvertPreview();
  previewShown_ = !previewShown_;
  // Taken off, or shown from the clones as they are.
  behind_ = false;
}

void SelModifier::InvertPreview() {
  owl::TClientDC dc(window->GetHandle());
  RECT client{};
  GetClientRect(window->GetHandle(), &client);
  if (previewShown_ && pictureShown_) {
    ShownPicture().Invert(dc, client, owl::TPoint(0, 0));
    pictureShown_ = false;
    return;
  }
  // The clones of a large selection draw from a list straight into the
  // pixels, each as its own Draw would.
  if (!cloneList_) cloneList_ = std::make_unique<DisplayList>(clones_);
  if (!previewShown_ && ShownPicture().RenderClient(*window, client, *cloneList_)) {
    ShownPicture().Invert(dc, client, owl::TPoint(0, 0));
    pictureShown_ = true;
    return;
  }
  // Without a picture the clones are drawn on the window, and drawn again
  // to be taken off.
  pictureShown_ = false;
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  dc.SetROP2(R2_NOT);
  cloneList_->DrawObjects(env);
}

void SelModifier::ErasePreview() {
  if (previewShown_) TogglePreview();
}

void SelModifier::DrawPreviewIfFocused() {
  if (!previewShown_ && window && ::GetFocus() == window->GetHandle()) TogglePreview();
}

void SelModifier::Update() {
  if (previewShown_ && pictureShown_) {
    Recompute();
    ShowCurrentClones();
    return;
  }
  ErasePreview();
  Recompute();
  DrawPreviewIfFocused();
}

void SelModifier::ShowCurrentClones() {
  if (ShowNextPicture() != Step::NotShown) return;
  // The old picture goes by itself; the clones show as they can.
  owl::TClientDC dc(window->GetHandle());
  RECT client{};
  GetClientRect(window->GetHandle(), &client);
  ShownPicture().Invert(dc, client, owl::TPoint(0, 0));
  pictureShown_ = previewShown_ = behind_ = false;
  DrawPreviewIfFocused();
}

SelModifier::Step SelModifier::ShowNextPicture() {
  if (clones_.empty() || !drawable_ || refused_ || ::GetFocus() != window->GetHandle() || !PreparePreview())
    return Step::NotShown;
  RECT client{};
  GetClientRect(window->GetHandle(), &client);
  if (!cloneList_) cloneList_ = std::make_unique<DisplayList>(clones_);
  InvertedLayer& next = pictures_[1 - shownPicture_];
  bool drawn = false, givenUp = false;
  {
    // Never twice in a row: a pointer that keeps coming to rest for a
    // moment as it moves on still sees every other step.
    const auto newer = [this] { return NewerInputWaits(); };
    std::optional<PassStop> stop;
    if (!behind_) stop.emplace(newer);
    drawn = next.RenderClient(*window, client, *cloneList_);
    givenUp = stop && stop->Stopped();
  }
  if (givenUp) {
    // The newer input draws anew: a newer position's step, a commit or a
    // quit; should none, the timer shows the clones as they stand.
    behind_ = true;
    ::SetTimer(window->GetHandle(), kBehindTimer, 0, nullptr);
    return Step::GivenUp;
  }
  if (!drawn) return Step::NotShown;
  owl::TClientDC dc(window->GetHandle());
  next.InvertInPlaceOf(dc, client, ShownPicture());
  shownPicture_ = 1 - shownPicture_;
  behind_ = false;
  return Step::Shown;
}

bool SelModifier::NewerInputWaits() const {
  // A click, a key or a wheel waiting makes the step useless too: it
  // commits, quits or changes the view, each of which draws anew.
  return platform::WaitingMotionAge(window->GetHandle()) >= kRestedMs || platform::PressWaits(window->GetHandle());
}

void SelModifier::ClearPictures() {
  for (InvertedLayer& picture : pictures_) picture.Clear();
  pictureShown_ = false;
}

bool SelModifier::HasMarkedAncestor(const DObject& object) const {
  for (const DBlock* block = object.Owner(); block; block = block->Owner())
    if (window->marked.Contains(block)) return true;
  return false;
}

bool SelModifier::Finish() {
  if (!window) return ConstWinCommand::Finish();
  if (clones_.empty()) {
    // Nothing was selected: nothing changes, the browser lists again.
    const bool finished = ConstWinCommand::Finish();
    NotifyObjectsChanged();
    return finished;
  }
  // Every road from here paints the whole window anew: applied, the clones
  // have every window render its picture again; quitting repaints it from
  // its picture. The preview goes with that paint, not taken off first.
  previewShown_ = pictureShown_ = false;
  Recompute();
  // Without a transform there is nothing to apply; a transform that left
  // a clone without finite geometry (the files and the drawing cannot hold
  // it) applies nothing either.
  if (!drawable_ || refused_ || !AllClonesFinite()) return Quit();
  const bool copy = window->document && window->document->switches.copy;
  // The old entries go while every source still exists; a replaced source
  // leaves every other window's selection too.
  window->marked.Refill(clones_.size());
  if (!copy) UnmarkEverywhere(*window, sources_);
  {
    // The sources are not painted over: every window on the drawing renders
    // its picture again below.
    // Made when the first block is replaced: only blocks hold deleted objects.
    std::optional<UndoHandover> undo;
    Vexa::List<DeletedObject>* undoList = window->document ? &window->document->undoList : nullptr;
    for (size_t i = 0; i < clones_.size(); ++i) {
      DObject* clone = clones_[i];
      if (DBlock* own = clone->Owner()) own->MemberChanged(clone);
      clone->flags |= DObject::Live;
      if (!copy) {
        DObject* source = sources_[i];
        // The clone takes the source's place in its block's order.
        DBlock* holder = source->Owner();
        if (const DBlock* block = source->AsBlock(); block && undoList && !undoList->IsEmpty()) {
          if (!undo) undo.emplace(*undoList);
          undo->Hand(*block, clone->AsBlock());
        }
        holder->InsertAfter(source, clone);
        holder->Remove(source);
      }
    }
  }
  window->marked.AppendAll(clones_);
  ::KillTimer(window->GetHandle(), kBehindTimer);
  sources_.clear();
  clones_.clear();
  cloneList_.reset();
  packed_.reset();
  ClearPictures();
  RenderAgainEverywhere(*window);
  Commit(nullptr);
  const bool finished = ConstWinCommand::Finish();
  // The sources left their blocks: the browser's nodes of them go.
  NotifyObjectsChanged();
  return finished;
}

bool SelModifier::AllClonesFinite() const {
  PerClassAnswer<ShapeTest> tests;
  for (const DObject* clone : clones_)
    if (!HasFiniteShape(*clone, window->coordSystem, tests)) return false;
  return true;
}

void SelModifier::DropClones() {
  // Reached from the destructor too, once the window may be gone: the
  // clones' own block, which the drawing keeps, takes them out.
  for (DObject* clone : clones_) {
    if (DBlock* holder = clone->Owner()) holder->Remove(clone);
  }
  clones_.clear();
  sources_.clear();
  cloneList_.reset();
  packed_.reset();
  ClearPictures();
}

void SelModifier::Cancel() {
  params_.Destroy();
  if (!clones_.empty()) {
    ErasePreview();
    if (window) ::KillTimer(window->GetHandle(), kBehindTimer);
    DropClones();
    // The marked objects lose their modify colour on the screen.
    if (window) window->Invalidate(true);
  }
  ConstWinCommand::Cancel();
}

LRESULT SelModifier::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  // The base point clones the marked objects, the last point commits them.
  const WaitForMany wait(window ? static_cast<size_t>(window->marked.Count()) : 0);
  NextStep();
  return 1;
}

LRESULT SelModifier::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  ErasePreview();
  BackStep(1);
  return 1;
}

LRESULT SelModifier::UmPsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (!clones_.empty()) Update();
  return 1;
}

LRESULT SelModifier::UmParamsClosed(WPARAM ok, LPARAM opener) {
  if (!params_.Closed(opener)) return Decline(), 0;
  // The input goes on in the window: the preview needs its focus.
  if (window && IsActive()) ::SetFocus(window->GetHandle());
  if (ok) {
    NextStep();
  } else {
    BackStep(1);
  }
  return 1;
}

LRESULT SelModifier::UmFeedbackRedraw(WPARAM, LPARAM) {
  DrawPreviewIfFocused();
  Decline();
  return 1;
}

LRESULT SelModifier::UmFeedbackReset(WPARAM, LPARAM) {
  // The paint took the old image with it, and showed the marked objects in
  // their selection colour again.
  previewShown_ = false;
  if (!clones_.empty()) ShowMarkedModifying();
  PreviewPainted();
  DrawPreviewIfFocused();
  Decline();
  return 1;
}

LRESULT SelModifier::UmFeedbackErase(WPARAM, LPARAM) {
  ErasePreview();
  Decline();
  return 1;
}

void SelModifier::EvKillFocus(HWND) {
  ErasePreview();
  Decline();
}

void SelModifier::EvTimer(UINT id) {
  if (id != kBehindTimer || !window) return Decline();
  ::KillTimer(window->GetHandle(), kBehindTimer);
  // The queue held no newer step after all (the newer position went to
  // other input): the clones as they are take the old picture's place.
  if (behind_ && previewShown_ && pictureShown_ && !clones_.empty()) ShowCurrentClones();
}

void SelModifier::EvSetFocus(HWND) {
  previewShown_ = false;
  DrawPreviewIfFocused();
  Decline();
}
