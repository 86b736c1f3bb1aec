// The text and dimension commands in a real window, driven by clicks and
// keys: what lands in the drawing, the rubber band against the painting
// rule, and every way a command can end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "commands/dimension_layout.h"
#include "commands/dimension_value.h"
#include "commands/linear_dimension_commands.h"
#include "commands/object_dimension_commands.h"
#include "commands/text_command.h"
#include "document/dwg_stream.h"
#include "model/ini_file.h"
#include "model/memory_record.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "shell/command_group_list.h"
#include "shell/constructing_window.h"
#include "tests/commands/commands_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

namespace sim = platform::simulated;

// Builds the text and dimension modules and registers their descriptors before the window opens,
// so the commands can create their objects; TearDown undoes these steps in reverse order.
class AnnotationCommands : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    BuildTextModule();
    BuildDimensionModule();
    supervisor.Register(DTextDescriptor());
    supervisor.Register(DDimensionDescriptor());
    Open();
    // With autoMark on, each placed object ends up in view->marked, which several tests check.
    view->autoMark = true;
    // Commands started through DODList act on the target set here, this view.
    DODList::Instance().SetTarget(view.get());
    SetFocus(Hwnd());
    platform::ProcessPendingMessages();
  }
  void TearDown() override {
    // Running commands are stopped before the view goes, and messages are pumped between the steps
    // so posted work finishes before the next object it uses is destroyed.
    DODList::Instance().Stop(&TextCommandGroup());
    DODList::Instance().Stop(&DimensionCommandGroup());
    platform::ProcessPendingMessages();
    DODList::Instance().SetTarget(nullptr);
    // The view goes before the document, and the modules only after both.
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseDimensionModule();
    ReleaseTextModule();
    CommandsTest::TearDown();
  }

  // Makes the stencil with this id the group's current one and starts the group; the result is
  // null when the started command is not a C. When no stencil has the id, the current stencil
  // stays unchanged.
  template <class C>
  C* StartDimension(uint32_t id) {
    DObjectConstDesc& group = DimensionCommandGroup();
    for (CommandStencil* s = group.Stencils().Head(); s; s = s->Next())
      if (s->GetId() == id) group.SetCurrentStencil(s);
    auto* command = dynamic_cast<C*>(DODList::Instance().Start(&group));
    platform::ProcessPendingMessages();
    return command;
  }
  Command* RunningDimension() { return DimensionCommandGroup().RunningCommand(); }
  DOCTextRefPnt* StartText() {
    auto* command = dynamic_cast<DOCTextRefPnt*>(DODList::Instance().Start(&TextCommandGroup()));
    platform::ProcessPendingMessages();
    return command;
  }
  // The pop-up's rows take the texts and it closes with OK.
  void AnswerText(DOCTextRefPnt* command, const char* text, const char* angle) {
    // The pop-up is found through its window handle; row 1 takes the text and row 2 the angle, and
    // each row is marked modified before the list box closes with OK.
    auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame()));
    ASSERT_NE(frame, nullptr);
    PropertyList* rows = frame->ListBox()->List();
    for (auto [id, value] : {std::pair<int16_t, const char*>{1, text}, {2, angle}}) {
      auto* row = static_cast<TextProperty*>(rows->Find(id));
      ASSERT_TRUE(row->SetText(value));
      row->SetModified(true);
    }
    frame->ListBox()->CloseWithOk();
    platform::ProcessPendingMessages();
  }
  void ClickAt(VPt p) { Click(At(p)); }
  void MoveTo(VPt p) { Move(At(p)); }
  void Key(const char* key, const char* text) {
    sim::KeyPress(Hwnd(), key, text);
    platform::ProcessPendingMessages();
  }
  template <class T>
  std::vector<T*> Objects(bool live) const {
    // With live false this finds the unfinished object a running command keeps in the sheet; with
    // live true, the objects already placed.
    std::vector<T*> found;
    for (DObject* o = sheet->First(); o; o = o->Next())
      if (auto* t = dynamic_cast<T*>(o); t && o->IsLive() == live) found.push_back(t);
    return found;
  }
  std::string Value(const DDimension* d) const { return d->text.text.CStr(); }
  // After every overlay is erased the screen shows the back bitmap.
  bool ScreenIsBackBitmap() {
    // The erase message goes first so no overlay remains; then every third pixel of every third
    // row of the client area is compared with the back bitmap.
    SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
    const RECT client = Client();
    for (int y = 0; y < client.bottom; y += 3)
      for (int x = 0; x < client.right; x += 3)
        if (ScreenPixel(x, y) != BackPixel(x, y)) return false;
    return true;
  }
  // A point that maps to whole pixels, so clicks give it back exactly.
  VPt Exact(VPt p) const { return World(At(p)); }
};

TEST_F(AnnotationCommands, TextIsTypedFollowsTheCursorAndLandsMarkedInItsSystemGroup) {
  // The group the test expects the placed text to join.
  Group* texts = new Group("Teksti", 4);
  doc->groups.Append(texts);
  DOCTextRefPnt* command = StartText();
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->ParamsFrame(), nullptr);
  // Starting the command already puts one unfinished, not-live text into the sheet.
  ASSERT_EQ(Objects<DText>(false).size(), 1u);
  // The | in the typed text becomes a line break: the placed text holds "Os\r\nA".
  AnswerText(command, "Os|A", "30");

  MoveTo(VPt(40, 40));
  EXPECT_TRUE(command->PreviewShown());
  MoveTo(VPt(60, 50));
  ClickAt(VPt(60, 50));

  const std::vector<DText*> live = Objects<DText>(true);
  ASSERT_EQ(live.size(), 1u);
  DText* text = live[0];
  EXPECT_STREQ(text->text.CStr(), "Os\r\nA");
  EXPECT_DOUBLE_EQ(text->angle.Degrees(), 30.0);
  EXPECT_EQ(text->refPoint, Exact(VPt(60, 50)));
  EXPECT_TRUE(text->Groups().Contains(texts));
  EXPECT_TRUE(view->marked.Contains(text));
  EXPECT_TRUE(doc->IsDirty());
  // The repeatable stencil asks for the next text; nothing stays on the
  // screen that is not in the picture.
  auto* next = dynamic_cast<DOCTextRefPnt*>(TextCommandGroup().RunningCommand());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, command);
  EXPECT_TRUE(ScreenIsBackBitmap());
}

TEST_F(AnnotationCommands, TextEndsWithoutTraceByCancelOrEscape) {
  // Cancel in the pop-up.
  DOCTextRefPnt* command = StartText();
  ASSERT_NE(command, nullptr);
  ::SendMessage(command->ParamsFrame(), WM_CLOSE, 0, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(TextCommandGroup().RunningCommand(), nullptr);
  EXPECT_TRUE(Objects<DText>(false).empty());

  // Escape before any move, then after moves.
  for (bool moved : {false, true}) {
    command = StartText();
    AnswerText(command, "x", "0");
    if (moved) MoveTo(VPt(50, 50));
    Key("Esc", "\x1b");
    EXPECT_EQ(TextCommandGroup().RunningCommand(), nullptr);
    EXPECT_TRUE(Objects<DText>(false).empty());
    EXPECT_TRUE(Objects<DText>(true).empty());
    EXPECT_TRUE(ScreenIsBackBitmap());
  }
  // None of the three endings marked the document changed.
  EXPECT_FALSE(doc->IsDirty());
}

// A placed text or dimension is told to its block: the next snap searches
// the sheet's spatial index as it stood and finds the new object there.
TEST_F(AnnotationCommands, APlacedTextOrDimensionLeavesTheIndexStandingAndIsFoundWhereItLies) {
  // A line elsewhere gives the index an object before each case.
  AddLine(VPt(150, 90), VPt(190, 90));
  struct Case {
    const char* name;
    std::function<DObject*()> place;
    VPt at;
  };
  const Case cases[] = {
      {"text",
       [&]() -> DObject* {
         AnswerText(StartText(), "Os", "0");
         MoveTo(VPt(60, 50));
         ClickAt(VPt(60, 50));
         DODList::Instance().Stop(&TextCommandGroup());
         platform::ProcessPendingMessages();
         return Objects<DText>(true).empty() ? nullptr : Objects<DText>(true)[0];
       },
       VPt(61, 51)},
      {"dimension",
       [&]() -> DObject* {
         StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
         ClickAt(VPt(20, 20));
         ClickAt(VPt(80, 20));
         MoveTo(VPt(50, 40));
         ClickAt(VPt(50, 40));
         return Objects<DDimension>(true).empty() ? nullptr : Objects<DDimension>(true)[0];
       },
       VPt(50, 40)},
  };
  for (const Case& c : cases) {
    // A first snap builds the spatial index, so IndexStands holds before the object is placed.
    Snap(VPt(0, 0), 1);
    ASSERT_TRUE(IndexStands());
    DObject* placed = c.place();
    ASSERT_NE(placed, nullptr) << c.name;
    EXPECT_TRUE(doc->IsDirty());
    EXPECT_TRUE(IndexStands()) << c.name << ": the next snap builds the whole index anew";
    // A snap next to the new object must return the very object placed.
    EXPECT_EQ(Snap(c.at, 1), placed) << c.name;
  }
}

TEST_F(AnnotationCommands, TheEmptyAngleIsRefused) {
  DOCTextRefPnt* command = StartText();
  auto* frame = dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(command->ParamsFrame()));
  auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(2));
  // Row 2 is the angle; an empty value is refused by SetText itself.
  EXPECT_FALSE(row->SetText(""));
}

TEST_F(AnnotationCommands, TwoPointsWithSpaceAndCtrl) {
  auto* command = StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
  ASSERT_NE(command, nullptr);
  ClickAt(VPt(20, 20));
  ClickAt(VPt(80, 50));
  // The rubber band lies on the two points until the position moves.
  EXPECT_NEAR(command->Dimension()->end1.x, 0, 1e-9);
  EXPECT_NEAR(command->Dimension()->end1.y, 0, 1e-9);
  Key("Space", " ");  // horizontal
  EXPECT_EQ(command->Orientation(), kHorizontal);
  MoveTo(VPt(50, 70));
  // Ctrl slides the value to the position along the line.
  Key("Control", "");
  // The move carries MK_CONTROL as a move with Ctrl held does; the text's refPoint is relative to
  // the dimension's, hence r.x + slid.x below.
  sim::MouseMove(Hwnd(), At(VPt(30, 70)), MK_CONTROL);
  platform::ProcessPendingMessages();
  const VPt slid = command->Dimension()->text.refPoint;
  sim::KeyRelease(Hwnd(), "Control");
  platform::ProcessPendingMessages();
  const VPt r = command->Dimension()->refPoint;
  EXPECT_NEAR(r.x + slid.x, Exact(VPt(30, 70)).x, 1e-9);
  ClickAt(VPt(50, 70));

  const std::vector<DDimension*> placed = Objects<DDimension>(true);
  ASSERT_EQ(placed.size(), 1u);
  DDimension* d = placed[0];
  const VPt a = Exact(VPt(20, 20)), b = Exact(VPt(80, 50)), c = Exact(VPt(50, 70));
  // A horizontal dimension measures only the x distance between the two points, not their slanted
  // length.
  EXPECT_EQ(Value(d), LinearValueText(b.x - a.x, doc->dimInfo));
  EXPECT_NEAR(d->end1.y + d->refPoint.y, c.y, 1e-9);  // a horizontal line at the position's height
  EXPECT_NEAR(d->end2.y, d->end1.y, 1e-9);
  EXPECT_TRUE(view->marked.Contains(d));
  EXPECT_TRUE(doc->IsDirty());
  // The repeating stencil has already started the next dimension; its unfinished object is the
  // single non-live one.
  EXPECT_NE(RunningDimension(), nullptr);  // the next one waits
  EXPECT_EQ(Objects<DDimension>(false).size(), 1u);
  EXPECT_TRUE(ScreenIsBackBitmap());
}

// A second point that arrives without a mouse move (typed here) lays the
// first preview on the two points, as a moved one does.
TEST_F(AnnotationCommands, ASecondPointTypedWithoutAMoveLaysThePreviewOnThePoints) {
  auto* command = StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
  ASSERT_NE(command, nullptr);
  ClickAt(VPt(20, 20));
  ASSERT_TRUE(TypePoint(VPt(80, 50)));
  // State counts the points taken so far: two here, with no move between them.
  ASSERT_EQ(command->State(), 2);
  const DDimension* d = command->Dimension();
  EXPECT_NEAR(d->end1.x, 0, 1e-9);
  EXPECT_NEAR(d->end1.y, 0, 1e-9);
  // end2 is relative to refPoint as well, so refPoint plus end2 gives back the typed point
  // (80,50).
  EXPECT_NEAR(d->refPoint.x + d->end2.x, 80, 1e-9);
  EXPECT_NEAR(d->refPoint.y + d->end2.y, 50, 1e-9);
}

TEST_F(AnnotationCommands, SpaceThreeTimesIsAlignedAgain) {
  auto* command = StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
  // Each Space steps horizontal, vertical, aligned; the third press returns to aligned, the state
  // the command starts in.
  for (int orientation : {kHorizontal, kVertical, kAligned}) {
    Key("Space", " ");
    EXPECT_EQ(command->Orientation(), orientation);
  }
}

TEST_F(AnnotationCommands, ChainOfThreeLinksThenEscapeKeepsTheLinksAndChangesTheDrawing) {
  auto* command = StartDimension<DOCDimensionChain>(CM_DIM_CHAIN);
  ASSERT_NE(command, nullptr);
  ClickAt(VPt(10, 20));
  ClickAt(VPt(40, 20));
  // The third click sets where the first link's line lies and places it; from then on each click
  // adds one link.
  ClickAt(VPt(25, 30));
  Key("Space", " ");  // no effect after the first link
  EXPECT_EQ(command->Orientation(), kAligned);
  ClickAt(VPt(60, 25));
  MoveTo(VPt(80, 22));
  ClickAt(VPt(80, 22));
  // The move after the last placed link starts a fourth, which Esc drops.
  MoveTo(VPt(90, 20));
  Key("Esc", "\x1b");

  EXPECT_EQ(RunningDimension(), nullptr);
  const std::vector<DDimension*> links = Objects<DDimension>(true);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_TRUE(Objects<DDimension>(false).empty());
  // Each link's line continues the previous one.
  for (size_t i = 1; i < links.size(); ++i) {
    const VPt end = links[i - 1]->refPoint + links[i - 1]->end2;
    const VPt start = links[i]->refPoint + links[i]->end1;
    EXPECT_NEAR(start.x, end.x, 1e-9);
    EXPECT_NEAR(start.y, end.y, 1e-9);
    // A link that continues the previous one has no first extension line.
    EXPECT_EQ(links[i]->extLineLength1, 0.0);
  }
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_TRUE(ScreenIsBackBitmap());
}

TEST_F(AnnotationCommands, BaselineSeriesStepsOutByTheOffset) {
  StartDimension<DOCDimensionReference>(CM_DIM_REFERENCE);
  ClickAt(VPt(10, 20));
  ClickAt(VPt(40, 20));
  ClickAt(VPt(25, 30));
  ClickAt(VPt(60, 20));
  Key("Esc", "\x1b");
  const std::vector<DDimension*> placed = Objects<DDimension>(true);
  ASSERT_EQ(placed.size(), 2u);
  // Both dimensions share the base refPoint; the second's line lies one dimInfo.offset further
  // out, as seen in end1.y.
  EXPECT_EQ(placed[1]->refPoint, placed[0]->refPoint);
  EXPECT_NEAR(placed[1]->end1.y - placed[0]->end1.y, doc->dimInfo.offset, 1e-9);
}

TEST_F(AnnotationCommands, AngleBetweenTwoLinesWithSpaceForTheOtherSector) {
  AddLine(VPt(20, 20), VPt(80, 20));
  AddLine(VPt(20, 20), VPt(20, 80));
  auto* command = StartDimension<DOCDimensionAngle>(CM_DIM_ANGLE);
  ASSERT_NE(command, nullptr);
  ClickAt(VPt(70, 20));
  ClickAt(VPt(70, 20));  // the same line again is refused
  EXPECT_EQ(command->State(), 1);
  ClickAt(VPt(20, 70));
  EXPECT_EQ(command->State(), 2);
  MoveTo(VPt(40, 40));
  // At (40,40), between the horizontal and the vertical line, the 90-degree sector is measured;
  // Space picks the other sector, 270, and a second Space goes back to 90.
  EXPECT_EQ(Value(command->Dimension()), "90_G");
  Key("Space", " ");
  EXPECT_EQ(Value(command->Dimension()), "270_G");
  Key("Space", " ");
  ClickAt(VPt(40, 40));
  const std::vector<DDimension*> placed = Objects<DDimension>(true);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(Value(placed[0]), "90_G");
  EXPECT_EQ(placed[0]->kind, 1);
  EXPECT_EQ(*placed[0]->color.Value(), 4);
  // The refPoint is the point where the two lines cross, (20,20).
  EXPECT_EQ(placed[0]->refPoint, VPt(20, 20));
}

TEST_F(AnnotationCommands, ObjectCommandMeasuresLinesAndCirclesAndKeysFlipTheCircleMode) {
  AddLine(VPt(20, 20), VPt(80, 20));
  AddCircle(VPt(100, 50), 10);
  StartDimension<DOCDimensionObject>(CM_DIM_OBJECT);
  ClickAt(VPt(50, 20));
  // The first click picks the line, the second sets the position: one dimension of the line's
  // length, 60.
  ClickAt(VPt(50, 30));
  ASSERT_EQ(Objects<DDimension>(true).size(), 1u);
  EXPECT_EQ(Value(Objects<DDimension>(true)[0]), "60");

  auto* command = dynamic_cast<DOCDimensionObject*>(RunningDimension());
  ASSERT_NE(command, nullptr);
  // A click on the circle at (110,50) picks it; a position beside it shows the radius, 10, with
  // one mark visible.
  ClickAt(VPt(110, 50));
  MoveTo(VPt(130, 50));
  EXPECT_EQ(Value(command->Dimension()), "10");
  EXPECT_EQ(command->Dimension()->visibleMarks, 1);
  Key("Space", " ");  // any key that reaches it: the diameter
  EXPECT_EQ(command->CircleModeNow(), kDiameter);
  MoveTo(VPt(102, 80));  // above: horizontal diameter
  EXPECT_EQ(Value(command->Dimension()), "20");
  ClickAt(VPt(102, 80));
  ASSERT_EQ(Objects<DDimension>(true).size(), 2u);
  const DDimension* diameter = Objects<DDimension>(true)[1];
  // The diameter starts on the circle's left edge (90,50), and its line lies at the height of the
  // click.
  EXPECT_EQ(diameter->refPoint, VPt(90, 50));
  EXPECT_NEAR(diameter->refPoint.y + diameter->end1.y, Exact(VPt(102, 80)).y, 1e-9);
}

TEST_F(AnnotationCommands, ArcLengthRefusesWholeCirclesAndEmptyArcs) {
  // A whole circle is refused: the state stays 0.
  AddCircle(VPt(50, 50), 10);
  DCircle* empty = AddCircle(VPt(120, 50), 10);
  // Equal start and end make an empty arc, refused as well.
  empty->start = empty->end = Angle(30, true);
  DCircle* arc = AddCircle(VPt(160, 50), 10);
  arc->start = Angle(0, true);
  arc->end = Angle(90, true);
  auto* command = StartDimension<DOCDimensionArcLen>(CM_DIM_ARCLEN);
  ClickAt(VPt(60, 50));
  EXPECT_EQ(command->State(), 0);
  ClickAt(VPt(130, 50));
  EXPECT_EQ(command->State(), 0);
  ClickAt(VPt(170, 50));
  EXPECT_EQ(command->State(), 1);
  ClickAt(VPt(175, 65));
  // A quarter circle of radius 10 is 2·π·10/4 ≈ 15.708 long, shown with two decimals as 15.71.
  const std::vector<DDimension*> placed = Objects<DDimension>(true);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(Value(placed[0]), "15.71");  // a quarter of radius 10
}

TEST_F(AnnotationCommands, AScrollBetweenMovesKeepsThePreviewInvariant) {
  // Zooming in on part of the drawing gives the horizontal scroll bar room to move.
  view->ZoomToBox(BoundingBox(VPt(0, 0), VPt(100, 50)));
  platform::ProcessPendingMessages();
  Repaint();
  StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
  ClickAt(VPt(20, 10));
  ClickAt(VPt(60, 20));
  MoveTo(VPt(40, 30));
  // A one-line scroll between two moves shifts the picture under the preview; the next move must
  // leave no trace of the old preview.
  view->HandleMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  platform::ProcessPendingMessages();
  MoveTo(VPt(45, 35));
  EXPECT_TRUE(ScreenIsBackBitmap());
  // A full repaint while the preview is up, then another move, must also leave nothing behind.
  Repaint();
  MoveTo(VPt(50, 30));
  EXPECT_TRUE(ScreenIsBackBitmap());
}

// Stands in front of the window and answers every defaults request with 0.
class NoDefaults : public CEventHandler {
 public:
  explicit NoDefaults(CEHOwner* owner) : CEventHandler(owner) {}

 private:
  LRESULT Refuse(WPARAM, LPARAM) { return 0; }
  DECLARE_RESPONSE_TABLE(NoDefaults);
};

DEFINE_RESPONSE_TABLE1(NoDefaults, CEventHandler)
  EV_MESSAGE(UM_GETDEFAULTS, Refuse),
END_RESPONSE_TABLE;

TEST_F(AnnotationCommands, WithoutDefaultsEveryCommandQuitsAndLeavesNothing) {
  // Placed in front of the view, the handler gives every command started afterwards 0 for its
  // defaults request.
  new NoDefaults(view.get());
  StartText();
  EXPECT_EQ(TextCommandGroup().RunningCommand(), nullptr);
  for (uint32_t id : {CM_DIM_2PTS, CM_DIM_ANGLE, CM_DIM_OBJECT, CM_DIM_CHAIN, CM_DIM_REFERENCE, CM_DIM_ARCLEN}) {
    StartDimension<Command>(id);
    EXPECT_EQ(RunningDimension(), nullptr) << id;
  }
  // Nothing remains in the sheet, not even an unfinished object.
  EXPECT_EQ(sheet->First(), nullptr);
  EXPECT_FALSE(doc->IsDirty());
}

// The palette of a new installation holds black at 6 and light grey at 8;
// those of older settings files hold black at 8, some at 0 as well.
TEST_F(AnnotationCommands, NewTextsAndDimensionsAreBlackWithEveryPalette) {
  struct Case {
    const char* palette;
    std::vector<COLORREF> colors;
    int16_t black;
  } cases[] = {
      {"new installation",
       {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0, 0x004080, 0x0080FF},
       6},
      {"older, black at 8", {0x0000FF, 0x008000, 0xFF0000, 0x00C0C0, 0x800080, 0x808000, 0x004080, 0x808080, 0x000000}, 8},
      {"older, black at 0 and 8", {0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x00C0C0, 0x800080, 0x808000, 0x808080, 0x000000}, 8},
  };
  for (const Case& c : cases) {
    // Flush empties the palette so each case holds only its own colours, in order.
    doc->palette.Flush();
    for (COLORREF color : c.colors) doc->palette.Append(ColorItem(color, "Barva"));

    StartText();
    const std::vector<DText*> texts = Objects<DText>(false);
    ASSERT_EQ(texts.size(), 1u) << c.palette;
    EXPECT_TRUE(texts[0]->color.IsOwn()) << c.palette;
    // c.black is the palette index the case expects for black; texts and dimensions must both pick
    // it.
    EXPECT_EQ(*texts[0]->color.Value(), c.black) << c.palette << ": the text";
    DODList::Instance().Stop(&TextCommandGroup());

    StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
    const std::vector<DDimension*> dimensions = Objects<DDimension>(false);
    ASSERT_EQ(dimensions.size(), 1u) << c.palette;
    EXPECT_EQ(*dimensions[0]->color.Value(), c.black) << c.palette << ": the dimension";
    DODList::Instance().Stop(&DimensionCommandGroup());
    platform::ProcessPendingMessages();
    ASSERT_EQ(sheet->First(), nullptr) << "both commands left nothing behind";
  }
}

// Settings files as found in the field: a [TextInfo] whose charWidth is
// missing, empty, zero, negative or no number. Texts placed with their
// defaults, stroke font and TrueType, are as wide as the built-in width
// makes them, and put ink into the picture.
TEST_F(AnnotationCommands, TextsOfSettingsWithoutAUsableWidthAreDrawnVisibly) {
  TempFolder folder;
  // Puts the earlier settings file path back on every exit from the test, a failed ASSERT
  // included.
  struct RestoreIni {
    std::string path = Vexa::IniFile();
    ~RestoreIni() { Vexa::IniSetFile(path.c_str()); }
  } restore;
  Vexa::IniSetFile(folder.File("VEXACAD.INI").c_str());
  struct Font {
    const char* name;
    int type;
  };
  // nullptr leaves the key out; the others give an empty, a zero, a negative and a non-numeric
  // value.
  const char* widths[] = {nullptr, "", "0", "-40", "abc"};
  VPt at(20, 80);
  for (const Font font : {Font{"SIMP_SLO", 0}, Font{"Arial", 1}}) {
    for (const char* width : widths) {
      const std::string name = std::string(font.name) + (width ? " charWidth=" + std::string(width) : " no charWidth");
      std::string ini = "[TextInfo]\r\nfontName=" + std::string(font.name) + "\r\ntype=" + std::to_string(font.type) +
                        "\r\nheight=5\r\ndist=15\r\nprop=1\r\n";
      if (width) ini += "charWidth=" + std::string(width) + "\r\n";
      TempFolder::WriteBytes(folder.File("VEXACAD.INI"), std::vector<unsigned char>(ini.begin(), ini.end()));
      // A new document reads its textInfo from the settings file just written; only that part is
      // copied into the test's document.
      const VexaDoc settings(nullptr);
      doc->textInfo = settings.textInfo;

      DOCTextRefPnt* command = StartText();
      ASSERT_NE(command, nullptr) << name;
      AnswerText(command, "HEH", "0");
      MoveTo(at);
      ClickAt(at);
      DODList::Instance().Stop(&TextCommandGroup());
      platform::ProcessPendingMessages();
      const std::vector<DText*> live = Objects<DText>(true);
      ASSERT_FALSE(live.empty()) << name;
      const DText* text = live.back();
      // Each unusable width falls back to the built-in 50.
      EXPECT_EQ(text->charWidth, 50) << name;

      // Three characters of half the height each, and the spacing.
      const TextCorners corners = text->GetCornerPoints();
      // With height 5 each character is 2.5 wide, so three make 7.5 before spacing; the bound of 5
      // only rules out a collapsed text.
      EXPECT_GT(corners[1].x - corners[0].x, 5.0) << name;
      const POINT low = At(corners[0]), high = At(corners[3]);
      // The ink spreads over the columns, not in a stroke or two.
      int inkedColumns = 0;
      // Pixel columns between corners 0 and 3; a column counts as inked when any back-bitmap pixel
      // in it is not white.
      for (int x = low.x; x <= high.x; ++x) {
        bool ink = false;
        for (int y = high.y; y <= low.y && !ink; ++y) ink = BackPixel(x, y) != RGB(255, 255, 255);
        inkedColumns += ink;
      }
      EXPECT_GT(inkedColumns, 8) << name;
      // Each text goes 12 units lower; six fit from y=80 down to 20, then at 8 a new column starts
      // 60 to the right, so texts never overlap.
      at.y -= 12;
      if (at.y < 10) at = VPt(at.x + 60, 80);
    }
  }
}

TEST_F(AnnotationCommands, ClosingTheWindowMidCommandLeavesNoUnfinishedObject) {
  StartDimension<DOCDimensionChain>(CM_DIM_CHAIN);
  ClickAt(VPt(10, 20));
  ClickAt(VPt(40, 20));
  MoveTo(VPt(25, 30));
  // Dropping the target and the view mid-command must take the unfinished dimension out of the
  // sheet.
  DODList::Instance().SetTarget(nullptr);
  view.reset();
  platform::ProcessPendingMessages();
  EXPECT_EQ(sheet->First(), nullptr);
}

TEST_F(AnnotationCommands, EscapeAtEveryStateLeavesOnlyWhatWasPlaced) {
  AddLine(VPt(20, 20), VPt(80, 20));
  AddLine(VPt(20, 20), VPt(20, 80));
  DCircle* arc = AddCircle(VPt(150, 50), 10);
  arc->end = Angle(90, true);
  struct Case {
    uint32_t id;
    std::vector<VPt> clicks;
    size_t placed;
  };
  // Each case gives the clicks before Esc and how many placed dimensions they leave; only the
  // baseline case places one, after three clicks.
  const std::vector<Case> cases = {
      {CM_DIM_2PTS, {}, 0},
      {CM_DIM_2PTS, {{30, 30}}, 0},
      {CM_DIM_2PTS, {{30, 30}, {60, 40}}, 0},
      {CM_DIM_ANGLE, {{70, 20}}, 0},
      {CM_DIM_ANGLE, {{70, 20}, {20, 70}}, 0},
      {CM_DIM_OBJECT, {{50, 20}}, 0},
      {CM_DIM_ARCLEN, {{160, 50}}, 0},
      {CM_DIM_REFERENCE, {{30, 60}, {50, 60}, {40, 70}}, 1},
  };
  size_t placed = 0;
  for (const Case& c : cases) {
    StartDimension<Command>(c.id);
    for (const VPt& p : c.clicks) ClickAt(p);
    MoveTo(VPt(45, 45));
    Key("Esc", "\x1b");
    // The count adds up over the cases, since dimensions placed earlier stay in the sheet.
    placed += c.placed;
    EXPECT_EQ(RunningDimension(), nullptr) << c.id << " after " << c.clicks.size();
    EXPECT_TRUE(Objects<DDimension>(false).empty()) << c.id << " after " << c.clicks.size();
    EXPECT_EQ(Objects<DDimension>(true).size(), placed) << c.id;
    EXPECT_TRUE(ScreenIsBackBitmap()) << c.id << " after " << c.clicks.size();
  }
}

TEST_F(AnnotationCommands, ClosingTheWindowWithTheTextPopUpOpen) {
  DOCTextRefPnt* command = StartText();
  ASSERT_NE(command, nullptr);
  HWND frame = command->ParamsFrame();
  ASSERT_NE(frame, nullptr);
  DODList::Instance().SetTarget(nullptr);
  view.reset();
  platform::ProcessPendingMessages();
  // The pop-up window is destroyed along with the view.
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_EQ(sheet->First(), nullptr);
}

TEST_F(AnnotationCommands, AnotherShownBlockTakesThePlacedDimensionAndEscapeStillFindsTheUnfinishedOne) {
  // A second block with the sheet's extent, so the same clicks fall inside it.
  XBlock* page = doc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  page->extent = sheet->extent;
  for (bool place : {false, true}) {
    view->shownBlock = sheet;
    StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
    ClickAt(VPt(30, 30));
    ClickAt(VPt(60, 30));
    SendMessage(Hwnd(), UM_FEEDBACK_ERASE, 0, 0);
    // The shown block is switched after two points: placing then puts the dimension in the block
    // shown now, while Esc must still remove the unfinished one from the sheet where it was
    // started.
    view->shownBlock = page;
    if (place) {
      ClickAt(VPt(45, 40));
      EXPECT_NE(dynamic_cast<DDimension*>(page->First()), nullptr);
      EXPECT_TRUE(page->First()->IsLive());
    } else {
      Key("Esc", "\x1b");
      EXPECT_EQ(page->First(), nullptr);
    }
    DODList::Instance().Stop(&DimensionCommandGroup());
    platform::ProcessPendingMessages();
    EXPECT_EQ(sheet->First(), nullptr) << (place ? "placed" : "escaped");
  }
  view->shownBlock = sheet;
}

TEST_F(AnnotationCommands, ThreeHundredLinkChain) {
  StartDimension<DOCDimensionChain>(CM_DIM_CHAIN);
  ClickAt(VPt(10, 20));
  ClickAt(VPt(12, 20));
  ClickAt(VPt(11, 30));
  // x runs 14, 16, 15, 17, 16, ..., so no two clicks in a row hit the same point; 300 clicks in
  // all.
  for (int i = 0; i < 300; ++i) ClickAt(VPt(14 + (i % 2) * 2 + (i / 2) % 50, 20));
  auto* command = dynamic_cast<DOCDimensionChain*>(RunningDimension());
  ASSERT_NE(command, nullptr);
  // Three starting points plus 300 clicks: 303.
  EXPECT_EQ(command->State(), 303);
  EXPECT_EQ(command->Orientation(), kAligned);
  Key("Esc", "\x1b");
  // The first three clicks place one link and each further click one more: 1 + 300 = 301.
  EXPECT_EQ(Objects<DDimension>(true).size(), 301u);
  EXPECT_TRUE(Objects<DDimension>(false).empty());
  EXPECT_EQ(RunningDimension(), nullptr);
}

// The bytes the object writes through Store; objects that store the same bytes count as alike.
std::vector<unsigned char> RecordOf(const DObject& object) {
  std::vector<unsigned char> bytes;
  Vexa::MemoryWriter out(bytes);
  object.Store(out);
  return bytes;
}

TEST_F(AnnotationCommands, PlacedTextAndDimensionsAreSavedAndReadBackAlike) {
  doc->groups.Append(new Group("Kote", 2));
  doc->groups.Append(new Group("Teksti", 4));
  AddLine(VPt(20, 20), VPt(80, 20));
  AddLine(VPt(20, 20), VPt(20, 80));
  DCircle* arc = AddCircle(VPt(150, 50), 10);
  arc->end = Angle(90, true);
  AnswerText(StartText(), "Napis", "15");
  ClickAt(VPt(100, 80));
  DODList::Instance().Stop(&TextCommandGroup());

  StartDimension<DOCDimension2Pts>(CM_DIM_2PTS);
  // The stencils repeat, so the clicks here place one dimension and a fresh one waits until the
  // next start replaces it.
  for (VPt p : {VPt(30, 30), VPt(70, 40), VPt(50, 50)}) ClickAt(p);
  StartDimension<DOCDimensionAngle>(CM_DIM_ANGLE);
  for (VPt p : {VPt(70, 20), VPt(20, 70), VPt(40, 40)}) ClickAt(p);
  StartDimension<DOCDimensionObject>(CM_DIM_OBJECT);
  for (VPt p : {VPt(50, 20), VPt(50, 10)}) ClickAt(p);
  StartDimension<DOCDimensionChain>(CM_DIM_CHAIN);
  for (VPt p : {VPt(30, 60), VPt(50, 60), VPt(40, 70), VPt(70, 60)}) ClickAt(p);
  StartDimension<DOCDimensionReference>(CM_DIM_REFERENCE);
  for (VPt p : {VPt(30, 90), VPt(50, 90), VPt(40, 95), VPt(70, 90)}) ClickAt(p);
  StartDimension<DOCDimensionArcLen>(CM_DIM_ARCLEN);
  for (VPt p : {VPt(160, 50), VPt(170, 60)}) ClickAt(p);
  DODList::Instance().Stop(&DimensionCommandGroup());
  platform::ProcessPendingMessages();
  ASSERT_EQ(Objects<DText>(true).size(), 1u);
  // 8 = two points 1, angle 1, object 1, chain 2, baseline 2, arc length 1.
  ASSERT_EQ(Objects<DDimension>(true).size(), 8u);
  ASSERT_TRUE(Objects<DDimension>(false).empty());

  view->marked.Flush();  // the marking is not part of a drawing file
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vexa-annotations-" + std::to_string(getpid()) + ".DFT");
  DwgStream* stream = FindDwgStream(NativeDrawingStreamId);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Write(path.c_str(), doc.get()));
  VexaDoc read(nullptr);
  ASSERT_TRUE(stream->Read(path.c_str(), &read));
  std::filesystem::remove(path);

  // The written sheet reads back as the first of the document's own blocks.
  const XBlock* top = read.OwnBlocks()->First();
  ASSERT_NE(top, nullptr);
  const DObject* back = top->First();
  int compared = 0;
  // Both object lists are walked in step; a missing object on either side fails the test.
  for (const DObject* o = sheet->First(); o; o = o->Next(), back = back ? back->Next() : nullptr) {
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), typeid(*o));
    EXPECT_EQ(RecordOf(*back), RecordOf(*o)) << "object " << compared;
    ++compared;
  }
  EXPECT_EQ(back, nullptr);
  // 12 = two lines and a circle, one text and eight dimensions.
  EXPECT_EQ(compared, 12);
}

}  // namespace
