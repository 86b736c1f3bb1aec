#pragma once
// The surface of a metafile DC: every call becomes EMF records in device
// units. The state is written lazily: before each figure the pen, brush,
// font, colours, modes and clip that differ from what the records last set
// are set, so a state that changes and changes back costs nothing. Pens,
// brushes and fonts take turns in two handle slots each: the new object is
// made in the free slot and selected, then the old one is deleted. Regions
// are filled as polygons of their rectangles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/gdi/surface.h"

namespace gdi {

class MetafileSurface final : public Surface {
 public:
  MetafileSurface(DeviceCaps reference, const RECT* frame, std::u16string description);

  void SetUnit(double millimetresPerUnit);
  void Comment(const unsigned char* data, uint32_t size);
  // The whole metafile: header, records, end record.
  std::vector<unsigned char> Finish();

  DeviceCaps Caps() const override { return caps_; }
  RECT Extent() override { return extent_; }
  void StateChanged(StateItem item, const DcState& state) override;
  void MoveTo(const DcState& state, POINT p) override;
  void Line(DcState& state, POINT from, POINT to) override;
  void Polyline(const DcState& state, const POINT* points, int count) override;
  void Polygon(const DcState& state, const POINT* points, int count) override;
  void Rectangle(const DcState& state, const RECT& box) override;
  void Ellipse(const DcState& state, const RECT& box) override;
  void Arc(const DcState& state, const RECT& box, POINT start, POINT end) override;
  COLORREF SetPixel(const DcState& state, POINT p, COLORREF color) override;
  COLORREF GetPixel(const DcState&, POINT) override { return CLR_INVALID; }
  void FillRegion(const DcState& state, const Region& region, const Brush& brush) override;
  bool PatBlt(const DcState& state, const RECT& box, DWORD rop) override;
  bool Blit(const DcState&, const RECT&, Surface*, const RECT&, DWORD) override { return false; }
  void Text(const DcState& state, const TextRun& run) override;

 private:
  // What the records have set so far.
  struct Emitted {
    bool valid = false;
    int penStyle = 0, penWidth = 0;
    COLORREF penColor = 0;
    UINT brushStyle = 0;
    COLORREF brushColor = 0;
    LOGFONT font{};
    bool hasFont = false;
    int rop2 = R2_COPYPEN, bkMode = OPAQUE, polyFillMode = ALTERNATE;
    COLORREF bkColor = RGB(255, 255, 255), textColor = 0;
    UINT textAlign = TA_LEFT | TA_TOP;
    const Region* clip = nullptr;  // identity of the clip last written
    bool clipped = false;
    POINT position{0, 0};
  };
  enum class Uses { Pen, PenAndBrush, Text, None };
  void Sync(const DcState& state, Uses uses);
  void SyncPen(const DcState& state);
  void SyncBrush(UINT style, COLORREF color);
  void SyncFont(const LOGFONT& font);
  void SyncClip(const DcState& state);
  void SetValue(uint32_t type, uint32_t value);
  // Starts a record; End fills in its size (padded to 4 bytes).
  size_t Begin(uint32_t type);
  void End(size_t start);
  void Put32(uint32_t v);
  void PutPoint(POINT p);
  void PutRect(const RECT& r);
  void PutRegionData(const Region& region);
  void Bound(int x0, int y0, int x1, int y1);
  void Bound(const POINT* points, int count);

  DeviceCaps caps_;
  RECT frame_{};
  bool hasFrame_ = false;
  double unit_ = 0.25;  // millimetres per device unit
  RECT extent_{};
  std::u16string description_;
  std::vector<unsigned char> records_;
  uint32_t recordCount_ = 0;
  Emitted emitted_;
  uint32_t penSlot_ = 0, brushSlot_ = 0, fontSlot_ = 0;  // 0: none made yet
  bool penSelected_ = false;  // false while a region fill has the null pen selected
  bool bounded_ = false;
  RECT bounds_{};
  std::vector<int> offsets_;  // scratch of text
};

}  // namespace gdi
