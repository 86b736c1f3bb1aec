// Steps in the property pop-ups (the marked objects' and the defaults'),
// with the choosers their rows open, and in the page navigator; and the
// answers of the modal dialogs that any step may open.
#include <string>
#include <vector>

#include "dialogs/obj_group_dialog.h"
#include "dialogs/page_navigator.h"
#include "document/block_choosers/select_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "platform/owl/dialog.h"
#include "platform/win/winctrl.h"
#include "shell/vexa_view.h"
#include "model/blocks/x_block.h"
#include "fuzz/sequences/steps.h"

namespace sequences {
namespace {

namespace sim = platform::simulated;

// Command ids for the marked objects' pop-up and the defaults' pop-up. The first also appears
// among ContextMenu's menu choices.
constexpr UINT kProperties = 635;
constexpr UINT kDefaultProperties = 753;

// Returns the first child of the drawing view that is a PropertyFrame with a live handle and a
// list box, or null when there is no view or no such child. Every pop-up step works on this one
// frame.
PropertyFrame* Popup(StepContext& context) {
  VexaView* view = DrawingView(context);
  if (!view) return nullptr;
  for (owl::TWindow* child : view->GetChildren())
    if (auto* frame = dynamic_cast<PropertyFrame*>(child); frame && frame->GetHandle() && frame->ListBox()) return frame;
  return nullptr;
}

// The navigator counts only when the view's navigator is a TGroupNavigatorFrm and visible; a
// hidden one reads as absent.
TGroupNavigatorFrm* Navigator(StepContext& context) {
  VexaView* view = DrawingView(context);
  auto* navigator = view ? dynamic_cast<TGroupNavigatorFrm*>(view->Navigator()) : nullptr;
  return navigator && navigator->Visible() ? navigator : nullptr;
}

// Both the open step and the context menu step need a drawing with no pop-up yet, so there is
// never a second frame that Popup would ignore.
bool CanOpenPopup(StepContext& context) { return DrawingView(context) && !Popup(context); }
bool PopupOpen(StepContext& context) { return Popup(context) != nullptr; }
// Without an editor, rows can be clicked. With one, PopupEditorOpen takes over, so exactly one of
// the two steps is possible while a pop-up is open.
bool PopupWithoutEditor(StepContext& context) {
  PropertyFrame* frame = Popup(context);
  return frame && !frame->ListBox()->Editor();
}
bool PopupEditorOpen(StepContext& context) {
  PropertyFrame* frame = Popup(context);
  return frame && frame->ListBox()->Editor();
}
bool HasDrawing(StepContext& context) { return DrawingView(context) != nullptr; }
bool NavigatorShown(StepContext& context) { return Navigator(context) != nullptr; }

// Ids 10, 11, 12, 256 and 257 are the same values seed_drawing.cpp gives its groups, so ClickRow
// mostly aims at rows those groups hold.
bool IsHeldRow(int16_t id) {
  switch (id) {
    case 5:    // the groups
    case 10:   // colour
    case 11:   // visibility
    case 12:   // frozen
    case 144:  // a symbol's block
    case 256:  // line width
    case 257:  // line type
      return true;
    default: return false;
  }
}

// The centre of a list box item, at x.
POINT ItemPoint(HWND list, int index, int x) {
  // LB_GETITEMRECT fills the item's rectangle in the list's client coordinates.
  RECT item{};
  ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // A negative x means 3 pixels in from the item's left. y is the item's middle; for example, top
  // 32 and bottom 48 give 40.
  return POINT{x >= 0 ? x : item.left + 3, (item.top + item.bottom) / 2};
}

// A right click on an object marks it and opens the context menu, whose
// "Lastnosti..." shows its pop-up; a symbol's has the block's row.
void ContextMenu(StepContext& context) {
  VexaView& view = *DrawingView(context);
  std::vector<DObject*> live, symbols;
  // Walks the members of the shown block, skipping those that are not live. With no shown block
  // nothing is collected and the step returns without input.
  for (DObject* member = view.shownBlock ? view.shownBlock->First() : nullptr; member; member = member->Next()) {
    if (!member->IsLive()) continue;
    live.push_back(member);
    if (dynamic_cast<DSymbol*>(member)) symbols.push_back(member);
  }
  if (live.empty()) return;
  // When any symbol exists it is chosen half the time, which raises the share of pop-ups that
  // carry the block row.
  const bool symbol = !symbols.empty() && context.Chance(50);
  const std::vector<DObject*>& among = symbol ? symbols : live;
  const int index = context.Below(static_cast<int>(among.size()));
  // kProperties fills three of the five slots, so three draws in five choose it; the other two ids
  // are taken as they stand.
  static constexpr UINT kChoices[] = {kProperties, kProperties, kProperties, 616, 406};
  const UINT choice = kChoices[context.Below(5)];
  context.Say(std::string("right click on ") + (symbol ? "symbol " : "member ") + std::to_string(index) + ", item " +
              std::to_string(choice));
  // The choice is set before the right click because the click itself opens the menu that must be
  // answered.
  context.session.ChooseFromNextMenu(choice);
  context.session.Click(view.GetHandle(), PickPoint(view, *among[static_cast<size_t>(index)]), sim::Button::Right);
  context.session.ChooseFromNextMenu(0);
}

void OpenPopup(StepContext& context) {
  // The marked objects' pop-up needs some; the defaults' is always there.
  const bool defaults = DrawingView(context)->marked.IsEmpty() || context.Chance(25);
  context.Say(defaults ? "Privzete lastnosti (753)" : "Lastnosti (635)");
  context.session.Command(defaults ? kDefaultProperties : kProperties);
}

// A click on a row: on its label part a row that follows a group offers
// the group's value or the own one; on the value the editor opens, which
// for the groups and the symbol rows is a modal chooser.
void ClickRow(StepContext& context) {
  PropertyListBox& list = *Popup(context)->ListBox();
  const int count = list.GetCount();
  // An empty list has no row to click, so the step ends without input.
  if (count <= 0) return;
  // Mostly the rows that hold groups, their values or a block.
  std::vector<int> held;
  for (int i = 0; i < count; ++i)
    if (const PropertyBox* box = list.RowAt(i); box && IsHeldRow(box->Id())) held.push_back(i);
  // When held rows exist they get 75% of the picks, chosen uniformly among themselves; otherwise
  // any row is drawn.
  const int row = !held.empty() && context.Chance(75) ? held[static_cast<size_t>(context.Below(static_cast<int>(held.size())))]
                                                      : context.Below(count);
  PropertyBox* box = list.RowAt(row);
  const bool label = context.Chance(40);
  context.Say(std::string("click on the ") + (label ? "label" : "value") + " of row \"" +
              (box && box->GetName() ? box->GetName() : "") + "\"");
  // Offsets are measured from the name column's width: +10 for the label and +70 for the value.
  // With a width of 120 the clicks land at 130 or 190.
  const int x = list.NameColumnWidth() + (label ? 10 : 70);
  context.session.Click(list.GetHandle(), ItemPoint(list.GetHandle(), row, x));
}

void UsePopupEditor(StepContext& context) {
  PropertyListBox& list = *Popup(context)->ListBox();
  HWND editor = list.Editor()->GetHandle();
  UserSession& session = context.session;
  // The editor is focused first so that the keys below reach it.
  session.Focus(editor);
  switch (context.Below(5)) {
    case 0:
      context.Say("editor: Down, Tab");
      session.Key(editor, "Down");
      session.Key(editor, "Tab", "\t");
      break;
    case 1: {
      static const char* const kValues[] = {"0", "3", "0,25", "1e300"};
      const char* value = kValues[context.Below(4)];
      context.Say(std::string("editor: type \"") + value + "\", Tab");
      // Selecting everything before Del makes the typed value replace the old one; Tab then leaves
      // the editor.
      if (IsWindow(editor)) ::SendMessage(editor, EM_SETSEL, 0, -1);
      session.Key(editor, "Del");
      session.Type(editor, value);
      session.Key(editor, "Tab", "\t");
      break;
    }
    case 2: context.Say("editor: Esc"); session.Key(editor, "Esc", "\x1b"); break;
    case 3: context.Say("editor: Enter"); session.Key(editor, "Return", "\r"); break;
    default: context.Say("editor: F2"); session.Key(editor, "F2"); break;
  }
}

void ClosePopup(StepContext& context) {
  // Both handles are read before any key is sent, since Enter or Esc may close the pop-up and its
  // list.
  HWND frame = Popup(context)->GetHandle();
  HWND list = Popup(context)->ListBox()->GetHandle();
  context.session.Focus(list);
  switch (context.Below(3)) {
    case 0: context.Say("Enter"); context.session.Key(list, "Return", "\r"); break;
    case 1: context.Say("Esc"); context.session.Key(list, "Esc", "\x1b"); break;
    default:
      // The caption button; the pop-up may have closed itself meanwhile.
      context.Say("the OK button");
      // PostMessage only queues the command, and Settle then lets it be handled before the step
      // ends.
      if (IsWindow(frame)) ::PostMessage(frame, WM_COMMAND, PropertyFrame::kOk, 0);
      context.session.Settle();
      break;
  }
}

void OpenNavigator(StepContext& context) {
  context.Say("the page navigator (759)");
  context.session.Command(CM_PAGE_NAVIGATOR);
}

void UseNavigator(StepContext& context) {
  TGroupNavigatorFrm& navigator = *Navigator(context);
  // The navigator's handlers and actions are called directly instead of through clicks. Settle
  // afterwards lets any posted work finish within the step.
  switch (context.Below(7)) {
    case 0: context.Say("next page"); navigator.BtnNextClick(nullptr); break;
    case 1: context.Say("previous page"); navigator.BtnPrevClick(nullptr); break;
    case 2: context.Say("first page"); navigator.BtnFirstClick(nullptr); break;
    case 3: context.Say("new empty page"); navigator.CreateEmptyPageAction->Execute(); break;
    case 4: context.Say("copy of the page"); navigator.CreateCopyPageAction->Execute(); break;
    case 5: context.Say("page sharing the objects"); navigator.CreateReferencePageAction->Execute(); break;
    default: context.Say("closed"); navigator.Close(); break;
  }
  context.session.Settle();
}

// Editor use weighs 60 of this table's 114, so an open editor is mostly worked before rows are
// clicked again.
const StepKind kPopupSteps[] = {
    {"open a property pop-up", 6, CanOpenPopup, OpenPopup},
    {"use the context menu", 5, CanOpenPopup, ContextMenu},
    {"click a pop-up row", 30, PopupWithoutEditor, ClickRow},
    {"use a pop-up editor", 60, PopupEditorOpen, UsePopupEditor},
    {"close a pop-up", 6, PopupOpen, ClosePopup},
    {"show the page navigator", 2, HasDrawing, OpenNavigator},
    {"use the page navigator", 5, NavigatorShown, UseNavigator},
};

// An x of -1 makes ItemPoint click 3 pixels in from the item's left edge.
void ClickItem(StepContext& context, HWND list, int index) { context.session.Click(list, ItemPoint(list, index, -1)); }

// A full click comes first, then the double-click press and its release at the same point. This
// gives the press, release, double-click and release order that a real double click produces.
void DoubleClickItem(StepContext& context, HWND list, int index) {
  const POINT at = ItemPoint(list, index, -1);
  context.session.Click(list, at);
  sim::MouseDoubleClick(list, at, sim::Button::Left);
  sim::MouseRelease(list, at, sim::Button::Left);
  context.session.Settle();
}

int ItemCount(HWND list) { return static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); }

// A dialog without that control gets no click; the button is otherwise clicked at its centre.
void ClickDialogButton(StepContext& context, owl::TDialog& dialog, int id) {
  HWND button = dialog.GetItemHandle(id);
  if (!button) return;
  RECT rect{};
  GetClientRect(button, &rect);
  context.session.Click(button, POINT{rect.right / 2, rect.bottom / 2});
}

// The symbol choosers: a block is selected, perhaps removed with "Izloči",
// then the chooser is left with OK or Cancel.
void AnswerBlockChooser(StepContext& context, SelectBlock& chooser) {
  HWND list = chooser.GetItemHandle(SelectBlock::kList);
  // 40% of the time there are one or two removals, otherwise none.
  const int removals = context.Chance(40) ? 1 + context.Below(2) : 0;
  // The count is read again on each pass because a removal may change it. The loop also stops once
  // the list is empty.
  for (int i = 0; i < removals && ItemCount(list) > 0; ++i) {
    const int index = context.Below(ItemCount(list));
    context.Say(" [chooser: Izloči item " + std::to_string(index) + "]");
    ClickItem(context, list, index);
    ClickDialogButton(context, chooser, SelectBlock::kRemove);
  }
  // An item is selected 85% of the time before leaving, and never when the list is empty.
  if (ItemCount(list) > 0 && context.Chance(85)) {
    const int index = context.Below(ItemCount(list));
    context.Say(" [chooser: item " + std::to_string(index) + "]");
    ClickItem(context, list, index);
  }
  const bool ok = context.Chance(75);
  context.Say(ok ? " [chooser: OK]" : " [chooser: Prekini]");
  ClickDialogButton(context, chooser, ok ? IDOK : IDCANCEL);
}

// The groups chooser: entries move across by double clicks.
void AnswerGroupsChooser(StepContext& context, ObjGroupDialog& chooser) {
  // Between zero and two moves, each from the chosen list or from the full list with equal odds.
  const int moves = context.Below(3);
  for (int i = 0; i < moves; ++i) {
    const bool chosen = context.Chance(50);
    HWND list = chooser.GetItemHandle(chosen ? SelectDialog::ChosenListId : SelectDialog::AllListId);
    // A move whose source list is empty is skipped, which still uses up one of the moves.
    if (ItemCount(list) == 0) continue;
    const int index = context.Below(ItemCount(list));
    context.Say(std::string(" [groups: double click ") + (chosen ? "chosen " : "other ") + std::to_string(index) + "]");
    DoubleClickItem(context, list, index);
  }
  // The groups chooser is confirmed 80% of the time.
  const bool ok = context.Chance(80);
  context.Say(ok ? " [groups: OK]" : " [groups: Cancel]");
  ClickDialogButton(context, chooser, ok ? IDOK : IDCANCEL);
}

}  // namespace

std::span<const StepKind> PopupSteps() { return kPopupSteps; }

// Picks the answer by the dialog's dynamic type. Any dialog other than the two choosers gets
// IDCANCEL sent straight to it, which logs and ends it the same way every time.
void AnswerDialog(StepContext& context, owl::TDialog& dialog) {
  if (auto* chooser = dynamic_cast<SelectBlock*>(&dialog)) {
    AnswerBlockChooser(context, *chooser);
  } else if (auto* groups = dynamic_cast<ObjGroupDialog*>(&dialog)) {
    AnswerGroupsChooser(context, *groups);
  } else {
    context.Say(" [a dialog: Cancel]");
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
}

}  // namespace sequences
