#include "annotation/text/true_type_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "annotation/text/symbol_escapes.h"
#include "annotation/text/text_markup.h"
#include "annotation/text/v_rect.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/font.h"
#include "platform/owl/screen_dc.h"

namespace {

// Font sizes in pixels stay below this: beyond it a glyph is far larger
// than any screen or page, and the size would leave the integer range.
constexpr double MaxFontPixels = 1 << 20;

constexpr MAT2 Identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// One shown character of a line and its measures in device pixels.
struct CharMetrics {
  unsigned char code;
  const owl::TFont* outputFont;
  double blackBox;
  double originX;
};

// A line's corners: bottom-start, bottom-end, top-end, top-start.
using LineCorners = std::array<VPt, 4>;

VPt operator*(const VPt& v, double factor) { return VPt(v.x * factor, v.y * factor); }

// The measures of the line being laid out; kept from text to text, so that
// painting allocates nothing once it has met its longest line.
std::vector<CharMetrics>& LineBuffer() {
  static std::vector<CharMetrics> buffer;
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

// Fonts of texts and what the layout asks of them, kept from text to text:
// a drawing's texts share a few faces, sizes and slants, and making fonts
// and measuring glyphs again for each text of a pass costs more than
// drawing them. A font's measures depend on its values alone.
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

// The set of key among the last few made, or a new one.
template <class Set>
std::shared_ptr<Set> KeptSet(const FontKey& key) {
  // Never destroyed: fonts are not deleted after the platform's objects
  // at the program's end.
  static auto& kept = *new std::array<std::shared_ptr<Set>, 16>();
  static size_t next = 0;
  for (const std::shared_ptr<Set>& set : kept)
    if (set && set->key == key) return set;
  std::shared_ptr<Set>& slot = kept[next];
  next = (next + 1) % kept.size();
  slot = std::make_shared<Set>(key);
  return slot;
}

// The fonts the characters are written in, turned by the escapement.
struct RotatedFonts {
  explicit RotatedFonts(const FontKey& k)
      : key(k),
        text(MakeFont(k.face.data(), k.height, k.width, k.escapement, k.italic)),
        symbol(MakeFont("Symbol", k.height, k.width, k.escapement, k.italic)) {}
  RotatedFonts(const RotatedFonts&) = delete;
  RotatedFonts& operator=(const RotatedFonts&) = delete;

  const FontKey key;
  const owl::TFont text, symbol;
};

// The upright fonts the characters are measured in, with their measures.
class UprightFonts {
 public:
  explicit UprightFonts(const FontKey& k)
      : key(k),
        text(MakeFont(k.face.data(), k.height, k.width, 0, k.italic)),
        symbol(MakeFont("Symbol", k.height, k.width, 0, k.italic)) {}
  UprightFonts(const UprightFonts&) = delete;
  UprightFonts& operator=(const UprightFonts&) = delete;

  // GetGlyphOutline's metrics of code in the text or the symbol font,
  // whichever is selected into dc; false when it fails.
  bool Metrics(owl::TDC& dc, bool inSymbol, unsigned char code, GLYPHMETRICS& metrics) {
    Measured& measured = (inSymbol ? symbolGlyphs_ : textGlyphs_)[code];
    if (!measured.known) {
      measured.ok = dc.GetGlyphOutline(code, GGO_METRICS, measured.metrics, 0, nullptr, &Identity) != GDI_ERROR;
      measured.known = true;
    }
    metrics = measured.metrics;
    return measured.ok;
  }

  // The extent of "W" in the text font, which is selected into dc, with
  // dc's extra spacing between characters.
  int WidthOfW(owl::TDC& dc) {
    const int extra = dc.GetTextCharacterExtra();
    if (!widthOfW_ || extra != extraOfW_) {
      widthOfW_ = dc.GetTextExtent("W", 1).cx;
      extraOfW_ = extra;
    }
    return *widthOfW_;
  }

  const FontKey key;  // its escapement 0
  const owl::TFont text, symbol;

 private:
  struct Measured {
    GLYPHMETRICS metrics{};
    bool known = false;
    bool ok = false;
  };
  std::array<Measured, 256> textGlyphs_{};
  std::array<Measured, 256> symbolGlyphs_{};
  std::optional<int> widthOfW_;
  int extraOfW_ = 0;
};

// The direction in which the text's glyphs stand as drawn. A font turns
// but cannot shear: under a sheared system the glyphs stand along the
// text's mapped baseline, on the places the system gives them.
Angle ShownAngle(const Angle& angle, const VirtCoordSystem& cs) {
  if (!cs.HasInnerRotation()) return angle + cs.Rotation();
  return Angle::OfVector(cs.MapVector(VPt(angle.Cos(), angle.Sin())));
}

class TrueTypeLayout {
 public:
  TrueTypeLayout(const DText& text, DrawEnv& env, owl::TDC& dc, bool output, owl::TColor color)
      : text_(text),
        env_(env),
        dc_(dc),
        output_(output),
        color_(color),
        s_(env.view && env.view->scale > 0 && std::isfinite(env.view->scale) ? env.view->scale : 0.0),
        h_(static_cast<int>(FontPixels(std::trunc(text.height * 0.74 * s_)))),
        widthPixels_(FontPixels(text.CharWidthMm() * 0.35 * s_)),
        w_(std::max(2, static_cast<int>(std::floor(widthPixels_)))),
        r_(widthPixels_ / w_),
        escapement_(Escapement(ShownAngle(text.angle, *env.coordSystem))),
        rotated_(KeptSet<RotatedFonts>(KeyOf(text, h_, w_, escapement_))),
        upright_(KeptSet<UprightFonts>(KeyOf(text, h_, w_, 0))),
        rotatedText_(rotated_->text),
        rotatedSymbol_(rotated_->symbol),
        uprightText_(upright_->text),
        uprightSymbol_(upright_->symbol),
        preview_(dc.GetROP2() == R2_NOT),
        along_(text.angle.Cos(), text.angle.Sin()),
        down_(text.angle.Sin(), -text.angle.Cos()) {}

  TextCorners Run() {
    const int oldMode = dc_.SetBkMode(TRANSPARENT);
    const owl::TColor oldColor = dc_.SetTextColor(color_);
    const UINT oldAlign = dc_.SetTextAlign(TA_LEFT | TA_BOTTOM);
    dc_.SelectObject(uprightText_);
    m_ = s_ > 0 ? upright_->WidthOfW(dc_) / s_ : 0.0;
    if (places_) font_ = FontMeasures();

    vexaCAD::VRect box;
    bool any = false;
    VPt reference = text_.refPoint;
    const Angle back = -text_.angle;
    const VPt pitch = (text_.direction != 0 ? along_ : down_) * (text_.height * text_.lineSpacing);
    ForEachLine(ShownText(text_.text.CStr()), LineBreaks::CarriageReturnOrLineFeed, [&](std::string_view line) {
      dc_.SelectObject(uprightText_);
      const LineCorners corners = (h_ > 2 || preview_) && h_ > 0 ? Line(line, reference) : Approximate(line, reference);
      reference += pitch;
      for (VPt corner : {corners[0], corners[2]}) {
        RotateAbout(corner, VPt(), back);
        ExtendBounds(corner, &box);
      }
      any = true;
    });

    dc_.RestoreFont();
    dc_.SetTextAlign(oldAlign);
    dc_.SetTextColor(oldColor);
    dc_.SetBkMode(oldMode);
    // A text that shows nothing has its reference point as its box.
    if (!any) return {text_.refPoint, text_.refPoint, text_.refPoint, text_.refPoint};
    TextCorners corners = {box.origin, VPt(box.topRight.x, box.origin.y), VPt(box.origin.x, box.topRight.y),
                           box.topRight};
    for (VPt& corner : corners) RotateAbout(corner, VPt(), text_.angle);
    return corners;
  }

 private:
  int Alignment() const { return std::min<int>(text_.alignment, 2); }  // 3 lays out as centre

  // The upright text font's measures; its stretch compares its average
  // character width with that of the same font at its natural width.
  TrueTypeFontMeasures FontMeasures() {
    TrueTypeFontMeasures measures;
    if (!(s_ > 0)) return measures;
    TEXTMETRIC font{}, natural{};
    dc_.SelectObject(uprightText_);
    dc_.GetTextMetrics(font);
    const owl::TFont naturalFont = MakeFont(text_.fontName, h_, 0, 0, text_.italic);
    dc_.SelectObject(naturalFont);
    dc_.GetTextMetrics(natural);
    dc_.SelectObject(uprightText_);
    measures.em = h_ / s_;
    measures.descent = font.tmDescent / s_;
    if (natural.tmAveCharWidth > 0) measures.stretch = static_cast<double>(w_) / natural.tmAveCharWidth;
    return measures;
  }

  owl::TPoint Device(const VPt& p) const { return env_.view->WorldToScreen(env_.coordSystem->Transform(p)); }

  void DrawSegment(const VPt& from, const VPt& to) {
    const owl::TPoint end = Device(to);
    dc_.MoveTo(Device(from));
    dc_.LineTo(end);
    DrawLineEnd(dc_, end, color_);
  }

  void Measure(std::string_view line) {
    chars_.clear();
    ForEachChar(line, [&](TextChar c) {
      dc_.SelectObject(uprightText_);
      const owl::TFont* outputFont = &rotatedText_;
      const unsigned char code =
          c.escaped ? MapSymbolEscape(dc_, c.code, uprightSymbol_, rotatedText_, rotatedSymbol_, outputFont) : c.code;
      GLYPHMETRICS metrics{};
      // The symbol font is selected for the characters written in it.
      const bool measured = upright_->Metrics(dc_, outputFont == &rotatedSymbol_, code, metrics);
      double advance = metrics.gmCellIncX;
      double blackBox = metrics.gmBlackBoxX;
      double originX = metrics.gmptGlyphOrigin.x;
      bool estimate = text_.proportional && (code == ' ' || blackBox == 0);
      if (!measured || blackBox > 2.0 * w_) {
        const char one = static_cast<char>(code);
        advance = dc_.GetTextExtent(&one, 1).cx;
        estimate = true;
      }
      if (estimate) {
        originX = code == ' ' ? 0 : std::trunc(0.05 * advance);
        blackBox = code == ' ' ? advance : std::trunc(0.9 * advance);
      }
      chars_.push_back({code, outputFont, blackBox, originX});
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
      if (text_.decoration == 1) DrawSegment(corners[0], corners[1]);
      if (text_.decoration == 2) DrawSegment(corners[2], corners[3]);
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
    if (text_.proportional && !vertical) dc_.SetTextCharacterExtra(0);
    if (preview_) return;
    ForEachPen(origin, [&](const CharMetrics& c, const VPt& pen) {
      dc_.SelectObject(*c.outputFont);
      const char one = static_cast<char>(c.code);
      dc_.TextOut(Device(pen - along_ * Shift(c)), &one, 1);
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
    if (output_) DrawSegment(corners[0], corners[1]);
    return corners;
  }

  const DText& text_;
  DrawEnv& env_;
  owl::TDC& dc_;
  const bool output_;
  const owl::TColor color_;
  const double s_;  // pixels per millimetre; 0 when the view has none
  const int h_;
  const double widthPixels_;
  const int w_;
  const double r_;
  const int escapement_;
  const std::shared_ptr<RotatedFonts> rotated_;
  const std::shared_ptr<UprightFonts> upright_;
  const owl::TFont &rotatedText_, &rotatedSymbol_, &uprightText_, &uprightSymbol_;
  const bool preview_;
  const VPt along_, down_;
  double m_ = 0;
  std::vector<CharMetrics>& chars_ = LineBuffer();

 public:
  const TrueTypePlaces* places_ = nullptr;

 private:
  std::vector<VPt> pens_;
  TrueTypeFontMeasures font_;
};

}  // namespace

TextCorners DrawTrueTypeText(const DText& text, DrawEnv& env, owl::TColor color) {
  if (!env.dc) {
    owl::TScreenDC screen;
    return TrueTypeLayout(text, env, screen, false, color).Run();
  }
  return TrueTypeLayout(text, env, *env.dc, true, color).Run();
}

void PlaceTrueTypeText(const DText& text, double scale, const TrueTypePlaces& places) {
  DrawingView view;
  view.scale = scale;
  VirtCoordSystem identity;
  DrawEnv env(&view, &identity);
  owl::TScreenDC screen;
  TrueTypeLayout layout(text, env, screen, false, owl::TColor(0));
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
  VirtCoordSystem identity;
  DrawEnv env(&view, &identity);
  return DrawTrueTypeText(text, env, owl::TColor(0));
}
