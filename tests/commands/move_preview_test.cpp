// The preview of a move: the clones of the marked objects follow the target
// inverted, and the screen shows at every step what drawing each clone
// inverted at the target shows (overlapping strokes cancelling where they
// meet an even number of times), while a step draws no object; after the
// click the screen is what a redraw gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "commands/point_server.h"
#include "commands/sel_move.h"
#include "model/catalog/method.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/catalog/transform_params.h"
#include "model/view/draw_env.h"
#include "shell/command_group_list.h"
#include "shell/drawing_window.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

// A line that counts how often it is drawn.
int lineDraws = 0;

class CountedLine : public DLine {
 public:
  using DLine::DLine;
  int Draw(DrawEnv& env) const override {
    ++lineDraws;
    return DLine::Draw(env);
  }
};

int CloneCountedLine(CountedLine* line, DObject** clone) {
  *clone = new CountedLine(*line);
  return 1;
}

class MovePreview : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    counted_.AddMethods({Method::Function(method::Clone, &CloneCountedLine),
                         Method::Member(method::VectorMove, &DLine::VectorMove)});
    supervisor.Register(&counted_);
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    lists_.Adopt(MakeEditingCommandList(stencils))->SetTarget(nullptr);
  }
  void OpenView() {
    Open(400, 200);
    SetFocus(Hwnd());
    lists_.Head()->SetTarget(view.get());
    VexaView::CommandLists() = &lists_;
  }
  void TearDown() override {
    lists_.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    PointServerStencil::ResetDefault();
    CommandsTest::TearDown();
  }

  // Objects whose inverted drawings meet: coincident lines that cancel
  // whole, crossing lines that cancel where they cross, a wide and a dashed
  // line, a circle, an arc, a circle under a pixel (an end pixel) and a
  // block of two lines; all marked.
  void AddMarkedFigures() {
    std::vector<DObject*> objects = {
        AddLine(VPt(20, 20), VPt(60, 20)),  AddLine(VPt(20, 30), VPt(60, 30)), AddLine(VPt(20, 30), VPt(60, 30)),
        AddLine(VPt(25, 35), VPt(55, 55)),  AddLine(VPt(25, 55), VPt(55, 35)), AddLine(VPt(62, 15), VPt(98, 58)),
        AddLine(VPt(30, 40), VPt(90, 44)),  AddCircle(VPt(80, 30), 12),       AddCircle(VPt(45, 45), 0.1),
    };
    static_cast<DLine*>(objects[5])->width.SetOwn(1.6);  // 3 pixels
    static_cast<DLine*>(objects[6])->lineType.SetOwn(1);
    DCircle* arc = AddCircle(VPt(75, 45), 8);
    arc->start = Angle(30, true);
    arc->end = Angle(250, true);
    objects.push_back(arc);
    auto block = std::make_unique<DBlock>();
    auto* inner = static_cast<DBlock*>(sheet->Add(std::move(block)));
    AddLineTo(inner, VPt(35, 15), VPt(95, 25));
    AddLineTo(inner, VPt(35, 25), VPt(95, 15));
    objects.push_back(inner);
    for (DObject* object : objects) view->marked.Append(object);
    view->RedrawObjects(true, DObject::Live);
    platform::ProcessPendingMessages();
  }

  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  SelMove* RunningMove() const {
    CommandGroup* group = lists_.Head() ? lists_.Head()->Head() : nullptr;
    return group ? dynamic_cast<SelMove*>(group->RunningCommand()) : nullptr;
  }
  // A move from base whose target input has no feedback of its own (the
  // end-point input): what the screen shows besides the picture is the
  // preview.
  void StartMoveWithoutCrosshair(VPt base) {
    PointServerStencil::SetDefault(*PointServerStencil::ById(snap_mode::EndPoint));
    PendingMovePoint = std::make_unique<VPt>(base);
    Command(CM_MOVE_SELECTION);
    ASSERT_NE(RunningMove(), nullptr);
  }

  // The client area as the toolkit shows it.
  std::vector<COLORREF> Shown() {
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
    const RECT r = Client();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  }

  // A black picture of the client area, 0x00RRGGBB pixels in rows.
  class Picture {
   public:
    Picture(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
      BITMAPINFO info{};
      info.bmiHeader.biWidth = width;
      info.bmiHeader.biHeight = -height;
      info.bmiHeader.biBitCount = 32;
      void* bits = nullptr;
      bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      previous_ = SelectObject(dc_, bitmap_);
      bits_ = static_cast<uint32_t*>(bits);
      count_ = static_cast<size_t>(width) * height;
      std::memset(bits_, 0, sizeof(uint32_t) * count_);
    }
    ~Picture() {
      SelectObject(dc_, previous_);
      DeleteObject(bitmap_);
      DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    std::vector<uint32_t> Pixels() const {
      std::vector<uint32_t> pixels(bits_, bits_ + count_);
      for (uint32_t& p : pixels) p &= 0xFFFFFF;
      return pixels;
    }

   private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
    size_t count_ = 0;
  };

  // The window's screen image, as drawing on the window leaves it.
  std::vector<uint32_t> Screen() {
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
    const RECT r = Client();
    Picture copy(r.right, r.bottom);
    HDC screen = GetDC(Hwnd());
    BitBlt(copy.Dc(), 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(Hwnd(), screen);
    return copy.Pixels();
  }

  // The preview as it was drawn before it became a picture: a clone of
  // each marked object moved by vector (and scaled about the target), every
  // one drawn through R2_NOT, here onto a black picture of the client area.
  // True where a pixel was inverted.
  std::vector<bool> DrawnObjectByObject(VPt vector, VPt target, double factor) {
    const RECT r = Client();
    Picture picture(r.right, r.bottom);
    {
      owl::TDC dc(picture.Dc());
      DrawEnv env(view.get(), &dc, &view->coordSystem, DrawMode::Normal);
      dc.SetROP2(R2_NOT);
      std::vector<DObject*> sources;
      view->marked.ForEach([&](DObject* source) { sources.push_back(source); });
      for (DObject* source : sources) {
        DObject* clone = nullptr;
        EXPECT_GT(view->CallMethod(method::Clone, source, &clone), 0);
        clone->flags = static_cast<uint16_t>(clone->flags & ~(DObject::Live | DObject::Marked));
        sheet->Add(clone);
        VectorMoveParam move{clone, vector};
        view->CallMethod(method::VectorMove, source, &move);
        if (factor != 1.0) {
          ScaleParam scale{clone, factor, factor, target, view.get()};
          view->CallMethod(method::Scale, clone, &scale);
        }
        clone->Draw(env);
        sheet->Remove(clone);
      }
    }
    std::vector<bool> inverted;
    for (uint32_t pixel : picture.Pixels()) inverted.push_back(pixel != 0);
    return inverted;
  }

  // Moves the cursor to p and checks that the screen differs from what it
  // shows without the preview exactly where drawing each clone inverted at
  // the target would invert it. Returns how many pixels the preview
  // inverts.
  int ExpectPreviewAt(POINT p, double factor = 1.0) {
    Move(p);
    SelMove* move = RunningMove();
    EXPECT_NE(move, nullptr);
    if (!move) return 0;
    EXPECT_EQ(move->target, World(p)) << "a target away from every object, unsnapped";
    return ExpectPreviewOfTarget(factor);
  }
  // The same check for a target as an input left it, the cursor anywhere.
  int ExpectPreviewOfTarget(double factor = 1.0) {
    SelMove* move = RunningMove();
    const std::vector<uint32_t> shown = Screen();
    view->HandleMessage(UM_FEEDBACK_ERASE, 0, 0);
    const std::vector<uint32_t> under = Screen();
    const std::vector<bool> inverted = DrawnObjectByObject(move->target - move->base, move->target, factor);
    int differing = 0, count = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      count += inverted[i];
      differing += shown[i] != (inverted[i] ? under[i] ^ 0xFFFFFF : under[i]);
    }
    EXPECT_EQ(differing, 0) << "pixels where the preview at (" << move->target.x << ", " << move->target.y
                            << ") differs";
    // The preview comes back at the next step.
    view->HandleMessage(UM_FEEDBACK_REDRAW, 0, 0);
    return count;
  }

  ObjectDescriptor counted_{typeid(CountedLine), 4990, Vexa::String("Črta s štetjem")};
  MCommandGroupList lists_;
};

TEST_F(MovePreview, EveryStepShowsWhatDrawingEachCloneInvertedShows) {
  OpenView();
  AddMarkedFigures();
  StartMoveWithoutCrosshair(VPt(150, 80));
  // Targets away from the objects, whose moved clones stay in the window.
  for (const VPt target : {VPt(160, 85), VPt(143.3, 71.9), VPt(158.2, 89.7), VPt(150, 80)}) {
    EXPECT_GT(ExpectPreviewAt(At(target)), 500);
  }
  // Zoomed during the move: the picture is drawn again for the new view.
  view->ZoomToBox(BoundingBox(VPt(8, 4), VPt(196, 98)));
  platform::ProcessPendingMessages();
  EXPECT_GT(ExpectPreviewAt(At(VPt(155, 83))), 500);
  // Halved by its key: drawn again at its new size.
  sim::KeyPress(Hwnd(), "/", "/");
  platform::ProcessPendingMessages();
  EXPECT_GT(ExpectPreviewAt(At(VPt(147, 76)), 0.5), 200);
}

// A line far left of the window, beyond the picture drawn about the base
// point, brought into view by a target far right of it (as snapping or
// typed input can give): the picture is drawn again about that target.
TEST_F(MovePreview, ATargetBeyondThePicturesReachDrawsItAgain) {
  OpenView();
  view->marked.Append(AddLine(VPt(-230, 50), VPt(-215, 60)));
  view->marked.Append(AddLine(VPt(20, 50), VPt(40, 50)));
  view->RedrawObjects(true, DObject::Live);
  StartMoveWithoutCrosshair(VPt(10, 20));
  EXPECT_GT(ExpectPreviewAt(At(VPt(20, 25))), 30);
  SelMove* move = RunningMove();
  ASSERT_NE(move, nullptr);
  move->target = World({At(VPt(10, 20)).x + 560, At(VPt(10, 20)).y});
  view->HandleMessage(UM_PS_MOVED, 0, reinterpret_cast<LPARAM>(static_cast<CEHOwner*>(move)));
  EXPECT_GT(ExpectPreviewOfTarget(), 30) << "the far line shows";
  // Beyond any picture's reach each clone is drawn at the target; back
  // in the window the picture serves again.
  move->target = VPt(1e12, 20);
  view->HandleMessage(UM_PS_MOVED, 0, reinterpret_cast<LPARAM>(static_cast<CEHOwner*>(move)));
  EXPECT_EQ(ExpectPreviewOfTarget(), 0);
  EXPECT_GT(ExpectPreviewAt(At(VPt(25, 30))), 30);
}

TEST_F(MovePreview, CoincidentClonesCancelAsTheirInvertedDrawingsDo) {
  OpenView();
  DLine* first = AddLine(VPt(20, 30), VPt(60, 30));
  DLine* second = AddLine(VPt(20, 30), VPt(60, 30));
  DLine* crossing = AddLine(VPt(40, 20), VPt(40, 40));
  for (DObject* object : {static_cast<DObject*>(first), static_cast<DObject*>(second), static_cast<DObject*>(crossing)})
    view->marked.Append(object);
  view->RedrawObjects(true, DObject::Live);
  StartMoveWithoutCrosshair(VPt(150, 80));
  const POINT p = At(VPt(160, 85));
  // The crossing line alone shows: the pair cancels itself, and where it
  // crosses the line three drawings leave the pixel inverted.
  EXPECT_EQ(ExpectPreviewAt(p), 41);
}

TEST_F(MovePreview, AStepDrawsNoObject) {
  OpenView();
  for (int i = 0; i < 50; ++i) {
    DObject* line = sheet->Add(std::make_unique<CountedLine>(VPt(10 + i, 10), VPt(10 + i, 60)));
    view->marked.Append(line);
  }
  view->RedrawObjects(true, DObject::Live);
  Command(CM_MOVE_SELECTION);
  Click(At(VPt(30, 30)));
  Move(At(VPt(40, 35)));
  ASSERT_NE(RunningMove(), nullptr);
  lineDraws = 0;
  for (int i = 1; i <= 10; ++i) Move(At(VPt(40 + i, 35 + i)));
  EXPECT_EQ(lineDraws, 0) << "the steps drew the clones";
  Click(At(VPt(60, 40)));
  EXPECT_EQ(RunningMove(), nullptr);
}

// Line hatches keep their pattern where it lies while they move (method
// 1101 moves the contour only): at every step the preview shows the lines
// where the click will leave them, for a hatch of its own, one inside a
// marked block and one of symbols, beside objects that move whole.
class HatchMovePreview : public MovePreview {
 protected:
  void SetUp() override {
    MovePreview::SetUp();
    BuildHatchModule();
    supervisor.Register(DSymbolDescriptor());
    supervisor.Register(DSrafDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    AddDSrafMethods(*DSrafDescriptor());
  }
  void TearDown() override {
    MovePreview::TearDown();
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
  }
  static std::unique_ptr<DSraf> Hatch(VPt low, VPt high, double degrees, double spacing) {
    auto hatch = std::make_unique<DSraf>();
    for (const VPt& corner : {low, VPt(high.x, low.y), high, VPt(low.x, high.y)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    const double radians = degrees * 3.14159265358979323846 / 180;
    hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(std::cos(radians), std::sin(radians))));
    hatch->ySpacing = spacing;
    return hatch;
  }
};

TEST_F(HatchMovePreview, ThePatternShowsWhereTheClickLeavesIt) {
  OpenView();
  view->marked.Append(sheet->Add(Hatch(VPt(20, 20), VPt(50, 45), 30, 3.1)));
  auto block = std::make_unique<DBlock>();
  block->Add(Hatch(VPt(55, 20), VPt(80, 40), -60, 2.3));
  view->marked.Append(sheet->Add(std::move(block)));
  XBlock* dot = doc->masterList.EnsureOwnLibrary().NewBlock("TOCKA");
  dot->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  auto symbols = std::make_unique<DSraf>();
  for (const VPt& corner : {VPt(20, 50), VPt(45, 50), VPt(45, 70), VPt(20, 70)})
    symbols->contour.Append(std::make_unique<CPLine>(corner));
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(dot);
  symbols->SetFillType(DSraf::Symbols, std::move(symbol));
  symbols->xSpacing = symbols->ySpacing = 4.3;
  view->marked.Append(sheet->Add(std::move(symbols)));
  view->marked.Append(AddLine(VPt(60, 50), VPt(90, 65)));
  view->RedrawObjects(true, DObject::Live);
  StartMoveWithoutCrosshair(VPt(100, 60));
  for (const VPt target : {VPt(101.3, 60.8), VPt(107.7, 63.1), VPt(112.9, 71.4), VPt(100, 60)}) {
    EXPECT_GT(ExpectPreviewAt(At(target)), 300);
  }
}

// A move as the user makes it: with cursor input (crosshair and snapping),
// started by a click or by dragging a marked object, placed by a click.
TEST_F(MovePreview, AMoveByMouseEndsWithTheScreenOfARedraw) {
  OpenView();
  doc->switches.dragEnabled = 1;
  AddMarkedFigures();
  const POINT press = At(VPt(40, 20));
  sim::MousePress(Hwnd(), press, sim::Button::Left);
  sim::MouseMove(Hwnd(), {press.x + 9, press.y}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  sim::MouseRelease(Hwnd(), {press.x + 9, press.y}, sim::Button::Left);
  platform::ProcessPendingMessages();
  ASSERT_NE(RunningMove(), nullptr) << "the drag started the move";
  const VPt base = RunningMove()->base;
  std::vector<uint32_t> before = Screen();
  for (const VPt p : {VPt(60, 50), VPt(120, 70), VPt(100, 40)}) {
    Move(At(p));
    const std::vector<uint32_t> shown = Screen();
    int changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != before[i];
    EXPECT_GT(changed, 500) << "the clones follow to (" << p.x << ", " << p.y << ")";
    before = shown;
  }
  const VPt target = RunningMove()->target;
  Click(At(VPt(100, 40)));
  EXPECT_EQ(RunningMove(), nullptr);
  const DLine* moved = dynamic_cast<const DLine*>(sheet->First());
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->t1, VPt(20, 20) + (target - base));
  const std::vector<COLORREF> after = Shown();
  view->reRender = true;
  Repaint();
  EXPECT_EQ(Shown(), after) << "the screen after the move is a redraw";
}

}  // namespace
