// A block drawn from its display list sets every pixel that drawing its
// members in turn sets: random drawings of every kind of object, vector and
// TrueType texts among them, circles, arcs and ellipses from below a pixel
// to far larger than the view, with line types, widths, colours of their own
// and of groups, hidden and frozen groups, marked members, construction
// aids, nested blocks, and symbols turned, scaled and mirrored, of blocks
// that place others a dozen deep and of a large block, at zooms from below
// a pixel to close up, with a page filter, an override colour, a clip and a
// shifted origin, raster operations and line types' gaps filled; and
// again after random edits of members, groups, the palette and the display
// switches, each list made before the edits kept; and all of it drawn in
// bands shared among 1, 2, 3 and 8 threads.
#include "model/objects/display_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "model/blocks/int_x_block_list.h"
#include "model/groups/group.h"
#include "model/objects/geometry_epoch.h"
#include "model/objects/group_followers.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/pass_stop.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/palette/color_palette.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/worker_pool.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/gdi/objects.h"
#include "tests/annotation/dimension_fixture.h"
#include "tests/annotation/random_objects.h"

namespace {

constexpr int kViewWidth = 180;
constexpr int kViewHeight = 120;
const VPt kDrawingSize(180, 120);

// The worker pool set to a number of threads while it lives.
class ThreadsSet {
 public:
  explicit ThreadsSet(unsigned threads) { Vexa::WorkerPool::Shared().SetThreads(threads); }
  ~ThreadsSet() { Vexa::WorkerPool::Shared().SetThreads(0); }
  ThreadsSet(const ThreadsSet&) = delete;
  ThreadsSet& operator=(const ThreadsSet&) = delete;
};

// A drawing window as the pass sees one: marked members in its selection
// colour, or views without one.
class SelectingView : public DrawingView {
 public:
  const owl::TColor* SelectionColor() const override { return selection ? &*selection : nullptr; }
  std::optional<owl::TColor> selection = owl::TColor(255, 0, 0);
};

// A picture in memory whose pixels are read as they are held.
class Picture {
 public:
  Picture() : bitmap_(reference_, kViewWidth, kViewHeight), dc_(bitmap_) {
    dc_.PatBlt(owl::TRect(0, 0, kViewWidth, kViewHeight), WHITENESS);
  }
  owl::TDC& Dc() { return dc_; }
  std::vector<uint32_t> Pixels() const {
    const gdi::PixelBuffer pixels = static_cast<gdi::Bitmap*>(static_cast<HBITMAP>(bitmap_))->Pixels();
    std::vector<uint32_t> all;
    for (int y = 0; y < kViewHeight; ++y) all.insert(all.end(), pixels.Row(y), pixels.Row(y) + kViewWidth);
    return all;
  }

 private:
  owl::TMemoryDC reference_;
  owl::TBitmap bitmap_;
  owl::TMemoryDC dc_;
};

// Empty when the pictures agree; else how many pixels differ and where the
// first one is.
std::string Differences(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& drawn) {
  int count = 0;
  size_t first = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == drawn[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return "";
  char text[160];
  std::snprintf(text, sizeof text, "%d pixels differ, the first at (%zu, %zu): %06X in turn, %06X from the list", count,
                first % kViewWidth, first / kViewWidth, expected[first] & 0xFFFFFF, drawn[first] & 0xFFFFFF);
  return text;
}

class DisplayListTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    BuildHatchModule();
    for (ObjectDescriptor* descriptor : std::initializer_list<ObjectDescriptor*>{
             DLineDescriptor(), DCircleDescriptor(), DEllipseDescriptor(), DRefPointDescriptor(), DNodeDescriptor(),
             DSymbolDescriptor(), DSrafDescriptor()})
      app_.Register(descriptor);
    // In the drawing's own library, where releasing a group finds it.
    top_ = drawing_.masterList.EnsureOwnLibrary().NewBlock("Risba");
    for (int i = 0; i < 6; ++i)
      drawing_.palette.Append(ColorItem(owl::TColor(40 * i, 200 - 30 * i, (90 * i) % 256), "barva"));
    // The symbols' block: a line, a wide arc with radius lines, a
    // reference point, a tiny circle, and a symbol of a second block.
    inner_.SetDrawing(&drawing_);
    block_.SetDrawing(&drawing_);
    AddSymbolBlockMembers(block_, inner_);
    auto dot = std::make_unique<DCircle>();
    dot->centre = VPt(2, 2);
    dot->radius = 0.1;
    dot->end = Angle(360, true);
    block_.Add(std::move(dot));
    AddTurnedSymbolOf(block_, inner_);
    MakeDeepAndLargeBlocks();
  }

  // A chain of blocks, each holding a few objects and a symbol of the next,
  // turned, shrunk, every third mirrored and one unevenly scaled, so that
  // the deeper ones shear; and a large block of random objects, which its
  // symbols draw culled by its index.
  void MakeDeepAndLargeBlocks() {
    for (int i = 0; i < 12; ++i) {
      chain_.push_back(std::make_unique<XBlock>(nullptr, ("Veriga" + std::to_string(i)).c_str()));
      chain_.back()->SetDrawing(&drawing_);
    }
    RandomObjects parts(77, VPt(6, 4), &block_, Font());
    for (size_t i = 0; i < chain_.size(); ++i) {
      XBlock& link = *chain_[i];
      link.Add(std::make_unique<DLine>(VPt(0, 0), VPt(5, 1)));
      link.Add(parts.Make(static_cast<RandomObjects::Kind>(i % 2 ? RandomObjects::Arc : RandomObjects::Text)));
      if (i % 4 == 3) link.Add(parts.Make(RandomObjects::Hatch));
      if (i + 1 == chain_.size()) break;
      auto next = std::make_unique<DSymbol>();
      next->SetBlock(chain_[i + 1].get());
      next->position = VPt(4, 2);
      next->rotation = Angle(25.0 * (i + 1), true);
      next->scaleX = 0.85;
      next->scaleY = i % 3 == 2 ? -0.85 : i == 4 ? 0.5 : 0.85;
      link.Add(std::move(next));
    }
    large_.SetDrawing(&drawing_);
    RandomObjects random(78, VPt(40, 40), &block_, Font());
    for (int i = 0; i < 300; ++i) large_.Add(random.Make(static_cast<RandomObjects::Kind>(random.Below(RandomObjects::Symbol))));
    for (int i = 0; i < 40; ++i) large_.Add(random.Make(static_cast<RandomObjects::Kind>(RandomObjects::Symbol + random.Below(4))));
  }

  // A symbol of the chain or the large block, placed at random.
  std::unique_ptr<DObject> PlacedSymbol(RandomObjects& random, XBlock& placed) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(&placed);
    symbol->position = random.Point();
    symbol->rotation = random.Degrees();
    const double size = &placed == &large_ ? random.Uniform(0.05, 2) : random.Uniform(0.3, 3);
    symbol->scaleX = size * (random.Below(4) == 0 ? -1 : 1);
    symbol->scaleY = random.Below(3) == 0 ? size * random.Uniform(0.3, 2) : symbol->scaleX;
    return symbol;
  }
  void TearDown() override {
    Clear(*top_);
    Clear(large_);
    chain_.clear();
    ReleaseHatchModule();
    DimensionTest::TearDown();
  }

  static void Clear(DBlock& block) {
    while (block.First()) block.Remove(block.First());
  }

  static FontListElement* Font() {
    char name[DText::FontNameSize] = "SIMP_SLO";
    return ObtainFontElement(name);
  }

  // Groups with values of every kind, one hidden, one frozen, one with none.
  void MakeGroups() {
    auto add = [this](const char* name) {
      drawing_.groups.Append(new Group(name));
      return drawing_.groups.Tail();
    };
    Group* coloured = add("barvna");
    coloured->SetProperty(10, new int16_t(2), true);
    coloured->SetProperty(256, new double(0.6), true);
    Group* hidden = add("skrita");
    hidden->SetProperty(11, new char(0), true);
    Group* frozen = add("zamrznjena");
    frozen->SetProperty(12, new char(1), true);
    frozen->SetProperty(257, new char(2), true);
    Group* styled = add("črtkana");
    styled->SetProperty(11, new char(1), true);
    styled->SetProperty(10, new int16_t(4), true);
    styled->SetProperty(257, new char(1), true);
    styled->SetProperty(256, new double(0), true);
    add("prazna");
  }

  Group* GroupAt(int i) {
    Group* group = drawing_.groups.Head();
    for (; i > 0 && group; --i) group = group->Next();
    return group;
  }

  // A circle, arc or ellipse whose outline passes the focus, from a
  // hundredth of a millimetre to a thousand times the sheet across, so
  // that a close view of the focus cuts through conics of every size; some
  // arcs end there.
  std::unique_ptr<DObject> ConicThroughFocus(RandomObjects& random) {
    const double size = std::pow(10.0, random.Uniform(-2, 5));
    const double t = random.Uniform(0, 2 * std::numbers::pi);
    std::unique_ptr<DCommonLine> made;
    double a = size, b = size, polar = t;
    if (random.Below(2)) {
      auto circle = std::make_unique<DCircle>();
      circle->radius = size;
      circle->centre = focus_ - VPt(size * std::cos(t), size * std::sin(t));
      made = std::move(circle);
    } else {
      auto ellipse = std::make_unique<DEllipse>();
      ellipse->a = a;
      ellipse->b = b = size * random.Uniform(0.05, 1);
      ellipse->rotation = random.Degrees();
      const VPt onAxes(a * std::cos(t), b * std::sin(t));
      const double turn = ellipse->rotation.Radians();
      ellipse->centre = focus_ - VPt(onAxes.x * std::cos(turn) - onAxes.y * std::sin(turn),
                                     onAxes.x * std::sin(turn) + onAxes.y * std::cos(turn));
      polar = std::atan2(onAxes.y, onAxes.x);
      made = std::move(ellipse);
    }
    Angle start, end = Angle360;
    switch (random.Below(3)) {
      case 0: break;
      case 1:  // an end within a few millimetres of the focus
        start = random.Degrees();
        end = Angle((polar + random.Uniform(-3, 3) / size) * 180 / std::numbers::pi, true);
        break;
      default:
        start = random.Degrees();
        end = random.Degrees();
        break;
    }
    if (auto* circle = dynamic_cast<DCircle*>(made.get())) {
      circle->start = start;
      circle->end = end;
      circle->cutOut = static_cast<char>(random.Below(4));
      circle->chord = static_cast<char>(random.Below(2));
    } else {
      auto& ellipse = static_cast<DEllipse&>(*made);
      ellipse.start = start;
      ellipse.end = end;
      ellipse.cutOut = static_cast<char>(random.Below(4));
      ellipse.chord = static_cast<char>(random.Below(2));
    }
    return made;
  }

  // A hatch of lines or of symbols from below a pixel to larger than the
  // view: a polygon, one with an island or a circular part; its pattern
  // turned about a point of its own, finer than a pixel or coarser than the
  // hatch, in every line type and width.
  std::unique_ptr<DObject> PatternHatch(RandomObjects& random) {
    auto hatch = std::make_unique<DSraf>();
    const VPt at = random.Point();
    const double size = std::pow(10.0, random.Uniform(-2.5, 2.3));
    const auto polygon = [&](double scale, double turn) {
      const int corners = 3 + random.Below(5);
      for (int i = 0; i < corners; ++i) {
        const double angle = turn + 2 * std::numbers::pi * i / corners;
        const double r = size * scale * random.Uniform(0.4, 1);
        hatch->contour.Append(std::make_unique<CPLine>(at + VPt(r * std::cos(angle), r * std::sin(angle))));
      }
    };
    switch (random.Below(4)) {
      case 0: {
        auto arc = std::make_unique<CPCircle>();
        arc->centre = at;
        arc->radius = size;
        arc->start = at + VPt(size, 0);
        arc->startAngle = random.Below(2) ? Angle() : random.Degrees();
        arc->endAngle = random.Below(2) ? Angle() : random.Degrees();
        arc->flag = static_cast<unsigned char>(random.Below(2));
        polygon(0.7, 0);
        hatch->contour.Append(std::move(arc));
        break;
      }
      case 1:
        polygon(1, 0);
        polygon(0.3, random.Uniform(0, 1));
        break;
      default:
        polygon(1, random.Uniform(0, 1));
        break;
    }
    if (random.Below(3)) {
      auto line = std::make_unique<DLine>(VPt(0, 0), VPt(1, 0));
      static constexpr char types[] = {0, 0, 1, 2, 3, 4, 5, 9};
      line->lineType.SetOwn(types[random.Below(8)]);
      const int width = random.Below(4);
      line->width.SetOwn(width < 2 ? 0.0 : random.Uniform(0, width == 2 ? 0.4 : 1.5));
      hatch->SetFillType(DSraf::Lines, std::move(line));
      hatch->ySpacing = size * std::pow(10.0, random.Uniform(-3, 0.4));
    } else {
      auto symbol = std::make_unique<DSymbol>();
      symbol->SetBlock(random.Below(2) ? &block_ : &inner_);
      symbol->rotation = random.Degrees();
      symbol->scaleX = symbol->scaleY = size * random.Uniform(0.02, 0.2);
      hatch->SetFillType(DSraf::Symbols, std::move(symbol));
      // Cells no finer than a tenth of the hatch, so that a close view
      // draws a few hundred.
      hatch->xSpacing = size * std::pow(10.0, random.Uniform(-1, 0.3));
      hatch->ySpacing = size * std::pow(10.0, random.Uniform(-1, 0.3));
    }
    hatch->angle = random.Degrees();
    hatch->origin = random.Below(2) ? at : random.Point();
    return hatch;
  }

  // A dimension of any kind whose line or arc passes the focus, its arc
  // from a hundredth of a millimetre to a thousand times the sheet across,
  // with marks of every kind and size (some reaching the focus from far),
  // run on or cut short at either end.
  std::unique_ptr<DObject> DimensionThroughFocus(RandomObjects& random) {
    auto d = std::make_unique<DDimension>();
    d->kind = static_cast<unsigned char>(random.Below(4));
    const double size = std::pow(10.0, random.Uniform(-2, 5));
    const double t = random.Uniform(0, 2 * std::numbers::pi);
    d->refPoint = focus_ - VPt(size * std::cos(t), size * std::sin(t));
    const double a1 = t - random.Uniform(0, 4) * (random.Below(2) ? 1 : 1e-3);
    const double a2 = t + random.Uniform(0, 4) * (random.Below(2) ? 1 : 1e-3);
    d->end1 = VPt(size * std::cos(a1), size * std::sin(a1));
    d->end2 = VPt(size * std::cos(a2), size * std::sin(a2));
    d->markKind = static_cast<unsigned char>(random.Below(5));
    d->markSize = std::pow(10.0, random.Uniform(-2, 3));
    d->visibleMarks = static_cast<unsigned char>(random.Below(3));
    d->extension1 = random.Below(3) == 0 ? random.Uniform(-1, 1) * size : 0;
    d->extension2 = random.Below(3) == 0 ? random.Uniform(-1, 1) * size : 0;
    d->extLineType = static_cast<unsigned char>(random.Below(2));
    d->extLineOverhang = random.Uniform(0, 3);
    d->extLineLength1 = random.Below(3) ? random.Uniform(-6, 6) : 0;
    d->extLineLength2 = random.Below(3) ? random.Uniform(-6, 6) : 0;
    random.FillText(d->text, VPt(random.Uniform(-5, 5), random.Uniform(-3, 3)), "12,5");
    // Values the pass can draw straight into the pixels too.
    if (random.Below(2)) {
      d->text.trueType = 0;
      d->text.SetFontName("SIMP_SLO");
      d->text.fontElement = Font();
      d->text.decoration = 0;
    }
    return d;
  }

  // A text near the focus, from a twentieth of a millimetre to larger than
  // the sheet, in a stroke font or one of three TrueType faces, upright,
  // turned by quarter turns or any angle, in every layout and decoration.
  std::unique_ptr<DObject> TextNearFocus(RandomObjects& random) {
    static constexpr const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
    static constexpr const char* contents[] = {"Besedilo", "Dve\r\nvrstici _D", "12,5 m_G", "_a\nW", ""};
    auto text = std::make_unique<DText>();
    text->height = std::pow(10.0, random.Uniform(-1.3, 2.3));
    text->refPoint = focus_ + VPt(random.Uniform(-1, 1) * text->height, random.Uniform(-1, 1) * text->height);
    text->charWidth = static_cast<int16_t>(random.Uniform(30, 150));
    text->spacing = static_cast<int16_t>(random.Uniform(0, 100));
    text->lineSpacing = random.Uniform(1, 2);
    text->angle = Angle(random.Below(5) < 2 ? 90.0 * random.Below(4) : random.Uniform(0, 360), true);
    text->alignment = static_cast<uint8_t>(random.Below(4));
    text->direction = static_cast<uint8_t>(random.Below(5) == 0);
    text->decoration = static_cast<uint8_t>(random.Below(4));
    text->italic = random.Below(3) == 0;
    text->proportional = random.Below(2) == 0;
    if (random.Below(3)) {
      text->trueType = 1;
      text->SetFontName(faces[random.Below(3)]);
    } else {
      text->SetFontName("SIMP_SLO");
      text->fontElement = Font();
    }
    text->text.Assign(contents[random.Below(static_cast<int>(std::size(contents)))]);
    return text;
  }

  // Mostly lines and conics, large and below a pixel, some far beyond the
  // picture; every other kind too.
  std::unique_ptr<DObject> MakeObject(RandomObjects& random) {
    const int pick = random.Below(27);
    if (pick >= 25) return TextNearFocus(random);
    if (pick == 24) return DimensionThroughFocus(random);
    if (pick >= 22) return PatternHatch(random);
    if (pick >= 20) return ConicThroughFocus(random);
    if (pick < 5) return random.Make(RandomObjects::Line);
    if (pick < 8) return random.Make(RandomObjects::Arc);
    if (pick < 10) return random.Make(RandomObjects::Ellipse);
    if (pick < 12) {
      const VPt a = random.Point();
      return std::make_unique<DLine>(a, a + VPt(random.Uniform(-0.4, 0.4), random.Uniform(-0.4, 0.4)));
    }
    if (pick < 14) {
      auto dot = std::make_unique<DCircle>();
      dot->centre = random.Point();
      dot->radius = random.Uniform(0.005, 0.45);
      dot->end = Angle(360, true);
      return dot;
    }
    if (pick == 14) {
      const VPt a(random.Uniform(-1e7, 1e7), random.Uniform(-1e7, 1e7));
      return std::make_unique<DLine>(a, random.Below(2) ? random.Point() : VPt(-a.x, -a.y));
    }
    if (pick == 15 && random.Below(3) == 0) return PlacedSymbol(random, random.Below(2) ? *chain_[0] : large_);
    if (pick == 15) {
      auto huge = std::make_unique<DEllipse>();
      huge->centre = VPt(random.Uniform(-1e5, 1e5), random.Uniform(-1e5, 1e5));
      huge->a = random.Uniform(1e3, 2e5);
      huge->b = random.Uniform(0.1, 1e4);
      huge->rotation = random.Degrees();
      huge->end = Angle360;
      return huge;
    }
    static constexpr RandomObjects::Kind others[] = {RandomObjects::RefPoint,  RandomObjects::Node,
                                                     RandomObjects::Symbol,    RandomObjects::Text,
                                                     RandomObjects::Dimension, RandomObjects::Hatch};
    return random.Make(others[random.Below(6)]);
  }

  // Colours in and out of the palette, every line type (an unknown one, the
  // null pen), widths from none to wide, marks, aids and hidden objects, and
  // groups whose values the object then follows.
  void Style(RandomObjects& random, DObject& object) {
    object.color.SetOwn(static_cast<int16_t>(random.Below(9) - 1));
    if (auto* line = dynamic_cast<DCommonLine*>(&object)) {
      static constexpr char types[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 9};
      line->lineType.SetOwn(types[random.Below(10)]);
      const int width = random.Below(6);
      line->width.SetOwn(width < 3 ? 0.0 : width < 5 ? random.Uniform(0, 0.6) : random.Uniform(0.6, 2.5));
    }
    if (random.Below(6) == 0) object.flags |= DObject::Marked;
    if (random.Below(20) == 0) object.flags |= DObject::ConstructionAid;
    if (random.Below(30) == 0) object.flags &= static_cast<uint16_t>(~DObject::Live);
    if (random.Below(25) == 0) object.visibility.SetOwn(0);
    if (random.Below(3) == 0) object.AddToGroup(typeid(object), GroupAt(random.Below(5)), &app_);
  }

  void Fill(RandomObjects& random, DBlock& block, int count) {
    for (int i = 0; i < count; ++i) {
      if (random.Below(60) == 0) {
        auto nested = std::make_unique<DBlock>(&drawing_);
        DBlock* added = static_cast<DBlock*>(block.Add(std::move(nested)));
        Fill(random, *added, 12);
        continue;
      }
      std::unique_ptr<DObject> object = MakeObject(random);
      Style(random, *object);
      block.Add(std::move(object));
    }
  }

  // The drawing drawn in turn and from its list into pictures prepared alike;
  // empty when every pixel agrees.
  std::string Compare(DrawingView& view, const std::function<void(DrawEnv&, owl::TDC&)>& prepare = {}) {
    Picture inTurn, listed;
    auto draw = [&](Picture& picture) {
      DrawEnv env(&view, &picture.Dc(), &view.coordSystem, DrawMode::Normal);
      if (prepare) prepare(env, picture.Dc());
      top_->Draw(env);
    };
    {
      const DisplayList::MembersInTurn reference;
      draw(inTurn);
    }
    draw(listed);
    return Differences(inTurn.Pixels(), listed.Pixels());
  }

  // The same on 1, 2, 3 and 8 threads, each picture drawn in bands shared
  // among them (a pass per thread count).
  std::string CompareOnThreads(DrawingView& view, const std::function<void(DrawEnv&, owl::TDC&)>& prepare = {}) {
    Picture inTurn;
    auto draw = [&](Picture& picture) {
      DrawEnv env(&view, &picture.Dc(), &view.coordSystem, DrawMode::Normal);
      if (prepare) prepare(env, picture.Dc());
      top_->Draw(env);
    };
    {
      const DisplayList::MembersInTurn reference;
      draw(inTurn);
    }
    std::string differences;
    const auto compare = [&](unsigned threads, const char* how) {
      const ThreadsSet set(threads);
      Picture listed;
      draw(listed);
      const std::string found = Differences(inTurn.Pixels(), listed.Pixels());
      if (!found.empty()) differences += "on " + std::to_string(threads) + " threads" + how + ": " + found + "; ";
    };
    for (const unsigned threads : {1u, 2u, 3u, 8u}) compare(threads, "");
    // Without an index standing, which a view that shows every member does
    // not build: the bands take their members by their rows.
    NoteGeometryChanged();
    compare(3, " without an index");
    return differences;
  }

  // The views of one drawing: fitted, every object below a pixel, close up
  // at a random place, a page, and one that marks nothing.
  void CompareViews(RandomObjects& random, const std::string& id) {
    SelectingView view;
    view.shownBlock = top_;
    view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
    view.ZoomTo(BoundingBox(VPt(0, 0), kDrawingSize));
    EXPECT_EQ(CompareOnThreads(view), "") << id << ", fitted";
    view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
    view.ZoomTo(BoundingBox(VPt(-2000, -1500), VPt(2000, 1500)));
    EXPECT_EQ(CompareOnThreads(view), "") << id << ", below a pixel";
    const VPt corner = random.Point();
    view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
    view.ZoomTo(BoundingBox(corner, corner + VPt(kDrawingSize.x / 16, kDrawingSize.y / 16)));
    EXPECT_EQ(CompareOnThreads(view), "") << id << ", at 16x";
    ZoomToFocus(view);
    EXPECT_EQ(CompareOnThreads(view), "") << id << ", at 64x";
    view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
    view.ZoomTo(BoundingBox(VPt(-10, -10), kDrawingSize + VPt(10, 10)));
    view.pageFilter = GroupAt(random.Below(5));
    EXPECT_EQ(CompareOnThreads(view), "") << id << ", a page";
    view.pageFilter = nullptr;
    view.selection.reset();
    EXPECT_EQ(CompareOnThreads(view), "") << id << ", no selection colour";
  }

  // A view at 64x around the focus.
  void ZoomToFocus(DrawingView& view) const {
    view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
    const VPt half(kDrawingSize.x / 128, kDrawingSize.y / 128);
    view.ZoomTo(BoundingBox(focus_ - half, focus_ + half));
  }

  // Every member of the drawing at any depth.
  std::vector<DObject*> Members() {
    std::vector<DObject*> all;
    std::function<void(DBlock&)> walk = [&](DBlock& block) {
      for (DObject* member = block.First(); member; member = member->Next()) {
        all.push_back(member);
        if (DBlock* nested = member->AsBlock()) walk(*nested);
      }
    };
    walk(*top_);
    return all;
  }

  // One change of the kinds that users, commands and readers make between
  // two paints.
  void Edit(RandomObjects& random) {
    const std::vector<DObject*> members = Members();
    DObject* some = members[random.Below(static_cast<int>(members.size()))];
    Group* group = GroupAt(random.Below(5));
    static constexpr int16_t kinds[] = {10, 11, 12, 256, 257};
    const int16_t kind = kinds[random.Below(5)];
    switch (random.Below(14)) {
      case 0:  // a group's value, in place or new
        if (kind == 10) group->SetProperty(kind, new int16_t(static_cast<int16_t>(random.Below(8))), true);
        if (kind == 11 || kind == 12 || kind == 257)
          group->SetProperty(kind, new char(static_cast<char>(random.Below(kind == 257 ? 6 : 2))), true);
        if (kind == 256) group->SetProperty(kind, new double(random.Uniform(0, 1.5)), true);
        break;
      case 1: DropGroupValue(drawing_, *group, kind); break;
      case 2:  // a group deleted and another made
        ReleaseGroup(drawing_, group);
        drawing_.groups.Remove(group, Vexa::RemoveByOwnership);
        drawing_.groups.Append(new Group("nova"));
        drawing_.groups.Tail()->SetProperty(10, new int16_t(5), true);
        break;
      case 3: some->AddToGroup(typeid(*some), group, &app_); break;
      case 4:
        if (some->Groups().Count() > 0) some->LeaveGroup(0, typeid(*some), &app_);
        break;
      case 5:
        drawing_.palette[random.Below(drawing_.palette.Count())].Color = owl::TColor(random.Below(256), 7, 99);
        break;
      case 6:
        if (random.Below(2) && drawing_.palette.Count() > 2) {
          drawing_.palette.RemoveAt(drawing_.palette.Count() - 1);
        } else {
          drawing_.palette.Append(ColorItem(owl::TColor(1, random.Below(256), 200), "nova"));
        }
        break;
      case 7: some->flags ^= DObject::Marked; break;
      case 8:  // geometry in place
        if (auto* line = dynamic_cast<DLine*>(some)) line->t2 = random.Point();
        if (auto* circle = dynamic_cast<DCircle*>(some)) circle->radius = random.Uniform(0.005, 8);
        if (auto* ellipse = dynamic_cast<DEllipse*>(some)) ellipse->b = random.Uniform(0.005, 8);
        break;
      case 9:
        some->color.SetOwn(static_cast<int16_t>(random.Below(8)));
        if (auto* line = dynamic_cast<DCommonLine*>(some)) {
          line->width.SetOwn(random.Below(2) ? 0.0 : random.Uniform(0, 2));
          line->lineType.SetOwn(static_cast<char>(random.Below(6)));
        }
        break;
      case 10:
        if (members.size() > 1) some->Owner()->Remove(some);
        break;
      case 11: {
        std::unique_ptr<DObject> object = MakeObject(random);
        Style(random, *object);
        // At the end, after a member or first.
        const unsigned where = random.Below(3);
        if (where == 0) some->Owner()->Add(object.release());
        else some->Owner()->InsertAfter(where == 1 ? some : nullptr, object.release());
        break;
      }
      case 12:
        drawing_.showConstAid ^= 1;
        drawing_.showRefPoint = static_cast<unsigned char>(random.Below(2));
        break;
      default:
        if (random.Below(2)) {
          some->flags ^= DObject::Live;
        } else {
          some->visibility.SetOwn(static_cast<char>(random.Below(2)));
        }
        break;
    }
  }

  XBlock block_{nullptr, "Simbol"};
  XBlock inner_{nullptr, "Notranji"};
  std::vector<std::unique_ptr<XBlock>> chain_;
  XBlock large_{nullptr, "Velik"};
  XBlock* top_ = nullptr;
  VPt focus_;  // where conics of every size pass
};

TEST_F(DisplayListTest, RandomDrawingsShowTheSamePixels) {
  MakeGroups();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    Clear(*top_);
    RandomObjects random(seed, kDrawingSize, &block_, Font());
    focus_ = random.Point();
    Fill(random, *top_, 250);
    const std::string id = "seed " + std::to_string(seed);
    CompareViews(random, id);

    SelectingView view;
    view.shownBlock = top_;
    for (const bool close : {false, true}) {
      view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
      if (close) {
        ZoomToFocus(view);
      } else {
        view.ZoomTo(BoundingBox(VPt(0, 0), kDrawingSize));
      }
      const std::string at = id + (close ? ", at 64x" : ", fitted");
      EXPECT_EQ(CompareOnThreads(view, [](DrawEnv& env, owl::TDC&) { env.SetColorOverride(owl::TColor(0, 0, 255)); }), "")
          << at << ", in one colour";
      EXPECT_EQ(Compare(view, [](DrawEnv& env, owl::TDC&) { env.mode = DrawMode::PictureSolidHatches; }), "")
          << at << ", hatches solid only";
      for (const int rop : {R2_NOT, R2_XORPEN, R2_MASKPEN})
        EXPECT_EQ(CompareOnThreads(view, [rop](DrawEnv&, owl::TDC& dc) { dc.SetROP2(rop); }), "")
            << at << ", raster operation " << rop;
      EXPECT_EQ(CompareOnThreads(view,
                        [](DrawEnv&, owl::TDC& dc) {
                          dc.SelectClipRgn(owl::TRegion(owl::TRect(20, 10, 150, 100)));
                          dc.SetWindowOrg(owl::TPoint(-13, 9));
                        }),
                "")
          << at << ", clipped and shifted";
      EXPECT_EQ(CompareOnThreads(view,
                        [](DrawEnv&, owl::TDC& dc) {
                          dc.SelectClipRgn(owl::TRegion(owl::TRect(15, 20, 170, 90)));
                          dc.SetWindowOrg(owl::TPoint(11, -7));
                          dc.SetROP2(R2_NOT);
                        }),
                "")
          << at << ", clipped, shifted and inverted";
      EXPECT_EQ(CompareOnThreads(view,
                        [](DrawEnv&, owl::TDC& dc) {
                          dc.SetBkMode(OPAQUE);
                          dc.SetBkColor(owl::TColor(0, 160, 0));
                        }),
                "")
          << at << ", gaps of line types filled";
    }
  }
}

// A modifier's clones, drawn inverted as each one's Draw draws it, live or
// not, visible or not, on any number of threads.
TEST_F(DisplayListTest, LooseObjectsShowAsTheirOwnDrawShowsThem) {
  MakeGroups();
  for (unsigned seed = 50; seed < 54; ++seed) {
    Clear(*top_);
    RandomObjects random(seed, kDrawingSize, &block_, Font());
    focus_ = random.Point();
    Fill(random, *top_, 200);
    std::vector<DObject*> objects;
    for (DObject* member = top_->First(); member; member = member->Next()) objects.push_back(member);
    const DisplayList list(objects);
    SelectingView view;
    view.shownBlock = top_;
    for (const BoundingBox& box :
         {BoundingBox(VPt(0, 0), kDrawingSize), BoundingBox(VPt(-2000, -1500), VPt(2000, 1500)),
          BoundingBox(VPt(30, 30), VPt(45, 40)), BoundingBox(focus_ - VPt(1, 1), focus_ + VPt(1, 1))}) {
      view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
      view.ZoomTo(box);
      Picture each;
      {
        DrawEnv env(&view, &each.Dc(), &view.coordSystem, DrawMode::Normal);
        each.Dc().SetROP2(R2_NOT);
        for (DObject* object : objects) object->Draw(env);
      }
      for (const unsigned threads : {1u, 2u, 3u, 8u}) {
        const ThreadsSet set(threads);
        Picture listed;
        DrawEnv env(&view, &listed.Dc(), &view.coordSystem, DrawMode::Normal);
        listed.Dc().SetROP2(R2_NOT);
        list.DrawObjects(env);
        EXPECT_EQ(Differences(each.Pixels(), listed.Pixels()), "")
            << "seed " << seed << ", scale " << view.scale << ", on " << threads << " threads";
      }
    }
  }
}

// Members just beyond the edges of a close view, whose marks, pens and
// rounding reach into it, among many far away that the view leaves out.
// Each comes sixteen times, so that its copies fill a part of the index
// of their own, which answers by parts.
TEST_F(DisplayListTest, MembersJustBeyondTheViewShowWhatReachesIntoIt) {
  SelectingView view;
  view.shownBlock = top_;
  view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
  view.ZoomTo(BoundingBox(VPt(100, 100), VPt(118, 112)));
  const double pixel = 1 / view.scale;
  for (int i = 0; i < 2000; ++i) top_->Add(std::make_unique<DLine>(VPt(i % 90, i / 90), VPt(i % 90 + 0.5, i / 90)));
  const BoundingBox& shown = view.world;
  for (int away = 1; away <= 7; ++away) {
    const double d = away * pixel;
    for (int copy = 0; copy < 16; ++copy)
      for (const VPt at : {VPt(shown.min.x - d, 105), VPt(shown.max.x + d, 106), VPt(110, shown.min.y - d),
                           VPt(111, shown.max.y + d)}) {
        top_->Add(std::make_unique<DRefPoint>(at));
        top_->Add(std::make_unique<DNode>(at + VPt(0, 3 * pixel)));
        auto ring = std::make_unique<DCircle>();
        ring->centre = at + VPt(3 * pixel, 0);
        ring->radius = 0.5 * pixel;
        ring->end = Angle360;
        ring->width.SetOwn(away * 0.7 * pixel);
        top_->Add(std::move(ring));
        auto line = std::make_unique<DLine>(at, at + VPt(0, 2 * pixel));
        line->width.SetOwn(away * 0.9 * pixel);
        top_->Add(std::move(line));
      }
  }
  // The first pass over a new list draws every member; the second culls.
  EXPECT_EQ(Compare(view), "");
  EXPECT_EQ(Compare(view), "") << "culled";
}

// Texts whose boxes lie just beyond the edges of a close view, whose
// glyphs reach into it: descenders below a TrueType text's box, accents
// above a stroke text's, slants and turns; and dimensions holding them.
// Each comes sixteen times, as above.
TEST_F(DisplayListTest, TextsJustBeyondTheViewShowWhatReachesIntoIt) {
  SelectingView view;
  view.shownBlock = top_;
  view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
  view.ZoomTo(BoundingBox(VPt(100, 100), VPt(118, 112)));
  for (int i = 0; i < 2000; ++i) top_->Add(std::make_unique<DLine>(VPt(i % 90, i / 90), VPt(i % 90 + 0.5, i / 90)));
  const BoundingBox& shown = view.world;
  RandomObjects random(91, VPt(1, 1), &block_, Font());
  int placed = 0;
  for (int round = 0; round < 96; ++round) {
    auto text = std::make_unique<DText>();
    text->height = random.Uniform(4, 30);
    text->charWidth = static_cast<int16_t>(random.Uniform(40, 140));
    text->spacing = static_cast<int16_t>(random.Uniform(40, 140));
    text->lineSpacing = 1.3;
    text->angle = Angle(round % 3 == 0 ? 90.0 * random.Below(4) : random.Uniform(0, 360), true);
    text->alignment = static_cast<uint8_t>(random.Below(3));
    text->direction = static_cast<uint8_t>(random.Below(4) == 0);
    text->decoration = static_cast<uint8_t>(random.Below(4));
    text->italic = random.Below(2) == 0;
    text->proportional = random.Below(2) == 0;
    if (round % 2 == 0) {
      text->trueType = 1;
      text->SetFontName("Arial");
    } else {
      text->SetFontName("SIMP_SLO");
      text->fontElement = Font();
    }
    text->text.Assign(round % 4 < 2 ? "gjpy\xc8" : "Qy\r\xc8g");
    // Its box just beyond one edge, out by up to a third of its height.
    const BoundingBox box = text->GetBoundingRect(VirtCoordSystem());
    const double away = random.Uniform(0.01, 0.3) * text->height;
    VPt shift;
    switch (round % 4) {
      case 0: shift = VPt(shown.min.x - away - box.max.x, (shown.min.y + shown.max.y) / 2 - box.min.y); break;
      case 1: shift = VPt(shown.max.x + away - box.min.x, (shown.min.y + shown.max.y) / 2 - box.max.y); break;
      case 2: shift = VPt((shown.min.x + shown.max.x) / 2 - box.max.x, shown.min.y - away - box.max.y); break;
      default: shift = VPt((shown.min.x + shown.max.x) / 2 - box.min.x, shown.max.y + away - box.min.y); break;
    }
    text->refPoint += shift;
    for (int copy = 0; copy < 16; ++copy) {
      if (round % 6 == 5) {
        auto dimension = std::make_unique<DDimension>();
        dimension->refPoint = text->refPoint;
        dimension->end1 = VPt(-0.5, -50);
        dimension->end2 = VPt(0.5, -50);
        dimension->markKind = 5;
        DText& value = dimension->text;
        value.height = text->height;
        value.charWidth = text->charWidth;
        value.spacing = text->spacing;
        value.lineSpacing = text->lineSpacing;
        value.angle = text->angle;
        value.alignment = text->alignment;
        value.direction = text->direction;
        value.decoration = text->decoration;
        value.italic = text->italic;
        value.proportional = text->proportional;
        value.trueType = text->trueType;
        value.SetFontName(text->fontName);
        value.fontElement = text->fontElement;
        value.text.Assign(text->text.CStr());
        top_->Add(std::move(dimension));
      } else {
        top_->Add(std::make_unique<DText>(*text));
      }
      ++placed;
    }
  }
  ASSERT_GT(placed, 0);
  EXPECT_EQ(Compare(view), "");
  EXPECT_EQ(Compare(view), "") << "culled";
}

// Blocks each holding a hatch whose pattern symbol places the next block,
// thousands deep, with a line each: every block draws its hatch's pattern
// in a drawing of its own, and however deep the blocks nest, drawing them
// neither runs out of stack nor differs from drawing member by member.
TEST_F(DisplayListTest, HatchesOfSymbolsNestedThousandsDeepDrawWithinABoundedStack) {
  std::vector<std::unique_ptr<XBlock>> blocks;
  for (int i = 0; i < 3000; ++i) {
    blocks.push_back(std::make_unique<XBlock>(nullptr, ("Vzorec" + std::to_string(i)).c_str()));
    blocks.back()->SetDrawing(&drawing_);
  }
  const auto hatchPlacing = [](XBlock* placed) {
    auto hatch = std::make_unique<DSraf>();
    for (const VPt corner : {VPt(0.1, 0.1), VPt(0.9, 0.1), VPt(0.9, 0.9), VPt(0.1, 0.9)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    auto templ = std::make_unique<DSymbol>();
    templ->SetBlock(placed);
    hatch->SetFillType(DSraf::Symbols, std::move(templ));
    // One cell, which the contour lies in.
    hatch->xSpacing = hatch->ySpacing = 1;
    return hatch;
  };
  for (size_t i = 0; i < blocks.size(); ++i) {
    blocks[i]->Add(std::make_unique<DLine>(VPt(0.1, 0.1), VPt(0.9, 0.1 + 0.8 * (i % 7) / 7)));
    if (i + 1 < blocks.size()) blocks[i]->Add(hatchPlacing(blocks[i + 1].get()));
  }
  top_->Add(hatchPlacing(blocks[0].get()));
  SelectingView view;
  view.shownBlock = top_;
  view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
  view.ZoomTo(BoundingBox(VPt(0, 0), VPt(1, 1)));
  EXPECT_EQ(Compare(view), "");
  Clear(*top_);
}

// A view that shows every member culls none, and so builds no index for
// them, least of all right after an edit; a close view builds one once the
// drawing stands still between two paints, and culls through it.
TEST_F(DisplayListTest, OnlyAViewThatLeavesMembersOutBuildsAnIndex) {
  for (int i = 0; i < 400; ++i) top_->Add(std::make_unique<DLine>(VPt(i % 20, i / 20), VPt(i % 20 + 0.5, i / 20)));
  const int before = LiveSpatialIndexes();
  SelectingView view;
  view.shownBlock = top_;
  view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
  view.ZoomTo(BoundingBox(VPt(-1, -1), VPt(21, 21)));
  for (int paint = 0; paint < 3; ++paint) {
    if (paint == 2) NoteGeometryChanged();
    EXPECT_EQ(Compare(view), "") << "fitted, paint " << paint;
  }
  EXPECT_EQ(LiveSpatialIndexes(), before);
  view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
  view.ZoomTo(BoundingBox(VPt(4, 4), VPt(7, 6)));
  NoteGeometryChanged();
  EXPECT_EQ(Compare(view), "") << "close, right after an edit";
  EXPECT_EQ(LiveSpatialIndexes(), before);
  EXPECT_EQ(Compare(view), "") << "close, culled";
  EXPECT_EQ(LiveSpatialIndexes(), before + 1);
}

TEST_F(DisplayListTest, EditsBetweenPaintsShowAsDrawnInTurn) {
  MakeGroups();
  for (unsigned seed = 100; seed < 104; ++seed) {
    Clear(*top_);
    drawing_.showConstAid = drawing_.showRefPoint = 1;
    RandomObjects random(seed, kDrawingSize, &block_, Font());
    Fill(random, *top_, 150);
    SelectingView view;
    view.shownBlock = top_;
    view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
    view.ZoomTo(BoundingBox(VPt(0, 0), kDrawingSize));
    ASSERT_EQ(Compare(view), "") << "seed " << seed;
    SelectingView close;
    close.shownBlock = top_;
    for (int round = 0; round < 25; ++round) {
      for (int edits = random.Below(3); edits >= 0; --edits) Edit(random);
      // As the document marks itself modified after every change.
      NoteGeometryChanged();
      view.selection = owl::TColor(random.Below(256), 0, 128);
      EXPECT_EQ(CompareOnThreads(view), "") << "seed " << seed << ", round " << round;
      const VPt corner = random.Point();
      close.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
      close.ZoomTo(BoundingBox(corner, corner + VPt(kDrawingSize.x / 8, kDrawingSize.y / 8)));
      EXPECT_EQ(Compare(close), "") << "seed " << seed << ", round " << round << ", close up";
    }
  }
}

// A pass asked to stop ends on every band after a few members, leaving the
// picture part drawn; one that is not asked, and the next pass once the
// stop has gone, draw everything.
TEST_F(DisplayListTest, APassAskedToStopEndsEarlyAndTheNextIsWhole) {
  std::vector<DObject*> lines;
  for (int i = 0; i < 3000; ++i)
    lines.push_back(top_->Add(std::make_unique<DLine>(VPt(i % 60 * 3, i / 60 * 2.4), VPt(i % 60 * 3 + 2.5, i / 60 * 2.4 + 1))));
  const DisplayList list(lines);
  SelectingView view;
  view.shownBlock = top_;
  view.windowRect = owl::TRect(0, 0, kViewWidth, kViewHeight);
  view.ZoomTo(BoundingBox(VPt(0, 0), kDrawingSize));
  auto draw = [&](Picture& picture) {
    DrawEnv env(&view, &picture.Dc(), &view.coordSystem, DrawMode::Normal);
    list.DrawObjects(env);
  };
  auto inked = [](const Picture& picture) {
    int count = 0;
    for (const uint32_t pixel : picture.Pixels()) count += (pixel & 0xFFFFFF) != 0xFFFFFF;
    return count;
  };
  Picture whole;
  draw(whole);
  for (const unsigned threads : {1u, 3u}) {
    const ThreadsSet set(threads);
    for (const bool stops : {true, false}) {
      int asked = 0;
      const auto question = [&] { return ++asked, stops; };
      Picture part;
      {
        const PassStop stop(question);
        draw(part);
        EXPECT_EQ(stop.Stopped(), stops) << threads << " threads";
      }
      EXPECT_GT(asked, 0) << threads << " threads";
      if (stops) {
        EXPECT_LT(inked(part), inked(whole) / 4) << threads << " threads";
      } else {
        EXPECT_EQ(Differences(whole.Pixels(), part.Pixels()), "") << threads << " threads, never stopped";
      }
      Picture next;
      draw(next);
      EXPECT_EQ(Differences(whole.Pixels(), next.Pixels()), "") << threads << " threads, after a stop " << stops;
    }
  }
}

}  // namespace
