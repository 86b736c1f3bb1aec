// Reading zorbo drawings and symbol files.

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/vexa_doc.h"
#include "document/zorbo/layer_table.h"
#include "document/zorbo/record_body.h"
#include "document/zorbo/zorbo_companions.h"
#include "document/zorbo/zorbo_dwg_stream.h"
#include "document/zorbo/zorbo_records.h"
#include "model/blocks/block_file_search.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/master_list.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/ini_file.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/plain_file.h"
#include "model/virt_coord_system.h"

namespace zorbo {

// What the records read so far decided for the ones that follow.
struct ReadState {
  // Set by a 'V' record; it stays 0 when the file has none or its text is not a finite number, and
  // then ReadTextFields ignores the text flags.
  double version = 0;
  // Set by a 'Q' record; without one, Settle and SetExtent take the box of what was read instead.
  bool hasExtent = false;
  BoundingBox extent;
};

}  // namespace zorbo

namespace {

using zorbo::BadRecord;
using zorbo::ReadState;
using zorbo::RecordBody;
using zorbo::RecordHeader;

// Line types above this become type 0 in LineTypeOf.
constexpr int MaxLineType = 5;

// Widths are stored in thousandths of a millimetre; a negative one is 0.
double WidthOf(int16_t stored) { return stored < 0 ? 0.0 : stored * 0.001; }

// The line type's low byte; types the program does not draw are solid.
char LineTypeOf(int16_t stored) {
  // Only the low byte counts: stored 0x0103 gives type 3, and stored 7 gives 0.
  const int type = stored & 0xFF;
  return static_cast<char>(type > MaxLineType ? 0 : type);
}

template <class Line>
void SetLineStyle(Line& line, int16_t type, int16_t width) {
  line.lineType.SetOwn(LineTypeOf(type));
  line.width.SetOwn(WidthOf(width));
}

// Body order is two end points, line type, then width; 16 + 16 + 2 + 2 make LineBody's 36 bytes.
std::unique_ptr<DObject> ReadLine(RecordBody& body) {
  auto line = std::make_unique<DLine>();
  line->t1 = body.Point();
  line->t2 = body.Point();
  const int16_t type = body.Value<int16_t>();
  SetLineStyle(*line, type, body.Value<int16_t>());
  return line;
}

// The end angle comes before the start, and the radius after the style: 16 + 8 + 8 + 2 + 2 + 8
// make CircleBody's 44 bytes.
std::unique_ptr<DObject> ReadCircle(RecordBody& body) {
  const VPt centre = body.Point();
  const double end = body.Bounded();
  const double start = body.Bounded();
  const int16_t type = body.Value<int16_t>();
  const int16_t width = body.Value<int16_t>();
  const double radius = std::fabs(body.Bounded());
  // A line type of -1 makes a node at the centre and drops the angles, style and radius just read.
  if (type == -1) return std::make_unique<DNode>(centre);
  auto circle = std::make_unique<DCircle>();
  circle->centre = centre;
  circle->start = Angle(start, true);
  circle->end = Angle(end, true);
  circle->radius = radius;
  SetLineStyle(*circle, type, width);
  return circle;
}

// The fields are ordered as a circle's up to its width (16 + 8 + 8 + 2 + 2), then three doubles
// for the two half-axes and the rotation, making EllipseBody's 60 bytes; the angles are normalised
// once all are set.
std::unique_ptr<DObject> ReadEllipse(RecordBody& body) {
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = body.Point();
  ellipse->end = Angle(body.Bounded(), true);
  ellipse->start = Angle(body.Bounded(), true);
  const int16_t type = body.Value<int16_t>();
  SetLineStyle(*ellipse, type, body.Value<int16_t>());
  ellipse->a = std::fabs(body.Bounded());
  ellipse->b = std::fabs(body.Bounded());
  ellipse->rotation = Angle(body.Bounded(), true);
  ellipse->NormalizeAngles();
  return ellipse;
}

// Fields shared by the text records, up to the flags.
std::unique_ptr<DText> ReadTextFields(RecordBody& body, const ReadState& state) {
  auto text = std::make_unique<DText>();
  text->refPoint = body.Point();
  text->height = body.Bounded();
  text->charWidth = body.Value<int16_t>();
  text->spacing = body.Value<int16_t>();
  text->angle = Angle(body.Value<int16_t>() * 0.1, true);
  const uint16_t stored = body.Value<uint16_t>();
  // Files before version 4 hold no flags in this word.
  const uint16_t flags = state.version > 4 ? stored : 0;
  // Bits 15-14 give the alignment, with 3 held to 2 (0xC000 gives 2); bit 13 is the direction,
  // bits 12-11 the decoration, bit 9 italic, bit 8 proportional, and bits 2-0 the text style.
  // Version 4 itself counts as without flags, since the test is greater than 4.
  const unsigned alignment = flags >> 14;
  text->alignment = static_cast<uint8_t>(alignment >= 2 ? 2 : alignment);
  text->direction = (flags >> 13) & 1;
  text->decoration = (flags >> 11) & 3;
  text->italic = ((flags >> 9) & 1) != 0;
  text->proportional = ((flags >> 8) & 1) != 0;
  text->lineSpacing = 1.0;
  text->trueType = 0;
  // Without a style for those three bits the text keeps its default font; a style without a font
  // sets the element but no font name.
  if (FontListElement* style = ZorboTextStyle(flags & 7)) {
    text->fontElement = style;
    if (style->font) text->SetFontName(style->font->name.CStr());
  }
  return text;
}

// Every byte after the fixed fields is text, so a length of 40 gives 8 characters. A shorter body
// throws BadRecord, and the record loop drops that record.
std::unique_ptr<DObject> ReadShortText(RecordBody& body, const ReadState& state, int length) {
  if (length < zorbo::TextFixed) throw BadRecord();
  auto text = ReadTextFields(body, state);
  text->text.Assign(body.Text(length - zorbo::TextFixed).c_str());
  return text;
}

// The length byte is not consulted here. The body must hold 66 bytes, of which only the 32 fixed
// ones and 18 characters are read.
std::unique_ptr<DObject> ReadLongText(RecordBody& body, const ReadState& state) {
  if (body.Remaining() < zorbo::LongTextBody) throw BadRecord();
  auto text = ReadTextFields(body, state);
  text->text.Assign(body.Text(zorbo::LongTextChars).c_str());
  return text;
}

// Position, rotation, the Y scale before the X, then a 9-byte name: 16 + 8 + 8 + 8 + 9 make
// SymbolBody's 49. Without a drawing, with an empty name, or when no block is found for the name
// with ".SYB" added, the symbol is kept without a block.
std::unique_ptr<DObject> ReadSymbol(RecordBody& body, DBlock& current) {
  auto symbol = std::make_unique<DSymbol>();
  symbol->position = body.Point();
  symbol->rotation = Angle(body.Bounded(), true);
  symbol->scaleY = body.Bounded();
  symbol->scaleX = body.Bounded();
  if (body.Remaining() < zorbo::SymbolNameSize) throw BadRecord();
  const std::string name = body.Text(zorbo::SymbolNameSize);
  Drawing* drawing = current.GetDrawing();
  if (!drawing || name.empty()) return symbol;
  const std::string file = name + ".SYB";
  XBlock* block = drawing->masterList.FindOrLoadBlock(file.c_str(), name.c_str(), ZorboSymbolStreamId);
  if (!block) return symbol;
  symbol->SetBlock(block);
  // The base is the point of the block's first reference point, as an 'X' record of its symbol
  // file gives it; without one the base keeps its default.
  for (Vexa::ListIterator<DObject> it(block->Members()); DObject* member = it.Next();) {
    if (typeid(*member) == typeid(DRefPoint)) {
      symbol->base = static_cast<DRefPoint*>(member)->point;
      break;
    }
  }
  return symbol;
}

// A solid fill of the polygon of corners.
std::unique_ptr<DObject> SolidFill(const std::vector<VPt>& corners) {
  auto hatch = std::make_unique<DSraf>();
  hatch->fillType = DSraf::Solid;
  hatch->contour.FillFromPolygons({corners});
  return hatch;
}

// Three points, which make TriangleBody's 48 bytes.
std::unique_ptr<DObject> ReadTriangle(RecordBody& body) {
  const VPt p = body.Point(), q = body.Point(), r = body.Point();
  return SolidFill({p, q, r});
}

// p is the corner between q and r, so the fourth corner, opposite p, is q + r - p. With p (0, 0),
// q (2, 0) and r (0, 1), the corners run (2, 0), (0, 0), (0, 1), (2, 1).
std::unique_ptr<DObject> ReadParallelogram(RecordBody& body) {
  const VPt p = body.Point(), q = body.Point(), r = body.Point();
  return SolidFill({q, p, r, q + r - p});
}

// Two opposite corners make RectangleBody's 32 bytes; each of the other two corners takes one
// coordinate from each.
std::unique_ptr<DObject> ReadRectangle(RecordBody& body) {
  const VPt a = body.Point(), b = body.Point();
  return SolidFill({a, VPt(b.x, a.y), b, VPt(a.x, b.y)});
}

// The box spans from the origin to the stored size, whatever its signs: a size of (-3, 5) gives
// (-3, 0)-(0, 5).
void ReadExtent(RecordBody& body, ReadState& state) {
  const VPt size = body.Point();  // height, width
  state.extent = BoundingBox(VPt(std::fmin(0, size.x), std::fmin(0, size.y)),
                             VPt(std::fmax(0, size.x), std::fmax(0, size.y)));
  state.hasExtent = true;
}

// VersionBody's 9 characters are parsed as a decimal; a non-finite result counts as no version.
void ReadVersion(RecordBody& body, ReadState& state) {
  std::string text = body.Text(zorbo::VersionBody);
  const double version = Vexa::ParseDecimal(text.data());
  state.version = std::isfinite(version) ? version : 0;
}

// The object a record creates, or null.
std::unique_ptr<DObject> ReadBody(const RecordHeader& header, RecordBody& body, ReadState& state, DBlock& current) {
  switch (header.type) {
    case 'L':
      return ReadLine(body);
    case 'K':
      return ReadCircle(body);
    case 'k':
      return ReadEllipse(body);
    case 'D':
    case 'd':
      return ReadShortText(body, state, header.length);
    case 'C':
      return ReadLongText(body, state);
    case 'A':
      return ReadSymbol(body, current);
    case 'X':
      return std::make_unique<DRefPoint>(body.Point());
    case 'm':
      return ReadTriangle(body);
    case 'M':
      return ReadParallelogram(body);
    case 'N':
      return ReadRectangle(body);
    case 'Q':
      ReadExtent(body, state);
      return nullptr;
    case 'V':
      ReadVersion(body, state);
      return nullptr;
    default:
      return nullptr;
  }
}

// Gives the object its layer's group, colour and line type.
void PlaceOnLayer(DObject& object, const RecordHeader& header, Drawing* drawing) {
  object.color.SetOwn(header.color);
  zorbo::LayerTable* layers = zorbo::CurrentLayerTable();
  if (!drawing || !layers) return;
  auto* line = dynamic_cast<DCommonLine*>(&object);
  const double width = line ? line->width.Own() : 0.0;
  const char lineType = line ? line->lineType.Own() : 0;
  object.AddToGroup(typeid(object), layers->GroupFor(header.layer, *drawing), CurrentSupervisor());
  const zorbo::LayerSwitches& switches = zorbo::CurrentLayerSwitches();
  if (!switches.colorByLayer) object.color.SetOwn(header.color);
  if (!line) return;
  // The record's own width stands; the layer's line type only by switch.
  line->width.SetOwn(width);
  if (!switches.lineTypeByLayer) line->lineType.SetOwn(lineType);
}

// The box of the block's members; (0, 0)-(0, 0) for none.
BoundingBox ContentBox(const DBlock& block) {
  // An empty block, or one whose box is inverted or not finite, gives the default box instead.
  BoundingBox box = block.GetBoundingRect(VirtCoordSystem());
  if (!(box.min.x <= box.max.x && box.min.y <= box.max.y) || !std::isfinite(box.min.x) ||
      !std::isfinite(box.max.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.y))
    return BoundingBox();
  return box;
}

}  // namespace

// Settle runs whether the records end with 'E' or the file ends early. When it ends early, the
// end-of-file exception goes on to the caller after the block is settled.
void ZorboDwgStream::ReadRecords(Vexa::PlainFile& file, XBlock& target, bool top) const {
  ReadState state;
  try {
    ReadRecordLoop(file, target, state);
  } catch (const Vexa::EOFException&) {
    Settle(target, state, top);
    throw;
  }
  Settle(target, state, top);
}

void ZorboDwgStream::Settle(XBlock& target, const ReadState& state, bool top) const {
  Drawing* drawing = target.GetDrawing();
  // Without a drawing only the extent is set.
  if (!drawing) return SetExtent(target, state);
  // Within the bounds before its box is taken: a box walks every placement.
  PlacementsLeftOut leftOut;
  if (top) {
    // A drawing's cost is judged on its sheet.
    if (state.hasExtent) target.extent = state.extent;
    leftOut += BoundPlacements(*drawing);
  } else {
    // A symbol file is read within the reading of a drawing or a library,
    // which judges the whole drawing when it ends.
    PlacementBounds bounds(*drawing);
    // Only the block just read is bounded here.
    bounds.BoundBlock(target, false);
    leftOut += bounds.LeftOut();
  }
  SetExtent(target, state);
  // A sheet taken from what the drawing shows: judged again on it.
  if (top && !state.hasExtent) leftOut += BoundPlacements(*drawing);
  TellLeftOutPlacements(leftOut);
}

void ZorboDwgStream::ReadRecordLoop(Vexa::PlainFile& file, XBlock& target, ReadState& state) {
  DBlock* current = &target;
  Drawing* drawing = target.GetDrawing();
  // A length byte is at most 255, so any body fits.
  unsigned char bytes[256];
  for (;;) {
    const RecordHeader header = zorbo::ReadHeader(file);
    if (header.type == 'E') break;
    // The whole body is read before it is parsed, so a record dropped below still leaves the file
    // at the next header.
    file.Read(bytes, header.length);

    // A nested block opened by a record with code c has RID c + 1. It keeps the records whose code
    // equals its RID or RID + 1, so codes 7, 8, 8, 9 put four records in one block. Any other code
    // goes back to the target itself, not to an enclosing block.
    if (current != &target && current->rid != header.nesting && current->rid != header.nesting - 1)
      current = &target;
    // A code one below a multiple of four opens a block inside the current one, and the record
    // carrying it becomes the block's first member. A negative code never opens one, because its
    // remainder is negative.
    if (header.nesting % 4 == 3) {
      auto nested = std::make_unique<DBlock>(drawing);
      nested->color.SetOwn(0);
      nested->rid = static_cast<int16_t>(header.nesting + 1);
      current = static_cast<DBlock*>(current->Add(std::move(nested)));
    }

    RecordBody body(bytes, header.length);
    std::unique_ptr<DObject> object;
    try {
      object = ReadBody(header, body, state, *current);
    } catch (const BadRecord&) {
      continue;
    }
    if (!object) continue;
    PlaceOnLayer(*object, header, drawing);
    current->Add(std::move(object));
  }
}

// A symbol file's extent is its content grown by a tenth on each side, so content (0, 0)-(10, 20)
// gives (-1, -2)-(11, 22). A drawing takes its sheet, or its content when it has none.
void ZorboDwgStream::SetExtent(XBlock& target, const ReadState& state) const {
  if (IsSymbolFile()) {
    BoundingBox box = ContentBox(target);
    const double dx = (box.max.x - box.min.x) / 10, dy = (box.max.y - box.min.y) / 10;
    target.extent = BoundingBox(VPt(box.min.x - dx, box.min.y - dy), VPt(box.max.x + dx, box.max.y + dy));
  } else {
    target.extent = state.hasExtent ? state.extent : ContentBox(target);
  }
}

// Returns false only when the file cannot be opened or there is no document. Companion files are
// read only when this scope owns the layer table. The records go into the first block of the
// document's own library, which is made when there is none; an early end of the file leaves Read
// by the exception ReadRecords passes on.
bool ZorboDwgStream::Read(const char* path, VexaDoc* doc) {
  Vexa::PlainFile file;
  if (!file.Open(path) || !doc) return false;
  zorbo::LayerTableScope layers;
  if (layers.Owns()) zorbo::ReadCompanionsOf(path, *doc);
  IntXBlockList& own = doc->masterList.EnsureOwnLibrary();
  XBlock* top = own.First() ? own.First() : own.NewBlock(nullptr);
  const BlockFileFolderScope folder(path);
  // What the drawing and its symbol files leave out is told once.
  const LeftOutReport report;
  ReadRecords(file, *top, true);
  return true;
}

// Only blocks[0] is filled. The result is true also when the nesting limit stops the reading or
// the file ends early, and what was read then stays.
bool ZorboDwgStream::ReadBlocks(const char* path, int count, XBlock** blocks) {
  if (count <= 0) return true;
  if (!blocks || !blocks[0]) return false;
  Vexa::PlainFile file;
  if (!file.Open(path)) return false;
  XBlock& target = *blocks[0];
  zorbo::LayerTableScope layers;
  if (layers.Owns() && target.GetDrawing()) zorbo::ReadCompanionsOf(path, *target.GetDrawing());
  const BlockFileFolderScope folder(path);
  const LeftOutReport report;
  if (nestedFiles_ >= MaxNesting) {
    // It would nest deeper than a drawing may: left out, and told once.
    PlacementsLeftOut leftOut;
    leftOut.tooDeep = 1;
    TellLeftOutPlacements(leftOut);
    return true;
  }
  // Counts this file among those being read while ReadRecords runs, and the count is undone
  // however the block is left.
  struct Nested {
    Nested() { ++nestedFiles_; }
    ~Nested() { --nestedFiles_; }
  } nested;
  try {
    ReadRecords(file, target, false);
  } catch (const Vexa::EOFException&) {
    // Symbols read meanwhile may place this block: it keeps what was read.
  }
  return true;
}
