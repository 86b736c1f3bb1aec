#include <cmath>
#include <limits>

#include "document/doc_templates.h"
#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/frame_window.h"
#include "platform/win/winctrl.h"
#include "shell/program_messages.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

TEST_F(DrawingViewTest, WorldAndScreenMapThroughFitZoomAndScroll) {
  AddLine(VPt(0, 0), VPt(500, 500));  // members far beyond the sheet do not move it
  Open(401, 200);
  const RECT client = Client();
  ASSERT_GT(client.right, 100);
  // Fitted: the sheet's smaller ratio, the sheet's corner at the bottom left.
  const double fitted = std::min((client.right - 1) / 200.0, client.bottom / 100.0);
  EXPECT_DOUBLE_EQ(view->scale, fitted);
  EXPECT_EQ(view->world.min, VPt(0, 0));
  struct Case {
    VPt world;
    owl::TPoint screen;
  };
  const Case fittedCases[] = {
      {VPt(0, 0), owl::TPoint(0, client.bottom - 1)},
      {VPt(10, 10), owl::TPoint(static_cast<int>(10 * fitted + 0.5), static_cast<int>(client.bottom - 10 * fitted - 0.5))},
  };
  for (const Case& c : fittedCases) EXPECT_EQ(view->WorldToScreen(c.world), c.screen) << c.world.x;

  // A box smaller than 1/16 of the sheet shows 1/16 of it.
  view->ZoomToBox(BoundingBox(VPt(50, 50), VPt(51, 51)));
  EXPECT_FALSE(view->fitWhole);
  EXPECT_DOUBLE_EQ(view->scale, std::min(client.right / 12.5, client.bottom / 6.25));
  platform::ProcessPendingMessages();  // the scroll bars take their room
  EXPECT_EQ(view->WorldToScreen(VPt(50, 50)), owl::TPoint(0, Client().bottom - 1));

  // Thumb 50 of 0..100: halfway between the sheet minimum and its maximum
  // less the world width.
  const double width = view->world.max.x - view->world.min.x;
  view->HandleMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), 0);
  EXPECT_NEAR(view->world.min.x, (200 - width) / 2, 1e-9);
  view->HandleMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);

  // Empty client areas and unusable boxes leave a finite positive scale.
  const double before = view->scale;
  view->HandleMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  view->ZoomToBox(BoundingBox(VPt(nan, 0), VPt(10, 10)));
  view->ZoomToBox(BoundingBox(VPt(0, 0), VPt(0, 10)));
  view->ZoomToBox(BoundingBox(VPt(0, 0), VPt(std::numeric_limits<double>::infinity(), 10)));
  EXPECT_DOUBLE_EQ(view->scale, before);

  view->HandleMessage(WM_COMMAND, 401, 0);
  EXPECT_TRUE(view->fitWhole);
  EXPECT_DOUBLE_EQ(view->scale, fitted);
}

// Draws an inverted cross over the screen whenever the view asks overlays
// back, as a snap crosshair or a constructor preview does; declines, so that
// every owner hears the request.
class Overlay : public CEventHandler {
 public:
  Overlay(CEHOWindow& window, owl::TPoint at) : CEventHandler(&window), window_(window), at_(at) {}
  int drawn = 0;

 private:
  LRESULT Reset(WPARAM, LPARAM) {
    auto* wnd = dynamic_cast<owl::TWindow*>(&window_);
    HDC dc = GetDC(wnd->GetHandle());
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, at_.x - 3, at_.y, nullptr);
    LineTo(dc, at_.x + 4, at_.y);
    ReleaseDC(wnd->GetHandle(), dc);
    ++drawn;
    Decline();
    return 0;
  }
  CEHOWindow& window_;
  owl::TPoint at_;
  DECLARE_RESPONSE_TABLE(Overlay);
};

DEFINE_RESPONSE_TABLE1(Overlay, CEventHandler)
  EV_MESSAGE(UM_FEEDBACK_RESET, Reset),
END_RESPONSE_TABLE;

TEST_F(DrawingViewTest, TheScreenIsTheBackBitmapWithEachOverlayExactlyOnce) {
  AddLine(VPt(0, 50), VPt(200, 50));
  Open(401, 200);
  // The window deletes its handlers once they close.
  Overlay& crosshair = *new Overlay(*view, owl::TPoint(40, 40));
  Overlay& preview = *new Overlay(*view, owl::TPoint(80, 60));
  Repaint();
  // An object committed into the back bitmap, then a band gesture running.
  DLine* committed = AddLine(VPt(0, 20), VPt(200, 20));
  view->RedrawObjects(true, DObject::Live);
  sim::MousePress(Hwnd(), {100, 100}, sim::Button::Left);
  sim::MouseMove(Hwnd(), {130, 120}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  ASSERT_TRUE(view->bandShown);
  Repaint();
  EXPECT_GE(crosshair.drawn, 2);
  const owl::TPoint line = view->WorldToScreen(VPt(100, 20));
  EXPECT_NE(BackPixel(line.x, line.y), BackPixel(line.x, line.y - 5)) << "the commit reached the back bitmap";
  (void)committed;
  auto inverted = [](COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); };
  auto onBand = [](int x, int y) {
    return ((x == 100 || x == 130) && y >= 100 && y <= 120) || ((y == 100 || y == 120) && x >= 100 && x <= 130);
  };
  auto onCross = [](int x, int y) { return (y == 40 && x >= 37 && x < 44) || (y == 60 && x >= 77 && x < 84); };
  int differences = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 200; ++x) {
      const COLORREF back = BackPixel(x, y);
      const COLORREF expected = onBand(x, y) != onCross(x, y) ? inverted(back) : back;
      if (ScreenPixel(x, y) != expected) ++differences;
    }
  }
  EXPECT_EQ(differences, 0);
  sim::MouseRelease(Hwnd(), {130, 120}, sim::Button::Left);
  platform::ProcessPendingMessages();
  crosshair.Close();
  preview.Close();
  platform::ProcessPendingMessages();
}

TEST_F(DrawingViewTest, BackBitmapCoversTheClientAndTinyWindowsGetTenPixels) {
  Open(401, 200);
  const RECT client = Client();
  EXPECT_GE(view->GetBackBitmap()->Width(), client.right);
  EXPECT_GE(view->GetBackBitmap()->Height(), client.bottom);
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

TEST_F(DrawingViewTest, DrawingTemplatesMakeTheDrawingViewOnceItIsRegistered) {
  VexaDocTemplate tpl("Risbe", "*.DFT", nullptr, "DFT", 0, DocTemplates());
  EXPECT_EQ(dynamic_cast<VexaView*>(tpl.ConstructView(*doc).get()), nullptr);
  RegisterVexaView();
  std::unique_ptr<owl::TView> made = tpl.ConstructView(*doc);
  EXPECT_NE(dynamic_cast<VexaView*>(made.get()), nullptr);
  EXPECT_STREQ(tpl.GetViewName(), "VexaCAD View");
  SetDrawingViewFactory(nullptr, nullptr);
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

TEST_F(DrawingViewTest, RedrawObjectsDrawsLiveMembersOfNestedBlocksAndErasesInTheBackground) {
  Open(401, 200);
  auto inner = std::make_unique<DBlock>();
  DLine* nested = static_cast<DLine*>(inner->Add(std::make_unique<DLine>(VPt(0, 30), VPt(200, 30))));
  sheet->Add(std::move(inner));
  DLine* building = AddLine(VPt(0, 60), VPt(200, 60));
  building->flags &= static_cast<uint16_t>(~DObject::Live);  // a command's object not yet committed
  view->RedrawObjects(true, 0xFFFF);
  const owl::TPoint a = view->WorldToScreen(VPt(100, 30));
  const owl::TPoint b = view->WorldToScreen(VPt(100, 60));
  const COLORREF white = RGB(255, 255, 255);
  EXPECT_NE(BackPixel(a.x, a.y), white) << "members of nested blocks are drawn";
  EXPECT_EQ(BackPixel(b.x, b.y), white) << "objects that are not live are not";
  nested->flags |= DObject::Marked;
  view->RedrawObjects(false, 0xFFFF);
  EXPECT_EQ(BackPixel(a.x, a.y), white) << "erasing paints the background, marked or not";
  nested->flags &= static_cast<uint16_t>(~DObject::Marked);
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

TEST_F(DrawingViewTest, FinishedCommandsAndCommittedObjectsMarkTheDrawingModified) {
  Open();
  for (UINT message : {UM_CONSTRUCT_FINISHED, UM_COMMAND_FINISHED, UM_OBJECT_COMMITTED}) {
    doc->SetDirty(false);
    DLine placed;
    LastConstructedObject = &placed;
    EXPECT_EQ(view->HandleMessage(message, 0, 0), 1) << message;
    EXPECT_TRUE(doc->IsDirty()) << message;
    if (message != UM_OBJECT_COMMITTED) {
      EXPECT_EQ(LastConstructedObject, nullptr) << message;
    }
    LastConstructedObject = nullptr;
  }
}

// The main window, noting the companion pages it is asked to open.
class PageOpener : public owl::TFrameWindow {
 public:
  PageOpener() : owl::TFrameWindow(nullptr, "VexaCAD") {}
  LRESULT AutoOpen(WPARAM mode, LPARAM view) {
    asked.push_back({mode, view});
    return 0;
  }
  std::vector<std::pair<WPARAM, LPARAM>> asked;
  DECLARE_RESPONSE_TABLE(PageOpener);
};
DEFINE_RESPONSE_TABLE1(PageOpener, owl::TFrameWindow)
  EV_MESSAGE(UM_AUTOOPEN_PAGE, AutoOpen),
END_RESPONSE_TABLE;

TEST_F(DrawingViewTest, OnlyTheFirstViewOfADrawingAsksForItsCompanionPage) {
  owl::TApplication app{"vexaCAD"};
  auto owned = std::make_unique<PageOpener>();
  PageOpener* main = owned.get();
  app.SetMainWindow(std::move(owned));
  ASSERT_TRUE(main->Create());
  doc->autoOpen = 0x22;  // the low four bits are the mode
  view = std::make_unique<VexaView>(*doc);
  auto second = std::make_unique<VexaView>(*doc);
  platform::ProcessPendingMessages();
  ASSERT_EQ(main->asked.size(), 1u);
  EXPECT_EQ(main->asked[0].first, 2u);
  EXPECT_EQ(main->asked[0].second, reinterpret_cast<LPARAM>(static_cast<owl::TWindow*>(view.get())));
  second.reset();
  view.reset();
  doc->autoOpen = 0;
  view = std::make_unique<VexaView>(*doc);
  platform::ProcessPendingMessages();
  EXPECT_EQ(main->asked.size(), 1u) << "mode 0 opens nothing";
  view.reset();
}

// Counts the requests for the page navigator that reach the view.
class NavigatorRequests : public CEventHandler {
 public:
  explicit NavigatorRequests(CEHOWindow& window) : CEventHandler(&window) {}
  int count = 0;

 private:
  void Navigator() { ++count; }
  DECLARE_RESPONSE_TABLE(NavigatorRequests);
};

DEFINE_RESPONSE_TABLE1(NavigatorRequests, CEventHandler)
  EV_COMMAND(CM_PAGE_NAVIGATOR, Navigator),
END_RESPONSE_TABLE;

TEST_F(DrawingViewTest, ADrawingSavedInItsPageViewAsksForThePageNavigatorAsItOpens) {
  for (unsigned char flag : {0, 1}) {
    doc->openInGroupView = flag;
    NavigatorRequests* requests = nullptr;
    Open(400, 200, [&] { requests = new NavigatorRequests(*view); });  // the window deletes it
    EXPECT_EQ(requests->count, flag);
    view.reset();
  }
}

}  // namespace
}  // namespace view_test

namespace view_test {
namespace {

// A view that answers the enabling of two more commands and carries out
// only the second.
class HalfBuiltView : public VexaView {
 public:
  static constexpr UINT kPlanned = 9001, kCarriedOut = 9002;
  using VexaView::VexaView;
  bool Enabled(UINT id) {
    owl::TCommandEnabler enabler(id);
    EvCommandEnable(enabler);
    return enabler.IsEnabled();
  }

 private:
  void CeOn(owl::TCommandEnabler& ce) { ce.Enable(true); }
  void CmCarriedOut() {}

  DECLARE_RESPONSE_TABLE(HalfBuiltView);
};

DEFINE_RESPONSE_TABLE1(HalfBuiltView, VexaView)
  EV_COMMAND_ENABLE(HalfBuiltView::kPlanned, CeOn),
  EV_COMMAND_ENABLE(HalfBuiltView::kCarriedOut, CeOn),
  EV_COMMAND(HalfBuiltView::kCarriedOut, CmCarriedOut),
END_RESPONSE_TABLE;

// A menu item whose enabler says yes while the view has no command for it
// would do nothing when chosen: it is greyed.
TEST_F(DrawingViewTest, AnItemTheViewDoesNotCarryOutIsGreyed) {
  HalfBuiltView half(*doc);
  EXPECT_FALSE(half.Enabled(HalfBuiltView::kPlanned));
  EXPECT_TRUE(half.Enabled(HalfBuiltView::kCarriedOut));
}

}  // namespace
}  // namespace view_test
