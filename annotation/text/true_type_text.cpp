#include "annotation/text/true_type_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "annotation/text/symbol_escapes.h"
#include "annotation/text/text_markup.h"
#include "annotation/text/v_rect.h"
#include "model/objects/direct_canvas.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/font.h"
#include "platform/win/wingdi_text.h"

namespace {

// Font sizes in pixels stay below this: beyond it a glyph is far larger
// than any screen or page, and the size would leave the integer range.
constexpr double MaxFontPixels = 1 << 20;

// One shown character of a line and its measures in device pixels.
struct CharMetrics {
  unsigned char code;
  bool symbol;  // in the "Symbol" fonts
  double blackBox;
  double originX;
};

// A line's corners: bottom-start, bottom-end, top-end, top-start.
using LineCorners = std::array<VPt, 4>;

VPt operator*(const VPt& v, double factor) { return VPt(v.x * factor, v.y * factor); }

// The measures of the line being laid out; kept from text to text, so that
// painting allocates nothing once it has met its longest line.
std::vector<CharMetrics>& LineBuffer() {
  thread_local std::vector<CharMetrics> buffer;
  return buffer;
}

// A font size in pixels, kept in range; a size that is no number (a text
// whose height is none) is no size at all.
double FontPixels(double value) {
  const double size = std::fabs(value);
  if (std::isnan(size)) return 0.0;
  return std::min(size, MaxFontPixels);
}

// The escapement of the fonts in tenths of a degree; an angle that is no
// number turns them by nothing.
int Escapement(const Angle& angle) {
  const double tenths = std::trunc(std::fmod(angle.Degrees() * 10, 3600.0));
  return std::isfinite(tenths) ? static_cast<int>(tenths) : 0;
}

owl::TFont MakeFont(const char* face, int height, int width, int escapement, bool italic) {
  return owl::TFont(face, -height, width, escapement, escapement, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE, italic,
                    false, false, DEFAULT_CHARSET);
}

// Fonts of texts, kept from text to text: a drawing's texts share a few
// faces, sizes and slants, and making fonts again for each text of a pass
// costs more than drawing them. Fonts keep their own measures.
struct FontKey {
  std::array<char, DText::FontNameSize> face{};
  int height = 0, width = 0, escapement = 0;
  bool italic = false;
  bool operator==(const FontKey&) const = default;
};

FontKey KeyOf(const DText& text, int height, int width, int escapement) {
  FontKey key;
  std::strncpy(key.face.data(), text.fontName, key.face.size() - 1);
  key.height = height;
  key.width = width;
  key.escapement = escapement;
  key.italic = text.italic;
  return key;
}

// Where a key's set is kept: one of a few places chosen by its values.
size_t PlaceOf(const FontKey& key) {
  uint64_t face = 0;
  std::memcpy(&face, key.face.data(), sizeof face);
  uint64_t hash = face;
  for (const int value : {key.height, key.width, key.escapement, static_cast<int>(key.italic)})
    hash = (hash ^ static_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(hash >> 40);
}

// The set of key among those used last, or a new one in place of the one
// of its place used longest ago: a view of many sizes and angles keeps the
// fonts of each. Passes on several threads share them. Each use keeps sets
// of its own, so that texts at many angles do not drop the upright sets
// that all texts measure with.
enum class FontUse { Measuring, Writing };
template <class Set, FontUse>
std::shared_ptr<Set> KeptSet(const FontKey& key) {
  struct Kept {
    std::shared_ptr<Set> set;
    uint64_t used = 0;
  };
  constexpr size_t kPlaces = 64, kWays = 4;
  static std::mutex lock;
  // Never destroyed: fonts are not deleted after the platform's objects
  // at the program's end.
  static auto& kept = *new std::array<std::array<Kept, kWays>, kPlaces>();
  static uint64_t clock = 0;
  const std::lock_guard held(lock);
  std::array<Kept, kWays>& place = kept[PlaceOf(key) % kPlaces];
  Kept* oldest = &place[0];
  for (Kept& k : place) {
    if (k.set && k.set->key == key) {
      k.used = ++clock;
      return k.set;
    }
    if (k.used < oldest->used) oldest = &k;
  }
  oldest->set = std::make_shared<Set>(key);
  oldest->used = ++clock;
  return oldest->set;
}

// A text's font and the "Symbol" font at one size, width, slant and
// escapement.
struct Fonts {
  explicit Fonts(const FontKey& k)
      : key(k),
        text(MakeFont(k.face.data(), k.height, k.width, k.escapement, k.italic)),
        symbol(MakeFont("Symbol", k.height, k.width, k.escapement, k.italic)) {}
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  const owl::TFont& Of(bool inSymbol) const { return inSymbol ? symbol : text; }

  const FontKey key;
  const owl::TFont text, symbol;
};

// The direction in which the text's glyphs stand as drawn. A font turns
// but cannot shear: under a sheared system the glyphs stand along the
// text's mapped baseline, on the places the system gives them.
Angle ShownAngle(const Angle& angle, const VirtCoordSystem& cs) {
  if (!cs.HasInnerRotation()) return angle + cs.Rotation();
  return Angle::OfVector(cs.MapVector(VPt(angle.Cos(), angle.Sin())));
}

// Where a laid-out text is written: characters aligned to their bottom
// left (TA_LEFT | TA_BOTTOM) on a transparent background in the text
// colour, lines with the pen and their end pixels, and the extra spacing
// between characters the layout sets and measures with.
class TrueTypeOutput {
 public:
  virtual void Character(const owl::TFont& font, const owl::TPoint& at, unsigned char code) = 0;
  virtual void Segment(const owl::TPoint& from, const owl::TPoint& to) = 0;
  virtual int Extra() const = 0;
  virtual void NoExtraSpacing() = 0;

 protected:
  ~TrueTypeOutput() = default;
};

// Through a device context, its state put back afterwards.
class ContextOutput final : public TrueTypeOutput {
 public:
  ContextOutput(owl::TDC& dc, owl::TColor color)
      : dc_(dc),
        color_(color),
        oldMode_(dc.SetBkMode(TRANSPARENT)),
        oldColor_(dc.SetTextColor(color)),
        oldAlign_(dc.SetTextAlign(TA_LEFT | TA_BOTTOM)) {}
  ~ContextOutput() {
    dc_.RestoreFont();
    dc_.SetTextAlign(oldAlign_);
    dc_.SetTextColor(oldColor_);
    dc_.SetBkMode(oldMode_);
  }
  ContextOutput(const ContextOutput&) = delete;
  ContextOutput& operator=(const ContextOutput&) = delete;

  void Character(const owl::TFont& font, const owl::TPoint& at, unsigned char code) override {
    dc_.SelectObject(font);
    const char one = static_cast<char>(code);
    dc_.TextOut(at, &one, 1);
  }
  void Segment(const owl::TPoint& from, const owl::TPoint& to) override {
    dc_.MoveTo(from);
    dc_.LineTo(to);
    DrawLineEnd(dc_, to, color_);
  }
  int Extra() const override { return dc_.GetTextCharacterExtra(); }
  void NoExtraSpacing() override { dc_.SetTextCharacterExtra(0); }

 private:
  owl::TDC& dc_;
  const owl::TColor color_;
  const int oldMode_;
  const owl::TColor oldColor_;
  const UINT oldAlign_;
};

// Straight into a drawing pass's raster.
class CanvasOutput final : public TrueTypeOutput {
 public:
  CanvasOutput(DirectCanvas& canvas, owl::TColor color) : canvas_(canvas), color_(color) {}

  void Character(const owl::TFont& font, const owl::TPoint& at, unsigned char code) override {
    const char one = static_cast<char>(code);
    canvas_.Raster().Text(font, TA_LEFT | TA_BOTTOM, at, &one, 1, color_);
  }
  void Segment(const owl::TPoint& from, const owl::TPoint& to) override {
    canvas_.MoveTo(from);
    canvas_.LineTo(to);
    canvas_.LineEnd(to);
  }
  int Extra() const override { return canvas_.Raster().TextExtra(); }
  void NoExtraSpacing() override { canvas_.Raster().SetTextExtra(0); }

 private:
  DirectCanvas& canvas_;
  const owl::TColor color_;
};

class TrueTypeLayout {
 public:
  // Writes into output when there is one (else measures only), in the
  // preview's way under R2_NOT.
  TrueTypeLayout(const DText& text, const DrawingView* view, const VirtCoordSystem& cs, TrueTypeOutput* output,
                 bool preview)
      : text_(text),
        view_(view),
        cs_(cs),
        output_(output),
        s_(view && view->scale > 0 && std::isfinite(view->scale) ? view->scale : 0.0),
        h_(static_cast<int>(FontPixels(std::trunc(text.height * 0.74 * s_)))),
        widthPixels_(FontPixels(text.CharWidthMm() * 0.35 * s_)),
        w_(std::max(2, static_cast<int>(std::floor(widthPixels_)))),
        r_(widthPixels_ / w_),
        upright_(KeptSet<Fonts, FontUse::Measuring>(KeyOf(text, h_, w_, 0))),
        preview_(preview),
        along_(text.angle.Cos(), text.angle.Sin()),
        down_(text.angle.Sin(), -text.angle.Cos()) {}

  TextCorners Run() {
    m_ = s_ > 0 ? FontTextExtent(upright_->text, "W", 1, Extra()).cx / s_ : 0.0;
    if (places_) font_ = FontMeasures();

    vexaCAD::VRect box;
    bool any = false;
    VPt reference = text_.refPoint;
    const Angle back = -text_.angle;
    const VPt pitch = (text_.direction != 0 ? along_ : down_) * (text_.height * text_.lineSpacing);
    ForEachLine(ShownText(text_.text.CStr()), LineBreaks::CarriageReturnOrLineFeed, [&](std::string_view line) {
      const LineCorners corners = (h_ > 2 || preview_) && h_ > 0 ? Line(line, reference) : Approximate(line, reference);
      reference += pitch;
      for (VPt corner : {corners[0], corners[2]}) {
        RotateAbout(corner, VPt(), back);
        ExtendBounds(corner, &box);
      }
      any = true;
    });

    // A text that shows nothing has its reference point as its box.
    if (!any) return {text_.refPoint, text_.refPoint, text_.refPoint, text_.refPoint};
    TextCorners corners = {box.origin, VPt(box.topRight.x, box.origin.y), VPt(box.origin.x, box.topRight.y),
                           box.topRight};
    for (VPt& corner : corners) RotateAbout(corner, VPt(), text_.angle);
    return corners;
  }

  const TrueTypePlaces* places_ = nullptr;

 private:
  int Alignment() const { return std::min<int>(text_.alignment, 2); }  // 3 lays out as centre
  // The extra spacing between characters the fonts are measured with.
  int Extra() const { return output_ ? output_->Extra() : 0; }

  // The upright text font's measures; its stretch compares its average
  // character width with that of the same font at its natural width.
  TrueTypeFontMeasures FontMeasures() {
    TrueTypeFontMeasures measures;
    if (!(s_ > 0)) return measures;
    const TEXTMETRIC font = FontTextMetrics(upright_->text);
    const TEXTMETRIC natural = FontTextMetrics(MakeFont(text_.fontName, h_, 0, 0, text_.italic));
    measures.em = h_ / s_;
    measures.descent = font.tmDescent / s_;
    if (natural.tmAveCharWidth > 0) measures.stretch = static_cast<double>(w_) / natural.tmAveCharWidth;
    return measures;
  }

  owl::TPoint Device(const VPt& p) const { return view_->WorldToScreen(cs_.Transform(p)); }

  void Measure(std::string_view line) {
    chars_.clear();
    ForEachChar(line, [&](TextChar c) {
      bool symbol = false;
      const unsigned char code = c.escaped ? MapSymbolEscape(c.code, symbol) : c.code;
      const owl::TFont& measuring = upright_->Of(symbol);
      GLYPHMETRICS metrics{};
      const bool measured = FontGlyphMetrics(measuring, code, &metrics);
      double advance = metrics.gmCellIncX;
      double blackBox = metrics.gmBlackBoxX;
      double originX = metrics.gmptGlyphOrigin.x;
      bool estimate = text_.proportional && (code == ' ' || blackBox == 0);
      if (!measured || blackBox > 2.0 * w_) {
        const char one = static_cast<char>(code);
        advance = FontTextExtent(measuring, &one, 1, Extra()).cx;
        estimate = true;
      }
      if (estimate) {
        originX = code == ' ' ? 0 : std::trunc(0.05 * advance);
        blackBox = code == ' ' ? advance : std::trunc(0.9 * advance);
      }
      chars_.push_back({code, symbol, blackBox, originX});
    });
  }

  // Lays out one line from its reference point and, when asked, writes it.
  LineCorners Line(std::string_view line, const VPt& reference) {
    Measure(line);
    const double n = static_cast<double>(chars_.size());
    const double cw = text_.CharWidthMm(), sp = text_.SpacingMm(), height = text_.height;
    const bool vertical = text_.direction != 0;
    double length = 0, start = 0, x0 = 0, x1 = 0, y0 = 0;
    if (vertical) {
      const double step = text_.proportional ? height + sp : sp;
      length = std::max(0.0, n - 1) * step;
      start = std::array{cw / 2, -1.5 * cw, -cw / 2}[Alignment()];
      x0 = -m_ / 2;
      x1 = cw + m_ / 2;
      y0 = -length;
    } else if (text_.proportional) {
      double blackBoxes = 0;
      for (const CharMetrics& c : chars_) blackBoxes += c.blackBox * r_ / s_;
      length = std::max(0.0, n - 1) * sp + blackBoxes;
      start = std::array{sp, -(length + sp), -length / 2}[Alignment()];
      x1 = length;
    } else {
      length = std::max(0.0, n - 1) * sp;
      start = std::array{cw / 2, -(length + cw / 2), -length / 2}[Alignment()];
      x0 = -m_ / 2;
      x1 = length + m_ / 2;
    }
    const VPt origin = reference + along_ * start;
    const VPt up(-along_.y, along_.x);
    const LineCorners corners = {origin + along_ * x0 + up * y0, origin + along_ * x1 + up * y0,
                                 origin + along_ * x1 + up * height, origin + along_ * x0 + up * height};
    if (places_) {
      pens_.clear();
      ForEachPen(origin, [&](const CharMetrics& c, const VPt& pen) { pens_.push_back(pen - along_ * Shift(c)); });
      (*places_)(line, pens_, font_);
    }
    if (output_) {
      Write(origin);
      if (text_.decoration == 1) output_->Segment(Device(corners[0]), Device(corners[1]));
      if (text_.decoration == 2) output_->Segment(Device(corners[2]), Device(corners[3]));
    }
    return corners;
  }

  // Calls f(character, pen) for each character of the measured line: the
  // pen is where its black box is centred (fixed pitch, vertical texts) or
  // starts (proportional horizontal texts).
  template <class F>
  void ForEachPen(const VPt& origin, F&& f) const {
    const bool vertical = text_.direction != 0;
    const double sp = text_.SpacingMm();
    const double step = text_.proportional ? text_.height + sp : sp;
    VPt pen = vertical ? origin + down_ * step : origin;
    for (const CharMetrics& c : chars_) {
      f(c, pen);
      if (vertical)
        pen += down_ * step;
      else
        pen += along_ * (text_.proportional ? c.blackBox * r_ / s_ + sp : sp);
    }
  }

  // How far before the pen a character's glyph is drawn: its black box is
  // centred on the pen, or starts there for proportional horizontal texts.
  double Shift(const CharMetrics& c) const {
    return text_.proportional && text_.direction == 0 ? c.originX * r_ / s_ : (c.originX + c.blackBox / 2) / s_;
  }

  void Write(const VPt& origin) {
    const bool vertical = text_.direction != 0;
    if (text_.proportional && !vertical) output_->NoExtraSpacing();
    if (preview_) return;
    // Fonts at the text's angle only for texts written in them: measuring,
    // previews and texts too small for glyphs make none.
    if (!rotated_) {
      rotated_ = KeptSet<Fonts, FontUse::Writing>(KeyOf(text_, h_, w_, Escapement(ShownAngle(text_.angle, cs_))));
    }
    ForEachPen(origin, [&](const CharMetrics& c, const VPt& pen) {
      output_->Character(rotated_->Of(c.symbol), Device(pen - along_ * Shift(c)), c.code);
    });
  }

  // A text too small for a usable font: one line along its baseline.
  LineCorners Approximate(std::string_view line, const VPt& reference) {
    const double n = CountChars(line);
    const double cw = text_.CharWidthMm(), sp = text_.SpacingMm();
    double length = std::max(0.0, n - 1) * sp;
    if (text_.proportional) length += n * 0.35 * cw;
    const double lead = text_.proportional ? sp : cw / 2;
    const double start = std::array{lead, -(length + lead), -length / 2}[Alignment()];
    const VPt z = reference + along_ * start;
    const VPt up = VPt(-along_.y, along_.x) * text_.height;
    const LineCorners corners = {z, z + along_ * length, z + along_ * length + up, z + up};
    if (output_) output_->Segment(Device(corners[0]), Device(corners[1]));
    return corners;
  }

  const DText& text_;
  const DrawingView* view_;
  const VirtCoordSystem& cs_;
  TrueTypeOutput* output_;
  const double s_;  // pixels per millimetre; 0 when the view has none
  const int h_;
  const double widthPixels_;
  const int w_;
  const double r_;
  const std::shared_ptr<Fonts> upright_;  // measured with
  std::shared_ptr<Fonts> rotated_;        // written with, once needed
  const bool preview_;
  const VPt along_, down_;
  double m_ = 0;
  std::vector<CharMetrics>& chars_ = LineBuffer();
  std::vector<VPt> pens_;
  TrueTypeFontMeasures font_;
};

}  // namespace

TextCorners DrawTrueTypeText(const DText& text, DrawEnv& env, owl::TColor color) {
  if (!env.dc) return TrueTypeLayout(text, env.view, *env.coordSystem, nullptr, false).Run();
  ContextOutput output(*env.dc, color);
  return TrueTypeLayout(text, env.view, *env.coordSystem, &output, env.dc->GetROP2() == R2_NOT).Run();
}

TextCorners DrawTrueTypeText(const DText& text, const DrawingView& view, const VirtCoordSystem& cs,
                             DirectCanvas& canvas, owl::TColor color) {
  CanvasOutput output(canvas, color);
  return TrueTypeLayout(text, &view, cs, &output, canvas.Raster().Rop2() == R2_NOT).Run();
}

void PlaceTrueTypeText(const DText& text, double scale, const TrueTypePlaces& places) {
  DrawingView view;
  view.scale = scale;
  const VirtCoordSystem identity;
  TrueTypeLayout layout(text, &view, identity, nullptr, false);
  layout.places_ = &places;
  layout.Run();
}

namespace {

// The pixels of a font's size at scale, as the layout takes it.
int FontSize(const DText& text, double scale) {
  const double s = scale > 0 && std::isfinite(scale) ? scale : 0.0;
  return static_cast<int>(FontPixels(std::trunc(text.height * 0.74 * s)));
}

// Calls f(line, reference) for each line with its reference point in the
// text's frame, as the layout steps from line to line.
template <class F>
void ForEachFrameLine(const DText& text, F&& f) {
  const double pitch = text.height * text.lineSpacing;
  // Lines follow each other downwards, columns along the baseline.
  const VPt step = text.direction != 0 ? VPt(pitch, 0) : VPt(0, -pitch);
  VPt reference;
  ForEachLine(ShownText(text.text.CStr()), LineBreaks::CarriageReturnOrLineFeed, [&](std::string_view line) {
    f(line, reference);
    reference += step;
  });
}

// The box of the line drawn in place of a line of glyphs, in the text's
// frame, as Approximate lays it out.
void AddApproximateLine(const DText& text, std::string_view line, const VPt& reference, TextFrameBox& box) {
  const double n = CountChars(line);
  const double cw = text.CharWidthMm(), sp = text.SpacingMm();
  double length = std::max(0.0, n - 1) * sp;
  if (text.proportional) length += n * 0.35 * cw;
  const double lead = text.proportional ? sp : cw / 2;
  const double start = std::array{lead, -(length + lead), -length / 2}[std::min<int>(text.alignment, 2)];
  box.Add(reference.x + start, reference.y);
  box.Add(reference.x + start + length, reference.y + text.height);
}

}  // namespace

TextFrameBox TrueTypeTextPlaces(const DText& text) {
  TextFrameBox box;
  const double cw = std::fabs(text.CharWidthMm()), sp = std::fabs(text.SpacingMm()), h = std::fabs(text.height);
  // A glyph's black box is narrowed to at most about twice the font's
  // average width, 0.7 of the character width; a glyph whose measures
  // cannot be had is taken from its advance. One character width bounds
  // both.
  const double widest = cw;
  ForEachFrameLine(text, [&](std::string_view line, const VPt& reference) {
    const double n = CountChars(line);
    if (text.direction != 0) {
      // A column: its glyphs step down from beside the reference point.
      const double step = text.proportional ? h + sp : sp;
      box.Add(reference.x - 2 * cw, reference.y - n * step - h);
      box.Add(reference.x + 2 * cw, reference.y + n * step + h);
    } else {
      // Any alignment starts at most the line's length before the
      // reference point and ends at most that length after it.
      const double length = std::max(0.0, n - 1) * sp + n * widest;
      const double reach = 2 * length + sp + cw;
      box.Add(reference.x - reach, reference.y - h);
      box.Add(reference.x + reach, reference.y + h);
    }
    AddApproximateLine(text, line, reference, box);
  });
  return box;
}

double TrueTypeGlyphReach(const DText& text) {
  // A glyph's cell is about 1.2 ems high (an em is 0.74 of the height) and
  // its advance at most about three average widths (0.35 of the character
  // width each), turned any way about its place; accents and slants
  // overhang it a little.
  const double value = 2 * std::fabs(text.height) + 1.5 * std::fabs(text.CharWidthMm());
  return std::isfinite(value) ? value : HUGE_VAL;
}

bool TrueTypeLinesInPlaceOfGlyphs(const DText& text, double scale, TextFrameBox& lines) {
  if (FontSize(text, scale) > 2) return false;
  lines = TextFrameBox();
  ForEachFrameLine(text, [&](std::string_view line, const VPt& reference) {
    AddApproximateLine(text, line, reference, lines);
  });
  return true;
}

TextCorners TrueTypeTextCorners(const DText& text) {
  DrawingView view;
  view.scale = 1;
  const VirtCoordSystem identity;
  return TrueTypeLayout(text, &view, identity, nullptr, false).Run();
}
