/*
 * Holds the per-run state of an SVG export. It resolves palette colours, with the symbol-body
 * override taking precedence, builds document-unique ids, and keeps one SymbolBody per block and
 * colour pair. Bodies live in a vector and are indexed by a map, so they are written in the order
 * they were first met.
 */
#include "document/svg/export_context.h"

#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/objects/d_object.h"

namespace svg {

ExportContext::ExportContext(const Drawing& drawingToWrite, Sink& out, std::string folder)
    : drawing(drawingToWrite), sink(out), templateFolder(std::move(folder)) {}

owl::TColor ExportContext::PaletteColor(int index) const {
  const ColorPalette& palette = drawing.palette;
  // An index of -1, which means no colour, also falls here and gives black.
  if (index < 0 || index >= palette.Count()) return owl::TColor(0, 0, 0);
  return palette[static_cast<short>(index)].Color;
}

int16_t ExportContext::ObjectColorIndex(const DObject& object) const {
  // Inside a symbol body every object takes the body's colour. An object without a colour value
  // gives -1, which PaletteColor turns into black.
  if (colorOverride != -1) return colorOverride;
  const int16_t* value = object.color.Value();
  return value ? *value : -1;
}

owl::TColor ExportContext::ObjectColor(const DObject& object) const {
  return PaletteColor(ObjectColorIndex(object));
}

void ExportContext::Point(const VPt& p, char separator) {
  sink.Number(X(p));
  sink << separator;
  sink.Number(Y(p));
}

std::string ExportContext::UniqueId(const char* prefix, const char* name) {
  std::string base(prefix);
  for (const char* c = name ? name : ""; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-';
    base += plain ? static_cast<char>(u) : '_';
  }
  std::string id = base;
  // The base is tried first, then "-1", "-2" and so on until one is unused. For example, prefix
  // "sym_" and name "Door 1" give "sym_Door_1", and a second use gives "sym_Door_1-1". A null name
  // gives the prefix alone.
  for (int n = 1; !ids_.insert(id).second; ++n) id = base + '-' + std::to_string(n);
  return id;
}

SymbolBody& ExportContext::Body(const XBlock* block, int16_t color) {
  const auto key = std::make_pair(block, color);
  // block must not be null, since its name builds the id. Because push_back can move the vector, a
  // reference from an earlier call may not survive a later call that adds a body.
  if (auto found = bodyIndex_.find(key); found != bodyIndex_.end()) return bodies_[found->second];
  SymbolBody body;
  body.block = block;
  body.color = color;
  body.id = UniqueId("sym_", block->name.CStr());
  bodyIndex_.emplace(key, bodies_.size());
  bodies_.push_back(std::move(body));
  return bodies_.back();
}

}  // namespace svg
