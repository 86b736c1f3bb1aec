/*
 * Forms of the library as top-level windows: InitializeForm loads the layout, makes the window
 * with its children, then runs OnCreate. A form can be shown modelessly or through ShowModal's
 * nested message loop. The ModalForms stack is shared state: ShowModal pushes and pops it,
 * SetModalResult ends a loop only for the top form, and message boxes take the top form as owner.
 * DialogKey and Mnemonic give controls the dialog keys: Tab order, radio arrows, Enter and Escape
 * buttons, action shortcuts and Alt letters.
 */
#include "platform/vcl/form.h"

#include <algorithm>

#include "platform/owl/application.h"
#include "platform/toolkit.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/form_layout.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/std_controls.h"
#include "platform/win/charcase.h"
#include "platform/win/mnemonic.h"
#include "platform/win/windlg.h"

namespace vcl {
namespace {

// The forms inside ShowModal, innermost last. Entries are removed when ShowModal returns or a
// modal form is destroyed, so the back entry always points to a live form.
std::vector<TForm*>& ModalForms() {
  static std::vector<TForm*> forms;
  return forms;
}

// The one application object; Application at the end of the anonymous namespace points to it.
TApplication application;

// The window a form belongs to when it names none: the application's main
// window.
HWND DefaultOwner() {
  // The program's MainWindow is used first, then the owl main window's handle; with neither, the
  // result is null and forms are unowned.
  if (Application->MainWindow) return Application->MainWindow;
  owl::TApplication* app = owl::TApplication::Current();
  return app && app->GetMainWindow() ? app->GetMainWindow()->GetHandle() : nullptr;
}

// Climbs parents while the window is a WS_CHILD, so the result is a top-level window that can own
// a popup. A null argument gives null.
HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

// By TabOrder; equal ones in the order they were made.
void SortByTabOrder(std::vector<TWinControl*>& controls) {
  // stable_sort keeps equal TabOrders in creation order: A(1), B(0), C(0) becomes B, C, A.
  std::stable_sort(controls.begin(), controls.end(),
                   [](const TWinControl* a, const TWinControl* b) { return a->TabOrder < b->TabOrder; });
}

// Every focusable control below `container` in tab order.
void CollectTabOrder(const TWinControl& container, std::vector<TWinControl*>& out) {
  // Pre-order walk: each container comes before its own children, and children are sorted per
  // level. A panel (0) holding X, Y, followed by a button (1), gives panel, X, Y, button. Controls
  // without TabStop are included, and callers filter them.
  std::vector<TWinControl*> children;
  for (TControl* child : container.Controls()) {
    if (auto* win = dynamic_cast<TWinControl*>(child)) children.push_back(win);
  }
  SortByTabOrder(children);
  for (TWinControl* child : children) {
    out.push_back(child);
    CollectTabOrder(*child, out);
  }
}

// The page control that holds the control (or is it), or null.
TPageControl* PageControlAround(TControl& control) {
  // The walk starts with the control itself, so a page control finds itself.
  for (TControl* at = &control; at; at = at->Parent()) {
    if (auto* pages = dynamic_cast<TPageControl*>(at)) return pages;
  }
  return nullptr;
}

// An arrow key moves the focus to the next radio button of the same parent,
// round the group, and checks it, as the arrows do in a dialog's group.
void MoveInRadioGroup(TRadioButton& from, bool forward) {
  if (!from.Parent()) return;
  std::vector<TWinControl*> order;
  for (TControl* sibling : from.Parent()->Controls()) {
    if (auto* radio = dynamic_cast<TRadioButton*>(sibling)) order.push_back(radio);
  }
  SortByTabOrder(order);
  if (!forward) std::reverse(order.begin(), order.end());
  const auto start = std::find(order.begin(), order.end(), &from);
  // from is always in order, because it is a radio button of this parent. The search starts just
  // after it and wraps: with three radios and from at index 2, forward tries 0, 1, then 2.
  const size_t first = static_cast<size_t>(start - order.begin()) + 1;
  for (size_t step = 0; step < order.size(); ++step) {
    auto* candidate = static_cast<TRadioButton*>(order[(first + step) % order.size()]);
    // Hidden or disabled radios are skipped. If none can take the focus, nothing changes.
    if (!candidate->CanFocus()) continue;
    candidate->SetFocus();
    candidate->SetChecked(true);
    return;
  }
}

// A depth-first search in Controls() order, not tab order. It only descends into containers that
// are showing, so a button on a hidden page is never found.
template <class Pred>
TControl* FindShowing(const TWinControl& container, Pred pred) {
  for (TControl* child : container.Controls()) {
    if (child->Showing() && pred(*child)) return child;
    if (auto* win = dynamic_cast<TWinControl*>(child); win && win->Showing()) {
      if (TControl* found = FindShowing(*win, pred)) return found;
    }
  }
  return nullptr;
}

}  // namespace

TApplication* const Application = &application;

// Returns the first control in tab order that has TabStop and can take the focus, or null.
TWinControl* FirstTabStopIn(const TWinControl& container) {
  std::vector<TWinControl*> order;
  CollectTabOrder(container, order);
  for (TWinControl* candidate : order) {
    if (candidate->TabStop && candidate->CanFocus()) return candidate;
  }
  return nullptr;
}

void TApplication::ProcessMessages() { platform::ProcessPendingMessages(); }

// A linear search; with duplicate names the first entry wins.
const TAnyEvent* TFormTable::FindEvent(const std::string& name) const {
  for (const auto& [eventName, handler] : events) {
    if (eventName == name) return &handler;
  }
  return nullptr;
}

// Forms start at 320x240 and hidden. TControl::SetVisible is called directly because this class's
// SetVisible would make and show the window.
TForm::TForm(TComponent* owner, HWND parentWindow) : TWinControl(owner), parentWindow_(parentWindow) {
  StoreBounds(0, 0, 320, 240);
  TControl::SetVisible(false);
}

// destroying_ is set first so that OnHide, OnCloseQuery and DialogKey stay silent during teardown.
// The form leaves the modal stack so that MessageOwner never uses it. OnDestroy runs while the
// window still exists.
TForm::~TForm() {
  destroying_ = true;
  if (modal_) std::erase(ModalForms(), this);
  if (OnDestroy) OnDestroy(this);
  DestroyHandle();
}

// The frame thickness of one side: 0 without a border, the sizing frame for sizeable styles, the
// dialog frame otherwise.
int TForm::FrameX() const {
  switch (BorderStyle) {
    case TFormBorderStyle::bsNone: return 0;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin: return GetSystemMetrics(SM_CXFRAME);
    default: return GetSystemMetrics(SM_CXDLGFRAME);
  }
}

int TForm::FrameY() const {
  switch (BorderStyle) {
    case TFormBorderStyle::bsNone: return 0;
    case TFormBorderStyle::bsSizeable:
    case TFormBorderStyle::bsSizeToolWin: return GetSystemMetrics(SM_CYFRAME);
    default: return GetSystemMetrics(SM_CYDLGFRAME);
  }
}

int TForm::CaptionY() const { return BorderStyle == TFormBorderStyle::bsNone ? 0 : GetSystemMetrics(SM_CYCAPTION); }

// Reads the class's layout text from the resource module; LoadFormLayoutText chooses between it
// and builtIn.
void TForm::InitializeForm(const char* className, std::string_view builtIn, const TFormTable& table) {
  InitializeFormFrom(className, ModuleLayoutText(Application->ResourceModule, className), builtIn, table);
}

void TForm::InitializeFormFrom(const char* className, std::string_view moduleText, std::string_view builtIn,
                               const TFormTable& table) {
  // The layout comes first so the window is made with the layout's properties, and OnCreate then
  // sees the whole form with its children.
  layoutSource_ = LoadFormLayoutText(*this, className, moduleText, builtIn, table);
  CreateHandle();
  if (OnCreate) OnCreate(this);
}

// A no-op when the window exists. Minimize and maximize boxes are only added with a sizeable
// frame.
void TForm::CreateHandle() {
  if (HandleAllocated()) return;
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  if (BorderStyle != TFormBorderStyle::bsNone) style |= WS_CAPTION;
  if (BorderIcons & biSystemMenu) style |= WS_SYSMENU;
  if (BorderStyle == TFormBorderStyle::bsSizeable || BorderStyle == TFormBorderStyle::bsSizeToolWin) {
    style |= WS_THICKFRAME;
    if (BorderIcons & biMinimize) style |= WS_MINIMIZEBOX;
    if (BorderIcons & biMaximize) style |= WS_MAXIMIZEBOX;
  }
  if (!Enabled()) style |= WS_DISABLED;
  HWND owner = TopLevelOf(parentWindow_ ? parentWindow_ : DefaultOwner());
  HWND hwnd = CreateTopLevel(style, owner);
  // On failure the form has no window; SetVisible and ShowModal check HandleAllocated after
  // calling this.
  if (!hwnd) return;
  // The font is applied before the children are made, so children that use the parent's font get
  // it; Realign then lays out the aligned children in the new client area.
  FontChanged();
  for (TControl* child : Controls()) child->CreateHandle();
  Realign();
}

void TForm::ApplyBounds() {
  if (HandleAllocated()) MoveWindow(Handle(), Left(), Top(), ClientWidth(), ClientHeight(), TRUE);
  // Realign also runs without a window, so stored child bounds stay consistent.
  Realign();
}

void TForm::SetActiveControl(TWinControl* control) {
  // Stored even when the control cannot take the focus now; FocusActiveControl tries it again when
  // the form is shown.
  activeControl_ = control;
  if (control && Visible() && control->CanFocus()) control->SetFocus();
}

// Only records the control, without calling SetFocus, so showing or raising the form returns the
// focus to it.
void TForm::FocusArrived(TWinControl* control) { activeControl_ = control; }

TWinControl* TForm::FindNextControl(TWinControl* from, bool forward) const {
  std::vector<TWinControl*> order;
  CollectTabOrder(*this, order);
  if (!forward) std::reverse(order.begin(), order.end());
  auto start = std::find(order.begin(), order.end(), from);
  // With from null or not in the list, the search starts at the first control. Otherwise it starts
  // just after from, wraps, and reaches from last. The result is null when no control has TabStop
  // and can take the focus.
  size_t first = start == order.end() ? 0 : static_cast<size_t>(start - order.begin()) + 1;
  for (size_t step = 0; step < order.size(); ++step) {
    TWinControl* candidate = order[(first + step) % order.size()];
    if (candidate->TabStop && candidate->CanFocus()) return candidate;
  }
  return nullptr;
}

void TForm::SelectNext(TWinControl* from, bool forward) {
  if (TWinControl* next = FindNextControl(from, forward)) next->SetFocus();
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
  // Only a modal form with a non-zero result closes. closing_ keeps an OnCloseQuery handler that
  // sets a result from starting a second query.
  if (result == mrNone || !modal_ || closing_) return;
  // OnCloseQuery decides at once, so the handler that set the result sees
  // whether the form closes.
  closing_ = true;
  bool canClose = CloseQuery();
  closing_ = false;
  if (!canClose) {
    // A refused close puts back mrNone, so ShowModal's loop keeps running.
    modalResult_ = mrNone;
    return;
  }
  // Only the innermost modal loop can end here. An outer form's result is handled when the inner
  // ShowModal returns.
  if (!ModalForms().empty() && ModalForms().back() == this) platform::EndModalLoop(result);
}

void TForm::PlaceOnScreen() {
  int x = Left();
  int y = Top();
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  switch (Position) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
    case TPosition::poDefault:
    case TPosition::poDefaultPosOnly:
      // Centres on the screen: a 320x240 form on a 1024x768 screen goes to 352, 264.
      x = (screenW - Width()) / 2;
      y = (screenH - Height()) / 2;
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      RECT owner{0, 0, screenW, screenH};
      if (HWND hwnd = TopLevelOf(parentWindow_ ? parentWindow_ : DefaultOwner())) GetWindowRect(hwnd, &owner);
      x = owner.left + (owner.right - owner.left - Width()) / 2;
      y = owner.top + (owner.bottom - owner.top - Height()) / 2;
      break;
    }
    default: break;
  }
  // Keeps the form on screen with its top-left corner at 0 or more. A form wider than the screen
  // gets x = 0.
  x = std::max(0, std::min(x, screenW - Width()));
  y = std::max(0, std::min(y, screenH - Height()));
  StoreBounds(x, y, Width(), Height());
  ApplyBounds();
}

void TForm::SetVisible(bool visible) {
  // Returns early when nothing changes: hiding a hidden form, or showing one whose window is
  // already visible.
  if (visible == Visible() && (!visible || (HandleAllocated() && IsWindowVisible(Handle())))) return;
  if (visible) {
    if (!HandleAllocated()) CreateHandle();
    if (!HandleAllocated()) return;
    PlaceOnScreen();
    // OnShow runs after placing and before the window appears, so a handler can still change the
    // form.
    if (OnShow) OnShow(this);
    HWND before = GetFocus();
    // Only a window outside this form is remembered, so hiding gives the keys back there.
    if (before != Handle() && !IsChild(Handle(), before)) focusBefore_ = before;
    TControl::SetVisible(true);
    ShowWindow(Handle(), SW_SHOW);
    FocusActiveControl();
  } else {
    if (OnHide && !destroying_) OnHide(this);
    HWND focus = HandleAllocated() ? GetFocus() : nullptr;
    const bool hadFocus = focus && (focus == Handle() || IsChild(Handle(), focus));
    TControl::SetVisible(false);
    // A hidden form that held the keys hands them back to the window that
    // had them before it was shown, as a modal form does when it ends.
    if (hadFocus && focusBefore_ && IsWindow(focusBefore_) && IsWindowVisible(focusBefore_)) ::SetFocus(focusBefore_);
    focusBefore_ = nullptr;
  }
}

void TForm::FocusActiveControl() {
  // Uses the active control when it can take the focus, otherwise the first tab stop.
  TWinControl* focus = activeControl_ && activeControl_->CanFocus() ? activeControl_ : FindNextControl(nullptr, true);
  if (focus) focus->SetFocus();
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::BringToFront() {
  // Does nothing unless the form and its window are visible.
  if (!HandleAllocated() || !Visible() || !IsWindowVisible(Handle())) return;
  SetForegroundWindow(Handle());
  FocusActiveControl();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  // The default is to close; OnCloseQuery can veto, except while the form is being destroyed.
  if (OnCloseQuery && !destroying_) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (modal_) {
    // A modal form closes through mrCancel, whose close query runs in SetModalResult. A modeless
    // form is only hidden, not destroyed.
    SetModalResult(mrCancel);
    return;
  }
  if (CloseQuery()) SetVisible(false);
}

int TForm::ShowModal() {
  // A second call while the form is modal, or during destruction, returns mrNone. A window that
  // cannot be made gives mrCancel.
  if (modal_ || destroying_) return mrNone;
  if (!HandleAllocated()) CreateHandle();
  if (!HandleAllocated()) return mrCancel;
  HWND owner = TopLevelOf(parentWindow_ ? parentWindow_ : DefaultOwner());
  // The owner is disabled only if it was enabled, and disabledOwner records whether to enable it
  // again afterwards.
  bool disabledOwner = owner && owner != Handle() && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  HWND hadFocus = GetFocus();
  modalResult_ = mrNone;
  modal_ = true;
  ModalForms().push_back(this);
  SetVisible(true);
  // RunModalLoop can return before a result is set, so the loop keeps running until there is a
  // result, the window is gone, or the program quits.
  while (modalResult_ == mrNone) {
    if (!HandleAllocated()) {
      modalResult_ = mrCancel;
      break;
    }
    // -1: the program is quitting.
    if (platform::RunModalLoop() == -1 && modalResult_ == mrNone) {
      modalResult_ = mrCancel;
      break;
    }
  }
  std::erase(ModalForms(), this);
  modal_ = false;
  SetVisible(false);
  // The owner is enabled again before the focus goes back, since a disabled window cannot take the
  // focus.
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (hadFocus && IsWindow(hadFocus)) ::SetFocus(hadFocus);
  // An outer form whose result was set meanwhile ends now.
  if (!ModalForms().empty() && ModalForms().back()->modalResult_ != mrNone) platform::EndModalLoop(0);
  return modalResult_;
}

bool TForm::DialogKey(TControl& control, UINT msg, WORD key) {
  if (destroying_) return false;
  // Returns true when the form used the key. Alt letters go to Mnemonic. A WM_CHAR is dropped only
  // if it matches the key this form just handled, such as the Tab or Enter character after the key
  // press.
  if (msg == WM_SYSCHAR) return Mnemonic(static_cast<char>(key));
  if (msg == WM_CHAR) {
    bool used = swallowChar_ && static_cast<char>(key) == swallowChar_;
    swallowChar_ = 0;
    return used;
  }
  swallowChar_ = 0;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // KeyPreview lets the form's OnKeyDown see keys of its controls first; setting Key to 0 uses up
  // the key. Only Shift and Ctrl are passed on.
  if (KeyPreview && OnKeyDown && &control != this) {
    WORD previewed = key;
    TShiftState state = shift ? static_cast<TShiftState>(ssShift) : 0u;
    if (GetKeyState(VK_CONTROL) & 0x8000) state |= ssCtrl;
    OnKeyDown(this, previewed, state);
    if (!previewed) return true;
  }
  // The shortcuts of the form's actions.
  TShiftState modifiers = shift ? static_cast<TShiftState>(ssShift) : 0u;
  if (GetKeyState(VK_CONTROL) & 0x8000) modifiers |= ssCtrl;
  if (GetKeyState(VK_MENU) & 0x8000) modifiers |= ssAlt;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* list = dynamic_cast<TActionList*>(Component(i)); list && list->IsShortCut(ShortCut(key, modifiers))) return true;
  }
  // Only subclassed predefined controls are asked which keys they want. Self-painted controls get
  // 0, so the form handles all navigation keys for them.
  LRESULT code = control.previousProc_ ? SendMessage(control.Handle(), WM_GETDLGCODE, key, 0) : 0;
  if (code & DLGC_WANTALLKEYS) return false;
  switch (key) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      if (GetKeyState(VK_CONTROL) & 0x8000) {
        // Ctrl+Tab turns the pages of the page control the focus is in.
        TPageControl* pages = PageControlAround(control);
        // Ctrl+Tab outside a page control is left to the control.
        if (!pages) return false;
        pages->SelectNextPage(!shift);
      } else {
        // If the control is not a TWinControl, the cast gives null and the search starts from the
        // first tab stop.
        SelectNext(dynamic_cast<TWinControl*>(&control), !shift);
      }
      swallowChar_ = '\t';
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      auto* radio = dynamic_cast<TRadioButton*>(&control);
      if (!radio || (code & DLGC_WANTARROWS)) return false;
      MoveInRadioGroup(*radio, key == VK_RIGHT || key == VK_DOWN);
      return true;
    }
    case VK_RETURN: {
      // A focused button that clicks on Enter wins; otherwise the first default button that is
      // showing.
      TControl* button = control.ClicksOnEnter() ? &control
                                                 : FindShowing(*this, [](TControl& c) { return c.IsDefaultButton(); });
      if (!button) return false;
      swallowChar_ = '\r';
      button->Click();
      return true;
    }
    case VK_ESCAPE: {
      TControl* button = FindShowing(*this, [](TControl& c) { return c.IsCancelButton(); });
      if (!button) return false;
      swallowChar_ = 0x1B;
      button->Click();
      return true;
    }
    default: return false;
  }
}

bool TForm::Mnemonic(char typed) {
  // A character that lowercases to 0 does nothing.
  const char key = cp1250::ToLower(typed);
  if (!key) return false;
  // In the layout's order, from the control after the focus on, so that
  // controls sharing a letter take turns.
  std::vector<TControl*> controls;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(Component(i))) controls.push_back(control);
  }
  const auto focus = std::find(controls.begin(), controls.end(), FromHandle(GetFocus()));
  // Components in layout order, rotated to start after the focused control: with A, B, C, D and B
  // focused, the order is C, D, A, B.
  std::vector<TControl*> order(focus == controls.end() ? controls.begin() : focus + 1, controls.end());
  order.insert(order.end(), controls.begin(), focus == controls.end() ? controls.begin() : focus + 1);
  const auto named = [key](TControl* control) {
    return control->Showing() && platform::MnemonicOf(control->Caption()) == key;
  };
  // A letter that several controls share only moves the focus among them.
  const bool shared = std::count_if(controls.begin(), controls.end(), named) > 1;
  for (TControl* control : order) {
    if (!named(control)) continue;
    // Focuses the first following component that has TabStop, can take the focus and is not a
    // group box. The letter is used up even if no such control is found.
    if (dynamic_cast<TLabel*>(control) || dynamic_cast<TGroupBox*>(control)) {
      // A label or a group names the control after it.
      auto at = std::find(controls.begin(), controls.end(), control);
      for (auto it = at + 1; it != controls.end(); ++it) {
        auto* next = dynamic_cast<TWinControl*>(*it);
        if (next && next->TabStop && next->CanFocus() && !dynamic_cast<TGroupBox*>(next)) {
          next->SetFocus();
          break;
        }
      }
      return true;
    }
    // A disabled control with the letter still uses up the key.
    if (!control->Enabled()) return true;
    if (auto* win = dynamic_cast<TWinControl*>(control); shared && win && win->CanFocus()) {
      win->SetFocus();
    } else if (dynamic_cast<TCheckBox*>(control) || dynamic_cast<TRadioButton*>(control)) {
      auto* box = static_cast<TWinControl*>(control);
      box->SetFocus();
      // BM_CLICK lets the box's own handling toggle it and send its notification.
      SendMessage(box->Handle(), BM_CLICK, 0, 0);
    } else if (dynamic_cast<TButton*>(control) || dynamic_cast<TBitBtn*>(control) ||
               dynamic_cast<TSpeedButton*>(control)) {
      // Buttons are clicked without taking the focus.
      control->Click();
    } else if (auto* other = dynamic_cast<TWinControl*>(control); other && other->CanFocus()) {
      other->SetFocus();
    }
    return true;
  }
  return false;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // WM_CLOSE does not reach the default handling; it goes through Close, which can refuse and
    // only hides the form.
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SIZE:
      if (HandleAllocated()) {
        RECT client;
        GetClientRect(Handle(), &client);
        // Rebuilds the outer size from the client area: client 300x200, frame 4 and caption 20
        // give 308x228.
        StoreBounds(Left(), Top(), client.right + 2 * FrameX(), client.bottom + 2 * FrameY() + CaptionY());
      }
      break;
    default: break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

namespace {

HWND MessageOwner() {
  // Message boxes are owned by the innermost modal form, so they appear above it.
  if (!ModalForms().empty()) return ModalForms().back()->Handle();
  return DefaultOwner();
}

}  // namespace

void ShowMessage(const std::string& text) { MessageBox(MessageOwner(), text.c_str(), Application->Title.c_str(), MB_OK); }

int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) {
  UINT flags = MB_OK;
  // Yes+No (with or without Cancel) and OK+Cancel are mapped. Every other combination falls back
  // to MB_OK.
  if ((buttons & mbYes) && (buttons & mbNo)) {
    flags = (buttons & mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  } else if ((buttons & mbOK) && (buttons & mbCancel)) {
    flags = MB_OKCANCEL;
  }
  switch (type) {
    case TMsgDlgType::mtWarning: flags |= MB_ICONWARNING; break;
    case TMsgDlgType::mtError: flags |= MB_ICONERROR; break;
    case TMsgDlgType::mtInformation: flags |= MB_ICONINFORMATION; break;
    case TMsgDlgType::mtConfirmation: flags |= MB_ICONQUESTION; break;
    default: break;
  }
  return MessageBox(MessageOwner(), text.c_str(), Application->Title.c_str(), flags);
}

}  // namespace vcl
