#pragma once
// PointServer: the input of one point for a command. A server of a snap
// mode is a child handler of the command (or of another server) in the
// window's handler tree; it writes the point into the owner's VPt and
// reports with posted messages whose lParam is the owner: UM_PS_MOVED
// while the point changes, UM_PS_ACCEPTED when it is fixed,
// UM_PS_CANCELLED when the input is abandoned. A letter key switches a
// running input to another mode.
//
// The current server is null or an open server of a mode; the snap-mode
// buttons are derived from the open servers, never counted up and down.

#include <cstdint>

#include "model/list.h"
#include "model/vpt.h"
#include "shell/cevent_handler.h"

class ConstructingWindow;
class PointServerStencil;
class PSSButton;

// Mode ids: also the ids of the buttons, their bitmaps and hint strings.
namespace snap_mode {
inline constexpr uint32_t Absolute = 201;
inline constexpr uint32_t Center = 203;
inline constexpr uint32_t Cursor = 204;
inline constexpr uint32_t EndPoint = 205;
inline constexpr uint32_t Mid2Pts = 206;
inline constexpr uint32_t MidPoint = 207;
inline constexpr uint32_t Intersect = 208;
inline constexpr uint32_t RelativeXY = 209;
inline constexpr uint32_t RelativeAD = 210;
inline constexpr uint32_t Last = 211;
}  // namespace snap_mode

class PointServer : public CEventHandler {
 public:
  // Registers with the owner just ahead of before (front without one). With
  // a stencil the server becomes the current one.
  PointServer(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
              CEventHandler* before = nullptr, PointServer* previous = nullptr);
  ~PointServer() override;

  // Clears the status-bar coordinates; the open children close first, then
  // the previous server is current again when it is still open.
  LRESULT Close() override;
  // A sticky mode becomes the default; the window's last accepted point is
  // the result; Close; UM_PS_ACCEPTED to the owner.
  virtual void Accept();
  // Close; UM_PS_CANCELLED to the owner.
  virtual void Cancel();
  // The status bar shows the result; UM_PS_MOVED to the owner while open.
  virtual void Moved();
  // Close; a server of the stencil takes this one's place in the owner's
  // list with the same owner, window, result and previous server.
  virtual void SwitchTo(PointServerStencil& stencil);

  PointServerStencil* Stencil() const { return stencil_; }
  ConstructingWindow* Window() const { return window_; }
  VPt* Result() const { return result_; }

  // The current server: null or an open server of a mode.
  static PointServer* Current();
  // Whether the server is open and has a mode.
  static bool IsOpen(const PointServer* server);
  // How many servers of the stencil are open.
  static int OpenCount(const PointServerStencil* stencil);

 protected:
  void EvChar(UINT key, UINT repeat, UINT flags);
  // The right button: Cancel with rButtonAbort, else left to the window
  // (its context menu).
  void RightButton();
  void Report(UINT message);

  VPt* result_;
  ConstructingWindow* window_;
  PointServer* previous_;
  PointServerStencil* stencil_;

 private:
  // Leaves the open servers; current walks back to the previous one.
  void Leave();

  DECLARE_RESPONSE_TABLE(PointServer);
};

// What makes the servers of one snap mode. The stencils stand in one list,
// in the order of the snap-mode buttons; one is the default mode of the
// next point request.
class PointServerStencil : public Vexa::ListNode<PointServerStencil> {
 public:
  PointServerStencil(uint32_t id, bool sticky) : id_(id), sticky_(sticky) {}
  ~PointServerStencil() override;

  // The new server with owner, window, result, insertion point and
  // previous server.
  virtual PointServer* CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* result, CEventHandler* before,
                                    PointServer* previous) = 0;

  uint32_t Id() const { return id_; }
  int Bitmap() const { return static_cast<int>(id_); }
  bool IsSticky() const { return sticky_; }
  PSSButton* Button() const { return button_; }
  void SetButton(PSSButton* button) { button_ = button; }

  // The stencils in button order.
  static Vexa::List<PointServerStencil>& All();
  // The stencil of a mode id; null for another id.
  static PointServerStencil* ById(uint32_t id);
  // The mode of the next point request: the cursor at start-up.
  static PointServerStencil& Default();
  static void SetDefault(PointServerStencil& stencil);
  // The cursor mode again (a command quits).
  static void ResetDefault();
  // Compatibility name of Default for the point requests.
  static PointServerStencil& Current() { return Default(); }

 private:
  uint32_t id_;
  bool sticky_;
  PSSButton* button_ = nullptr;  // owned by its tool box
};

// The stencil of a server class S constructed as
// S(owner, stencil, window, result, before, previous).
template <class S>
class ServerStencil : public PointServerStencil {
 public:
  using PointServerStencil::PointServerStencil;
  PointServer* CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* result, CEventHandler* before,
                            PointServer* previous) override {
    return new S(owner, this, window, result, before, previous);
  }
};

// Puts the buttons' states in line with the open servers: the button of
// the current server's mode is down, the others up; each badge counts the
// open servers of its mode.
void UpdateSnapButtons();
