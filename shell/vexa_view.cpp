/*
 * Implements the drawing view, a window that draws its document's shown block into a back bitmap
 * and copies that bitmap to the screen. Menu commands go through the shared command group lists
 * before the view's own handlers. Render rebuilds the bitmap whenever reRender or resize is set,
 * and Paint only copies it. RedrawObjects and CmUndoDelete draw straight into the bitmap when it
 * is current; otherwise they set reRender and invalidate. Commands report back through UM_
 * messages, which mark the document changed and restart repeatable stencils. The destructor
 * detaches the view from the command lists and the current-view pointer.
 */
#include "shell/vexa_view.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "document/doc_templates.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/language_module.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/window_dc.h"
#include "platform/owl/module.h"
#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "model/catalog/object_supervisor.h"
#include "model/language_module.h"
#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "model/vexa_string.h"
#include "platform/win/popup_menu.h"
#include "shell/command.h"
#include "shell/command_group_list.h"
#include "shell/command_stencil.h"
#include "shell/commands_by_id.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_mdi.h"
#include "shell/view_menu.h"
#include "shell/view_tool_bar.h"
#include "shell/browser_notices.h"
#include "shell/view_openers.h"
#include "shell/program_messages.h"
#include "shell/mark_choosers.h"
#include "shell/print_preview_dlg.h"
#include "shell/wait_for_many.h"
#include "shell/window_printout.h"

namespace {

constexpr UINT CM_UNDO_DELETE = 600;
constexpr UINT CM_WHOLE_DRAWING = 401;
constexpr UINT CM_ZOOM_WINDOW = 403;
constexpr UINT CM_ZOOM_IN = 404;
constexpr UINT CM_ZOOM_OUT = 405;
constexpr UINT CM_CUTTER = 2007;  // the cutter export: its warning comes first
constexpr UINT CM_SELECT_ALL = 625;
constexpr UINT CM_SHOW_CONSTAIDS = 603;
constexpr UINT CM_SHOW_REFPOINTS = 604;
constexpr UINT CM_ROTATE = 613;
constexpr UINT CM_MIRROR = 614;
constexpr UINT CM_GROUP_OBJECTS = 627;
constexpr UINT CM_UNGROUP_OBJECTS = 628;
constexpr UINT CM_MAKE_SYMBOL = 632;
constexpr UINT CM_PROPERTIES = 635;
constexpr UINT CM_GROUP_WINDOW = 751;
constexpr UINT CM_SELECT_GROUPS = 752;
constexpr UINT CM_DEFAULT_PROPERTIES = 753;
constexpr UINT CM_SETTINGS_GENERAL = 750;
constexpr UINT CM_SETTINGS_FONTS = 509;
constexpr UINT CM_SETTINGS_DIMENSIONS = 510;
constexpr UINT CM_SETTINGS_HATCH = 754;
constexpr UINT CM_SELECT_ELEMENTS = 757;
constexpr UINT CM_OBJECT_BROWSER = 758;
constexpr UINT CM_FILE_PRINT = 24337;
constexpr UINT kNoPrinter = 936;
constexpr UINT kViewAccelerators = 601;
constexpr UINT kContextMenu = 603;
// Largest distance, in pixels, at which a right click still takes the nearest object as the one
// clicked.
constexpr double kContextPickPixels = 16.0;

// Whether the object lies in the block, directly or in blocks of it.
bool LiesIn(const DObject& object, const DBlock* block) {
  // Walks up the owner chain, so the direct owner and every enclosing block are checked; a null
  // block matches nothing.
  for (const DBlock* holder = object.Owner(); holder; holder = holder->Owner())
    if (holder == block) return true;
  return false;
}

XBlock* MainBlock(VexaDoc& doc) {
  const IntXBlockList* own = doc.OwnBlocks();
  // Null when the document has no list of its own blocks; the view is then built with no block to
  // show.
  return own ? own->First() : nullptr;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(VexaView, ConstructingWindow)
  EV_WM_ERASEBKGND,
  EV_MESSAGE(UM_GETDEFAULTS, UmGetDefaults),
  EV_MESSAGE(UM_GETDEFAULTVALUE, UmGetDefaultValue),
  EV_MESSAGE(UM_OBJECT_COMMITTED, UmObjectCommitted),
  EV_MESSAGE(UM_CONSTRUCT_FINISHED, UmCommandFinished),
  EV_MESSAGE(UM_COMMAND_FINISHED, UmCommandFinished),
  EV_MESSAGE(UM_SHOWCOORDS, UmShowCoords),
  EV_COMMAND(CM_SELECT_ALL, CmSelectAllCommand),
  EV_COMMAND(CM_SETTINGS_GENERAL, CmSettingsGeneral),
  EV_COMMAND(CM_OBJECT_BROWSER, CmObjectBrowser),
  EV_COMMAND(CM_PAGE_NAVIGATOR, CmGroupNavigator),
  EV_COMMAND_ENABLE(CM_PAGE_NAVIGATOR, CeAlways),
  EV_COMMAND(CM_PAGE_NAVIGATOR_DETAIL, CmGroupNavigatorDetail),
  EV_COMMAND_ENABLE(CM_PAGE_NAVIGATOR_DETAIL, CeAlways),
  EV_COMMAND(CM_SETTINGS_FONTS, CmSettingsFonts),
  EV_COMMAND(CM_SETTINGS_DIMENSIONS, CmSettingsDimensions),
  EV_COMMAND(CM_SETTINGS_HATCH, CmSettingsHatch),
  EV_COMMAND(CM_UNDO_DELETE, CmUndoDelete),
  EV_COMMAND_ENABLE(CM_UNDO_DELETE, CeUndoDelete),
  EV_COMMAND(CM_WHOLE_DRAWING, CmZoomWhole),
  EV_COMMAND_ENABLE(CM_WHOLE_DRAWING, CeAlways),
  EV_COMMAND(CM_ZOOM_WINDOW, CmZoomWindow),
  EV_COMMAND_ENABLE(CM_ZOOM_WINDOW, CeAlways),
  EV_COMMAND(CM_ZOOM_IN, CmZoomIn),
  EV_COMMAND_ENABLE(CM_ZOOM_IN, CeAlways),
  EV_COMMAND(CM_ZOOM_OUT, CmZoomOut),
  EV_COMMAND_ENABLE(CM_ZOOM_OUT, CeAlways),
  EV_COMMAND(CM_SHOW_CONSTAIDS, CmToggleConstAids),
  EV_COMMAND_ENABLE(CM_SHOW_CONSTAIDS, CeToggleConstAids),
  EV_COMMAND(CM_SHOW_REFPOINTS, CmToggleRefPoints),
  EV_COMMAND_ENABLE(CM_SHOW_REFPOINTS, CeToggleRefPoints),
  EV_WM_RBUTTONDOWN,
  EV_WM_CHAR,
  EV_MESSAGE(WM_INITMENUPOPUP, EvInitMenuPopup),
  EV_COMMAND_ENABLE(CM_SELECT_ALL, CeUnlocked),
  EV_COMMAND_ENABLE(CM_SELECT_GROUPS, CeSelectGroups),
  EV_COMMAND_ENABLE(CM_SELECT_ELEMENTS, CeSelectElements),
  EV_COMMAND(CM_GROUP_WINDOW, CmGroups),
  EV_COMMAND_ENABLE(CM_GROUP_WINDOW, CeAlways),
  EV_COMMAND_ENABLE(CM_OBJECT_BROWSER, CeUnlocked),
  EV_COMMAND_ENABLE(CM_EDIT_CUT, CeMarkedAndFree),
  EV_COMMAND(CM_EXPORT_PICTURE, CmExportPicture),
  EV_COMMAND_ENABLE(CM_EXPORT_PICTURE, CeAlways),
  EV_COMMAND_ENABLE(CM_EDIT_MOVE, CeMarked),
  EV_COMMAND_ENABLE(CM_ROTATE, CeMarked),
  EV_COMMAND_ENABLE(CM_MIRROR, CeMarked),
  EV_COMMAND(CM_GROUP_OBJECTS, CmJoinIntoBlock),
  EV_COMMAND_ENABLE(CM_GROUP_OBJECTS, CeMarked),
  EV_COMMAND(CM_UNGROUP_OBJECTS, CmBreakBlock),
  EV_COMMAND_ENABLE(CM_UNGROUP_OBJECTS, CeMarked),
  EV_COMMAND(CM_PROPERTIES, CmProperties),
  EV_COMMAND_ENABLE(CM_PROPERTIES, CeMarked),
  EV_MESSAGE(UM_PROPPOPUP_CLOSED, EvPropPopupClosed),
  EV_COMMAND(CM_DEFAULT_PROPERTIES, CmDefaultProperties),
  EV_COMMAND_ENABLE(CM_DEFAULT_PROPERTIES, CeAlways),
  EV_MESSAGE(UM_DEFAULTSPOPUP_CLOSED, EvDefaultsPopupClosed),
  EV_COMMAND(CM_MAKE_SYMBOL, CmMakeSymbol),
  EV_COMMAND_ENABLE(CM_MAKE_SYMBOL, CeMarkedAndFree),
  EV_MESSAGE(UM_SYMBOLNAME_CLOSED, EvSymbolNameClosed),
  EV_COMMAND(CM_FILE_PRINT, CmPrint),
  EV_COMMAND(CM_SELECT_GROUPS, CmSelectGroups),
  EV_COMMAND(CM_SELECT_ELEMENTS, CmSelectElements),
  EV_COMMAND_ENABLE(CM_FILE_PRINT, CeAlways),
END_RESPONSE_TABLE;

// Cleared each time a command finishes.
DObject* LastConstructedObject = nullptr;

void RegisterVexaView() {
  // Drawing documents get this view class through the factory, which is registered under the
  // class's static name.
  SetDrawingViewFactory([](VexaDoc& document) -> std::unique_ptr<owl::TView> { return std::make_unique<VexaView>(document); },
                        VexaView::StaticName());
}

MCommandGroupList*& VexaView::CommandLists() {
  // A single pointer shared by every view. It is null until it is set, and each use in this class
  // checks for null.
  static MCommandGroupList* lists = nullptr;
  return lists;
}

VexaView::VexaView(VexaDoc& document, owl::TWindow* parent)
    : ConstructingWindow(&document, MainBlock(document), parent), owl::TView(document), doc(document) {
  Init(parent, nullptr);
  Attr.Style |= WS_MAXIMIZE;
  // A view without a supervisor takes the current one.
  if (!GetSupervisor()) SetSupervisor(CurrentSupervisor());
  // Keyboard accelerators are loaded only when a language module for texts is present.
  if (HINSTANCE language = Vexa::LanguageModuleForTexts())
    SetAcceleratorTable(LoadAccelerators(language, MAKEINTRESOURCE(kViewAccelerators)));
  ViewToolBarGadgets(Vexa::LanguageModule());
  // The first view of a drawing asks the main window for its companion page.
  if (doc.GetViewList().size() == 1) RequestCompanionPage(this, doc.autoOpen);
}

VexaView::~VexaView() {
  // Set before the pop-up and the navigator are torn down.
  closing_ = true;
  ClosePopup();
  // The navigator sees the view closing and leaves its page alone.
  navigator_.reset();
  // No list may start a command in a view that is gone, and nobody may
  // take it for the current one: its child frame may outlive it.
  if (MCommandGroupList* lists = CommandLists()) lists->ForgetWindow(this);
  ForgetDrawingView(this);
}

Vexa::List<GadgetItem>& VexaView::GetGadgets() { return ViewToolBarGadgets(Vexa::LanguageModule()); }

// Clears the object's mark in every drawing view on the document; views of other classes are
// skipped.
void VexaView::UnmarkEverywhere(VexaDoc& document, DObject* object) {
  for (owl::TView* view : document.GetViewList()) {
    if (auto* drawing = dynamic_cast<VexaView*>(view)) drawing->Unmark(object);
  }
}

owl::TMenuDescr VexaView::ViewMenu() const {
  // The drawing menu comes from the second command group list. With no lists, or only one, the
  // menu is built without it.
  const CommandGroupList* drawing = CommandLists() && CommandLists()->Head() ? CommandLists()->Head()->Next() : nullptr;
  // An empty module, shared across calls, is used when the view has none.
  static const owl::TModule none;
  const owl::TModule* module = GetModule();
  return BuildViewMenu(module ? *module : none, drawing);
}

// The window's own check runs first, and a refusal there skips the document's check.
bool VexaView::CanClose() { return owl::TWindow::CanClose() && doc.CanClose(); }

void VexaView::SetupWindow() {
  ConstructingWindow::SetupWindow();
  // The first paint after setup sizes the bitmap and renders the picture from scratch.
  reRender = resize = true;
  // The autosave countdown starts when the first drawing window opens.
  if (VexaFrame::AutoSaveMinutes() != 0) {
    if (owl::TApplication* app = GetApplication())
      VexaFrame::SetAutoSaveInterval(app->GetMainWindow(), VexaFrame::AutoSaveMinutes());
  }
  // Posted rather than handled here, so the navigator opens only after setup returns and messages
  // are being processed.
  if (doc.openInGroupView) ::PostMessage(GetHandle(), WM_COMMAND, CM_PAGE_NAVIGATOR, 0);
}

void VexaView::Render(const owl::TDC& reference) {
  // Opening, zooming or changing a large drawing waits for its new picture.
  const WaitForMany wait(shownBlock ? static_cast<size_t>(shownBlock->Count()) : 0);
  if (resize || !backBitmap_) {
    // One pixel more than the window rectangle, and never under 3.
    RECT client{};
    GetClientRect(GetHandle(), &client);
    // For example, an extent of 799 gives 800, while an extent of 0 or 1 gives 10.
    auto side = [](long extent) { return static_cast<int>(extent + 1 < 3 ? 10 : extent + 1); };
    // The larger of the stored window rectangle and the client area is used, so the bitmap covers
    // both.
    const int width = side(std::max<long>(windowRect.Width(), client.right));
    const int height = side(std::max<long>(windowRect.Height(), client.bottom));
    // The bitmap is replaced only when its size changed; a resize that keeps the size reuses it.
    if (!backBitmap_ || backBitmap_->Width() != width || backBitmap_->Height() != height) {
      // The old bitmap is freed before the new one is made, so two full-size bitmaps never exist
      // together.
      backBitmap_.reset();
      backBitmap_ = std::make_unique<owl::TBitmap>(reference, width, height);
    }
    resize = false;
  }
  owl::TMemoryDC memory(*backBitmap_);
  const owl::TColor bk(BackgroundRGB());
  owl::TBrush brush(bk);
  // The whole bitmap is cleared to the background first, then the grid and the picture are drawn
  // over it.
  memory.FillRect(owl::TRect(0, 0, backBitmap_->Width(), backBitmap_->Height()), brush);
  memory.SetBkColor(bk);
  if (document->grid.active && document->grid.visible) DrawGrid(memory, true);
  RenderPicture(memory);
  // From here on, Paint and RedrawObjects treat the bitmap as current.
  reRender = false;
}

void VexaView::Paint(owl::TDC& dc, bool, owl::TRect&) {
  // Renders only when flagged or when there is no bitmap; otherwise the existing picture is
  // copied.
  if (reRender || !backBitmap_) Render(dc);
  owl::TMemoryDC memory(*backBitmap_);
  dc.BitBlt(owl::TRect(0, 0, backBitmap_->Width(), backBitmap_->Height()), memory, owl::TPoint(0, 0), SRCCOPY);
  // The copy wiped every overlay from the screen image.
  SendMessage(UM_FEEDBACK_RESET);
}

void VexaView::RedrawObjects(bool draw, uint16_t mask) {
  // Without a current bitmap or a shown block, drawing in place is not possible, so the whole
  // picture is scheduled for a rebuild.
  if (reRender || !backBitmap_ || !shownBlock) {
    reRender = true;
    Invalidate(true);
    return;
  }
  owl::TMemoryDC memory(*backBitmap_);
  DrawEnv env(this, &memory, &coordSystem, DrawMode::Normal);
  // Erasing draws the same objects again in the background colour.
  if (!draw) env.SetColorOverride(owl::TColor(BackgroundRGB()));
  Walk(env, *shownBlock, draw, mask);
  Invalidate(true);
}

void VexaView::CmUndoDelete() {
  Vexa::List<DeletedObject>& undo = doc.undoList;
  // With nothing to undo, or in a locked view, the method returns before anything changes.
  if (!undo.Tail() || IsLocked()) return;
  // All trailing entries that share the last entry's number are one deletion, and they come back
  // together.
  const int32_t number = undo.Tail()->number;
  // Many objects back render the picture again.
  size_t restoring = 0;
  // Counting stops at kManyObjects, which is enough to choose the wait behaviour without walking a
  // long list.
  for (const DeletedObject* entry = undo.Tail();
       entry && entry->number == number && restoring < WaitForMany::kManyObjects; entry = entry->Prev())
    ++restoring;
  const WaitForMany wait(restoring);
  // Above kMostDrawnOneByOne objects the bitmap is not opened, so memory stays empty and the loop
  // only restores flags.
  if (restoring > kMostDrawnOneByOne) reRender = true;
  std::optional<owl::TMemoryDC> memory;
  if (backBitmap_ && !reRender) memory.emplace(*backBitmap_);
  DrawEnv env(this, memory ? &*memory : nullptr, &coordSystem, DrawMode::Normal);
  bool nested = false;
  while (DeletedObject* last = undo.Tail()) {
    if (last->number != number) break;
    DObject* object = last->object;
    // Sets Live and clears NotSaved, so the object counts as part of the drawing again.
    object->flags = static_cast<uint16_t>((object->flags | DObject::Live) & ~DObject::NotSaved);
    // An object of another page, or of a block this view does not show,
    // stays out of this view's picture. A member of a block the view shows
    // takes its block's colours: the picture is drawn again.
    if (object->Owner() == shownBlock) {
      // Only drawn one by one when the bitmap is open, the object is visible and it lies on the
      // current page.
      if (memory && object->IsVisible() && InPage(*object)) object->Draw(env);
    } else {
      nested = nested || LiesIn(*object, shownBlock);
    }
    // Removing the tail makes the next Tail the entry before it.
    undo.Remove(last, Vexa::RemoveDelete);
  }
  if (nested) reRender = true;
  // The other windows on the drawing show the objects again too.
  for (owl::TView* view : doc.GetViewList()) {
    auto* other = dynamic_cast<VexaView*>(view);
    if (!other || other == this) continue;
    other->reRender = true;
    // Views without a window get only the flag and render on their first paint.
    if (other->GetHandle()) other->Invalidate(true);
  }
  // Undoing a delete changes flags only.
  doc.SetDirtyShapesTold();
  NotifyObjectsChanged();
  Invalidate(true);
}

void VexaView::Walk(DrawEnv& env, const DBlock& block, bool draw, uint16_t mask) {
  // Nested blocks are entered before any filter, so the page filter, flags and visibility are
  // tested on leaf objects only.
  for (const DObject* member = block.First(); member; member = member->Next()) {
    if (const DBlock* nested = member->AsBlock()) {
      // A marked block shows its members in the selection colour.
      if (draw && nested->IsMarked() && !env.HasColorOverride()) {
        const DrawEnv::ColorOverride before = env.SetColorOverride(selectedColor);
        Walk(env, *nested, draw, mask);
        env.RestoreColorOverride(before);
      } else {
        Walk(env, *nested, draw, mask);
      }
      continue;
    }
    // The page filter applies only when drawing, so an erase covers every member and leaves
    // nothing on another page unerased.
    if (draw && pageFilter && !DBlock::InGroup(*member, pageFilter)) continue;
    // Dead or unsaved objects, and objects whose flags share no bit with mask, are skipped whether
    // drawing or erasing.
    if (!member->IsLive() || (member->flags & DObject::NotSaved) || !(member->flags & mask)) continue;
    if (draw && !member->IsVisible()) continue;
    // When erasing, marked objects get no selection colour, so the background override set by
    // RedrawObjects stays in place.
    if (draw && member->IsMarked() && !env.HasColorOverride()) {
      const DrawEnv::ColorOverride before = env.SetColorOverride(selectedColor);
      member->Draw(env);
      env.RestoreColorOverride(before);
    } else {
      member->Draw(env);
    }
  }
}

bool VexaView::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  bool handled = false;
  if (MCommandGroupList* lists = CommandLists()) {
    CommandContext context{this, IsLocked()};
    // The cutter warning is shown before the lists are asked, whether or not they then handle the
    // id.
    if (id == CM_CUTTER) {
      ::MessageBox(GetHandle(), Vexa::String(933, "Glej navodila za uporabo rezalnika v pomoči!").CStr(),
                   Vexa::String(152, "Pozor !").CStr(), MB_OK);
    }
    // The lists get the first chance; only an id they do not take reaches the base window's
    // handlers.
    handled = StartCommandById(*lists, id, context);
  }
  if (!handled) handled = ConstructingWindow::EvCommand(id, hWndCtl, notifyCode);
  // The move took its base point, or nothing did: either way it must not
  // reach a later move.
  if (id == CM_EDIT_MOVE) PendingMovePoint.reset();
  return handled;
}

void VexaView::EvCommandEnable(owl::TCommandEnabler& enabler) {
  if (MCommandGroupList* lists = CommandLists()) {
    CommandContext context{this, IsLocked()};
    // An id the lists answer for is settled there, and the base handler and the greying below are
    // skipped.
    if (EnableCommandById(*lists, enabler, context)) return;
  }
  ConstructingWindow::EvCommandEnable(enabler);
  // An item the view answers for whose command it does not carry out yet
  // would do nothing: it is greyed.
  if (enabler.GetHandled() && !CommandIsAnswered(this, enabler.GetId())) enabler.Enable(false);
}

void VexaView::CmObjectBrowser() {
  if (BrowserNotices* browser = GetBrowserNotices()) browser->Show(*this);
}

void VexaView::CmGroupNavigator() {
  // The navigator is made on first use and kept for the life of the view. Without a factory, or
  // when the factory makes none, the command does nothing.
  if (!navigator_) {
    PageNavigatorFactory make = GetPageNavigatorFactory();
    if (!make) return;
    navigator_ = make(*this);
    if (!navigator_) return;
  }
  navigator_->ShowNavigator();
}

void VexaView::CmGroupNavigatorDetail() {
  CmGroupNavigator();
  // A locked view shows the navigator but does not switch its detail.
  if (!navigator_ || IsLocked()) return;
  navigator_->SwitchDetail();
  // Keyboard focus goes back to the drawing window after the switch.
  if (GetHandle()) ::SetFocus(GetHandle());
}

void VexaView::OpenSettings(int page) {
  if (SettingsOpener opener = GetSettingsOpener()) opener(*this, page);
}

LRESULT VexaView::UmGetDefaults(WPARAM wParam, LPARAM lParam) {
  // lParam carries where the defaults are stored, and wParam is passed through to StoreDefaults.
  return Info::StoreDefaults(doc.Defaults(), wParam, reinterpret_cast<void**>(lParam));
}

LRESULT VexaView::UmGetDefaultValue(WPARAM, LPARAM lParam) {
  // lParam carries a 16-bit index, and the result is returned as the message's value.
  return reinterpret_cast<LRESULT>(doc.DefaultValue(static_cast<int16_t>(lParam)));
}

LRESULT VexaView::UmObjectCommitted(WPARAM object, LPARAM lParam) {
  // The document is marked changed before the object is announced; a zero object only marks the
  // document.
  MarkChangedBy(reinterpret_cast<Command*>(lParam));
  if (object) NotifyObjectCommitted(reinterpret_cast<DObject*>(object), *this);
  return 1;
}

void VexaView::MarkChangedBy(const Command* command) {
  // Commands that report their own shape changes go through SetDirtyShapesTold; any other command,
  // or a null one, calls SetDirty.
  if (command && command->TellsShapeChanges()) {
    doc.SetDirtyShapesTold();
  } else {
    doc.SetDirty();
  }
}

LRESULT VexaView::UmCommandFinished(WPARAM, LPARAM lParam) {
  // A null command counts as a change and, through MarkChangedBy, calls SetDirty.
  auto* command = reinterpret_cast<Command*>(lParam);
  // A command that only issued a menu command changed nothing itself; the
  // menu command marks the drawing when it changes it.
  if (!dynamic_cast<WinCommand*>(command) && (!command || command->ChangesDrawing())) MarkChangedBy(command);
  // A repeatable stencil creates a fresh command from itself as soon as the last one finishes.
  if (command && command->Stencil().IsRepeatable()) {
    if (auto* stencil = dynamic_cast<CommandStencil*>(&command->Stencil())) stencil->CreateCommand();
  }
  LastConstructedObject = nullptr;
  return 1;
}

LRESULT VexaView::UmShowCoords(WPARAM wParam, LPARAM lParam) {
  if (owl::TApplication* app = GetApplication(); app && app->GetMainWindow()) {
    // The coordinates are forwarded unchanged to the main window; the message is answered with 1
    // even when there is no main window.
    app->GetMainWindow()->HandleMessage(UM_SHOWCOORDS, wParam, lParam);
  }
  return 1;
}

void VexaView::CmToggleConstAids() {
  // Any nonzero value counts as on and becomes 0.
  doc.showConstAid = doc.showConstAid ? 0 : 1;
  reRender = true;
  Invalidate(true);
}
void VexaView::CeToggleConstAids(owl::TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(doc.showConstAid ? 1 : 0);
}

void VexaView::CmToggleRefPoints() {
  doc.showRefPoint = doc.showRefPoint ? 0 : 1;
  reRender = true;
  Invalidate(true);
}
void VexaView::CeToggleRefPoints(owl::TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(doc.showRefPoint ? 1 : 0);
}

// ---- Context menu and keys -------------------------------------------------------

void VexaView::EvRButtonDown(UINT, const owl::TPoint& point) {
  // A locked view ignores right clicks, so the selection is not changed and no menu appears.
  if (IsLocked()) return;
  double pixels = 0;
  DObject* nearest = NearestAt(point, pixels);
  // The nearest object counts only within kContextPickPixels. At 20 pixels away the selection is
  // cleared and the empty-selection menu appears.
  const bool near = nearest && pixels <= kContextPickPixels;
  {
    // The scope ends the back-bitmap drawing before the picture is updated and the menu opens.
    BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
    // Right-clicking an already marked object keeps the whole selection; any other click starts
    // from an empty one.
    if (!nearest || !nearest->IsMarked() || !near) ClearSelection(paint.Env());
    if (near && !nearest->IsMarked()) {
      paint.Env().SetColorOverride(selectedColor);
      SetMarked(paint.Env(), nearest, true);
    }
  }
  PictureChanged();
  HINSTANCE language = Vexa::LanguageModuleForTexts();
  // The menu comes from the language module, and without that module there is no context menu.
  HMENU menu = language ? LoadMenu(language, MAKEINTRESOURCE(kContextMenu)) : nullptr;
  if (!menu) return;
  POINT screen{point.x, point.y};
  ClientToScreen(GetHandle(), &screen);
  // Marked objects have the first pop-up, an empty selection the second.
  HMENU popup = GetSubMenu(menu, marked.IsEmpty() ? 1 : 0);
  if (popup) TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, GetHandle(), nullptr);
  // TrackPopupMenu has returned by now and has sent any chosen command to this window, so the
  // loaded menu can be destroyed.
  DestroyMenu(menu);
}

void VexaView::EvChar(UINT key, UINT, UINT) {
  // While a command runs the marked objects are its own (with a point
  // input open, A is the absolute snap mode).
  if (CommandRunning()) return;
  if ((key == 'A' || key == 'a') && !marked.IsEmpty()) CmMakeSymbol();
}

LRESULT VexaView::EvInitMenuPopup(WPARAM popup, LPARAM) {
  HMENU menu = reinterpret_cast<HMENU>(popup);
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // Sub-menus and separators carry no command to enable.
    if (state & (MF_POPUP | MF_SEPARATOR)) continue;
    owl::TMenuItemEnabler enabler(menu, GetMenuItemID(menu, position), GetHandle(), position);
    // The stencils first, as for the frame's menu; what nobody here
    // answers would reach nothing.
    EvCommandEnable(enabler);
    if (!enabler.GetHandled()) enabler.Enable(false);
  }
  return 0;
}

// ---- Printing --------------------------------------------------------------------

void VexaView::CmPrint() {
  // Starts from the stored print settings, and the dialog gets the sheet's width and height from
  // its bounding box.
  PrintSettings settings{};
  LoadPrintSettings(settings);
  const BoundingBox sheet = Sheet();
  PrintOutput output;
  PrintPreviewDlg dialog(this, settings, sheet.max.x - sheet.min.x, sheet.max.y - sheet.min.y, output);
  // Without a printer the dialog is not run; a warning shows the language module's text, or the
  // built-in English one.
  if (dialog.NoPrinter()) {
    char text[256];
    if (LoadString(Vexa::LanguageModuleForTexts(), kNoPrinter, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", "There is no printer installed on your system!");
    MessageBox(text, "Pozor !", MB_OK | MB_ICONWARNING);
    return;
  }
  // Any answer other than OK ends without printing.
  if (dialog.Execute() != IDOK) return;
  // The printout takes the document's title and the values chosen in the dialog, and is printed
  // through the dialog's printer.
  TWindowPrintout printout(doc.GetTitle(), dialog.PrintedValues(), *this);
  dialog.Printer()->Print(this, printout, true);
}
