#pragma once
// File-format handlers. Every format the program opens or saves has one
// handler, identified by a 16-bit stream id; a document reads and writes
// through the handler of its document template, and block libraries reach
// the handler of their file by its id.
//
// Handlers enter the registry when constructed and leave it when
// destroyed; the registry keeps registration order, and of several handlers
// with one id the first registered is the one found.

#include <cstdint>
#include <string>

#include "model/assoc_list.h"
#include "model/blocks/block_file_reader.h"
#include "model/list.h"

namespace owl {
class TDocTemplate;
}
class VexaDoc;
class XBlock;

// Stream ids.
inline constexpr int16_t NativeDrawingStreamId = 256;   // ".DFT"
inline constexpr int16_t ZorboDrawingStreamId = 257;    // ".PIC"
inline constexpr int16_t ZorboSymbolStreamId = 258;     // ".SYB"
inline constexpr int16_t NativeTemplateStreamId = 259;  // ".TPL"
inline constexpr int16_t DxfStreamId = 260;             // ".DXF"
inline constexpr int16_t SvgStreamId = 274;             // ".SVG"

class DwgStream : public Vexa::ListNode<DwgStream>, public BlockFileReader {
 public:
  // Appends the handler to the registry.
  explicit DwgStream(int16_t id);
  // Leaves the registry.
  ~DwgStream() override;
  DwgStream(const DwgStream&) = delete;
  DwgStream& operator=(const DwgStream&) = delete;

  int16_t StreamId() const { return id_; }
  int16_t Key() const { return id_; }

  // Reads the whole file at path (a program path) into doc. The base does
  // nothing and answers true.
  virtual bool Read(const char* path, VexaDoc* doc);
  // Fills the count given blocks from the named blocks of the file. The
  // base does nothing and answers true.
  bool ReadBlocks(const char* path, int count, XBlock** blocks) override;
  // Writes the whole of doc to the file at path. The base does nothing and
  // answers true.
  virtual bool Write(const char* path, VexaDoc* doc);
  // A handler that writes its own files gets the final path, not a
  // temporary one, and no backup is made.
  virtual bool WritesOwnFiles() const { return false; }
  // What writing doc in this format leaves out of it, named for the user;
  // empty when the file keeps the whole drawing.
  virtual std::string LeftOut(const VexaDoc& /*doc*/) const { return {}; }
  // An export: the document keeps its own file, template and modified flag.
  virtual bool IsExportOnly() const { return false; }

 private:
  int16_t id_;
};

// A handler bound to the document template it serves: the base of every
// concrete handler.
class TplDwgStream : public DwgStream {
 public:
  TplDwgStream(int16_t id, owl::TDocTemplate* tpl) : DwgStream(id), template_(tpl) {}

  owl::TDocTemplate* GetTemplate() const { return template_; }

  // The first registered handler bound to tpl; null when none is.
  static TplDwgStream* FindForTemplate(const owl::TDocTemplate* tpl);

 private:
  owl::TDocTemplate* template_;
};

// The handlers in registration order (not owned).
using DwgStreamRegistry = Vexa::AssocList<int16_t, DwgStream>;
DwgStreamRegistry& DwgStreams();

// The first registered handler with the id, or null.
DwgStream* FindDwgStream(int16_t id);
