// Text on surfaces with pixels: glyph outlines placed along the baseline,
// with the font's underline and stroke, filled with the nonzero rule, cut to
// the surface, the clip region and an ExtTextOut rectangle. Text is copied
// in the text colour whatever the raster operation, except R2_NOT, which
// inverts each covered pixel once and leaves the background alone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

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
    bounds_ = pixels.Bounds();
    if (state.clip) {
      bounds_ = Intersect(bounds_, state.clip->Box());
      if (!state.clip->IsRect()) region_ = state.clip.get();
    }
  }

  void Paint(const TextRun& run) {
    static Scratch scratch;
    FontInstance& font = state_.font->Instance();
    const std::string_view text = run.text;
    std::vector<int>& offsets = scratch.offsets;
    if (run.dx) {
      offsets.assign(1, 0);
      for (size_t i = 0; i < text.size(); ++i) {
        const int64_t next = int64_t{offsets.back()} + run.dx[i];
        offsets.push_back(static_cast<int>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
      }
    } else {
      font.PenOffsets(text.data(), static_cast<int>(text.size()), state_.textExtra, offsets);
    }
    if (run.options & ETO_OPAQUE) FillRect(Normalized(run.rect), ToPixel(state_.bkColor));
    if (run.options & ETO_CLIPPED) bounds_ = Intersect(bounds_, Normalized(run.rect));
    if (bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom) return;

    const Baseline start = StartOf(font, run.origin, offsets.back());
    const bool invert = state_.rop2 == R2_NOT;
    if (state_.bkMode == OPAQUE && !invert) PaintCell(font, start, offsets.back(), scratch);
    std::vector<PixelSpan>& spans = scratch.spans;
    spans.clear();
    if (!AddUprightGlyphs(font, text, offsets, start, spans)) {
      spans.clear();
      AddTurnedGlyphs(font, text, offsets, start, scratch.filler, spans);
    }
    const LOGFONT& asked = state_.font->Log();
    if (asked.lfUnderline) AddBar(start, offsets.back(), font.Underline(), scratch.filler, spans);
    if (asked.lfStrikeOut) AddBar(start, offsets.back(), font.StrikeOut(), scratch.filler, spans);
    // Neighbouring glyphs may overlap; an inverted pixel must be hit once.
    if (invert) MergeOverlaps(spans);
    PaintSpans(spans, invert ? Rop2Op(R2_NOT, 0, pixels_.alpha)
                             : Rop2Op(R2_COPYPEN, ToPixel(state_.textColor), pixels_.alpha));
  }

 private:
  // Where the first character's origin lies on the device, and the
  // baseline's direction (cos, -sin).
  struct Baseline {
    double x, y, c, s;
  };

  Baseline StartOf(const FontInstance& font, POINT origin, int width) const {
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
    return {origin.x + along * c + across * s, origin.y - along * s + across * c, c, s};
  }

  // The character cells behind the text, turned with it, in the background colour.
  void PaintCell(const FontInstance& font, const Baseline& start, int width, Scratch& scratch) {
    auto corner = [&](double a, double b, double* xy) {
      xy[0] = start.x + a * start.c + b * start.s;
      xy[1] = start.y - a * start.s + b * start.c;
    };
    double box[8];
    corner(0, -font.Ascent(), box);
    corner(width, -font.Ascent(), box + 2);
    corner(width, font.Descent(), box + 4);
    corner(0, font.Descent(), box + 6);
    scratch.filler.Clear();
    scratch.filler.AddContour(box, 4);
    scratch.spans.clear();
    scratch.filler.Fill(bounds_.top, bounds_.bottom, bounds_.left, bounds_.right, scratch.spans);
    PaintSpans(scratch.spans, Rop2Op(R2_COPYPEN, ToPixel(state_.bkColor), pixels_.alpha));
  }

  // An underline or stroke along the whole text, turned with it.
  void AddBar(const Baseline& start, int width, const FontInstance::Bar& bar, OutlineFiller& filler,
              std::vector<PixelSpan>& spans) const {
    auto corner = [&](double a, double b, double* xy) {
      xy[0] = start.x + a * start.c + b * start.s;
      xy[1] = start.y - a * start.s + b * start.c;
    };
    double box[8];
    corner(0, bar.offset, box);
    corner(width, bar.offset, box + 2);
    corner(width, bar.offset + bar.rows, box + 4);
    corner(0, bar.offset + bar.rows, box + 6);
    filler.Clear();
    filler.AddContour(box, 4);
    filler.Fill(bounds_.top, bounds_.bottom, bounds_.left, bounds_.right, spans);
  }

  // The kept pixels of upright glyphs, moved into place; false when the
  // font keeps none (turned or very large).
  bool AddUprightGlyphs(FontInstance& font, std::string_view text, const std::vector<int>& offsets,
                        const Baseline& start, std::vector<PixelSpan>& spans) const {
    if (font.IsRotated()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
      const std::vector<PixelSpan>* glyph = font.UprightSpans(static_cast<unsigned char>(text[i]));
      if (!glyph) return false;
      // Far-off texts must not overflow: positions are cut to the bounds.
      const int64_t gx = static_cast<int64_t>(start.x) + offsets[i], gy = static_cast<int64_t>(start.y);
      for (const PixelSpan& g : *glyph) {
        const int64_t row = gy + g.y, x0 = gx + g.x0, x1 = gx + g.x1;
        if (row < bounds_.top || row >= bounds_.bottom || x1 <= bounds_.left || x0 >= bounds_.right) continue;
        spans.push_back({static_cast<int>(row), static_cast<int>(std::max<int64_t>(x0, bounds_.left)),
                         static_cast<int>(std::min<int64_t>(x1, bounds_.right))});
      }
    }
    return true;
  }

  // Glyph by glyph from the outlines: each scan covers only its own rows
  // and edges.
  void AddTurnedGlyphs(FontInstance& font, std::string_view text, const std::vector<int>& offsets,
                       const Baseline& start, OutlineFiller& filler, std::vector<PixelSpan>& spans) const {
    for (size_t i = 0; i < text.size(); ++i) {
      filler.Clear();
      font.AddOutline(static_cast<unsigned char>(text[i]), start.x + offsets[i] * start.c,
                      start.y - offsets[i] * start.s, filler);
      filler.Fill(bounds_.top, bounds_.bottom, bounds_.left, bounds_.right, spans);
    }
  }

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
