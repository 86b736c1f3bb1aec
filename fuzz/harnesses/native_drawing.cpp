// A native drawing (".DFT") opened as the File Open command opens it: the
// document manager creates the drawing of the template and reads it through
// the template's handler. A drawing that opens is saved again, as the user
// may do next, so that whatever the reader built must hold together.
#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/drawn_drawing.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "platform/owl/doc_manager.h"

namespace fuzz {

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  const std::string path = InFolder("drawing.DFT");
  WriteFile(path, input);
  auto* doc = dynamic_cast<VexaDoc*>(DocManager().CreateDoc(NativeDrawingTemplate(), path.c_str()));
  if (!doc) return;
  DrawAndCheck(*doc);
  FindDwgStream(NativeDrawingStreamId)->Write(InFolder("saved.DFT").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
