#include "commands/inverted_layer.h"

#include <algorithm>
#include <cstring>

#include "model/objects/d_object.h"
#include "model/objects/display_list.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/win/inverted_change.h"

namespace {

// A bitmap side beyond any screen's, and a bitmap size a preview may take.
constexpr int kMaxSide = 1 << 15;
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// The window's view onto a part of its device plane: the same scale and
// the same objects' looks, the part's top-left corner at device (0, 0) and
// the part as its world rectangle, which lines clip to and conics step
// over like the window's own.
class AreaView : public DrawingView {
 public:
  AreaView(DrawingView& window, const owl::TRect& area) : window_(window) {
    SetSupervisor(window.GetSupervisor());
    SetPalette(window.GetPalette());
    zoomValid = window.zoomValid;
    pageFilter = window.pageFilter;
    shownBlock = window.shownBlock;
    coordSystem = window.coordSystem;
    scale = window.scale;
    yDown = window.yDown;
    displaySwitch[0] = window.displaySwitch[0];
    displaySwitch[1] = window.displaySwitch[1];
    windowRect = owl::TRect(0, 0, area.Width(), area.Height());
    // World x at device x: (x - origin x) / scale + world min x; the
    // part's left edge becomes the minimum, its bottom edge the origin.
    const double left = (area.left - window.origin.x) / scale;
    const double right = (area.right - window.origin.x) / scale;
    const double up = (window.origin.y - area.top) / scale, down = (window.origin.y - area.bottom) / scale;
    const double top = yDown ? -up : up, bottom = yDown ? -down : down;
    world = BoundingBox(VPt(window.world.min.x + left, window.world.min.y + std::min(top, bottom)),
                        VPt(window.world.min.x + right, window.world.min.y + std::max(top, bottom)));
    origin = owl::TPoint(0, yDown ? 0 : area.Height());
  }

  const owl::TColor* SelectionColor() const override { return window_.SelectionColor(); }
  owl::TColor PlainColor() const override { return window_.PlainColor(); }
  Info::DefaultsRecords Defaults() override { return window_.Defaults(); }

 private:
  DrawingView& window_;
};

owl::TRect Intersection(const owl::TRect& a, const owl::TRect& b) {
  return owl::TRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom));
}

// The smallest rectangle holding both; an empty one holds nothing.
owl::TRect Union(const owl::TRect& a, const owl::TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return owl::TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom));
}

}  // namespace

// A bitmap a layer gave back, black but for its inked part.
struct InvertedLayer::Spare {
  std::unique_ptr<owl::TBitmap> bitmap;
  std::unique_ptr<owl::TMemoryDC> dc;
  uint32_t* bits = nullptr;
  owl::TRect inked;
};

// The bitmaps of the layers that ended, the last given back first: every
// move and rotate draws into bitmaps of the window's size or four times
// it, which would be faulted in and cleared afresh for each command.
// Reached from the program's thread only, and never destroyed, so that
// no bitmap outlives the drawing code at exit.
std::vector<InvertedLayer::Spare>& InvertedLayer::Spares() {
  static auto* spares = new std::vector<Spare>;
  return *spares;
}

InvertedLayer::InvertedLayer() = default;

InvertedLayer::~InvertedLayer() { Clear(); }

void InvertedLayer::Clear() {
  if (bitmap_) {
    std::vector<Spare>& spares = Spares();
    if (spares.size() == kSpares) spares.erase(spares.begin());
    spares.push_back(Spare{std::move(bitmap_), std::move(dc_), bits_, inked_});
  }
  dc_.reset();
  bitmap_.reset();
  bits_ = nullptr;
  area_ = inked_ = owl::TRect();
}

bool InvertedLayer::TakeSpare(int width, int height) {
  std::vector<Spare>& spares = Spares();
  for (auto it = spares.rbegin(); it != spares.rend(); ++it) {
    if (it->bitmap->Width() != width || it->bitmap->Height() != height) continue;
    bitmap_ = std::move(it->bitmap);
    dc_ = std::move(it->dc);
    bits_ = it->bits;
    inked_ = it->inked;
    spares.erase(std::next(it).base());
    return true;
  }
  return false;
}

bool InvertedLayer::CanHold(const owl::TRect& area) {
  const int64_t width = int64_t{area.right} - area.left, height = int64_t{area.bottom} - area.top;
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

bool InvertedLayer::Prepare(const owl::TRect& area) {
  if (!CanHold(area)) {
    Clear();
    return false;
  }
  const int width = area.Width(), height = area.Height();
  // A moving preview renders again and again at one size: the bitmap stays.
  if (!bitmap_ || bitmap_->Width() != width || bitmap_->Height() != height) {
    Clear();
  }
  if (!bitmap_ && !TakeSpare(width, height)) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!handle || !bits) {
      if (handle) DeleteObject(handle);
      return false;
    }
    bitmap_ = std::make_unique<owl::TBitmap>(handle, owl::AutoDelete::Yes);
    dc_ = std::make_unique<owl::TMemoryDC>(*bitmap_);
    bits_ = static_cast<uint32_t*>(bits);
    inked_ = owl::TRect(0, 0, width, height);
  }
  // Only what the last picture inked is not black.
  const owl::TRect inked = Intersection(inked_, owl::TRect(0, 0, width, height));
  for (int y = inked.top; y < inked.bottom; ++y)
    std::memset(bits_ + static_cast<size_t>(y) * static_cast<size_t>(width) + inked.left, 0,
                sizeof(uint32_t) * static_cast<size_t>(inked.Width()));
  area_ = area;
  return true;
}

template <class Draw>
void InvertedLayer::Ink(Draw draw) {
  const int previous = dc_->SetROP2(R2_NOT);
  draw();
  dc_->SetROP2(previous);
  inked_ = InkedPart();
}

bool InvertedLayer::Render(DrawingView& view, const owl::TRect& area, const DisplayList& objects) {
  if (!Prepare(area)) return false;
  AreaView areaView(view, area);
  DrawEnv env(&areaView, &*dc_, &areaView.coordSystem, DrawMode::Normal);
  Ink([&] { objects.DrawObjects(env); });
  return true;
}

bool InvertedLayer::RenderClient(DrawingView& view, const owl::TRect& client, const DisplayList& objects) {
  if (!Prepare(owl::TRect(0, 0, client.Width(), client.Height()))) return false;
  DrawEnv env(&view, &*dc_, &view.coordSystem, DrawMode::Normal);
  Ink([&] { objects.DrawObjects(env); });
  return true;
}

owl::TRect InvertedLayer::InkedPart() const {
  const int width = area_.Width(), height = area_.Height();
  owl::TRect inked(width, height, 0, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = bits_ + static_cast<size_t>(y) * static_cast<size_t>(width);
    int first = 0;
    while (first < width && !(row[first] & 0xFFFFFF)) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (!(row[last] & 0xFFFFFF)) --last;
    inked.left = std::min(inked.left, first);
    inked.right = std::max(inked.right, last + 1);
    inked.top = std::min<int>(inked.top, y);
    inked.bottom = y + 1;
  }
  return inked;
}

bool InvertedLayer::Covers(const owl::TRect& client, const owl::TPoint& offset) const {
  if (!IsRendered()) return false;
  const owl::TRect needed = client.OffsetBy(-offset.x, -offset.y);
  return needed.left >= area_.left && needed.top >= area_.top && needed.right <= area_.right &&
         needed.bottom <= area_.bottom;
}

void InvertedLayer::Invert(owl::TDC& dc, const owl::TRect& client, const owl::TPoint& offset) const {
  if (!IsRendered() || inked_.IsEmpty()) return;
  // The inked part where it shows on the window, in window coordinates.
  const owl::TRect shown = Intersection(inked_.OffsetBy(area_.left + offset.x, area_.top + offset.y), client);
  if (shown.IsEmpty()) return;
  dc.BitBlt(shown, *dc_, owl::TPoint(shown.left - offset.x - area_.left, shown.top - offset.y - area_.top),
            SRCINVERT);
}

void InvertedLayer::InvertInPlaceOf(owl::TDC& dc, const owl::TRect& client, InvertedLayer& shown) const {
  if (IsRendered() && shown.IsRendered() && area_ == shown.area_) {
    // Where either picture is inked; the rest of both is black.
    const owl::TRect both = Union(inked_, shown.inked_);
    if (both.IsEmpty()) return;
    if (InvertChange(dc.GetHDC(), both, shown.dc_->GetHDC(), dc_->GetHDC())) {
      shown.inked_ = owl::TRect();
      return;
    }
  }
  shown.Invert(dc, client, owl::TPoint(0, 0));
  Invert(dc, client, owl::TPoint(0, 0));
}
