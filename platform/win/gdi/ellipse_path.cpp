#include "platform/win/gdi/ellipse_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "platform/win/gdi/line_tracer.h"

namespace gdi {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Ellipse {
  explicit Ellipse(const RECT& box)
      : cx((box.left + box.right - 1) / 2.0),
        cy((box.top + box.bottom - 1) / 2.0),
        a((box.right - box.left - 1) / 2.0),
        b((box.bottom - box.top - 1) / 2.0) {}
  bool IsEmpty() const { return a < 0 || b < 0; }
  // Segments of a whole turn: about two pixels each, a multiple of four so
  // the quadrants match.
  int Segments() const {
    const double n = std::ceil(kTwoPi * std::max(a, b) / 2);
    return (std::clamp(static_cast<int>(std::min(n, 1e6)), 8, 16384) + 3) / 4 * 4;
  }
  // Where the point at this angle lies from the centre.
  std::pair<double, double> Offset(double angle) const { return {a * std::cos(angle), -b * std::sin(angle)}; }
  // The whole coordinate nearest to centre + offset, halves rounded towards
  // the centre, so that mirror images round alike.
  static LONG Round(double centre, double offset) {
    const double v = offset >= 0 ? std::ceil(centre + offset - 0.5) : std::floor(centre + offset + 0.5);
    return static_cast<LONG>(std::clamp(v, -2147483648.0, 2147483647.0));
  }
  // The pixel nearest to the point at this angle.
  POINT At(double angle) const {
    const auto [x, y] = Offset(angle);
    return {Round(cx, x), Round(cy, y)};
  }
  // The parametric angle of the radial through p (y grows downwards).
  double AngleOf(POINT p) const {
    return std::atan2(-(p.y - cy) / std::max(b, 0.5), (p.x - cx) / std::max(a, 0.5));
  }
  double cx, cy, a, b;
};

// The angle of vertex i of the n segments of the first quadrant.
double VertexAngle(int i, int n) { return std::numbers::pi / 2 * i / n; }

void Append(std::vector<POINT>& path, POINT p) {
  if (path.empty() || path.back().x != p.x || path.back().y != p.y) path.push_back(p);
}

// The arc's sweep from the radial through start to the radial through end,
// and how far round from the start radial a pixel lies.
struct ArcRange {
  ArcRange(const Ellipse& ellipse, POINT start, POINT end) : e(ellipse), from(e.AngleOf(start)) {
    sweep = e.AngleOf(end) - from;
    if (sweep < 1e-9) sweep += kTwoPi;  // equal radials: the whole turn
  }
  double Along(const POINT& p) const { return TurnOf(e.AngleOf(p)); }
  // How far round from the start radial the radial at angle lies.
  double TurnOf(double angle) const {
    // Both angles lie within a half turn of 0: fmod changes the difference
    // only when it is a whole turn.
    const double difference = angle - from;
    double turn = std::fabs(difference) < kTwoPi ? difference : std::fmod(difference, kTwoPi);
    if (turn < 0) turn += kTwoPi;
    return turn > kTwoPi - 1e-9 ? 0.0 : turn;  // on the start radial itself
  }
  const Ellipse& e;
  double from;
  double sweep = 0;
};

}  // namespace

void EllipsePath(const RECT& box, std::vector<POINT>& path) {
  path.clear();
  const Ellipse e(box);
  if (e.IsEmpty()) return;
  const int n = e.Segments();
  for (int i = 0; i < n; ++i) Append(path, e.At(kTwoPi * i / n));
  while (path.size() > 1 && path.back().x == path.front().x && path.back().y == path.front().y) path.pop_back();
}

void ArcPath(const RECT& box, POINT start, POINT end, std::vector<POINT>& path) {
  path.clear();
  const Ellipse e(box);
  if (e.IsEmpty()) return;
  const double from = e.AngleOf(start);
  double sweep = e.AngleOf(end) - from;
  if (sweep < 1e-9) sweep += kTwoPi;  // equal radials: the whole turn
  const int n = std::max(1, static_cast<int>(std::ceil(e.Segments() * sweep / kTwoPi)));
  for (int i = 0; i <= n; ++i) Append(path, e.At(from + sweep * i / n));
}

void EllipsePixels(const RECT& box, std::vector<POINT>& pixels) {
  pixels.clear();
  const Ellipse e(box);
  if (e.IsEmpty() || std::max(e.a, e.b) > kMaxListedRadius) return;
  // The first quadrant, east to north, both ends included, goes first; the
  // other three are its mirror images about the centre, x' = 2cx - x and
  // y' = 2cy - y, appended after it.
  const int n = e.Segments() / 4;
  const RECT everywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // Append, inline: every pixel of every outline passes here.
  const auto append = [&pixels](POINT p) {
    if (pixels.empty() || pixels.back().x != p.x || pixels.back().y != p.y) pixels.push_back(p);
  };
  POINT from = e.At(0);
  for (int i = 1; i <= n; ++i) {
    const POINT to = e.At(VertexAngle(i, n));
    TraceLine(from, to, everywhere, [&](int x, int y, int64_t) { append({x, y}); });
    from = to;
  }
  append(from);
  const size_t quadrant = pixels.size();
  pixels.reserve(4 * quadrant);
  const LONG mirrorX = box.left + box.right - 1, mirrorY = box.top + box.bottom - 1;
  for (size_t i = quadrant; i-- > 0;) append({mirrorX - pixels[i].x, pixels[i].y});
  for (size_t i = 0; i < quadrant; ++i) append({mirrorX - pixels[i].x, mirrorY - pixels[i].y});
  for (size_t i = quadrant; i-- > 0;) append({pixels[i].x, mirrorY - pixels[i].y});
  while (pixels.size() > 1 && pixels.back().x == pixels.front().x && pixels.back().y == pixels.front().y) {
    pixels.pop_back();
  }
}

void ArcPixels(const RECT& box, POINT start, POINT end, std::vector<POINT>& arc, std::vector<POINT>& outline) {
  arc.clear();
  EllipsePixels(box, outline);
  if (outline.empty()) return;
  const Ellipse e(box);
  const ArcRange range(e, start, end);
  // The outline runs counter-clockwise from the east point, so the pixel
  // nearest after the start radial is where the angle wraps.
  size_t first = 0;
  double least = range.Along(outline[0]);
  for (size_t i = 1; i < outline.size(); ++i) {
    const double along = range.Along(outline[i]);
    if (along < least) {
      first = i;
      least = along;
    }
  }
  for (size_t k = 0; k < outline.size(); ++k) {
    const POINT& p = outline[(first + k) % outline.size()];
    if (range.Along(p) >= range.sweep) break;
    arc.push_back(p);
  }
}

namespace {

// The first quadrant of EllipsePixels, east to north, traced segment by
// segment on demand: segment s runs from vertex s to vertex s + 1 and
// lists the pixels of that line, its end left out; "segment" n is the
// north vertex alone. Vertices move up and left (never back), so the
// segments whose pixels meet a rectangle form one run, found by search.
class QuadrantTrace {
 public:
  explicit QuadrantTrace(const Ellipse& e) : e_(e), n_(e.Segments() / 4) {}
  int Count() const { return n_; }
  // As EllipsePixels computes it.
  POINT Vertex(int s) const { return s == 0 ? e_.At(0) : e_.At(VertexAngle(s, n_)); }
  double Theta(int s) const { return std::numbers::pi / 2 * s / n_; }
  // Calls plot(s, x, y, t) for the pixels of segments first..last within
  // bounds, t the step along segment s; each vertex is worked out once.
  template <class Plot>
  void Trace(int first, int last, const RECT& bounds, Plot plot) const {
    if (first > last) return;
    POINT from = Vertex(first);
    for (int s = first; s <= last; ++s) {
      if (s >= n_) {
        if (from.x >= bounds.left && from.x < bounds.right && from.y >= bounds.top && from.y < bounds.bottom)
          plot(n_, from.x, from.y, int64_t{0});
        return;
      }
      const POINT to = Vertex(s + 1);
      TraceLine(from, to, bounds, [&](int x, int y, int64_t t) { plot(s, x, y, t); });
      from = to;
    }
  }
  // The first segment that lists a pixel: it starts at the east vertex.
  int FirstListing() const {
    const POINT east = Vertex(0);
    for (int s = 0; s < n_; ++s) {
      const POINT p = Vertex(s + 1);
      if (p.x != east.x || p.y != east.y) return s;
    }
    return n_;
  }
  // The run of segments [first, last] whose pixels can lie in bounds
  // (inclusive, widened by two on each side); empty when first > last.
  std::pair<int, int> SegmentsMeeting(const RECT& bounds) const {
    // Vertex s's x and y only fall as s grows: each condition holds on a
    // prefix or a suffix of the segments.
    auto lastWith = [&](auto holds) {  // the last s in [0, n] with holds(s), -1 if none
      int lo = -1, hi = n_ + 1;        // holds(lo) (or lo = -1), !holds(hi) (or hi = n + 1)
      while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (holds(mid)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      return lo;
    };
    const int leftOk = lastWith([&](int s) { return Vertex(s).x >= bounds.left; });
    const int topOk = lastWith([&](int s) { return Vertex(s).y >= bounds.top; });
    // Segment s reaches right of bounds' right edge no more once its end
    // vertex s + 1 lies within: the first such s.
    const int rightOk = lastWith([&](int s) { return Vertex(s).x > bounds.right - 1; });
    const int bottomOk = lastWith([&](int s) { return Vertex(s).y > bounds.bottom - 1; });
    const int first = std::max(rightOk, bottomOk);  // vertex first + 1 is within both
    const int last = std::min(leftOk, topOk);
    return {std::max(0, first - 2), std::min(n_, last + 2)};
  }

 private:
  const Ellipse& e_;
  int n_;
};

// What working out an arc within a box keeps from arc to arc on each
// thread: a pass draws many.
struct ArcScratch {
  struct Exact {
    int64_t ord;
    double along;
  };
  std::vector<Exact> exact;
  std::vector<std::pair<int, int>> exactSegments;
  std::vector<std::pair<int, int>> runs[4];
};

ArcScratch& Scratch() {
  thread_local ArcScratch scratch;
  return scratch;
}

// A number that grows with the angle of the direction (x, y) about the
// origin as the angle goes once round from the east, 0 to 4, a unit per
// quadrant: within a quadrant it moves by at least half and at most all of
// what the angle moves.
double PseudoAngle(double x, double y) {
  const double across = std::fabs(x) + std::fabs(y);
  if (across == 0) return 0;
  const double t = std::fabs(y) / across;
  if (y >= 0) return x >= 0 ? t : 2 - t;
  return x < 0 ? 2 + t : 4 - t;
}

// Ellipses up to this radius have their arc picked from the whole
// outline; larger ones trace only the part that reaches the bounds.
constexpr double kMostPickedRadius = 128;
// How far in pseudo-angle from a radial a pixel's turn is worked out as
// ArcPixels works it out: much more than the rounding of either, and than
// the turns ArcPixels treats as on a radial.
constexpr double kNearRadial = 1e-6;

// ArcPixels cut to bounds, the pixels' turns compared by pseudo-angles
// rather than worked out one by one: only pixels near either radial, or
// turning least of all, have their turn worked out. once tells whether no
// pixel is listed twice.
void PickedArcWithin(const Ellipse& e, const RECT& box, POINT start, POINT end, const RECT& bounds,
                     std::vector<POINT>& visible, std::vector<POINT>& outline, bool& once) {
  EllipsePixels(box, outline);
  once = true;
  if (outline.empty()) return;
  const ArcRange range(e, start, end);
  const double toX = 1 / std::max(e.a, 0.5), toY = 1 / std::max(e.b, 0.5);
  auto pseudo = [&](POINT p) { return PseudoAngle((p.x - e.cx) * toX, -(p.y - e.cy) * toY); };
  const double from = pseudo(start);
  // The end radial from the start radial, on the side of the sweep: what
  // pixels far from both radials are compared with.
  double last = pseudo(end) - from;
  if (last < 0) last += 4;
  if (range.sweep >= std::numbers::pi && last < 1) last += 4;
  if (range.sweep < std::numbers::pi && last > 3) last -= 4;

  // Each pixel's pseudo-turn from the start radial, or a negative number
  // when it lies near either radial (or at the centre).
  thread_local std::vector<double> turns;
  turns.resize(outline.size());
  const size_t count = outline.size();
  double least = HUGE_VAL;
  for (size_t i = 0; i < count; ++i) {
    const POINT p = outline[i];
    const double x = (p.x - e.cx) * toX, y = -(p.y - e.cy) * toY;
    double turn = PseudoAngle(x, y) - from;
    if (turn < 0) turn += 4;
    const double toEnd = std::fabs(turn - last);
    const bool near = (x == 0 && y == 0) || turn < kNearRadial || turn > 4 - kNearRadial || toEnd < kNearRadial ||
                      std::fabs(toEnd - 4) < kNearRadial;
    turns[i] = near ? -1 : turn;
    if (!near) least = std::min(least, turn);
  }
  // The first pixel, as ArcPixels finds it: the least turn, the earliest of
  // equals, among those near the start radial and the least far from it.
  size_t first = 0;
  double leastAlong = HUGE_VAL;
  for (size_t i = 0; i < count; ++i) {
    if (turns[i] >= 0 && turns[i] > least + 1e-12) continue;
    const double along = range.Along(outline[i]);
    if (along < leastAlong) {
      first = i;
      leastAlong = along;
    }
  }
  // From the first pixel on, until one turns as far as the sweep. Mirror
  // images of one another coincide only within half a pixel of an axis.
  thread_local std::vector<POINT> onAxes;
  onAxes.clear();
  const int64_t mirrorX = int64_t{box.left} + box.right - 1, mirrorY = int64_t{box.top} + box.bottom - 1;
  for (size_t k = 0, i = first; k < count; ++k, i = i + 1 == count ? 0 : i + 1) {
    const bool past = turns[i] >= 0 ? turns[i] > last : range.Along(outline[i]) >= range.sweep;
    if (past) break;
    const POINT p = outline[i];
    if (p.x < bounds.left || p.x >= bounds.right || p.y < bounds.top || p.y >= bounds.bottom) continue;
    visible.push_back(p);
    const int64_t dx = 2 * int64_t{p.x} - mirrorX, dy = 2 * int64_t{p.y} - mirrorY;
    if ((dx >= -1 && dx <= 1) || (dy >= -1 && dy <= 1)) onAxes.push_back(p);
  }
  std::sort(onAxes.begin(), onAxes.end(), [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  once = std::adjacent_find(onAxes.begin(), onAxes.end(),
                            [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }) == onAxes.end();
}

RECT Mirrored(const RECT& r, int quadrant, LONG mirrorX, LONG mirrorY) {
  RECT m = r;
  if (quadrant == 1 || quadrant == 2) {
    m.left = mirrorX - r.right + 1;
    m.right = mirrorX - r.left + 1;
  }
  if (quadrant == 2 || quadrant == 3) {
    m.top = mirrorY - r.bottom + 1;
    m.bottom = mirrorY - r.top + 1;
  }
  return m;
}

}  // namespace

bool ArcPixelsWithin(const RECT& box, POINT start, POINT end, const RECT& bounds, std::vector<POINT>& visible,
                     std::vector<POINT>& scratch, bool* once) {
  visible.clear();
  if (once) *once = false;
  const Ellipse e(box);
  if (e.IsEmpty() || std::max(e.a, e.b) > kMaxListedRadius) return false;
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return true;
  if (std::max(e.a, e.b) <= kMostPickedRadius) {
    bool listedOnce = false;
    PickedArcWithin(e, box, start, end, bounds, visible, scratch, listedOnce);
    if (once) *once = listedOnce;
    return true;
  }
  // Pixels of the outline lie within about a pixel of the ellipse, so in
  // its unit-circle frame within err of the point at their own vertex
  // angle; gaps between neighbours are smaller than that. Small ellipses
  // list the whole outline.
  const double err = std::hypot(1 / std::max(e.a, 0.5), 1 / std::max(e.b, 0.5));
  if (err > 1.0 / 16) {
    ArcPixels(box, start, end, visible, scratch);
    std::erase_if(visible, [&](const POINT& p) {
      return p.x < bounds.left || p.x >= bounds.right || p.y < bounds.top || p.y >= bounds.bottom;
    });
    return true;
  }
  const QuadrantTrace q1(e);
  const int n = q1.Count();
  const LONG mirrorX = box.left + box.right - 1, mirrorY = box.top + box.bottom - 1;
  auto mirror = [&](int k, int x, int y) -> POINT {
    return {k == 1 || k == 2 ? mirrorX - x : x, k >= 2 ? mirrorY - y : y};
  };

  // Positions along the outline: quadrant k, segment s, step t. The odd
  // quadrants run backwards over the first one's pixels.
  constexpr int64_t kSteps = int64_t{1} << 20;
  const int64_t quadrantSpan = (static_cast<int64_t>(n) + 1) * kSteps;
  auto ord = [&](int k, int s, int64_t t) {
    return k * quadrantSpan + (k % 2 == 0 ? s * kSteps + t : (n - s) * kSteps + (kSteps - 1 - t));
  };
  // The start of segment s of quadrant k: before each of its positions.
  auto segmentOrd = [&](int k, int s) { return k * quadrantSpan + (k % 2 == 0 ? s : n - s) * kSteps; };
  // Joints where EllipsePixels drops a pixel equal to the one before, and
  // the closing pixel equal to the first.
  const POINT east = q1.Vertex(0), north = q1.Vertex(n);
  const bool northOnAxis = 2 * static_cast<int64_t>(north.x) == mirrorX;
  const bool eastOnAxis = 2 * static_cast<int64_t>(east.y) == mirrorY;
  const int eastSegment = eastOnAxis ? q1.FirstListing() : -1;
  auto dropped = [&](int k, int s, int64_t t) {
    if (s == n) return (k == 1 || k == 3) && northOnAxis;
    return (k == 2 || k == 3) && s == eastSegment && t == 0;
  };

  const ArcRange range(e, start, end);
  const double fromTurn = range.from < 0 ? range.from + kTwoPi : range.from;
  const double endTurn = fromTurn + range.sweep;
  const double dTheta = std::numbers::pi / 2 / n;
  const double spread = 1.5 * err + 2 * dTheta + 1e-7;  // a pixel from its segment's angles
  const double margin = 3 * err + 1e-7;                 // more than any gap between neighbours

  // The pixels whose exact turn decides where the arc starts and ends:
  // those within margin of either radial.
  ArcScratch& kept = Scratch();
  std::vector<ArcScratch::Exact>& exact = kept.exact;
  exact.clear();
  auto quadrantOf = [](double turn) {
    return static_cast<int>(std::clamp(std::floor(turn / (std::numbers::pi / 2)), 0.0, 3.0));
  };
  // Segment s of quadrant k covers these turns of the whole outline.
  auto turnOf = [&](int k, double theta) {
    return k % 2 == 0 ? k * std::numbers::pi / 2 + theta : (k + 1) * std::numbers::pi / 2 - theta;
  };
  // Calls use(k, s0, s1) for the runs of segments whose turns meet the
  // turns lo to hi (any number of turns round), generously.
  auto segmentsOfTurns = [&](double lo, double hi, auto use) {
    for (int wrap = -1; wrap <= 1; ++wrap) {
      for (int k = 0; k < 4; ++k) {
        const double qlo = std::max(lo + wrap * kTwoPi, k * std::numbers::pi / 2);
        const double qhi = std::min(hi + wrap * kTwoPi, (k + 1) * std::numbers::pi / 2);
        if (qlo > qhi) continue;
        // The first quadrant's angles for these turns.
        const double t0 = k % 2 == 0 ? qlo - k * std::numbers::pi / 2 : (k + 1) * std::numbers::pi / 2 - qhi;
        const double t1 = k % 2 == 0 ? qhi - k * std::numbers::pi / 2 : (k + 1) * std::numbers::pi / 2 - qlo;
        use(k, std::max(0, static_cast<int>(std::floor(t0 / dTheta)) - 1),
            std::min(n, static_cast<int>(std::ceil(t1 / dTheta)) + 1));
      }
    }
  };
  std::vector<std::pair<int, int>>& exactSegments = kept.exactSegments;  // (k, s)
  exactSegments.clear();
  auto addWindow = [&](double centre) {
    segmentsOfTurns(centre - margin - spread, centre + margin + spread, [&](int k, int s0, int s1) {
      for (int s = s0; s <= s1; ++s) exactSegments.emplace_back(k, s);
    });
  };
  addWindow(fromTurn);
  addWindow(endTurn);
  std::sort(exactSegments.begin(), exactSegments.end());
  exactSegments.erase(std::unique(exactSegments.begin(), exactSegments.end()), exactSegments.end());
  const RECT everywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  for (size_t i = 0; i < exactSegments.size();) {
    // Runs of neighbouring segments, traced together.
    size_t j = i + 1;
    while (j < exactSegments.size() && exactSegments[j].first == exactSegments[i].first &&
           exactSegments[j].second == exactSegments[j - 1].second + 1)
      ++j;
    const int k = exactSegments[i].first;
    q1.Trace(exactSegments[i].second, exactSegments[j - 1].second, everywhere, [&](int s, int x, int y, int64_t t) {
      if (!dropped(k, s, t)) exact.push_back({ord(k, s, t), range.Along(mirror(k, x, y))});
    });
    i = j;
  }
  auto isExact = [&](int k, int s) {
    return std::binary_search(exactSegments.begin(), exactSegments.end(), std::make_pair(k, s));
  };

  // The first pixel: least turn, earliest of equals; it lies near the
  // start radial, where some pixel turns less than any pixel away from it.
  int64_t firstOrd = -1;
  double least = HUGE_VAL;
  for (const ArcScratch::Exact& x : exact) {
    if (x.along < least || (x.along == least && x.ord < firstOrd)) {
      least = x.along;
      firstOrd = x.ord;
    }
  }
  if (firstOrd < 0) return true;
  const int64_t cycle = 4 * quadrantSpan;
  auto cyclic = [&](int64_t o) { return o >= firstOrd ? o - firstOrd : o - firstOrd + cycle; };

  // Where the arc stops: the first position from the first pixel on that
  // turns as far as the sweep. Away from both radials a pixel turns less
  // than the sweep exactly when its segment does.
  int64_t stop = cycle;  // none: the whole outline
  for (const ArcScratch::Exact& x : exact)
    if (x.along >= range.sweep) stop = std::min(stop, cyclic(x.ord));
  {
    // The first segment past the end radial's window that is not worked
    // out exactly, when it lies beyond the end.
    int k = quadrantOf(std::fmod(endTurn, kTwoPi));
    double theta = std::fmod(endTurn, kTwoPi) - k * std::numbers::pi / 2;
    if (k % 2 == 1) theta = std::numbers::pi / 2 - theta;
    int s = std::clamp(static_cast<int>(theta / dTheta), 0, n);
    for (int steps = 0; steps < 4 * (n + 1); ++steps) {
      if (!isExact(k, s)) {
        double turn = std::fmod(turnOf(k, q1.Theta(std::min(s, n))) - fromTurn + 2 * kTwoPi, kTwoPi);
        if (turn > range.sweep) stop = std::min(stop, cyclic(segmentOrd(k, s)));
        break;
      }
      // The next segment along the outline.
      if (k % 2 == 0) {
        if (++s > n) {
          k = (k + 1) % 4;
          s = n;
        }
      } else if (--s < 0) {
        k = (k + 1) % 4;
        s = 0;
      }
    }
  }

  // The pixels within bounds, quadrant by quadrant: only the segments that
  // reach bounds are traced.
  // Only the segments of the arc's turns, and of those only the ones that
  // reach bounds, are traced.
  const double reach = margin + spread;
  const bool whole = range.sweep + 2 * reach >= kTwoPi;
  std::vector<std::pair<int, int>>(&runs)[4] = kept.runs;
  for (auto& run : runs) run.clear();
  segmentsOfTurns(whole ? 0 : fromTurn - reach, whole ? kTwoPi : endTurn + reach,
                  [&](int k, int a0, int a1) { runs[k].emplace_back(a0, a1); });
  for (int k = 0; k < 4; ++k) {
    const RECT qb = Mirrored(bounds, k, mirrorX, mirrorY);
    // The first quadrant's pixels lie between its north and east vertices.
    if (runs[k].empty() || east.x < qb.left || north.x >= qb.right || east.y < qb.top || north.y >= qb.bottom) continue;
    const auto [s0, s1] = q1.SegmentsMeeting(qb);
    std::sort(runs[k].begin(), runs[k].end());
    int next = s0;  // segments before it are traced
    for (const auto& [a0, a1] : runs[k]) {
      const int from = std::max(next, a0), to = std::min(s1, a1);
      q1.Trace(from, to, qb, [&](int s, int x, int y, int64_t t) {
        if (!dropped(k, s, t) && cyclic(ord(k, s, t)) < stop) visible.push_back(mirror(k, x, y));
      });
      next = std::max(next, to + 1);
    }
  }
  return true;
}

}  // namespace gdi
