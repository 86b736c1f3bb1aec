// The list of every MDI child that the window menu offers when it cannot
// number them all: the user picks the child to activate.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/owl/frames/mdi.h"
#include "platform/win/dialog_template.h"
#include "platform/win/winctrl.h"
#include "platform/win/windlg.h"

namespace owl {
namespace {

// The list box's control id, used to look it up in ChooserProc.
constexpr int kList = 100;

// Passed to the dialog through its creation parameter: the titles to list and the index to select
// first. It must outlive the modal dialog, as it does in ChooseFromAllChildren.
struct WindowChoice {
  const std::vector<std::string>* titles = nullptr;
  int current = 0;
};

platform::DialogItemTemplate Item(const char* className, const char* text, int id, DWORD style, RECT bounds) {
  platform::DialogItemTemplate item;
  item.className = className;
  item.text = text;
  item.id = id;
  item.style = style | WS_VISIBLE;
  item.bounds = bounds;
  return item;
}

platform::DialogTemplate ChooserTemplate() {
  platform::DialogTemplate dialog;
  dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
  // Bounds are in dialog units, as dialog templates use.
  dialog.bounds = RECT{0, 0, 166, 126};
  dialog.caption = "Izberi okno";
  dialog.font = platform::DialogFont{8, 0, 0, 0, "MS Sans Serif"};
  dialog.items = {
      Item("ListBox", "", kList, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, RECT{6, 6, 160, 100}),
      Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, RECT{30, 106, 80, 120}),
      Item("Button", "Prekini", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, RECT{86, 106, 136, 120}),
  };
  return dialog;
}

INT_PTR ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* choice = reinterpret_cast<const WindowChoice*>(lParam);
      HWND list = GetDlgItem(dialog, kList);
      for (const std::string& title : *choice->titles) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
      }
      SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(choice->current), 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // A double click in the list picks just as OK does. The result is the selected index plus
      // one, so 0 stays free for cancel; picking the third title ends the dialog with 3.
      const bool picked = id == IDOK || (id == kList && HIWORD(wParam) == LBN_DBLCLK);
      if (picked) {
        const LRESULT index = SendMessage(GetDlgItem(dialog, kList), LB_GETCURSEL, 0, 0);
        // With no selection, the dialog stays open.
        if (index != LB_ERR) EndDialog(dialog, index + 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

// Titles are gathered in opened_ order, so title i belongs to opened_[i]. A child without a window
// is listed with an empty title.
void TMDIClient::ChooseFromAllChildren() {
  std::vector<std::string> titles;
  int current = 0;
  for (TMDIChild* child : opened_) {
    char title[256] = {};
    if (child->GetHandle()) GetWindowText(child->GetHandle(), title, sizeof title);
    if (child == GetActiveMDIChild()) current = static_cast<int>(titles.size());
    titles.emplace_back(title);
  }
  // The dialog's result indexes this copy, since opened_ may change while the modal dialog runs.
  // The result is checked against the copy's size, and the picked child is activated only if it is
  // still in opened_.
  std::vector<TMDIChild*> offered = opened_;
  WindowChoice choice{&titles, current};
  const INT_PTR chosen = DialogBoxIndirectParam(nullptr, ChooserTemplate(), GetParent() ? GetParent()->GetHandle() : nullptr,
                                                &ChooserProc, reinterpret_cast<LPARAM>(&choice));
  if (chosen <= 0 || static_cast<size_t>(chosen) > offered.size()) return;
  // The child may have closed while the list was open.
  TMDIChild* child = offered[static_cast<size_t>(chosen - 1)];
  if (std::find(opened_.begin(), opened_.end(), child) != opened_.end()) ActivateChild(child);
}

}  // namespace owl
