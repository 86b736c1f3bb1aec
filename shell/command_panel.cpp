/*
 * Builds tool palettes from a CommandGroupList, with one CommandButton for each group that has a
 * bitmap, showing the group's current stencil. A click starts the group's command, or stops it
 * while the button is down. A press held on a group with two or more stencils starts the IDT_HOLD
 * timer, and CommandPanel::EvTimer then opens a StencilPanel flyout at the cursor. Choosing a
 * stencil there makes it current and posts UM_STENCIL_CHOSEN to the palette that opened the
 * flyout, which starts the group. A flyout closes when it loses the focus, and opening one asks
 * any open flyout to close.
 */
#include "shell/command_panel.h"

#include "model/language_module.h"
#include "platform/owl/application.h"
#include "platform/owl/dc.h"
#include "platform/owl/frames/floating_frame.h"
#include "platform/win/dib.h"
#include "platform/win/winuser.h"
#include "shell/command_stencil.h"
#include "shell/program_messages.h"

namespace {

// The bitmap of the group's current stencil; none without one.
UINT GlyphOf(const CommandGroup* group) {
  const CommandStencil* stencil = group ? group->CurrentStencil() : nullptr;
  // Bitmap ids of zero or below give 0.
  return stencil && stencil->Bitmap() > 0 ? static_cast<UINT>(stencil->Bitmap()) : 0;
}

// A null module means the language module.
HINSTANCE Resources(HINSTANCE module) { return module ? module : Vexa::LanguageModule(); }

// The palette window whose button opened the flyout last.
HWND flyoutTarget = nullptr;
// The StencilPanel last created and not yet destroyed, as Open reports it.
StencilPanel* openFlyout = nullptr;

HWND MainWindowHandle() {
  owl::TApplication* app = owl::TApplication::Current();
  return app && app->GetMainWindow() ? app->GetMainWindow()->GetHandle() : nullptr;
}

}  // namespace

CommandButton::CommandButton(HINSTANCE module, CommandGroup& group)
    : owl::TButtonGadget(module, GlyphOf(&group),
                         group.CurrentStencil() ? static_cast<int>(group.CurrentStencil()->GetId()) : 0,
                         NonExclusive, false, Up),
      GroupButton(group),
      module_(module) {}

void CommandButton::ShowDown(bool down) { SetButtonState(down ? Down : Up); }

void CommandButton::StencilChanged() {
  const UINT glyph = GlyphOf(Group());
  // A bitmap that fails to load shows no glyph.
  SetGlyph(glyph ? LoadBitmap(module_, MAKEINTRESOURCE(glyph)) : nullptr);
  Invalidate();
}

void CommandButton::CommandEnable() {
  // Without a current stencil the button is disabled. Otherwise its id follows the current stencil
  // before the base enabling runs, so that stencil's command decides.
  if (!Group() || !Group()->CurrentStencil()) {
    SetEnabled(false);
    return;
  }
  SetId(static_cast<int>(Group()->CurrentStencil()->GetId()));
  owl::TButtonGadget::CommandEnable();
}

bool CommandButton::HasChoice() const { return Group() && Group()->Stencils().Count() >= 2; }

void CommandButton::BeginPressed(const owl::TPoint& point) {
  owl::TButtonGadget::BeginPressed(point);
  if (!HasChoice() || !GetGadgetWindow()) return;
  ::SetTimer(GetGadgetWindow()->GetHandle(), IDT_HOLD, kHoldMs, nullptr);
  // EvTimer turns a tick of the timer into Hold only while this is set.
  holding_ = true;
}

void CommandButton::CancelPressed(const owl::TPoint& point) {
  owl::TButtonGadget::CancelPressed(point);
  if (GetGadgetWindow()) ::KillTimer(GetGadgetWindow()->GetHandle(), IDT_HOLD);
  // A late IDT_HOLD tick then kills the timer instead of opening a flyout.
  holding_ = false;
}

void CommandButton::Paint(owl::TDC& dc) {
  owl::TButtonGadget::Paint(dc);
  if (!HasChoice()) return;
  // A corner mark: the group has more stencils behind a held press.
  const owl::TRect& bounds = GetBounds();
  // With right 40 and bottom 30 the mark is the triangle (34,24), (31,24), (34,21), drawn one
  // pixel further down and right while the button is pressed.
  const int shift = IsPressed() || GetButtonState() == Down ? 1 : 0;
  const owl::TPoint p(bounds.right - 6 + shift, bounds.bottom - 6 + shift);
  dc.MoveTo(p);
  dc.LineTo(p.x - 3, p.y);
  dc.LineTo(p.x, p.y - 3);
  dc.LineTo(p.x, p.y);
}

void CommandButton::Hold() {
  CancelPressed(owl::TPoint(0, 0));
  owl::TGadgetWindow* palette = GetGadgetWindow();
  if (!Group() || !palette) return;
  // Any open flyout is asked to close first.
  if (StencilPanel* open = StencilPanel::Open()) open->CloseFlyout();
  auto* panel = new StencilPanel(*Group(), module_);
  // Recorded for StencilButton::Activate, which posts the chosen group to this palette.
  flyoutTarget = palette->GetHandle();
  auto* flyout = new owl::TFloatingFrame(nullptr, "", panel, true, 50, true);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // The flyout's top-left corner is placed at the cursor.
  flyout->Attr.X = cursor.x;
  flyout->Attr.Y = cursor.y;
  flyout->Create();
  ::SetFocus(panel->GetHandle());
}

void CommandButton::Activate(const owl::TPoint& point) {
  CancelPressed(point);
  CommandGroup* group = Group();
  if (!group || !group->List()) return;
  // A button shown down means the group's command runs, so the click stops it.
  if (GetButtonState() == Down) {
    group->List()->Stop(group);
  } else {
    group->Activate();
  }
}

DEFINE_RESPONSE_TABLE1(CommandPanel, owl::TToolBox)
  EV_MESSAGE(UM_STENCIL_CHOSEN, UmStencilChosen),
  EV_WM_TIMER,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

CommandPanel::CommandPanel(owl::TWindow* parent, CommandGroupList& list, HINSTANCE module)
    : owl::TToolBox(parent, 3, AS_MANY_AS_NEEDED, Horizontal), ListPanel(list) {
  for (CommandGroup* group = list.Head(); group; group = static_cast<Vexa::ListNode<CommandGroup>*>(group)->Next()) {
    // Groups without a bitmap get no button.
    if (!group->HasBitmap()) continue;
    Insert(*new CommandButton(Resources(module), *group));
  }
  SetHintMode(EnterHints);
}

void CommandPanel::ReenableButtons() {
  // CommandButton::CommandEnable also refreshes each button's id from its current stencil.
  for (int i = 0; i < NumGadgets(); ++i) GadgetAt(i)->CommandEnable();
}

LRESULT CommandPanel::UmStencilChosen(WPARAM, LPARAM lParam) {
  auto* group = reinterpret_cast<CommandGroup*>(lParam);
  // The group is only trusted once found in this palette's list.
  if (List() && List()->Contains(group)) group->Activate();
  return 1;
}

void CommandPanel::EvTimer(UINT id) {
  if (id != IDT_HOLD) {
    owl::TToolBox::EvTimer(id);
    return;
  }
  // Any tick without a holding CommandButton capturing the mouse kills the timer, which would
  // otherwise keep repeating.
  if (auto* button = dynamic_cast<CommandButton*>(GetCapturingGadget()); button && button->IsHolding()) {
    button->Hold();
  } else {
    ::KillTimer(GetHandle(), IDT_HOLD);
  }
}

void CommandPanel::EvSetFocus(HWND) {
  // Palettes never keep the keyboard.
  if (HWND main = MainWindowHandle()) ::SetFocus(main);
}

DEFINE_RESPONSE_TABLE1(StencilPanel, owl::TToolBox)
  EV_WM_KILLFOCUS,
END_RESPONSE_TABLE;

StencilPanel::StencilPanel(CommandGroup& group, HINSTANCE module)
    : owl::TToolBox(nullptr, AS_MANY_AS_NEEDED, 1, Horizontal), group_(&group) {
  const Vexa::List<CommandStencil>& stencils = group.Stencils();
  for (CommandStencil* stencil = stencils.Head(); stencil;
       stencil = static_cast<Vexa::ListNode<CommandStencil>*>(stencil)->Next()) {
    Insert(*new StencilButton(module, *stencil, stencil == group.CurrentStencil()));
  }
  // The destructor clears this only when no newer panel has taken its place.
  openFlyout = this;
}

StencilPanel::~StencilPanel() {
  if (openFlyout == this) openFlyout = nullptr;
}

StencilPanel* StencilPanel::Open() { return openFlyout; }

void StencilPanel::CloseFlyout() {
  if (closing_) return;
  // Later calls post nothing more, so WM_CLOSE is posted only once.
  closing_ = true;
  // After the current dispatch: the button being clicked lives on until then.
  if (owl::TWindow* frame = GetParent(); frame && frame->GetHandle()) frame->PostMessage(WM_CLOSE);
}

void StencilPanel::EvKillFocus(HWND) {
  // Clicking anywhere else closes the flyout, and the focus goes back to the main window.
  CloseFlyout();
  if (HWND main = MainWindowHandle(); main && IsWindow(main)) ::SetFocus(main);
}

LRESULT StencilPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Key-down, key-up and character messages go to the parent frame, which also takes the focus.
  if (msg >= WM_KEYDOWN && msg <= WM_CHAR) {
    // Only to a window that is still there and not on its way out.
    owl::TWindow* parent = GetParent();
    if (parent && parent->GetHandle() && IsWindow(parent->GetHandle()) && !closing_) {
      ::SetFocus(parent->GetHandle());
      return parent->WindowProc(msg, wParam, lParam);
    }
  }
  return owl::TToolBox::WindowProc(msg, wParam, lParam);
}

StencilButton::StencilButton(HINSTANCE module, CommandStencil& stencil, bool current)
    : owl::TButtonGadget(module, stencil.Bitmap() > 0 ? static_cast<UINT>(stencil.Bitmap()) : 0, -1, Exclusive, true,
                         current ? Down : Up),
      stencil_(&stencil) {}

void StencilButton::Activate(const owl::TPoint& point) {
  // Everything needed is copied first: moving the focus closes the flyout.
  auto* panel = dynamic_cast<StencilPanel*>(GetGadgetWindow());
  CommandStencil* stencil = stencil_;
  CommandGroup* group = panel ? panel->Group() : nullptr;
  const HWND target = flyoutTarget;
  CancelPressed(point);
  // A disabled button, or one outside a StencilPanel, only ends the press.
  if (!GetEnabled() || !panel || !group) return;
  if (HWND main = MainWindowHandle()) ::SetFocus(main);
  group->SetCurrentStencil(stencil);
  // Posted, so the palette starts the group after this dispatch, once it has found the group in
  // its own list.
  if (target && IsWindow(target)) ::PostMessage(target, UM_STENCIL_CHOSEN, 0, reinterpret_cast<LPARAM>(group));
  panel->CloseFlyout();
}
