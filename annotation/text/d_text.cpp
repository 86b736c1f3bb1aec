#include "annotation/text/d_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <numbers>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/text_markup.h"
#include "annotation/text/true_type_text.h"
#include "annotation/text/vector_text_layout.h"
#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/objects/exact_class.h"
#include "model/objects/direct_canvas.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "model/worker_pool.h"
#include "platform/owl/dc.h"

namespace {

constexpr double Near = 0.0001;

uint64_t Hash(const char* text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char* c = text; c && *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  return hash;
}

TextCorners Mapped(const TextCorners& corners, const VirtCoordSystem& cs) {
  return {cs.Transform(corners[0]), cs.Transform(corners[1]), cs.Transform(corners[2]), cs.Transform(corners[3])};
}

BoundingBox BoxOf(const TextCorners& corners) {
  BoundingBox box(corners[0], corners[0]);
  for (const VPt& p : corners) box |= BoundingBox(p, p);
  return box;
}

double SquaredDistance(const VPt& a, const VPt& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Squared distance of p from the segment a-b; picking measures every text,
// so the square root waits for the nearest edge.
double SquaredDistanceToSegment(const VPt& a, const VPt& b, const VPt& p) {
  const VPt ab = b - a, ap = p - a;
  const double length = ab.x * ab.x + ab.y * ab.y;
  const double t = length > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length, 0.0, 1.0) : 0.0;
  return SquaredDistance(VPt(a.x + t * ab.x, a.y + t * ab.y), p);
}

// Whether p lies inside the outline, by the sum of the turns of the
// direction from p to its corners: about 2 pi inside (either way round, so
// that mirrored texts are picked too), about 0 outside.
bool Inside(const VPt (&outline)[4], const VPt& p) {
  double sum = 0;
  double previous = std::atan2(outline[3].y - p.y, outline[3].x - p.x);
  for (const VPt& corner : outline) {
    const double direction = std::atan2(corner.y - p.y, corner.x - p.x);
    double turn = direction - previous;
    if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
    if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
    sum += turn;
    previous = direction;
  }
  return std::fabs(sum) > std::numbers::pi;
}

}  // namespace

DText::DText(const DText& other) = default;

void DText::SetFontName(const char* name) {
  std::memset(fontName, 0, sizeof fontName);
  if (name) std::strncpy(fontName, name, FontNameSize - 1);
}

void DText::ObtainFont() { fontElement = IsTrueType() ? nullptr : ObtainFontElement(fontName); }

DText::LayoutKey DText::CurrentKey() const {
  LayoutKey key{refPoint,  height,   lineSpacing, angle.Radians(), charWidth,   spacing,          alignment,
                direction, trueType, italic,      proportional,    fontElement, Hash(text.CStr()), {}};
  std::memcpy(key.fontName.data(), fontName, FontNameSize);
  return key;
}

TextCorners DText::GetCornerPoints() const { return Measure().corners; }

TextInk DText::Ink() const { return Measure().ink; }

namespace {

// The bands of a drawing pass measure the same texts at once: each text's
// measures are kept under one of these locks.
std::mutex& KeptMeasuresOf(const DText* text) {
  static std::array<std::mutex, 64> locks;
  return locks[(reinterpret_cast<uintptr_t>(text) >> 4) % locks.size()];
}

}  // namespace

DText::Measures DText::Measure() const {
  const LayoutKey key = CurrentKey();
  {
    const std::lock_guard kept(KeptMeasuresOf(this));
    if (cornersValid_ && key == cornersKey_) return {corners_, ink_};
  }
  // The fonts first, then the text's lock, as a member drawing itself
  // under the fonts' turn measures its texts.
  const std::lock_guard fonts(Vexa::WorkerPool::TakingTurns());
  const std::lock_guard kept(KeptMeasuresOf(this));
  if (!cornersValid_ || !(key == cornersKey_)) {
    if (IsTrueType()) {
      corners_ = TrueTypeTextCorners(*this);
      ink_ = TextInk{TrueTypeTextPlaces(*this), false};
    } else {
      corners_ = VectorTextCorners(*this);
      ink_ = VectorTextInk(*this);
    }
    cornersKey_ = key;
    cornersValid_ = true;
  }
  return {corners_, ink_};
}

namespace {

// The box of a rectangle of the text's frame under cs.
BoundingBox FrameBoxUnder(const DText& text, const TextFrameBox& box, const VirtCoordSystem& cs) {
  const double c = text.angle.Cos(), s = text.angle.Sin();
  const auto map = [&](double x, double y) { return cs.Transform(text.refPoint + VPt(x * c - y * s, x * s + y * c)); };
  const VPt first = map(box.x0, box.y0);
  BoundingBox mapped(first, first);
  for (const VPt& p : {map(box.x1, box.y0), map(box.x0, box.y1), map(box.x1, box.y1)}) mapped |= BoundingBox(p, p);
  return mapped;
}

}  // namespace

ObjectReach DText::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const { return ReachUnder(cs); }

ObjectReach DText::ReachUnder(const VirtCoordSystem& cs) const {
  BoundingBox box = GetBoundingRect(cs);
  const TextInk ink = Ink();
  if (!ink.box.IsEmpty()) box |= FrameBoxUnder(*this, ink.box, cs);
  if (!IsTrueType()) return ObjectReach::Of(box);
  const double glyphs = TrueTypeGlyphReach(*this);
  box.min -= VPt(glyphs, glyphs);
  box.max += VPt(glyphs, glyphs);
  return ObjectReach::Of(box, 1.0, glyphs);
}

PixelInk DText::InkBelowAPixel(const DrawEnv& env) const { return InkBelowAPixelUnder(env, *env.coordSystem); }

PixelInk DText::InkBelowAPixelUnder(const DrawEnv& env, const VirtCoordSystem& cs) const {
  PixelInk pixel;
  if (!env.view) return pixel;
  const VPt reference = cs.Transform(refPoint);
  // Only a frame drawn through its corners: those lie in the box, and a
  // frame of no size may set its pixel or not.
  const BelowAPixel frame = decoration == 3 ? BelowAPixel::Maybe : BelowAPixel::Nothing;
  if (IsTrueType()) {
    TextFrameBox lines;
    if (!TrueTypeLinesInPlaceOfGlyphs(*this, env.view->scale, lines)) return pixel;
    if (lines.IsEmpty()) return PixelInk{frame, BoundingBox(reference, reference)};
    // Each line's end pixel is set.
    return PixelInk{BelowAPixel::Pixel, FrameBoxUnder(*this, lines, cs)};
  }
  if (ShownText(text.CStr()).empty()) return PixelInk{BelowAPixel::Nothing, BoundingBox(reference, reference)};
  const TextInk ink = Ink();
  // Strokes and dots set their pixels, an underline or overline its end.
  const bool sets = ink.strokes || decoration == 1 || decoration == 2;
  return PixelInk{sets ? BelowAPixel::Pixel : frame, FrameBoxUnder(*this, ink.box, cs)};
}

BoundingBox DText::GetBoundingRect(const VirtCoordSystem& cs) const {
  return BoxOf(Mapped(GetCornerPoints(), cs));
}

double DText::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  const VPt reference = cs.Transform(refPoint);
  if (SquaredDistance(reference, point) <= Near * Near) return Near;
  if (!IsTrueType() && ShownText(text.CStr()).empty()) return reference.Distance(point);
  const TextCorners corners = Mapped(GetCornerPoints(), cs);
  const VPt outline[4] = {corners[0], corners[1], corners[3], corners[2]};
  for (const VPt& corner : outline)
    if (std::fabs(corner.x - point.x) <= Near && std::fabs(corner.y - point.y) <= Near) return Near;
  if (BoxOf(corners).Contains(point) && Inside(outline, point)) return 0.0;
  double nearest = SquaredDistanceToSegment(outline[3], outline[0], point);
  for (int i = 0; i < 3; ++i) nearest = std::min(nearest, SquaredDistanceToSegment(outline[i], outline[i + 1], point));
  return std::sqrt(nearest);
}

bool DText::ShowsIn(const DrawEnv& env) const {
  // Leave out texts away from the view; accents and italics may reach a
  // little beyond the box.
  BoundingBox box = GetBoundingRect(*env.coordSystem);
  const double margin = std::fabs(height) * (std::fabs(env.coordSystem->scaleX) + std::fabs(env.coordSystem->scaleY));
  box.min -= VPt(margin, margin);
  box.max += VPt(margin, margin);
  return box.Meets(env.view->world);
}

int DText::Draw(DrawEnv& env) const { return DrawInColor(env, *color.Value()); }

int DText::DrawInColor(DrawEnv& env, int16_t colorIndex) const {
  if (!env.dc) return 1;
  const bool empty = ShownText(text.CStr()).empty();
  if (!IsTrueType() && empty) return 1;
  if (!ShowsIn(env)) return 1;

  const owl::TColor penColor = env.GetColor(env.MapColor(colorIndex));
  const LinePen pen(env, 0, PS_SOLID, penColor);
  const TextCorners frame =
      IsTrueType() ? DrawTrueTypeText(*this, env, penColor) : DrawVectorText(*this, env, penColor).frame;
  if (decoration == 3 || env.dc->GetROP2() == R2_NOT) {
    const VPt outline[5] = {frame[0], frame[1], frame[3], frame[2], frame[0]};
    owl::TPoint points[5];
    for (int i = 0; i < 5; ++i) points[i] = env.view->WorldToScreen(env.coordSystem->Transform(outline[i]));
    env.dc->Polyline(points, 5);
  }
  return 1;
}

bool DText::MayDrawDirect() const { return true; }

bool DText::CanDrawDirect(const DrawEnv& env, const DirectCanvas& canvas) const {
  // A frame, and a pen that the environment widens, draw themselves; so
  // does every text under a raster operation other than copying.
  return canvas.Raster().CopiesPen() && !IsTrueType() && decoration != 3 && env.dc && LinePen::DeviceWidth(env, 0) == 0;
}

bool DText::DrawDirect(DrawEnv& env, DirectCanvas& strokes) const {
  return DrawDirectInColor(env, strokes, *color.Value());
}

bool DText::DrawDirectInColor(DrawEnv& env, DirectCanvas& strokes, int16_t colorIndex) const {
  if (!CanDrawDirect(env, strokes)) return false;
  if (ShownText(text.CStr()).empty() || !ShowsIn(env)) return true;
  strokes.Use(env.GetColor(env.MapColor(colorIndex)));
  DrawVectorText(*this, env, strokes);
  return true;
}

int DText::Clone(DObject** clone) {
  *clone = new DText(*this);
  return 1;
}

int DText::FirstCharPoint(CharPointParam* param) {
  param->point = refPoint;
  param->index = 1;
  return 1;
}

int DText::VectorMove(VectorMoveParam* param) {
  auto* target = AsExactly<DText>(param->target);
  if (!target) return 0;
  target->refPoint = refPoint + param->vector;
  return 1;
}

int DText::Transform(VirtCoordSystem* cs) {
  refPoint = cs->Transform(refPoint);
  return 1;
}

int DText::Rotate(RotateParam* param) {
  auto* target = AsExactly<DText>(param->target);
  if (!target || !param->angle || !param->centre) return 0;
  VPt moved = refPoint;
  RotateAbout(moved, *param->centre, *param->angle);
  target->refPoint = moved;
  target->angle = angle + *param->angle;
  target->angle.Normalize();
  return 1;
}

int DText::Scale(ScaleParam* param) {
  auto* target = AsExactly<DText>(param->target);
  if (!target) return 0;
  VPt moved = refPoint;
  ScaleAbout(moved, param->centre, param->sx, param->sy);
  target->refPoint = moved;
  target->angle = Angle::OfVector(VPt(param->sx * angle.Cos(), param->sy * angle.Sin()));
  return 1;
}

DrawCost DText::CostToDraw() const {
  // The shown text ends at its first grave accent.
  const char* shown = text.CStr();
  const char* end = shown ? std::strchr(shown, '`') : nullptr;
  const double characters = !shown ? 0.0 : static_cast<double>(end ? end - shown : std::strlen(shown));
  const double size = std::fabs(height);
  if (IsTrueType()) return DrawCost{2 + 10 * characters, 0, 0, characters * size * size};
  return DrawCost{2 + 4 * characters, 3 * characters, size};
}
