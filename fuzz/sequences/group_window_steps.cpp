// Steps in the groups windows (one or two on the drawing): rows added and
// deleted, names and values edited in the cells' editors, cleared, left
// open or cancelled, the box "Popravi elemente" switched, rows moved.
#include <string>
#include <vector>

#include "dialogs/group_lists.h"
#include "dialogs/group_window.h"
#include "document/vexa_doc.h"
#include "platform/win/winctrl.h"
#include "platform/win/windlg.h"
#include "shell/vexa_view.h"
#include "fuzz/sequences/steps.h"

namespace sequences {
namespace {

namespace sim = platform::simulated;

// The command id that OpenWindow sends through the session, as the menu item would, to open a
// groups window.
constexpr UINT kGroupsWindow = 751;

// Collects the open groups windows of the session's current document. Windows of other documents
// are left out, and so are those with no handle, so the predicates below and the pickers only ever
// see live windows of this drawing.
std::vector<GroupWindow*> Windows(StepContext& context) {
  std::vector<GroupWindow*> windows;
  VexaDoc* doc = context.session.Document();
  for (GroupWindow* window : OpenGroupWindows())
    if (&window->Document() == doc && window->GetHandle()) windows.push_back(window);
  return windows;
}

// Opening is offered only while a drawing view exists and fewer than two windows are open. That
// keeps the count the pickers choose from at one or two.
bool CanOpen(StepContext& context) { return DrawingView(context) && Windows(context).size() < 2; }
bool AnyOpen(StepContext& context) { return !Windows(context).empty(); }
// True when any of the document's windows has an editor open in either list. The editor step is
// offered only then, so the filtered list that UseEditor picks from is never empty.
bool AnyEditor(StepContext& context) {
  for (GroupWindow* window : Windows(context))
    if (window->LeftList()->EditorOpen() || window->RightList()->EditorOpen()) return true;
  return false;
}

// Draws an index below the window count and logs it one-based, so with two windows a draw of 1
// logs "window 2: ". The vector is indexed unchecked, so callers rely on the step predicates to
// guarantee at least one window.
GroupWindow& Pick(StepContext& context, const std::vector<GroupWindow*>& windows) {
  const int index = context.Below(static_cast<int>(windows.size()));
  context.Say("window " + std::to_string(index + 1) + ": ");
  return *windows[static_cast<size_t>(index)];
}

GroupWindow& PickWindow(StepContext& context) { return Pick(context, Windows(context)); }

// The buttons sit under the window returned by Buttons(), so the control is looked up by id under
// that handle and not under the groups window itself.
HWND Button(GroupWindow& window, int id) { return GetDlgItem(window.Buttons().GetHandle(), id); }

// Clicks the button's centre in its own client coordinates; for example, an 80 by 24 button is
// clicked at (40, 12).
void ClickButton(StepContext& context, GroupWindow& window, int id) {
  RECT rect{};
  HWND button = Button(window, id);
  GetClientRect(button, &rect);
  context.session.Click(button, POINT{rect.right / 2, rect.bottom / 2});
}

// A row shown in the list, or the one just past the last.
int ShownRow(StepContext& context, GroupLB& list) {
  // The visible row count is the lesser of the rows from the top index to the end and the rows
  // that fit the client height. If kRowHeight were 20, a 100-pixel client fits 5, so with 10 rows
  // and top index 4 the count is min(6, 5) = 5.
  RECT client{};
  GetClientRect(list.GetHandle(), &client);
  const int shown = std::min(list.GetCount() - list.GetTopIndex(), static_cast<int>(client.bottom) / GroupLB::kRowHeight);
  // A negative count is clamped to zero so Below always gets at least 1. The extra 1 lets the draw
  // pick the row just past the last one shown, 0 to 5 in the example above.
  return context.Below(std::max(shown, 0) + 1);
}

// Rows count from the list's top visible row, and y is the row's vertical middle; with kRowHeight
// 20, row 2 gives y = 50.
POINT RowPoint(int row, int x) { return POINT{x, row * GroupLB::kRowHeight + GroupLB::kRowHeight / 2}; }

void OpenWindow(StepContext& context) {
  context.Say("Skupine... (751)");
  context.session.Command(kGroupsWindow);
}

void CloseWindow(StepContext& context) {
  GroupWindow& window = PickWindow(context);
  context.Say("Zapri");
  ClickButton(context, window, ButtonWindow::kClose);
}

// Half the time the Add button is used, otherwise Ins in the grid. The grid is focused before the
// key because keys go to the focused window.
void AddGroup(StepContext& context) {
  GroupWindow& window = PickWindow(context);
  if (context.Chance(50)) {
    context.Say("Dodaj");
    ClickButton(context, window, ButtonWindow::kAdd);
  } else {
    context.Say("Ins in the grid");
    context.session.Focus(window.Grid().GetHandle());
    context.session.Key(window.Grid().GetHandle(), "Ins");
  }
}

// A right click on a cell opens its editor; a left click does when no
// editor is open.
void ClickCell(StepContext& context) {
  const std::vector<GroupWindow*> windows = Windows(context);
  // With a cell editor open in one of two windows the user mostly turns
  // to the other one, often to the same cell: comparing the two.
  GroupWindow* edited = nullptr;
  // If both windows have a grid editor open, the later one in the list becomes the edited window.
  for (GroupWindow* window : windows)
    if (window->Grid().EditorOpen()) edited = window;
  // Comparing needs an edited window and exactly two windows. Then 70% of the time the other
  // window is used instead of a random pick.
  const bool compare = edited && windows.size() == 2 && context.Chance(70);
  // The other window's index is 1 when the first window is the edited one, else 0. It matters only
  // when compare holds.
  const size_t other = windows[0] == edited ? 1 : 0;
  if (compare) context.Say("window " + std::to_string(other + 1) + ": ");
  GroupWindow& window = compare ? *windows[other] : Pick(context, windows);
  GroupPropLB& grid = window.Grid();
  int row = ShownRow(context, grid);
  int column = context.Below(static_cast<int>(grid.Columns().size()));
  if (compare && context.Chance(60)) {
    // The edited grid's absolute selection is made relative to this grid's top index. For example,
    // selected row 7 with top index 3 gives row 4 here, which lands on the same cell only if that
    // row is in view in both windows.
    row = edited->Grid().GetSelIndex() - grid.GetTopIndex();
    column = edited->Grid().CurrentColumn();
    context.Say("the other window's cell: ");
  } else if (compare) {
    context.Say("the other window: ");
  }
  // The column's edges are shifted by the horizontal scroll offset so that the click, at their
  // midpoint, hits the column where it is drawn.
  const int left = grid.LeftEdge(column) - grid.ScrollOffset();
  const int right = grid.Columns()[static_cast<size_t>(column)].right - grid.ScrollOffset();
  const bool right_button = context.Chance(70);
  // The log names the row as counted from the top visible row, and the column by its title.
  context.Say(std::string(right_button ? "right" : "left") + " click on row " + std::to_string(row) + ", column " +
              grid.Columns()[static_cast<size_t>(column)].title.CStr());
  context.session.Click(grid.GetHandle(), RowPoint(row, (left + right) / 2),
                        right_button ? sim::Button::Right : sim::Button::Left);
}

void ClickName(StepContext& context) {
  GroupWindow& window = PickWindow(context);
  GroupLB& names = *window.LeftList();
  const int row = ShownRow(context, names);
  const bool right_button = context.Chance(60);
  context.Say(std::string(right_button ? "right" : "left") + " click on name row " + std::to_string(row));
  // x = 20 places the click inside the name list's row; the right button is used 60% of the time.
  context.session.Click(names.GetHandle(), RowPoint(row, 20), right_button ? sim::Button::Right : sim::Button::Left);
}

// What the user does in an open cell or name editor.
void UseEditor(StepContext& context) {
  std::vector<GroupWindow*> withEditor;
  for (GroupWindow* window : Windows(context))
    if (window->LeftList()->EditorOpen() || window->RightList()->EditorOpen()) withEditor.push_back(window);
  GroupWindow& window = Pick(context, withEditor);
  // When both lists of the picked window have an editor open, the name editor is the one used.
  const bool names = window.LeftList()->EditorOpen();
  GroupLB& list = names ? *window.LeftList() : *window.RightList();
  UserSession& session = context.session;
  HWND editor = list.Editor()->GetHandle();
  context.Say(names ? "name editor: " : "cell editor: ");
  // The user clicks into the editor first; keys go where the focus is.
  session.Focus(editor);
  // Eight equal draws: 0, 1 and 7 type a value, so typing comes up three times in eight. Draws 2
  // to 5 are single actions, and draw 6 falls to the default.
  switch (context.Below(8)) {
    case 0:
    case 1:
    case 7: {
      static const char* const kNames[] = {"Nova", "Stara", "Stran 3", "Rdeča"};
      static const char* const kValues[] = {"0", "1", "2,5", "7", "-3", "1e300", "abc"};
      // Name texts go to the name editor and value texts to the cell editor, so cells get numbers,
      // a comma decimal, an exponent and a non-number.
      const std::string text = names ? kNames[context.Below(4)] : kValues[context.Below(7)];
      // The whole text is selected so that Del clears it before typing. The message is sent only
      // while the editor window still exists after the focus step.
      if (IsWindow(editor)) ::SendMessage(editor, EM_SETSEL, 0, -1);
      session.Key(editor, "Del");
      session.Type(editor, text);
      // Half the time the user goes elsewhere before taking the value.
      if (context.Chance(50)) {
        context.Say("type \"" + text + "\"");
        break;
      }
      context.Say("type \"" + text + "\", Enter");
      // Return is sent with its carriage-return character so the editor sees both the key and the
      // character.
      session.Key(editor, "Return", "\r");
      break;
    }
    case 2:
      context.Say("Del, Enter");
      if (IsWindow(editor)) ::SendMessage(editor, EM_SETSEL, 0, -1);
      session.Key(editor, "Del");
      session.Key(editor, "Return", "\r");
      break;
    case 3: context.Say("Esc"); session.Key(editor, "Esc", "\x1b"); break;
    case 4:
      context.Say("Down, Enter");
      session.Key(editor, "Down");
      session.Key(editor, "Return", "\r");
      break;
    case 5: context.Say("F2"); session.Key(editor, "F2"); break;
    default: {
      // The focus moves to the other list, which commits the edit.
      GroupLB& other = names ? *window.RightList() : *window.LeftList();
      context.Say("click on the other list");
      session.Click(other.GetHandle(), RowPoint(0, 10));
      break;
    }
  }
}

void DeleteGroup(StepContext& context) {
  GroupWindow& window = PickWindow(context);
  if (context.Chance(50)) {
    // On the button path a name row is selected first, so that Briši acts on the clicked row; the
    // row drawn may also be the one just past the last.
    const int row = ShownRow(context, *window.LeftList());
    context.Say("click on name row " + std::to_string(row) + ", Briši");
    context.session.Click(window.LeftList()->GetHandle(), RowPoint(row, 20));
    ClickButton(context, window, ButtonWindow::kDelete);
  } else {
    context.Say("Del in the grid");
    // The grid path mirrors AddGroup: focus first, then Del to the grid's handle.
    context.session.Focus(window.Grid().GetHandle());
    context.session.Key(window.Grid().GetHandle(), "Del");
  }
}

void SwitchBox(StepContext& context) {
  GroupWindow& window = PickWindow(context);
  context.Say("click \"Popravi elemente\"");
  // Each click of kApplyToMembers switches the box, so repeated steps alternate its state.
  ClickButton(context, window, ButtonWindow::kApplyToMembers);
}

void MoveRow(StepContext& context) {
  GroupWindow& window = PickWindow(context);
  const bool up = context.Chance(50);
  context.Say(up ? "Premik gor" : "Premik dol");
  // Up and down are equally likely; each click moves the current row by what the window does for
  // that button.
  ClickButton(context, window, up ? ButtonWindow::kUp : ButtonWindow::kDown);
}

// Each entry holds a log name, a weight, a predicate and an action. ChooseStep weighs the entries
// of all tables together, so within this table alone the editor step takes 25 of 55 when every
// step here is possible.
const StepKind kGroupWindowSteps[] = {
    {"open a groups window", 4, CanOpen, OpenWindow},
    {"close a groups window", 2, AnyOpen, CloseWindow},
    {"add a group", 3, AnyOpen, AddGroup},
    {"click a cell", 12, AnyOpen, ClickCell},
    {"click a name", 3, AnyOpen, ClickName},
    {"use a cell editor", 25, AnyEditor, UseEditor},
    {"delete a group", 3, AnyOpen, DeleteGroup},
    {"switch \"Popravi elemente\"", 2, AnyOpen, SwitchBox},
    {"move a row", 1, AnyOpen, MoveRow},
};

}  // namespace

// Exposes the table as a span, which ChooseStep iterates alongside the drawing and pop-up tables.
std::span<const StepKind> GroupWindowSteps() { return kGroupWindowSteps; }

}  // namespace sequences
