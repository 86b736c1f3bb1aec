#include "document/svg/svg_walk.h"

#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/svg/export_context.h"
#include "document/svg/svg_hatch.h"
#include "document/svg/svg_shapes.h"
#include "document/svg/svg_texts.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/virt_coord_system.h"

namespace svg {
namespace {

// Adds the blocks that the symbols among block's members (nested blocks
// included) place.
void PlacedBlocks(const DBlock& block, std::vector<const DBlock*>& pending) {
  for (const DObject* object = block.First(); object; object = object->Next()) {
    if (const DBlock* nested = object->AsBlock())
      PlacedBlocks(*nested, pending);
    else if (const auto* symbol = dynamic_cast<const DSymbol*>(object); symbol && symbol->Block())
      pending.push_back(symbol->Block());
    else if (const auto* hatch = dynamic_cast<const DSraf*>(object))
      if (const auto* templ = dynamic_cast<const DSymbol*>(hatch->Template()); templ && templ->Block())
        pending.push_back(templ->Block());
  }
}

// Whether from places target, directly or through other symbols.
bool Reaches(const DBlock* from, const DBlock* target) {
  std::unordered_set<const DBlock*> seen;
  std::vector<const DBlock*> pending{from};
  while (!pending.empty()) {
    const DBlock* block = pending.back();
    pending.pop_back();
    if (block == target) return true;
    if (seen.insert(block).second) PlacedBlocks(*block, pending);
  }
  return false;
}

void WriteObject(ExportContext& ctx, const DObject& object) {
  const std::type_info& type = typeid(object);
  if (type == typeid(DLine))
    WriteLine(ctx, static_cast<const DLine&>(object));
  else if (type == typeid(DCircle))
    WriteCircle(ctx, static_cast<const DCircle&>(object));
  else if (type == typeid(DEllipse))
    WriteEllipse(ctx, static_cast<const DEllipse&>(object));
  else if (type == typeid(DText))
    WriteText(ctx, static_cast<const DText&>(object));
  else if (type == typeid(DDimension))
    WriteDimension(ctx, static_cast<const DDimension&>(object));
  else if (type == typeid(DSymbol))
    WriteSymbolUse(ctx, static_cast<const DSymbol&>(object));
  else if (type == typeid(DSraf))
    WriteHatch(ctx, static_cast<const DSraf&>(object));
}

// The body of a symbol: its block's objects in block coordinates, drawn in
// the body's colour.
void DefineBody(ExportContext& ctx, size_t index) {
  SymbolBody& body = ctx.Bodies()[index];
  body.defined = true;
  const std::string id = body.id;
  const XBlock* block = body.block;
  const int16_t color = body.color;
  const VPt savedOrigin = ctx.origin;
  const int16_t savedColor = ctx.colorOverride;
  const Group* savedPage = ctx.page;
  const XBlock* savedDefining = ctx.defining;
  ctx.origin = VPt(0, 0);
  ctx.colorOverride = color;
  ctx.page = nullptr;
  ctx.defining = block;
  ctx.sink << "<g id='" << id << "'>\n";
  WriteBlockObjects(ctx, *block);
  ctx.sink << "</g>\n";
  ctx.origin = savedOrigin;
  ctx.colorOverride = savedColor;
  ctx.page = savedPage;
  ctx.defining = savedDefining;
}

}  // namespace

void WriteBlockObjects(ExportContext& ctx, const DBlock& block) {
  for (const DObject* object = block.First(); object; object = object->Next()) {
    if (!object->IsLive() || (object->flags & DObject::NotSaved)) continue;
    const DBlock* nested = object->AsBlock();
    if (ctx.page && !nested && !object->Groups().Contains(ctx.page)) continue;
    if (nested) {
      WriteBlockObjects(ctx, *nested);
      continue;
    }
    // As the screen shows it: the effective visibility.
    if (!object->IsVisible()) continue;
    WriteObject(ctx, *object);
  }
}

void WriteSymbolUse(ExportContext& ctx, const DSymbol& symbol) {
  const XBlock* block = symbol.Block();
  if (!block) return;
  // A body that placed itself, directly or through others, would never end.
  if (ctx.defining && Reaches(block, ctx.defining)) return;
  const int16_t color = ctx.ObjectColorIndex(symbol);
  const std::string id = ctx.Body(block, color).id;
  // The symbol maps block coordinates b into the drawing by cs; the body is
  // written as (b.x, -b.y), the drawing as (x - origin.x, -(y - origin.y)).
  const VirtCoordSystem cs = symbol.ComposeCoordSystem(VirtCoordSystem());
  const auto mapped = [&](double x, double y) { return cs.Transform(VPt(x, -y)); };
  const VPt o = mapped(0, 0), ex = mapped(1, 0), ey = mapped(0, 1);
  Sink& out = ctx.sink;
  out << "<use xlink:href='#" << id << "' transform='matrix(";
  out.Number(ex.x - o.x, 6) << ',';
  out.Number(-(ex.y - o.y), 6) << ',';
  out.Number(ey.x - o.x, 6) << ',';
  out.Number(-(ey.y - o.y), 6) << ',';
  ctx.Point(o, ',');
  out << ")'/>\n";
}

void WritePageContent(ExportContext& ctx, const DBlock& block) {
  ctx.colorOverride = -1;
  WriteBlockObjects(ctx, block);
  bool open = false;
  // Bodies met while defining others are appended and defined in turn.
  for (size_t i = 0; i < ctx.Bodies().size(); ++i) {
    if (ctx.Bodies()[i].defined) continue;
    if (!open) ctx.sink << "<defs>\n";
    open = true;
    DefineBody(ctx, i);
  }
  if (open) ctx.sink << "</defs>\n";
}

}  // namespace svg
