// The file and memory records of a symbol.
#include <cstring>

#include "model/blocks/block_header_area.h"
#include "model/blocks/block_libraries.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/d_symbol.h"

namespace {

// Writes x before y; ReadPoint reads them back in the same order for both file and memory records.
template <class Out>
void WritePoint(Out& out, const VPt& p) {
  out.WriteValue(p.x);
  out.WriteValue(p.y);
}

template <class In>
VPt ReadPoint(In& in) {
  // Separate statements fix x before y; reading both inside the VPt call would leave their order
  // unspecified.
  const double x = in.template ReadValue<double>();
  const double y = in.template ReadValue<double>();
  return VPt(x, y);
}

// The bytes StoreSize counts for one string: a 16-bit length and its characters, with no
// terminator. A null text counts as empty.
size_t StringSize(const char* text) { return sizeof(int16_t) + (text ? std::strlen(text) : 0); }

// Walks the owner chain upward from block itself and returns the first XBlock, or null when none
// encloses it.
const XBlock* NearestXBlock(const DBlock* block) {
  for (; block; block = block->Owner())
    if (const auto* named = dynamic_cast<const XBlock*>(block)) return named;
  return nullptr;
}

}  // namespace

// File record: the base object, a flag byte (1 for an internal block), the library file for
// external links only, the name, position, base, rotation in degrees and in radians, then both
// scales. ReadInDrawing reads in this exact order.
void DSymbol::Write(DwgFile& file) const {
  DObject::Write(file);
  const Link link = CurrentLink();
  file.WriteValue(static_cast<unsigned char>(link.internal ? 1 : 0));
  if (!link.internal) file.WriteString(link.file);
  file.WriteString(link.name);
  WritePoint(file, position);
  WritePoint(file, base);
  file.WriteValue(rotation.Degrees());
  file.WriteValue(rotation.Radians());
  file.WriteValue(scaleX);
  file.WriteValue(scaleY);
}

int DSymbol::Read(DwgFile& file) { return ReadInDrawing(file, GetDrawing()); }

// Returns 0 only when the base object fails. The link is made last, once every field is read, in
// the drawing given.
int DSymbol::ReadInDrawing(DwgFile& file, Drawing* drawing) {
  if (!DObject::Read(file)) return 0;
  const bool internal = file.ReadValue<unsigned char>() != 0;
  Vexa::String library;
  if (!internal) file.ReadString(library);
  Vexa::String name;
  file.ReadString(name);
  position = ReadPoint(file);
  base = ReadPoint(file);
  const double degrees = file.ReadValue<double>();
  const double radians = file.ReadValue<double>();
  rotation = Angle::FromParts(degrees, radians);
  scaleX = file.ReadValue<double>();
  scaleY = file.ReadValue<double>();
  LinkTo(drawing, internal, library, name);
  return 1;
}

// Must match Store byte for byte. The seven doubles are position (2), base (2), rotation in
// radians (1) and the scales (2).
void DSymbol::StoreSize(size_t& size) const {
  const Link link = CurrentLink();
  size += CommonStoreSize() + sizeof(unsigned char) + (link.internal ? 0 : StringSize(link.file)) +
          StringSize(link.name) + 7 * sizeof(double);
}

void DSymbol::Store(Vexa::MemoryWriter& out) const {
  StoreCommon(out);
  const Link link = CurrentLink();
  out.WriteValue(static_cast<unsigned char>(link.internal ? 1 : 0));
  if (!link.internal) out.WriteString(link.file);
  out.WriteString(link.name);
  WritePoint(out, position);
  WritePoint(out, base);
  out.WriteValue(rotation.Radians());
  out.WriteValue(scaleX);
  out.WriteValue(scaleY);
  // Hands a named internal block to the writer's header area, where RebuildOwnBlock later looks
  // its body up by name.
  if (block_ && link.internal && !block_->name.IsEmpty() && out.headerArea) out.headerArea->Add(*block_);
}

int DSymbol::Restore(Vexa::MemoryReader& in) {
  RestoreCommon(in);
  const bool internal = in.ReadValue<unsigned char>() != 0;
  Vexa::String library;
  if (!internal) in.ReadString(library);
  Vexa::String name;
  in.ReadString(name);
  position = ReadPoint(in);
  base = ReadPoint(in);
  rotation = Angle(in.ReadValue<double>(), false);
  scaleX = in.ReadValue<double>();
  scaleY = in.ReadValue<double>();

  Drawing* drawing = GetDrawing();
  LinkTo(drawing, internal, library, name);
  // Done when LinkTo already found the block or no name was stored. An external block that cannot
  // be loaded leaves the symbol without a block, yet it still counts as restored.
  if (block_ || name.IsEmpty()) return 1;
  if (!internal) {
    BlockLibraries* libraries = drawing ? drawing->blockLibraries : nullptr;
    if (XBlock* loaded = libraries ? libraries->FindOrLoadBlock(library.CStr(), name.CStr()) : nullptr)
      SetBlock(loaded);
    return 1;
  }
  return RebuildOwnBlock(in, name) ? 1 : 0;
}

// Returns true and leaves the symbol without a block when no body was stored, no XBlock with a
// drawing encloses the symbol, or the libraries add no block. It returns false only when the body
// fails to restore.
bool DSymbol::RebuildOwnBlock(const Vexa::MemoryReader& in, const Vexa::String& name) {
  size_t size = 0;
  const unsigned char* body = in.headerArea ? in.headerArea->FindBody(name.CStr(), size) : nullptr;
  const XBlock* home = NearestXBlock(Owner());
  if (!body || !home || !home->GetDrawing()) return true;
  BlockLibraries* libraries = home->GetDrawing()->blockLibraries;
  XBlock* rebuilt = libraries ? libraries->AddOwnBlock(name.CStr()) : nullptr;
  if (!rebuilt) return true;
  rebuilt->extent = home->extent;
  SetBlock(rebuilt);
  // The block is in the drawing before its body is read, so a body that
  // places it again finds it instead of rebuilding it once more.
  Vexa::MemoryReader bodyIn(body, size);
  // The body reader shares the outer reader's header area, nesting and numbers, so blocks placed
  // inside the body resolve against the same records.
  bodyIn.headerArea = in.headerArea;
  bodyIn.nesting = in.nesting;
  bodyIn.numbers = in.numbers;
  // A body that stopped at a class of no object leaves the block cut
  // short: the symbol is not read whole.
  return rebuilt->Restore(bodyIn) != 0;
}
