#include "document/sraf_info.h"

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

int32_t FileOffset(Vexa::UFile& file) {
  const long position = file.Tell();
  if (position < 0 || position > INT32_MAX) throw Vexa::WriteException();
  return static_cast<int32_t>(position);
}

void SeekForWrite(Vexa::UFile& file, long position) {
  if (!file.Seek(position)) throw Vexa::WriteException();
}

// One embedded object: class id, the end offset patched once the record
// stands, the record.
template <class Object>
void WriteEmbedded(DwgFile& file, const Object& object) {
  file.WriteValue(Object::ClassId);
  const long endPosition = file.Tell();
  file.WriteValue(int32_t{-1});
  object.Write(file);
  const int32_t end = FileOffset(file);
  SeekForWrite(file, endPosition);
  file.WriteValue(end);
  SeekForWrite(file, end);
}

BlockLibraries* LibrariesOf(const Drawing* drawing) { return drawing ? drawing->blockLibraries : nullptr; }

}  // namespace

SrafInfo::SrafInfo() {
  line.flags &= ~DObject::Live;
  symbol.flags &= ~DObject::Live;
}

void SrafInfo::ReadIni() {
  const IniKeys keys(kSection, "");
  double degrees = angle.Degrees();
  keys.ReadDouble("angle", degrees);
  angle = Angle(degrees, true);
  rotateWithObject = static_cast<unsigned char>(Vexa::IniReadInt(kSection, "rotate_with_object", 0));
  keys.ReadDouble("origin_x", origin.x);
  keys.ReadDouble("origin_y", origin.y);
  keys.ReadDouble("dline", lineDistance);
  keys.ReadDouble("dx", dx);
  keys.ReadDouble("dy", dy);
  double width = *line.width.Value();
  keys.ReadDouble("line_width", width);
  line.width.SetOwn(width);
  char lineType = *line.lineType.Value();
  keys.ReadInt("line_type", lineType);
  line.lineType.SetOwn(lineType);
  keys.ReadDouble("symbol_factorX", symbol.scaleX);
  keys.ReadDouble("symbol_factorY", symbol.scaleY);
  double rotation = symbol.rotation.Degrees();
  keys.ReadDouble("symbol_rotation", rotation);
  symbol.rotation = Angle(rotation, true);

  char name[Vexa::IniStringSize];
  keys.ReadString("symbol_name", name);
  if (name[0] == '\0' || !document) return;
  char* at = std::strchr(name, '@');
  if (!at) {
    symbol.SetBlock(nullptr);
    return;
  }
  *at = '\0';
  const char* file = at + 1;
  BlockLibraries* libraries = LibrariesOf(document);
  XBlock* block = libraries ? libraries->FindOrLoadBlock(file, name[0] ? name : nullptr) : nullptr;
  symbol.SetBlock(block && block->loaded ? block : nullptr);
}

void SrafInfo::WriteIni() const {
  const IniKeys keys(kSection, "");
  keys.WriteDouble("angle", angle.Degrees());
  keys.WriteInt("rotate_with_object", rotateWithObject);
  keys.WriteDouble("origin_x", origin.x);
  keys.WriteDouble("origin_y", origin.y);
  keys.WriteDouble("dline", lineDistance);
  keys.WriteDouble("dx", dx);
  keys.WriteDouble("dy", dy);
  keys.WriteDouble("line_width", *line.width.Value());
  keys.WriteInt("line_type", *line.lineType.Value());
  keys.WriteDouble("symbol_factorX", symbol.scaleX);
  keys.WriteDouble("symbol_factorY", symbol.scaleY);
  keys.WriteDouble("symbol_rotation", symbol.rotation.Degrees());

  // Only a library block read from its file can be found again by name.
  std::string name;
  const XBlock* block = symbol.Block();
  const BlockLibraries* libraries = block && block->loaded ? LibrariesOf(block->GetDrawing()) : nullptr;
  if (libraries)
    if (const char* file = libraries->LibraryFileName(*block)) name = std::string(block->name.CStr()) + "@" + file;
  keys.WriteString("symbol_name", name.c_str());
}

void SrafInfo::Write(DwgFile& file) const {
  file.WriteValue(angle.Degrees());
  file.WriteValue(angle.Radians());
  file.WriteValue(origin.x);
  file.WriteValue(origin.y);
  file.WriteValue(lineDistance);
  file.WriteValue(dx);
  file.WriteValue(dy);
  file.WriteValue(kObjectCount);
  WriteEmbedded(file, line);
  WriteEmbedded(file, symbol);
  file.WriteValue(rotateWithObject);
}

void SrafInfo::Read(DwgFile& file, long end) {
  const double degrees = file.ReadValue<double>();
  angle = Angle::FromParts(degrees, file.ReadValue<double>());
  origin.x = file.ReadValue<double>();
  origin.y = file.ReadValue<double>();
  lineDistance = file.ReadValue<double>();
  dx = file.ReadValue<double>();
  dy = file.ReadValue<double>();
  const int8_t count = file.ReadValue<int8_t>();
  for (int i = 0; i < count; ++i) {
    const int16_t classId = file.ReadValue<int16_t>();
    const int32_t objectEnd = file.ReadValue<int32_t>();
    // An end outside the section would lose the rest of the file or go
    // back over what was read.
    if (objectEnd < file.Tell() || objectEnd > end) throw Vexa::EOFException();
    if (classId == DLine::ClassId)
      line.Read(file);
    else if (classId == DSymbol::ClassId)
      symbol.ReadInDrawing(file, document);
    if (!file.Seek(objectEnd)) throw Vexa::EOFException();
  }
  line.flags &= ~DObject::Live;
  symbol.flags &= ~DObject::Live;
  if (file.Tell() < end) rotateWithObject = file.ReadValue<unsigned char>();
}

}  // namespace Info
