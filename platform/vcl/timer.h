#pragma once
// TTimer: OnTimer every Interval milliseconds while Enabled, through the
// layer's SetTimer on a hidden window of its own.

#include <memory>

#include "platform/vcl/component.h"

namespace vcl {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // May be replaced at any time, also from within itself.
  TNotifyEvent OnTimer;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TTimer"; }

  void Loaded() override { Update(); }

 private:
  class Window;
  void Update();
  void Fire();
  std::unique_ptr<Window> window_;
  unsigned interval_ = 1000;
  bool enabled_ = true;
  bool loaded_ = false;
};

}  // namespace vcl
