#pragma once
// Drawings small to store whose paint is long: hatches whose pattern
// blocks hold hatches, many placements of a block of many lines, long lines
// placed many times, and the files that hold them.

#include <memory>
#include <string>

#include "annotation/hatch/d_sraf.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/contour/contour_part.h"
#include "model/document/drawing.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"

namespace test_costly {

// The drawing's top block, on an A4 sheet lying.
inline XBlock& TopOf(Drawing& drawing) {
  IntXBlockList& own = drawing.masterList.EnsureOwnLibrary();
  if (own.Count() == 0) own.NewBlock(nullptr)->extent = BoundingBox(VPt(0, 0), VPt(297, 210));
  return *own.First();
}

inline XBlock& NewBlock(Drawing& drawing, const std::string& name) {
  TopOf(drawing);
  return *drawing.masterList.EnsureOwnLibrary().NewBlock(name.c_str());
}

// A hatch of the rectangle filled with symbols of the block, spacing apart.
inline std::unique_ptr<DSraf> SymbolHatch(const BoundingBox& area, XBlock& block, double spacing) {
  auto hatch = std::make_unique<DSraf>();
  for (const VPt corner : {area.min, VPt(area.max.x, area.min.y), area.max, VPt(area.min.x, area.max.y)})
    hatch->contour.Append(std::make_unique<ContourPart>(corner));
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(&block);
  hatch->SetFillType(DSraf::Symbols, std::move(symbol));
  hatch->xSpacing = hatch->ySpacing = spacing;
  return hatch;
}

inline void Place(DBlock& into, XBlock& block, const VPt& at) {
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(&block);
  symbol->position = at;
  into.Add(std::move(symbol));
}

// A block of lines, each a tenth of a millimetre below the one before.
inline XBlock& LinesBlock(Drawing& drawing, const std::string& name, int lines, double length) {
  XBlock& block = NewBlock(drawing, name);
  for (int i = 0; i < lines; ++i) block.Add(std::make_unique<DLine>(VPt(0, 0.1 * i), VPt(length, 0.1 * i)));
  return block;
}

// A hatch of 500 x 500 cells over most of the sheet, whose pattern block
// holds a hatch of 77 lines: two objects.
inline void HatchOfHatches(Drawing& drawing) {
  XBlock& inner = NewBlock(drawing, "P");
  auto hatch = std::make_unique<DSraf>();
  for (const VPt corner : {VPt(0, 0), VPt(19, 0), VPt(19, 19), VPt(0, 19)})
    hatch->contour.Append(std::make_unique<ContourPart>(corner));
  hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
  hatch->ySpacing = 0.25;
  inner.Add(std::move(hatch));
  TopOf(drawing).Add(SymbolHatch(BoundingBox(VPt(40, 5), VPt(239.5, 204.5)), inner, 0.4));
}

// hatches hatches side by side, each of 500 x 500 cells of a block of
// lines lines.
inline void HatchesOfALinesBlock(Drawing& drawing, int hatches, int lines) {
  XBlock& block = LinesBlock(drawing, "L", lines, 0.3);
  for (int i = 0; i < hatches; ++i) {
    const double x = 20.0 * i;
    TopOf(drawing).Add(SymbolHatch(BoundingBox(VPt(x, 0), VPt(x + 199.5, 199.5)), block, 0.4));
  }
}

// levels blocks, each holding a hatch of cells of the next; the last holds
// a line, the top block a hatch of the first.
inline void NestedHatches(Drawing& drawing, int levels) {
  XBlock* next = &LinesBlock(drawing, "H" + std::to_string(levels), 1, 1);
  for (int level = levels - 1; level >= 0; --level) {
    XBlock& block = NewBlock(drawing, "H" + std::to_string(level));
    block.Add(SymbolHatch(BoundingBox(VPt(0, 0), VPt(10, 10)), *next, 1));
    next = &block;
  }
  TopOf(drawing).Add(SymbolHatch(BoundingBox(VPt(0, 0), VPt(200, 200)), *next, 2));
}

// symbols placements of a block of lines lines across the sheet, and
// points reference points beside them.
inline void ManySymbols(Drawing& drawing, int symbols, int lines, int points) {
  XBlock& block = LinesBlock(drawing, "S", lines, 280);
  XBlock& top = TopOf(drawing);
  const int rows = symbols / 100 + 1;
  for (int i = 0; i < symbols; ++i) Place(top, block, VPt(0.01 * (i % 100), 100.0 * (i / 100) / rows));
  for (int i = 0; i < points; ++i) top.Add(std::make_unique<DRefPoint>(VPt(0.01 * i, 1)));
}

// A DXF file: inserts inserts of a block of lines lines, each across the
// sheet.
inline std::string DxfInsertsOfLongLines(int inserts, int lines) {
  std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nLONG\n";
  for (int i = 0; i < lines; ++i) {
    const std::string y = std::to_string(i % 200);
    text += "0\nLINE\n10\n0\n20\n" + y + "\n11\n290\n21\n" + std::to_string(200 - i % 200) + "\n";
  }
  text += "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < inserts; ++i) text += "0\nINSERT\n2\nLONG\n10\n" + std::to_string(i % 7) + "\n20\n0\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// A DXF chain levels deep: the sheet holds a line and an insert of
// D(levels - 1), each D(k) a line and an insert of D(k - 1), D0 a line.
inline std::string DxfChain(int levels) {
  std::string text = "0\nSECTION\n2\nBLOCKS\n";
  for (int k = 0; k < levels; ++k) {
    text += "0\nBLOCK\n2\nD" + std::to_string(k) + "\n0\nLINE\n10\n0\n20\n" + std::to_string(k) +
            "\n11\n10\n21\n" + std::to_string(k) + "\n";
    if (k > 0) text += "0\nINSERT\n2\nD" + std::to_string(k - 1) + "\n10\n0\n20\n0\n";
    text += "0\nENDBLK\n";
  }
  text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n" + std::to_string(levels) + "\n11\n10\n21\n" +
          std::to_string(levels) + "\n0\nINSERT\n2\nD" + std::to_string(levels - 1) + "\n10\n0\n20\n0\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace test_costly
