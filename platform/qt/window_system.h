#pragma once
// The window system behind platform/win/winuser.h: window objects, the
// message queue, painting bookkeeping, focus, capture, timers and the key
// state. Private to platform/qt.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/toolkit.h"
#include "platform/win/winuser.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace platform::qt {

class PeerWidget;

struct WindowClass {
  std::string name;
  WNDPROC proc = nullptr;
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0;
  UINT_PTR id = 0;
  Window* parent = nullptr;  // the parent of a child, the owner of a top-level window
  std::vector<Window*> children;  // in creation order (dialog tab order)
  std::vector<Window*> stack;     // the child windows again, bottom to top
  RECT rect;  // client area: in the parent's client coordinates for children, else on the screen
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;  // CP1250
  HFONT font = nullptr;  // WM_SETFONT; null: the system font
  QRegion invalid;
  bool eraseBackground = false;
  bool destroying = false;
  QPointer<PeerWidget> peer;
  // The window's part of the screen, made by its first device context: it
  // holds only what of the client area can show (WindowSystem::VisibleArea).
  QImage screen;
  QPoint screenOrigin;     // the client point of its first pixel
  bool hasScreen = false;  // made, though it may be empty
  HMENU menu = nullptr;  // a top-level window's menu bar, owned
  // The window's own scroll bars take these strips at the right and the
  // bottom of its rectangle; the client area is the rest.
  int barRight = 0;
  int barBottom = 0;
  int captionHeight = 0;  // a caption drawn by the layer (WS_EX_DRAWNCAPTION)
  QImage frame;           // its pixels: what of the whole window can show, caption on top
  QPoint frameOrigin;     // the point of the whole window at its first pixel
  bool hasFrame = false;  // made, though it may be empty
  HICON icons[2] = {};    // WM_SETICON: small, big

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
  int ClientWidth() const { return Width() > barRight ? Width() - barRight : 0; }
  int ClientHeight() const { return Height() > barBottom ? Height() - barBottom : 0; }
  // A window is placed by its whole rectangle, as on Win32: a drawn
  // caption takes this much of its top, the client area the rest.
  RECT ClientOfWhole(RECT whole) const {
    whole.top = std::min(whole.top + captionHeight, whole.bottom);
    return whole;
  }
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  TIMERPROC proc = nullptr;
  QTimer* qtimer = nullptr;
  bool waiting = false;  // a WM_TIMER of this timer is in the queue
};

enum class KeyState : uint8_t { Up = 0, Down = 0x80, Toggled = 0x01 };

class WindowSystem : public QObject {
 public:
  static WindowSystem& Get();
  // Destroys every window and peer; called before the toolkit goes.
  static void Shutdown();

  WindowSystem();
  ~WindowSystem() override;

  // Classes and windows.
  ATOM Register(const WNDCLASS& wndClass);
  const WindowClass* FindClass(const char* name) const;
  Window* Find(HWND hwnd) const;
  // Counts the changes that free a window or replace its pixels (the screen
  // or the frame image): whoever keeps a window found, or where its pixels
  // lie, between calls finds it again once the count has moved.
  uint64_t SurfaceGeneration() const { return surfaceGeneration_; }
  void SurfacesChanged() { ++surfaceGeneration_; }
  Window* Create(const WindowClass& windowClass, DWORD exStyle, DWORD style, RECT rect, Window* parent,
                 UINT_PTR id, const char* text);
  void Destroy(HWND hwnd);

  // Geometry and state.
  POINT ClientOrigin(const Window& window) const;  // on the screen
  bool IsVisible(const Window& window) const;
  PeerWidget* EnsurePeer(Window& window);
  void Show(Window& window, int command);
  void Move(Window& window, RECT rect, bool repaint);
  // A window's whole rectangle, as GetWindowRect gives it and MoveWindow
  // takes it: a drawn caption on top of the client area, and for a
  // top-level window in a window manager's frame its top-left is the
  // frame's outer corner (the frame's edges take no part of its size), so
  // that a window placed at a point has nothing of it above or left of it.
  RECT WholeRect(const Window& window) const;
  void PlaceWhole(Window& window, RECT whole, bool repaint);
  // The toolkit resized a top-level window: keep the rectangle and tell the window.
  void PeerResized(HWND hwnd, int width, int height);
  void PeerMoved(HWND hwnd, int x, int y);
  // Moves a child window in its siblings' stacking order, just below
  // insertAfter (a sibling), or to the top (HWND_TOP) or bottom
  // (HWND_BOTTOM); the peers follow. A top-level window's peer is raised
  // or lowered on the desktop.
  // False when insertAfter is not a sibling.
  bool Restack(Window& window, HWND insertAfter);

  // Messages, taken as Win32 takes them: what the program posted first,
  // then the user's input in the order it was given, then timer ticks;
  // windows paint once nothing waits. So input given while the program
  // works is applied afterwards as if the program had been quick: after
  // what the work posted (a command it starts), and a key goes to the
  // window that has the focus when it is taken.
  void Post(const MSG& msg);
  void PostInput(const MSG& msg);
  void PostQuit(int exitCode);
  LRESULT Dispatch(const MSG& msg);
  void ScheduleDrain();
  void ProcessPending();
  int RunLoop(platform::IdleHandler idle, void* context);
  int RunModal();
  void EndModal(int result);
  const MSG& CurrentMessage() const { return current_; }
  void SetFilter(platform::MessageFilter filter, void* context);

  // Painting.
  void Invalidate(Window& window, const QRegion& region, bool erase);
  void Validate(Window& window, const QRegion& region);
  void Paint(Window& window);  // sends WM_PAINT now
  QRect ClientRect(const Window& window) const { return QRect(0, 0, window.ClientWidth(), window.ClientHeight()); }
  // The part of `area` (the window's client coordinates) that can show: on
  // the screen and within the client area of every window it lies in.
  QRect VisibleArea(const Window& window, const QRect& area) const;
  // Keeps the screen image to the part of the client area that can show,
  // keeping what it shows; a part that can show now and could not before
  // is invalidated, to be painted.
  void FitScreen(Window& window);
  // After a window moved or changed its size: the screen images and drawn
  // captions of it and of the windows in it follow.
  void FitScreens(Window& window);
  // A rectangle for the window within the coordinate range of the system
  // (16 bits, as its messages carry them); a top-level window no larger
  // than the screen.
  RECT InRange(const Window& window, RECT rect) const;
  // A device context on the window's screen image, clipped to `clip` when given.
  HDC CreateWindowDC(Window& window, const QRegion* clip);

  // Timers.
  UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
  bool KillTimer(HWND hwnd, UINT_PTR id);

  // Focus, capture and the cursor.
  HWND SetFocus(HWND hwnd);
  HWND Focus() const { return focus_; }
  HWND SetCapture(HWND hwnd);
  void ReleaseCapture();
  HWND Capture() const { return capture_; }
  POINT cursorPos;
  HCURSOR cursor = nullptr;
  HWND mouseWindow = nullptr;  // the window of the last mouse message
  HWND leaveTracked = nullptr;  // told with WM_MOUSELEAVE when the mouse leaves it
  bool settingFocus = false;   // the toolkit's focus follows SetFocus
  bool Polling() const { return polling_; }
  // The top-level window a button was pressed in while it was not the
  // toolkit's active window: the toolkit activates it and tells of that
  // later, while the press gives the focus itself, in its turn in the
  // queue (WM_MOUSEACTIVATE); null when no such activation is awaited.
  HWND pressActivating = nullptr;

  // Input from the toolkit, already in Win32 terms: the window system picks
  // the receiver (capture, focus) and converts the point once, here.
  void MouseInput(HWND source, UINT message, WPARAM keys, POINT client, int wheelDelta = 0);
  // Keys go to the focus window, whichever window the toolkit gave them to;
  // a window that takes no input (it or its top-level window is disabled)
  // gets no presses, but a release still arrives, so no key stays held.
  void KeyInput(HWND source, UINT message, WPARAM virtualKey, LPARAM flags);
  void CharInput(HWND source, UINT message, unsigned char character, LPARAM flags);
  // The modifiers the toolkit reports held with an input event. A Shift,
  // Ctrl or Alt whose release never came through (the toolkit's own menus
  // took it) is released now, so that accelerators and GetKeyState do not
  // see it held any longer. ownKey: the event's own key, left alone.
  void ModifiersHeld(bool shift, bool control, bool alt, int ownKey);
  // A press of a mouse button ends the menu bar's keyboard mode, as a click
  // ends a menu loop on Win32: the toolkit's keys go to the focus window
  // again.
  void ReclaimToolkitFocus();

  // Key state: logical (as of the message being processed) and physical.
  std::array<uint8_t, 256> logicalKeys{};
  std::array<bool, 256> physicalDown{};
  std::array<bool, 256> pressedSincePoll{};
  void PhysicalKey(int virtualKey, bool down);
  // Takes in pending toolkit input without dispatching any message, and
  // lets the toolkit repaint windows from their pictures; at most once in
  // intervalMs.
  void PollInput(int intervalMs = 5);
  // How many milliseconds ago the newest WM_MOUSEMOVE for hwnd waiting in
  // the queue came; -1 when none waits.
  int WaitingMotionAge(HWND hwnd) const;
  // Whether a button pressed, a key pressed (not repeated, no modifier) or
  // a wheel turned over hwnd waits in the queue.
  bool PressWaits(HWND hwnd) const;

 protected:
  bool event(QEvent* event) override;

 private:
  void Drain();
  void PaintInvalidWindows();
  bool HasInvalidWindows() const;
  void UpdateLogicalKeys(const MSG& msg);
  bool Filtered(MSG& msg);
  bool DialogKeys(MSG& msg);
  void DestroyTree(Window& window);
  void RetirePeer(Window& window);
  void StackPeer(Window& window);
  void RunIdle();

  std::map<std::string, std::unique_ptr<WindowClass>> classes_;  // keyed by upper-case name
  std::map<uintptr_t, std::unique_ptr<Window>> windows_;        // keyed by handle value, in creation order
  uintptr_t nextHandle_ = 0x10;
  uint64_t surfaceGeneration_ = 0;
  bool Waiting() const { return !posted_.empty() || !input_.empty() || !ticks_.empty(); }
  bool TakeNext(MSG& msg);
  HWND KeyTarget(const MSG& msg) const;
  std::deque<MSG> posted_;
  std::deque<MSG> input_;
  std::deque<MSG> ticks_;
  MSG current_;
  bool drainPosted_ = false;
  bool polling_ = false;
  bool drainDeferred_ = false;
  // Top-level windows the toolkit moved or resized during a poll: the work
  // that polled may hold their pixels, so their rectangles and screens
  // follow in the message loop.
  std::vector<HWND> geometryLater_;
  void GeometryLater(HWND hwnd);
  void ApplyLaterGeometry();
  bool quitPosted_ = false;
  int exitCode_ = 0;
  std::vector<QEventLoop*> loops_;
  std::vector<int> modalResults_;
  platform::MessageFilter filter_ = nullptr;
  void* filterContext_ = nullptr;
  platform::IdleHandler idle_ = nullptr;
  void* idleContext_ = nullptr;
  long idleCount_ = 0;
  QTimer* idleTimer_ = nullptr;
  std::set<uintptr_t> invalidWindows_;
  std::map<std::pair<HWND, UINT_PTR>, Timer> timers_;
  UINT_PTR nextTimerId_ = 0x7000;
  HWND focus_ = nullptr;
  int focusNesting_ = 0;
  HWND capture_ = nullptr;
  std::vector<QPointer<QWidget>> retiredPeers_;
  int64_t lastPollMs_ = -1;
};

// The edges of the window manager's frame around a top-level window; none
// for a child.
QMargins WindowFrame(const Window& window);

// A rectangle from a position and a size as the program passes them, cut to
// the 16-bit coordinates of the system first, so that no sum overflows.
RECT PlacedRect(int x, int y, int width, int height);

// Shows the window's menu bar on its peer (menu_bar.cpp), or takes it away.
void AttachMenuBar(Window& window);
// Opens the pop-up of the window's menu bar whose mnemonic is the typed
// character, with its first item highlighted, or chooses an item of the bar
// that has no pop-up; false when no item has that mnemonic.
bool OpenMenuByMnemonic(Window& window, char typed);
// Shows the window's own scroll bars on its peer as its state says
// (window_scroll_bars.cpp).
void AttachScrollBars(Window& window);

// Windows with a drawn caption (non_client.cpp): the caption strip on the
// peer, the DC on its pixels, default handling of the WM_NC messages, and
// activation reported to the captions when the focus changes windows.
// MeasureDrawnCaption asks a new window for its caption (WM_NCCALCSIZE)
// and gives the rest of its rectangle to the client area.
void MeasureDrawnCaption(Window& window);
void AttachDrawnCaption(Window& window);
HDC CreateFrameDC(Window& window);
// Keeps the frame image to the part of the whole window that can show;
// true when that part changed.
bool FitFrame(Window& window);
// Keeps a context on a window's screen that ReleaseDC gives back, for a
// later GetDC (window_surface.cpp); false: the caller deletes it.
bool KeepReleasedDC(HDC dc);
// The window's icon (WM_SETICON) on its peer.
void ShowIcon(Window& window);
// Messages about the frame: the WM_NC messages and the frame's icons.
bool IsNonClientMessage(UINT message);
LRESULT DefNonClientProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
void FocusMoved(HWND previous, HWND next);
// WM_MOUSEACTIVATE before a button goes down in a window; when the window
// agrees, its top-level window is activated (ActivateClicked).
void MouseActivate(HWND hwnd, UINT message);
// A click in a top-level window whose windows do not hold the keyboard
// focus moves the focus into it (foreground_window.cpp), to the window in
// it that had the focus last, as activating it would.
void ActivateClicked(HWND top);
// A left press within the sizing border of a child window with a drawn
// caption (a band along its edges, over its client area): it goes to that
// window as WM_NCLBUTTONDOWN with the border's hit code. False otherwise.
bool BorderPress(HWND hwnd, UINT message, POINT client);
// A mouse event in the caption strip, at a point of the peer.
void CaptionMouse(HWND hwnd, UINT clientMessage, POINT peerPoint);
// Draws the caption again (WM_NCPAINT) and shows it, e.g. for a new title.
void RepaintCaption(HWND hwnd);

// The toolkit's kind of window for a window (window_kinds.cpp): a child,
// an ordinary top-level window, an owned one (a dialog) that stays above
// its owner, or a tool window that stays above its owner without a taskbar
// entry.
Qt::WindowFlags PeerFlags(const Window& window);
// A top-level window in a window manager's frame that the user cannot
// resize: it has no sizing border (WS_THICKFRAME).
bool KeepsItsSize(const Window& window);
// The smallest size the window allows (WM_GETMINMAXINFO), on its peer.
void ApplySizeLimits(Window& window);
// False while the window or a window it lies in is disabled.
bool TakesInput(const Window* window);
// WM_CHILDACTIVATE to the child windows the focus has entered.
void NotifyChildrenEntered(HWND previous, HWND next);

// Virtual-key code of a toolkit key event, 0 for keys Win32 has no code for.
int VirtualKeyOf(int qtKey, bool keypad);
bool IsExtendedKey(int virtualKey, bool keypad);

}  // namespace platform::qt
