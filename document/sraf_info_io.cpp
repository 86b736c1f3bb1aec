/*
 * Moves the hatch defaults between the [SrafInfo] keys and their drawing-file section. The ini
 * pair is symmetric except for the symbol, which is stored as "block@file" and resolved back
 * through the block libraries of the record's document. The file record embeds the line and the
 * symbol as self-delimited objects, each framed by a class id and an end offset. This lets
 * ReadRecord skip classes it does not know and land on every object's end, whatever that object's
 * reader consumed.
 */
#include "document/sraf_info_io.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "document/ini_keys.h"
#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/obj_file.h"

namespace Info {

namespace {

constexpr const char* kSection = "SrafInfo";
constexpr int8_t kObjectCount = 2;

// One embedded object: class id, the end offset patched once the record
// stands, the record.
template <class Object>
void WriteEmbedded(DwgFile& file, const Object& object) {
  file.WriteValue(Object::ClassId);
  const long end = file.OpenEnd();
  object.Write(file);
  file.CloseEnd(end);
}

BlockLibraries* LibrariesOf(const Drawing* drawing) { return drawing ? drawing->blockLibraries : nullptr; }

}  // namespace

void ReadIni(SrafInfo& sraf) {
  const IniKeys keys(kSection, "");
  double degrees = sraf.angle.Degrees();
  keys.ReadDouble("angle", degrees);
  // The angle travels as degrees in the ini file and is rebuilt from them, so any other form the
  // Angle held is derived again.
  sraf.angle = Angle(degrees, true);
  // Read directly rather than through IniKeys, so a missing key gives 0 instead of keeping the
  // current flag.
  sraf.rotateWithObject = static_cast<unsigned char>(Vexa::IniReadInt(kSection, "rotate_with_object", 0));
  keys.ReadDouble("origin_x", sraf.origin.x);
  keys.ReadDouble("origin_y", sraf.origin.y);
  keys.ReadPositiveDouble("dline", sraf.lineDistance);
  keys.ReadPositiveDouble("dx", sraf.dx);
  keys.ReadPositiveDouble("dy", sraf.dy);
  // Width and line type are read into copies of their current values and stored back with SetOwn,
  // because the fields hold them as properties.
  double width = *sraf.line.width.Value();
  keys.ReadDouble("line_width", width);
  sraf.line.width.SetOwn(width);
  char lineType = *sraf.line.lineType.Value();
  // The char instantiation of ReadInt cuts the integer read to a char.
  keys.ReadInt("line_type", lineType);
  sraf.line.lineType.SetOwn(lineType);
  keys.ReadDouble("symbol_factorX", sraf.symbol.scaleX);
  keys.ReadDouble("symbol_factorY", sraf.symbol.scaleY);
  double rotation = sraf.symbol.rotation.Degrees();
  keys.ReadDouble("symbol_rotation", rotation);
  sraf.symbol.rotation = Angle(rotation, true);

  // Read whole: a library's path may be longer than a plain string key.
  const std::string name = Vexa::IniReadWholeString(kSection, "symbol_name");
  // An empty name, or a record without a document to find libraries through, keeps whatever block
  // the symbol already has.
  if (name.empty() || !sraf.document) return;
  const size_t at = name.find('@');
  if (at == std::string::npos) {
    sraf.symbol.SetBlock(nullptr);
    return;
  }
  const std::string blockName = name.substr(0, at);
  const std::string file = name.substr(at + 1);
  BlockLibraries* libraries = LibrariesOf(sraf.document);
  // An empty part before '@' asks the libraries for no particular block name; an empty result or a
  // block not yet loaded leaves the symbol without one.
  XBlock* block =
      libraries ? libraries->FindOrLoadBlock(file.c_str(), blockName.empty() ? nullptr : blockName.c_str()) : nullptr;
  sraf.symbol.SetBlock(block && block->loaded ? block : nullptr);
}

void WriteIni(const SrafInfo& sraf) {
  const IniKeys keys(kSection, "");
  keys.WriteDouble("angle", sraf.angle.Degrees());
  keys.WriteInt("rotate_with_object", sraf.rotateWithObject);
  keys.WriteDouble("origin_x", sraf.origin.x);
  keys.WriteDouble("origin_y", sraf.origin.y);
  keys.WriteDouble("dline", sraf.lineDistance);
  keys.WriteDouble("dx", sraf.dx);
  keys.WriteDouble("dy", sraf.dy);
  keys.WriteDouble("line_width", *sraf.line.width.Value());
  keys.WriteInt("line_type", *sraf.line.lineType.Value());
  keys.WriteDouble("symbol_factorX", sraf.symbol.scaleX);
  keys.WriteDouble("symbol_factorY", sraf.symbol.scaleY);
  keys.WriteDouble("symbol_rotation", sraf.symbol.rotation.Degrees());

  // Only a library block read from its file can be found again by name.
  std::string name;
  const XBlock* block = sraf.symbol.Block();
  // LibraryFileName may return null, and then name stays empty, as it does for a block that is not
  // loaded.
  const BlockLibraries* libraries = block && block->loaded ? LibrariesOf(block->GetDrawing()) : nullptr;
  if (libraries)
    if (const char* file = libraries->LibraryFileName(*block)) name = std::string(block->name.CStr()) + "@" + file;
  keys.WriteString("symbol_name", name.c_str());
}

void WriteRecord(DwgFile& file, const SrafInfo& sraf) {
  // Both forms of the angle are written; ReadRecord takes them back together through
  // Angle::FromParts.
  file.WriteValue(sraf.angle.Degrees());
  file.WriteValue(sraf.angle.Radians());
  file.WriteValue(sraf.origin.x);
  file.WriteValue(sraf.origin.y);
  file.WriteValue(sraf.lineDistance);
  file.WriteValue(sraf.dx);
  file.WriteValue(sraf.dy);
  // Must match the number of WriteEmbedded calls below, since ReadRecord loops exactly this many
  // times.
  file.WriteValue(kObjectCount);
  WriteEmbedded(file, sraf.line);
  WriteEmbedded(file, sraf.symbol);
  file.WriteValue(sraf.rotateWithObject);
}

void ReadRecord(DwgFile& file, SrafInfo& sraf, long end) {
  const double degrees = file.ReadValue<double>();
  sraf.angle = Angle::FromParts(degrees, file.ReadValue<double>());
  sraf.origin.x = file.ReadValue<double>();
  sraf.origin.y = file.ReadValue<double>();
  sraf.lineDistance = file.ReadValue<double>();
  sraf.dx = file.ReadValue<double>();
  sraf.dy = file.ReadValue<double>();
  // A count of zero or below reads no objects; the loop then runs no times.
  const int8_t count = file.ReadValue<int8_t>();
  for (int i = 0; i < count; ++i) {
    const int16_t classId = file.ReadValue<int16_t>();
    const int32_t objectEnd = file.ReadValue<int32_t>();
    // An end outside the section would lose the rest of the file or go
    // back over what was read.
    if (objectEnd < file.Tell() || objectEnd > end) throw Vexa::EOFException();
    // A class other than DLine or DSymbol is read not at all.
    if (classId == DLine::ClassId)
      sraf.line.Read(file);
    else if (classId == DSymbol::ClassId)
      sraf.symbol.ReadInDrawing(file, sraf.document);
    // Every object ends with a seek to its declared end. This skips unknown classes and realigns
    // after a known reader that read less than its record.
    if (!file.Seek(objectEnd)) throw Vexa::EOFException();
  }
  // The embedded line and symbol always come out with Live cleared, whatever flags their records
  // carried.
  sraf.line.flags &= ~DObject::Live;
  sraf.symbol.flags &= ~DObject::Live;
  // A section that ends after the objects keeps the current rotateWithObject.
  if (file.Tell() < end) sraf.rotateWithObject = file.ReadValue<unsigned char>();
}

}  // namespace Info
