/*
 * Builds a document in memory, fills it with groups, own blocks and objects, and writes it through
 * the native drawing stream. Groups are created and given values first and blocks second, so
 * everything exists before Join puts objects into groups. The sheet's objects then follow groups
 * in several ways: directly, through a symbol, through a hatch's template line, through a
 * dimension's text, and through the document's defaults. The document lives only for this call,
 * and the written file is what every sequence reopens.
 */
#include "fuzz/sequences/seed_drawing.h"

#include <memory>
#include <typeinfo>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/contour/contour_part.h"
#include "model/geometry_constants.h"
#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"

namespace sequences {
namespace {

// Property ids of the group values set below; ClickRow in popup_steps.cpp favours rows with these
// ids.
constexpr int16_t kVisibility = 11;
constexpr int16_t kColor = 10;
constexpr int16_t kFrozen = 12;
constexpr int16_t kWidth = 256;
constexpr int16_t kLineType = 257;

// The unique_ptr is moved into the block, and the pointer the block returns is cast back to T so
// callers can go on joining or adjusting the object.
template <class T>
T* Add(DBlock& block, std::unique_ptr<T> object) {
  return static_cast<T*>(block.Add(std::move(object)));
}

DLine* AddLine(DBlock& block, VPt a, VPt b) { return Add(block, std::make_unique<DLine>(a, b)); }

DSymbol* AddSymbol(DBlock& block, XBlock* placed, VPt at) {
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(placed);
  symbol->position = at;
  return Add(block, std::move(symbol));
}

// typeid of the reference gives the object's dynamic type, so a line joins as a DLine, not as a
// DObject.
void Join(DObject& object, Group* group) { object.AddToGroup(typeid(object), group, CurrentSupervisor()); }

}  // namespace

bool WriteSeedDrawing(const std::string& path) {
  VexaDoc doc(nullptr);
  IntXBlockList& own = doc.masterList.EnsureOwnLibrary();
  // The unnamed block is the sheet all later objects are added to, with a 200 by 100 extent.
  XBlock& sheet = *own.NewBlock(nullptr);
  sheet.extent = BoundingBox(VPt(0, 0), VPt(200, 100));

  // Each group is appended to the document's list as it is made, so the order is Stara, Rdeča,
  // Stran 2, Zamrznjena.
  auto group = [&doc](const char* name) {
    auto* made = new Group(name, 0);
    doc.groups.Append(made);
    return made;
  };
  Group* old = group("Stara");
  old->SetProperty(kColor, new int16_t(5), true);
  old->SetProperty(kWidth, new double(2.0), true);
  Group* red = group("Rdeča");
  red->SetProperty(kColor, new int16_t(1), true);
  red->SetProperty(kLineType, new char(2), true);
  red->SetProperty(kVisibility, new char(1), true);
  Group* page = group("Stran 2");
  Group* frozen = group("Zamrznjena");
  frozen->SetProperty(kFrozen, new char(0), true);
  frozen->SetProperty(kWidth, new double(0.5), true);

  // Blocks with reference points for the symbol command's handle.
  XBlock* sign = own.NewBlock("ZNAK");
  AddLine(*sign, VPt(0, 0), VPt(10, 0));
  Add(*sign, std::make_unique<DRefPoint>(VPt(1, 0)));
  Add(*sign, std::make_unique<DNode>(VPt(5, 2)));
  Add(*sign, std::make_unique<DRefPoint>(VPt(10, 0)));
  Join(*AddLine(*sign, VPt(0, 0), VPt(0, 6)), old);
  XBlock* window = own.NewBlock("OKNO");
  AddLine(*window, VPt(0, 0), VPt(8, 8));
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(4, 4);
  circle->radius = 3;
  circle->end = Angle360;
  Join(*Add(*window, std::move(circle)), red);
  own.NewBlock("PRAZEN");
  // One that nothing places yet: only a running command or a chooser
  // holds it, so that "Izloči" may take it.
  XBlock* screw = own.NewBlock("VIJAK");
  AddLine(*screw, VPt(0, 0), VPt(4, 4));
  Add(*screw, std::make_unique<DRefPoint>(VPt(0, 0)));
  Add(*screw, std::make_unique<DRefPoint>(VPt(4, 4)));

  // Lines in the groups, one holding its own colour although in a group.
  for (int i = 0; i < 4; ++i) {
    DLine* line = AddLine(sheet, VPt(20 + 30 * i, 80), VPt(40 + 30 * i, 70));
    if (i < 3) Join(*line, old);
    if (i > 1) Join(*line, red);
    if (i == 0) line->color.SetOwn(3);
  }
  Join(*AddLine(sheet, VPt(20, 60), VPt(60, 60)), page);
  Join(*AddLine(sheet, VPt(140, 60), VPt(180, 40)), frozen);
  // This line joins no group.
  AddLine(sheet, VPt(100, 50), VPt(130, 50));

  Join(*AddSymbol(sheet, sign, VPt(30, 30)), old);
  // The OKNO symbol is in no group, while the ZNAK symbol above is in Stara.
  AddSymbol(sheet, window, VPt(60, 30));

  // A hatch whose pattern places OKNO, and one of lines that follow a group.
  auto hatch = std::make_unique<DSraf>();
  for (const VPt& corner : {VPt(90, 10), VPt(130, 10), VPt(130, 40), VPt(90, 40)})
    hatch->contour.Append(std::make_unique<CPLine>(corner));
  auto pattern = std::make_unique<DSymbol>();
  pattern->SetBlock(window);
  hatch->SetFillType(DSraf::Symbols, std::move(pattern));
  hatch->xSpacing = 12;
  hatch->ySpacing = 12;
  Add(sheet, std::move(hatch));
  auto lined = std::make_unique<DSraf>();
  for (const VPt& corner : {VPt(140, 10), VPt(180, 10), VPt(180, 30), VPt(140, 30)})
    lined->contour.Append(std::make_unique<CPLine>(corner));
  auto templateLine = std::make_unique<DLine>(VPt(0, 0), VPt(1, 0));
  // The template line joins Stara before it is handed to the hatch, and the hatch itself joins
  // Stara as well.
  Join(*templateLine, old);
  lined->SetFillType(DSraf::Lines, std::move(templateLine));
  lined->ySpacing = 4;
  Join(*Add(sheet, std::move(lined)), old);

  auto dimension = std::make_unique<DDimension>();
  dimension->refPoint = VPt(20, 15);
  dimension->end2 = VPt(40, 0);
  dimension->text.text.Assign("40");
  dimension->text.height = 3;
  // The dimension's own text joins Rdeča separately from the dimension, so both follow that group.
  Join(dimension->text, red);
  Join(*Add(sheet, std::move(dimension)), red);

  auto text = std::make_unique<DText>();
  text->refPoint = VPt(150, 85);
  text->height = 5;
  text->text.Assign("Načrt");
  Join(*Add(sheet, std::move(text)), page);

  // The defaults that new objects take follow the groups too.
  Join(doc.defaultObject, old);
  Join(doc.srafInfo.line, red);

  // Returns false when no native stream is registered or when writing fails.
  DwgStream* stream = FindDwgStream(NativeDrawingStreamId);
  return stream && stream->Write(path.c_str(), &doc);
}

}  // namespace sequences
