#pragma once
// The SVG handler: drawings are exported as SVG, never read. It writes its
// own files (the SVG, its compressed copy "<path>Z", and the stylesheet), and an
// export leaves the document bound to its drawing file, still modified.

#include "document/dwg_stream.h"

class SVGDwgStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;

  bool Read(const char*, VexaDoc*) override { return false; }
  // The export; false when refused (a protected drawing) or when the
  // drawing has no sheet. Throws Vexa::WriteException when nothing could be
  // written.
  bool Write(const char* path, VexaDoc* doc) override;
  bool WritesOwnFiles() const override { return true; }
  bool IsExportOnly() const override { return true; }
};
