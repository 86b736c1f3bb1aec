// The page navigator on a drawing window: page names, stepping, animation
// by ticks, the interval's limits, pages deleted in the groups window, copied
// and shared pages through save and reopen, the detail mode and the keys.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include "dialogs/page_names.h"
#include "dialogs/page_navigator.h"
#include "dialogs/protection_edit.h"
#include "document/dwg_stream.h"
#include "document/password.h"
#include "document/vexa_dwg_stream.h"
#include "model/groups/group_list.h"
#include "model/properties/property_frame.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "shell/group_removal.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/dialogs/groups_fixture.h"

namespace {

// The property numbers SetProperty takes on a group, as these tests use them: kVisibility with a
// char of 0 hides a group from the pages and 1 shows it, and kColor with an int16_t gives the
// group a colour its members can follow.
constexpr int16_t kVisibility = 11;
constexpr int16_t kColor = 10;

// NewPageName splits the proposal into a stem and its trailing digits, then counts up from that
// number until the name is free among the groups. For example, "Page 1" with "Page 1" and "Page 2"
// taken settles on "Page 3". Only the last nine digits form the number, so "A" plus thirty digits,
// when taken, ends in 234567890 + 1 = 234567891. Thirty nines, when taken, give 999999999 + 1 =
// 1000000000 after a stem of 21 nines.
TEST(PageNames, TheProposalIsMadeUniqueByTheNumberAfterItsStem) {
  const std::string run30 = "123456789012345678901234567890";
  // Each row holds a label for the failure output, the typed proposal, the names already in the
  // list and the name expected back.
  struct Case {
    const char* id;
    std::string proposal;
    std::vector<std::string> taken;
    std::string name;
  };
  const Case cases[] = {
      {"taken and its successor", "Page 1", {"Page 1", "Page 2"}, "Page 3"},
      {"free as typed", "Page 1", {"Page 2"}, "Page 1"},
      {"no digits, taken", "Page", {"Page"}, "Page1"},
      {"no digits, free", "Page", {"Pages"}, "Page"},
      {"trailing blank", "Page ", {}, "Page 1"},
      {"trailing blank, taken", "Page ", {"Page 1"}, "Page 2"},
      {"leading zeros", "Page 007", {}, "Page 7"},
      {"zero: the stem alone", "Page 0", {}, "Page "},
      {"zero, stem taken", "Page 0", {"Page "}, "Page 1"},
      {"names are case-sensitive", "Page 1", {"page 1", "PAGE 1"}, "Page 1"},
      {"empty text", "", {}, "1"},
      {"empty text, taken", "", {"1", "2"}, "3"},
      {"30 digits: the last nine count", "A" + run30, {}, "A" + run30},
      {"30 digits, taken", "A" + run30, {"A" + run30}, "A123456789012345678901234567891"},
      {"nine nines go on to ten digits", std::string(30, '9'), {std::string(30, '9')},
       std::string(21, '9') + "1000000000"},
  };
  // A fresh GroupList per row, so names taken in one row never count in the next.
  for (const Case& c : cases) {
    GroupList groups;
    // The second Group argument is 0 here; the next test passes 2 for "Kote" and still expects its
    // name to count as taken.
    for (const std::string& name : c.taken) groups.Append(new Group(name.c_str(), 0));
    // Streaming c.id names the failing row in the output.
    EXPECT_EQ(NewPageName(c.proposal, groups), c.name) << c.id;
  }
}

// A group made with 2, which the navigator tests below keep off the pages, still blocks its name.
// "Kote" yields "Kote1", with the digit added without a blank, as for any stem that has no digits.
TEST(PageNames, SystemGroupsTakeNamesToo) {
  GroupList groups;
  groups.Append(new Group("Kote", 2));
  EXPECT_EQ(NewPageName("Kote", groups), "Kote1");
}

// ParseAnimationInterval reads seconds with '.' or ',' as the decimal sign and returns false for
// text that is not a plain number. On success it writes milliseconds clamped to 10 .. 86400000.
// For example, "2,5" gives 2500, "0.0019" is 1.9 ms raised to 10, "-3" and "0" are raised to 10,
// and "1000000000000" is cut to a day's 86400000. "1e3", "nan", "inf" and "1.5s" are refused.
TEST(AnimationInterval, TypedSecondsAreKeptBetweenTenMillisecondsAndADay) {
  struct Case {
    const char* text;
    bool number;
    unsigned milliseconds;
  };
  const Case cases[] = {
      {"1", true, 1000},          {"0.5", true, 500},     {"2,5", true, 2500},       {"0.0019", true, 10},
      {"0", true, 10},            {"-3", true, 10},       {"86400", true, 86400000}, {"1000000000000", true, 86400000},
      {"0.0123456", true, 12},    {"", false, 0},         {"abc", false, 0},         {"1.5s", false, 0},
      {"nan", false, 0},          {"inf", false, 0},      {"1e3", false, 0},
  };
  for (const Case& c : cases) {
    // Reset before each row, though only rows that parse have their value checked.
    unsigned milliseconds = 0;
    EXPECT_EQ(ParseAnimationInterval(c.text, milliseconds), c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(milliseconds, c.milliseconds) << c.text;
    }
  }
  // ClampAnimationInterval applies the same bounds to a millisecond count: 0 becomes 10, and the
  // largest 32-bit unsigned value becomes 86400000.
  EXPECT_EQ(ClampAnimationInterval(0), 10u);
  EXPECT_EQ(ClampAnimationInterval(4294967295.0), 86400000u);
}

// Builds on the groups window fixture, so the drawing, its sheet, the lines and helpers such as
// AddGroup all come from there.
class PageNavigatorTest : public groups_test::GroupsWindowTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first, so doc and the descriptors exist before methods are added to
    // them.
    GroupsWindowTest::SetUp();
    // Copy page clones through the methods.
    AddDBlockMethods(*DBlockDescriptor());
    AddDLineMethods(*DLineDescriptor());
    // This title appears in every navigator caption checked below, after the page name and " | ".
    doc->SetTitle("Risba.DFT");
  }
  // Shows the navigator with command 759 (made on the first).
  TGroupNavigatorFrm& Navigator() {
    // A 400 by 200 drawing window is opened only on the first call. Later calls reuse the same
    // view and, as the first test checks, get the same navigator object.
    if (!view) Open(400, 200);
    view->HandleMessage(WM_COMMAND, CM_PAGE_NAVIGATOR, 0);
    // The command's work goes through the message queue, so pending messages are processed before
    // the navigator is looked up.
    platform::ProcessPendingMessages();
    auto* navigator = dynamic_cast<TGroupNavigatorFrm*>(view->Navigator());
    EXPECT_NE(navigator, nullptr);
    return *navigator;
  }
  // "-" stands for no page filter, meaning the whole drawing, and matches the caption GroupL shows
  // when there is no page.
  std::string Current() const { return view->pageFilter ? view->pageFilter->Name().CStr() : "-"; }
  // Joins page names with single blanks, so an empty list gives "" and whole orders compare at
  // once.
  static std::string Names(const std::vector<Group*>& pages) {
    std::string text;
    for (const Group* page : pages) text += (text.empty() ? "" : " ") + std::string(page->Name().CStr());
    return text;
  }
  // The four step buttons as 1 (enabled) and 0: first, previous, next, last.
  static std::string Steps(const TGroupNavigatorFrm& navigator) {
    std::string text;
    for (const vcl::TSpeedButton* button : {navigator.BtnFirst, navigator.BtnPrev, navigator.BtnNext, navigator.BtnLast})
      text += button->Enabled() ? "1" : "0";
    return text;
  }
  // Each group name ends with ";", so an object in no group gives "". The saved-file listing
  // relies on this to show blocks, which have no groups.
  std::string GroupsOf(const DObject& object) const {
    std::string names;
    for (const Group* group : object.Groups()) names += std::string(group->Name().CStr()) + ";";
    return names;
  }
};

// Pages are the ordinary groups that are not hidden. "Kote" (made with 2) and "Skrita" (visibility
// 0) drop out, while "C" with visibility 1 stays, like the groups that have no visibility set.
TEST_F(PageNavigatorTest, ShowsTheVisibleOrdinaryGroupsAsPagesAndStepsThroughThem) {
  AddGroup("A");
  AddGroup("Kote", 2);
  Group* hidden = AddGroup("Skrita");
  hidden->SetProperty(kVisibility, new char(0), true);
  AddGroup("B");
  Group* shown = AddGroup("C");
  shown->SetProperty(kVisibility, new char(1), true);
  TGroupNavigatorFrm& navigator = Navigator();
  EXPECT_TRUE(navigator.Visible());
  EXPECT_FALSE(navigator.Detailed()) << "it starts compact";
  EXPECT_EQ(navigator.Height(), TGroupNavigatorFrm::kCompactHeight);
  EXPECT_EQ(Names(navigator.Pages()), "A B C");
  EXPECT_EQ(Current(), "A");
  EXPECT_EQ(navigator.Caption(), "A | Risba.DFT - Pregled skupin");
  EXPECT_EQ(navigator.GroupL->Caption(), "A");
  // At the first page, the first and previous buttons are off and next and last are on.
  EXPECT_EQ(Steps(navigator), "0011");
  // Each step is one click through a member function pointer, the page it should reach and the
  // button states that follow.
  struct Step {
    void (TGroupNavigatorFrm::*click)(vcl::TObject*);
    const char* page;
    const char* steps;
  };
  // Next on C and Previous on A leave the page where it is: stepping past either end changes
  // nothing, and the button states stay the same.
  const Step steps[] = {
      {&TGroupNavigatorFrm::BtnNextClick, "B", "1111"}, {&TGroupNavigatorFrm::BtnNextClick, "C", "1100"},
      {&TGroupNavigatorFrm::BtnNextClick, "C", "1100"}, {&TGroupNavigatorFrm::BtnPrevClick, "B", "1111"},
      {&TGroupNavigatorFrm::BtnFirstClick, "A", "0011"}, {&TGroupNavigatorFrm::BtnPrevClick, "A", "0011"},
      {&TGroupNavigatorFrm::BtnLastClick, "C", "1100"},
  };
  for (const Step& step : steps) {
    (navigator.*step.click)(nullptr);
    EXPECT_EQ(Current(), step.page);
    EXPECT_EQ(Steps(navigator), step.steps) << step.page;
    // The track bar's position is the page's index, found here from its one-letter name: 'B' - 'A'
    // = 1.
    EXPECT_EQ(navigator.TrackBar1->Position(), step.page[0] - 'A');
  }
  // "All layers": every group, system and hidden ones too.
  navigator.ThroughAllCheck->SetChecked(true);
  EXPECT_EQ(Names(navigator.Pages()), "A Kote Skrita B C");
  EXPECT_EQ(Current(), "C") << "the current page stays";
  // Unchecked again, the list returns to the three ordinary pages before the close.
  navigator.ThroughAllCheck->SetChecked(false);
  // A second 759 shows the same navigator again, at the first page.
  navigator.Close();
  EXPECT_EQ(view->pageFilter, nullptr) << "hiding shows the whole drawing";
  // Closing also empties the page list.
  EXPECT_TRUE(navigator.Pages().empty());
  // The same object comes back, not a new one, and it starts again at the first page.
  EXPECT_EQ(&Navigator(), &navigator);
  EXPECT_EQ(Current(), "A");
}

// The title the window manager gets for the navigator fits its title bar
// also in a title font a quarter larger than the toolkit's, so that the
// window manager never cuts it in its middle: it is whole, or keeps its
// beginning, cut with "...". A wider navigator shows it whole.
TEST_F(PageNavigatorTest, TheTitleFitsAWindowManagersLargerFontOrIsCutAtItsEnd) {
  doc->SetTitle("prva.DFT");
  AddGroup("G01");
  TGroupNavigatorFrm& navigator = Navigator();
  const std::string whole = "G01 | prva.DFT - Pregled skupin";
  ASSERT_EQ(navigator.Caption(), whole);
  const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(navigator.Handle());
  ASSERT_TRUE(window && window->peer);
  const QWidget& peer = *window->peer;
  // The assumed title-bar font is the application's font, bold and a quarter larger.
  QFont larger = QApplication::font();
  larger.setBold(true);
  // QFont reports a point size of -1 when the font was set in pixels, so the pixel size is scaled
  // instead, by 5/4 in integers: 12 pixels become 15.
  if (larger.pointSizeF() > 0) {
    larger.setPointSizeF(larger.pointSizeF() * 1.25);
  } else {
    larger.setPixelSize(larger.pixelSize() * 5 / 4);
  }
  const QString shown = peer.windowTitle();
  // The room for text is the peer's width less what WholeCaptionWidth gives for an empty title
  // under the same window flags.
  const int room = peer.width() - platform::qt::WholeCaptionWidth(QString(), peer.windowFlags());
  EXPECT_LE(QFontMetrics(larger).horizontalAdvance(shown), room) << shown.toStdString();
  // The peer's title is UTF-16; converting it with cp1250 makes it comparable with the std::string
  // captions.
  const std::string text = cp1250::FromUtf16(shown.toStdU16String());
  // A cut title must be longer than its "...", and without the dots it must be a prefix of the
  // whole title. rfind with position 0 only tests that the text begins there.
  if (text != whole) {
    ASSERT_GT(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "...");
    EXPECT_EQ(whole.rfind(text.substr(0, text.size() - 3), 0), 0u) << text;
  }
  // At 1000 pixels wide there is room, and once the resize is processed the title is whole again.
  MoveWindow(navigator.Handle(), 20, 20, 1000, 200, TRUE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(cp1250::FromUtf16(peer.windowTitle().toStdU16String()), whole);
}

// A drawing whose only group is made with 2 has no pages at all.
TEST_F(PageNavigatorTest, WithoutPagesItShowsTheWholeDrawing) {
  AddGroup("Kote", 2);
  TGroupNavigatorFrm& navigator = Navigator();
  EXPECT_TRUE(navigator.Pages().empty());
  EXPECT_EQ(view->pageFilter, nullptr);
  EXPECT_EQ(navigator.GroupL->Caption(), "-");
  EXPECT_EQ(Steps(navigator), "0000");
  // With no pages, a step and a timer tick find nothing to show, and the filter stays null.
  navigator.BtnNextClick(nullptr);
  navigator.Timer1Timer(nullptr);
  EXPECT_EQ(view->pageFilter, nullptr);
}

// Playing starts from the current page. The first tick goes from A to B and the second to C. The
// third finds C last, stays there and stops playing.
TEST_F(PageNavigatorTest, TicksPlayThePagesAndStopOnTheLastUnlessLooping) {
  for (const char* name : {"A", "B", "C"}) AddGroup(name);
  TGroupNavigatorFrm& navigator = Navigator();
  navigator.PlayBtnClick(nullptr);
  EXPECT_TRUE(navigator.Playing());
  std::string shown;
  // The ticks are sent by hand rather than waited for, so the sequence is exact.
  for (int tick = 0; tick < 3; ++tick) {
    navigator.Timer1Timer(nullptr);
    shown += Current();
  }
  EXPECT_EQ(shown, "BCC");
  EXPECT_FALSE(navigator.Playing()) << "it stops on the last page";
  // The loop box is stored in the drawing as animationLoop and marks it changed.
  navigator.LoopCheck->SetChecked(true);
  EXPECT_EQ(doc->animationLoop, 1);
  EXPECT_TRUE(doc->IsDirty());
  // Playing again from C with looping, the first tick wraps to A, then B, C and A again, and the
  // navigator keeps playing.
  navigator.PlayBtnClick(nullptr);
  shown.clear();
  for (int tick = 0; tick < 4; ++tick) {
    navigator.Timer1Timer(nullptr);
    shown += Current();
  }
  EXPECT_EQ(shown, "ABCA");
  EXPECT_TRUE(navigator.Playing());
  // Typing an interval stops the animation.
  navigator.Edit1->SetText("0.25");
  EXPECT_FALSE(navigator.Playing());
  // "0.25" seconds becomes a 250 ms timer interval at once, without leaving the edit.
  EXPECT_EQ(navigator.Timer1->Interval(), 250u);
}

TEST_F(PageNavigatorTest, TheTimerPlaysThePagesByItself) {
  for (const char* name : {"A", "B"}) AddGroup(name);
  doc->animationPeriod = 0;  // a drawing's stored 0 would tick without pause
  TGroupNavigatorFrm& navigator = Navigator();
  // The stored 0 is raised to kMinInterval, and the edit shows it as "0.01" seconds.
  EXPECT_EQ(navigator.Timer1->Interval(), TGroupNavigatorFrm::kMinInterval);
  EXPECT_EQ(navigator.Edit1->Text(), "0.01");
  navigator.PlayBtnClick(nullptr);
  // Up to 200 rounds of a 2 ms sleep and message processing, about 400 ms, give the real timer
  // time to step from A to B and stop on the last page.
  for (int i = 0; i < 200 && navigator.Playing(); ++i) {
    usleep(2000);
    platform::ProcessPendingMessages();
  }
  EXPECT_FALSE(navigator.Playing());
  EXPECT_EQ(Current(), "B");
}

TEST_F(PageNavigatorTest, TheIntervalGoesToTheDrawingAsTheEditIsLeft) {
  doc->animationPeriod = 4000000000u;
  TGroupNavigatorFrm& navigator = Navigator();
  // A stored period above a day is brought down to kMaxInterval in the timer.
  EXPECT_EQ(navigator.Timer1->Interval(), TGroupNavigatorFrm::kMaxInterval);
  doc->SetDirty(false);
  // Setting the text alone leaves the drawing's period unchanged. Edit1Exit writes it: "1,5"
  // becomes 1500 ms, the edit is rewritten as "1.5" and the drawing is marked changed.
  navigator.Edit1->SetText("1,5");
  navigator.Edit1Exit(nullptr);
  EXPECT_EQ(doc->animationPeriod, 1500u);
  EXPECT_EQ(navigator.Edit1->Text(), "1.5");
  EXPECT_TRUE(doc->IsDirty());
  // Text that is no number changes nothing.
  doc->SetDirty(false);
  navigator.Edit1->SetText("x");
  navigator.Edit1Exit(nullptr);
  EXPECT_EQ(doc->animationPeriod, 1500u);
  // The unreadable text is replaced by the stored value.
  EXPECT_EQ(navigator.Edit1->Text(), "1.5");
  EXPECT_FALSE(doc->IsDirty());
}

// A new page goes right after the current one, named by NewPageName with PageNameE's text as the
// proposal.
TEST_F(PageNavigatorTest, NewPagesFollowTheCurrentOneAndMarkTheDrawing) {
  AddGroup("A");
  AddGroup("Page 2");
  AddGroup("B");
  TGroupNavigatorFrm& navigator = Navigator();
  doc->SetDirty(false);
  navigator.PageNameE->SetText("Page 1");
  // "Page 1" is free, so it is used as typed and placed after A, the current page.
  navigator.CreateEmptyPageAction->Execute();
  EXPECT_EQ(Current(), "Page 1");
  // The proposal is still "Page 1", now taken along with "Page 2", so this page is "Page 3". It
  // goes after the current "Page 1", ahead of "Page 2".
  navigator.CreateEmptyPageAction->Execute();
  EXPECT_EQ(Current(), "Page 3");
  EXPECT_EQ(navigator.PageNameE->Text(), "Page 3");
  EXPECT_EQ(Names(navigator.Pages()), "A Page 1 Page 3 Page 2 B");
  // The document's own group list must have the same order, not just the navigator's page list.
  std::string order;
  for (const Group* group = doc->groups.Head(); group; group = group->Next())
    order += (order.empty() ? "" : " ") + std::string(group->Name().CStr());
  EXPECT_EQ(order, "A Page 1 Page 3 Page 2 B");
  // Five pages give a track bar from 0 to 4, and "Page 3" is at index 2.
  EXPECT_EQ(navigator.TrackBar1->Max(), 4);
  EXPECT_EQ(navigator.TrackBar1->Position(), 2);
  EXPECT_TRUE(doc->IsDirty());
  // Without a current page the new one goes first.
  view->pageFilter = nullptr;
  navigator.CreateEmptyPageAction->Execute();
  // "Page 1" to "Page 3" are taken, so the proposal "Page 3" leads to "Page 4". It is put at the
  // head of the groups and so comes first among the pages.
  EXPECT_EQ(doc->groups.Head()->Name().CStr(), std::string("Page 4"));
  EXPECT_EQ(navigator.Pages().front(), doc->groups.Head());
}

// The groups window deletes a group: the navigator's current page steps
// aside when it goes, and stays otherwise.
TEST_F(PageNavigatorTest, ADeletedGroupLeavesTheCurrentPageOrStepsToANeighbour) {
  // Each row holds a label, the page names, the current page, the group deleted, the page expected
  // after, the pages left and the track bar's position.
  struct Case {
    const char* id;
    std::vector<const char*> pages;
    const char* current;  // "X": a hidden group shown as the page
    const char* deleted;
    const char* after;
    const char* left;
    int position;
  };
  // Deleting the current page moves to the next one, or to the previous one when it was last.
  // Deleting the only page leaves no filter. Deleting another page keeps the current one but
  // shifts its index, as B goes from 1 to 0. The hidden X, set as the filter directly, stays
  // current.
  const Case cases[] = {
      {"current in the middle", {"A", "B", "C"}, "B", "B", "C", "A C", 1},
      {"current last", {"A", "B", "C"}, "C", "C", "B", "A B", 1},
      {"only page", {"A"}, "A", "A", "-", "", 0},
      {"another page", {"A", "B", "C"}, "B", "A", "B", "B C", 0},
      {"current outside the list", {"A", "B", "C"}, "X", "C", "X", "A B", 1},
  };
  for (const Case& c : cases) {
    // The view is dropped so each row gets a new navigator, and every group is deleted before the
    // row's own are made.
    view.reset();
    platform::ProcessPendingMessages();
    while (doc->groups.Head()) DeleteDocumentGroup(*doc, doc->groups.Head());
    for (const char* name : c.pages) AddGroup(name);
    // X is hidden, so it is never in the page list, but it exists in every row.
    Group* outside = AddGroup("X");
    outside->SetProperty(kVisibility, new char(0), true);
    TGroupNavigatorFrm& navigator = Navigator();
    navigator.BtnLastClick(nullptr);  // the bar at the end
    // ShowPage is not used for X, which is not a page; the filter is set on the view itself.
    if (std::string(c.current) == "X") {
      view->pageFilter = outside;
    } else {
      navigator.ShowPage(FindGroupByName(doc->groups, c.current));
    }
    DeleteDocumentGroup(*doc, FindGroupByName(doc->groups, c.deleted));
    // The deletion reaches the navigator through the message queue, so messages are processed
    // before checking.
    platform::ProcessPendingMessages();
    EXPECT_EQ(Current(), c.after) << c.id;
    // GroupL is checked only when the page after is one of the navigator's pages.
    if (std::string(c.after) != "X") {
      EXPECT_EQ(navigator.GroupL->Caption(), c.after) << c.id;
    }
    EXPECT_EQ(Names(navigator.Pages()), c.left) << c.id;
    EXPECT_EQ(navigator.TrackBar1->Position(), c.position) << c.id;
  }
}

// Copy page gives the current page's visible objects copies that belong to
// the new page only (system groups stay); Reference page lets the objects
// themselves join it. Both survive saving and reading the drawing.
TEST_F(PageNavigatorTest, CopiedAndSharedPagesKeepTheirMembershipsThroughSaveAndReopen) {
  Group* a = AddGroup("A");
  Group* b = AddGroup("B");
  Group* dims = AddGroup("Kote", 2);
  // A gets colour 5. lines[0] has its own colour 3 but, as a member of A, shows A's 5, as checked
  // after the copy.
  a->SetProperty(kColor, new int16_t(5), true);
  lines[0]->color.SetOwn(3);
  lines[0]->AddToGroup(typeid(DLine), a, &supervisor);  // follows A's colour
  lines[1]->AddToGroup(typeid(DLine), a, &supervisor);
  // lines[1] is on page A and also in "Kote", made with 2, which the copy keeps.
  lines[1]->AddToGroup(typeid(DLine), dims, &supervisor);
  lines[2]->AddToGroup(typeid(DLine), b, &supervisor);
  auto* block = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>(doc.get())));
  auto* inner = static_cast<DBlock*>(block->Add(std::make_unique<DBlock>(doc.get())));
  DObject* member = block->Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 2)));
  // deep sits in the nested block, two levels below the sheet.
  DObject* deep = inner->Add(std::make_unique<DLine>(VPt(3, 3), VPt(4, 4)));
  // The block is on page A by its first member, the nested block.
  inner->AddToGroup(typeid(DBlock), a, &supervisor);
  member->AddToGroup(typeid(DLine), a, &supervisor);
  deep->AddToGroup(typeid(DLine), a, &supervisor);
  // A member of A hidden by its own visibility 0; neither page command takes it.
  DObject* invisible = sheet->Add(std::make_unique<DLine>(VPt(5, 5), VPt(6, 6)));
  invisible->AddToGroup(typeid(DLine), a, &supervisor);
  invisible->visibility.SetOwn(0);
  TGroupNavigatorFrm& navigator = Navigator();
  ASSERT_EQ(Current(), "A");
  // Marking lines[0] lets the test check that the copy clears the marking and leaves the copies
  // unmarked.
  view->marked.Append(lines[0]);
  doc->SetDirty(false);
  // The sheet's top-level count: the three fixture lines, the block and the hidden line.
  const int before = sheet->Count();

  navigator.PageNameE->SetText("Kopija");
  navigator.CreateCopyPageAction->Execute();
  EXPECT_EQ(Current(), "Kopija");
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_TRUE(view->marked.IsEmpty());
  ASSERT_EQ(sheet->Count(), before + 3) << "the two lines and the block of page A";
  // The copies are appended after the originals in their order, so the first copy is found by
  // stepping past before objects.
  const DObject* copy0 = sheet->First();
  for (int i = 0; i < before; ++i) copy0 = copy0->Next();
  const DObject* copy1 = copy0->Next();
  const DObject* copyBlock = copy1->Next();
  // The plain copy has only the new page; the copy of lines[1] keeps "Kote" with the new page
  // after it.
  EXPECT_EQ(GroupsOf(*copy0), "Kopija;");
  EXPECT_EQ(GroupsOf(*copy1), "Kote;Kopija;");
  EXPECT_FALSE(copy0->IsMarked());
  const auto* copiedLine = static_cast<const DLine*>(copy0);
  EXPECT_TRUE(copiedLine->color.IsOwn()) << "no value follows a group the copy left";
  // So the copy shows its own 3, while the original still shows A's 5.
  EXPECT_EQ(*copiedLine->color.Value(), 3);
  EXPECT_EQ(*lines[0]->color.Value(), 5);
  // The copied block's first member is the copy of the nested block.
  const DBlock* copiedInner = copyBlock->AsBlock()->First()->AsBlock();
  ASSERT_NE(copiedInner, nullptr);
  EXPECT_EQ(GroupsOf(*copiedInner), "Kopija;");
  EXPECT_EQ(GroupsOf(*copiedInner->First()), "Kopija;") << "nested members are on the new page too";
  EXPECT_EQ(GroupsOf(*lines[0]), "A;") << "the originals stay";

  // Back on A, Reference page adds the new page to A's objects themselves, including deep, two
  // blocks down.
  navigator.ShowPage(a);
  navigator.PageNameE->SetText("Skupna");
  navigator.CreateReferencePageAction->Execute();
  EXPECT_EQ(Current(), "Skupna");
  EXPECT_EQ(sheet->Count(), before + 3) << "nothing is copied";
  EXPECT_EQ(GroupsOf(*lines[0]), "A;Skupna;");
  EXPECT_EQ(GroupsOf(*deep), "A;Skupna;");
  // lines[2] was never on A, so it is left out.
  EXPECT_EQ(GroupsOf(*lines[2]), "B;");
  EXPECT_EQ(GroupsOf(*invisible), "A;") << "hidden objects are left out";

  // The process id in the name keeps parallel runs from sharing the file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vexa-pages-" + std::to_string(getpid()) + ".DFT")).string();
  DwgStream* stream = FindDwgStream(NativeDrawingStreamId);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Write(path.c_str(), doc.get()));
  // A new document is read, so only the file's content is checked, and the file is removed before
  // the listing is compared.
  VexaDoc reread(nullptr);
  ASSERT_TRUE(stream->Read(path.c_str(), &reread));
  std::filesystem::remove(path);
  // Members of blocks are indented by their depth; blocks have no groups
  // of their own in the file.
  std::vector<std::string> memberships;
  // A recursive lambda goes through std::function, since a lambda cannot name itself.
  std::function<void(const DBlock&, const std::string&)> list = [&](const DBlock& block, const std::string& indent) {
    for (const DObject* object = block.First(); object; object = object->Next()) {
      memberships.push_back(indent + GroupsOf(*object));
      if (const DBlock* nested = object->AsBlock()) list(*nested, indent + " ");
    }
  };
  list(*reread.OwnBlocks()->First(), "");
  // In sheet order: the three lines, then the block with no groups, its nested block at one blank,
  // deep at two, member at one, then the hidden line. After them come the two copied lines, the
  // copied block and its copied members, each with Kopija alone.
  EXPECT_EQ(memberships, (std::vector<std::string>{"A;Skupna;", "A;Kote;Skupna;", "B;", "", " ", "  A;Skupna;",
                                                   " A;Skupna;", "A;", "Kopija;", "Kote;Kopija;", "", " ",
                                                   "  Kopija;", " Kopija;"}));
}

// ShowPage(nullptr) leaves no current page, and hiding lines[2] leaves lines[0] and lines[1] to
// copy. The three fixture lines plus two copies make 5, and the new page takes PageNameE's default
// text.
TEST_F(PageNavigatorTest, CopyPageWithoutACurrentPageCopiesEveryVisibleObject) {
  Navigator().ShowPage(nullptr);
  lines[2]->visibility.SetOwn(0);
  Navigator().CreateCopyPageAction->Execute();
  EXPECT_EQ(sheet->Count(), 5);
  EXPECT_EQ(Current(), "Stran 1");
}

TEST_F(PageNavigatorTest, F5GrowsAnUnlockedDrawingsNavigatorAndLeavesTheKeysWithTheDrawing) {
  Open(400, 200);
  // CM_PAGE_NAVIGATOR_DETAIL opens the navigator already at its detailed height, with "<<" on the
  // detail button.
  view->HandleMessage(WM_COMMAND, CM_PAGE_NAVIGATOR_DETAIL, 0);
  platform::ProcessPendingMessages();
  auto* navigator = dynamic_cast<TGroupNavigatorFrm*>(view->Navigator());
  ASSERT_NE(navigator, nullptr);
  EXPECT_TRUE(navigator->Visible());
  EXPECT_TRUE(navigator->Detailed());
  EXPECT_EQ(navigator->Height(), TGroupNavigatorFrm::kDetailedHeight);
  EXPECT_EQ(navigator->DetailBtn->Caption(), "<<");
  // F5 in the drawing window while the navigator is open.
  SetFocus(view->GetHandle());
  dialogs_test::Key(view->GetHandle(), "F5");
  // F5 in the drawing window switches the navigator to compact and leaves the focus in the
  // drawing.
  EXPECT_FALSE(navigator->Detailed());
  EXPECT_EQ(navigator->DetailBtn->Caption(), ">>");
  EXPECT_EQ(GetFocus(), view->GetHandle());
  // A locked drawing's navigator is only shown.
  doc->editingAllowed = 0;
  view->HandleMessage(WM_COMMAND, CM_PAGE_NAVIGATOR_DETAIL, 0);
  EXPECT_FALSE(navigator->Detailed());
  // The refused detail mode shows no message box.
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PageNavigatorTest, TheDetailButtonOfALockedDrawingAsksForItsPassword) {
  doc->isProtected = 1;
  // The stored password is ScramblePassword's form of "abc", and editingAllowed 0 marks the
  // drawing locked.
  doc->password.Assign(ScramblePassword("abc").c_str());
  doc->editingAllowed = 0;
  TGroupNavigatorFrm& navigator = Navigator();
  dialogs_test::Later later;
  // The action given to later.Do goes to whatever has the focus while DetailBtnClick waits; here
  // Escape dismisses the password prompt.
  later.Do([] { dialogs_test::Key(GetFocus(), "Esc", "\x1b"); });
  navigator.DetailBtnClick(nullptr);
  EXPECT_FALSE(navigator.Detailed()) << "a drawing that stays locked keeps it compact";
  EXPECT_EQ(doc->editingAllowed, 0);
  // The right password followed by Return unlocks the drawing, and only then does the detail mode
  // open.
  later.Do([] {
    dialogs_test::Type(GetFocus(), "abc");
    dialogs_test::Key(GetFocus(), "Return", "\r");
  });
  navigator.DetailBtnClick(nullptr);
  EXPECT_TRUE(navigator.Detailed());
  EXPECT_EQ(doc->editingAllowed, 1);
}

TEST_F(PageNavigatorTest, CompactTheKeysReachNoDetailControlAndALockedDrawingGainsNoPage) {
  doc->isProtected = 1;
  doc->password.Assign(ScramblePassword("abc").c_str());
  doc->editingAllowed = 0;
  AddGroup("A");
  TGroupNavigatorFrm& navigator = Navigator();
  ASSERT_FALSE(navigator.Detailed());
  // These are the detail controls that compact mode must keep out of Tab's reach.
  const std::vector<vcl::TWinControl*> detail{navigator.PageNameE,       navigator.BitBtn7, navigator.BitBtn8,
                                              navigator.BitBtn9,         navigator.LoopCheck, navigator.ThroughAllCheck,
                                              navigator.Edit1,           navigator.BitBtn2, navigator.BitBtn4,
                                              navigator.BitBtn6};
  // The controls Tab stops at, more than once round.
  auto tabStops = [&] {
    std::vector<vcl::TWinControl*> reached;
    // Each run starts at DetailBtn, so the compact and detailed runs see the same ring.
    navigator.DetailBtn->SetFocus();
    for (int i = 0; i < 2 * 14; ++i) {
      dialogs_test::Key(GetFocus(), "Tab", "\t");
      reached.push_back(navigator.ActiveControl());
    }
    return reached;
  };
  // A std::count of 0 means the stop is not one of the detail controls.
  for (vcl::TWinControl* stop : tabStops())
    EXPECT_EQ(std::count(detail.begin(), detail.end(), stop), 0) << stop->Name();
  // Enter on an unseen page button, should the focus get there.
  const int groups = doc->groups.Count();
  for (vcl::TWinControl* button : {navigator.BitBtn7, navigator.BitBtn8, navigator.BitBtn9}) {
    // The form is focused first, then the button, and both Return and Space go to whatever holds
    // the focus.
    SetFocus(navigator.Handle());
    button->SetFocus();
    dialogs_test::Key(GetFocus(), "Return", "\r");
    dialogs_test::Key(GetFocus(), "Space", " ");
  }
  // Neither key on any of the three page buttons makes a page while the drawing is locked.
  EXPECT_EQ(doc->groups.Count(), groups) << "a locked drawing gains no page";
  EXPECT_EQ(Names(navigator.Pages()), "A");

  // Granted, the detail controls take the keys again.
  dialogs_test::Later later;
  later.Do([] {
    dialogs_test::Type(GetFocus(), "abc");
    dialogs_test::Key(GetFocus(), "Return", "\r");
  });
  // Unlocking through the prompt opens the detail mode, after which every detail control is
  // reached by Tab at least once.
  navigator.DetailBtnClick(nullptr);
  ASSERT_TRUE(navigator.Detailed());
  const std::vector<vcl::TWinControl*> reached = tabStops();
  for (vcl::TWinControl* control : detail)
    EXPECT_NE(std::count(reached.begin(), reached.end(), control), 0) << control->Name();
  // Compact again, they are out of reach once more, and the focus leaves them.
  navigator.PageNameE->SetFocus();
  // Compacting while PageNameE has the focus disables it and hands the focus to DetailBtn.
  navigator.DetailBtnClick(nullptr);
  EXPECT_FALSE(navigator.PageNameE->Enabled());
  EXPECT_EQ(navigator.ActiveControl(), navigator.DetailBtn);
}

TEST_F(PageNavigatorTest, LockingTheDrawingWithItsProtectionButtonMakesItCompact) {
  TGroupNavigatorFrm& navigator = Navigator();
  navigator.DetailBtnClick(nullptr);
  ASSERT_TRUE(navigator.Detailed());
  dialogs_test::Later later;
  // The queued script picks the protect option on the protection form BitBtn2 opens, types "abc"
  // twice and confirms.
  later.Do([] {
    auto* form = dynamic_cast<TProtectionFrm*>(vcl::TControl::FromHandle(GetFocus())->ParentForm());
    ASSERT_NE(form, nullptr);
    dialogs_test::ClickOn(form->DProtectRB->Handle());
    form->DNovo1E->SetText("abc");
    form->DNovo2E->SetText("abc");
    dialogs_test::ClickOn(form->OkBtn->Handle());
  });
  navigator.BitBtn2Click(nullptr);
  // Locking sets editingAllowed to 0, makes the navigator compact and disables BitBtn7.
  EXPECT_EQ(doc->editingAllowed, 0);
  EXPECT_FALSE(navigator.Detailed());
  EXPECT_FALSE(navigator.BitBtn7->Enabled());
  // FreeProtectionForm frees the form the button made, so it does not outlive the test.
  FreeProtectionForm();
}

TEST_F(PageNavigatorTest, KeysOnTheFormShowNoMessages) {
  TGroupNavigatorFrm& navigator = Navigator();
  // On a control F5 switches the detail mode.
  navigator.PlayBtn->SetFocus();
  ASSERT_EQ(GetFocus(), navigator.PlayBtn->Handle());
  dialogs_test::Key(navigator.PlayBtn->Handle(), "F5");
  // F5 on PlayBtn switches from compact to detailed.
  EXPECT_TRUE(navigator.Detailed());
  // On the form itself it goes to the drawing window.
  SetFocus(navigator.Handle());
  ASSERT_EQ(GetFocus(), navigator.Handle());
  dialogs_test::Key(navigator.Handle(), "F5");
  EXPECT_TRUE(navigator.Detailed());
  // Plain letters, function keys and shortcuts on the form show no message box and leave it open.
  for (const char* key : {"A", "F2", "Shift+Z", "Ctrl+B"}) dialogs_test::Key(navigator.Handle(), key);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_TRUE(navigator.Visible());
  dialogs_test::Key(navigator.Handle(), "Esc", "\x1b");
  EXPECT_FALSE(navigator.Visible()) << "Escape closes it";
}

// A page change posts the message that also follows the default-property
// pop-up: a pop-up still open keeps its rows.
TEST_F(PageNavigatorTest, APageChangeLeavesAnOpenDefaultPropertiesPopUpAlone) {
  AddGroup("A");
  AddGroup("B");
  TGroupNavigatorFrm& navigator = Navigator();
  // BitBtn6 opens the default-properties pop-up, which the view reports through OpenPopupList.
  navigator.BitBtn6Click(nullptr);
  ASSERT_NE(view->OpenPopupList(), nullptr);
  // Stepping to B posts the page-change message; once it is processed, the pop-up must still be
  // open.
  navigator.BtnNextClick(nullptr);
  platform::ProcessPendingMessages();
  EXPECT_NE(view->OpenPopupList(), nullptr);
  PropertyFrame* popup = nullptr;
  // The pop-up is found among the view's children as a PropertyFrame; if there are several, the
  // last one is used.
  for (owl::TWindow* child : view->GetChildren())
    if (auto* frame = dynamic_cast<PropertyFrame*>(child)) popup = frame;
  ASSERT_NE(popup, nullptr);
  popup->PostMessage(WM_CLOSE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(view->OpenPopupList(), nullptr) << "its own closing still ends it";
}

TEST_F(PageNavigatorTest, TheGroupsButtonOpensAGroupsWindowAndTheLanguageModuleGivesTheLayout) {
  TGroupNavigatorFrm& navigator = Navigator();
  // With a resource module set, the layout comes from it, and its texts fill the page name and the
  // caption suffix.
  EXPECT_EQ(navigator.LayoutSource(), vcl::TLayoutSource::Module);
  EXPECT_EQ(navigator.PageNameE->Text(), "Stran 1");
  EXPECT_EQ(navigator.CaptionSuffix(), "Risba.DFT - Pregled skupin");
  const size_t before = OpenGroupWindows().size();
  // BitBtn4 adds one groups window, counted against those open before.
  navigator.BitBtn4Click(nullptr);
  platform::ProcessPendingMessages();
  EXPECT_EQ(OpenGroupWindows().size(), before + 1);
  HINSTANCE module = vcl::Application->ResourceModule;
  // The module is taken away only for the block. The navigator made there falls back to the
  // built-in layout and "Page 1", and the module is restored after that navigator is destroyed at
  // the block's end.
  vcl::Application->ResourceModule = nullptr;
  {
    TGroupNavigatorFrm builtIn(*view);
    EXPECT_EQ(builtIn.LayoutSource(), vcl::TLayoutSource::BuiltIn);
    EXPECT_EQ(builtIn.PageNameE->Text(), "Page 1");
  }
  vcl::Application->ResourceModule = module;
}

}  // namespace
