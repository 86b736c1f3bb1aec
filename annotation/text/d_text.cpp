/*
 * Implements a text's geometry, picking, drawing and edit methods around one measurement cache.
 * Measure builds a LayoutKey from the fields, stamps it with a hash and returns the kept result
 * while both stamp and key match. Otherwise it lays the text out again under one of 64 shared
 * locks and publishes the result by a release store of the stamp. Corners, ink, reach, boxes and
 * distance all come from Measure. A vector text's key leaves out its reference point and angle, so
 * its corners are rebuilt from the kept extent at the current angle. Drawing to a device context
 * and drawing straight into a canvas share the culling, pen colour and frame outline.
 */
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
#include "platform/owl/dc.h"

namespace {

// A tolerance in the coordinates points are picked in. Distance returns it for a hit on the
// reference point or a corner, which keeps those hits apart from 0, the value for inside.
constexpr double Near = 0.0001;

uint64_t Hash(const char* text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // A null text hashes the same as an empty one.
  for (const char* c = text; c && *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
  return hash;
}

TextCorners Mapped(const TextCorners& corners, const VirtCoordSystem& cs) {
  return {cs.Transform(corners[0]), cs.Transform(corners[1]), cs.Transform(corners[2]), cs.Transform(corners[3])};
}

BoundingBox BoxOf(const TextCorners& corners) {
  // The box starts from the first corner rather than empty, so every corner is merged into a real
  // box.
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
  // The projection is clamped to the segment, and a segment of no length uses t = 0. Example: a =
  // (0,0), b = (2,0), p = (3,1) gives t = 1.5, clamped to 1, so the nearest point is (2,0) and the
  // result is 1.
  const double t = length > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length, 0.0, 1.0) : 0.0;
  return SquaredDistance(VPt(a.x + t * ab.x, a.y + t * ab.y), p);
}

// Whether p lies inside the outline, by the sum of the turns of the
// direction from p to its corners: about 2 pi inside (either way round, so
// that mirrored texts are picked too), about 0 outside.
bool Inside(const VPt (&outline)[4], const VPt& p) {
  double sum = 0;
  // Starting from the last corner closes the outline within the loop.
  double previous = std::atan2(outline[3].y - p.y, outline[3].x - p.x);
  for (const VPt& corner : outline) {
    const double direction = std::atan2(corner.y - p.y, corner.x - p.x);
    double turn = direction - previous;
    // Each turn is wrapped into [-pi, pi] so that a crossing of the atan2 seam doesn't add a whole
    // circle.
    if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
    if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
    sum += turn;
    previous = direction;
  }
  // Pi splits the two outcomes. For the centre of a square, each of the four turns is pi/2, so the
  // sum is 2 pi.
  return std::fabs(sum) > std::numbers::pi;
}

}  // namespace

DText::DText(const DText& other) = default;

void DText::SetFontName(const char* name) {
  // The key copies and compares all 32 bytes, so bytes left after the terminator would keep the
  // cache from matching.
  std::memset(fontName, 0, sizeof fontName);
  // Copying at most 31 characters keeps the last byte a terminator.
  if (name) std::strncpy(fontName, name, FontNameSize - 1);
}

// TrueType texts have no font element.
void DText::ObtainFont() { fontElement = IsTrueType() ? nullptr : ObtainFontElement(fontName); }

DText::LayoutKey DText::CurrentKey() const {
  LayoutKey key{refPoint,  height,   lineSpacing, angle.Radians(), charWidth,   spacing,          alignment,
                direction, trueType, italic,      proportional,    fontElement, Hash(text.CStr()), {}};
  std::memcpy(key.fontName.data(), fontName, FontNameSize);
  // A vector layout doesn't depend on these, so a moved or turned vector text keeps its
  // measurement; CornersOf applies the current angle.
  if (!IsTrueType()) {
    key.refPoint = VPt();
    key.angle = 0;
  }
  return key;
}

TextCorners DText::CornersOf(const Measured& measured) const {
  if (IsTrueType()) return measured.shape.corners;
  const Measured::Extent& vector = measured.shape.vector;
  // Bit for bit, as the cosine and sine were taken of it.
  const double radians = angle.Radians();
  if (std::memcmp(&vector.angle, &radians, sizeof radians) == 0)
    return VectorTextCorners(*this, vector.extent, vector.cos, vector.sin);
  // A text turned since it was measured keeps its extent; only the cosine and sine are taken anew.
  return VectorTextCorners(*this, vector.extent, angle.Cos(), angle.Sin());
}

TextCorners DText::GetCornerPoints() const { return CornersOf(Measure()); }

// Each call goes through Measure and returns a copy.
TextInk DText::Ink() const { return Measure().ink; }

namespace {

// A hash of values of eight bytes at most, word by word, going on from
// hash.
template <class... Values>
uint64_t HashOf(uint64_t hash, const Values&... values) {
  const auto add = [&](const auto& value) {
    static_assert(sizeof value <= sizeof(uint64_t));
    uint64_t word = 0;
    // Values shorter than a word fill its first bytes, and the rest stay zero.
    std::memcpy(&word, &value, sizeof value);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
  };
  (add(values), ...);
  return hash;
}

// Texts share a few locks to measure under.
std::mutex& MeasureLock(const void* text) {
  static std::array<std::mutex, 64> locks;
  // Dropping the low 4 address bits spreads neighbouring texts over the locks. Texts sharing a
  // lock only wait for each other.
  return locks[(reinterpret_cast<uintptr_t>(text) >> 4) % locks.size()];
}

}  // namespace

// A hash of the key's fields (not of the bytes between them), never 0.
uint64_t DText::StampOf(const LayoutKey& k) {
  // The name is hashed as exactly four words.
  static_assert(FontNameSize == 32);
  uint64_t name[FontNameSize / 8];
  std::memcpy(name, k.fontName.data(), sizeof name);
  const uint64_t hash = HashOf(0, k.refPoint.x, k.refPoint.y, k.height, k.lineSpacing, k.angle, k.charWidth,
                               k.spacing, k.alignment, k.direction, k.trueType, k.italic, k.proportional,
                               k.fontElement, k.textHash, name[0], name[1], name[2], name[3]);
  // Setting the low bit keeps every stamp nonzero, because 0 marks a measurement being rewritten.
  return hash | 1;
}

DText::Measured DText::Measure() const {
  const LayoutKey key = CurrentKey();
  const uint64_t stamp = StampOf(key);
  Measured& measured = cache_.measured;
  // The key is compared as well because two keys can share a stamp. The acquire load pairs with
  // the release store that published the result.
  if (cache_.stamp.load(std::memory_order_acquire) == stamp && measured.key == key) return measured;
  const std::lock_guard lock(MeasureLock(this));
  // Another thread may have measured while this one waited for the lock.
  if (cache_.stamp.load(std::memory_order_relaxed) == stamp && measured.key == key) return measured;
  // Cleared first, so a reader checking during the rewrite fails the fast path and waits on the
  // lock.
  cache_.stamp.store(0, std::memory_order_relaxed);
  if (IsTrueType()) {
    measured.shape.corners = TrueTypeTextCorners(*this);
    measured.ink = TextInk{TrueTypeTextPlaces(*this), false};
  } else {
    measured.shape.vector = {VectorTextExtentOf(*this), angle.Radians(), angle.Cos(), angle.Sin()};
    measured.ink = VectorTextInk(*this);
  }
  measured.key = key;
  // Stored last, after the fields and key, so a reader who sees the stamp sees them too.
  cache_.stamp.store(stamp, std::memory_order_release);
  return measured;
}

namespace {

// The box of a rectangle of the text's frame under cs.
BoundingBox FrameBoxUnder(const DText& text, const TextFrameBox& box, const VirtCoordSystem& cs) {
  const double c = text.angle.Cos(), s = text.angle.Sin();
  // Each frame point is turned about the reference point by the text's angle, then mapped by cs.
  const auto map = [&](double x, double y) { return cs.Transform(text.refPoint + VPt(x * c - y * s, x * s + y * c)); };
  const VPt first = map(box.x0, box.y0);
  BoundingBox mapped(first, first);
  for (const VPt& p : {map(box.x1, box.y0), map(box.x0, box.y1), map(box.x1, box.y1)}) mapped |= BoundingBox(p, p);
  return mapped;
}

}  // namespace

ObjectReach DText::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const { return ReachUnder(cs); }

ObjectReach DText::ReachUnder(const VirtCoordSystem& cs) const {
  const Measured measured = Measure();
  BoundingBox box = BoxOf(Mapped(CornersOf(measured), cs));
  const TextInk& ink = measured.ink;
  // The ink can reach past the corners (strokes, decorations), so the box grows to take it in.
  if (!ink.box.IsEmpty()) box |= FrameBoxUnder(*this, ink.box, cs);
  if (!IsTrueType()) return ObjectReach::Of(box);
  const double glyphs = TrueTypeGlyphReach(*this);
  // TrueType glyphs keep their size under any system, so their reach is added on every side.
  box.min -= VPt(glyphs, glyphs);
  box.max += VPt(glyphs, glyphs);
  return ObjectReach::Of(box, 1.0, glyphs);
}

PixelInk DText::InkBelowAPixel(const DrawEnv& env) const { return InkBelowAPixelUnder(env, *env.coordSystem); }

PixelInk DText::InkBelowAPixelUnder(const DrawEnv& env, const VirtCoordSystem& cs) const {
  PixelInk pixel;
  // With no view, nothing is reported.
  if (!env.view) return pixel;
  const VPt reference = cs.Transform(refPoint);
  // Only a frame drawn through its corners: those lie in the box, and a
  // frame of no size may set its pixel or not.
  const BelowAPixel frame = decoration == 3 ? BelowAPixel::Maybe : BelowAPixel::Nothing;
  if (IsTrueType()) {
    TextFrameBox lines;
    // If the lines can't be worked out, nothing is reported.
    if (!TrueTypeLinesInPlaceOfGlyphs(*this, env.view->scale, lines)) return pixel;
    // With no lines, only a frame, placed at the reference point, may show.
    if (lines.IsEmpty()) return PixelInk{frame, BoundingBox(reference, reference)};
    // Each line's end pixel is set.
    return PixelInk{BelowAPixel::Pixel, FrameBoxUnder(*this, lines, cs)};
  }
  if (ShownText(text.CStr()).empty()) return PixelInk{BelowAPixel::Nothing, BoundingBox(reference, reference)};
  const TextInk ink = Measure().ink;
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
  // An empty vector text is measured from its reference point alone.
  if (!IsTrueType() && ShownText(text.CStr()).empty()) return reference.Distance(point);
  const TextCorners corners = Mapped(GetCornerPoints(), cs);
  // Reorders the corners to go round the rectangle, so that neighbours in this array are its
  // edges.
  const VPt outline[4] = {corners[0], corners[1], corners[3], corners[2]};
  for (const VPt& corner : outline)
    if (std::fabs(corner.x - point.x) <= Near && std::fabs(corner.y - point.y) <= Near) return Near;
  // The cheap box test comes before the angle sum.
  if (BoxOf(corners).Contains(point) && Inside(outline, point)) return 0.0;
  double nearest = SquaredDistanceToSegment(outline[3], outline[0], point);
  for (int i = 0; i < 3; ++i) nearest = std::min(nearest, SquaredDistanceToSegment(outline[i], outline[i + 1], point));
  return std::sqrt(nearest);
}

BoundingBox DText::ShownBox(const VirtCoordSystem& cs) const { return WithMargin(GetBoundingRect(cs), cs); }

BoundingBox DText::WithMargin(BoundingBox box, const VirtCoordSystem& cs) const {
  // Accents and italics may reach a little beyond the box.
  const double margin = std::fabs(height) * (std::fabs(cs.scaleX) + std::fabs(cs.scaleY));
  box.min -= VPt(margin, margin);
  box.max += VPt(margin, margin);
  return box;
}

// Texts away from the view are left out.
bool DText::ShowsIn(const DrawEnv& env) const { return ShownBox(*env.coordSystem).Meets(env.view->world); }

namespace {

// Whether the glyphs of a text shown within box, drawn with a pen of
// width, all lie within the raster's pixels: then none is to be left out.
FontListElement::Lying GlyphsLying(const BoundingBox& box, const DrawingView& view, int width,
                                   const DirectRaster& raster) {
  const owl::TPoint a = view.WorldToScreen(box.min), b = view.WorldToScreen(box.max);
  const RECT clip = raster.Clip();
  const POINT shift = raster.Shift();
  // Half the pen width plus one. Example: width 3 gives a margin of 2 pixels. The 64-bit sums keep
  // the shift from overflowing.
  const int64_t margin = width / 2 + 1;
  const bool within = int64_t{std::min(a.x, b.x)} + shift.x - margin >= clip.left &&
                      int64_t{std::max(a.x, b.x)} + shift.x + margin < clip.right &&
                      int64_t{std::min(a.y, b.y)} + shift.y - margin >= clip.top &&
                      int64_t{std::max(a.y, b.y)} + shift.y + margin < clip.bottom;
  return within ? FontListElement::Lying::WithinThePixels : FontListElement::Lying::Anywhere;
}

// The closed outline through a frame's corners, on the device.
std::array<owl::TPoint, 5> FrameOutline(const TextCorners& frame, const DrawEnv& env) {
  // Ends at the first corner so the polyline closes.
  const VPt outline[5] = {frame[0], frame[1], frame[3], frame[2], frame[0]};
  std::array<owl::TPoint, 5> points;
  for (int i = 0; i < 5; ++i) points[i] = env.view->WorldToScreen(env.coordSystem->Transform(outline[i]));
  return points;
}

}  // namespace

int DText::Draw(DrawEnv& env) const { return DrawInColor(env, *color.Value()); }

int DText::DrawInColor(DrawEnv& env, int16_t colorIndex) const {
  if (!env.dc) return 1;
  const bool empty = ShownText(text.CStr()).empty();
  // An empty TrueType text still goes on, since it may draw a frame.
  if (!IsTrueType() && empty) return 1;
  if (!ShowsIn(env)) return 1;

  const owl::TColor penColor = env.GetColor(env.MapColor(colorIndex));
  // The pen is held until the call returns, for both the text and the frame.
  const LinePen pen(env, 0, PS_SOLID, penColor);
  const TextCorners frame =
      IsTrueType() ? DrawTrueTypeText(*this, env, penColor) : DrawVectorText(*this, env, penColor).frame;
  // The frame is also drawn under the R2_NOT raster operation.
  if (decoration == 3 || env.dc->GetROP2() == R2_NOT) {
    const std::array<owl::TPoint, 5> points = FrameOutline(frame, env);
    env.dc->Polyline(points.data(), 5);
  }
  return 1;
}

bool DText::MayDrawDirect() const { return true; }

bool DText::CanDrawDirect(const DrawEnv& env, const DirectCanvas&) const { return env.dc && env.view; }

bool DText::DrawDirect(DrawEnv& env, DirectCanvas& canvas) const {
  return DrawDirectInColor(env, canvas, *color.Value());
}

// What DrawInColor draws, the context's calls made on the canvas.
bool DText::DrawDirectInColor(DrawEnv& env, DirectCanvas& canvas, int16_t colorIndex) const {
  // False tells the caller this text was not drawn directly.
  if (!CanDrawDirect(env, canvas)) return false;
  // Nothing to draw counts as drawn.
  if (!IsTrueType() && ShownText(text.CStr()).empty()) return true;
  const DrawingView& view = *env.view;
  const VirtCoordSystem& cs = *env.coordSystem;
  const BoundingBox box = GetBoundingRect(cs), shown = WithMargin(box, cs);
  if (!shown.Meets(view.world)) return true;
  // The text's rows are asked for while its layout is worked out.
  const owl::TPoint a = view.WorldToScreen(box.min), b = view.WorldToScreen(box.max);
  // Only the box without its margin is prefetched, in device pixels.
  canvas.Raster().Prefetch({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  const owl::TColor penColor = env.GetColor(env.MapColor(colorIndex));
  const int width = LinePen::DeviceWidth(env, 0);
  canvas.Use(penColor, width);
  const TextCorners frame =
      IsTrueType() ? DrawTrueTypeText(*this, view, cs, canvas, penColor)
                   : DrawVectorText(*this, view, cs, GlyphsLying(shown, view, width, canvas.Raster()), canvas).frame;
  if (decoration == 3 || canvas.Raster().Rop2() == R2_NOT) {
    const std::array<owl::TPoint, 5> points = FrameOutline(frame, env);
    canvas.Polyline(points.data(), 5);
  }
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
  // Only the reference point moves, so a vector target keeps its measured layout.
  target->refPoint = refPoint + param->vector;
  return 1;
}

int DText::Transform(VirtCoordSystem* cs) {
  // The angle and height stay as they are.
  refPoint = cs->Transform(refPoint);
  return 1;
}

int DText::Rotate(RotateParam* param) {
  auto* target = AsExactly<DText>(param->target);
  // A missing target, angle or centre returns 0 and changes nothing.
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
  // The new angle is the direction of the baseline vector after scaling, while the height is kept.
  // Example: sx = -1, sy = 1 and 30 degrees give (-cos 30, sin 30), which is 150 degrees.
  target->angle = Angle::OfVector(VPt(param->sx * angle.Cos(), param->sy * angle.Sin()));
  return 1;
}

DrawCost DText::CostToDraw() const {
  // The shown text ends at its first grave accent.
  const char* shown = text.CStr();
  const char* end = shown ? std::strchr(shown, '`') : nullptr;
  // Example: "AB`x" counts 2 characters.
  const double characters = !shown ? 0.0 : static_cast<double>(end ? end - shown : std::strlen(shown));
  const double size = std::fabs(height);
  // Example: 2 characters at height 2 cost {22, 0, 0, 8} for TrueType, and {10, 6, 2} for a vector
  // text.
  if (IsTrueType()) return DrawCost{2 + 10 * characters, 0, 0, characters * size * size};
  return DrawCost{2 + 4 * characters, 3 * characters, size};
}
