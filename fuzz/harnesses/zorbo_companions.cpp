// The companion files of a zorbo drawing: the input is the ".INF" text and
// also the binary ".LAY" beside a small drawing whose objects lie on
// layers 0, 1 and 512, opened as the File Open command opens it.
#include <cstdint>
#include <vector>

#include "document/doc_templates.h"
#include "document/dwg_stream.h"
#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"
#include "platform/owl/doc_manager.h"

namespace fuzz {

namespace {

// 'L' records on three layers, a text, then 'E'.
std::vector<unsigned char> Drawing() {
  std::vector<unsigned char> bytes;
  auto i16 = [&](int16_t v) {
    bytes.push_back(static_cast<unsigned char>(v & 0xFF));
    bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  };
  auto header = [&](int16_t layer, char type, unsigned char length) {
    i16(0), i16(1), i16(layer), i16(0);
    bytes.push_back(static_cast<unsigned char>(type));
    bytes.push_back(length);
  };
  for (const int16_t layer : {0, 1, 512}) {
    header(layer, 'L', 36);
    bytes.insert(bytes.end(), 32, 0);
    i16(1), i16(100);
  }
  header(1, 'd', 34);
  bytes.insert(bytes.end(), 32, 0);
  bytes.push_back('a'), bytes.push_back(0);
  header(0, 'E', 0);
  return bytes;
}

}  // namespace

void SetUp() {
  StartProgram();
  const std::vector<unsigned char> drawing = Drawing();
  WriteFile(InFolder("drawing.PIC"), drawing);
}

void Run(std::span<const unsigned char> input) {
  WriteFile(InFolder("drawing.INF"), input);
  WriteFile(InFolder("drawing.LAY"), input);
  auto* stream = dynamic_cast<TplDwgStream*>(FindDwgStream(ZorboDrawingStreamId));
  if (!stream) return;
  auto* doc =
      dynamic_cast<VexaDoc*>(DocManager().CreateDoc(stream->GetTemplate(), InFolder("drawing.PIC").c_str()));
  if (doc) DocManager().DeleteDoc(*doc);
}

}  // namespace fuzz
