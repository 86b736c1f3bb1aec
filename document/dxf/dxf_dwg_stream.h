#pragma once
// The handler of ASCII DXF drawings (".DXF"): reads a drawing from a DXF
// file and exports a drawing as one. DXF blocks are not lent as library
// blocks.

#include "document/dwg_stream.h"

class DXFDwgStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;

  // False without a document or when the file cannot be opened. A binary
  // DXF, and a file without any DXF section, is refused with
  // RefusedFileException; a file that ends before its EOF pair keeps what
  // was read and throws EOFException.
  bool Read(const char* path, VexaDoc* doc) override;
  // Reads no blocks: true only when none were asked for.
  bool ReadBlocks(const char*, int count, XBlock**) override { return count == 0; }
  bool Write(const char* path, VexaDoc* doc) override;
  std::string LeftOut(const VexaDoc& doc) const override;
};
