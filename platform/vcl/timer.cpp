/*
 * Runs OnTimer on a schedule through a hidden popup window. Update creates that window on first
 * use, then stops timer id 1 on it and starts it again while enabled with a non-zero interval.
 * WM_TIMER reaching the window's WndProc calls Fire, which runs a copy of OnTimer only while
 * enabled. SetInterval, SetEnabled and Loaded all go through Update, so each change restarts the
 * count.
 */
#include "platform/vcl/timer.h"

#include "platform/vcl/control.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

// The hidden window WM_TIMER arrives at.
class TTimer::Window final : public TControl {
 public:
  explicit Window(TTimer& timer) : TControl(nullptr), timer_(timer) {
    CreateOwnWindow(WS_POPUP, nullptr, 0, 0, 0, 0);
  }
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_TIMER) {
      timer_.Fire();
      return 0;
    }
    return TControl::WndProc(msg, wParam, lParam);
  }

 private:
  TTimer& timer_;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
  // Timer id 1 is stopped while the window still exists; window_ itself is destroyed only after
  // this body.
  if (window_ && window_->Handle()) KillTimer(window_->Handle(), 1);
}

void TTimer::SetInterval(unsigned interval) {
  interval_ = interval;
  Update();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void TTimer::Update() {
  if (!window_) window_ = std::make_unique<Window>(*this);
  HWND hwnd = window_->Handle();
  // Without a handle no timer can be set; the settings stay stored and take effect at a later
  // Update.
  if (!hwnd) return;
  // Killing first makes each call restart the count, and a disabled timer or an interval of 0
  // leaves nothing running.
  KillTimer(hwnd, 1);
  if (enabled_ && interval_ > 0) SetTimer(hwnd, 1, interval_, nullptr);
}

void TTimer::Fire() {
  // A WM_TIMER already queued when the timer was disabled is dropped here.
  if (!enabled_) return;
  // The handler may replace itself: call a copy.
  TNotifyEvent handler = OnTimer;
  if (handler) handler(this);
}

const TPropertyTable& TTimer::Properties() {
  // Interval from a layout is clamped before the unsigned cast, so -5 becomes 0, which Update
  // treats as stopped.
  static const TPropertyInfo own[] = {
      {"Interval", Kind::Integer, nullptr,
       [](TComponent& c, const LayoutValue& v) { static_cast<TTimer&>(c).SetInterval(static_cast<unsigned>(std::clamp(Int(v), 0, 86400000))); }},
      {"Enabled", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TTimer&>(c).SetEnabled(Bool(v)); }},
      VCL_EVENT(TTimer, OnTimer, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TComponent::Properties()};
  return table;
}

}  // namespace vcl
