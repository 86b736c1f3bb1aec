#pragma once
// What a device context draws on. The context keeps the state and maps
// logical to device coordinates; a surface receives device coordinates with
// the state to draw them in. Raster surfaces write pixels; recording and
// (later) metafile surfaces keep the calls.

#include <optional>

#include "platform/win/gdi/dc_state.h"
#include "platform/win/gdi/text_run.h"

namespace gdi {

struct DeviceCaps {
  int horzRes = 0;  // pixels
  int vertRes = 0;
  int logPixelsX = 96;
  int logPixelsY = 96;
  // Printers: the whole sheet and where the printable part starts on it,
  // device units; 0 on other devices.
  int physicalWidth = 0;
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// Which part of the state a setter changed, for surfaces that record it.
enum class StateItem { Pen, Brush, Rop2, BkMode, BkColor, TextColor, PolyFillMode, Origin, Clip, Saved, Restored };

class Surface {
 public:
  virtual ~Surface() = default;

  virtual DeviceCaps Caps() const = 0;
  // The device rectangle that can be drawn on.
  virtual RECT Extent() {
    const DeviceCaps caps = Caps();
    return {0, 0, caps.horzRes, caps.vertRes};
  }
  virtual void StateChanged(StateItem, const DcState&) {}
  virtual void MoveTo(const DcState&, POINT) {}
  // Draws from `from` to `to` leaving out `to`; advances state.dashPhase.
  virtual void Line(DcState& state, POINT from, POINT to) = 0;
  virtual void Polyline(const DcState& state, const POINT* points, int count) = 0;
  virtual void Polygon(const DcState& state, const POINT* points, int count) = 0;
  // The boxes of figures come sorted (left <= right, top <= bottom); right
  // and bottom edges are outside the figure.
  virtual void Rectangle(const DcState& state, const RECT& box) = 0;
  virtual void Ellipse(const DcState& state, const RECT& box) = 0;
  virtual void Arc(const DcState& state, const RECT& box, POINT start, POINT end) = 0;
  virtual COLORREF SetPixel(const DcState& state, POINT p, COLORREF color) = 0;
  virtual COLORREF GetPixel(const DcState& state, POINT p) = 0;
  virtual void FillRegion(const DcState& state, const Region& region, const Brush& brush) = 0;
  virtual bool PatBlt(const DcState& state, const RECT& box, DWORD rop) = 0;
  // Copies source's rectangle `from` onto `to`, stretching when they differ
  // in size and mirroring when their widths or heights differ in sign.
  virtual bool Blit(const DcState& state, const RECT& to, Surface* source, const RECT& from, DWORD rop) = 0;
  // Writes a run of text in the state's font; surfaces with pixels fill
  // the glyphs into them (text_out.cpp).
  virtual void Text(const DcState& state, const TextRun& run);

  // The pixels of a raster surface, for reading as a blit source.
  virtual std::optional<PixelBuffer> SourcePixels() { return std::nullopt; }
  // The same pixels only to be read (a blit's source, GetPixel): a
  // window's screen need not be shown again for them.
  virtual std::optional<PixelBuffer> ReadPixels() { return SourcePixels(); }
  // The pixels that drawing may write straight into: a memory DC's bitmap,
  // an image, a window's screen. Metafiles, printers and recorders have
  // none.
  virtual std::optional<PixelBuffer> DirectPixels() { return std::nullopt; }
  // Whether the surface is to hear which part of its pixels was drawn
  // straight into (a window shows that part again).
  virtual bool ShowsDirectDrawing() const { return false; }
  virtual void DirectlyDrawn(const RECT&) {}
  // A drawing pass: many figures drawn one after another, the program doing
  // nothing else in between. A window's surface finds its pixels once for
  // the pass and shows what was drawn once, at its end. Passes nest.
  virtual void BeginPass() {}
  virtual void EndPass() {}
  // Memory DCs draw on the bitmap selected into them.
  virtual bool SelectBitmap(Bitmap*) { return false; }
  virtual Bitmap* SelectedBitmap() { return nullptr; }
};

}  // namespace gdi
