#pragma once
// The handler of native drawings (".DFT") and templates (".TPL"): the file
// header and the document's numbered sections.

#include "document/dwg_stream.h"

class VexaDwgStream : public TplDwgStream {
 public:
  static constexpr int32_t Version = 0x00010003;

  using TplDwgStream::TplDwgStream;

  // The sections of the file in file order; false for a file that cannot be
  // opened or lacks the signature. A file that ends early throws
  // EOFException, the file closed.
  bool Read(const char* path, VexaDoc* doc) override;
  // Reads no library blocks yet: answers false, so that the copies stored
  // in the drawing are used.
  bool ReadBlocks(const char* path, int count, XBlock** blocks) override;
  // The header and the registered sections in the document's order; false
  // when the file cannot be created. A failed write throws WriteException,
  // the file closed.
  bool Write(const char* path, VexaDoc* doc) override;
};
