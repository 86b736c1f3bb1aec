/*
 * Opens the file at its host path inside a unique_ptr that closes it on every way out, then hands
 * the open file and the document to the DXF reader or writer. Writing also checks that export is
 * allowed before the file is touched.
 */
#include "document/dxf/dxf_dwg_stream.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "document/dxf/dxf_left_out.h"
#include "document/dxf/dxf_reader.h"
#include "document/dxf/dxf_writer.h"
#include "document/export_protection.h"
#include "document/vexa_doc.h"
#include "model/file_exceptions.h"
#include "model/vexa_string.h"
#include "platform/win/paths.h"
#include "platform/win/winuser.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const char* path, const char* mode) { return File(std::fopen(platform::HostPath(path).c_str(), mode)); }

}  // namespace

bool DXFDwgStream::Read(const char* path, VexaDoc* doc) {
  if (!doc || !path) return false;
  const File file = OpenFile(path, "rb");
  if (!file) return false;
  // The reader's outcome is not returned, so true means only that a document was given and the
  // file opened; problems met while reading reach the caller only as exceptions.
  DxfReader(file.get(), *doc).Read();
  return true;
}

bool DXFDwgStream::Write(const char* path, VexaDoc* doc) {
  if (!doc || !path) return false;
  // The check comes before opening because "wb" truncates: a refused export leaves an existing
  // file as it was.
  if (!ExportAllowed(*doc)) return false;
  File file = OpenFile(path, "wb");
  // Unlike Read, a file that cannot be opened for writing is an error and not a false result.
  if (!file) throw Vexa::WriteException(errno);
  DxfWriter(file.get(), *doc).Write();
  // The pointer is released so the closer does not close the file a second time; buffered output
  // is flushed here, so a failed flush throws with its errno.
  if (std::fclose(file.release()) != 0) throw Vexa::WriteException(errno);
  return true;
}

std::string DXFDwgStream::LeftOut(const VexaDoc& doc) const { return DxfLeftOut(doc); }
