#pragma once
// The handlers of the exchange formats: zorbo drawings and symbols, DXF and
// SVG. Their templates exist so that the file dialogs offer the formats;
// until the formats are read and written, the handlers refuse.

#include "document/dwg_stream.h"
#include "document/zorbo/zorbo_dwg_stream.h"

class DXFDwgStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;
  bool Read(const char*, VexaDoc*) override { return false; }
  // Reads no blocks: true only when none were asked for.
  bool ReadBlocks(const char*, int count, XBlock**) override { return count == 0; }
  bool Write(const char*, VexaDoc*) override { return false; }
};

// Write only.
class SVGDwgStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;
  bool Read(const char*, VexaDoc*) override { return false; }
  bool Write(const char*, VexaDoc*) override { return false; }
};
