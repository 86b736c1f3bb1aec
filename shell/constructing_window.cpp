/*
 * Carries out the construction window's commands. Each switch command flips one byte of the
 * document's switches or grid settings, may refresh snapping or render the picture again, and its
 * enabler shows the switch checked. The grid pop-up edits the working copy gridCopy, and the
 * document's grid changes only when UM_GRIDPARAMS_CLOSED arrives with a nonzero wParam and goes
 * through ApplyGrid. New objects get their defaults by the window asking itself with
 * UM_GETDEFAULTVALUE. The open line chain is kept in lastChainLine, penDown and chainBlock, and
 * the last line is checked against the shown block before it is used.
 */
#include "shell/constructing_window.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "document/vexa_doc.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_block.h"
#include "model/objects/d_line.h"
#include "model/properties/ispd.h"
#include "model/properties/property_ids.h"
#include "model/language_module.h"
#include "model/properties/list_property.h"
#include "model/properties/property_frame.h"
#include "model/properties/text_property.h"
#include "platform/owl/application.h"
#include "platform/owl/font.h"
#include "platform/owl/frame_window.h"
#include "shell/color_property.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/view.h"
#include "shell/color_palette_dlg.h"
#include "shell/program_messages.h"

// Each switch has both a command entry and an enabling entry. CM_COLOR_PALETTE and CM_GRID_PARAMS
// have only a command entry in this table.
DEFINE_RESPONSE_TABLE1(ConstructingWindow, DrawingWindow)
  EV_WM_SETFOCUS,
  EV_WM_KILLFOCUS,
  EV_COMMAND(CM_VIEW_REFRESH, CmRefresh),
  EV_COMMAND(CM_TOGGLE_POLYLINE, CmPolyline),
  EV_COMMAND_ENABLE(CM_TOGGLE_POLYLINE, CePolyline),
  EV_COMMAND(CM_PEN_UP, CmPenUp),
  EV_COMMAND_ENABLE(CM_PEN_UP, CePenUp),
  EV_COMMAND(CM_TOGGLE_CONSTAID, CmConstAid),
  EV_COMMAND_ENABLE(CM_TOGGLE_CONSTAID, CeConstAid),
  EV_COMMAND(CM_TOGGLE_GEOPOINTS, CmGeoPoints),
  EV_COMMAND_ENABLE(CM_TOGGLE_GEOPOINTS, CeGeoPoints),
  EV_COMMAND(CM_TOGGLE_GRID, CmGridActive),
  EV_COMMAND_ENABLE(CM_TOGGLE_GRID, CeGridActive),
  EV_COMMAND(CM_SHOW_GRID, CmGridVisible),
  EV_COMMAND_ENABLE(CM_SHOW_GRID, CeGridVisible),
  EV_COMMAND(CM_COLOR_PALETTE, CmColorPalette),
  EV_COMMAND(CM_GRID_PARAMS, CmGridSettings),
  EV_COMMAND(CM_TOGGLE_ORTHO, CmOrtho),
  EV_COMMAND_ENABLE(CM_TOGGLE_ORTHO, CeOrtho),
  EV_COMMAND(CM_TOGGLE_COPY, CmCopy),
  EV_COMMAND_ENABLE(CM_TOGGLE_COPY, CeCopy),
  EV_COMMAND(CM_TOGGLE_ARCS, CmArcs),
  EV_COMMAND_ENABLE(CM_TOGGLE_ARCS, CeArcs),
  EV_COMMAND(CM_TOGGLE_FAST_ISECT, CmFastIsect),
  EV_COMMAND_ENABLE(CM_TOGGLE_FAST_ISECT, CeFastIsect),
  EV_COMMAND(CM_TOGGLE_DRAG, CmDrag),
  EV_COMMAND_ENABLE(CM_TOGGLE_DRAG, CeDrag),
  EV_MESSAGE(UM_GRIDPARAMS_CLOSED, EvGridParamsClosed),
END_RESPONSE_TABLE;

// A supervisor that DrawingWindow gives wins. When it gives none, CurrentSupervisor() answers.
ObjectSupervisor* ConstructingWindow::GetSupervisor() {
  ObjectSupervisor* own = DrawingWindow::GetSupervisor();
  return own ? own : CurrentSupervisor();
}

namespace {

}  // namespace

ConstructingWindow::ConstructingWindow(ConstrDoc* document, XBlock* shownBlock, owl::TWindow* parent)
    : DrawingWindow(parent, shownBlock), document(document) {}

// The flag is set before the invalidation so that the paint it causes sees it.
void ConstructingWindow::RenderAgain() {
  reRender = true;
  Invalidate(true);
}

void ConstructingWindow::DrawGrid(owl::TDC& dc, bool draw) {
  const GridSettings& grid = document->grid;
  RECT client{};
  GetClientRect(GetHandle(), &client);
  // From below the last row to above the first: the top row also shows
  // points up to half a pixel above its own.
  const VPt low = ScreenToWorld(owl::TPoint(0, client.bottom));
  const VPt high = ScreenToWorld(owl::TPoint(client.right, client.top - 1));
  // UsableStep is tried with the coordinates of both corners, and any failure draws nothing.
  if (!GridSettings::UsableStep(grid.dx, low.x) || !GridSettings::UsableStep(grid.dy, low.y)) return;
  if (!GridSettings::UsableStep(grid.dx, high.x) || !GridSettings::UsableStep(grid.dy, high.y)) return;
  // The step times the scale is the distance between dots on screen. The negated comparison also
  // rejects a NaN product.
  if (!(grid.dx * scale >= 2) || !(grid.dy * scale >= 2)) return;
  VPt start = low;
  grid.Snap(start);
  // The snapped point may lie below the visible low corner, and one step up puts the first dot
  // inside. For example, with dx 10, low.x 3 and a snapped x of 0, start.x becomes 10.
  if (start.x < low.x) start.x += grid.dx;
  if (start.y < low.y) start.y += grid.dy;
  // With draw false the dots are painted in the background colour, which erases them.
  const owl::TColor colour = draw ? grid.color : owl::TColor(BackgroundRGB());
  // By index, so that rounding never makes the walk endless.
  const long columns = static_cast<long>(std::floor((high.x - start.x) / grid.dx));
  const long rows = static_cast<long>(std::floor((high.y - start.y) / grid.dy));
  // Both ends are included. For example, start.x 10, high.x 95 and dx 10 give floor(8.5) = 8, so i
  // runs 0..8 and draws 9 columns at x 10 through 90.
  for (long i = 0; i <= columns; ++i) {
    const double x = start.x + i * grid.dx;
    for (long j = 0; j <= rows; ++j) dc.SetPixel(WorldToScreen(VPt(x, start.y + j * grid.dy)), colour);
  }
}

namespace {

// Bytes of the default values a new object takes over.
size_t DefaultValueSize(int16_t id) {
  // A return of 0 marks a property that takes no default here. ApplyDefaults still handles Groups
  // on its own.
  if (id == prop::Color.id) return sizeof(int16_t);
  if (id == prop::Visible.id || id == prop::LineType.id) return sizeof(char);
  if (id == prop::LineWidth.id) return sizeof(double);
  return 0;
}

// A value of one of the object's groups is followed; any other (the
// default object's own) is copied, so the object never points into it.
void TakeDefault(DObject& object, const ISPD& use, void* value) {
  const size_t size = DefaultValueSize(use.Id());
  // Properties that have no size or do not follow groups are left untouched.
  if (size == 0 || !use.FollowsGroups()) return;
  GrpValueRef ref = use.GroupValueIn(&object);
  // The test compares addresses: the value counts as a group's value only if it is the very
  // pointer one of the object's groups returns for this property.
  for (int16_t i = 0; i < object.Groups().Count(); ++i) {
    if (object.Groups()[i]->GetProperty(use.Id()) == value) {
      ref.Follow(value);
      return;
    }
  }
  // MakeOwn comes first so that the copy lands in the object's own storage. The copy is size bytes
  // long, for example sizeof(double) for the line width.
  ref.MakeOwn();
  std::memcpy(ref.EffectiveValue(), value, size);
}

}  // namespace

// Without a supervisor, or without a descriptor for the object's dynamic type, no property
// defaults are taken. The page filter and the owner update below still run.
void ConstructingWindow::ApplyDefaults(DObject& object) {
  ObjectSupervisor* supervisor = GetSupervisor();
  const ObjectDescriptor* descriptor = supervisor ? supervisor->Descriptors().Find(typeid(object)) : nullptr;
  if (descriptor) {
    for (const ISPD* use = descriptor->Properties().Head(); use; use = use->Next()) {
      const int16_t id = use->Id();
      // Only Groups and the four sized properties are asked for. TakeDefault looks at the object's
      // groups as they are when it runs, so whether a value is followed depends on Groups coming
      // earlier in the descriptor's order.
      if (id != prop::Groups.id && DefaultValueSize(id) == 0) continue;
      // The window asks itself, and the reply is either a pointer to the default value or 0 when
      // there is none.
      void* value = reinterpret_cast<void*>(SendMessage(UM_GETDEFAULTVALUE, 0, id));
      if (!value) continue;
      if (id == prop::Groups.id) {
        // The whole group array is replaced, and UpdateFrozen is called after each change of the
        // groups.
        object.Groups() = *static_cast<const ArrayPGroup*>(value);
        object.UpdateFrozen();
      } else {
        TakeDefault(object, *use, value);
      }
    }
  }
  // The page filter is appended only when it is missing, including after the default groups have
  // replaced the list.
  if (pageFilter && !object.Groups().Contains(pageFilter)) {
    object.Groups().Append(pageFilter);
    object.UpdateFrozen();
  }
  // An owning block that is not an XBlock also has UpdateFrozen called.
  if (DBlock* owner = object.Owner(); owner && !dynamic_cast<XBlock*>(owner)) owner->UpdateFrozen();
}

void ConstructingWindow::ClearChain(bool liftPen) {
  lastChainLine = nullptr;
  chainBlock = false;
  if (liftPen) penDown = false;
}

// Searches the shown block's members and the members of blocks directly inside it, one level deep.
// The first match decides: a live line is returned, while a dead or missing line makes the chain
// forgotten with the pen left as it is.
DLine* ConstructingWindow::LiveChainLine() {
  if (!lastChainLine || !shownBlock) return nullptr;
  // The remembered pointer is only compared with the lines met: a line
  // deleted since then is never touched.
  auto found = [this](DObject* member) { return dynamic_cast<DLine*>(member) == lastChainLine; };
  for (DObject* member = shownBlock->First(); member; member = member->Next()) {
    // The member itself is checked first, and only then its own members when it is a block.
    DObject* hit = found(member) ? member : nullptr;
    if (DBlock* block = member->AsBlock())
      for (DObject* inner = block->First(); inner && !hit; inner = inner->Next())
        if (found(inner)) hit = inner;
    if (hit) {
      if (hit->IsLive()) return lastChainLine;
      // A line that is found but not live stops the search and falls through to ClearChain.
      break;
    }
  }
  ClearChain(false);
  return nullptr;
}

// The grid is stored first so that the UM_SNAP_REFRESH handlers and EvSize see it. EvSize is
// called with the current client size, and then the picture renders again.
void ConstructingWindow::ApplyGrid(const GridSettings& grid) {
  document->grid = grid;
  SendMessage(UM_SNAP_REFRESH);
  RECT client{};
  GetClientRect(GetHandle(), &client);
  EvSize(SIZE_RESTORED, owl::TSize(client.right, client.bottom));
  RenderAgain();
}

HFONT ConstructingWindow::PropertyFont() {
  owl::TApplication* app = owl::TApplication::Current();
  owl::TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  // The main window answers with the address of its font object.
  auto* font = main && main->GetHandle() ? reinterpret_cast<owl::TFont*>(main->SendMessage(UM_GETPROPFONT)) : nullptr;
  // The result is null when there is no application, no main window, no window handle or no reply.
  return font ? static_cast<HFONT>(*font) : nullptr;
}

// The pop-up opens at the cursor as a zero-size rectangle in client coordinates. gridCopy is
// refilled from the document first so that the rows start from the current settings.
void ConstructingWindow::CmGridSettings() {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(GetHandle(), &cursor);
  gridCopy = document->grid;
  const std::string active = Vexa::LanguageText(495, "Aktivna : ");
  const std::string visible = Vexa::LanguageText(496, "Vidna : ");
  const std::string colour = Vexa::LanguageText(492, "Barva : ");
  const std::string origin = Vexa::LanguageText(497, "Izhodišče : ");
  const std::string dx = Vexa::LanguageText(498, "dx : ");
  const std::string dy = Vexa::LanguageText(499, "dy : ");
  // The rows point into gridCopy, and the YesNo rows see the grid's setting bytes as char.
  auto* rows = new PropertyList({
      new YesNoProperty(1, active.c_str(), reinterpret_cast<char*>(&gridCopy.active), 0),
      new YesNoProperty(2, visible.c_str(), reinterpret_cast<char*>(&gridCopy.visible), 0),
      new Vexa::TColorProperty(3, colour.c_str(), &gridCopy.color, 0),
      new VPtProperty(4, origin.c_str(), &gridCopy.origin, 0),
      new DoubleProperty(5, dx.c_str(), &gridCopy.dx, 0),
      new DoubleProperty(6, dy.c_str(), &gridCopy.dy, 0),
  });
  const std::string caption = Vexa::LanguageText(494, "Nastavitve mreže");
  // UM_GRIDPARAMS_CLOSED is handed over as the closing message, and EvGridParamsClosed handles it.
  ShowPropertyFrame(this, owl::TRect(cursor.x, cursor.y, cursor.x, cursor.y), caption.c_str(), rows, true,
                    PropertyFont(), UM_GRIDPARAMS_CLOSED);
}

// Default processing runs first. Then feedback is erased and the whole window is repainted.
void ConstructingWindow::EvSetFocus(HWND) {
  DefaultProcessing();
  CmRefresh();
}

void ConstructingWindow::EvKillFocus(HWND) { DefaultProcessing(); }

void ConstructingWindow::CmRefresh() {
  // Feedback is erased by message before the invalidation.
  SendMessage(UM_FEEDBACK_ERASE);
  Invalidate(true);
}

namespace {

// A switch is always there to be flipped: an item greyed while no drawing
// answered becomes usable again the next time it is asked about.
void EnableChecked(owl::TCommandEnabler& ce, bool on) {
  ce.Enable(true);
  ce.SetCheck(on ? 1 : 0);
}

}  // namespace

void ConstructingWindow::CmPolyline() {
  Toggle(document->switches.polyline);
  // Forgets the last chain line but leaves penDown and chainBlock as they are.
  lastChainLine = nullptr;
}
void ConstructingWindow::CePolyline(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.polyline != 0); }

void ConstructingWindow::CmPenUp() {
  // penDown is cleared before UM_PEN_UP is sent, so the handlers of that message see the pen up.
  penDown = false;
  SendMessage(UM_PEN_UP);
}
void ConstructingWindow::CePenUp(owl::TCommandEnabler& ce) {
  // Enabled only while IsChaining, meaning the pen is down and polyline is on. The item is checked
  // while the pen is down, even with polyline off.
  ce.Enable(IsChaining());
  ce.SetCheck(penDown ? 1 : 0);
}

void ConstructingWindow::CmConstAid() { Toggle(document->switches.constAid); }
void ConstructingWindow::CeConstAid(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.constAid != 0); }

void ConstructingWindow::CmGeoPoints() {
  Toggle(document->switches.snap2GeoPoint);
  // Geo points, ortho and the grid's active switch send UM_SNAP_REFRESH after the flip. The other
  // switches send nothing.
  SendMessage(UM_SNAP_REFRESH);
}
void ConstructingWindow::CeGeoPoints(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.snap2GeoPoint != 0); }

// The dots live in the back bitmap: a switch renders the picture again
// rather than drawing dots over objects (or erasing object pixels).
void ConstructingWindow::CmGridActive() {
  Toggle(document->grid.active);
  // The active switch changes the picture only while the grid is visible.
  if (document->grid.visible) RenderAgain();
  SendMessage(UM_SNAP_REFRESH);
}
void ConstructingWindow::CeGridActive(owl::TCommandEnabler& ce) { EnableChecked(ce, document->grid.active != 0); }

void ConstructingWindow::CmGridVisible() {
  Toggle(document->grid.visible);
  // Renders again only while the grid is active, mirroring CmGridActive.
  if (document->grid.active) RenderAgain();
}
void ConstructingWindow::CeGridVisible(owl::TCommandEnabler& ce) {
  // Visibility can be switched only while the grid is active.
  ce.Enable(document->grid.active != 0);
  ce.SetCheck(document->grid.visible ? 1 : 0);
}

void ConstructingWindow::CmOrtho() {
  Toggle(document->switches.ortho);
  SendMessage(UM_SNAP_REFRESH);
}
void ConstructingWindow::CeOrtho(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.ortho != 0); }

void ConstructingWindow::CmCopy() { Toggle(document->switches.copy); }
void ConstructingWindow::CeCopy(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.copy != 0); }

void ConstructingWindow::CmArcs() { Toggle(document->switches.arc); }
void ConstructingWindow::CeArcs(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.arc != 0); }

void ConstructingWindow::CmFastIsect() { Toggle(document->switches.fastIsection); }
void ConstructingWindow::CeFastIsect(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.fastIsection != 0); }

void ConstructingWindow::CmDrag() { Toggle(document->switches.dragEnabled); }
void ConstructingWindow::CeDrag(owl::TCommandEnabler& ce) { EnableChecked(ce, document->switches.dragEnabled != 0); }

void ConstructingWindow::CmColorPalette() {
  // Only a VexaDoc document has a palette, and any other document returns at once.
  auto* drawing = dynamic_cast<VexaDoc*>(document);
  if (!drawing) return;
  ColorPaletteDlg dialog(this, *drawing);
  dialog.Execute();
  // The dialog runs modally, and nothing renders again unless it reports a change.
  if (!dialog.Changed()) return;
  // Objects drawn in a changed or renumbered colour show it in every window
  // of the drawing.
  RenderAgain();
  // This window was rendered again above. Among the other views, only ConstructingWindows are
  // rendered again.
  for (owl::TView* view : drawing->GetViewList())
    if (auto* window = dynamic_cast<ConstructingWindow*>(view); window && window != this) window->RenderAgain();
}

LRESULT ConstructingWindow::EvGridParamsClosed(WPARAM wParam, LPARAM) {
  // A nonzero wParam means the pop-up was accepted. Otherwise gridCopy is dropped, the document
  // keeps its grid, and the reply is 1 either way.
  if (wParam) {
    // A step the user left unusable keeps the one before.
    GridSettings grid = gridCopy;
    // The steps are checked against coordinate 0 here, while DrawGrid checks them at the visible
    // corners. The other fields of the copy are applied regardless.
    if (!GridSettings::UsableStep(grid.dx, 0)) grid.dx = document->grid.dx;
    if (!GridSettings::UsableStep(grid.dy, 0)) grid.dy = document->grid.dy;
    ApplyGrid(grid);
  }
  return 1;
}
