/*
 * Reads a drawing file for a file dialog's preview and draws its first block into a 32-bit bitmap.
 * ReadPreviewDocument mutes the model's messages and the password prompt while the file is read.
 * PreviewBitmapSize turns the paper's extent into pixel sizes. The DrawingPreview constructor sets
 * up a view that maps that paper onto the bitmap. MakeBitmap makes the white bitmap, and Draw
 * paints into it within an element budget, so a caller can draw a first part now and the rest
 * later.
 */
#include "dialogs/drawing_preview.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "document/dwg_stream.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/library_password.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/model_messages.h"
#include "model/view/draw_env.h"
#include "platform/owl/dc.h"
#include "platform/vcl/graphics.h"

namespace {

constexpr double kMaxWidth = 800;
constexpr double kMaxHeight = 600;
// The device origin of the picture lies at its bottom, at most this far down.
constexpr int kMaxOriginY = 20000;

class SilentMessages final : public ModelMessageSink {
 public:
  void Show(const char*, const char*) override {}
};

// While a preview is read nothing asks or tells the user anything.
class QuietRead {
 public:
  // The constructor stores the sink and prompt that were installed before, and the destructor puts
  // them back in reverse order, so leaving the scope by return or by exception restores the
  // previous state.
  QuietRead() : messages_(SetModelMessageSink(&silent_)), prompt_(SetPasswordPrompt(nullptr)) {}
  ~QuietRead() {
    SetPasswordPrompt(prompt_);
    SetModelMessageSink(messages_);
  }
  QuietRead(const QuietRead&) = delete;
  QuietRead& operator=(const QuietRead&) = delete;

 private:
  SilentMessages silent_;
  ModelMessageSink* messages_;
  PasswordPrompt* prompt_;
};

// The first ordinary group: a drawing's first page.
Group* FirstPage(VexaDoc& doc) {
  for (Group* group = doc.groups.Head(); group; group = group->Next()) {
    if (group->Id() == 0) return group;
  }
  return nullptr;
}

}  // namespace

std::optional<PreviewSize> PreviewBitmapSize(const BoundingBox& paper) {
  const double w = paper.max.x - paper.min.x;
  const double h = paper.max.y - paper.min.y;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) return std::nullopt;
  double width = w, height = h;
  // Example: paper 1000 x 500 is wider than 800 and wider than high, so the picture is 800 x 400.
  // Paper 500 x 900 is higher than 600, so the width is 500 / 900 * 600 = 333.3, giving 333 x 600.
  // Paper 700 x 500 stays 700 x 500.
  if (w > kMaxWidth && w > h) {
    width = kMaxWidth;
    height = h / w * kMaxWidth;
  } else if (h > kMaxHeight) {
    width = w / h * kMaxHeight;
    height = kMaxHeight;
  }
  // A side that truncates below one pixel, such as 0.4, becomes 1.
  return PreviewSize{std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height))};
}

std::unique_ptr<VexaDoc> ReadPreviewDocument(TplDwgStream& stream, const std::string& path) {
  QuietRead quiet;
  try {
    auto doc = std::make_unique<VexaDoc>();
    doc->SetTemplate(stream.GetTemplate());
    // On a failed read the unique_ptr frees the half-read document and null is returned.
    if (!stream.Read(path.c_str(), doc.get())) return nullptr;
    return doc;
  } catch (...) {
    // Whatever a damaged file throws, the dialog goes on without a preview.
    return nullptr;
  }
}

XBlock* PreviewBlock(VexaDoc& doc) {
  const IntXBlockList* own = doc.OwnBlocks();
  return own ? own->First() : nullptr;
}

DrawingPreview::DrawingPreview(std::unique_ptr<VexaDoc> doc, XBlock& block, PreviewSize size)
    : doc_(std::move(doc)), block_(block), size_(size), view_(&block) {
  const BoundingBox& paper = block.extent;
  view_.SetSupervisor(CurrentSupervisor());
  view_.world = paper;
  view_.yDown = false;
  // Pixels per paper unit are taken from the width alone. PreviewBitmapSize keeps the proportion,
  // so the height fits the same scale up to truncation.
  view_.scale = size.width / (paper.max.x - paper.min.x);
  // The device origin sits at the bottom of the picture with y pointing up (yDown is false),
  // capped at kMaxOriginY.
  view_.origin = owl::TPoint(0, std::min(size.height, kMaxOriginY));
  // windowRect is the paper's corners mapped to device pixels: top-left from min x and max y,
  // bottom-right from max x and min y.
  const owl::TPoint topLeft = view_.WorldToScreen(VPt(paper.min.x, paper.max.y));
  const owl::TPoint bottomRight = view_.WorldToScreen(VPt(paper.max.x, paper.min.y));
  view_.windowRect = owl::TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  if (doc_->openInGroupView) view_.pageFilter = FirstPage(*doc_);
}

DrawingPreview::~DrawingPreview() = default;

bool DrawingPreview::MakeBitmap(vcl::TBitmap& bitmap) const {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = size_.width;
  // A negative height makes a top-down DIB, whose first row is the top of the picture.
  info.bmiHeader.biHeight = -size_.height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!handle) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, handle);
  // WHITENESS paints the whole bitmap white before the memory DC is released. The handle then
  // passes to the TBitmap.
  PatBlt(dc, 0, 0, size_.width, size_.height, WHITENESS);
  SelectObject(dc, previous);
  DeleteDC(dc);
  bitmap.Assign(handle, size_.width, size_.height);
  return true;
}

bool DrawingPreview::Draw(vcl::TBitmap& bitmap, int budget) {
  // An empty bitmap, for example after MakeBitmap failed, draws nothing and reports that nothing
  // stopped.
  if (bitmap.Empty()) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap.Handle());
  bool stopped = false;
  {
    // This scope ends the draw environment and the TDC wrapper before the original bitmap is
    // selected back and the DC is deleted.
    VirtCoordSystem identity;
    owl::TDC picture(dc);
    DrawEnv env(&view_, &picture, &identity, DrawMode::Normal);
    env.budget = budget;
    block_.Draw(env);
    // The last element may have used the budget up with nothing left after it.
    stopped = budget >= 0 && env.DrawLimitReached();
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  return stopped;
}
