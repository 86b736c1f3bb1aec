// Steps in the drawing window: opening, saving and closing the drawing,
// drawing lines, marking, copy and paste, delete and undo, the symbol
// command, and making blocks of the marked objects.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "document/vexa_doc.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_symbol.h"
#include "platform/owl/doc_manager.h"
#include "shell/vexa_view.h"
#include "fuzz/sequences/steps.h"

namespace sequences {
namespace {

namespace sim = platform::simulated;

constexpr UINT kJoinIntoBlock = 627;
constexpr UINT kBreakBlock = 628;

bool HasDrawing(StepContext& context) { return DrawingView(context) != nullptr; }
bool NoDrawing(StepContext& context) { return context.session.Documents().empty(); }
bool HasMarked(StepContext& context) {
  VexaView* view = DrawingView(context);
  return view && !view->marked.IsEmpty();
}

// A point of the sheet on a coarse grid, so that clicks meet objects and
// each other's points now and then.
POINT SheetPoint(StepContext& context, VexaView& view) {
  const BoundingBox sheet = view.Sheet();
  const double x = sheet.min.x + (sheet.max.x - sheet.min.x) * (1 + context.Below(8)) / 9;
  const double y = sheet.min.y + (sheet.max.y - sheet.min.y) * (1 + context.Below(6)) / 7;
  char text[48];
  std::snprintf(text, sizeof text, " (%.0f, %.0f)", x, y);
  context.Say(text);
  return ScreenPoint(view, x, y);
}

// The live members of the shown block.
std::vector<DObject*> LiveMembers(VexaView& view) {
  std::vector<DObject*> live;
  if (!view.shownBlock) return live;
  for (DObject* member = view.shownBlock->First(); member; member = member->Next())
    if (member->IsLive()) live.push_back(member);
  return live;
}

// Keys for the drawing window go where the focus is once the user has
// given it to the window (a window that keeps the focus, as an open cell
// editor does, takes them).
void ViewKey(StepContext& context, VexaView& view, const char* key, const char* text = "",
             const char* modifier = nullptr) {
  context.session.Focus(view.GetHandle());
  context.session.Key(view.GetHandle(), key, text, modifier);
}

void Escape(StepContext& context, VexaView& view) { ViewKey(context, view, "Esc", "\x1b"); }

// ---- Drawings ----

void OpenDrawing(StepContext& context) {
  UserSession& session = context.session;
  const bool saved = std::filesystem::exists(context.savedPath);
  // Mostly the starting drawing, which has groups, blocks and pages.
  const int pick = context.Below(10);
  if (pick < 7 || (pick < 9 && !saved)) {
    context.Say("File Open: the starting drawing");
    session.ChooseFile(context.seedPath);
    session.Command(owl::CM_FILEOPEN);
  } else if (pick == 9) {
    context.Say("File New");
    session.Command(owl::CM_FILENEW);
  } else {
    context.Say("File Open: the saved drawing");
    session.ChooseFile(context.savedPath);
    session.Command(owl::CM_FILEOPEN);
  }
  session.ChooseFile("");
}

void CloseDrawing(StepContext& context) {
  context.Say("File Close");
  context.session.Command(owl::CM_FILECLOSE);
}

void SaveDrawing(StepContext& context) {
  UserSession& session = context.session;
  // A file that is there would make the dialog ask whether to replace it.
  std::error_code ignored;
  std::filesystem::remove(context.savedPath, ignored);
  session.ChooseFile(context.savedPath);
  context.Say("File Save As");
  session.Command(owl::CM_FILESAVEAS);
  if (context.Chance(50)) {
    context.Say(", File Close, File Open of the saved file");
    session.Command(owl::CM_FILECLOSE);
    session.Command(owl::CM_FILEOPEN);
  }
  session.ChooseFile("");
}

// ---- Objects ----

void DrawLine(StepContext& context) {
  VexaView& view = *DrawingView(context);
  UserSession& session = context.session;
  context.Say("T, click");
  ViewKey(context, view, "T", "t");
  session.Click(view.GetHandle(), SheetPoint(context, view));
  context.Say(", click");
  session.Click(view.GetHandle(), SheetPoint(context, view));
  if (context.Chance(70)) {
    context.Say(", Esc");
    Escape(context, view);
  }
}

void Mark(StepContext& context) {
  VexaView& view = *DrawingView(context);
  UserSession& session = context.session;
  const std::vector<DObject*> live = LiveMembers(view);
  switch (context.Below(live.empty() ? 2 : 5)) {
    case 0:
      context.Say("Ctrl+A");
      ViewKey(context, view, "Ctrl+A", "", "Control");
      break;
    case 1:
      context.Say("click beside everything");
      session.Click(view.GetHandle(), POINT{2, 2});
      break;
    default: {
      // A symbol now and then: its pop-up has the block's row.
      std::vector<DObject*> symbols;
      for (DObject* object : live)
        if (dynamic_cast<DSymbol*>(object)) symbols.push_back(object);
      const bool symbol = !symbols.empty() && context.Chance(30);
      const std::vector<DObject*>& among = symbol ? symbols : live;
      const size_t index = static_cast<size_t>(context.Below(static_cast<int>(among.size())));
      const bool shift = context.Chance(40);
      context.Say(std::string(shift ? "Shift+click" : "click") + " on " + (symbol ? "symbol " : "member ") +
                  std::to_string(index));
      session.Click(view.GetHandle(), PickPoint(view, *among[index]), sim::Button::Left, shift ? MK_SHIFT : 0);
      break;
    }
  }
}

void PressEscape(StepContext& context) {
  context.Say("Esc");
  Escape(context, *DrawingView(context));
}

void Delete(StepContext& context) {
  context.Say("Del");
  VexaView& view = *DrawingView(context);
  ViewKey(context, view, "Del");
}

void Undo(StepContext& context) {
  context.Say("Alt+Backspace");
  VexaView& view = *DrawingView(context);
  ViewKey(context, view, "Alt+Backspace", "", "Alt");
}

void Copy(StepContext& context) {
  VexaView& view = *DrawingView(context);
  const bool cut = context.Chance(30);
  context.Say(cut ? "Ctrl+X" : "Ctrl+C");
  ViewKey(context, view, cut ? "Ctrl+X" : "Ctrl+C", "", "Control");
}

void Paste(StepContext& context) {
  VexaView& view = *DrawingView(context);
  UserSession& session = context.session;
  context.Say("Ctrl+V");
  ViewKey(context, view, "Ctrl+V", "", "Control");
  switch (context.Below(3)) {
    case 0:
      context.Say(", placed by a click");
      session.MoveMouse(view.GetHandle(), SheetPoint(context, view));
      session.Click(view.GetHandle(), SheetPoint(context, view));
      break;
    case 1:
      context.Say(", Esc");
      Escape(context, view);
      break;
    default:
      context.Say(", left following the cursor");
      break;
  }
}

// ---- Blocks ----

// The symbol command: the chooser opens at once (and again after a
// cancelled point); the symbol follows the cursor until a click places it.
void PlaceSymbols(StepContext& context) {
  VexaView& view = *DrawingView(context);
  UserSession& session = context.session;
  context.Say("Y");
  ViewKey(context, view, "Y", "y");
  const int clicks = context.Below(3);
  for (int i = 0; i < clicks; ++i) {
    if (context.Chance(30)) {
      const char* keys[] = {"\t", "+", "*", "x"};
      const char* names[] = {"Tab", "+", "*", "X"};
      const int key = context.Below(4);
      context.Say(std::string(", ") + names[key]);
      ViewKey(context, view, names[key], keys[key]);
    }
    context.Say(", click");
    session.Click(view.GetHandle(), SheetPoint(context, view));
  }
  switch (context.Below(3)) {
    case 0:
      context.Say(", Esc");
      Escape(context, view);
      break;
    case 1:
      context.Say(", Esc, Esc");
      Escape(context, view);
      Escape(context, view);
      break;
    default:
      context.Say(", left running");
      break;
  }
}

// "a" names the marked objects as a new block that a symbol places.
void MakeSymbol(StepContext& context) {
  VexaView& view = *DrawingView(context);
  static int made = 0;
  const std::string name = context.Chance(20) ? "ZNAK" : "BLOK" + std::to_string(++made % 4);
  context.Say("A, name " + name);
  ViewKey(context, view, "A", "a");
  // The name pop-up has the focus; its row takes the typing.
  HWND focus = GetFocus();
  if (!focus) return;
  context.session.Key(focus, "F2");
  HWND editor = GetFocus();
  if (!editor || editor == focus) return;
  context.session.Type(editor, name);
  // Enter takes the name and closes the pop-up.
  context.session.Key(editor, "Return", "\r");
}

void JoinOrBreakBlock(StepContext& context) {
  const bool join = context.Chance(50);
  context.Say(join ? "join into a block" : "break blocks");
  context.session.Command(join ? kJoinIntoBlock : kBreakBlock);
}

const StepKind kDrawingSteps[] = {
    {"open a drawing", 12, NoDrawing, OpenDrawing},
    {"close the drawing", 2, HasDrawing, CloseDrawing},
    {"save the drawing", 2, HasDrawing, SaveDrawing},
    {"draw a line", 4, HasDrawing, DrawLine},
    {"mark", 10, HasDrawing, Mark},
    {"escape", 4, HasDrawing, PressEscape},
    {"delete", 5, HasDrawing, Delete},
    {"undo", 5, HasDrawing, Undo},
    {"copy", 4, HasDrawing, Copy},
    {"paste", 5, HasDrawing, Paste},
    {"place symbols", 5, HasDrawing, PlaceSymbols},
    {"make a block", 2, HasMarked, MakeSymbol},
    {"join or break blocks", 2, HasMarked, JoinOrBreakBlock},
};

}  // namespace

std::span<const StepKind> DrawingSteps() { return kDrawingSteps; }

}  // namespace sequences
