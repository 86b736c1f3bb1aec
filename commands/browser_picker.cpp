#include "commands/browser_picker.h"

#include "shell/object_picker.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

namespace {

// The pick that runs, at most one: a new pick closes it. Cleared by the
// server's destructor, so it never names a deleted server.
EventHan* running = nullptr;

class BrowserPicker : public ObjectPicker {
 public:
  void Pick(VexaView& view, const ListObjId& classes, HWND notify) override {
    if (running && running->IsActive()) running->Close();
    // At the front of the window's handlers: the click is the pick's even
    // while a command runs.
    running = new EventHan(&view, classes, notify);
  }
};

BrowserPicker picker;

}  // namespace

EventHan::EventHan(ConstructingWindow* window, const ListObjId& classes, HWND browser)
    : OSList(window, window, &picked, &point, classes), browser_(browser) {}

EventHan::~EventHan() {
  if (running == this) running = nullptr;
}

LRESULT EventHan::SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != UM_OS_PICKED) return OSList::SendToOwner(msg, wParam, lParam);
  if (!picked || !::IsWindow(browser_)) return 0;
  return ::SendMessage(browser_, UM_OS_PICKED, 0, reinterpret_cast<LPARAM>(picked));
}

void InstallObjectPicker() { SetObjectPicker(&picker); }

void RemoveObjectPicker() {
  SetObjectPicker(nullptr);
  if (running && running->IsActive()) running->Close();
}
