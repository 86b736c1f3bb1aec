#include "commands/point_server.h"

#include <algorithm>
#include <vector>

#include "commands/point_server_tb.h"
#include "commands/right_button_abort.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// The open servers of a mode in the order they were made. Servers are only
// compared against it, never reached through it after they are gone.
std::vector<const PointServer*>& OpenServers() {
  static std::vector<const PointServer*> open;
  return open;
}

PointServer* current = nullptr;
PointServerStencil* defaultStencil = nullptr;

// The point UM_SHOWCOORDS hands the status bar; it outlives the call.
VPt shownPoint;

struct KeyMode {
  char key;
  uint32_t mode;
};
constexpr KeyMode kKeys[] = {
    {'2', snap_mode::Mid2Pts},    {'A', snap_mode::Absolute},   {'C', snap_mode::Center},
    {'K', snap_mode::EndPoint},   {'L', snap_mode::RelativeAD}, {'P', snap_mode::Intersect},
    {'R', snap_mode::RelativeXY}, {'S', snap_mode::MidPoint},   {'U', snap_mode::Cursor},
    {'Z', snap_mode::Last},
};

uint32_t ModeOfKey(UINT key) {
  const char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : static_cast<char>(key);
  if (key > 0x7F) return 0;
  for (const KeyMode& k : kKeys)
    if (k.key == upper) return k.mode;
  return 0;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(PointServer, CEventHandler)
  EV_WM_CHAR,
END_RESPONSE_TABLE;

PointServer::PointServer(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                         CEventHandler* before, PointServer* previous)
    : CEventHandler(owner, before),
      result_(result),
      window_(window),
      previous_(IsOpen(previous) ? previous : nullptr),
      stencil_(stencil) {
  if (!stencil_) return;
  OpenServers().push_back(this);
  current = this;
  UpdateSnapButtons();
}

PointServer::~PointServer() { Leave(); }

PointServer* PointServer::Current() { return current; }

bool PointServer::IsOpen(const PointServer* server) {
  if (!server) return false;
  const auto& open = OpenServers();
  return std::find(open.begin(), open.end(), server) != open.end();
}

int PointServer::OpenCount(const PointServerStencil* stencil) {
  int count = 0;
  for (const PointServer* server : OpenServers())
    if (server->stencil_ == stencil) ++count;
  return count;
}

void PointServer::Leave() {
  auto& open = OpenServers();
  const auto it = std::find(open.begin(), open.end(), this);
  if (it == open.end()) {
    if (current == this) current = nullptr;
    return;
  }
  open.erase(it);
  if (current == this || !IsOpen(current)) current = IsOpen(previous_) ? previous_ : nullptr;
  UpdateSnapButtons();
}

LRESULT PointServer::Close() {
  if (!IsActive()) return 0;
  // Children first: a nested input gives the current server back to this
  // one, and this one then to its own previous server.
  for (CEventHandler* child = Handlers().Head(); child; child = child->Next())
    if (child->IsActive()) child->Close();
  if (window_ && window_->GetHandle()) ::SendMessage(window_->GetHandle(), UM_SHOWCOORDS, 0, 0);
  Leave();
  return CEventHandler::Close();
}

void PointServer::Report(UINT message) { SendToOwner(message, 0, reinterpret_cast<LPARAM>(GetOwner())); }

void PointServer::Accept() {
  if (stencil_ && stencil_->IsSticky()) PointServerStencil::SetDefault(*stencil_);
  if (window_ && result_) window_->lastPoint = *result_;
  Close();
  Report(UM_PS_ACCEPTED);
}

void PointServer::Cancel() {
  Close();
  Report(UM_PS_CANCELLED);
}

void PointServer::Moved() {
  if (result_ && window_ && window_->GetHandle()) {
    shownPoint = *result_;
    ::SendMessage(window_->GetHandle(), UM_SHOWCOORDS, 0, reinterpret_cast<LPARAM>(&shownPoint));
  }
  if (IsActive()) Report(UM_PS_MOVED);
}

void PointServer::SwitchTo(PointServerStencil& stencil) {
  CEHOwner* owner = GetOwner();
  PointServer* previous = previous_;
  Close();
  // Ahead of this closed server, which stays in the list until the window
  // deletes it.
  stencil.CreateServer(owner, window_, result_, this, IsOpen(previous) ? previous : nullptr);
}

void PointServer::RightButton() {
  if (RightButtonAbort()) {
    Cancel();
  } else {
    Decline();
  }
}

void PointServer::EvChar(UINT key, UINT, UINT) {
  if (key == 27) {
    Cancel();
    return;
  }
  PointServerStencil* stencil = PointServerStencil::ById(ModeOfKey(key));
  if (!stencil) {
    Decline();
    return;
  }
  SwitchTo(*stencil);
}

PointServerStencil::~PointServerStencil() {
  if (button_) button_->ForgetStencil();
  if (defaultStencil == this) defaultStencil = nullptr;
}

PointServerStencil* PointServerStencil::ById(uint32_t id) {
  if (!id) return nullptr;
  for (PointServerStencil* s = All().Head(); s; s = s->Next())
    if (s->Id() == id) return s;
  return nullptr;
}

PointServerStencil& PointServerStencil::Default() {
  if (!defaultStencil) ResetDefault();
  return *defaultStencil;
}

void PointServerStencil::SetDefault(PointServerStencil& stencil) { defaultStencil = &stencil; }

void PointServerStencil::ResetDefault() { defaultStencil = ById(snap_mode::Cursor); }

void UpdateSnapButtons() {
  const PointServerStencil* shown = current ? current->Stencil() : nullptr;
  for (PointServerStencil* s = PointServerStencil::All().Head(); s; s = s->Next())
    if (PSSButton* button = s->Button()) button->ShowState(s == shown, PointServer::OpenCount(s));
}
