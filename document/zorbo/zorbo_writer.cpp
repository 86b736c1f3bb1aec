// Exporting a document as a zorbo drawing or symbol file.

#include <string>
#include <typeinfo>

#include "document/export_protection.h"
#include "document/vexa_doc.h"
#include "document/zorbo/zorbo_dwg_stream.h"
#include "document/zorbo/zorbo_exporter.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_ref_point.h"
#include "model/plain_file.h"
#include "model/vexa_string.h"
#include "platform/win/winuser.h"

namespace {

// The folder of path with its separator; empty for a bare name.
std::string FolderOf(const char* path) {
  // A null path counts as empty: "dir/x.PIC" gives "dir/", and "x.PIC" gives the empty string.
  const std::string text = path ? path : "";
  const size_t separator = text.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : text.substr(0, separator + 1);
}

// The point of the block's first saved reference point; (0, 0) without one.
VPt OwnReferencePoint(const XBlock& top) {
  // Members that are not live or are flagged NotSaved are passed over.
  for (Vexa::ListIterator<DObject> it(top.Members()); const DObject* member = it.Next();) {
    if (member->IsLive() && (member->flags & DObject::NotSaved) == 0 && typeid(*member) == typeid(DRefPoint))
      return static_cast<const DRefPoint*>(member)->point;
  }
  return VPt();
}

}  // namespace

// A symbol file starts with an 'X' record of its reference point and keeps its coordinates. A
// drawing starts with a 'Q' record of its sheet size and moves the sheet's lower left corner to
// the origin: extent (10, 20)-(110, 80) writes size (100, 60) and takes (10, 20) off every
// coordinate.
bool ZorboDwgStream::Write(const char* path, VexaDoc* doc) {
  if (!doc || !ExportAllowed(*doc)) return false;
  const XBlock* top = doc->OwnBlocks() ? doc->OwnBlocks()->First() : nullptr;
  if (!top) return false;
  Vexa::PlainFile file;
  if (!file.Create(path)) return false;
  zorbo::Exporter exporter(FolderOf(path));
  try {
    zorbo::Exporter::WriteVersion(file);
    VPt offset;
    if (IsSymbolFile()) {
      zorbo::Exporter::WritePointRecord(file, 'X', OwnReferencePoint(*top));
    } else {
      const BoundingBox& extent = top->extent;
      zorbo::Exporter::WritePointRecord(file, 'Q', VPt(extent.max.x - extent.min.x, extent.max.y - extent.min.y));
      offset = extent.min;
    }
    // A symbol file that cannot be written ends the export with false, before the end record.
    if (!exporter.WriteBodyAndSymbols(file, *top, offset)) return false;
    zorbo::Exporter::WriteEnd(file);
  } catch (const Vexa::WriteException&) {
    file.Close();
    throw;
  }
  return file.Close();
}
