#pragma once
// The handler of native drawings (".DFT") and templates (".TPL"): a header
// of the signature and the version, then the document's numbered sections.
// As a block library, a native file lends its named blocks and its groups.

#include <cstdint>

#include "document/dwg_stream.h"

class DwgFile;

class VexaDwgStream : public TplDwgStream {
 public:
  // The version written.
  static constexpr int32_t Version = 0x00010003;

  using TplDwgStream::TplDwgStream;

  // The sections of the file in file order, unknown ones skipped; false for
  // a file that cannot be opened or lacks the signature. A file that ends
  // early, or whose blocks lost members, throws EOFException, the file
  // closed and the document keeping what was read.
  bool Read(const char* path, VexaDoc* doc) override;
  // Fills each requested block from the file's block of the same name (the
  // first requested block, when its name is empty, from every block of the
  // file), marks it loaded and takes its extent; adds the file's groups the
  // target drawing lacks, and records the file's protection in the library
  // of the first requested block. False when the file cannot be opened.
  bool ReadBlocks(const char* path, int count, XBlock** blocks) override;
  // The header and the document's sections in its order; false without a
  // document. A file that cannot be created throws WriteException with the
  // system's reason; a write that fails later tells the user, closes the
  // file and throws WriteException on.
  bool Write(const char* path, VexaDoc* doc) override;

 private:
  // The own blocks section of a library file into the requested blocks.
  static void ReadRequestedBlocks(DwgFile& file, long end, int count, XBlock** blocks);
};
