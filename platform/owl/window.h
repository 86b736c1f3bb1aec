#pragma once
// TWindow: a window of the framework. The object exists before and after its
// Win32 window: Create makes the window (and its children's), Destroy or the
// user ends it, and the object is deleted by its owner.
//
// Ownership: a window constructed with a parent is owned by that parent,
// which deletes it in its own destructor (a child may be deleted earlier; it
// then leaves its parent's list).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/owl/event_handler.h"
#include "platform/owl/geometry.h"
#include "platform/win/accelerators.h"

namespace owl {

class TApplication;
class TCommandEnabler;
class TDC;
class TModule;

struct TWindowAttr {
  DWORD Style = WS_CHILD | WS_VISIBLE;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;
  int Id = 0;
};

class TWindow : public virtual TEventHandler {
 public:
  explicit TWindow(TWindow* parent = nullptr, const char* title = nullptr);
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Creates the window, then SetupWindow creates the children. False when
  // the window could not be created.
  virtual bool Create();
  // Ends the window; retVal is the result of a modal dialog.
  virtual void Destroy(int retVal = 0);
  // Closes the window when it agrees (CanClose).
  virtual void CloseWindow(int retVal = 0);
  // The window's class: the framework's own unless a class names another,
  // registered on first use; a predefined class (a control) is created and
  // then subclassed, keeping its own handling as the default.
  virtual const char* GetClassName() { return nullptr; }
  virtual void GetWindowClass(WNDCLASS& wndClass);
  // Makes this object the framework window of an existing window
  // (subclassing it), as dialogs do with their controls.
  void Attach(HWND hwnd);
  // The background WM_ERASEBKGND paints; unset, the class's.
  void SetBkgndColor(COLORREF color);
  // The object deletes itself once its window is gone and every message
  // being handled has returned, so that a pop-up may close itself from its
  // own handler.
  void SetDeleteOnClose(bool deleteOnClose) { deleteOnClose_ = deleteOnClose; }

  HWND GetHandle() const { return handle_; }
  // The framework window of a handle, or null for other windows.
  static TWindow* FromHandle(HWND hwnd);
  TWindow* GetParent() const { return parent_; }
  // Moves the object under another parent (which then owns it); before Create.
  void SetParent(TWindow* parent);
  const std::vector<TWindow*>& GetChildren() const { return children_; }
  TApplication* GetApplication() const;

  // The window procedure: the response table chain, then DefaultProcessing.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Default handling of the message being processed.
  LRESULT DefaultProcessing();

  // Offered each keyboard and mouse message for this window or one of its
  // children before it is dispatched; true when it handled the message,
  // which then goes no further. Default: the window's accelerator table.
  virtual bool PreProcessMsg(MSG& msg);
  // Keys bound to commands sent to this window; the window owns the table
  // (from LoadAccelerators or CreateAcceleratorTable) and frees it.
  void SetAcceleratorTable(HACCEL table) { accelerators_.reset(table); }

  // True when the window and all its children agree to close.
  virtual bool CanClose();

  // Commands. EvCommand answers a command sent to this window from its
  // response table and says whether it was taken; frames route menu and
  // accelerator commands along the command chain instead.
  virtual bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode);
  // Answers an enabling question from the response table: an enabler entry
  // decides, a command entry alone enables the command.
  virtual void EvCommandEnable(TCommandEnabler& enabler);
  // The command chain: the windows from initTarget up through its parents
  // (up to this window), this window, then the application and its
  // document manager. True when one of them took the command.
  bool RouteCommand(HWND initTarget, UINT id, UINT notifyCode = 0);
  // The same chain for an enabler; a command nobody answers is disabled.
  void RouteCommandEnable(HWND initTarget, TCommandEnabler& enabler);

  // Calls the window procedure directly, as SendMessage would, also for a
  // window object without a window. Keys handed to a window that is being
  // destroyed are dropped.
  LRESULT HandleMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Called while no message waits: asks every child; true when one wants
  // to be called again.
  virtual bool IdleAction(long idleCount);

  // Deletes the object once the message being dispatched has been handled
  // (never inside its own dispatch); for windows nobody owns.
  static void DeleteLater(TWindow* window);

  // The module the window loads its resources from (not owned); without
  // one of its own, its parent's, and at the top the program.
  TModule* GetModule() const;
  void SetModule(TModule* module) { module_ = module; }

  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  void Show(int command);
  void Invalidate(bool erase = true);
  void SetCaption(const char* title);
  const std::string& GetCaption() const { return title_; }
  // A document's title for the window to show (index numbers the views of
  // one document, 0 when it has one): a window hands it to its parent, a
  // frame shows it. False when no window shows it.
  virtual bool SetDocTitle(const char* docName, int index);
  // Texts are CP1250; the caption defaults to the application's name.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

  TWindowAttr Attr;

 protected:
  // For classes that have TWindow as a virtual base: sets what the
  // constructor would have set.
  void Init(TWindow* parent, const char* title);

  // After the window exists: creates the child windows.
  virtual void SetupWindow();
  // Before the window goes.
  virtual void CleanupWindow() {}
  // Paints the invalid part (rect) on WM_PAINT; erase says the background
  // still needs painting.
  virtual void Paint(TDC& dc, bool erase, TRect& rect);

  void EvClose();
  void EvDestroy();
  void EvPaint();
  bool EvEraseBkgnd(HDC dc);

  // True while another window routes a command or an enabler through this
  // one: a frame then answers as a plain window and routes no further.
  bool IsAskedInChain() const;

 private:
  static TWindow*& Router();

  static LRESULT StandardProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Owner-drawing messages nobody here answered go to the control they
  // name; true when one took it.
  bool ReflectToControl(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  static void DeleteCondemned();

  struct AcceleratorTableDeleter {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
  };

  HWND handle_ = nullptr;
  WNDPROC previousProc_ = nullptr;  // of a subclassed window
  bool deleteOnClose_ = false;
  bool hasBkgndColor_ = false;
  COLORREF bkgndColor_ = 0;
  std::unique_ptr<std::remove_pointer_t<HACCEL>, AcceleratorTableDeleter> accelerators_;
  TWindow* parent_ = nullptr;
  TModule* module_ = nullptr;
  bool destroying_ = false;  // WM_DESTROY has arrived
  std::vector<TWindow*> children_;  // owned, see above
  std::string title_;
  struct {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  } current_;

  DECLARE_RESPONSE_TABLE(TWindow);
};

}  // namespace owl
