#pragma once
// Drawing into 32-bit pixels with GDI's pixel rules. The rasteriser is our
// own, because the binary raster operations, the left-out end points and
// dash phases that run on over many short lines are what the program's
// pictures depend on. Subclasses say where the pixels are.

#include <utility>
#include <vector>

#include "platform/win/gdi/surface.h"

namespace gdi {

class RasterSurface : public Surface {
 public:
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
  std::optional<PixelBuffer> SourcePixels() override { return Target(); }
  std::optional<PixelBuffer> ReadPixels() override { return ReadTarget(); }
  RECT Extent() override { return Target().Bounds(); }

 protected:
  // Fetched once per call, so the pixels may move between calls.
  virtual PixelBuffer Target() = 0;
  // The pixels when they are only read; those drawn on unless a surface
  // does more for drawing (a window shows what was drawn).
  virtual PixelBuffer ReadTarget() { return Target(); }

 private:
  enum class Outline { Open, Closed };
  enum class Fill { No, Yes };
  struct Clip;
  class Mask;

  // Strokes a path with the pen (and fills it with the brush), each pixel
  // touched once. phase is the dash phase to start from and is advanced.
  void Stroke(const DcState& state, const POINT* points, int count, Outline outline, Fill fill, int64_t& phase);

  struct PathPixel {
    int x = 0;
    int y = 0;
    uint8_t paint = 0;  // a Mask::Paint
  };
  // The pen's dashes along ordered outline pixels, into path.
  static void MarkPath(const DcState& state, const std::vector<POINT>& outline, int64_t& phase,
                       std::vector<PathPixel>& path);
  // Paints each pixel of a path once, the pen's dash winning over a gap.
  void PaintPath(const DcState& state, const PixelBuffer& pixels, const Clip& clip, std::vector<PathPixel>& path);
  // Applies a marked figure to the pixels with the state's raster operation.
  void Paint(const DcState& state, const PixelBuffer& pixels, const Clip& clip, Mask& mask);

  // Buffers of one figure, kept to spare allocations. Every raster surface
  // of a thread shares them: a context made for each GetDC then draws with
  // buffers already grown. A figure never draws another one.
  struct Scratch {
    std::vector<uint8_t> maskCells;
    std::vector<PathPixel> path;
    std::vector<POINT> outline, ellipse;
    std::vector<std::pair<int, int>> rowExtent;
  };
  static Scratch& SharedScratch();

  Scratch& scratch_ = SharedScratch();
  std::vector<uint8_t>& maskCells_ = scratch_.maskCells;
  std::vector<PathPixel>& pathScratch_ = scratch_.path;
  std::vector<POINT>& outlineScratch_ = scratch_.outline;
  std::vector<POINT>& ellipseScratch_ = scratch_.ellipse;
  std::vector<std::pair<int, int>>& rowExtentScratch_ = scratch_.rowExtent;
};

}  // namespace gdi
