#pragma once
// A construction window on a new drawing (the drawing view fixture) whose
// application knows blocks, lines and circles with their methods, as the
// program registers them.

#include <cstdio>
#include <vector>

#include "commands/ps_absolute.h"
#include "model/geometry_constants.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "platform/win/c_locale.h"
#include "shell/cevent_handler.h"
#include "shell/program_messages.h"
#include "tests/shell/drawing_view_fixture.h"

namespace commands_test {

// The command side of an input server: records the reports meant for it.
class Receiver : public CEventHandler {
 public:
  explicit Receiver(CEHOwner* owner) : CEventHandler(owner) {}
  std::vector<UINT> reports;
  UINT Last() const { return reports.empty() ? 0 : reports.back(); }

 private:
  LRESULT Take(UINT message, LPARAM lParam) {
    if (lParam != reinterpret_cast<LPARAM>(static_cast<CEHOwner*>(this))) {
      Decline();
      return 0;
    }
    reports.push_back(message);
    return 1;
  }
  LRESULT OsPicked(WPARAM, LPARAM l) { return Take(UM_OS_PICKED, l); }
  LRESULT OsCancelled(WPARAM, LPARAM l) { return Take(UM_OS_CANCELLED, l); }
  LRESULT OsMoved(WPARAM, LPARAM l) { return Take(UM_OS_MOVED, l); }
  LRESULT PsAccepted(WPARAM, LPARAM l) { return Take(UM_PS_ACCEPTED, l); }
  LRESULT PsCancelled(WPARAM, LPARAM l) { return Take(UM_PS_CANCELLED, l); }
  LRESULT PsMoved(WPARAM, LPARAM l) { return Take(UM_PS_MOVED, l); }
  DECLARE_RESPONSE_TABLE(Receiver);
};

inline DEFINE_RESPONSE_TABLE1(Receiver, CEventHandler)
  EV_MESSAGE(UM_OS_PICKED, OsPicked),
  EV_MESSAGE(UM_OS_CANCELLED, OsCancelled),
  EV_MESSAGE(UM_OS_MOVED, OsMoved),
  EV_MESSAGE(UM_PS_ACCEPTED, PsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, PsCancelled),
  EV_MESSAGE(UM_PS_MOVED, PsMoved),
END_RESPONSE_TABLE;

class CommandsTest : public view_test::DrawingViewTest {
 protected:
  // The menu's command that brings back what the last delete took.
  static constexpr UINT kUndoDelete = 600;

  void SetUp() override {
    DrawingViewTest::SetUp();
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    supervisor.Register(DCircleDescriptor());
  }

  // The window in focus with a receiver registered in it.
  void OpenWithReceiver() {
    Open();
    SetFocus(Hwnd());
    receiver = new Receiver(view.get());
  }
  // The client point of a drawing point.
  POINT At(VPt p) const {
    const owl::TPoint s = view->WorldToScreen(p);
    return {s.x, s.y};
  }
  // The drawing point a click at a client point gives.
  VPt World(POINT p) const { return view->ScreenToWorld(owl::TPoint(p.x, p.y)); }
  void Move(POINT p) {
    view_test::sim::MouseMove(Hwnd(), p);
    platform::ProcessPendingMessages();
  }
  void Click(POINT p, view_test::sim::Button button = view_test::sim::Button::Left) {
    Move(p);
    view_test::sim::MousePress(Hwnd(), p, button);
    view_test::sim::MouseRelease(Hwnd(), p, button);
    platform::ProcessPendingMessages();
  }
  // Types the point the way the absolute-coordinates input takes it ("A"
  // while a point is asked for, X and Y, OK), so that it arrives without a
  // mouse move. False when no such input opened.
  bool TypePoint(VPt p) {
    view_test::sim::KeyPress(Hwnd(), "A", "a");
    platform::ProcessPendingMessages();
    PSAbsolute* input = OpenAbsoluteInput(*view);
    auto* frame = input ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(input->Popup().Frame())) : nullptr;
    if (!frame) return false;
    const double values[] = {p.x, p.y};
    for (int16_t id = 1; id <= 2; ++id) {
      char text[64];
      platform::FormatC(text, sizeof text, "%.17g", values[id - 1]);
      auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id));
      if (!row || !row->SetText(text)) return false;
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
    return true;
  }
  static PSAbsolute* OpenAbsoluteInput(CEHOwner& owner) {
    for (CEventHandler* h = owner.Handlers().Head(); h; h = h->Next()) {
      if (!h->IsActive()) continue;
      if (auto* input = dynamic_cast<PSAbsolute*>(h)) return input;
      if (PSAbsolute* inner = OpenAbsoluteInput(*h)) return inner;
    }
    return nullptr;
  }
  // A handler is deleted once its close is processed: look it up among the
  // receiver's, never touch it.
  bool IsOpen(const CEventHandler* handler) const {
    for (CEventHandler* h = receiver->Handlers().Head(); h; h = h->Next())
      if (h == handler) return h->IsActive();
    return false;
  }
  void CloseIfOpen(CEventHandler* handler) {
    if (IsOpen(handler)) handler->Close();
    platform::ProcessPendingMessages();
  }

  Receiver* receiver = nullptr;

  DCircle* AddCircle(VPt centre, double radius, DBlock* block = nullptr) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = centre;
    circle->radius = radius;
    circle->end = Angle360;
    return static_cast<DCircle*>((block ? block : static_cast<DBlock*>(sheet))->Add(std::move(circle)));
  }
  DLine* AddLineTo(DBlock* block, VPt a, VPt b) {
    return static_cast<DLine*>(block->Add(std::make_unique<DLine>(a, b)));
  }

  // A snap's search of the sheet within the radius, which builds the
  // sheet's spatial index when it has none.
  DObject* Snap(VPt p, double radius) {
    double distance = 0;
    return sheet->FindNearest(VirtCoordSystem(), p, distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip,
                              radius);
  }
  // Whether the sheet's spatial index stands, so that the next snap builds
  // none.
  bool IndexStands() const {
    return sheet->IndexForArea(VirtCoordSystem(), BoundingBox(VPt(0, 0), VPt(1, 1)), false) != nullptr;
  }
};

}  // namespace commands_test
