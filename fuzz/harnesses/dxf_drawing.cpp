// A DXF drawing opened as the File Open command opens it: the document
// manager creates the drawing of the DXF template and reads it through the
// template's handler. A drawing that opens is exported to DXF again and
// saved as a native drawing, as the user may do next, so that whatever the
// reader built must hold together.
#include <filesystem>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/drawn_drawing.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "platform/owl/doc_manager.h"

namespace fuzz {

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  const std::string path = InFolder("drawing.DXF");
  WriteFile(path, input);
  auto* stream = dynamic_cast<TplDwgStream*>(FindDwgStream(DxfStreamId));
  if (!stream) return;
  auto* doc = dynamic_cast<VexaDoc*>(DocManager().CreateDoc(stream->GetTemplate(), path.c_str()));
  if (!doc) return;
  DrawAndCheck(*doc);
  const std::string out = InFolder("out");
  std::filesystem::create_directories(out);
  stream->Write((out + "/saved.DXF").c_str(), doc);
  FindDwgStream(NativeDrawingStreamId)->Write((out + "/saved.DFT").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
