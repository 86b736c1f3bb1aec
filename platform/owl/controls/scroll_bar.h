#pragma once
// TScrollBar: a scroll bar control that moves its own thumb on the codes
// it reports to its parent (the parent hands them back to it), by
// LineMagnitude and PageMagnitude. Transfers TScrollBarData.

#include "platform/owl/control.h"

namespace owl {

struct TScrollBarData {
  int LowValue = 0;
  int HighValue = 0;
  int Position = 0;
};

class TScrollBar : public TControl {
 public:
  TScrollBar(TWindow* parent, int id, int x, int y, int w, int h, bool isHScrollBar);
  TScrollBar(TWindow* parent, int resourceId);
  const char* GetClassName() override { return "ScrollBar"; }

  void GetRange(int& min, int& max) const;
  void SetRange(int min, int max, bool redraw = true);
  int GetPosition() const;
  void SetPosition(int position, bool redraw = true);
  // Adds delta to the position (kept in range); returns the new one.
  int DeltaPos(int delta);

  // The codes of WM_HSCROLL / WM_VSCROLL.
  virtual void SBLineUp() { DeltaPos(-LineMagnitude); }
  virtual void SBLineDown() { DeltaPos(LineMagnitude); }
  virtual void SBPageUp() { DeltaPos(-PageMagnitude); }
  virtual void SBPageDown() { DeltaPos(PageMagnitude); }
  virtual void SBThumbPosition(int thumb) { SetPosition(thumb); }
  virtual void SBThumbTrack(int thumb) { SetPosition(thumb); }
  virtual void SBTop();
  virtual void SBBottom();
  virtual void SBEndScroll() {}
  // Runs the function of a scroll code.
  void Scroll(UINT code, int thumb);

  size_t Transfer(void* buffer, TTransferDirection direction) override;
  size_t TransferAlignment() const override { return alignof(TScrollBarData); }

  int LineMagnitude = 1;
  int PageMagnitude = 10;
};

}  // namespace owl
