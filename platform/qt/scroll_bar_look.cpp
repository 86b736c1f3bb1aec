// Scroll bar controls drawn and hit as the toolkit's own scroll bars (the
// bars of windows and lists): arrows, trough and thumb from its style.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

#include "platform/win/controls/controls.h"
#include "platform/win/wingdi.h"

namespace platform::controls {
namespace {

// The part drawn sunken for the pressed scroll code; any other code, including zero, presses
// nothing.
QStyle::SubControl PressedPart(UINT code) {
  switch (code) {
    case SB_LINEUP: return QStyle::SC_ScrollBarSubLine;
    case SB_LINEDOWN: return QStyle::SC_ScrollBarAddLine;
    case SB_PAGEUP: return QStyle::SC_ScrollBarSubPage;
    case SB_PAGEDOWN: return QStyle::SC_ScrollBarAddPage;
    case SB_THUMBTRACK: return QStyle::SC_ScrollBarSlider;
    default: return QStyle::SC_None;
  }
}

// One option serves painting, hit testing and geometry, so for a given look and size the drawn
// parts and the hit parts agree.
QStyleOptionSlider Option(const ScrollBarLook& look, SIZE size) {
  QStyleOptionSlider option;
  option.palette = QApplication::palette("QScrollBar");
  option.direction = Qt::LeftToRight;
  option.rect = QRect(0, 0, size.cx, size.cy);
  option.orientation = look.vertical ? Qt::Vertical : Qt::Horizontal;
  option.minimum = look.min;
  // A maximum below the minimum is raised to it, and the position is clamped into that range.
  option.maximum = std::max(look.maxPos, look.min);
  option.sliderPosition = option.sliderValue = std::clamp(look.pos, option.minimum, option.maximum);
  option.singleStep = 1;
  // A page of zero or less is taken as 1.
  option.pageStep = std::max(look.page, 1);
  option.subControls = QStyle::SC_All;
  option.state = QStyle::State_None;
  if (!look.vertical) option.state |= QStyle::State_Horizontal;
  // Nothing to scroll: the bar shows, greyed, as the toolkit's do.
  if (look.enabled && option.maximum > option.minimum) {
    option.state |= QStyle::State_Enabled;
  } else {
    // A disabled or empty bar takes the palette's disabled colours.
    option.palette.setCurrentColorGroup(QPalette::Disabled);
  }
  option.activeSubControls = PressedPart(look.pressed);
  if (option.activeSubControls != QStyle::SC_None) option.state |= QStyle::State_Sunken;
  return option;
}

// The extent along the bar as [start, end): QRect's bottom and right are inclusive, so e.g. top 16
// and height 20 give bottom 35 and the pair (16, 36).
std::pair<int, int> Along(const ScrollBarLook& look, const QRect& rect) {
  return look.vertical ? std::pair{rect.top(), rect.bottom() + 1} : std::pair{rect.left(), rect.right() + 1};
}

}  // namespace

// The point is in bar coordinates with the origin at its top-left; a point on no part gives None.
ScrollBarPart ScrollBarPartAt(const ScrollBarLook& look, SIZE size, POINT point) {
  const QStyleOptionSlider option = Option(look, size);
  switch (QApplication::style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(point.x, point.y))) {
    case QStyle::SC_ScrollBarSubLine: return ScrollBarPart::LineUp;
    case QStyle::SC_ScrollBarAddLine: return ScrollBarPart::LineDown;
    case QStyle::SC_ScrollBarSubPage: return ScrollBarPart::PageUp;
    case QStyle::SC_ScrollBarAddPage: return ScrollBarPart::PageDown;
    case QStyle::SC_ScrollBarSlider: return ScrollBarPart::Thumb;
    default: return ScrollBarPart::None;
  }
}

// The thumb's extent along the bar.
std::pair<int, int> ScrollBarThumb(const ScrollBarLook& look, SIZE size) {
  const QStyleOptionSlider option = Option(look, size);
  return Along(look, QApplication::style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider));
}

// The groove's extent along the bar, the space the thumb moves in.
std::pair<int, int> ScrollBarTrack(const ScrollBarLook& look, SIZE size) {
  const QStyleOptionSlider option = Option(look, size);
  return Along(look, QApplication::style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove));
}

void PaintScrollBar(HDC dc, const ScrollBarLook& look, SIZE size) {
  // A bar of no width or height draws nothing.
  if (size.cx <= 0 || size.cy <= 0) return;
  // Drawn by the style into a bitmap of the bar's size, then copied in.
  BITMAPINFO info{};
  info.bmiHeader.biWidth = size.cx;
  // A negative height makes the DIB top-down, so its rows run in the same order as the QImage over
  // them.
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return;
  {
    // The image wraps the DIB's bits at 4 bytes a pixel; the block ends the painter and image
    // before the bitmap is copied and deleted.
    QImage image(static_cast<uchar*>(bits), size.cx, size.cy, size.cx * 4, QImage::Format_RGB32);
    const QStyleOptionSlider option = Option(look, size);
    // The window colour goes under the style's drawing, as the background of the bar.
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter);
  }
  HDC memory = CreateCompatibleDC(dc);
  // The old bitmap is selected back before the memory DC and the bitmap are deleted.
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

}  // namespace platform::controls
