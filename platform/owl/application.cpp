#include "platform/owl/application.h"

#include "platform/toolkit.h"

namespace owl {
namespace {

TApplication* current = nullptr;

}  // namespace

TApplication::TApplication(const char* name) : name_(name ? name : "") { current = this; }

TApplication::~TApplication() {
  mainWindow_.reset();
  if (current == this) current = nullptr;
}

TApplication* TApplication::Current() { return current; }

void TApplication::SetMainWindow(std::unique_ptr<TFrameWindow> window) { mainWindow_ = std::move(window); }

bool TApplication::CanClose() { return !mainWindow_ || mainWindow_->CanClose(); }

int TApplication::Run() {
  InitApplication();
  InitInstance();
  if (!mainWindow_ || !mainWindow_->GetHandle()) return TermInstance(1);
  return TermInstance(MessageLoop());
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (!mainWindow_) return;
  mainWindow_->Attr.Style &= ~WS_VISIBLE;
  if (mainWindow_->Create()) mainWindow_->Show(nCmdShow);
}

void TApplication::InitMainWindow() { SetMainWindow(std::make_unique<TFrameWindow>(nullptr, name_.c_str())); }

bool TApplication::IdleAction(long) { return false; }

int TApplication::MessageLoop() {
  return platform::RunMessageLoop(
      [](void* self, long count) { return static_cast<TApplication*>(self)->IdleAction(count); }, this);
}

}  // namespace owl
