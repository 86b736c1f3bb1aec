// A native drawing used as a block library: a symbol of the drawing names a
// block of the file, which is looked for in the blocks folder and read
// through the file's handler (the first block of the file for an empty
// name, else the block of that name). The drawing is then saved, with the
// stored copies of the library's blocks.
#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/drawn_drawing.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "platform/owl/doc_manager.h"

namespace fuzz {

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  WriteFile(InFolder("library.DFT"), input);
  auto* doc =
      dynamic_cast<VexaDoc*>(DocManager().CreateDoc(NativeDrawingTemplate(), nullptr, nullptr, owl::dtNewDoc));
  if (!doc) return;
  for (const char* name : {"", "VIJAK"}) doc->masterList.FindOrLoadBlock("library.DFT", name);
  DrawAndCheck(*doc);
  FindDwgStream(NativeDrawingStreamId)->Write(InFolder("saved.DFT").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
