// A private clipboard block pasted into a drawing: the block's sizes are
// checked, the header area (the bodies of the blocks the copied symbols
// place) is taken as it is, and the object records of the data area are
// restored into the shown block, as the paste command does. A record that
// ends early reports EOFException, which the paste catches. The drawing is
// then copied again and saved.
//
// Block: u32 total size, u32 header size, u32 data size, the sheet corner
// (two doubles), the header area up to the header size, the data area.
#include <cstdint>
#include <vector>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "model/blocks/block_header_area.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/file_exceptions.h"
#include "model/memory_record.h"
#include "platform/owl/doc_manager.h"

namespace fuzz {
namespace {

constexpr size_t kSizesEnd = 12;
constexpr size_t kHeaderAreaStart = kSizesEnd + 2 * sizeof(double);

uint32_t SizeAt(std::span<const unsigned char> block, size_t at) {
  Vexa::MemoryReader in(block.data() + at, 4);
  return in.ReadValue<uint32_t>();
}

void Paste(std::span<const unsigned char> block, XBlock& shown) {
  if (block.size() < kHeaderAreaStart) return;
  const uint64_t total = SizeAt(block, 0);
  const uint64_t header = SizeAt(block, 4);
  const uint64_t data = SizeAt(block, 8);
  if (total > block.size() || header + data != total || header < kHeaderAreaStart) return;

  const BlockHeaderArea area(std::vector<unsigned char>(block.begin() + kHeaderAreaStart, block.begin() + header));
  Vexa::MemoryReader in(block.data() + header, data);
  in.headerArea = &area;
  try {
    shown.Restore(in);
  } catch (const Vexa::EOFException&) {
    // The objects read before the end stay pasted.
  }
}

}  // namespace

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  auto* doc =
      dynamic_cast<VexaDoc*>(DocManager().CreateDoc(NativeDrawingTemplate(), nullptr, nullptr, owl::dtNewDoc));
  if (!doc) return;
  XBlock& shown = *doc->OwnBlocks()->First();
  Paste(input, shown);

  BlockHeaderArea headers;
  std::vector<unsigned char> copy;
  Vexa::MemoryWriter out(copy);
  out.headerArea = &headers;
  shown.Store(out);
  FindDwgStream(NativeDrawingStreamId)->Write(InFolder("saved.DFT").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
