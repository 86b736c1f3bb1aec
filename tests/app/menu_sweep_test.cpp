// Every menu item and every accelerator of the program, in the states a user
// meets: no drawing, an empty drawing, a drawing with an object of every
// kind and some of them marked, the same drawing in a restored window, two
// drawings, two drawings with a line half drawn. Each one runs (dialogs and pop-ups it opens are cancelled, a
// command it starts is escaped) or is greyed, and afterwards the program
// is sound: no modal loop left, no command half-started, no pop-up open,
// no drawing marked modified without a change, and the drawing window
// still takes its keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "app_fixture.h"
#include "dialogs/group_window.h"
#include "dialogs/object_browser.h"
#include "dialogs/page_navigator.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/contour/contour_part.h"
#include "model/language_module.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/properties/property_frame.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/mdi.h"
#include "platform/simulated_input.h"
#include "platform/win/accelerators.h"
#include "platform/win/menu.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"
#include "shell/command_group_list.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

enum class State { NoDrawing, EmptyDrawing, EveryKind, RestoredWindow, TwoDrawings, LineHalfDrawn };

const char* Name(State state) {
  switch (state) {
    case State::NoDrawing: return "no drawing";
    case State::EmptyDrawing: return "an empty drawing";
    case State::EveryKind: return "every kind of object, some marked";
    case State::RestoredWindow: return "every kind in a restored window";
    case State::TwoDrawings: return "two drawings";
    case State::LineHalfDrawn: return "two drawings, a line half drawn";
  }
  return "";
}

// Colour dialogs are cancelled. A pop-up menu chooses the item `choose`
// when it is there and enabled, and notes what it found.
class Cancelling : public platform::ColorDialogResponder, public platform::PopupMenuResponder {
 public:
  bool Answer(HWND, const std::string&, DWORD, COLORREF&, COLORREF[16]) override { return false; }
  UINT Choose(HMENU menu, HWND, POINT) override { return Find(menu) && enabled ? choose : 0; }
  bool Find(HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (HMENU sub = GetSubMenu(menu, i)) {
        if (Find(sub)) return true;
        continue;
      }
      if (GetMenuItemID(menu, i) != choose) continue;
      offered = true;
      enabled = !(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
      return true;
    }
    return false;
  }
  UINT choose = 0;
  bool offered = false;
  bool enabled = false;
};

struct Item {
  UINT id;
  std::string label;
};

// What the drawings hold, to tell a change from none.
struct Snapshot {
  size_t drawings = 0;
  std::vector<int> objects;
  std::vector<int> marked;
  std::vector<bool> dirty;
  bool maximised = false;
  bool operator==(const Snapshot&) const = default;
};

int CountLive(const DBlock& block) {
  int count = 0;
  for (const DObject* member = block.First(); member; member = member->Next()) {
    if (!member->IsLive()) continue;
    ++count;
    if (const DBlock* nested = member->AsBlock()) count += CountLive(*nested);
  }
  return count;
}

class MenuSweep : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    previousColors_ = platform::SetColorDialogResponder(&cancelling_);
    previousPopups_ = platform::SetPopupMenuResponder(&cancelling_);
    platform::SetDesktopOpener("true");
    boxes.answer = IDCANCEL;
  }
  void TearDown() override {
    for (const auto& [group, stencil] : paletteStencils_) group->SetCurrentStencil(stencil);
    platform::SetDesktopOpener(nullptr);
    platform::SetColorDialogResponder(previousColors_);
    platform::SetPopupMenuResponder(previousPopups_);
    AppFixture::TearDown();
  }

  owl::TDocManager& Manager() { return *application->GetDocManager(); }
  HWND Frame() { return application && application->Frame() ? application->Frame()->GetHandle() : nullptr; }
  VexaView* ActiveView() { return dynamic_cast<VexaView*>(CurrentDrawingView()); }

  // A fresh program in the state.
  void Enter(State state) {
    if (application) {
      application.reset();
      platform::ProcessPendingMessages();
    }
    StartLocal();
    // The drawing palette's groups live as long as this process, across
    // the program's starts: each command run here leaves its group's
    // stencil current, which the sweep puts back for the tests after it.
    if (paletteStencils_.empty())
      for (CommandGroup* group = DODList::Instance().Head(); group; group = group->Next())
        paletteStencils_.emplace_back(group, group->CurrentStencil());
    SetFocus(Frame());
    Populate(state);
  }

  // The state again after a command changed it: its drawings are closed
  // and made anew, or the whole program when it ended.
  void Restore(State state) {
    if (IsWindow(Frame())) {
      boxes.answer = IDNO;
      application->Frame()->HandleMessage(WM_COMMAND, owl::CM_CLOSECHILDREN, 0);
      platform::ProcessPendingMessages();
      boxes.answer = IDCANCEL;
    }
    if (!IsWindow(Frame()) || !Manager().GetDocList().empty()) {
      Enter(state);
      return;
    }
    SetFocus(Frame());
    Populate(state);
  }

  void Populate(State state) {
    if (state == State::NoDrawing) return;
    if (state == State::TwoDrawings || state == State::LineHalfDrawn) NewDrawing(false);
    NewDrawing(state != State::EmptyDrawing);
    if (state == State::RestoredWindow) {
      owl::TMDIChild* child = application->Client()->GetActiveMDIChild();
      ASSERT_NE(child, nullptr);
      application->Client()->RestoreChild(*child);
      platform::ProcessPendingMessages();
      ASSERT_FALSE(child->IsMaximized());
    }
  }

  void NewDrawing(bool everyKind) {
    auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(Manager()));
    ASSERT_NE(doc, nullptr);
    platform::ProcessPendingMessages();
    if (!everyKind) return;
    VexaView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    XBlock* top = doc->OwnBlocks()->First();
    std::vector<DObject*> added;
    auto add = [&](std::unique_ptr<DObject> object) { added.push_back(top->Add(std::move(object))); };
    add(std::make_unique<DLine>(VPt(10, 10), VPt(100, 60)));
    for (const bool arc : {false, true}) {
      auto circle = std::make_unique<DCircle>();
      circle->centre = VPt(arc ? 150 : 60, 120);
      circle->radius = 20;
      if (arc) circle->end = Angle(120, true);
      add(std::move(circle));
    }
    auto ellipse = std::make_unique<DEllipse>();
    ellipse->centre = VPt(200, 60);
    ellipse->a = 30;
    ellipse->b = 15;
    add(std::move(ellipse));
    auto text = std::make_unique<DText>();
    text->refPoint = VPt(20, 180);
    text->height = 5;
    text->SetFontName("SIMP_SLO");
    text->text.Assign("Besedilo");
    add(std::move(text));
    auto dimension = std::make_unique<DDimension>();
    dimension->refPoint = VPt(10, 40);
    dimension->end1 = VPt(0, 12);
    dimension->end2 = VPt(40, 12);
    dimension->markSize = 2.5;
    dimension->text.refPoint = VPt(20, 13);
    dimension->text.height = 3.5;
    dimension->text.SetFontName("SIMP_SLO");
    dimension->text.text.Assign("40");
    add(std::move(dimension));
    auto hatch = std::make_unique<DSraf>();
    for (const VPt& corner : {VPt(150, 20), VPt(180, 20), VPt(180, 50), VPt(150, 50)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    add(std::move(hatch));
    XBlock* block = doc->masterList.EnsureOwnLibrary().NewBlock("Vijak");
    block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(5, 5)));
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = VPt(250, 150);
    add(std::move(symbol));
    // Every other object marked, as a user leaves them.
    {
      BackBitmapEnv paint(*view, view->selectedColor);
      for (size_t i = 0; i < added.size(); i += 2) view->SetMarked(paint.Env(), added[i], false);
    }
    view->reRender = true;
    InvalidateRect(view->GetHandle(), nullptr, TRUE);
    platform::ProcessPendingMessages();
  }

  Snapshot Take() {
    Snapshot s;
    s.drawings = Manager().GetDocList().size();
    for (const auto& doc : Manager().GetDocList()) {
      auto* drawing = dynamic_cast<VexaDoc*>(doc.get());
      const XBlock* top = drawing && drawing->OwnBlocks() ? drawing->OwnBlocks()->First() : nullptr;
      s.objects.push_back(top ? CountLive(*top) : -1);
      s.dirty.push_back(doc->IsDirty());
      int marked = 0;
      for (owl::TView* view : doc->GetViewList())
        if (auto* drawingView = dynamic_cast<VexaView*>(view)) marked += drawingView->marked.Count();
      s.marked.push_back(marked);
    }
    owl::TMDIChild* child = application->Client() ? application->Client()->GetActiveMDIChild() : nullptr;
    s.maximised = child && child->IsMaximized();
    return s;
  }

  // The items of the frame's menu bar.
  std::vector<Item> MenuItems() {
    std::vector<Item> items;
    HMENU bar = GetMenu(Frame());
    for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) Collect(GetSubMenu(bar, i), items);
    return items;
  }
  void Collect(HMENU popup, std::vector<Item>& items) {
    if (!popup) return;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      const UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
      if (state & MF_SEPARATOR) continue;
      if (HMENU sub = GetSubMenu(popup, i)) {
        Collect(sub, items);
        continue;
      }
      char label[128] = {};
      GetMenuString(popup, static_cast<UINT>(i), label, sizeof label, MF_BYPOSITION);
      items.push_back({GetMenuItemID(popup, i), label});
    }
  }

  // Whether the item with the id is enabled now: the pop-up holding it is
  // asked for its states, as opening it does.
  bool EnabledNow(UINT id) { return EnabledIn(GetMenu(Frame()), id, 0) == 1; }
  int EnabledIn(HMENU menu, UINT id, int position) {
    if (!menu) return -1;
    bool asked = false;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      if (HMENU sub = GetSubMenu(menu, i)) {
        if (const int found = EnabledIn(sub, id, i); found >= 0) return found;
        continue;
      }
      if (GetMenuItemID(menu, i) != id) continue;
      if (!asked) application->Frame()->HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), position);
      asked = true;
      return (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) ? 0 : 1;
    }
    return -1;
  }

  // A modal dialog opened by a command gets an Escape from a timer, which
  // its loop runs.
  static void EscapeModal(HWND, UINT, UINT_PTR, DWORD) {
    if (!mainWindow || IsWindowEnabled(mainWindow)) return;
    ++modalsShown;
    HWND focus = GetFocus();
    sim::KeyPress(focus ? focus : mainWindow, "Esc", "\x1b");
    sim::KeyRelease(focus ? focus : mainWindow, "Esc");
  }
  void ArmModalEscape() {
    mainWindow = Frame();
    escapeTimer_ = SetTimer(nullptr, 0, 10, &EscapeModal);
  }
  void DisarmModalEscape() {
    KillTimer(nullptr, escapeTimer_);
    mainWindow = nullptr;
  }

  // Closes the pop-ups the views hold and escapes running commands.
  void CancelLeftovers() {
    for (int round = 0; round < 4; ++round) {
      bool any = false;
      for (const auto& doc : Manager().GetDocList()) {
        for (owl::TView* view : doc->GetViewList()) {
          auto* window = dynamic_cast<owl::TWindow*>(view);
          if (!window) continue;
          for (owl::TWindow* child : window->GetChildren()) {
            if (auto* frame = dynamic_cast<PropertyFrame*>(child); frame && frame->GetHandle()) {
              frame->HandleMessage(WM_COMMAND, PropertyFrame::kCancel, 0);
              leftovers += " (a pop-up, cancelled)";
              any = true;
            }
            if (auto* groups = dynamic_cast<GroupFrame*>(child); groups && groups->GetHandle()) {
              groups->PostMessage(WM_CLOSE);
              leftovers += " (a groups window, closed)";
              any = true;
            }
          }
          auto* drawing = dynamic_cast<VexaView*>(view);
          if (auto* navigator = drawing ? dynamic_cast<TGroupNavigatorFrm*>(drawing->Navigator()) : nullptr;
              navigator && navigator->Visible()) {
            navigator->Close();
            leftovers += " (the page navigator, closed)";
            any = true;
          }
        }
      }
      if (TVexaDebuggerForm* browser = ObjectBrowser(); browser && browser->Visible()) {
        browser->Close();
        leftovers += " (the object browser, closed)";
        any = true;
      }
      const std::string running = RunningCommands();
      if (running.empty() && !any) break;
      if (!running.empty()) leftovers += " (running " + running + ", escaped)";
      if (HWND focus = GetFocus()) {
        sim::KeyPress(focus, "Esc", "\x1b");
        sim::KeyRelease(focus, "Esc");
      }
      platform::ProcessPendingMessages();
    }
  }

  std::string RunningCommands() {
    std::string running;
    for (CommandGroupList* list = application->CommandLists().Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (group->RunningCommand() && group->CurrentStencil())
          running += std::to_string(group->CurrentStencil()->GetId()) + " ";
    return running;
  }

  // The program after a command: whatever it did, it is ready for the next.
  void ExpectSound(const std::string& what, const Snapshot& before) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(IsWindow(Frame())) << "the main window went";
    EXPECT_TRUE(IsWindowEnabled(Frame())) << "a modal dialog is still open";
    EXPECT_EQ(RunningCommands(), "") << "a command was left running";
    const Snapshot after = Take();
    if (after.drawings == before.drawings) {
      for (size_t i = 0; i < after.dirty.size(); ++i) {
        const bool changed = after.objects[i] != before.objects[i];
        EXPECT_FALSE(after.dirty[i] && !before.dirty[i] && !changed) << "drawing " << i << " modified without a change";
      }
    }
    for (const auto& doc : Manager().GetDocList())
      for (owl::TView* view : doc->GetViewList())
        if (auto* drawing = dynamic_cast<VexaView*>(view)) {
          EXPECT_EQ(drawing->OpenPopupList(), nullptr);
        }
    VexaView* view = ActiveView();
    if (!view || after.drawings == 0) return;
    EXPECT_EQ(GetFocus(), view->GetHandle()) << "the drawing window lost the focus";
  }

  // The active drawing's window has the keys: F7 switches its grid.
  void ExpectKeysReachTheDrawing() {
    VexaView* view = ActiveView();
    if (!view || Manager().GetDocList().empty()) return;
    const unsigned char grid = view->document->grid.active;
    PressOnFrame("F7");
    EXPECT_NE(view->document->grid.active, grid) << "F7 did not reach the drawing";
  }

  // A key as a user presses it: the modifiers it names go down first and
  // up last. The toolkit hands keys to the main window, whichever of the
  // program's windows has the focus.
  void PressOnFrame(const std::string& key, const char* text = "") {
    std::vector<const char*> modifiers;
    if (key.find("Ctrl+") != std::string::npos) modifiers.push_back("Control");
    if (key.find("Shift+") != std::string::npos) modifiers.push_back("Shift");
    if (key.find("Alt+") != std::string::npos) modifiers.push_back("Alt");
    for (const char* modifier : modifiers) sim::KeyPress(Frame(), modifier);
    sim::KeyPress(Frame(), key.c_str(), text);
    if (IsWindow(Frame())) sim::KeyRelease(Frame(), key.c_str());
    for (auto it = modifiers.rbegin(); it != modifiers.rend() && IsWindow(Frame()); ++it) sim::KeyRelease(Frame(), *it);
    platform::ProcessPendingMessages();
  }

  // Runs one item; unless it was the state's last, the state is put back
  // when the item changed it.
  void Run(const std::string& what, State state, bool last, const std::function<void()>& invoke) {
    const Snapshot before = Take();
    const int failuresBefore = Failures();
    boxes.boxes.clear();
    files.requests.clear();
    leftovers.clear();
    modalsShown = 0;
    ArmModalEscape();
    invoke();
    platform::ProcessPendingMessages();
    CancelLeftovers();
    DisarmModalEscape();
    // Exit ends the main window; its quit is taken so later loops run.
    if (!IsWindow(Frame())) {
      platform::RunMessageLoop(nullptr, nullptr);
      report += what + ": the program ended\n";
      if (!last) Enter(state);
      return;
    }
    ExpectSound(what, before);
    std::string shown;
    for (const ShownBox& box : boxes.boxes) shown += " [" + box.caption + ": " + box.text + "]";
    if (modalsShown) shown += " (a dialog, cancelled)";
    if (!files.requests.empty()) shown += " (a file dialog, cancelled)";
    shown += leftovers;
    const Snapshot after = Take();
    if (after.drawings != before.drawings || after.objects != before.objects) shown += " (changed the drawings)";
    if (after.marked != before.marked) shown += " (changed the marking)";
    if (after.dirty != before.dirty) shown += " (marked modified)";
    if (after.maximised != before.maximised) shown += " (restored the window)";
    report += what + shown + "\n";
    const bool drawingsChanged =
        after.drawings != before.drawings || after.objects != before.objects || after.dirty != before.dirty;
    if (last) return;
    if (drawingsChanged || Failures() != failuresBefore) {
      Restore(state);
    } else if (after.maximised != before.maximised) {
      // Tiling and cascading restore a maximised window.
      if (owl::TMDIChild* child = application->Client()->GetActiveMDIChild()) {
        if (before.maximised) {
          application->Client()->MaximizeChild(*child);
        } else {
          application->Client()->RestoreChild(*child);
        }
        platform::ProcessPendingMessages();
      }
    }
  }

  // What every item did, for a reader of the log: printed on failure, or
  // always with VEXA_SWEEP_REPORT set.
  void PrintReport() {
    if (HasFailure() || std::getenv("VEXA_SWEEP_REPORT")) std::printf("%s", report.c_str());
  }

  static int Failures() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  Cancelling cancelling_;
  std::string leftovers;
  // The line key and the line's first point in the active drawing.
  void StartLine() {
    VexaView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    PressOnFrame("T", "t");
    const owl::TPoint at = view->WorldToScreen(VPt(120, 180));
    sim::MouseMove(view->GetHandle(), {at.x, at.y});
    sim::MousePress(view->GetHandle(), {at.x, at.y}, sim::Button::Left);
    sim::MouseRelease(view->GetHandle(), {at.x, at.y}, sim::Button::Left);
    sim::MouseMove(view->GetHandle(), {at.x + 30, at.y + 20});
    platform::ProcessPendingMessages();
    ASSERT_NE(RunningCommands(), "");
  }

  static inline HWND mainWindow = nullptr;
  static inline int modalsShown = 0;
  std::string report;

 private:
  UINT_PTR escapeTimer_ = 0;
  platform::ColorDialogResponder* previousColors_ = nullptr;
  std::vector<std::pair<CommandGroup*, CommandStencil*>> paletteStencils_;
  platform::PopupMenuResponder* previousPopups_ = nullptr;
};

// Arranges, activates or closes the drawings' windows.
bool PlacesWindows(UINT id) {
  return (id >= owl::CM_CASCADECHILDREN && id <= owl::CM_CLOSECHILDREN) || id == 61504 || id == 61536 ||
         id == owl::CM_FILECLOSE || (id >= owl::IDW_FIRSTMDICHILD && id < owl::IDW_FIRSTMDICHILD + owl::kMaxListedMDIChildren);
}

// Closes drawings or the program.
bool Closes(UINT id) {
  return id == owl::CM_FILECLOSE || id == owl::CM_CLOSECHILDREN || id == 61536 || id == owl::CM_EXIT;
}

constexpr State kStates[] = {State::NoDrawing,      State::EmptyDrawing, State::EveryKind,
                             State::RestoredWindow, State::TwoDrawings,  State::LineHalfDrawn};

TEST_F(MenuSweep, EveryMenuItemRunsOrIsGreyedAndLeavesTheProgramSound) {
  for (State state : kStates) {
    SCOPED_TRACE(Name(state));
    Enter(state);
    // Each item once; those that close drawings or end the program last,
    // so that the state is made again as seldom as possible.
    std::vector<Item> items;
    std::set<UINT> seen;
    for (const Item& item : MenuItems())
      if (seen.insert(item.id).second) items.push_back(item);
    std::stable_partition(items.begin(), items.end(), [](const Item& item) { return !Closes(item.id); });
    for (const Item& item : items) {
      // A restored window differs from a maximised one only for the
      // commands that place or close windows.
      if (state == State::RestoredWindow && !PlacesWindows(item.id)) continue;
      if (state == State::LineHalfDrawn) StartLine();
      // Items are looked at again in the state as it is now.
      const bool enabled = EnabledNow(item.id);
      const std::string what = std::string(Name(state)) + ": " + std::to_string(item.id) + " " + item.label;
      if (!enabled) {
        report += what + ": greyed\n";
        continue;
      }
      Run(what, state, &item == &items.back(),
          [&] { application->Frame()->HandleMessage(WM_COMMAND, item.id, 0); });
      if (HasFatalFailure()) break;
    }
    ExpectKeysReachTheDrawing();
  }
  PrintReport();
}

// The context menus of the drawing window, opened with the right button
// on a marked object and on empty paper.
TEST_F(MenuSweep, EveryContextMenuItemRunsOrIsGreyedAndLeavesTheProgramSound) {
  std::vector<UINT> ids;
  HMENU menu = LoadMenu(Vexa::LanguageModule(), MAKEINTRESOURCE(603));
  ASSERT_NE(menu, nullptr);
  for (int popup = 0; popup < GetMenuItemCount(menu); ++popup) {
    std::vector<HMENU> open = {GetSubMenu(menu, popup)};
    while (!open.empty()) {
      HMENU current = open.back();
      open.pop_back();
      for (int i = 0; i < GetMenuItemCount(current); ++i) {
        if (HMENU sub = GetSubMenu(current, i)) {
          open.push_back(sub);
        } else if (const UINT id = GetMenuItemID(current, i); id && std::find(ids.begin(), ids.end(), id) == ids.end()) {
          ids.push_back(id);
        }
      }
    }
  }
  DestroyMenu(menu);
  for (State state : {State::EmptyDrawing, State::EveryKind, State::TwoDrawings}) {
    SCOPED_TRACE(Name(state));
    Enter(state);
    for (const bool onObject : {true, false}) {
      if (onObject && state == State::EmptyDrawing) continue;
      for (UINT id : ids) {
        VexaView* view = ActiveView();
        ASSERT_NE(view, nullptr);
        // The line drawn first, or paper with nothing near.
        const owl::TPoint at = view->WorldToScreen(onObject ? VPt(55, 35) : VPt(120, 180));
        const std::string what = std::string(Name(state)) + (onObject ? ": on an object: " : ": on paper: ") +
                                 std::to_string(id);
        cancelling_.choose = id;
        cancelling_.offered = cancelling_.enabled = false;
        Run(what, state, false, [&] {
          sim::MousePress(view->GetHandle(), {at.x, at.y}, sim::Button::Right);
          sim::MouseRelease(view->GetHandle(), {at.x, at.y}, sim::Button::Right);
        });
        if (!cancelling_.offered) report += "  (not in this menu)\n";
        if (cancelling_.offered && !cancelling_.enabled) report += "  (greyed)\n";
        if (HasFatalFailure()) break;
      }
    }
  }
  cancelling_.choose = 0;
  PrintReport();
}

// The key of an accelerator as the toolkit names it, with the text it types.
std::pair<std::string, std::string> KeyOf(const ACCEL& entry) {
  if (!(entry.fVirt & FVIRTKEY)) {
    const char c = static_cast<char>(entry.key);
    const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return {std::isupper(static_cast<unsigned char>(c)) ? "Shift+" + letter : letter, std::string(1, c)};
  }
  std::string key;
  if (entry.fVirt & FCONTROL) key += "Ctrl+";
  if (entry.fVirt & FSHIFT) key += "Shift+";
  if (entry.fVirt & FALT) key += "Alt+";
  if (entry.key >= VK_F1 && entry.key <= VK_F12) return {key + "F" + std::to_string(entry.key - VK_F1 + 1), ""};
  switch (entry.key) {
    case VK_DELETE: return {key + "Del", ""};
    case VK_INSERT: return {key + "Ins", ""};
    case VK_BACK: return {key + "Backspace", ""};
    case VK_ADD: return {key + "Num++", ""};
    case VK_SUBTRACT: return {key + "Num+-", ""};
    default: return {key + std::string(1, static_cast<char>(entry.key)), ""};
  }
}

std::vector<ACCEL> Table(UINT id) {
  HACCEL table = LoadAccelerators(Vexa::LanguageModule(), MAKEINTRESOURCE(id));
  std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
  DestroyAcceleratorTable(table);
  return entries;
}

TEST_F(MenuSweep, EveryAcceleratorRunsOrIsRefusedAndLeavesTheProgramSound) {
  for (State state : {State::NoDrawing, State::EmptyDrawing, State::EveryKind, State::TwoDrawings}) {
    SCOPED_TRACE(Name(state));
    Enter(state);
    std::vector<ACCEL> keys = Table(601);
    for (const ACCEL& entry : Table(501)) keys.push_back(entry);
    std::stable_partition(keys.begin(), keys.end(), [](const ACCEL& entry) { return !Closes(entry.cmd); });
    for (const ACCEL& entry : keys) {
      const auto [key, text] = KeyOf(entry);
      const std::string what = std::string(Name(state)) + ": " + key + " (" + std::to_string(entry.cmd) + ")";
      Run(what, state, &entry == &keys.back(), [&, key = key, text = text] { PressOnFrame(key, text.c_str()); });
      if (HasFatalFailure()) break;
    }
    ExpectKeysReachTheDrawing();
  }
  PrintReport();
}

}  // namespace
