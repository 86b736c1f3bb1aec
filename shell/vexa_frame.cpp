/*
 * Implements the main MDI frame's handlers around a few file-level values. Autosave runs a
 * one-minute timer whose ticks count countdown_ down; at zero every dirty VexaDoc saves and the
 * countdown restarts from Vexa::AutoSave. A companion page takes two posted UM_AUTOOPEN_PAGE
 * passes: the first opens a new drawing and reposts with 16 added, and the second tiles the
 * children. DDE answers only the atoms given to SetDdeAtoms, and DDE execute commands and dropped
 * files open drawings through OpenDrawingFile.
 */
#include "shell/vexa_frame.h"

#include <cstring>
#include <string>
#include <vector>

#include "document/new_drawing_paper.h"
#include "document/vexa_doc.h"
#include "model/setup.h"
#include "model/vpt.h"
#include "platform/owl/application.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/view.h"
#include "platform/win/dde.h"
#include "platform/win/shellapi.h"
#include "platform/win/window_kinds.h"
#include "shell/drawing_files.h"
#include "shell/vexa_manager.h"
#include "shell/program_messages.h"
#include "shell/status_bar.h"

namespace {

constexpr UINT kAutoSavePeriod = 60000;
constexpr UINT CM_TILECHILDREN = 24362;
// Any of bits 4 to 7 marks the second pass; the repost adds 16, which falls inside this mask,
// while a first pass carries only the low four bits.
constexpr WPARAM kSecondPass = 0xF0;
constexpr size_t kDdeCommandSize = 520;

ATOM ddeService = 0;
ATOM ddeTopic = 0;
// Set while the main window opens a companion page.
bool openingCompanion = false;


owl::TDocManager* Manager() {
  owl::TApplication* app = owl::TApplication::Current();
  return app ? app->GetDocManager() : nullptr;
}

// The document whose view window is view, when it is still open.
owl::TDocument* DocumentShowing(owl::TDocManager& manager, LPARAM view) {
  // Matched by the window pointer itself, so a view closed after the post yields null and is never
  // used.
  for (const auto& doc : manager.GetDocList()) {
    for (owl::TView* shown : doc->GetViewList()) {
      if (reinterpret_cast<LPARAM>(shown->GetWindow()) == view) return doc.get();
    }
  }
  return nullptr;
}

}  // namespace

void RequestCompanionPage(owl::TWindow* view, unsigned char autoOpen) {
  const WPARAM mode = autoOpen & 0x0F;
  // openingCompanion is true only during UmAutoOpenPage's first pass, so views created then ask
  // for nothing.
  if (mode == 0 || openingCompanion) return;
  owl::TApplication* app = owl::TApplication::Current();
  owl::TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  // Posted, so the page opens after the requesting view's current message; without a main-window
  // handle nothing is requested.
  if (main && main->GetHandle()) main->PostMessage(UM_AUTOOPEN_PAGE, mode, reinterpret_cast<LPARAM>(view));
}

DEFINE_RESPONSE_TABLE2(VexaFrame, owl::TDecoratedMDIFrame, CEHOWindow)
  EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
  EV_WM_TIMER,
  EV_WM_MOUSEMOVE,
  EV_MESSAGE(WM_MENUSELECT, EvMenuSelect),
  EV_MESSAGE(WM_ENTERIDLE, EvEnterIdle),
  EV_MESSAGE(UM_SHOWCOORDS, UmShowCoords),
  EV_MESSAGE(UM_AUTOOPEN_PAGE, UmAutoOpenPage),
  EV_MESSAGE(UM_GETPROPFONT, UmGetPropFont),
  EV_MESSAGE(UM_GETPRINTER, UmGetPrinter),
  EV_MESSAGE(WM_DROPFILES, EvDropFiles),
  EV_MESSAGE(WM_DDE_INITIATE, EvDdeInitiate),
  EV_MESSAGE(WM_DDE_EXECUTE, EvDdeExecute),
  EV_MESSAGE(WM_DDE_TERMINATE, EvDdeTerminate),
END_RESPONSE_TABLE;

VexaFrame::VexaFrame(const char* title, owl::TMDIClient* client, bool trackMenuSelection, owl::TModule* module)
    : owl::TWindow(nullptr, title),
      owl::TDecoratedMDIFrame(title, 0, client, trackMenuSelection, module),
      CEHOWindow(nullptr) {
  SetMinimumSize({200, 150});
}

VexaFrame::~VexaFrame() = default;

LRESULT VexaFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return CEHOWindow::WindowProc(msg, wParam, lParam);
}

void VexaFrame::SetupWindow() {
  owl::TDecoratedMDIFrame::SetupWindow();
  living_ = true;
}

void VexaFrame::CleanupWindow() {
  living_ = false;
  owl::TDecoratedMDIFrame::CleanupWindow();
}

void VexaFrame::SetApplicationObjects(owl::TFont* propertyFont, void* printer) {
  propertyFont_ = propertyFont;
  printer_ = printer;
}

LRESULT VexaFrame::UmGetPropFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(propertyFont_); }

LRESULT VexaFrame::UmGetPrinter(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(printer_); }

LRESULT VexaFrame::EvDropFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  // Index 0xFFFFFFFF asks for the number of files.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> names;
  for (UINT i = 0; i < count; ++i) {
    // The length query leaves out the terminator, hence + 1; the resize drops the trailing NUL
    // again.
    std::string name(DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
    DragQueryFile(drop, i, name.data(), static_cast<UINT>(name.size()));
    name.resize(std::strlen(name.c_str()));
    names.push_back(name);
  }
  // Names are copied out first because DragFinish frees the drop handle; files open only after
  // that.
  DragFinish(drop);
  if (owl::TDocManager* manager = Manager()) {
    for (const std::string& name : names) OpenDrawingFile(*manager, name.c_str());
  }
  return 0;
}

// The interval is the program-wide setting itself, so that a changed
// setting and the running countdown never disagree.
int VexaFrame::AutoSaveMinutes() { return Vexa::AutoSave > 0 ? Vexa::AutoSave : 0; }

void VexaFrame::SetDdeAtoms(ATOM service, ATOM topic) {
  ddeService = service;
  ddeTopic = topic;
}

void VexaFrame::SetAutoSaveInterval(owl::TWindow* mainWindow, int minutes) {
  auto* frame = dynamic_cast<VexaFrame*>(mainWindow);
  if (minutes < 0) minutes = 0;  // a negative interval would save on every tick
  if (minutes > 0x7fff) minutes = 0x7fff;
  // Re-applying the same interval keeps a running countdown; 0x7fff bounds the value to what the
  // short fields hold.
  if (frame && frame->countdown_ > 0 && minutes == AutoSaveMinutes()) return;
  // Read before Vexa::AutoSave changes: a timer runs only when the old interval was non-zero.
  if (frame && AutoSaveMinutes() != 0) ::KillTimer(frame->GetHandle(), IDT_AUTOSAVE);
  Vexa::AutoSave = static_cast<short>(minutes);
  // Without a VexaFrame only the program-wide setting changes and no timer starts.
  if (!frame) return;
  frame->countdown_ = static_cast<short>(minutes);
  // Each tick is one minute: 5 minutes set countdown_ to 5, and the fifth tick saves.
  if (minutes != 0) ::SetTimer(frame->GetHandle(), IDT_AUTOSAVE, kAutoSavePeriod, nullptr);
}

void VexaFrame::Paint(owl::TDC& dc, bool erase, owl::TRect& rect) { owl::TWindow::Paint(dc, erase, rect); }

LRESULT VexaFrame::EvGetMinMaxInfo(WPARAM, LPARAM info) {
  reinterpret_cast<MINMAXINFO*>(info)->ptMinTrackSize = {200, 150};
  return 0;
}

void VexaFrame::EvTimer(UINT id) {
  if (id == IDT_AUTOSAVE) AutoSaveStep();
}

void VexaFrame::AutoSaveStep() {
  if (--countdown_ > 0) return;
  ::KillTimer(GetHandle(), IDT_AUTOSAVE);
  // The timer is stopped while saving and re-armed from the current setting, so a change made
  // meanwhile applies to the next round, and 0 leaves it off.
  countdown_ = static_cast<short>(AutoSaveMinutes());
  if (owl::TDocManager* manager = Manager()) {
    for (const auto& doc : manager->GetDocList()) {
      auto* drawing = dynamic_cast<VexaDoc*>(doc.get());
      if (drawing && drawing->IsDirty()) drawing->AutoSave();
    }
  }
  if (countdown_ > 0) ::SetTimer(GetHandle(), IDT_AUTOSAVE, kAutoSavePeriod, nullptr);
}

// Mouse moves, menu selection and menu idle all copy the current hint into the status bar.
void VexaFrame::EvMouseMove(UINT, const owl::TPoint&) {
  if (StatusBar* bar = StatusBar::Instance()) bar->ReflectHint();
}

LRESULT VexaFrame::EvMenuSelect(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = owl::TDecoratedMDIFrame::EvMenuSelect(wParam, lParam);
  if (StatusBar* bar = StatusBar::Instance()) bar->ReflectHint();
  return result;
}

LRESULT VexaFrame::EvEnterIdle(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = owl::TDecoratedMDIFrame::EvEnterIdle(wParam, lParam);
  if (StatusBar* bar = StatusBar::Instance()) bar->ReflectHint();
  return result;
}

LRESULT VexaFrame::UmShowCoords(WPARAM, LPARAM point) {
  if (CoordGadget* gadget = CoordGadget::Instance()) gadget->ShowPoint(reinterpret_cast<const VPt*>(point));
  // Answers 1 even without a gadget; a null point clears the field.
  return 1;
}

LRESULT VexaFrame::UmAutoOpenPage(WPARAM mode, LPARAM view) {
  owl::TDocManager* manager = Manager();
  if (!manager) return 0;
  // The second pass only tiles the children, after the first pass has opened the page.
  if (mode & kSecondPass) {
    HandleMessage(WM_COMMAND, CM_TILECHILDREN, 0);
    return 0;
  }
  // The view may have gone before the message arrived.
  owl::TDocument* doc = DocumentShowing(*manager, view);
  if (!doc) return 0;
  openingCompanion = true;
  // Clears openingCompanion on every return below, including the -1 when no further document may
  // open.
  struct Reset {
    ~Reset() { openingCompanion = false; }
  } reset;
  // Mode 2 opens a native drawing with the paper of the shown drawing, 3 the chosen template, and
  // any other mode the default template.
  switch (mode) {
    case 2:
      if (!MayCreateDocument(*manager)) return -1;
      NewDrawingPaper() = PaperOfDrawing(dynamic_cast<VexaDoc*>(doc));
      NewNativeDrawing(*manager);
      break;
    case 3: HandleMessage(WM_COMMAND, CM_NEW_CHOSEN_TEMPLATE, 0); break;
    default: HandleMessage(WM_COMMAND, CM_NEW_DEFAULT_TEMPLATE, 0); break;
  }
  // The 16 marks the second pass for kSecondPass; being posted, it runs after this call has
  // returned and reset the flag.
  PostMessage(UM_AUTOOPEN_PAGE, mode | 16, view);
  return 0;
}

LRESULT VexaFrame::EvDdeInitiate(WPARAM client, LPARAM atoms) {
  const ATOM application = LOWORD(atoms);
  const ATOM topic = HIWORD(atoms);
  // A 0 atom would be a wildcard request; this frame answers only its exact pair, and none before
  // SetDdeAtoms.
  if (!application || !topic || !ddeService || !ddeTopic) return 0;
  // Atoms of the same name are the same atom, whatever its case.
  if (application != ddeService || topic != ddeTopic) return 0;
  // Both atoms are added again before the ACK, as the DDE receiver of an ACK deletes the atoms it
  // gets.
  char name[256];
  GlobalGetAtomName(application, name, sizeof name);
  GlobalAddAtom(name);
  GlobalGetAtomName(topic, name, sizeof name);
  GlobalAddAtom(name);
  ::SendMessage(reinterpret_cast<HWND>(client), WM_DDE_ACK, reinterpret_cast<WPARAM>(GetHandle()), atoms);
  // Only a second start of the program talks to it: the user started the
  // program again and sees it answer, as it was before minimised.
  if (IsIconic(GetHandle())) ShowWindow(GetHandle(), SW_RESTORE);
  SetForegroundWindow(GetHandle());
  return 0;
}

LRESULT VexaFrame::EvDdeExecute(WPARAM client, LPARAM command) {
  const auto handle = static_cast<UINT_PTR>(command);
  std::string text;
  if (auto* memory = static_cast<const char*>(GlobalLock(reinterpret_cast<HGLOBAL>(handle)))) {
    const size_t size = GlobalSize(reinterpret_cast<HGLOBAL>(handle));
    // Reads no more than the block and no more than 519 characters, stopping at the first NUL.
    text.assign(memory, strnlen(memory, size < kDdeCommandSize - 1 ? size : kDdeCommandSize - 1));
    GlobalUnlock(reinterpret_cast<HGLOBAL>(handle));
  }
  // A command that arrives while a modal dialog is open is refused rather
  // than acknowledged and dropped: the sender knows it was not done.
  const bool enabled = IsWindowEnabled(GetHandle());
  // The ACK is posted in both cases; a 0 status makes it negative.
  const LPARAM ack = PackDDElParam(WM_DDE_ACK, enabled ? kDdeAckPositive : 0, handle);
  ::PostMessage(reinterpret_cast<HWND>(client), WM_DDE_ACK, reinterpret_cast<WPARAM>(GetHandle()), ack);
  if (!enabled) return 0;
  const std::string path = PathOfOpenCommand(text);
  // A text from which PathOfOpenCommand takes no path is acknowledged and ignored.
  if (path.empty()) return 0;
  if (owl::TDocManager* manager = Manager()) OpenDrawingFile(*manager, path.c_str());
  return 0;
}

LRESULT VexaFrame::EvDdeTerminate(WPARAM client, LPARAM lParam) {
  ::PostMessage(reinterpret_cast<HWND>(client), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(GetHandle()), lParam);
  return 0;
}
