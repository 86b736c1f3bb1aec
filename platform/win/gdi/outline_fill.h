#pragma once
// Fills closed polygons given in fractional device coordinates with the
// nonzero rule: the scan filler of glyph outlines. A pixel is inside when
// its centre is. Only the rows asked for are scanned, so a huge glyph
// costs what its visible part covers.

#include <vector>

namespace gdi {

struct PixelSpan {
  int y = 0;
  int x0 = 0;
  int x1 = 0;  // exclusive
};

// Whatever takes closed contours: the filler, or a vector surface that
// keeps the outlines.
class ContourSink {
 public:
  virtual void AddContour(const double* xy, int count) = 0;

 protected:
  ~ContourSink() = default;
};

class OutlineFiller : public ContourSink {
 public:
  void Clear() { edges_.clear(); }
  bool IsEmpty() const { return edges_.empty(); }
  // Adds one closed contour.
  void AddContour(const double* xy, int count) override;
  void AddEdge(double x0, double y0, double x1, double y1);
  // Appends the spans of rows [rowFirst, rowLast), each row's sorted and
  // disjoint, x cut to [xMin, xMax).
  void Fill(int rowFirst, int rowLast, int xMin, int xMax, std::vector<PixelSpan>& out);

 private:
  struct Edge {
    double yTop, yBottom, xAtTop, slope;
    int direction;
  };
  struct Crossing {
    double x;
    int direction;
  };
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;
  std::vector<Crossing> crossings_;
};

}  // namespace gdi
