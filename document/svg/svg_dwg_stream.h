#pragma once
// The SVG handler: drawings are exported as SVG, never read. It writes its
// own files (the SVG, compressed to "<path>Z", and the stylesheet), and an
// export leaves the document bound to its drawing file, still modified.

#include <functional>

#include "document/dwg_stream.h"

class SVGDwgStream : public TplDwgStream {
 public:
  using TplDwgStream::TplDwgStream;

  // Asks for the drawing password (the scrambled form is passed); true
  // when the right one was entered. Installed by the dialogs; without it a
  // protected drawing is not exported.
  using PasswordCheck = std::function<bool(const char* scrambledPassword)>;
  static PasswordCheck& ProtectionCheck();

  bool Read(const char*, VexaDoc*) override { return false; }
  // The export; false when refused (a protected drawing) or when the
  // drawing has no sheet. Throws Vexa::WriteException when nothing could be
  // written.
  bool Write(const char* path, VexaDoc* doc) override;
  bool WritesOwnFiles() const override { return true; }
  bool IsExportOnly() const override { return true; }
};
