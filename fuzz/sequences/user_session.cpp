#include "fuzz/sequences/user_session.h"

#include <cctype>
#include <utility>

#include "app/vexa_app.h"
#include "document/vexa_doc.h"
#include "platform/common_dialogs.h"
#include "platform/message_box.h"
#include "platform/owl/dialog.h"
#include "platform/owl/doc_manager.h"
#include "platform/toolkit.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "shell/new_drawing_dialog.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace sequences {

namespace sim = platform::simulated;

// The application started as the program starts it, without the message
// loop: the session's input drives it.
class SessionApp : public VexaApp {
 public:
  static constexpr int kFrameWidth = 640;
  static constexpr int kFrameHeight = 480;

  SessionApp() : VexaApp(Options()) {
    InitApplication();
    InitInstance();
    platform::ProcessPendingMessages();
    // The main window as on a small screen: its pictures are a fraction
    // of a maximised one's, which keeps a step quick also where every
    // pixel loop counts its edges (the fuzzer's build).
    HWND frame = Frame()->GetHandle();
    ShowWindow(frame, SW_RESTORE);
    MoveWindow(frame, 0, 0, kFrameWidth, kFrameHeight, TRUE);
    platform::ProcessPendingMessages();
  }

 private:
  static VexaAppOptions Options() {
    VexaAppOptions options;
    // Nothing to recover and nobody to serve: one program of many may run.
    options.serveDde = false;
    options.screenHeight = [] { return 768; };
    return options;
  }
};

// The answers to every question the program asks the user.
class SessionResponders : public platform::MessageBoxResponder,
                          public platform::FileDialogResponder,
                          public platform::ColorDialogResponder,
                          public platform::PopupMenuResponder {
 public:
  SessionResponders() {
    previousBoxes_ = platform::SetMessageBoxResponder(this);
    previousFiles_ = platform::SetFileDialogResponder(this);
    previousColors_ = platform::SetColorDialogResponder(this);
    previousMenus_ = platform::SetPopupMenuResponder(this);
    // A new drawing takes the size the dialog offers.
    InitDrawingDlg::SetOnShown([](InitDrawingDlg& dialog) { dialog.PostMessage(WM_COMMAND, IDOK, 0); });
  }
  ~SessionResponders() override {
    InitDrawingDlg::SetOnShown(nullptr);
    platform::SetPopupMenuResponder(previousMenus_);
    platform::SetColorDialogResponder(previousColors_);
    platform::SetFileDialogResponder(previousFiles_);
    platform::SetMessageBoxResponder(previousBoxes_);
  }

  int Answer(HWND, std::string_view text, std::string_view, UINT type) override {
    messages.emplace_back(text);
    switch (type & 0xF) {
      // "Save the changes?": never; the session's files change only when
      // a step saves them.
      case MB_YESNOCANCEL:
      case MB_YESNO: return IDNO;
      default: return IDOK;
    }
  }
  bool Answer(platform::FileDialogRequest& request) override {
    if (file.empty()) return false;
    request.chosen = {file};
    request.filterIndex = 1;
    return true;
  }
  bool Answer(HWND, const std::string&, DWORD, COLORREF&, COLORREF[16]) override { return false; }
  // The item chosen once, when the menu has it and it is not greyed.
  UINT Choose(HMENU menu, HWND, POINT) override {
    const UINT choice = std::exchange(menuChoice, 0);
    const UINT state = GetMenuState(menu, choice, MF_BYCOMMAND);
    return choice && state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED)) ? choice : 0;
  }

  std::string file;
  UINT menuChoice = 0;
  std::vector<std::string> messages;

 private:
  platform::MessageBoxResponder* previousBoxes_ = nullptr;
  platform::FileDialogResponder* previousFiles_ = nullptr;
  platform::ColorDialogResponder* previousColors_ = nullptr;
  platform::PopupMenuResponder* previousMenus_ = nullptr;
};

namespace {

// The modal dialog being answered, found from its loop by a timer.
struct DialogWatch {
  const UserSession::DialogAnswer* answer = nullptr;
  bool busy = false;
  UINT_PTR timer = 0;
};
DialogWatch watch;

owl::TDialog* ModalDialog(owl::TWindow* window) {
  auto* dialog = dynamic_cast<owl::TDialog*>(window);
  return dialog && dialog->IsModal() && dialog->GetHandle() ? dialog : nullptr;
}

// The innermost modal dialog below the window, last made first.
owl::TDialog* ModalDialogBelow(owl::TWindow& window) {
  const std::vector<owl::TWindow*>& children = window.GetChildren();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (owl::TDialog* inner = ModalDialogBelow(**child)) return inner;
    if (owl::TDialog* dialog = ModalDialog(*child)) return dialog;
  }
  return nullptr;
}

// The innermost modal dialog: the one holding the focus, or else one in
// the main window's tree (a dialog that has not taken the focus).
owl::TDialog* OpenModalDialog() {
  for (HWND hwnd = GetFocus(); hwnd; hwnd = GetParent(hwnd))
    if (owl::TDialog* dialog = ModalDialog(owl::TWindow::FromHandle(hwnd))) return dialog;
  owl::TApplication* app = owl::TApplication::Current();
  owl::TWindow* main = app ? app->GetMainWindow() : nullptr;
  return main ? ModalDialogBelow(*main) : nullptr;
}

void AnswerOpenDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (watch.busy || !watch.answer) return;
  owl::TDialog* dialog = OpenModalDialog();
  if (!dialog) return;
  watch.busy = true;
  HWND hwnd = dialog->GetHandle();
  (*watch.answer)(*dialog);
  // Still waiting: nobody else will close it.
  if (IsWindow(hwnd) && dialog->IsModal()) dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  watch.busy = false;
}

}  // namespace

UserSession::UserSession(std::string folder)
    : folder_(std::move(folder)), responders_(std::make_unique<SessionResponders>()) {
  app_ = std::make_unique<SessionApp>();
}

UserSession::~UserSession() {
  CloseEverything();
  app_.reset();
  platform::ProcessPendingMessages();
  responders_.reset();
}

VexaView* UserSession::View() const { return dynamic_cast<VexaView*>(CurrentDrawingView()); }

VexaDoc* UserSession::Document() const {
  VexaView* view = View();
  return view ? &view->doc : nullptr;
}

std::vector<VexaDoc*> UserSession::Documents() const {
  std::vector<VexaDoc*> documents;
  if (owl::TDocManager* manager = app_->GetDocManager())
    for (const auto& document : manager->GetDocList())
      if (auto* drawing = dynamic_cast<VexaDoc*>(document.get())) documents.push_back(drawing);
  return documents;
}

void UserSession::Command(UINT id) {
  if (!app_->Frame()) return;
  app_->Frame()->HandleMessage(WM_COMMAND, id, 0);
  Settle();
}

void UserSession::Key(HWND hwnd, const char* key, const char* text, const char* modifier) {
  if (!IsWindow(hwnd)) return;
  if (modifier) sim::KeyPress(hwnd, modifier);
  if (IsWindow(hwnd)) sim::KeyPress(hwnd, key, text);
  if (IsWindow(hwnd)) sim::KeyRelease(hwnd, key);
  if (modifier && IsWindow(hwnd)) sim::KeyRelease(hwnd, modifier);
  Settle();
}

void UserSession::Type(HWND hwnd, const std::string& text) {
  for (char c : text) {
    if (!IsWindow(hwnd)) return;
    const char typed[2] = {c, 0};
    const char key[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(c))), 0};
    const bool named = std::isalnum(static_cast<unsigned char>(c)) != 0;
    sim::KeyPress(hwnd, named ? key : "A", typed);
    if (IsWindow(hwnd)) sim::KeyRelease(hwnd, named ? key : "A");
  }
  Settle();
}

void UserSession::Click(HWND hwnd, POINT at, sim::Button button, UINT keys) {
  if (!IsWindow(hwnd)) return;
  sim::MouseMove(hwnd, at, keys);
  if (IsWindow(hwnd)) sim::MousePress(hwnd, at, button, keys);
  if (IsWindow(hwnd)) sim::MouseRelease(hwnd, at, button, keys);
  Settle();
}

void UserSession::MoveMouse(HWND hwnd, POINT at) {
  if (!IsWindow(hwnd)) return;
  sim::MouseMove(hwnd, at);
  Settle();
}

void UserSession::Focus(HWND hwnd) {
  if (!IsWindow(hwnd) || GetFocus() == hwnd) return;
  SetFocus(hwnd);
  Settle();
}

void UserSession::Settle() { platform::ProcessPendingMessages(); }

void UserSession::Answering(const DialogAnswer& answer, const std::function<void()>& action) {
  const DialogWatch outer = watch;
  watch.answer = &answer;
  watch.busy = false;
  watch.timer = SetTimer(nullptr, 0, 1, &AnswerOpenDialog);
  action();
  Settle();
  KillTimer(nullptr, watch.timer);
  watch = outer;
}

void UserSession::ChooseFile(const std::string& path) { responders_->file = path; }

void UserSession::ChooseFromNextMenu(UINT command) { responders_->menuChoice = command; }

std::vector<std::string> UserSession::TakeMessages() {
  std::vector<std::string> taken;
  taken.swap(responders_->messages);
  return taken;
}

void UserSession::CloseEverything() {
  // File Close on each in turn; the question whether to save it is
  // answered No.
  for (size_t open = Documents().size(); open > 0; open = Documents().size()) {
    Command(owl::CM_FILECLOSE);
    if (Documents().size() < open) continue;
    // Not the current one, or it refused: closed as the main window would.
    owl::TDocManager* manager = app_->GetDocManager();
    owl::TDocument& document = *manager->GetDocList().front();
    document.Close();
    manager->DeleteDoc(document);
    Settle();
  }
}

}  // namespace sequences
