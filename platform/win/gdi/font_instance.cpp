#include "platform/win/gdi/font_instance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <tuple>

#include "platform/win/charcase.h"

namespace gdi {
namespace {

// Heights and widths beyond this are cut, so that positions stay integers.
constexpr LONG kMaxSize = 1 << 20;
// Upright glyphs of cells up to this height keep their pixels.
constexpr int kMaxCachedCell = 256;
// The slant of a synthetic italic: x moves by this much per unit of height.
constexpr double kSyntheticSlant = 0.2;
// How far, in pixels, a flattened curve may stray from the true one.
constexpr double kFlatness = 0.2;
// Unreferenced instances are dropped when the cache grows beyond this.
constexpr size_t kInstanceCacheLimit = 256;
constexpr BYTE kTrueTypeVector = 0x06;  // TMPF_VECTOR | TMPF_TRUETYPE
constexpr BYTE kVariablePitch = 0x01;   // TMPF_FIXED_PITCH: set means variable

// The bytes of kept glyph pixels of all instances.
std::atomic<int64_t> keptGlyphBytes = 0;

int Round(double v) { return static_cast<int>(std::clamp(std::round(v), -2147483647.0, 2147483647.0)); }

bool IsBold(const LOGFONT& f) { return f.lfWeight >= FW_SEMIBOLD; }

using InstanceKey = std::tuple<std::string, LONG, LONG, LONG, LONG, bool>;

// "MS Sans Serif" was a bitmap face whose smallest size has a 13-pixel
// cell; smaller requests got that size, so they get it here too (a list
// font asked for 8 pixels stays readable).
constexpr LONG kSmallestSansSerifCell = 13;

LOGFONT WithBitmapFaceSizes(const std::string& lowerName, const LOGFONT& logFont) {
  LOGFONT adjusted = logFont;
  const LONG height = logFont.lfHeight;
  if (lowerName == "ms sans serif" && height != 0 && height > -kSmallestSansSerifCell &&
      height < kSmallestSansSerifCell) {
    adjusted.lfHeight = kSmallestSansSerifCell;
  }
  return adjusted;
}

}  // namespace

std::shared_ptr<FontInstance> FontInstance::For(const LOGFONT& logFont) {
  static std::map<InstanceKey, std::shared_ptr<FontInstance>> cache;
  // The outlines of each size and slant, whatever the angle: texts at many
  // angles flatten each glyph once.
  static std::map<InstanceKey, std::weak_ptr<Outlines>> outlines;
  static std::mutex lock;
  // Sweeps the unreferenced out once the cache has grown to this: twice
  // what the last sweep kept, so that many instances still in use (texts
  // at many angles keep theirs) are not walked at every new one.
  static size_t sweepAt = kInstanceCacheLimit;
  const std::lock_guard held(lock);
  const std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
  std::string name = face;
  for (char& c : name) c = cp1250::ToLower(c);
  InstanceKey key{std::move(name), logFont.lfHeight, logFont.lfWidth, logFont.lfEscapement,
                  logFont.lfWeight, logFont.lfItalic != 0};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  if (cache.size() >= sweepAt) {
    std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(outlines, [](const auto& entry) { return entry.second.expired(); });
    sweepAt = std::max(kInstanceCacheLimit, 2 * cache.size());
  }
  InstanceKey upright = key;
  std::get<3>(upright) = 0;
  std::shared_ptr<Outlines> shared = outlines[upright].lock();
  if (!shared) {
    shared = std::make_shared<Outlines>();
    outlines[upright] = shared;
  }
  auto instance = std::make_shared<FontInstance>(ResolveFace(face, IsBold(logFont), logFont.lfItalic != 0),
                                                 WithBitmapFaceSizes(std::get<0>(key), logFont), std::move(shared));
  cache.emplace(std::move(key), instance);
  return instance;
}

FontInstance::FontInstance(std::shared_ptr<FontFace> face, const LOGFONT& logFont, std::shared_ptr<Outlines> outlines)
    : face_(std::move(face)), log_(logFont), flat_(outlines ? std::move(outlines) : std::make_shared<Outlines>()) {
  const FaceMetrics& m = face_->Metrics();
  const LONG height = std::clamp<LONG>(logFont.lfHeight, -kMaxSize, kMaxSize);
  const int cell = std::max(1, m.ascent + m.descent);
  if (height > 0) {
    scaleY_ = static_cast<double>(height) / cell;
    ascent_ = Round(m.ascent * scaleY_);
    descent_ = height - ascent_;
  } else {
    // No height asks for the usual 12 points at 96 pixels per inch.
    const int em = height < 0 ? -height : 16;
    scaleY_ = static_cast<double>(em) / std::max(1, m.unitsPerEm);
    ascent_ = Round(m.ascent * scaleY_);
    descent_ = Round(m.descent * scaleY_);
  }
  const LONG width = std::min<LONG>(std::abs(std::clamp<LONG>(logFont.lfWidth, -kMaxSize, kMaxSize)), kMaxSize);
  scaleX_ = width > 0 ? width / std::max(1.0, face_->AverageWidth()) : scaleY_;
  if (logFont.lfItalic && !m.italic) shear_ = kSyntheticSlant;
  const int tenths = ((logFont.lfEscapement % 3600) + 3600) % 3600;
  rotated_ = tenths != 0;
  // Exact quarter turns keep vertical texts on whole pixels.
  switch (tenths) {
    case 0: cos_ = 1, sin_ = 0; break;
    case 900: cos_ = 0, sin_ = 1; break;
    case 1800: cos_ = -1, sin_ = 0; break;
    case 2700: cos_ = 0, sin_ = -1; break;
    default: {
      const double angle = tenths / 10.0 * std::numbers::pi / 180.0;
      cos_ = std::cos(angle);
      sin_ = std::sin(angle);
    }
  }
}

// Where the bars lie as parts of the em: the underline a tenth below the
// baseline, the stroke through the middle of the small letters, each about
// a fifteenth of the em thick and never thinner than a pixel.
FontInstance::Bar FontInstance::Underline() const {
  const double em = face_->Metrics().unitsPerEm * scaleY_;
  return {std::max(1, Round(em * 0.1)), std::max(1, Round(em / 15))};
}

FontInstance::Bar FontInstance::StrikeOut() const {
  const double em = face_->Metrics().unitsPerEm * scaleY_;
  const int rows = std::max(1, Round(em / 15));
  return {-std::max(1, Round(em * 0.27)) - rows / 2, rows};
}

FontInstance::~FontInstance() { keptGlyphBytes -= keptBytes_; }

const TEXTMETRIC& FontInstance::Metrics() {
  std::call_once(metricsOnce_, [this] { metrics_ = MakeMetrics(); });
  return metrics_;
}

TEXTMETRIC FontInstance::MakeMetrics() const {
  const FaceMetrics& m = face_->Metrics();
  TEXTMETRIC tm;
  tm.tmAscent = ascent_;
  tm.tmDescent = descent_;
  tm.tmHeight = ascent_ + descent_;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - Round(m.unitsPerEm * scaleY_));
  tm.tmExternalLeading = std::max(0, Round(m.lineGap * scaleY_));
  tm.tmAveCharWidth = Round(face_->AverageWidth() * scaleX_);
  float widest = 0;
  for (int code = 32; code < 256; ++code) {
    const FaceAdvance& glyph = face_->Advance(static_cast<unsigned char>(code));
    if (glyph.present) widest = std::max(widest, glyph.advance);
  }
  tm.tmMaxCharWidth = Round(widest * scaleX_);
  tm.tmWeight = log_.lfWeight == FW_DONTCARE ? FW_NORMAL : log_.lfWeight;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 32;
  tm.tmLastChar = 255;
  tm.tmDefaultChar = 31;
  tm.tmBreakChar = 32;
  tm.tmItalic = log_.lfItalic ? 0xFF : 0;
  tm.tmUnderlined = log_.lfUnderline ? 0xFF : 0;
  tm.tmStruckOut = log_.lfStrikeOut ? 0xFF : 0;
  tm.tmPitchAndFamily =
      static_cast<BYTE>((log_.lfPitchAndFamily & 0xF0) | kTrueTypeVector | (m.fixedPitch ? 0 : kVariablePitch));
  tm.tmCharSet = m.symbol ? SYMBOL_CHARSET : EASTEUROPE_CHARSET;
  return tm;
}

void FontInstance::PenOffsets(const char* text, int count, int extra, std::vector<int>& offsets) {
  offsets.resize(static_cast<size_t>(std::max(count, 0)) + 1);
  offsets[0] = 0;
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += face_->Advance(static_cast<unsigned char>(text[i])).advance;
    offsets[i + 1] = Round(sum * scaleX_ + static_cast<double>(extra) * (i + 1));
  }
}

SIZE FontInstance::Extent(const char* text, int count, int extra) {
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += face_->Advance(static_cast<unsigned char>(text[i])).advance;
  return SIZE{Round(sum * scaleX_ + static_cast<double>(extra) * std::max(count, 0)), ascent_ + descent_};
}

const FontInstance::Flat& FontInstance::Flattened(unsigned char code) {
  return flat_->Get(code, [&] { return Flatten(code); });
}

FontInstance::Flat FontInstance::Flatten(unsigned char code) const {
  Flat flat;
  std::vector<double>& xy = flat.xy;
  auto add = [&](const OutlinePoint& p) {
    xy.push_back(p.x * scaleX_ - p.y * scaleY_ * shear_);
    xy.push_back(p.y * scaleY_);
  };
  for (const FaceContour& contour : face_->Outline(code)) {
    const size_t first = xy.size();
    const std::vector<OutlinePoint>& points = contour.points;
    add(points[0]);
    size_t next = 1;
    for (FaceContour::Segment segment : contour.segments) {
      if (segment == FaceContour::Line && next < points.size()) {
        add(points[next++]);
      } else if (segment == FaceContour::Cubic && next + 3 <= points.size()) {
        // Enough straight pieces that none strays more than the tolerance
        // from the curve, by the curve's second differences.
        const double x0 = xy[xy.size() - 2], y0 = xy.back();
        const size_t at = xy.size();
        for (int k = 0; k < 3; ++k) add(points[next + k]);
        next += 3;
        const double x1 = xy[at], y1 = xy[at + 1], x2 = xy[at + 2], y2 = xy[at + 3], x3 = xy[at + 4], y3 = xy[at + 5];
        xy.resize(at);
        const double bend = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                                     std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
        const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / kFlatness))), 1, 256);
        for (int i = 1; i <= pieces; ++i) {
          const double t = static_cast<double>(i) / pieces, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          xy.push_back(a * x0 + b * x1 + c * x2 + d * x3);
          xy.push_back(a * y0 + b * y1 + c * y2 + d * y3);
        }
      }
    }
    flat.counts.push_back(static_cast<int>((xy.size() - first) / 2));
  }
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    flat.minX = i == 0 ? xy[i] : std::min(flat.minX, xy[i]);
    flat.maxX = i == 0 ? xy[i] : std::max(flat.maxX, xy[i]);
    flat.minY = i == 0 ? xy[i + 1] : std::min(flat.minY, xy[i + 1]);
    flat.maxY = i == 0 ? xy[i + 1] : std::max(flat.maxY, xy[i + 1]);
  }
  return flat;
}

void FontInstance::AddOutline(unsigned char code, double x, double y, ContourSink& filler) {
  thread_local std::vector<double> points;
  const Flat& flat = Flattened(code);
  const double* xy = flat.xy.data();
  for (int count : flat.counts) {
    points.clear();
    for (int i = 0; i < count; ++i, xy += 2) {
      points.push_back(x + xy[0] * cos_ + xy[1] * sin_);
      points.push_back(y - xy[0] * sin_ + xy[1] * cos_);
    }
    filler.AddContour(points.data(), count);
  }
}

void FontInstance::FillGlyph(unsigned char code, double x, double y, int rowFirst, int rowLast, int xMin, int xMax,
                             std::vector<PixelSpan>& spans) {
  // A glyph whose box lies beyond the rows and columns asked for has no
  // pixel there (a pixel is the glyph's when its centre is inside).
  const Flat& flat = Flattened(code);
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  for (const double fx : {flat.minX, flat.maxX}) {
    for (const double fy : {flat.minY, flat.maxY}) {
      const double px = x + fx * cos_ + fy * sin_, py = y - fx * sin_ + fy * cos_;
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  }
  if (right < xMin || left > xMax || bottom < rowFirst || top > rowLast) return;
  thread_local OutlineFiller filler;
  filler.Clear();
  AddOutline(code, x, y, filler);
  filler.Fill(rowFirst, rowLast, xMin, xMax, spans);
}

FontInstance::Kept FontInstance::Keep(unsigned char code, double x, double y) {
  Kept kept;
  if (ascent_ + descent_ > kMaxCachedCell) return kept;
  FillGlyph(code, x, y, -kMaxSize, kMaxSize, -kMaxSize, kMaxSize, kept.spans);
  kept.spans.shrink_to_fit();
  const int64_t bytes = static_cast<int64_t>(kept.spans.capacity() * sizeof(PixelSpan));
  if (keptGlyphBytes.fetch_add(bytes) + bytes > KeptGlyphBytes) {
    keptGlyphBytes -= bytes;
    return Kept();
  }
  keptBytes_ += bytes;
  kept.kept = true;
  return kept;
}

const std::vector<PixelSpan>* FontInstance::UprightSpans(unsigned char code) {
  if (rotated_) return nullptr;
  const Kept& kept = upright_.Get(code, [&] { return Keep(code, 0, 0); });
  return kept.kept ? &kept.spans : nullptr;
}

int FontInstance::AcrossPixels(Across across) const {
  switch (across) {
    case Across::Top: return ascent_;
    case Across::Baseline: return 0;
    case Across::Bottom: return -descent_;
  }
  return 0;
}

FontInstance::KeptPixels FontInstance::KeptGlyph(unsigned char code, Across across) {
  // Upright glyphs lie whole rows across: one set of pixels serves all.
  if (!rotated_) return {UprightSpans(code), AcrossPixels(across)};
  const int a = static_cast<int>(across);
  if (const Kept* kept = turned_[a].Find(code)) return {kept->kept ? &kept->spans : nullptr, 0};
  // A glyph at an angle met once (texts at angles of their own are many)
  // is filled; one met again keeps its pixels.
  if (!turnedAsked_[a][code].exchange(true, std::memory_order_relaxed)) return {};
  const double distance = AcrossPixels(across);
  const Kept& kept = turned_[a].Get(code, [&] { return Keep(code, distance * sin_, distance * cos_); });
  return {kept.kept ? &kept.spans : nullptr, 0};
}

bool FontInstance::GlyphMetrics(unsigned char code, GLYPHMETRICS& metrics) {
  const Measured& measured = measured_.Get(code, [&] {
    Measured m;
    m.present = MeasureGlyph(code, m.metrics);
    return m;
  });
  if (measured.present) metrics = measured.metrics;
  return measured.present;
}

bool FontInstance::MeasureGlyph(unsigned char code, GLYPHMETRICS& metrics) {
  const FaceAdvance& glyph = face_->Advance(code);
  if (!glyph.present) return false;
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  const std::vector<double>& xy = Flattened(code).xy;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    const double x = xy[i] * cos_ + xy[i + 1] * sin_, y = -xy[i] * sin_ + xy[i + 1] * cos_;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  metrics = GLYPHMETRICS{};
  if (minX > maxX) {
    // A glyph without ink (the space) has a one-pixel box at its origin.
    metrics.gmBlackBoxX = metrics.gmBlackBoxY = 1;
  } else {
    metrics.gmptGlyphOrigin = {Round(std::floor(minX)), Round(-std::floor(minY))};
    metrics.gmBlackBoxX = static_cast<UINT>(std::max(1, Round(std::ceil(maxX) - std::floor(minX))));
    metrics.gmBlackBoxY = static_cast<UINT>(std::max(1, Round(std::ceil(maxY) - std::floor(minY))));
  }
  const double advance = glyph.advance * scaleX_;
  metrics.gmCellIncX = static_cast<SHORT>(std::clamp(Round(advance * cos_), -32768, 32767));
  metrics.gmCellIncY = static_cast<SHORT>(std::clamp(Round(advance * sin_), -32768, 32767));
  return true;
}

}  // namespace gdi
