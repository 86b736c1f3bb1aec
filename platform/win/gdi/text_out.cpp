// Text on surfaces with pixels: glyph outlines placed along the baseline,
// with the font's underline and stroke, filled with the nonzero rule, cut to
// the surface, the clip region and an ExtTextOut rectangle. Text is copied
// in the text colour whatever the raster operation, except R2_NOT, which
// inverts each covered pixel once and leaves the background alone.
//
// A glyph's pixels are filled relative to the pixel the run is aligned to,
// so that they are the same wherever the run lies: those of a glyph at the
// aligned point itself are kept with its font once made.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/win/gdi/font_instance.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi/surface.h"
#include "platform/win/gdi/text_painting.h"

namespace gdi {
namespace {

RECT Normalized(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

int Clamped(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Scratch kept between calls, so that drawing a text allocates nothing.
struct Scratch {
  std::vector<int> offsets;
  std::vector<PixelSpan> spans;
  OutlineFiller filler;
};

class TextPainter {
 public:
  TextPainter(const TextLook& look, const PixelBuffer& pixels, const RECT& bounds, const Region* region)
      : look_(look), pixels_(pixels), bounds_(bounds), region_(region) {}

  RECT Paint(const TextRun& run) {
    thread_local Scratch scratch;
    FontInstance& font = *look_.font;
    const std::string_view text = run.text;
    std::vector<int>& offsets = scratch.offsets;
    if (run.dx) {
      offsets.assign(1, 0);
      for (size_t i = 0; i < text.size(); ++i) {
        const int64_t next = int64_t{offsets.back()} + run.dx[i];
        offsets.push_back(static_cast<int>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
      }
    } else {
      font.PenOffsets(text.data(), static_cast<int>(text.size()), look_.extra, offsets);
    }
    if (run.options & ETO_OPAQUE) FillRect(Normalized(run.rect), ToPixel(look_.bkColor));
    if (run.options & ETO_CLIPPED) bounds_ = Intersect(bounds_, Normalized(run.rect));
    if (bounds_.left >= bounds_.right || bounds_.top >= bounds_.bottom) return painted_;

    const Baseline start = StartOf(font, run.origin, offsets.back());
    const bool invert = look_.rop2 == R2_NOT;
    if (look_.bkMode == OPAQUE && !invert) PaintCell(font, start, offsets.back(), scratch);
    std::vector<PixelSpan>& spans = scratch.spans;
    spans.clear();
    AddGlyphs(font, text, offsets, run.origin, start, spans);
    if (look_.underline) AddBar(start, offsets.back(), font.Underline(), scratch.filler, spans);
    if (look_.strikeOut) AddBar(start, offsets.back(), font.StrikeOut(), scratch.filler, spans);
    // Neighbouring glyphs may overlap; an inverted pixel must be hit once.
    if (invert) MergeOverlaps(spans);
    PaintSpans(spans, invert ? Rop2Op(R2_NOT, 0, pixels_.alpha)
                             : Rop2Op(R2_COPYPEN, ToPixel(look_.textColor), pixels_.alpha));
    return painted_;
  }

 private:
  // Where the first character's origin lies on the device, and the
  // baseline's direction (cos, -sin): `along` and `across` the aligned
  // point in pixels.
  struct Baseline {
    double x, y, c, s;
    int along;
    int across;
    FontInstance::Across acrossKind;
  };

  Baseline StartOf(const FontInstance& font, POINT origin, int width) const {
    int along = 0;
    if ((look_.align & TA_CENTER) == TA_CENTER) {
      along = -width / 2;
    } else if (look_.align & TA_RIGHT) {
      along = -width;
    }
    FontInstance::Across kind = FontInstance::Across::Top;
    if ((look_.align & TA_BASELINE) == TA_BASELINE) {
      kind = FontInstance::Across::Baseline;
    } else if (look_.align & TA_BOTTOM) {
      kind = FontInstance::Across::Bottom;
    }
    const int across = font.AcrossPixels(kind);
    const double c = font.Cos(), s = font.Sin();
    return {origin.x + along * c + across * s, origin.y - along * s + across * c, c, s, along, across, kind};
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
    PaintSpans(scratch.spans, Rop2Op(R2_COPYPEN, ToPixel(look_.bkColor), pixels_.alpha));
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

  // Each glyph's pixels relative to the aligned point, moved there: kept
  // ones, or filled from the outline (turned glyphs along the baseline,
  // very large ones), each fill covering only its own rows and edges.
  void AddGlyphs(FontInstance& font, std::string_view text, const std::vector<int>& offsets, POINT origin,
                 const Baseline& start, std::vector<PixelSpan>& spans) const {
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char code = static_cast<unsigned char>(text[i]);
      const int64_t along = int64_t{start.along} + offsets[i];
      // Far-off texts must not overflow: positions are cut to the bounds.
      if (along == 0 || !font.IsRotated()) {
        const FontInstance::KeptPixels kept = font.KeptGlyph(code, start.acrossKind);
        if (kept.spans) {
          const int64_t gx = int64_t{origin.x} + (font.IsRotated() ? 0 : along), gy = int64_t{origin.y} + kept.dy;
          for (const PixelSpan& g : *kept.spans) {
            const int64_t row = gy + g.y, x0 = gx + g.x0, x1 = gx + g.x1;
            if (row < bounds_.top || row >= bounds_.bottom || x1 <= bounds_.left || x0 >= bounds_.right) continue;
            spans.push_back({static_cast<int>(row), static_cast<int>(std::max<int64_t>(x0, bounds_.left)),
                             static_cast<int>(std::min<int64_t>(x1, bounds_.right))});
          }
          continue;
        }
      }
      const size_t first = spans.size();
      const double a = static_cast<double>(along);
      font.FillGlyph(code, a * start.c + start.across * start.s, -a * start.s + start.across * start.c,
                     Clamped(int64_t{bounds_.top} - origin.y), Clamped(int64_t{bounds_.bottom} - origin.y),
                     Clamped(int64_t{bounds_.left} - origin.x), Clamped(int64_t{bounds_.right} - origin.x), spans);
      for (size_t k = first; k < spans.size(); ++k) {
        spans[k].y += origin.y;
        spans[k].x0 += origin.x;
        spans[k].x1 += origin.x;
      }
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
    painted_ = {std::min<LONG>(painted_.left, x0), std::min<LONG>(painted_.top, y),
                std::max<LONG>(painted_.right, x1), std::max<LONG>(painted_.bottom, y + 1)};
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

  const TextLook& look_;
  PixelBuffer pixels_;
  RECT bounds_;
  const Region* region_ = nullptr;
  RECT painted_{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

}  // namespace

TextLook LookOf(const Font& font) {
  TextLook look;
  look.font = &font.Instance();
  look.underline = font.Log().lfUnderline != 0;
  look.strikeOut = font.Log().lfStrikeOut != 0;
  return look;
}

RECT PaintText(const TextLook& look, const PixelBuffer& pixels, const RECT& bounds, const Region* region,
               const TextRun& run) {
  const RECT painted = TextPainter(look, pixels, bounds, region).Paint(run);
  if (painted.left >= painted.right) return RECT{0, 0, 0, 0};
  return painted;
}

void Surface::Text(const DcState& state, const TextRun& run) {
  const std::optional<PixelBuffer> pixels = SourcePixels();
  if (!pixels || !pixels->top) return;
  RECT bounds = pixels->Bounds();
  const Region* region = nullptr;
  if (state.clip) {
    bounds = Intersect(bounds, state.clip->Box());
    if (!state.clip->IsRect()) region = state.clip.get();
  }
  TextLook look = LookOf(*state.font);
  look.align = state.textAlign;
  look.extra = state.textExtra;
  look.rop2 = state.rop2;
  look.bkMode = state.bkMode;
  look.bkColor = state.bkColor;
  look.textColor = state.textColor;
  PaintText(look, *pixels, bounds, region, run);
}

}  // namespace gdi
