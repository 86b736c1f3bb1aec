// The crosshair, rubber bands and previews of the interactive commands as a
// real X server shows them. One child process runs the program on a test X
// server (Xvfb, the xcb platform) and drives it with real X input (XTest):
// for each command of the table, started from its key, the palette, a
// flyout or the menu, and after a pop-up, another drawing window, a zoom or
// a scroll, what the server shows (XGetImage) must equal what the drawing
// window drew, hold the whole crosshair and the preview, and once the
// command has ended equal the window's own full repaint.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "app_fixture.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_line.h"
#include "platform/owl/buttoned_window.h"
#include "platform/owl/dc.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/frames/layout_window.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "shell/command.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/command_panel.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"
#include "tests/common/context_pixels.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"

namespace screen_feedback_test {
namespace {

using Clock = std::chrono::steady_clock;
using Image = std::vector<uint32_t>;  // 0x00RRGGBB, row by row

// Inverted pixels a preview shows at the least, away from the crosshair;
// the snap mark alone inverts about 30.
constexpr int kPreviewPixels = 60;

// ---- The table --------------------------------------------------------------

struct Step {
  enum Kind {
    Key,         // a key chord the view takes ("t", "F8", "ctrl+v")
    Keys,        // chords for a pop-up, space-separated
    Menu,        // chords through the menu bar to a command, which then runs
    Type,        // characters into a pop-up
    PopupOk,     // a click on the OK button in the caption of the pop-up
    Click,       // a left click at a client point of the view
    Move,        // the pointer to a client point of the view
    Select,      // a click that marks the object under it, no command running
    Palette,     // a click on the palette button of the command id's group
    Flyout,      // held on that palette button, a click on the id's flyout button
    Snap,        // a click on the snap-mode palette's button of a mode id
    Answer,      // keys that answer the next modal dialog once it has the focus
    NewDrawing,  // Ctrl+N and Return: another drawing window, then active
    NextWindow,  // Ctrl+F6: the next drawing window becomes active
    Scroll,      // a click in the view's horizontal scroll bar, right of its middle
  } kind;
  std::string keys;
  POINT at{};
  int id = 0;
};

Step KeyStep(const char* chord) { return {Step::Key, chord}; }
Step KeysStep(const char* chords) { return {Step::Keys, chords}; }
Step MenuStep(const char* chords) { return {Step::Menu, chords}; }
Step TypeStep(const char* text) { return {Step::Type, text}; }
Step PopupOkStep() { return {Step::PopupOk, ""}; }
Step ClickStep(POINT p) { return {Step::Click, "", p}; }
Step MoveStep(POINT p) { return {Step::Move, "", p}; }
Step SelectStep(POINT p) { return {Step::Select, "", p}; }
Step PaletteStep(int id) { return {Step::Palette, "", {}, id}; }
Step FlyoutStep(int id) { return {Step::Flyout, "", {}, id}; }
Step SnapStep(int mode) { return {Step::Snap, "", {}, mode}; }
Step AnswerStep(const char* chords) { return {Step::Answer, chords}; }
Step WindowStep(Step::Kind kind) { return {kind, ""}; }

enum class Ending { Escape, Click };

struct Row {
  const char* name;
  std::vector<Step> steps;  // the last one moves to where the feedback is checked
  bool crosshair;           // a point is being asked with the cursor
  bool preview;
  Ending ending = Ending::Escape;
  // Where the preview's own figures run along or across the crosshair's
  // lines, their pixels inverted twice: a rectangle's corner follows the
  // cursor, a text's frame and strokes meet the lines.
  RECT alongCrosshair{0, 0, -1, -1};
};

// Objects of the drawing, by their client points in the view as it opens:
// lines A and B cross at (250, 350), C crosses both, D and the text T stand
// apart for the commands on the selection.
constexpr POINT kA1{150, 450}, kA2{350, 250}, kB1{150, 250}, kB2{350, 450}, kC1{130, 330}, kC2{370, 310};
constexpr POINT kD1{500, 150}, kD2{650, 230}, kDMid{575, 190}, kText{520, 560};
// Base points of moves stand apart from the click that marked the objects,
// which a second click there would make a double click.
constexpr POINT kDBase{600, 240}, kTextBase{540, 600};
constexpr POINT kOnA{200, 400}, kOnB{300, 400}, kOnC{250, 320}, kCEnd{365, 310};

const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {"line from its key",
       {KeyStep("t"), ClickStep({200, 120}), MoveStep({260, 160}), MoveStep({330, 200})},
       true,
       true},
      {"rectangle from the palette",
       {PaletteStep(670), ClickStep({420, 100}), MoveStep({480, 140}), MoveStep({560, 180})},
       true,
       true,
       Ending::Escape,
       {420, 100, 560, 180}},
      // Alt+U opens "Uredi"; to its left stands "Konstruiranje", whose first
      // item is "Črta" and second "Krog", each a sub-menu.
      {"circle from the menu",
       {MenuStep("alt+u Left Down Right Return"), ClickStep({450, 400}), MoveStep({490, 420}), MoveStep({530, 440})},
       true,
       true},
      {"circle of a typed radius from the flyout",
       {FlyoutStep(683), TypeStep("30"), KeysStep("Return"), MoveStep({450, 400}), MoveStep({520, 430})},
       true,
       true},
      // The other semi-axis reaches the cursor's row: the ellipse's bottom
      // runs along the crosshair there.
      {"ellipse from its key",
       {KeyStep("e"), ClickStep({420, 420}), ClickStep({560, 420}), MoveStep({500, 470}), MoveStep({480, 500})},
       true,
       true,
       Ending::Escape,
       {380, 497, 460, 503}},
      {"text after its pop-up",
       {KeyStep("b"), TypeStep("VEXA"), KeysStep("Return"), MoveStep({600, 300}), MoveStep({640, 330})},
       true,
       true,
       Ending::Escape,
       {630, 295, 800, 335}},
      // The dimension line lies on the cursor's row.
      {"dimension from the menu",
       {MenuStep("alt+u Left Down Down Down Down Down Down Right Return"), ClickStep({420, 600}),
        ClickStep({620, 600}), MoveStep({520, 630}), MoveStep({540, 650})},
       true,
       true,
       Ending::Escape,
       {400, 647, 640, 653}},
      // The block chooser lists the drawing's blocks: the first is chosen.
      {"symbol after its chooser",
       {AnswerStep("Down Return"), KeyStep("y"), MoveStep({700, 400}), MoveStep({730, 430})},
       true,
       true},
      // 204: the cursor mode, asked anew for the same point.
      {"line after a click on the snap-mode palette",
       {KeyStep("t"), ClickStep({200, 560}), SnapStep(204), MoveStep({280, 600}), MoveStep({330, 640})},
       true,
       true},
      {"line with its first point typed in a pop-up",
       {KeyStep("t"), KeyStep("a"), TypeStep("50"), KeysStep("Return"), MoveStep({600, 420}), MoveStep({640, 460})},
       true,
       true},
      // The two-object modifiers pick with an object server: no crosshair.
      {"join from the palette",
       {PaletteStep(618), ClickStep(kOnA), MoveStep({310, 420}), MoveStep(kOnB)},
       false,
       true},
      {"trim from the flyout", {FlyoutStep(619), ClickStep(kOnA), MoveStep({310, 420}), MoveStep(kOnB)}, false, true},
      {"fillet after its radius pop-up",
       {FlyoutStep(620), TypeStep("20"), PopupOkStep(), ClickStep(kOnA), MoveStep({310, 420}), MoveStep(kOnB)},
       false,
       true},
      {"chamfer after its pop-up",
       {FlyoutStep(621), TypeStep("45"), KeysStep("Tab"), TypeStep("10"), KeysStep("Return"), ClickStep(kOnA),
        MoveStep({310, 420}), MoveStep(kOnB)},
       false,
       true},
      {"interrupt from the flyout", {FlyoutStep(622), MoveStep({240, 330}), MoveStep(kOnC)}, false, true},
      {"dynamic extension from the flyout",
       {FlyoutStep(623), ClickStep(kCEnd), MoveStep({400, 300}), MoveStep({430, 290})},
       true,
       true},
      {"split from the flyout",
       {FlyoutStep(624), ClickStep(kOnC), MoveStep({310, 300}), MoveStep({300, 300})},
       false,
       true},
      {"move of the selection from F8",
       {SelectStep(kDMid), KeyStep("F8"), ClickStep(kDBase), MoveStep({600, 280}), MoveStep({640, 300})},
       true,
       true},
      {"rotation after its pop-up",
       {SelectStep(kDMid), FlyoutStep(613), TypeStep("30"), KeysStep("Return"), MoveStep({560, 300}),
        MoveStep({590, 330})},
       true,
       true},
      {"scaling after its pop-up",
       {SelectStep(kDMid), FlyoutStep(615), TypeStep("2"), KeysStep("Return"), MoveStep({560, 300}),
        MoveStep({590, 330})},
       true,
       true},
      {"mirror over a line",
       {SelectStep(kDMid), FlyoutStep(614), MoveStep({330, 280}), MoveStep({300, 300})},
       false,
       true},
      {"line after another drawing window was active",
       {WindowStep(Step::NewDrawing), WindowStep(Step::NextWindow), KeyStep("t"), ClickStep({200, 120}),
        MoveStep({260, 160}), MoveStep({330, 200})},
       true,
       true},
      {"move of a text from F8",
       {SelectStep(kText), KeyStep("F8"), ClickStep(kTextBase), MoveStep({560, 600}), MoveStep({600, 620})},
       true,
       true,
       Ending::Click,
       {570, 545, 730, 590}},
      {"pasted objects placed",
       {SelectStep(kDMid), KeyStep("ctrl+c"), KeyStep("ctrl+v"), MoveStep({700, 500}), MoveStep({740, 520})},
       true,
       true,
       Ending::Click},
      // The last rows zoom in and scroll, which moves the objects.
      {"line after a zoom",
       {KeyStep("t"), ClickStep({200, 120}), KeyStep("ctrl+KP_Add"), MoveStep({450, 420}), MoveStep({500, 450})},
       true,
       true},
      // The zoom shows the scroll bars.
      {"circle after a scroll",
       {KeyStep("o"), ClickStep({400, 300}), WindowStep(Step::Scroll), MoveStep({480, 280}), MoveStep({520, 250})},
       true,
       true},
  };
  return rows;
}

// ---- Driving the program -------------------------------------------------------

template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
  const auto end = Clock::now() + limit;
  for (;;) {
    platform::ProcessPendingMessages();
    if (done()) return true;
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Lets what the server sent arrive and be handled.
void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(60)) {
  WaitUntil([] { return false; }, time);
}

// The virtual key of the last key of a chord, to see it arrive; 0 when
// the program does not see that key itself.
int VirtualKeyOf(const std::string& chord) {
  const size_t plus = chord.rfind('+');
  const std::string key = plus == std::string::npos || chord.size() == 1 ? chord : chord.substr(plus + 1);
  if (key.size() == 1) return std::toupper(static_cast<unsigned char>(key[0]));
  if (key == "Escape") return VK_ESCAPE;
  if (key == "F8") return VK_F8;
  if (key == "F6") return VK_F6;
  if (key == "KP_Add") return VK_ADD;
  return 0;
}

// A modal dialog (the symbol's block chooser) runs its own loop: its answer
// comes from a timer that loop runs, as real keys once the focus has left
// the main window.
struct DialogAnswer {
  static inline XInput* x = nullptr;
  static inline HWND frame = nullptr;
  static inline std::string keys;
  static inline UINT_PTR timer = 0;
  static inline int ticks = 0;
  static inline bool away = false;  // the focus has left the main window
  static void Check(HWND, UINT, UINT_PTR, DWORD) {
    HWND top = GetFocus();
    while (top && (GetWindowLongPtr(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
    if (keys.empty()) return;
    if (!top || top == frame) {
      // Back in the main window: the dialog has been answered.
      if (away) keys.clear();
      away = false;
      ticks = 0;
      return;
    }
    away = true;
    // Keys sent before the server gives the dialog its focus would go to
    // the main window, which the dialog blocks: they go again until the
    // dialog has taken them.
    if (ticks++ % 50 != 10) return;
    std::istringstream chords(keys);
    for (std::string chord; chords >> chord;) x->Key(chord);
  }
};

class ScreenFeedback : public AppFixture {
 protected:
  void SetUp() override {
    // The colours of a new installation: a white sheet, marked objects red.
    extraIni =
        "zoom_in_factor=2\r\nzoom_out_factor=0.5\r\n[Colors]\r\nbackground=0xFFFFFF\r\nselected=0x0000FF\r\n"
        "[Constructing]\r\nmodifyColor=0xFF8000\r\n"
        "[TextInfo]\r\nfontName=SIMP_SLO\r\ntype=0\r\nheight=12\r\ncharWidth=100\r\ndist=15\r\nprop=1\r\n";
    AppFixture::SetUp();
  }
  void TearDown() override {
    if (DialogAnswer::timer) KillTimer(nullptr, DialogAnswer::timer);
    DialogAnswer::x = nullptr;
    AppFixture::TearDown();
  }

  HWND Frame() const { return application->Frame()->GetHandle(); }

  void Locate() {
    view = dynamic_cast<VexaView*>(CurrentDrawingView());
    ASSERT_NE(view, nullptr);
    RECT client{};
    GetClientRect(view->GetHandle(), &client);
    width = client.right;
    height = client.bottom;
    origin = POINT{0, 0};
    ClientToScreen(view->GetHandle(), &origin);
  }

  // ---- Input, each waited for until the program has taken it ----

  void PointerTo(POINT screen) {
    POINT now{};
    GetCursorPos(&now);
    x.MoveTo(screen.x, screen.y);
    if (now.x != screen.x || now.y != screen.y) {
      WaitUntil([&] {
        POINT at{};
        GetCursorPos(&at);
        return at.x == screen.x && at.y == screen.y;
      });
    }
    Settle(std::chrono::milliseconds(10));
  }
  POINT OnScreen(POINT client) const { return {origin.x + client.x, origin.y + client.y}; }
  // Presses and releases a key or button (virtual key vk; 0: one the
  // program does not see) and waits until the program has seen both.
  template <class Press>
  void PressAndRelease(int vk, Press press) {
    if (vk) GetAsyncKeyState(vk);  // forgets earlier presses
    press();
    bool pressed = false;
    if (vk) {
      WaitUntil([&] {
        const SHORT state = GetAsyncKeyState(vk);
        pressed = pressed || (state & 1);
        return pressed && !(state & 0x8000);
      });
    }
    Settle();
  }
  void ClickScreen(POINT screen) {
    PointerTo(screen);
    PressAndRelease(VK_LBUTTON, [&] { x.Click(1); });
  }
  void Key(const std::string& chord) {
    PressAndRelease(VirtualKeyOf(chord), [&] { x.Key(chord); });
  }
  // Keys the program may not see (a menu's, a pop-up editor's): given time.
  void Keys(const std::string& chords) {
    std::istringstream in(chords);
    for (std::string chord; in >> chord;) {
      x.Key(chord);
      Settle(std::chrono::milliseconds(120));
    }
  }

  CommandGroup* Running() const {
    for (CommandGroupList* list = application->CommandLists().Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (group->RunningCommand()) return group;
    return nullptr;
  }
  void WaitForCommand() { EXPECT_TRUE(WaitUntil([&] { return Running() != nullptr; })) << "no command started"; }
  // Escape until no command runs; a dialog that a step back opens again
  // (the symbol's chooser) is cancelled too.
  bool EndCommands() {
    DialogAnswer::keys = "Escape";
    DialogAnswer::away = false;
    for (int i = 0; i < 6 && Running(); ++i) Key("Escape");
    DialogAnswer::keys.clear();
    return Running() == nullptr;
  }

  CommandGroup* GroupOf(int id) const {
    for (CommandGroupList* list = application->CommandLists().Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        for (CommandStencil* stencil = group->Stencils().Head(); stencil; stencil = stencil->Next())
          if (static_cast<int>(stencil->GetId()) == id) return group;
    return nullptr;
  }
  static int PlaceInGroup(const CommandGroup& group, int id) {
    int place = 0;
    for (CommandStencil* stencil = group.Stencils().Head(); stencil; stencil = stencil->Next(), ++place)
      if (static_cast<int>(stencil->GetId()) == id) return place;
    return -1;
  }
  static POINT Centre(const owl::TGadget& gadget, HWND owner) {
    const owl::TRect& r = gadget.GetBounds();
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(owner, &p);
    return p;
  }
  // The palette button of the command's group, on the screen.
  POINT ButtonOnScreen(int id) {
    CommandGroup* group = GroupOf(id);
    for (owl::TWindow* window : application->PaletteColumn()->GetChildren()) {
      auto* panel = dynamic_cast<CommandPanel*>(window);
      for (int i = 0; group && panel && i < panel->NumGadgets(); ++i) {
        auto* button = dynamic_cast<CommandButton*>(panel->GadgetAt(i));
        if (button && button->Group() == group) return Centre(*button, panel->GetHandle());
      }
    }
    ADD_FAILURE() << "no palette button for " << id;
    return {0, 0};
  }

  void Do(const Step& step) {
    switch (step.kind) {
      case Step::Key:
        Key(step.keys);
        break;
      case Step::Keys:
        Keys(step.keys);
        break;
      case Step::Menu:
        Keys(step.keys);
        WaitForCommand();
        break;
      case Step::Type:
        x.Type(step.keys);
        Settle(std::chrono::milliseconds(120));
        break;
      case Step::PopupOk: {
        HWND top = GetFocus();
        while (top && (GetWindowLongPtr(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
        auto* popup = dynamic_cast<ButtonedWindow*>(owl::TWindow::FromHandle(top));
        ASSERT_TRUE(popup && !popup->Buttons().empty()) << "no pop-up has the focus";
        const owl::TRect& ok = popup->Buttons()[0]->Rect();  // window coordinates
        RECT whole{};
        GetWindowRect(top, &whole);
        ClickScreen({whole.left + (ok.left + ok.right) / 2, whole.top + (ok.top + ok.bottom) / 2});
        break;
      }
      case Step::Click:
        ClickScreen(OnScreen(step.at));
        break;
      case Step::Move:
        PointerTo(OnScreen(step.at));
        cursor = step.at;
        break;
      case Step::Select:
        ASSERT_EQ(Running(), nullptr);
        ClickScreen(OnScreen(step.at));
        ASSERT_FALSE(view->marked.IsEmpty()) << "nothing marked at " << step.at.x << "," << step.at.y;
        break;
      case Step::Palette:
        // The button starts its group's current command.
        ASSERT_TRUE(GroupOf(step.id) && GroupOf(step.id)->CurrentStencil());
        ASSERT_EQ(static_cast<int>(GroupOf(step.id)->CurrentStencil()->GetId()), step.id);
        ClickScreen(ButtonOnScreen(step.id));
        break;
      case Step::Flyout: {
        // Held past the palette's hold time, the button opens its flyout.
        PointerTo(ButtonOnScreen(step.id));
        x.Press(1);
        ASSERT_TRUE(WaitUntil([] { return StencilPanel::Open() != nullptr; })) << "no flyout";
        x.Release(1);
        Settle();
        StencilPanel* flyout = StencilPanel::Open();
        ASSERT_NE(flyout, nullptr) << "the flyout closed";
        const int place = PlaceInGroup(*GroupOf(step.id), step.id);
        ASSERT_TRUE(place >= 0 && place < flyout->NumGadgets());
        ClickScreen(Centre(*flyout->GadgetAt(place), flyout->GetHandle()));
        break;
      }
      case Step::Snap: {
        HWND owner = nullptr;
        owl::TGadget* button = nullptr;
        for (owl::TWindow* window : application->PaletteColumn()->GetChildren()) {
          auto* gadgets = dynamic_cast<owl::TGadgetWindow*>(window);
          if (owl::TGadget* found = gadgets ? gadgets->GadgetWithId(step.id) : nullptr) {
            button = found;
            owner = window->GetHandle();
          }
        }
        ASSERT_NE(button, nullptr) << "no snap-mode button " << step.id;
        ClickScreen(Centre(*button, owner));
        break;
      }
      case Step::Answer:
        DialogAnswer::keys = step.keys;
        break;
      case Step::NewDrawing: {
        // The size dialog takes the default size.
        const size_t drawings = application->GetDocManager()->GetDocList().size();
        DialogAnswer::keys = "Return";
        Key("ctrl+n");
        EXPECT_TRUE(WaitUntil([&] { return application->GetDocManager()->GetDocList().size() == drawings + 1; }));
        break;
      }
      case Step::NextWindow: {
        HWND before = CurrentDrawingView() ? CurrentDrawingView()->GetHandle() : nullptr;
        Key("ctrl+F6");
        EXPECT_TRUE(WaitUntil([&] { return CurrentDrawingView() && CurrentDrawingView()->GetHandle() != before; }));
        break;
      }
      case Step::Scroll: {
        const int bar = GetSystemMetrics(SM_CYHSCROLL);
        ClickScreen(OnScreen({width * 3 / 4, height + bar / 2}));
        break;
      }
    }
    Locate();
  }

  // ---- What the screen shows ----

  Image Shown() { return server.Pixels(origin.x, origin.y, width, height); }
  Image Drawn() {
    HDC dc = GetDC(view->GetHandle());
    Image image = ReadPixels(dc, RECT{0, 0, width, height});
    ReleaseDC(view->GetHandle(), dc);
    return image;
  }
  Image BackBitmap() {
    owl::TMemoryDC memory(*view->GetBackBitmap());
    return ReadPixels(memory, RECT{0, 0, width, height});
  }
  std::string Differences(const Image& a, const Image& b) const {
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    int count = 0;
    RECT box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (a[At(x, y)] != b[At(x, y)]) {
          ++count;
          box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                 std::max<LONG>(box.bottom, y)};
        }
    if (count == 0) return "";
    std::ostringstream text;
    text << count << " pixels differ within (" << box.left << "," << box.top << ")-(" << box.right << ","
         << box.bottom << ")";
    return text.str();
  }
  size_t At(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); }

  // What the server shows once it has caught up, two grabs alike; then it
  // must be the window's own pixels. The window is read only after the
  // grabs, so that reading it cannot change what the screen shows.
  Image ShownWhenSettled() {
    Settle(std::chrono::milliseconds(30));
    Image shown = Shown();
    const auto end = Clock::now() + std::chrono::milliseconds(2000);
    for (;;) {
      Settle(std::chrono::milliseconds(20));
      Image again = Shown();
      if (again == shown || Clock::now() > end) break;
      shown = std::move(again);
    }
    EXPECT_EQ(Differences(shown, Drawn()), "") << "the screen does not show what the window drew";
    return shown;
  }

  // Pixels of the cursor's row and column that the crosshair left as they
  // were; a pixel is excused where another figure passes next to it, and
  // next to the cursor, where the snap mark and the preview meet the lines.
  int CrosshairGaps(const Image& shown, const Image& back, const RECT& along) const {
    auto inverted = [&](int x, int y) {
      const bool excused = x >= along.left && x <= along.right && y >= along.top && y <= along.bottom;
      return excused || shown[At(x, y)] == (back[At(x, y)] ^ 0xFFFFFFu);
    };
    auto changed = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < width && y < height && shown[At(x, y)] != back[At(x, y)];
    };
    constexpr int kAtCursor = 8;
    int gaps = 0;
    for (int x = 0; x < width; ++x) {
      if (std::abs(x - cursor.x) <= kAtCursor || inverted(x, cursor.y)) continue;
      bool near = false;
      for (int dx = -1; dx <= 1; ++dx) near = near || changed(x + dx, cursor.y - 1) || changed(x + dx, cursor.y + 1);
      gaps += near ? 0 : 1;
    }
    for (int y = 0; y < height; ++y) {
      if (std::abs(y - cursor.y) <= kAtCursor || inverted(cursor.x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy) near = near || changed(cursor.x - 1, y + dy) || changed(cursor.x + 1, y + dy);
      gaps += near ? 0 : 1;
    }
    return gaps;
  }
  int PreviewPixels(const Image& shown, const Image& back) const {
    int count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (std::abs(x - cursor.x) > 3 && std::abs(y - cursor.y) > 3 && shown[At(x, y)] == (back[At(x, y)] ^ 0xFFFFFFu))
          ++count;
    return count;
  }

  void ExpectFeedbackShown(const Row& row) {
    const Image shown = ShownWhenSettled();
    const Image back = BackBitmap();
    if (row.crosshair) {
      EXPECT_EQ(CrosshairGaps(shown, back, row.alongCrosshair), 0) << "the crosshair is not whole";
    }
    if (row.preview) {
      EXPECT_GE(PreviewPixels(shown, back), kPreviewPixels) << "no preview";
    }
  }
  void ExpectNothingLeft() {
    const Image shown = ShownWhenSettled();
    InvalidateRect(view->GetHandle(), nullptr, TRUE);
    UpdateWindow(view->GetHandle());
    EXPECT_EQ(Differences(shown, Drawn()), "") << "the screen is not the window's full repaint";
  }

  void Run(const Row& row) {
    SCOPED_TRACE(row.name);
    Locate();
    // Whatever an earlier row left running goes first.
    EndCommands();
    for (const Step& step : row.steps) {
      Do(step);
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_NE(Running(), nullptr) << "no command runs";
    ExpectFeedbackShown(row);
    if (row.ending == Ending::Click) ClickScreen(OnScreen(cursor));
    EXPECT_TRUE(EndCommands()) << "Escape did not end the command";
    ExpectNothingLeft();
  }

  void AddObjects() {
    auto* doc = dynamic_cast<VexaDoc*>(view->document);
    ASSERT_NE(doc, nullptr);
    XBlock* top = doc->OwnBlocks()->First();
    auto world = [&](POINT p) { return view->ScreenToWorld(owl::TPoint(p.x, p.y)); };
    for (auto [from, to] : {std::pair{kA1, kA2}, {kB1, kB2}, {kC1, kC2}, {kD1, kD2}})
      top->Add(std::make_unique<DLine>(world(from), world(to)));
    auto text = std::make_unique<DText>();
    text->refPoint = world(kText);
    text->height = 12;
    text->charWidth = 100;
    text->spacing = 15;
    text->SetFontName("SIMP_SLO");
    text->fontElement = ObtainFontElement(text->fontName);
    text->text.Assign("VEXA");
    top->Add(std::move(text));
    XBlock* block = doc->masterList.EnsureOwnLibrary().NewBlock("ZNAK");
    block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(20, 20)));
    block->Add(std::make_unique<DLine>(VPt(0, 20), VPt(20, 0)));
    view->reRender = true;
    InvalidateRect(view->GetHandle(), nullptr, TRUE);
    Settle();
  }

  XInput x;
  XScreen server;  // what the X server shows
  VexaView* view = nullptr;
  POINT origin{};
  int width = 0;
  int height = 0;
  POINT cursor{};
};

// Run by the test below in a process of its own on a test X server.
TEST_F(ScreenFeedback, DISABLED_CommandsOnARealScreen) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by CrosshairRubberBandsAndPreviewsShowWhole";
  ASSERT_TRUE(x.Ok() && server.Ok());
  StartLocal();
  ASSERT_TRUE(platform::WaitUntilOnScreen(Frame(), 10000));
  Settle(std::chrono::milliseconds(200));
  DialogAnswer::x = &x;
  DialogAnswer::frame = Frame();
  DialogAnswer::timer = SetTimer(nullptr, 0, 20, &DialogAnswer::Check);
  // A new drawing from the keyboard, as a user starts.
  Do(WindowStep(Step::NewDrawing));
  ASSERT_NO_FATAL_FAILURE(Locate());
  ASSERT_EQ(GetFocus(), view->GetHandle());
  AddObjects();
  for (const Row& row : Table()) Run(row);
}

TEST(ScreenFeedbackOnRealX, CrosshairRubberBandsAndPreviewsShowWhole) {
  XvfbServer server("1280x1024x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run = real_x::RunTestOnDisplay(
      server.Display(), "ScreenFeedback.DISABLED_CommandsOnARealScreen",
      {},
      std::chrono::seconds(300));
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace
}  // namespace screen_feedback_test
