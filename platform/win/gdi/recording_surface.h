#pragma once
// A surface that draws nothing and keeps every call as a line of text, in
// device coordinates, for tests of drawing code: "LineTo(10,20)",
// "Pen(1,0,0x0000FF)", "Rectangle(0,0,10,10)", ...

#include <string>
#include <vector>

#include "platform/win/gdi/surface.h"

namespace gdi {

class RecordingSurface final : public Surface {
 public:
  explicit RecordingSurface(DeviceCaps caps = {1024, 768, 96, 96}) : caps_(caps) {}
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  DeviceCaps Caps() const override { return caps_; }
  void StateChanged(StateItem item, const DcState& state) override;
  void MoveTo(const DcState& state, POINT p) override;
  void Line(DcState& state, POINT from, POINT to) override;
  void Polyline(const DcState& state, const POINT* points, int count) override;
  void Polygon(const DcState& state, const POINT* points, int count) override;
  void Rectangle(const DcState& state, const RECT& box) override;
  void Ellipse(const DcState& state, const RECT& box) override;
  void Arc(const DcState& state, const RECT& box, POINT start, POINT end) override;
  COLORREF SetPixel(const DcState& state, POINT p, COLORREF color) override;
  COLORREF GetPixel(const DcState& state, POINT p) override;
  void FillRegion(const DcState& state, const Region& region, const Brush& brush) override;
  bool PatBlt(const DcState& state, const RECT& box, DWORD rop) override;
  bool Blit(const DcState& state, const RECT& to, Surface* source, const RECT& from, DWORD rop) override;
  // "TextOut(x,y,"text",face,height,width,escapement,align)", with
  // ",opaque" and ",clipped" and their rectangle for ExtTextOut's options.
  void Text(const DcState& state, const TextRun& run) override;

 private:
  void Log(std::string call) { calls_.push_back(std::move(call)); }
  DeviceCaps caps_;
  std::vector<std::string> calls_;
};

}  // namespace gdi
