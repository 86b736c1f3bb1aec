// Writes seed inputs for the harnesses that the tests' fixtures do not
// give: drawings with something of every kind the native file holds, a
// drawing that uses a library, a protected drawing, and the clipboard block
// of a copy. Run by hand when a format changes:
//   fuzz_make_seeds OUTDIR     (then minimise into fuzz/corpus, see tools/fuzz.sh)
// It also writes, under OUTDIR/findings, the drawings small to store but
// nested thousands deep or expanding to millions of objects that are kept
// in fuzz/findings.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/program.h"
#include "model/blocks/block_header_area.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/memory_record.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/palette/color_item.h"
#include "platform/owl/doc_manager.h"

namespace {

VexaDoc* NewDrawing() {
  return dynamic_cast<VexaDoc*>(
      fuzz::DocManager().CreateDoc(NativeDrawingTemplate(), nullptr, nullptr, owl::dtNewDoc));
}

XBlock* AddScrew(VexaDoc& doc) {
  XBlock* screw = doc.OwnBlocks()->NewBlock("VIJAK");
  screw->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 10)));
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(0, 5);
  circle->radius = 2;
  screw->Add(std::move(circle));
  screw->Add(std::make_unique<DRefPoint>(VPt(0.5, 0.5)));
  return screw;
}

// Something of every kind: palette, groups, a block placed by a symbol, a
// nested block, an ellipse, reference points and nodes.
VexaDoc* Varied() {
  VexaDoc* doc = NewDrawing();
  doc->title.Assign("vzorec");
  doc->palette.Append(ColorItem(RGB(250, 128, 0), "oranžna"));
  doc->groups.Append(new Group("Osi", 0));
  doc->groups.Append(new Group("Kote", 7));
  XBlock* screw = AddScrew(*doc);
  XBlock* top = doc->OwnBlocks()->First();
  top->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 10)));
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = VPt(4, 4);
  ellipse->a = 3;
  ellipse->b = 1;
  top->Add(std::move(ellipse));
  auto symbol = std::make_unique<DSymbol>();
  symbol->position = VPt(20, 20);
  symbol->SetBlock(screw);
  top->Add(std::move(symbol));
  auto nested = std::make_unique<DBlock>();
  nested->Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 2)));
  nested->Add(std::make_unique<DNode>(VPt(3, 3)));
  top->Add(std::move(nested));
  top->Add(std::make_unique<DRefPoint>(VPt(7, 7)));
  return doc;
}

// A line and a block's line following the colour and width of the group
// "Stara", which the paste harness gives its drawing too.
VexaDoc* GroupValues() {
  VexaDoc* doc = NewDrawing();
  auto* old = new Group("Stara");
  old->SetProperty(10, new int16_t(5), true);
  old->SetProperty(256, new double(2.0), true);
  doc->groups.Append(old);
  XBlock* top = doc->OwnBlocks()->First();
  auto* line = static_cast<DLine*>(top->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 10))));
  auto block = std::make_unique<DBlock>();
  auto* member = static_cast<DLine*>(block->Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 2))));
  top->Add(std::move(block));
  for (DLine* follower : {line, member}) follower->AddToGroup(typeid(DLine), old, CurrentSupervisor());
  return doc;
}

// Blocks B0 to B(levels - 1), the last holding a line, every other placing
// the next fanOut times; the top block places B0.
VexaDoc* Chain(int levels, int fanOut) {
  VexaDoc* doc = NewDrawing();
  XBlock* next = nullptr;
  for (int level = levels - 1; level >= 0; --level) {
    XBlock* block = doc->OwnBlocks()->NewBlock(("B" + std::to_string(level)).c_str());
    if (!next) block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
    for (int i = 0; next && i < fanOut; ++i) {
      auto symbol = std::make_unique<DSymbol>();
      symbol->SetBlock(next);
      symbol->position = VPt(2.0 * i, 0);
      block->Add(std::move(symbol));
    }
    next = block;
  }
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(next);
  doc->OwnBlocks()->First()->Add(std::move(symbol));
  return doc;
}

void Save(VexaDoc& doc, const std::string& path) {
  if (!FindDwgStream(NativeDrawingStreamId)->Write(path.c_str(), &doc)) std::fprintf(stderr, "not written: %s\n", path.c_str());
}

// The private clipboard block of a copy of the top block.
void SaveCopy(VexaDoc& doc, const std::string& path) {
  XBlock* top = doc.OwnBlocks()->First();
  BlockHeaderArea headers;
  std::vector<unsigned char> data;
  Vexa::MemoryWriter out(data);
  out.headerArea = &headers;
  top->Store(out);
  std::vector<unsigned char> block;
  Vexa::MemoryWriter whole(block);
  const uint32_t header = 28 + static_cast<uint32_t>(headers.Bytes().size());
  whole.WriteValue<uint32_t>(header + static_cast<uint32_t>(data.size()));
  whole.WriteValue<uint32_t>(header);
  whole.WriteValue<uint32_t>(static_cast<uint32_t>(data.size()));
  whole.WriteValue<double>(top->extent.max.x);
  whole.WriteValue<double>(top->extent.max.y);
  block.insert(block.end(), headers.Bytes().begin(), headers.Bytes().end());
  block.insert(block.end(), data.begin(), data.end());
  fuzz::WriteFile(path, block);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  for (const char* folder : {"native_drawing", "block_library", "paste"})
    std::filesystem::create_directories(out + "/" + folder);
  fuzz::StartProgram();

  VexaDoc* varied = Varied();
  Save(*varied, out + "/native_drawing/varied.DFT");
  Save(*varied, out + "/block_library/varied.DFT");
  SaveCopy(*varied, out + "/paste/varied.clip");

  // A drawing whose symbol places a block of a library file.
  Save(*varied, fuzz::InFolder("library.DFT"));
  VexaDoc* user = NewDrawing();
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(user->masterList.FindOrLoadBlock("library.DFT", "VIJAK"));
  user->OwnBlocks()->First()->Add(std::move(symbol));
  Save(*user, out + "/native_drawing/uses_library.DFT");
  SaveCopy(*user, out + "/paste/library_symbol.clip");

  SaveCopy(*GroupValues(), out + "/paste/group_values.clip");

  VexaDoc* locked = Varied();
  locked->isProtected = 1;
  locked->password.Assign("\x12\x34");
  Save(*locked, out + "/native_drawing/protected.DFT");
  Save(*locked, out + "/block_library/protected.DFT");

  const std::string findings = out + "/findings";
  for (const char* folder : {"native_drawing", "paste"}) std::filesystem::create_directories(findings + "/" + folder);
  // Already 1 500 levels took far longer to draw than a second.
  Save(*Chain(1500, 1), findings + "/native_drawing/hang-1500-blocks-each-placing-the-next.DFT");
  Save(*Chain(25, 2), findings + "/native_drawing/hang-25-blocks-each-placing-the-next-twice.DFT");
  SaveCopy(*Chain(25, 2), findings + "/paste/hang-25-blocks-each-placing-the-next-twice.clip");
  fuzz::EndProgram();
  return 0;
}
