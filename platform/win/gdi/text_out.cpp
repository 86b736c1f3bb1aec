// Text on surfaces with pixels: glyph outlines placed along the baseline,
// filled with the nonzero rule, cut to the surface, the clip region and an
// ExtTextOut rectangle. Text is copied in the text colour whatever the
// raster operation, except R2_NOT, which inverts each covered pixel once
// and leaves the background alone.
#include <algorithm>
#include <cmath>

#include "platform/win/gdi/font_instance.h"
#include "platform/win/gdi/surface.h"

namespace gdi {
namespace {

RECT Normalized(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Scratch kept between calls, so that drawing a text allocates nothing.
struct Scratch {
  std::vector<int> offsets;
  std::vector<PixelSpan> spans;
  OutlineFiller filler;
};

class TextPainter {
 public:
  TextPainter(const DcState& state, const PixelBuffer& pixels) : state_(state), pixels_(pixels) {
    bounds_ = {0, 0, pixels.width, pixels.height};
    if (state.clip) {
      bounds_ = Intersect(bounds_, state.clip->Box());
      if (!state.clip->IsRect()) region_ = state.clip.get();
    }
  }

  void Paint(const TextRun& run) {
    static Scratch scratch;
    FontInstance& font = state_.font->Instance();
    const int count = static_cast<int>(run.text.size());
    std::vector<int>& offsets = scratch.offsets;
    if (run.dx) {
      offsets.assign(1, 0);
      for (int i = 0; i < count; ++i) offsets.push_back(offsets.back() + run.dx[i]);
    } else {
      font.PenOffsets(run.text.data(), count, state_.textExtra, offsets);
    }
    const bool invert = state_.rop2 == R2_NOT;
    if (run.options & ETO_OPAQUE) {
      FillRect(Normalized(run.rect), ToPixel(state_.bkColor));
    }
    if (run.options & ETO_CLIPPED) bounds_ = Intersect(bounds_, Normalized(run.rect));
    if (bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom) return;

    // The baseline's start in the font's frame, then on the device.
    const int width = offsets.back();
    int along = 0;
    if ((state_.textAlign & TA_CENTER) == TA_CENTER) {
      along = -width / 2;
    } else if (state_.textAlign & TA_RIGHT) {
      along = -width;
    }
    int across = font.Ascent();
    if ((state_.textAlign & TA_BASELINE) == TA_BASELINE) {
      across = 0;
    } else if (state_.textAlign & TA_BOTTOM) {
      across = -font.Descent();
    }
    const double c = font.Cos(), s = font.Sin();
    const double x = run.origin.x + along * c + across * s;
    const double y = run.origin.y - along * s + across * c;

    std::vector<PixelSpan>& spans = scratch.spans;
    OutlineFiller& filler = scratch.filler;
    if (state_.bkMode == OPAQUE && !invert) {
      // The character cell behind the text, turned with it.
      spans.clear();
      filler.Clear();
      auto corner = [&](double a, double b, double* xy) {
        xy[0] = x + a * c + b * s;
        xy[1] = y - a * s + b * c;
      };
      double box[8];
      corner(0, -font.Ascent(), box);
      corner(width, -font.Ascent(), box + 2);
      corner(width, font.Descent(), box + 4);
      corner(0, font.Descent(), box + 6);
      filler.AddContour(box, 4);
      filler.Fill(bounds_.top, bounds_.bottom, bounds_.left, bounds_.right, spans);
      PaintSpans(spans, Rop2Op(R2_COPYPEN, ToPixel(state_.bkColor), pixels_.alpha));
    }

    spans.clear();
    bool upright = !font.IsRotated();
    for (int i = 0; upright && i < count; ++i) {
      const std::vector<PixelSpan>* glyph = font.UprightSpans(static_cast<unsigned char>(run.text[i]));
      if (!glyph) {
        upright = false;
        spans.clear();
        break;
      }
      // Far-off texts must not overflow: positions are cut to the bounds.
      const int64_t gx = static_cast<int64_t>(x) + offsets[i], gy = static_cast<int64_t>(y);
      for (const PixelSpan& g : *glyph) {
        const int64_t row = gy + g.y, x0 = gx + g.x0, x1 = gx + g.x1;
        if (row < bounds_.top || row >= bounds_.bottom || x1 <= bounds_.left || x0 >= bounds_.right) continue;
        spans.push_back({static_cast<int>(row), static_cast<int>(std::max<int64_t>(x0, bounds_.left)),
                         static_cast<int>(std::min<int64_t>(x1, bounds_.right))});
      }
    }
    if (!upright) {
      // Glyph by glyph: each scan covers only its own rows and edges.
      for (int i = 0; i < count; ++i) {
        filler.Clear();
        font.AddOutline(static_cast<unsigned char>(run.text[i]), x + offsets[i] * c, y - offsets[i] * s, filler);
        filler.Fill(bounds_.top, bounds_.bottom, bounds_.left, bounds_.right, spans);
      }
    }
    // Neighbouring glyphs may overlap; an inverted pixel must be hit once.
    if (invert) MergeOverlaps(spans);
    PaintSpans(spans, invert ? Rop2Op(R2_NOT, 0, pixels_.alpha)
                             : Rop2Op(R2_COPYPEN, ToPixel(state_.textColor), pixels_.alpha));
  }

 private:
  static void MergeOverlaps(std::vector<PixelSpan>& spans) {
    std::sort(spans.begin(), spans.end(),
              [](const PixelSpan& a, const PixelSpan& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    size_t kept = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
      if (kept > 0 && spans[kept - 1].y == spans[i].y && spans[kept - 1].x1 >= spans[i].x0) {
        spans[kept - 1].x1 = std::max(spans[kept - 1].x1, spans[i].x1);
      } else {
        spans[kept++] = spans[i];
      }
    }
    spans.resize(kept);
  }

  void FillRect(const RECT& r, uint32_t color) {
    const RECT area = Intersect(r, bounds_);
    const Rop2Op op(R2_COPYPEN, color, pixels_.alpha);
    for (int row = area.top; row < area.bottom; ++row) PaintRow(row, area.left, area.right, op);
  }

  void PaintSpans(const std::vector<PixelSpan>& spans, const Rop2Op& op) {
    for (const PixelSpan& span : spans) PaintRow(span.y, span.x0, span.x1, op);
  }

  // Applies op to the visible pixels of row y between x0 and x1.
  void PaintRow(int y, int x0, int x1, const Rop2Op& op) {
    x0 = std::max(x0, static_cast<int>(bounds_.left));
    x1 = std::min(x1, static_cast<int>(bounds_.right));
    if (x0 >= x1 || y < bounds_.top || y >= bounds_.bottom) return;
    uint32_t* row = pixels_.Row(y);
    auto apply = [&](int a, int b) {
      for (int i = a; i < b; ++i) row[i] = op(row[i]);
    };
    if (!region_) return apply(x0, x1);
    const Region::Band* band = region_->BandAt(y);
    if (!band) return;
    const Span* visible = region_->SpansOf(*band);
    for (uint32_t i = 0; i < band->count; ++i) apply(std::max(x0, visible[i].x0), std::min(x1, visible[i].x1));
  }

  const DcState& state_;
  PixelBuffer pixels_;
  RECT bounds_;
  const Region* region_ = nullptr;
};

}  // namespace

void Surface::Text(const DcState& state, const TextRun& run) {
  const std::optional<PixelBuffer> pixels = SourcePixels();
  if (pixels && pixels->top) TextPainter(state, *pixels).Paint(run);
}

}  // namespace gdi
