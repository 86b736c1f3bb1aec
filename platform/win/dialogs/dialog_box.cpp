// Dialog windows from templates, the dialog class's default handling and
// modal runs.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/toolkit.h"
#include "platform/win/controls/control.h"
#include "platform/win/dialogs/dialog_manager.h"
#include "platform/win/dib.h"
#include "platform/win/window_tree.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::dialogs {
namespace {

// Per-dialog state, kept outside the window and keyed by its handle. EndDialog sets result and
// ended, and the modal loop reads them. The units are the base units the dialog was laid out with,
// and MapDialogRect reuses them.
struct DialogData {
  DLGPROC proc = nullptr;
  INT_PTR result = 0;
  bool ended = false;
  // WM_SETFOCUS gives the focus back to this control when the dialog regains the focus.
  HWND focus = nullptr;  // the control that had the focus last
  // Whatever WM_SETFONT last gave. WM_GETFONT returns it, and each control gets it as the control
  // is created; unlike ownFont it is not freed here.
  HGDIOBJ font = nullptr;
  HFONT ownFont = nullptr;  // made from the template, freed with the dialog
  std::vector<HBITMAP> ownBitmaps;  // of the template's statics, likewise
  std::vector<HICON> ownIcons;
  DialogBaseUnits units = kSystemFontBaseUnits;
  // 0 means none was set. DM_GETDEFID then falls back to the first child that answers
  // DLGC_DEFPUSHBUTTON.
  int defId = 0;
};

// A function-local static, so the map exists on first use. CreateDialogIndirectParam adds an entry
// once the window exists, and WM_NCDESTROY erases it.
std::map<HWND, DialogData>& Dialogs() {
  static std::map<HWND, DialogData> dialogs;
  return dialogs;
}

// The pointer goes stale once the dialog's WM_NCDESTROY erases the entry. Callers therefore look
// it up again after any call that may destroy the window.
DialogData* DataOf(HWND hwnd) {
  auto it = Dialogs().find(hwnd);
  return it == Dialogs().end() ? nullptr : &it->second;
}

// The dialogs running modally, innermost last.
std::vector<HWND>& ModalDialogs() {
  // RunModalLoopOf pushes and removes entries. EndDialog stops the running loop only for the entry
  // at back().
  static std::vector<HWND> modal;
  return modal;
}

// Messages whose answer a dialog procedure returns directly.
bool AnswersDirectly(UINT message) {
  // For these messages a nonzero value from the procedure is the answer itself, such as a brush or
  // an index. For every other message, DefDlgProc turns a nonzero value into TRUE.
  switch (message) {
    case WM_INITDIALOG:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return true;
    default: return false;
  }
}

// Returns the first child, in ChildWindows order, whose WM_GETDLGCODE reports DLGC_DEFPUSHBUTTON,
// or nullptr when no button looks like the default.
HWND DefaultButton(HWND dialog) {
  for (HWND child : ChildWindows(dialog)) {
    if (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return child;
  }
  return nullptr;
}

// The button that currently looks like the default is demoted first. The new id is stored even
// when no control has it, so DM_GETDEFID still reports it.
void SetDefId(HWND dialog, DialogData& data, int id) {
  if (HWND old = DefaultButton(dialog)) SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  data.defId = id;
  HWND button = GetDlgItem(dialog, id);
  // Only an undefault push button is restyled; any other control with this id keeps its style.
  if (button && (SendMessage(button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
}

// Reached from DefDlgProc when the procedure returned 0. A window with no DialogData gets plain
// DefWindowProc.
LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogData* data = DataOf(dialog);
  if (!data) return DefWindowProc(dialog, message, wParam, lParam);
  switch (message) {
    // Closing acts as Cancel. WM_COMMAND IDCANCEL is sent even when no IDCANCEL control exists,
    // with a null lParam, but nothing is sent when that control is disabled.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      int id = data->defId;
      if (!id) {
        HWND button = DefaultButton(dialog);
        id = button ? GetDlgCtrlID(button) : 0;
      }
      // The id goes in the low word and DC_HASDEFID in the high word, so id 1 gives MAKELPARAM(1,
      // DC_HASDEFID). With no default button the answer is 0.
      return id ? MAKELPARAM(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: SetDefId(dialog, *data, static_cast<int>(wParam)); return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means wParam is the control itself. Otherwise a nonzero wParam moves to
      // the previous tab stop and zero to the next.
      HWND to = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (to) SetDialogFocus(dialog, to);
      return 0;
    }
    case WM_SETFOCUS: {
      // The remembered control is used only while it is still a child and enabled; otherwise the
      // focus goes to the first tab stop.
      HWND to = data->focus && IsChild(dialog, data->focus) && IsWindowEnabled(data->focus) ? data->focus
                                                                                           : GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (to) SetDialogFocus(dialog, to);
      return 0;
    }
    case WM_SETFONT:
      // Recorded before DefWindowProc so that WM_GETFONT and the controls created later receive
      // it.
      data->font = reinterpret_cast<HGDIOBJ>(wParam);
      return DefWindowProc(dialog, message, wParam, lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(data->font);
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // WM_CTLCOLORDLG passes through DefDlgProc, so the dialog procedure may choose the brush. A
      // null answer falls back to the button-face brush, and returning 1 marks the background as
      // erased.
      auto brush = reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush ? brush : controls::SystemBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_NCDESTROY: {
      // This is the last message the window gets. Owned images and the font are freed and the
      // entry is erased, after which IsDialog is false for this handle.
      if (data->ownFont) DeleteObject(data->ownFont);
      for (HBITMAP bitmap : data->ownBitmaps) DeleteObject(bitmap);
      for (HICON icon : data->ownIcons) DestroyIcon(icon);
      Dialogs().erase(dialog);
      return DefWindowProc(dialog, message, wParam, lParam);
    }
    default: return DefWindowProc(dialog, message, wParam, lParam);
  }
}

// Child dialogs keep the template's position relative to their parent. Others are offset by the
// owner's client origin, or centred with DS_CENTER: on a 1024x768 screen a 200x100 dialog gets
// left (1024-200)/2 = 412 and top (768-100)/2 = 334.
void PlaceDialog(const DialogTemplate& dialog, HWND owner, RECT& rect) {
  // The size is taken before rect is overwritten below.
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (dialog.style & WS_CHILD) return;
  POINT origin{};
  if (owner) ClientToScreen(owner, &origin);
  if (dialog.style & DS_CENTER) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) GetWindowRect(owner, &area);
    origin = POINT{(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
    rect = RECT{origin.x, origin.y, origin.x + width, origin.y + height};
    return;
  }
  rect = RECT{origin.x + rect.left, origin.y + rect.top, origin.x + rect.right, origin.y + rect.bottom};
}

// Statics that show a bitmap or an icon name it by "#n".
void LoadItemImage(HINSTANCE instance, HWND control, const DialogItemTemplate& item) {
  // The text needs at least "#" and one more character, and the control must be known to the
  // control layer. atoi turns a non-numeric tail into 0.
  if (item.text.size() < 2 || item.text[0] != '#' || !controls::ControlOf<controls::Control>(control)) return;
  int id = std::atoi(item.text.c_str() + 1);
  DWORD kind = item.style & SS_TYPEMASK;
  if (kind == SS_BITMAP) {
    if (HBITMAP bitmap = LoadBitmap(instance, MAKEINTRESOURCE(id))) {
      // The parent dialog's data takes ownership so that WM_NCDESTROY frees the image; the static
      // only shows it.
      if (DialogData* data = DataOf(GetParent(control))) data->ownBitmaps.push_back(bitmap);
      SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    }
  } else if (kind == SS_ICON) {
    if (HICON icon = LoadIcon(instance, MAKEINTRESOURCE(id))) {
      if (DialogData* data = DataOf(GetParent(control))) data->ownIcons.push_back(icon);
      SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
  }
}

}  // namespace

// The class procedure is DefDlgProc, so every WC_DIALOG window passes its messages to the caller's
// DLGPROC first. CS_DBLCLKS lets double clicks arrive.
void RegisterDialogClass() {
  WNDCLASS wndClass;
  wndClass.style = CS_DBLCLKS;
  wndClass.lpfnWndProc = &DefDlgProc;
  wndClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wndClass.lpszClassName = WC_DIALOG;
  RegisterClass(&wndClass);
}

// True from CreateDialogIndirectParam's insert until WM_NCDESTROY.
bool IsDialog(HWND hwnd) { return DataOf(hwnd) != nullptr; }

void SetDialogFocus(HWND dialog, HWND control) {
  if (!control) return;
  // Controls reporting DLGC_HASSETSEL get their whole text selected (0 to -1) before they take the
  // focus.
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
  if (DialogData* data = DataOf(dialog)) data->focus = control;
  SetFocus(control);
}

void RememberFocus(HWND dialog, HWND control) {
  // Stores the control without moving the focus or selecting text; used after WM_INITDIALOG.
  if (DialogData* data = DataOf(dialog)) data->focus = control;
}

OwnerDisabled::OwnerDisabled(HWND owner) {
  // A window inside another cannot own a modal window: its top-level window
  // is the owner that waits. Disabling the inner window would take the
  // modal window it holds out of reach of input with it.
  while (owner && (GetWindowLongPtr(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  // Only an owner that was enabled is disabled and recorded. The destructor therefore re-enables
  // only a window this object disabled.
  if (!owner || !IsWindowEnabled(owner)) return;
  EnableWindow(owner, FALSE);
  disabled_ = owner;
}

OwnerDisabled::~OwnerDisabled() {
  // An owner destroyed during the modal run is skipped.
  if (disabled_ && IsWindow(disabled_)) EnableWindow(disabled_, TRUE);
}

}  // namespace platform::dialogs

using platform::dialogs::DataOf;
using platform::dialogs::DialogData;

// The class procedure of every dialog; the caller's procedure sees each message before the default
// handling does.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogData* data = DataOf(dialog);
  if (data && data->proc) {
    INT_PTR answer = data->proc(dialog, message, wParam, lParam);
    // A nonzero answer ends the handling here; a zero answer to WM_INITDIALOG becomes FALSE, which
    // means the procedure set the focus itself.
    if (answer) return platform::dialogs::AnswersDirectly(message) ? answer : TRUE;
    if (message == WM_INITDIALOG) return FALSE;
  }
  // The procedure may have destroyed the dialog.
  if (!IsWindow(dialog)) return 0;
  // With no procedure, WM_INITDIALOG answers TRUE, so the first tab stop is remembered for the
  // focus.
  if (message == WM_INITDIALOG) return TRUE;
  return platform::dialogs::DefaultDialogHandling(dialog, message, wParam, lParam);
}

// The order is layout, hidden window, font, controls in template order, default button,
// WM_INITDIALOG, then show. Each step that sends messages is followed by a check, because the
// procedure may destroy the window; nullptr is then returned.
HWND CreateDialogIndirectParam(HINSTANCE instance, const platform::DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param) {
  // Base units come from the template's font or the system font. With {8, 16}, a width of 100
  // dialog units is 25 base units, which is 200 pixels.
  platform::DialogBaseUnits units = platform::BaseUnitsOf(dialog);
  RECT rect = platform::DialogUnitsToPixels(dialog.bounds, units);
  platform::dialogs::PlaceDialog(dialog, owner, rect);
  const char* className = dialog.className.empty() ? WC_DIALOG : dialog.className.c_str();
  // The window stays hidden until its controls exist and WM_INITDIALOG has run; the ShowWindow at
  // the end restores WS_VISIBLE.
  DWORD style = dialog.style & ~WS_VISIBLE;
  // A child dialog cannot exist without a parent.
  if ((style & WS_CHILD) && !owner) return nullptr;
  HWND hwnd = CreateWindowEx(dialog.exStyle, className, dialog.caption.c_str(), style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, instance, nullptr);
  if (!hwnd) return nullptr;
  // operator[] creates the entry. It must exist before WM_SETFONT so that DefDlgProc finds the
  // data.
  DialogData& data = platform::dialogs::Dialogs()[hwnd];
  data.proc = proc;
  data.units = units;
  // The template's font goes to the dialog before its controls exist.
  if (dialog.font) {
    LOGFONT logFont = platform::DialogLogFont(*dialog.font);
    data.ownFont = CreateFontIndirect(&logFont);
    SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(data.ownFont), FALSE);
    if (!IsWindow(hwnd)) return nullptr;
  }
  for (const platform::DialogItemTemplate& item : dialog.items) {
    RECT box = platform::DialogUnitsToPixels(item.bounds, units);
    // Every control is forced to WS_CHILD. The id passes through SHORT, so -1 stays -1 and 65535
    // also becomes -1.
    HWND control = CreateWindowEx(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                  box.left, box.top, box.right - box.left, box.bottom - box.top, hwnd,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(static_cast<SHORT>(item.id))),
                                  instance, nullptr);
    if (!control) {
      // A control of a class nobody registered: the dialog cannot be made.
      DestroyWindow(hwnd);
      return nullptr;
    }
    platform::dialogs::LoadItemImage(instance, control, item);
    // The font is re-read through DataOf because creating controls sends messages that may end the
    // dialog.
    if (DialogData* d = DataOf(hwnd); d && d->font) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
  }
  // The template's default button stays the default while another push
  // button shows itself as one for as long as it has the focus.
  if (DialogData* d = DataOf(hwnd); d && !d->defId) {
    if (HWND button = platform::dialogs::DefaultButton(hwnd)) d->defId = GetDlgCtrlID(button);
  }
  // The first tab stop is passed as wParam. A nonzero answer only records it; the focus moves when
  // the dialog next gets WM_SETFOCUS.
  HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  LRESULT setFocus = SendMessage(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hwnd)) return nullptr;
  if (setFocus && first && IsWindow(first)) platform::dialogs::RememberFocus(hwnd, first);
  // Only templates that asked for WS_VISIBLE are shown here; DialogBoxIndirectParam strips the
  // flag and leaves showing to the modal run.
  if (dialog.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  std::optional<platform::DialogTemplate> dialog = platform::LoadDialogTemplate(instance, templateName);
  // Returns nullptr when the template cannot be loaded.
  return dialog ? CreateDialogIndirectParam(instance, *dialog, owner, proc, param) : nullptr;
}

namespace {

// Shows the dialog and runs until it ends.
INT_PTR RunModalLoopOf(HWND dialog) {
  DialogData* data = DataOf(dialog);
  auto& modal = platform::dialogs::ModalDialogs();
  modal.push_back(dialog);
  // A dialog ended during WM_INITDIALOG is never shown.
  if (!data->ended) ShowWindow(dialog, SW_SHOW);
  // The data is looked up on every pass, because the dialog may be destroyed inside the loop; a
  // vanished dialog yields -1.
  while ((data = DataOf(dialog)) && !data->ended) {
    if (platform::RunModalLoop() == -1 && (data = DataOf(dialog)) && !data->ended) {
      data->result = -1;  // the program is quitting
      break;
    }
  }
  INT_PTR result = data ? data->result : -1;
  // std::erase removes the handle wherever it sits in the stack.
  std::erase(modal, dialog);
  return result;
}

}  // namespace

INT_PTR RunModalDialog(HWND dialog) {
  DialogData* data = DataOf(dialog);
  if (!data) return -1;
  INT_PTR result = -1;
  {
    // The owner is re-enabled at the end of this block, before an outer loop is resumed below.
    platform::dialogs::OwnerDisabled waiting(GetParent(dialog));
    result = RunModalLoopOf(dialog);
  }
  // An outer dialog ended while this one ran ends now.
  auto& modal = platform::dialogs::ModalDialogs();
  if (!modal.empty()) {
    // EndDialog stops a loop only when its dialog is innermost. An outer dialog that ended
    // meanwhile is stopped here instead.
    if (DialogData* outer = DataOf(modal.back()); outer && outer->ended) platform::EndModalLoop(0);
  }
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
  std::optional<platform::DialogTemplate> dialog = platform::LoadDialogTemplate(instance, templateName);
  return dialog ? DialogBoxIndirectParam(instance, *dialog, owner, proc, param) : -1;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const platform::DialogTemplate& shown, HWND owner, DLGPROC proc,
                               LPARAM param) {
  // A copy, so the caller's template keeps its WS_VISIBLE; RunModalDialog does the showing.
  platform::DialogTemplate dialog = shown;
  dialog.style &= ~WS_VISIBLE;
  HWND hadFocus = GetFocus();
  HWND hwnd = CreateDialogIndirectParam(instance, dialog, owner, proc, param);
  if (!hwnd) return -1;
  INT_PTR result = RunModalDialog(hwnd);
  // Destroyed here whether EndDialog or a quit ended the run, unless the procedure already
  // destroyed it.
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  // The focus goes back where it was; when that window went meanwhile, to
  // the owner, which Win32 activates.
  if (!GetFocus()) {
    if (hadFocus && IsWindow(hadFocus)) {
      SetFocus(hadFocus);
    } else if (owner && IsWindow(owner) && IsWindowEnabled(owner)) {
      SetFocus(owner);
    }
  }
  return result;
}

// Only marks the dialog as ended; the window stays until its modal caller destroys it. A dialog
// not running modally is hidden instead. EndModalLoop gets the result narrowed to int, but the
// modal caller returns the full data->result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogData* data = DataOf(dialog);
  if (!data) return FALSE;
  data->result = result;
  data->ended = true;
  auto& modal = platform::dialogs::ModalDialogs();
  if (!modal.empty() && modal.back() == dialog) platform::EndModalLoop(static_cast<int>(result));
  if (std::find(modal.begin(), modal.end(), dialog) == modal.end()) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

// Uses the same base units as the layout. Returns FALSE for a non-dialog window or a null rect.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogData* data = DataOf(dialog);
  if (!data || !rect) return FALSE;
  *rect = platform::DialogUnitsToPixels(*rect, data->units);
  return TRUE;
}
