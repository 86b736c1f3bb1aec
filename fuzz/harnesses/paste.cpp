// A private clipboard block pasted into a drawing: the block's sizes are
// checked, the header area (the bodies of the blocks the copied symbols
// place) is taken as it is, and the object records of the data area are
// restored into the shown block through the paste command's reader, which
// stops at a record that ends early, and moved onto a page as a window
// showing that page moves them (records that name the group "Stara" follow
// its values and must let go of them). The drawing is then copied again
// and saved.
//
// Block: u32 total size, u32 header size, u32 data size, the sheet corner
// (two doubles), the header area up to the header size, the data area.
#include <cstdint>
#include <optional>
#include <vector>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/drawn_drawing.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "model/blocks/block_header_area.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/groups/group_list.h"
#include "model/memory_record.h"
#include "platform/owl/doc_manager.h"
#include "shell/clipboard_block.h"

namespace fuzz {
namespace {

void Paste(std::span<const unsigned char> block, XBlock& shown, Group* page) {
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(block);
  if (!areas) return;
  // The objects read before a damaged record stay pasted.
  clipboard_block::ReadObjects(*areas, shown, [page](DObject* object) { clipboard_block::MoveToPage(*object, page); });
}

// An ordinary group with a colour and a width, and the page pasted onto.
Group* AddGroups(Drawing& drawing) {
  auto* old = new Group("Stara");
  old->SetProperty(10, new int16_t(5), true);
  old->SetProperty(256, new double(2.0), true);
  drawing.groups.Append(old);
  auto* page = new Group("Stran 2");
  drawing.groups.Append(page);
  return page;
}

}  // namespace

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  auto* doc =
      dynamic_cast<VexaDoc*>(DocManager().CreateDoc(NativeDrawingTemplate(), nullptr, nullptr, owl::dtNewDoc));
  if (!doc) return;
  XBlock& shown = *doc->OwnBlocks()->First();
  Paste(input, shown, AddGroups(*doc));
  DrawAndCheck(*doc);

  BlockHeaderArea headers;
  std::vector<unsigned char> copy;
  Vexa::MemoryWriter out(copy);
  out.headerArea = &headers;
  shown.Store(out);
  FindDwgStream(NativeDrawingStreamId)->Write(InFolder("saved.DFT").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
