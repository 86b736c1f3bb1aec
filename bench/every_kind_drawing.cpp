/*
 * Builds a reproducible, randomly filled drawing that holds every kind of object the model knows,
 * and reports any kind it lacks. ProgramClasses sets up the registries, the method catalogue, the
 * text, dimension, hatch and document modules and a current application supervisor, and its
 * destructor takes them down in the reverse order. FillEveryKindDrawing runs EveryKindMaker on a
 * top block: it sets the sheet's extent and then makes a palette if there is none, six layer
 * groups and six symbol blocks, and only then appends the members, because the object makers use
 * those layers and blocks. The random generator has a fixed seed, so each run draws the same
 * sequence of numbers. MissingKinds walks the top block's members through NoteFeatures and names
 * every feature that no member shows.
 */
#include "bench/every_kind_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <typeinfo>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_module.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "app/class_registration.h"
#include "bench/model_registries.h"
#include "document/document_module.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/master_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/contour/contour_part.h"
#include "model/document/drawing.h"
#include "model/geometry_constants.h"
#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/palette/color_palette.h"
#include "model/properties/property_ids.h"
#include "model/virt_coord_system.h"
#include "platform/win/wingdi.h"

// The modules are built after the registries and the catalogue, and the supervisor after the
// modules; the destructor mirrors this order, so a change here needs the matching change there.
ProgramClasses::ProgramClasses() {
  registries_ = std::make_unique<ModelRegistries>();
  BuildMethodCatalog();
  BuildTextModule();
  BuildDimensionModule();
  BuildHatchModule();
  BuildDocumentModule();
  application_ = std::make_unique<AppSupervisor>();
  app::RegisterObjectClasses(*application_);
  application_->MakeCurrent();
}

ProgramClasses::~ProgramClasses() {
  // The current supervisor is cleared before the supervisor is destroyed, so no current pointer
  // refers to a freed object while the modules are released.
  SetCurrentSupervisor(nullptr);
  application_.reset();
  ReleaseDocumentModule();
  ReleaseHatchModule();
  ReleaseDimensionModule();
  ReleaseTextModule();
  // The catalogue is flushed after the modules are released and before the registries go.
  MethodCatalog().Flush();
  registries_.reset();
}

namespace {

// The palette of a new installation's settings file, for a drawing that
// brought none.
struct PaletteColour {
  const char* name;
  uint8_t r, g, b;
};
// The colour constants below index this list by position: 0 is (255,0,0), 2 is (0,255,0), 4 is
// (0,0,255), 6 is (0,0,0) and 9 is (128,64,0). Reordering the entries changes every colour the
// drawing uses.
constexpr PaletteColour InstalledPalette[] = {
    {"Rdeča", 255, 0, 0},           {"Rumena", 255, 255, 0},    {"Zelena", 0, 255, 0},    {"Sinja", 0, 255, 255},
    {"Modra", 0, 0, 255},           {"Vijolična", 255, 0, 255}, {"Črna", 0, 0, 0},        {"Temno siva", 128, 128, 128},
    {"Svetlo siva", 192, 192, 192}, {"Rjava", 128, 64, 0},      {"Oranžna", 255, 128, 0},
};
constexpr int16_t Red = 0, Green = 2, Blue = 4, Black = 6, Brown = 9;

// The two-line text form takes only the first ten names; the single form takes any of all
// fourteen.
constexpr const char* RoomNames[] = {"Kuhinja", "Dnevna soba", "Spalnica", "Kopalnica", "Stopnišče",
                                     "Hodnik",  "Shramba",     "Vetrolov", "Terasa",    "Garderoba",
                                     "±0,00",   "+2,80",       "Detajl A", "Prerez B-B"};

constexpr double Pi = std::numbers::pi;

// Degrees brought into [0, 360).
double Wrapped(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

// A vector of the given length at an angle in degrees, counter-clockwise from +x; Along(90, 7.5)
// is about (0, 7.5) and Along(180, 2) about (-2, 0).
VPt Along(double degrees, double length) {
  return VPt(length * std::cos(degrees * Pi / 180), length * std::sin(degrees * Pi / 180));
}

// The drawing's layers: groups with values that their members follow, and
// one that only gathers.
struct Layers {
  Group* walls = nullptr;       // black, 0.5 mm wide
  Group* axes = nullptr;        // red, dash-dotted
  Group* dimensions = nullptr;  // blue
  Group* texts = nullptr;       // brown
  Group* furniture = nullptr;   // green, 0.25 mm wide
  Group* aids = nullptr;        // no values
};

// The blocks that the symbols place.
struct SymbolBlocks {
  XBlock* door = nullptr;
  XBlock* window = nullptr;
  XBlock* chair = nullptr;
  XBlock* label = nullptr;
  XBlock* table = nullptr;   // a table with four chairs: symbols in a block
  XBlock* dining = nullptr;  // two tables: symbols of symbols
};

// Generates the drawing's contents from one random generator; each draw advances the generator, so
// inserting or reordering a call shifts every object made after it.
class EveryKindMaker {
 public:
  // The stroke font element is fetched once here, and SetStrokeText hands it to every stroke text
  // and dimension text.
  explicit EveryKindMaker(XBlock& top) : top_(top), drawing_(*top.GetDrawing()) {
    char name[DText::FontNameSize] = "SIMP_SLO";
    strokeFont_ = ObtainFontElement(name);
  }

  // With 200 000 members, special = max(8, 20) = 20 and every = 10 000, so the members at indices
  // 5 000, 15 000, …, 195 000 are special: even k gives Large(k / 2) and odd k gives Tiny(k / 2),
  // ten of each. With 1 000 members, special = 8 and every = 125, so indices 62, 187, … are
  // special. The k < special test caps the count when the division leaves a remainder.
  void Fill(int members) {
    top_.extent = BoundingBox(VPt(0, 0), VPt(EveryKindSheetWidth, EveryKindSheetHeight));
    MakePalette();
    MakeLayers();
    MakeBlocks();
    // A few objects far larger than the sheet and as many of a hundredth of
    // a millimetre, in turn, spread through the list.
    const int special = std::max(8, members / 10000);
    const int every = members / special;
    for (int i = 0; i < members; ++i) {
      const int k = i / every;
      if (i % every == every / 2 && k < special)
        top_.Add(k % 2 ? Tiny(k / 2) : Large(k / 2));
      else
        top_.Add(Ordinary());
    }
  }

 private:
  // Uniform draws from [low, high); Below(n) draws an integer from 0 to n − 1 and needs n ≥ 1.
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  VPt OnSheet() { return VPt(Uniform(0, EveryKindSheetWidth), Uniform(0, EveryKindSheetHeight)); }
  // From low to high, each tenfold step as likely as the next.
  double LogUniform(double low, double high) { return std::exp(Uniform(std::log(low), std::log(high))); }
  // A size in millimetres: half below 1.5 mm, a quarter below a pixel of
  // the fitted view, one in fifteen above 10 mm, a long tail up to the
  // sheet; from a hundredth of a millimetre to the sheet's width.
  double Size() {
    // The median is 1.5 mm. A normal draw of +1 gives about 5.5 mm and −1 gives about 0.41 mm, and
    // the clamp keeps the result between 0.01 mm and the sheet's width.
    const double size = 1.5 * std::exp(1.3 * std::normal_distribution<double>(0, 1)(random_));
    return std::clamp(size, 0.01, EveryKindSheetWidth);
  }
  // Mostly square to the sheet, now and then at any angle.
  double Direction() { return Chance(0.6) ? 90.0 * Below(4) : Uniform(0, 360); }
  // Sixty per cent are unturned, twenty-five per cent are turned by 90, 180 or 270 degrees, and
  // the rest by any angle.
  double Turn() {
    const double pick = Uniform(0, 1);
    return pick < 0.6 ? 0 : pick < 0.85 ? 90.0 * (1 + Below(3)) : Uniform(0, 360);
  }

  // An existing palette is kept as it is, and the colour indices then refer to its entries
  // instead.
  void MakePalette() {
    if (drawing_.palette.Count() > 0) return;
    for (const PaletteColour& c : InstalledPalette)
      drawing_.palette.Append(ColorItem(owl::TColor(c.r, c.g, c.b), c.name));
  }

  // The group just appended is the list's tail, so its pointer is returned for the caller to give
  // it values.
  Group* NewGroup(const char* name) {
    drawing_.groups.Append(new Group(name));
    return drawing_.groups.Tail();
  }

  void MakeLayers() {
    layers_.walls = NewGroup("Zidovi");
    layers_.walls->SetProperty(prop::GroupColor.id, new int16_t(Black), true);
    layers_.walls->SetProperty(prop::GroupLineWidth.id, new double(0.5), true);
    layers_.axes = NewGroup("Osi");
    layers_.axes->SetProperty(prop::GroupColor.id, new int16_t(Red), true);
    layers_.axes->SetProperty(prop::GroupLineType.id, new char(PS_DASHDOT), true);
    layers_.dimensions = NewGroup("Kote");
    layers_.dimensions->SetProperty(prop::GroupColor.id, new int16_t(Blue), true);
    layers_.texts = NewGroup("Besedila");
    layers_.texts->SetProperty(prop::GroupColor.id, new int16_t(Brown), true);
    layers_.furniture = NewGroup("Pohištvo");
    layers_.furniture->SetProperty(prop::GroupColor.id, new int16_t(Green), true);
    layers_.furniture->SetProperty(prop::GroupLineWidth.id, new double(0.25), true);
    layers_.aids = NewGroup("Pomožne črte");
  }

  // typeid of a reference to a polymorphic object yields its most derived class, so the group
  // receives the object's real kind, not DObject.
  static void Join(DObject& object, Group* group) { object.AddToGroup(typeid(object), group, CurrentSupervisor()); }

  // A start of 0 and an end of 360 make a whole circle, and NoteFeatures tells whole circles from
  // arcs by exactly these two angles.
  static std::unique_ptr<DCircle> MakeArc(VPt centre, double radius, double start, double end) {
    auto arc = std::make_unique<DCircle>();
    arc->centre = centre;
    arc->radius = radius;
    arc->start = Angle(start, true);
    arc->end = Angle(end, true);
    return arc;
  }

  // Blocks live in the drawing's own library, which EnsureOwnLibrary provides.
  XBlock* NewBlock(const char* name) {
    XBlock* block = drawing_.masterList.EnsureOwnLibrary().NewBlock(name);
    return block;
  }

  static void AddLine(DBlock& block, VPt a, VPt b) { block.Add(std::make_unique<DLine>(a, b)); }

  // The scale is left at the symbol's default; MakeSymbol sets it afterwards where needed.
  static std::unique_ptr<DSymbol> Place(XBlock* block, VPt at, double turn) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = at;
    symbol->rotation = Angle(turn, true);
    return symbol;
  }

  // The extent is taken from the block's current members, so it is set only after every member has
  // been added.
  static void SetExtent(XBlock& block) { block.extent = block.GetBoundingRect(VirtCoordSystem()); }

  // The dining room places tables that place chairs, so its symbols nest two deep. This is what
  // NoteFeatures counts as a nested symbol.
  void MakeBlocks() {
    // A door of 9 mm with its swing, hinged at the base point.
    blocks_.door = NewBlock("Vrata");
    AddLine(*blocks_.door, VPt(0, 0), VPt(0, 9));
    blocks_.door->Add(MakeArc(VPt(0, 0), 9, 0, 90));
    blocks_.door->Add(std::make_unique<DRefPoint>(VPt(0, 0)));
    // A window of three panes in a wall of 2 mm.
    blocks_.window = NewBlock("Okno");
    // Three pane lines at y = 0, 1 and 2, each 12 mm long; the two lines after them close the
    // ends.
    for (int i = 0; i < 3; ++i) AddLine(*blocks_.window, VPt(0, i), VPt(12, i));
    AddLine(*blocks_.window, VPt(0, 0), VPt(0, 2));
    AddLine(*blocks_.window, VPt(12, 0), VPt(12, 2));
    // A chair: a seat and a round back.
    blocks_.chair = NewBlock("Stol");
    AddLine(*blocks_.chair, VPt(0, 0), VPt(4.5, 0));
    AddLine(*blocks_.chair, VPt(4.5, 0), VPt(4.5, 4.5));
    AddLine(*blocks_.chair, VPt(4.5, 4.5), VPt(0, 4.5));
    AddLine(*blocks_.chair, VPt(0, 4.5), VPt(0, 0));
    blocks_.chair->Add(MakeArc(VPt(2.25, 4.5), 2.25, 0, 180));
    // A label: a circle with a letter and a filled arrow.
    blocks_.label = NewBlock("Oznaka");
    blocks_.label->Add(MakeArc(VPt(0, 0), 3, 0, 360));
    auto letter = std::make_unique<DText>();
    // The letter sits 1.2 mm below the circle's centre so that its 2.5 mm height lies inside the 3
    // mm radius.
    SetStrokeText(*letter, VPt(0, -1.2), 2.5, "A");
    letter->alignment = 2;
    blocks_.label->Add(std::move(letter));
    auto arrow = std::make_unique<DSraf>();
    // The three contour points (3,0), (6,1) and (6,−1) make a triangle pointing back at the
    // circle.
    arrow->contour.Append(std::make_unique<CPLine>(VPt(3, 0)));
    arrow->contour.Append(std::make_unique<CPLine>(VPt(6, 1)));
    arrow->contour.Append(std::make_unique<CPLine>(VPt(6, -1)));
    blocks_.label->Add(std::move(arrow));
    // A round table with four chairs around it.
    blocks_.table = NewBlock("Miza");
    blocks_.table->Add(MakeArc(VPt(0, 0), 6, 0, 360));
    // Chair i stands at angle 90·i − 90 and is turned by 90·i: chair 0 stands at (0, −7.5)
    // unturned, and chair 1 stands at (7.5, 0) turned by 90.
    for (int i = 0; i < 4; ++i) blocks_.table->Add(Place(blocks_.chair, Along(90.0 * i - 90, 7.5), 90.0 * i));
    // Two tables of a dining room.
    blocks_.dining = NewBlock("Jedilnica");
    blocks_.dining->Add(Place(blocks_.table, VPt(0, 0), 0));
    blocks_.dining->Add(Place(blocks_.table, VPt(24, 0), 45));
    AddLine(*blocks_.dining, VPt(-12, -12), VPt(36, -12));
    // The list names each block before any block that places it: the chair before the table, and
    // the table before the dining room.
    for (XBlock* block : {blocks_.door, blocks_.window, blocks_.chair, blocks_.label, blocks_.table, blocks_.dining})
      SetExtent(*block);
  }

  // Every field a stroke text needs is set here, trueType = 0 included; MakeText then overrides
  // the TrueType ones for three texts in ten.
  void SetStrokeText(DText& text, VPt at, double height, const char* content) {
    text.refPoint = at;
    text.height = height;
    text.charWidth = 100;
    text.spacing = 15;
    text.proportional = true;
    text.lineSpacing = 1.5;
    text.trueType = 0;
    text.SetFontName("SIMP_SLO");
    text.fontElement = strokeFont_;
    text.text.Assign(content);
  }

  // Own colour, mostly black; some objects in a layer, whose values they
  // then follow.
  void Colour(DObject& object) { object.color.SetOwn(Chance(0.7) ? Black : static_cast<int16_t>(Below(11))); }

  // Eighty per cent of lines join no layer. The rest split as 8 % walls, 3 % axes, 5 % furniture
  // and 4 % aids, by the running thresholds 0.08, 0.11, 0.16 and 0.2.
  void Style(DCommonLine& line) {
    Colour(line);
    static constexpr std::array<double, 5> Widths = {0.18, 0.25, 0.35, 0.5, 0.7};
    if (Chance(0.2)) line.width.SetOwn(Widths[static_cast<size_t>(Below(5))]);
    // PS_DASH plus 0 to 3 covers PS_DASH through PS_DASHDOTDOT, the range that NoteFeatures counts
    // as dashed or dotted.
    if (Chance(0.08)) line.lineType.SetOwn(static_cast<char>(PS_DASH + Below(4)));
    const double layer = Uniform(0, 1);
    if (layer < 0.08)
      Join(line, layers_.walls);
    else if (layer < 0.11)
      Join(line, layers_.axes);
    else if (layer < 0.16)
      Join(line, layers_.furniture);
    else if (layer < 0.2)
      Join(line, layers_.aids);
  }

  // Because Fill passes k / 2 for even k, the large objects cycle through the four shapes below in
  // turn.
  std::unique_ptr<DObject> Large(int k) {
    std::unique_ptr<DCommonLine> object;
    const VPt middle(EveryKindSheetWidth / 2, EveryKindSheetHeight / 2);
    switch (k % 4) {
      case 0: {  // a construction line across the whole sheet and beyond
        const double direction = Uniform(0, 180);
        const VPt through = OnSheet();
        const double reach = Uniform(600, 1500);
        // The line runs reach millimetres to each side of a point on the sheet, so its length is 1
        // 200 to 3 000 mm.
        object = std::make_unique<DLine>(through - Along(direction, reach), through + Along(direction, reach));
        break;
      }
      case 1:  // a circle about the sheet
        object = MakeArc(middle + VPt(Uniform(-200, 200), Uniform(-100, 100)), Uniform(300, 1500), 0, 360);
        break;
      case 2: {  // an arc of a far centre that sweeps over the sheet
        const double radius = Uniform(1000, 4000);
        const double towards = Uniform(0, 360);
        // The centre lies one radius from the middle, on the side opposite towards, so the circle
        // passes through the middle at angle towards. An arc of ±30 degrees about that angle
        // therefore sweeps over the sheet. With towards = 10, the arc runs from Wrapped(−20) = 340
        // to 40, across zero.
        const VPt centre = middle + Along(towards + 180, radius);
        object = MakeArc(centre, radius, Wrapped(towards - 30), Wrapped(towards + 30));
        break;
      }
      default: {
        auto ellipse = std::make_unique<DEllipse>();
        ellipse->centre = middle;
        ellipse->a = Uniform(600, 2000);
        ellipse->b = ellipse->a * Uniform(0.2, 0.6);
        ellipse->rotation = Angle(Uniform(0, 180), true);
        ellipse->end = Angle360;
        object = std::move(ellipse);
      }
    }
    Style(*object);
    return object;
  }

  // Both shapes span 0.01 mm: a circle of radius 0.005 and a line of length 0.01. NoteFeatures
  // accepts up to 0.011, which leaves room for rounding.
  std::unique_ptr<DObject> Tiny(int k) {
    const VPt at = OnSheet();
    std::unique_ptr<DCommonLine> object;
    if (k % 2)
      object = MakeArc(at, 0.005, 0, 360);
    else
      object = std::make_unique<DLine>(at, at + Along(Uniform(0, 360), 0.01));
    Style(*object);
    return object;
  }

  enum Kind { Line, Circle, Arc, Ellipse, Text, Symbol, RefPoint, Node, Dimension, Hatch };

  // The shares must total 100 to match Below(100); otherwise the walk runs past the array. With
  // pick = 55, subtracting 49 leaves 6, which is below 9, so the kind is Circle.
  Kind PickKind() {
    // Per cent of the objects of each kind, in the order of Kind.
    static constexpr int Shares[] = {49, 9, 11, 3, 8, 9, 2, 2, 4, 3};
    int pick = Below(100);
    int kind = 0;
    while (pick >= Shares[kind]) pick -= Shares[kind++];
    return static_cast<Kind>(kind);
  }

  // RefPoint and Node share one branch, and each picks a plain reference point or a node half the
  // time, so their combined four per cent splits evenly.
  std::unique_ptr<DObject> Ordinary() {
    switch (PickKind()) {
      case Line: {
        const VPt a = OnSheet();
        auto line = std::make_unique<DLine>(a, a + Along(Direction(), Size()));
        Style(*line);
        return line;
      }
      case Circle: {
        auto circle = MakeArc(OnSheet(), Size() / 2, 0, 360);
        Style(*circle);
        return circle;
      }
      case Arc: {
        const double start = Uniform(0, 360);
        // The arc sweeps 10 to 300 degrees from start, wrapped, so end can be smaller than start
        // when the arc crosses zero.
        const double end = Wrapped(start + Uniform(10, 300));
        auto arc = MakeArc(OnSheet(), Size() / 2, start, end);
        if (Chance(0.05)) arc->cutOut = static_cast<char>(1 + Below(3));
        if (Chance(0.05)) arc->chord = 1;
        Style(*arc);
        return arc;
      }
      case Ellipse: {
        auto ellipse = std::make_unique<DEllipse>();
        ellipse->centre = OnSheet();
        ellipse->a = Size() / 2;
        ellipse->b = ellipse->a * Uniform(0.2, 1);
        if (Chance(0.5)) ellipse->rotation = Angle(Uniform(0, 180), true);
        // Half the ellipses get independent random start and end angles; the rest run to Angle360
        // from their default start.
        if (Chance(0.5)) {
          ellipse->start = Angle(Uniform(0, 360), true);
          ellipse->end = Angle(Uniform(0, 360), true);
        } else {
          ellipse->end = Angle360;
        }
        Style(*ellipse);
        return ellipse;
      }
      case Text:
        return MakeText();
      case Symbol:
        return MakeSymbol();
      case RefPoint:
      case Node: {
        std::unique_ptr<DRefPoint> point =
            Chance(0.5) ? std::make_unique<DRefPoint>(OnSheet()) : std::make_unique<DNode>(OnSheet());
        Colour(*point);
        return point;
      }
      case Dimension:
        return MakeDimension();
      case Hatch:
      default:
        return MakeHatch();
    }
  }

  std::unique_ptr<DObject> MakeText() {
    auto text = std::make_unique<DText>();
    const double pick = Uniform(0, 1);
    // Ninety per cent of heights lie in 1.8 to 5 mm, nine per cent in 5 to 12 mm, and one per cent
    // in 12 to 30 mm.
    const double height = pick < 0.9 ? Uniform(1.8, 5) : pick < 0.99 ? Uniform(5, 12) : Uniform(12, 30);
    char content[32];
    // Three texts in ten are numbers such as "123,05". Of the rest, one in ten is a room name with
    // an area on a second line after "\r\n", and the others are a name alone.
    if (Chance(0.3))
      std::snprintf(content, sizeof content, "%d,%02d", Below(1000), Below(100));
    else if (Chance(0.1))
      std::snprintf(content, sizeof content, "%s\r\n%d,%02d m2", RoomNames[Below(10)], Below(60), Below(100));
    else
      std::snprintf(content, sizeof content, "%s", RoomNames[Below(static_cast<int>(std::size(RoomNames)))]);
    SetStrokeText(*text, OnSheet(), height, content);
    // Three in ten are TrueType texts.
    if (Chance(0.3)) {
      text->trueType = 1;
      text->SetFontName("Arial");
      // A TrueType text has no stroke font element; the one SetStrokeText gave it is cleared.
      text->fontElement = nullptr;
      text->charWidth = 50;
      text->spacing = 12;
      text->lineSpacing = 1.2;
    }
    text->angle = Angle(Turn(), true);
    text->alignment = static_cast<uint8_t>(Below(3));
    text->italic = Chance(0.1);
    if (Chance(0.05)) text->decoration = static_cast<uint8_t>(1 + Below(3));
    Colour(*text);
    if (Chance(0.5)) Join(*text, layers_.texts);
    return text;
  }

  std::unique_ptr<DObject> MakeSymbol() {
    // These shares also total 100, in the order of the blocks array.
    static constexpr int Shares[] = {25, 25, 15, 15, 14, 6};  // per cent of each block below
    XBlock* const blocks[] = {blocks_.door,  blocks_.window, blocks_.chair,
                              blocks_.label, blocks_.table,  blocks_.dining};
    int pick = Below(100);
    int which = 0;
    while (pick >= Shares[which]) pick -= Shares[which++];
    auto symbol = Place(blocks[which], OnSheet(), Turn());
    const double factor = Chance(0.6) ? 1 : Uniform(0.5, 2.5);
    symbol->scaleX = symbol->scaleY = factor;
    // The stretch happens before the sign flip, so a mirrored symbol may also be stretched. A
    // negative scaleY is what NoteFeatures counts as mirrored.
    if (Chance(0.1)) symbol->scaleY = factor * Uniform(0.5, 1.5);
    if (Chance(0.15)) symbol->scaleY = -symbol->scaleY;
    Colour(*symbol);
    if (Chance(0.3)) Join(*symbol, layers_.furniture);
    return symbol;
  }

  std::unique_ptr<DObject> MakeDimension() {
    auto dimension = std::make_unique<DDimension>();
    const double marks = Uniform(0, 1);
    // Mark kinds come out as 1 for 60 %, 2 for 25 %, 0 for 10 % and 3 for 5 %.
    dimension->markKind = static_cast<unsigned char>(marks < 0.6 ? 1 : marks < 0.85 ? 2 : marks < 0.95 ? 0 : 3);
    dimension->markSize = Uniform(1.5, 3);
    dimension->visibleMarks = 2;
    dimension->extLineOverhang = 2;
    dimension->refPoint = OnSheet();
    SetStrokeText(dimension->text, VPt(), 2.5, "");
    dimension->text.alignment = 2;
    char value[24];
    if (Chance(0.85)) {
      // Linear: horizontal, vertical or aligned, its line beside the
      // measured points, its value above the line's middle.
      const double pick = Uniform(0, 1);
      const double direction = pick < 0.45 ? 0 : pick < 0.9 ? 90 : Uniform(0, 180);
      const double length = LogUniform(2, 300);
      const double offset = Uniform(4, 15);
      dimension->kind = 0;
      // The end points and the text position are built around the origin, not around refPoint.
      // end1 lies offset millimetres to the side of the measured direction, and end2 lies length
      // further along it.
      dimension->end1 = Along(direction + 90, offset);
      dimension->end2 = dimension->end1 + Along(direction, length);
      dimension->extLineType = 0;
      dimension->extLineLength1 = dimension->extLineLength2 = offset;
      dimension->text.refPoint = dimension->end1 + Along(direction, length / 2) + Along(direction + 90, 1);
      dimension->text.angle = Angle(direction, true);
      // A length of 12.34 gives 123 tenths and is written "12,3".
      const long tenths = std::lround(length * 10);
      std::snprintf(value, sizeof value, "%ld,%ld", tenths / 10, tenths % 10);
    } else {
      // Angular: an arc about the reference point between two directions.
      const double radius = Uniform(8, 40);
      const double first = Uniform(0, 360);
      const double sweep = Uniform(15, 150);
      dimension->kind = 1;
      dimension->end1 = Along(first, radius);
      dimension->end2 = Along(Wrapped(first + sweep), radius);
      dimension->extLineType = 1;
      dimension->extLineLength1 = dimension->extLineLength2 = 0;
      dimension->text.refPoint = Along(first + sweep / 2, radius + 1);
      // The text lies one millimetre outside the arc at the sweep's middle, turned 90 degrees back
      // from that direction, so it runs along the arc. The value written is the sweep in whole
      // degrees, truncated.
      dimension->text.angle = Angle(Wrapped(first + sweep / 2 - 90), true);
      std::snprintf(value, sizeof value, "%d°", static_cast<int>(sweep));
    }
    dimension->text.text.Assign(value);
    Colour(*dimension);
    if (Chance(0.8)) Join(*dimension, layers_.dimensions);
    return dimension;
  }

  std::unique_ptr<DObject> MakeHatch() {
    auto hatch = std::make_unique<DSraf>();
    const VPt at = OnSheet();
    // Solid fills are small (cut walls, columns); line hatches reach the
    // size of rooms.
    const bool solid = Chance(0.45);
    // A solid fill spans 1 to 30 mm. One line hatch in a hundred spans 100 to 250 mm; the rest
    // span 3 to 60 mm, all log-uniform.
    const double size = solid ? LogUniform(1, 30) : Chance(0.01) ? Uniform(100, 250) : LogUniform(3, 60);
    const double shape = Uniform(0, 1);
    if (shape < 0.6) {
      const double turn = Chance(0.8) ? 0 : Uniform(0, 90);
      const double depth = size * Uniform(0.3, 1);
      // A rectangle of size by depth, where depth is 0.3 to 1 times size, starting at the point
      // and turned by turn degrees.
      const VPt corners[] = {VPt(0, 0), Along(turn, size), Along(turn, size) + Along(turn + 90, depth),
                             Along(turn + 90, depth)};
      for (const VPt& corner : corners) hatch->contour.Append(std::make_unique<CPLine>(at + corner));
    } else if (shape < 0.85) {
      // A polygon of 3 to 6 evenly spaced vertices, each between a quarter and a half of size from
      // the point.
      const int count = 3 + Below(4);
      for (int i = 0; i < count; ++i)
        hatch->contour.Append(std::make_unique<CPLine>(at + Along(360.0 * i / count, size / 2 * Uniform(0.5, 1))));
    } else {
      auto disc = std::make_unique<CPCircle>();
      disc->centre = at;
      disc->radius = size / 2;
      // The circle's start point is its point at angle zero.
      disc->start = at + VPt(size / 2, 0);
      hatch->contour.Append(std::move(disc));
    }
    if (!solid) {
      const double pick = Uniform(0, 1);
      const double direction = pick < 0.7 ? 45 : pick < 0.9 ? 135 : 0;
      // Line hatches take a 10 mm template line at 45 degrees for 70 %, at 135 for 20 % and at 0
      // for 10 %, with the spacing and origin set just after. Solid fills make no call to
      // SetFillType.
      hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), Along(direction, 10)));
      hatch->ySpacing = Uniform(0.8, 3);
      hatch->origin = at;
    }
    Colour(*hatch);
    if (Chance(0.3)) Join(*hatch, layers_.walls);
    return hatch;
  }

  // A fixed seed makes mt19937 produce the same sequence on every run.
  std::mt19937 random_{20240607};
  XBlock& top_;
  Drawing& drawing_;
  FontListElement* strokeFont_ = nullptr;
  Layers layers_;
  SymbolBlocks blocks_;
};

// What MissingKinds looks for, by name.
enum Feature {
  // FeatureCount must stay last: it sizes the found array and FeatureNames.
  LineFeature,
  WholeCircle,
  CircularArc,
  WholeEllipse,
  EllipticArc,
  StrokeTextFeature,
  TrueTypeTextFeature,
  TurnedText,
  SymbolFeature,
  TurnedSymbol,
  MirroredSymbol,
  NestedSymbol,
  ReferencePoint,
  NodeFeature,
  LinearDimension,
  AngularDimension,
  SolidFill,
  LineHatch,
  DashedOrDotted,
  ColourOfAGroup,
  WidthOfAGroup,
  OwnColour,
  AHundredthOfAMillimetre,
  LargerThanTheSheet,
  FeatureCount
};

// One name per feature, in the enum's order; MissingKinds uses these strings as they stand, so a
// name left out would break its output.
constexpr const char* FeatureNames[FeatureCount] = {
    "lines",
    "whole circles",
    "circular arcs",
    "whole ellipses",
    "elliptic arcs",
    "stroke texts",
    "TrueType texts",
    "turned texts",
    "symbols",
    "turned symbols",
    "mirrored symbols",
    "symbols of blocks that hold symbols",
    "reference points",
    "nodes",
    "linear dimensions",
    "angular dimensions",
    "solid fills",
    "line hatches",
    "dashed or dotted line types",
    "colours of a group",
    "widths of a group",
    "colours of their own",
    "objects of a hundredth of a millimetre",
    "objects larger than the sheet",
};

// Every object marks either its own colour or a group colour. The further tests depend on its
// kind.
void NoteFeatures(const DObject& object, bool (&found)[FeatureCount]) {
  found[object.color.IsOwn() ? OwnColour : ColourOfAGroup] = true;
  if (const auto* line = dynamic_cast<const DCommonLine*>(&object)) {
    const char type = *line->lineType.Value();
    if (type >= PS_DASH && type <= PS_DASHDOTDOT) found[DashedOrDotted] = true;
    if (!line->width.IsOwn()) found[WidthOfAGroup] = true;
    const BoundingBox box = line->GetBoundingRect(VirtCoordSystem());
    const double extent = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    // The tiny objects span 0.01 mm at most; a threshold of 0.011 leaves room for rounding in the
    // bounding box.
    if (extent <= 0.011) found[AHundredthOfAMillimetre] = true;
    if (extent > EveryKindSheetWidth) found[LargerThanTheSheet] = true;
  }
  // A node is also a reference point, since Ordinary makes DNode through a pointer to DRefPoint,
  // so DNode must be tested before DRefPoint in this chain.
  if (dynamic_cast<const DLine*>(&object)) {
    found[LineFeature] = true;
  } else if (const auto* circle = dynamic_cast<const DCircle*>(&object)) {
    found[circle->start.Degrees() == 0 && circle->end.Degrees() == 360 ? WholeCircle : CircularArc] = true;
  } else if (const auto* ellipse = dynamic_cast<const DEllipse*>(&object)) {
    found[ellipse->start.Degrees() == 0 && ellipse->end.Degrees() == 360 ? WholeEllipse : EllipticArc] = true;
  } else if (const auto* text = dynamic_cast<const DText*>(&object)) {
    found[text->IsTrueType() ? TrueTypeTextFeature : StrokeTextFeature] = true;
    if (text->angle.Degrees() != 0) found[TurnedText] = true;
  } else if (const auto* symbol = dynamic_cast<const DSymbol*>(&object)) {
    found[SymbolFeature] = true;
    if (symbol->rotation.Degrees() != 0) found[TurnedSymbol] = true;
    if (symbol->scaleX * symbol->scaleY < 0) found[MirroredSymbol] = true;
    // The test looks one level down, at the placed block's members. A table symbol counts because
    // its block holds chair symbols, and so does a dining symbol.
    if (const XBlock* block = symbol->Block())
      for (const DObject* member = block->First(); member; member = member->Next())
        if (dynamic_cast<const DSymbol*>(member)) found[NestedSymbol] = true;
  } else if (dynamic_cast<const DNode*>(&object)) {
    found[NodeFeature] = true;
  } else if (dynamic_cast<const DRefPoint*>(&object)) {
    found[ReferencePoint] = true;
  } else if (const auto* dimension = dynamic_cast<const DDimension*>(&object)) {
    // Kinds 1 and 3 count as angular. The maker writes only kind 0 for linear and kind 1 for
    // angular dimensions.
    found[dimension->kind == 1 || dimension->kind == 3 ? AngularDimension : LinearDimension] = true;
  } else if (const auto* hatch = dynamic_cast<const DSraf*>(&object)) {
    if (hatch->fillType == DSraf::Solid) found[SolidFill] = true;
    // A line hatch counts only when its template also matches.
    if (hatch->fillType == DSraf::Lines && hatch->TemplateMatches()) found[LineHatch] = true;
  }
}

}  // namespace

// The maker lives only for this call; the palette, layers, blocks and members it made stay in the
// drawing.
void FillEveryKindDrawing(XBlock& top, int members) { EveryKindMaker(top).Fill(members); }

// Names the missing features in the enum's order, separated by commas: "nodes, angular dimensions"
// when only those two are absent. The result is empty when every feature was found.
std::string MissingKinds(const XBlock& top) {
  bool found[FeatureCount] = {};
  for (const DObject* member = top.First(); member; member = member->Next()) NoteFeatures(*member, found);
  std::string missing;
  for (int i = 0; i < FeatureCount; ++i) {
    if (found[i]) continue;
    if (!missing.empty()) missing += ", ";
    missing += FeatureNames[i];
  }
  return missing;
}
