// A DXF drawing opened as the File Open command opens it: the document
// manager creates the drawing of the DXF template and reads it through the
// template's handler. A drawing that opens is exported to DXF again and
// saved as a native drawing, as the user may do next, so that whatever the
// reader built must hold together. The sheet it opens on must be one a
// window can show, and the export must hold only numbers.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/drawn_drawing.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "platform/owl/doc_manager.h"

namespace fuzz {
namespace {

void Finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void CheckSheet(const VexaDoc& doc) {
  const XBlock* main = doc.OwnBlocks() ? doc.OwnBlocks()->First() : nullptr;
  if (!main) return;
  const BoundingBox& sheet = main->extent;
  for (const double v : {sheet.min.x, sheet.min.y, sheet.max.x, sheet.max.y, sheet.max.x - sheet.min.x,
                         sheet.max.y - sheet.min.y})
    if (!std::isfinite(v)) Finding("the drawing's sheet is not finite");
}

// Every real of the export (codes 10 to 59) reads as a finite number.
void CheckExport(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    int number = 0;
    std::from_chars(code.data() + code.find_first_not_of(' '), code.data() + code.size(), number);
    if (number < 10 || number > 59) continue;
    if (!value.empty() && value.back() == '\r') value.pop_back();
    double real = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), real);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(real))
      Finding("the DXF export holds a real that is no finite number");
  }
}

}  // namespace

void SetUp() { StartProgram(); }

void Run(std::span<const unsigned char> input) {
  const std::string path = InFolder("drawing.DXF");
  WriteFile(path, input);
  auto* stream = dynamic_cast<TplDwgStream*>(FindDwgStream(DxfStreamId));
  if (!stream) return;
  auto* doc = dynamic_cast<VexaDoc*>(DocManager().CreateDoc(stream->GetTemplate(), path.c_str()));
  if (!doc) return;
  CheckSheet(*doc);
  DrawAndCheck(*doc);
  const std::string out = InFolder("out");
  std::filesystem::create_directories(out);
  if (stream->Write((out + "/saved.DXF").c_str(), doc)) CheckExport(out + "/saved.DXF");
  FindDwgStream(NativeDrawingStreamId)->Write((out + "/saved.DFT").c_str(), doc);
  DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
