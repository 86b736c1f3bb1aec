// The prompts and choosers that the forms install at start-up.
#include "shell/bitmap_size_prompt.h"
#include "shell/mark_choosers.h"

namespace {
// Each of these stays null until the forms install one, and the getters return null until then.
BitmapSizePrompt* bitmapSizePrompt = nullptr;
GroupsChooser* groupsChooser = nullptr;
KindsChooser* kindsChooser = nullptr;
}  // namespace

// The pointer is only stored, not owned; a later call replaces it, and null uninstalls it.
void SetBitmapSizePrompt(BitmapSizePrompt* prompt) { bitmapSizePrompt = prompt; }
BitmapSizePrompt* GetBitmapSizePrompt() { return bitmapSizePrompt; }
void SetGroupsChooser(GroupsChooser* chooser) { groupsChooser = chooser; }
GroupsChooser* GetGroupsChooser() { return groupsChooser; }
void SetKindsChooser(KindsChooser* chooser) { kindsChooser = chooser; }
KindsChooser* GetKindsChooser() { return kindsChooser; }

#include "shell/view_openers.h"

namespace {
SettingsOpener settingsOpener = nullptr;
}  // namespace

void SetSettingsOpener(SettingsOpener opener) { settingsOpener = opener; }
SettingsOpener GetSettingsOpener() { return settingsOpener; }

#include "shell/browser_notices.h"

namespace {
BrowserNotices* browserNotices = nullptr;
}  // namespace

void SetBrowserNotices(BrowserNotices* notices) { browserNotices = notices; }
BrowserNotices* GetBrowserNotices() { return browserNotices; }
// With no notices installed, the change is simply not reported.
void NotifyObjectsChanged() {
  if (browserNotices) browserNotices->ObjectsChanged();
}
void NotifyObjectCommitted(DObject* object, VexaView& view) {
  if (browserNotices) browserNotices->ObjectCommitted(object, view);
}

#include "shell/object_picker.h"

namespace {
ObjectPicker* objectPicker = nullptr;
}  // namespace

void SetObjectPicker(ObjectPicker* picker) { objectPicker = picker; }
ObjectPicker* GetObjectPicker() { return objectPicker; }

#include "document/vexa_doc.h"
#include "shell/editing_lock.h"

namespace {
DrawingUnlocker drawingUnlocker = nullptr;
}  // namespace

void SetDrawingUnlocker(DrawingUnlocker unlocker) { drawingUnlocker = unlocker; }
// An installed unlocker alone decides, and it may ask for the password. Without one, nothing is
// asked: any non-zero editingAllowed counts as unlocked.
bool UnlockForEditing(VexaDoc& document, HWND parentWindow) {
  return drawingUnlocker ? drawingUnlocker(document, parentWindow) : document.editingAllowed != 0;
}
