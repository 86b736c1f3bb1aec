/*
 * Runs the picking input for a command: mouse moves and clicks are turned into drawing points, the
 * nearest object the filter accepts is looked up and offered to IsCandidate, and the owner hears
 * the outcome through Report. The picking cursor is loaded in the constructor and set again on
 * each WM_SETCURSOR. RestoreCursor gives the old cursor back, from Close or the destructor, and
 * cursorShown_ makes it act only once. OSMethod and OSList differ only in the filter they build,
 * and both take any object found.
 */
#include "commands/object_server.h"

#include "commands/nearest_object.h"
#include "commands/right_button_abort.h"
#include "model/catalog/object_supervisor.h"
#include "model/language_module.h"
#include "platform/win/dib.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

constexpr WORD PickCursorId = 401;

}  // namespace

DEFINE_RESPONSE_TABLE1(ObjectServer, CEventHandler)
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_RBUTTONDOWN,
  EV_WM_CHAR,
  EV_WM_SETCURSOR,
END_RESPONSE_TABLE;

ObjectServer::ObjectServer(CEHOwner* owner, ConstructingWindow* window, DObject** object, VPt* pick,
                           std::unique_ptr<Check> filter, CEventHandler* before, bool allowFrozen)
    : CEventHandler(owner, before),
      window_(window),
      object_(object),
      pick_(pick),
      filter_(std::move(filter)),
      allowFrozen_(allowFrozen) {
  // If there is no language module or no such resource, cursor_ stays null; the server then
  // declines WM_SETCURSOR and the window keeps its own cursor.
  if (HINSTANCE module = Vexa::LanguageModuleForTexts()) cursor_ = ::LoadCursor(module, MAKEINTRESOURCE(PickCursorId));
  if (cursor_) {
    saved_ = ::SetCursor(cursor_);
    cursorShown_ = true;
  }
}

ObjectServer::~ObjectServer() {
  // A server deleted with its window never closed: the cursor handle must
  // not stay in use once it is freed.
  RestoreCursor();
  if (cursor_) ::DestroyCursor(cursor_);
}

void ObjectServer::RestoreCursor() {
  // The saved cursor comes back only while ours is still the one shown, so a cursor set meanwhile
  // by other code is not overwritten; the flag is cleared either way, so a second call does
  // nothing.
  if (cursorShown_ && ::GetCursor() == cursor_) ::SetCursor(saved_);
  cursorShown_ = false;
}

LRESULT ObjectServer::Close() {
  RestoreCursor();
  return CEventHandler::Close();
}

// lParam carries GetOwner(), which the receiving commands compare with themselves through
// IsReportFor before acting.
void ObjectServer::Report(UINT message) { SendToOwner(message, 0, reinterpret_cast<LPARAM>(GetOwner())); }

void ObjectServer::Accept() {
  // Close runs first, so the cursor is back before the owner reacts to the report.
  Close();
  Report(UM_OS_PICKED);
}

void ObjectServer::Cancel() {
  Close();
  Report(UM_OS_CANCELLED);
}

void ObjectServer::Moved() { Report(UM_OS_MOVED); }

// With an object output, a plain ObjectServer therefore never accepts a click; only its moves are
// reported.
bool ObjectServer::IsCandidate(DObject*, const VPt&, DObject**, VPt*) { return false; }

DObject* ObjectServer::Nearest(const VPt& point) {
  // Frozen members are searched only when the server was made with allowFrozen.
  return FindNearestWithin(*window_, point, filter_.get(),
                           allowFrozen_ ? FrozenMembers::Include : FrozenMembers::Skip);
}

void ObjectServer::EvMouseMove(UINT, const owl::TPoint& point) {
  const VPt at = window_->ScreenToWorld(point);
  // pick_ follows every move even when nothing is near, so the owner's pick point is the last
  // cursor position.
  if (pick_) *pick_ = at;
  if (object_) {
    // IsCandidate's answer is ignored here: a taker still writes the object under the cursor into
    // object_ for the owner's preview. When nothing is near, object_ keeps the last object found.
    if (DObject* found = Nearest(at)) IsCandidate(found, at, object_, pick_);
  }
  Moved();
}

void ObjectServer::EvLButtonDown(UINT, const owl::TPoint& point) {
  const VPt at = window_->ScreenToWorld(point);
  if (pick_) *pick_ = at;
  // A click input accepts the first left click wherever it falls.
  if (!object_) {
    Accept();
    return;
  }
  DObject* found = Nearest(at);
  // A click that finds nothing, or finds an object that is not taken, leaves the server open and
  // sends no report.
  if (found && IsCandidate(found, at, object_, pick_)) Accept();
}

void ObjectServer::EvRButtonDown(UINT, const owl::TPoint&) {
  // RightButtonAbort decides whether the right button cancels; otherwise the button goes on to the
  // next handler.
  if (RightButtonAbort()) {
    Cancel();
    return;
  }
  Decline();
}

void ObjectServer::EvChar(UINT key, UINT, UINT) {
  // Only Esc (27) cancels; every other key is passed on.
  if (key != 27) {
    Decline();
    return;
  }
  Cancel();
}

bool ObjectServer::EvSetCursor(HWND, UINT, UINT) {
  if (!cursor_) {
    Decline();
    return false;
  }
  ::SetCursor(cursor_);
  // Returning true keeps the window from putting its class cursor back over ours.
  return true;
}

namespace {

std::unique_ptr<Check> MethodFilter(ConstructingWindow* window, int32_t methodId) {
  ObjectSupervisor* supervisor = window ? window->GetSupervisor() : nullptr;
  // Without a window or supervisor the filter falls back to an empty CheckList instead of a method
  // check.
  if (!supervisor) return std::make_unique<CheckList>();
  return std::make_unique<CheckMethod>(*supervisor, methodId);
}

std::unique_ptr<Check> ListFilter(const ListObjId& classes) {
  auto check = std::make_unique<CheckList>();
  for (const ClassIdNode* node = classes.Head(); node; node = node->Next())
    check->Classes().Append(new ClassIdNode(node->Type()));
  return check;
}

// Both subclasses take whatever Nearest found, because the filter has already done the choosing.
bool TakeObject(DObject* found, const VPt& pick, DObject** object, VPt* point) {
  *object = found;
  if (point) *point = pick;
  return true;
}

}  // namespace

OSMethod::OSMethod(CEHOwner* owner, ConstructingWindow* window, DObject** object, VPt* pick, int32_t methodId,
                   CEventHandler* before, bool allowFrozen)
    : ObjectServer(owner, window, object, pick, MethodFilter(window, methodId), before, allowFrozen) {}

bool OSMethod::IsCandidate(DObject* found, const VPt& pick, DObject** object, VPt* point) {
  return TakeObject(found, pick, object, point);
}

OSList::OSList(CEHOwner* owner, ConstructingWindow* window, DObject** object, VPt* pick, const ListObjId& classes,
               CEventHandler* before, bool allowFrozen)
    : ObjectServer(owner, window, object, pick, ListFilter(classes), before, allowFrozen) {}

bool OSList::IsCandidate(DObject* found, const VPt& pick, DObject** object, VPt* point) {
  return TakeObject(found, pick, object, point);
}
