/*
 * Makes the clipboard metafile only when a program asks for it. At the copy, Take gathers the
 * picture frame, the records of the visible members and a separate Drawing holding copies of the
 * groups, palette and switches. The records are the copy's own block when one is passed, and are
 * written with MakeVisible otherwise. Render later reads the records into a new sheet of that
 * drawing and draws it. Render uses up the drawing on its first call for CF_ENHMETAFILE, so any
 * later call returns null.
 */
#include "shell/clipboard_picture.h"

#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/document/drawing.h"
#include "model/groups/group.h"
#include "model/properties/property_descriptor.h"
#include "shell/clipboard_block.h"
#include "shell/drawing_window.h"

namespace {

// A group with the name, id and values of another, owning its values.
Group* CopyOf(const Group& group) {
  auto* copy = new Group(group.Name().CStr(), group.Id());
  copy->SetSectionMark(group.SectionMark());
  for (const GrpPropertyItem& item : group.Properties()) {
    const PropertyDescriptor* kind = item.Kind();
    // A property whose kind is missing, or cannot make a new value, is left out of the copy.
    void* value = kind ? kind->NewValue() : nullptr;
    if (!value) continue;
    kind->CopyValue(value, item.Value());
    copy->SetProperty(item.Id(), value, true);
  }
  return copy;
}

}  // namespace

std::unique_ptr<ClipboardPicture> ClipboardPicture::Take(
    DrawingWindow& window, std::shared_ptr<const std::vector<unsigned char>> visibleMembers) {
  std::optional<PictureFrame> frame = PictureFrameOf(window, PictureUse::Clipboard);
  const Drawing* drawing = window.shownBlock ? window.shownBlock->GetDrawing() : nullptr;
  // No picture without a frame for the window or a drawing behind its shown block.
  if (!frame || !drawing) return nullptr;
  if (!visibleMembers) {
    auto records = std::make_shared<std::vector<unsigned char>>(clipboard_block::MakeVisible(*window.shownBlock));
    // MakeVisible gives an empty block past kMaxBytes, and then no picture is promised at all.
    if (records->empty()) return nullptr;
    visibleMembers = std::move(records);
  }
  return std::unique_ptr<ClipboardPicture>(
      new ClipboardPicture(std::move(*frame), std::move(visibleMembers), *drawing));
}

ClipboardPicture::ClipboardPicture(PictureFrame frame, std::shared_ptr<const std::vector<unsigned char>> records,
                                   const Drawing& drawing)
    : frame_(std::move(frame)), records_(std::move(records)), drawing_(std::make_unique<Drawing>()) {
  for (const Group* group = drawing.groups.Head(); group; group = group->Next())
    drawing_->groups.Append(CopyOf(*group));
  drawing_->palette = drawing.palette;
  drawing_->showConstAid = drawing.showConstAid;
  drawing_->showRefPoint = drawing.showRefPoint;
}

ClipboardPicture::~ClipboardPicture() = default;

HANDLE ClipboardPicture::Render(UINT format) {
  if (format != CF_ENHMETAFILE || !drawing_) return nullptr;
  // The objects come back in a drawing of their own, as a paste into it
  // would bring them, and go with it.
  const std::unique_ptr<Drawing> drawing = std::move(drawing_);
  const std::optional<clipboard_block::Areas> areas = clipboard_block::Check(*records_);
  // The sheet is a new block in the private drawing's own library, sized to the frame's sheet
  // below.
  XBlock* sheet = drawing->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  if (!areas || !sheet) return nullptr;
  sheet->extent = frame_.sheet;
  // Read errors are not reported here: the picture shows the objects read before the first bad
  // record.
  clipboard_block::ReadObjects(*areas, *sheet, [](DObject*, const BoundingBox&) {});
  records_.reset();
  return DrawPicture(frame_, *sheet, AppSupervisor::Instance(), nullptr);
}
