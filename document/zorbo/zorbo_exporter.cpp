/*
 * Writes a drawing's objects as zorbo records and one ".SYB" file per distinct symbol block.
 * WriteObjectsPlaced walks a block's members and skips those IsWritten rejects. It numbers records
 * through counter_ and marks the first and last written member of each top-level group through the
 * nesting code. WriteMember dispatches on the exact dynamic type. Symbols enter cache_ on first
 * use, keyed by block name. WriteBodyAndSymbols then writes their files, which may add further
 * entries. Values stored in 16 bits pass through ToStoredInt, which truncates and saturates.
 */
#include "document/zorbo/zorbo_exporter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "annotation/dimension/d_dimension.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_markup.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/plain_file.h"
#include "model/virt_coord_system.h"

namespace zorbo {

namespace {

// Every record goes on layer 1.
constexpr int16_t ObjectLayer = 1;
constexpr int16_t ShortTextLimit = 16;  // texts with fewer characters are 'd'

bool IsSaved(const DObject& object) { return object.IsLive() && (object.flags & DObject::NotSaved) == 0; }

// typeid gives the exact dynamic class, so an object of a class derived from DLine matches none of
// the comparisons in IsWritten and WriteMember.
const std::type_info& ClassOf(const DObject& object) { return typeid(object); }

// Bits 15-14 hold alignment, 13 direction, 12-11 decoration, 9 italic, 8 proportional and the low
// bits the style. The style is the highest-numbered zorbo style from 1 up whose element is the
// text's font element, else 0, also when the font element is null.
uint16_t TextFlags(const DText& text) {
  int style = 0;
  for (int i = ZorboTextStyleCount - 1; i >= 1; --i) {
    if (text.fontElement && ZorboTextStyle(i) == text.fontElement) {
      style = i;
      break;
    }
  }
  return static_cast<uint16_t>((text.alignment & 3) << 14 | (text.direction & 1) << 13 | (text.decoration & 3) << 11 |
                               (text.italic ? 1 : 0) << 9 | (text.proportional ? 1 : 0) << 8 | style);
}

}  // namespace

std::string ShownText(const DText& text, size_t capacity) {
  const char* chars = text.text.CStr();
  // The text is cut at the first backquote, then to capacity: "AB`C" gives "AB".
  std::string shown(chars, std::strcspn(chars, "`"));
  if (shown.size() > capacity) shown.resize(capacity);
  return shown;
}

void WriteTextFields(Vexa::PlainFile& file, const DText& text, const VPt& at) {
  WritePoint(file, at);
  file.WriteValue(text.height);
  file.WriteValue(text.charWidth);
  file.WriteValue(text.spacing);
  file.WriteValue(ToStoredInt(text.angle.Degrees(), 10));
  file.WriteValue(TextFlags(text));
}

namespace {

void WriteArcBody(Vexa::PlainFile& file, const VPt& centre, double endDegrees, double startDegrees, int16_t lineType,
                  int16_t width) {
  WritePoint(file, centre);
  // The end angle precedes the start angle in the record.
  file.WriteValue(endDegrees);
  file.WriteValue(startDegrees);
  file.WriteValue(lineType);
  file.WriteValue(width);
}

}  // namespace

// Truncates value times factor toward zero and clamps it to the int16 range: a width of 0.5 at
// factor 1000 gives 500, and 40.0 gives 40000, clamped to 32767.
int16_t ToStoredInt(double value, double factor) {
  const double scaled = std::trunc(value * factor);
  // NaN fails this test and, since NaN > 0 is false, is stored as -32768.
  if (!(scaled >= -32768.0)) return scaled > 0 ? 32767 : -32768;  // NaN too
  return static_cast<int16_t>(scaled > 32767.0 ? 32767.0 : scaled);
}

// A block is written when any member is, recursively, so a block with no written member leaves no
// trace; a symbol needs a block to refer to.
bool IsWritten(const DObject& object) {
  if (!IsSaved(object)) return false;
  const std::type_info& type = ClassOf(object);
  if (type == typeid(DBlock)) {
    for (Vexa::ListIterator<DObject> it(object.AsBlock()->Members()); const DObject* member = it.Next();)
      if (IsWritten(*member)) return true;
    return false;
  }
  if (type == typeid(DSymbol)) return static_cast<const DSymbol&>(object).Block() != nullptr;
  return type == typeid(DLine) || type == typeid(DCircle) || type == typeid(DEllipse) || type == typeid(DText) ||
         type == typeid(DDimension);
}

void Exporter::WriteVersion(Vexa::PlainFile& file) {
  WriteHeader(file, {0, 0, 0, 0, 'V', VersionBody});
  const char version[VersionBody] = "7.00";
  file.Write(version, VersionBody);
}

void Exporter::WritePointRecord(Vexa::PlainFile& file, char type, const VPt& point) {
  WriteHeader(file, {0, 0, 0, 0, type, PointBody});
  WritePoint(file, point);
}

void Exporter::WriteEnd(Vexa::PlainFile& file) { WriteHeader(file, {0, 0, 0, 0, 'E', 0}); }

// With base b, a lone member gets b, a group's first member b-1, its last b+1 and the others b.
// Base 0 gives 0 for all: a block with rid 10 and three members writes 9, 10, 11.
int16_t Exporter::NestingCode(bool first, bool last) const {
  if (nestingBase_ <= 0) return 0;
  if (first && last) return nestingBase_;
  if (first) return static_cast<int16_t>(nestingBase_ - 1);
  if (last) return static_cast<int16_t>(nestingBase_ + 1);
  return nestingBase_;
}

RecordHeader Exporter::Header(const DObject& object, char type, uint8_t length, bool first, bool last) const {
  // ColorValue is called through a non-const reference. The record number is counter_ wrapped to
  // 16 bits, so 65536 is stored as 0.
  return {NestingCode(first, last), *const_cast<DObject&>(object).ColorValue(), ObjectLayer,
          static_cast<int16_t>(static_cast<uint16_t>(counter_)), type, length};
}

void Exporter::WriteObjects(Vexa::PlainFile& file, const DBlock& block, const VPt& offset) {
  WriteObjectsPlaced(file, block, offset, {false, false});
}

// A block with an owner is nested: the first level takes its rid as the base, and deeper levels
// keep that base. A block without an owner is the top and resets base and depth. Both are restored
// on return, so sibling members see the outer values.
void Exporter::WriteObjectsPlaced(Vexa::PlainFile& file, const DBlock& block, const VPt& offset, Placement outer) {
  const int16_t savedBase = nestingBase_;
  const int savedDepth = depth_;
  if (block.Owner()) {
    ++depth_;
    if (depth_ == 1) nestingBase_ = block.rid;
  } else {
    nestingBase_ = 0;
    depth_ = 0;
  }
  // The markers go on the members actually written, so that a hatch or a
  // reference point at either end does not dissolve the group.
  const DObject* firstWritten = nullptr;
  const DObject* lastWritten = nullptr;
  for (Vexa::ListIterator<DObject> it(block.Members()); const DObject* member = it.Next();) {
    if (!IsWritten(*member)) continue;
    if (!firstWritten) firstWritten = member;
    lastWritten = member;
  }
  for (Vexa::ListIterator<DObject> it(block.Members()); const DObject* member = it.Next();) {
    if (!IsWritten(*member)) continue;
    // At depth 1 a member's own position decides its marker. Deeper down, a member is first only
    // if its block was first in the enclosing one, so a nested tree shares one first marker and
    // one last marker.
    const Placement placement{member == firstWritten && (outer.first || depth_ == 1),
                              member == lastWritten && (outer.last || depth_ == 1)};
    // counter_ advances once per written member, before dispatch; WriteSymbol and WriteArcLines
    // advance it again for their own records.
    ++counter_;
    WriteMember(file, *member, offset, placement);
  }
  nestingBase_ = savedBase;
  depth_ = savedDepth;
}

void Exporter::WriteMember(Vexa::PlainFile& file, const DObject& member, const VPt& offset, Placement placement) {
  const std::type_info& type = ClassOf(member);
  if (type == typeid(DBlock))
    WriteObjectsPlaced(file, *member.AsBlock(), offset, placement);
  else if (type == typeid(DSymbol))
    WriteSymbol(file, static_cast<const DSymbol&>(member), offset, placement);
  else if (type == typeid(DLine))
    WriteLine(file, static_cast<const DLine&>(member), offset, placement);
  else if (type == typeid(DCircle))
    WriteCircle(file, static_cast<const DCircle&>(member), offset, placement);
  else if (type == typeid(DEllipse))
    WriteEllipse(file, static_cast<const DEllipse&>(member), offset, placement);
  else if (type == typeid(DText))
    WriteText(file, static_cast<const DText&>(member), offset, placement);
  else if (type == typeid(DDimension))
    WriteDimension(file, static_cast<const DDimension&>(member), offset);
}

// Points are written relative to offset, and the width in thousandths, saturated.
void Exporter::WriteLine(Vexa::PlainFile& file, const DLine& line, const VPt& offset, Placement placement) {
  WriteHeader(file, Header(line, 'L', LineBody, placement.first, placement.last));
  WritePoint(file, line.t1 - offset);
  WritePoint(file, line.t2 - offset);
  file.WriteValue(static_cast<int16_t>(*line.lineType.Value()));
  file.WriteValue(ToStoredInt(*line.width.Value(), 1000));
}

// Bit 0 of cutOut adds the centre-to-start line, bit 1 the centre-to-end line and a nonzero chord
// the start-to-end line, in that order, so at most three 'L' records. None is marked first; only
// the last may take the arc's last marker.
void Exporter::WriteArcLines(Vexa::PlainFile& file, const DObject& arc, const VPt& centre, const VPt& start,
                             const VPt& end, char cutOut, char chord, const VPt& offset, Placement placement) {
  struct Segment {
    VPt from, to;
  };
  Segment segments[3];
  int count = 0;
  if (cutOut & 1) segments[count++] = {centre, start};
  if (cutOut & 2) segments[count++] = {centre, end};
  if (chord) segments[count++] = {start, end};
  const auto& line = dynamic_cast<const DCommonLine&>(arc);
  for (int i = 0; i < count; ++i) {
    ++counter_;
    WriteHeader(file, Header(arc, 'L', LineBody, false, placement.last && i == count - 1));
    WritePoint(file, segments[i].from - offset);
    WritePoint(file, segments[i].to - offset);
    file.WriteValue(static_cast<int16_t>(*line.lineType.Value()));
    file.WriteValue(ToStoredInt(*line.width.Value(), 1000));
  }
}

void Exporter::WriteCircle(Vexa::PlainFile& file, const DCircle& circle, const VPt& offset, Placement placement) {
  const bool lines = (circle.cutOut & 3) != 0 || circle.chord != 0;
  // When lines follow, the arc record gives up the last marker so the final line carries it.
  WriteHeader(file, Header(circle, 'K', CircleBody, placement.first, placement.last && !lines));
  WriteArcBody(file, circle.centre - offset, circle.end.Degrees(), circle.start.Degrees(),
               static_cast<int16_t>(*circle.lineType.Value()), ToStoredInt(*circle.width.Value(), 1000));
  file.WriteValue(circle.radius);
  if (!lines) return;
  const VirtCoordSystem local = circle.LocalSystem();
  const VPt start = local.Transform(VPt(circle.start.Cos(), circle.start.Sin()));
  const VPt end = local.Transform(VPt(circle.end.Cos(), circle.end.Sin()));
  // Centre and end points are passed in drawing coordinates; WriteArcLines subtracts offset from
  // each segment.
  WriteArcLines(file, circle, circle.centre, start, end, circle.cutOut, circle.chord, offset, placement);
}

void Exporter::WriteEllipse(Vexa::PlainFile& file, const DEllipse& ellipse, const VPt& offset, Placement placement) {
  const bool lines = (ellipse.cutOut & 3) != 0 || ellipse.chord != 0;
  WriteHeader(file, Header(ellipse, 'k', EllipseBody, placement.first, placement.last && !lines));
  WriteArcBody(file, ellipse.centre - offset, ellipse.end.Degrees(), ellipse.start.Degrees(),
               static_cast<int16_t>(*ellipse.lineType.Value()), ToStoredInt(*ellipse.width.Value(), 1000));
  file.WriteValue(ellipse.a);
  file.WriteValue(ellipse.b);
  file.WriteValue(ellipse.rotation.Degrees());
  if (!lines) return;
  const VirtCoordSystem local = ellipse.LocalSystem();
  const double t1 = ellipse.ParametricAngle(ellipse.start), t2 = ellipse.ParametricAngle(ellipse.end);
  const VPt start = local.Transform(VPt(std::cos(t1), std::sin(t1)));
  const VPt end = local.Transform(VPt(std::cos(t2), std::sin(t2)));
  WriteArcLines(file, ellipse, ellipse.centre, start, end, ellipse.cutOut, ellipse.chord, offset, placement);
}

void Exporter::WriteText(Vexa::PlainFile& file, const DText& text, const VPt& offset, Placement placement) {
  const std::string shown = ShownText(text, MaxWrittenTextChars);
  // Fewer than 16 shown characters give a 'd' record, otherwise 'D'. The length covers the fixed
  // fields, the text and its zero: 20 characters give TextFixed plus 21.
  const char type = shown.size() < ShortTextLimit ? 'd' : 'D';
  const auto length = static_cast<uint8_t>(shown.size() + TextFixed + 1);
  WriteHeader(file, Header(text, type, length, placement.first, placement.last));
  WriteTextFields(file, text, text.refPoint - offset);
  // The terminating zero is written too.
  file.Write(shown.c_str(), static_cast<long>(shown.size()) + 1);
}

// Symbols with the same block name share one entry, so the file name, block and reference point
// come from the first such symbol met.
Exporter::Sym& Exporter::EntryFor(const DSymbol& symbol) {
  const Vexa::String key = symbol.GetBlockName();
  const auto [found, added] = cacheIndex_.try_emplace(key.CStr(), cache_.size());
  if (!added) return cache_[found->second];
  cache_.push_back({key, names_.Add(key.CStr()), symbol.Block(), symbol.base});
  return cache_.back();
}

void Exporter::WriteSymbol(Vexa::PlainFile& file, const DSymbol& symbol, const VPt& offset, Placement placement) {
  const Sym& entry = EntryFor(symbol);
  ++counter_;
  // The symbol file's reference point is the first placement's base: the
  // position moves so that this symbol's own base still lands where it did.
  const VPt position = symbol.ComposeCoordSystem(VirtCoordSystem()).Transform(entry.referencePoint);
  WriteHeader(file, Header(symbol, 'A', SymbolBody, placement.first, placement.last));
  WritePoint(file, position - offset);
  file.WriteValue(symbol.rotation.Degrees());
  file.WriteValue(symbol.scaleY);
  file.WriteValue(symbol.scaleX);
  // The zero-filled field keeps at most SymbolNameSize-1 characters, so it always ends in a zero
  // byte.
  char name[SymbolNameSize] = {};
  std::memcpy(name, entry.fileName.data(), std::min(entry.fileName.size(), sizeof name - 1));
  file.Write(name, SymbolNameSize);
}

bool Exporter::WriteBodyAndSymbols(Vexa::PlainFile& file, const DBlock& top, const VPt& offset) {
  WriteObjects(file, top, offset);
  // Symbol files add the entries of the symbols they hold: walked too.
  for (size_t i = 0; i < cache_.size(); ++i)
    if (!WriteSymbolFile(cache_[i])) return false;
  return true;
}

bool Exporter::WriteSymbolFile(const Sym& entry) {
  Vexa::PlainFile file;
  if (!file.Create((folder_ + entry.fileName + ".SYB").c_str())) return false;
  // Records: version, an 'X' with the reference point, the block's objects at zero offset, then
  // 'E'. counter_ is not reset, so record numbers continue from the drawing into each symbol file.
  try {
    WriteVersion(file);
    WritePointRecord(file, 'X', entry.referencePoint);
    WriteObjects(file, *entry.block, VPt());
    WriteEnd(file);
  } catch (const Vexa::WriteException&) {
    return false;
  }
  // A failing Close also answers false.
  return file.Close();
}

}  // namespace zorbo
