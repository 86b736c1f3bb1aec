#pragma once
// TApplication: the program's one application object. Run creates the main
// window, runs the message loop with idle processing until the main window
// is gone, and returns the exit status.

#include <memory>
#include <string>

#include "platform/owl/frame_window.h"

namespace owl {

class TCommandEnabler;
class TDocManager;

// The application is the last link of the command chain before its
// document manager: its response table answers commands no window took.
class TApplication : public virtual TEventHandler {
 public:
  explicit TApplication(const char* name = nullptr);
  // Destroys the main window (DestroyMainWindow), then deletes the
  // document manager.
  ~TApplication() override;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The application object that exists now, or null.
  static TApplication* Current();

  int Run();

  const std::string& GetName() const { return name_; }
  TFrameWindow* GetMainWindow() const { return mainWindow_.get(); }
  void SetMainWindow(std::unique_ptr<TFrameWindow> window);
  // Destroys the main window's windows while every object is whole (each
  // gets WM_DESTROY and its CleanupWindow: the commands of views end
  // there), then deletes the objects. A program whose windows point at
  // lists it owns calls this first in its destructor, before those lists go.
  void DestroyMainWindow();

  // Offered each keyboard and mouse message before it is dispatched; true
  // when it handled the message. Default: PreProcessMsg of the framework
  // windows from the message's window up to its top-level window, until
  // one handles it.
  virtual bool ProcessAppMsg(MSG& msg);

  // Asked before the main window closes.
  virtual bool CanClose();

  // The document manager takes the commands that the application's own
  // table does not; the application owns it.
  TDocManager* GetDocManager() const { return docManager_.get(); }
  void SetDocManager(std::unique_ptr<TDocManager> manager);

  // Commands and enablers that reach the end of the chain: the own table,
  // then the document manager's. True when one took the command.
  virtual bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode);
  virtual void EvCommandEnable(TCommandEnabler& enabler);

  int nCmdShow = SW_SHOWNORMAL;

 protected:
  virtual void InitApplication() {}
  // Makes the main window (InitMainWindow), creates and shows it.
  virtual void InitInstance();
  // Default: a frame window titled with the application's name.
  virtual void InitMainWindow();
  virtual int TermInstance(int status) { return status; }
  // Called while no message waits; returns true to be called again.
  // Default: the main window's idle action (gadgets update their state).
  virtual bool IdleAction(long idleCount);
  virtual int MessageLoop();

 private:
  std::string name_;
  std::unique_ptr<TFrameWindow> mainWindow_;
  std::unique_ptr<TDocManager> docManager_;

  DECLARE_RESPONSE_TABLE(TApplication);
};

}  // namespace owl
