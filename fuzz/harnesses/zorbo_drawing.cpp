// A zorbo drawing (".PIC") opened as the File Open command opens it, with a
// symbol file of the same bytes beside it that its symbols may name ("S"),
// so that symbol files load while the drawing is read and may place
// themselves. A drawing that opens is exported again in the same format.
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
  const std::string path = InFolder("drawing.PIC");
  WriteFile(path, input);
  WriteFile(InFolder("S.SYB"), input);
  auto* stream = dynamic_cast<TplDwgStream*>(FindDwgStream(ZorboDrawingStreamId));
  if (!stream) return;
  auto* doc = dynamic_cast<VexaDoc*>(DocManager().CreateDoc(stream->GetTemplate(), path.c_str()));
  if (!doc) return;
  DrawAndCheck(*doc);
  const std::string out = InFolder("out");
  std::filesystem::create_directories(out);
  stream->Write((out + "/saved.PIC").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
