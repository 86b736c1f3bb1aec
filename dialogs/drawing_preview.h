#pragma once
// The drawing behind a file dialog's preview: a file read quietly into a
// document of its own, the size of its picture, and the picture drawn with
// a budget of elements (the rest when the user asks for it).

#include <memory>
#include <optional>
#include <string>

#include "model/bounding_box.h"
#include "model/view/drawing_view.h"

class TplDwgStream;
class VexaDoc;
class XBlock;

namespace vcl {
class TBitmap;
}

struct PreviewSize {
  int width = 0;
  int height = 0;
  bool operator==(const PreviewSize&) const = default;
};

// The picture of a paper of w x h millimetres, one pixel a millimetre:
// wider than 800 and wider than high: 800 wide; else higher than 600: 600
// high; the other side in proportion, cut to whole pixels, at least one.
// None for a paper without a finite size above zero.
std::optional<PreviewSize> PreviewBitmapSize(const BoundingBox& paper);

// Reads the file at path through the stream into a new document that
// belongs to no document manager (no autosave, no messages of its own),
// with the model's messages and the password prompt off. Null when the
// read fails or throws.
std::unique_ptr<VexaDoc> ReadPreviewDocument(TplDwgStream& stream, const std::string& path);

// The first block of the drawing, which the drawing window shows.
XBlock* PreviewBlock(VexaDoc& doc);

// A read drawing and the view its picture is drawn through.
class DrawingPreview {
 public:
  // size: the picture's, from PreviewBitmapSize of the block's paper. A
  // drawing saved to open in page view shows its first page only.
  DrawingPreview(std::unique_ptr<VexaDoc> doc, XBlock& block, PreviewSize size);
  ~DrawingPreview();
  DrawingPreview(const DrawingPreview&) = delete;
  DrawingPreview& operator=(const DrawingPreview&) = delete;

  static constexpr int kElementBudget = 200;

  // Draws into the bitmap (of the preview's size) until `budget` elements
  // are drawn (-1: all); true when that stopped it before the end.
  bool Draw(vcl::TBitmap& bitmap, int budget);
  // A white bitmap of the preview's size; false when none could be made.
  bool MakeBitmap(vcl::TBitmap& bitmap) const;

 private:
  std::unique_ptr<VexaDoc> doc_;
  XBlock& block_;
  PreviewSize size_;
  DrawingView view_;
};
