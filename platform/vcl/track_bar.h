#pragma once
// TTrackBar: a horizontal slider from Min to Max, self-painted.

#include "platform/vcl/control.h"

namespace vcl {

class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* owner);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int min);
  void SetMax(int max);
  // Kept within Min..Max; OnChange when it changes.
  void SetPosition(int position);

  TNotifyEvent OnChange;

  // The position a client x coordinate stands for.
  int PositionAt(int x) const;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TTrackBar"; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int ThumbX() const;
  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  bool dragging_ = false;
};

}  // namespace vcl
