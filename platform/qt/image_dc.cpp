/*
 * Makes an HDC that draws straight into a QImage. CreateImageDC brings the image to a 32-bit
 * format and wraps it in a raster surface whose Target reads the image's bits and size afresh on
 * each call, so a resized image is still drawn whole. ScreenCaps reports the primary screen's size
 * and resolution as the device caps.
 */
#include "platform/qt/image_dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "platform/win/gdi/bitmap_surface.h"
#include "platform/win/gdi/device_context.h"

namespace platform {
namespace {

class ImageSurface final : public gdi::RasterSurface {
 public:
  explicit ImageSurface(QImage* image) : image_(image) {}
  gdi::DeviceCaps Caps() const override { return gdi::ScreenCaps(); }
  std::optional<gdi::PixelBuffer> DirectPixels() override { return Target(); }

 protected:
  gdi::PixelBuffer Target() override {
    gdi::PixelBuffer pixels;
    if (image_->isNull()) return pixels;
    pixels.top = reinterpret_cast<uint32_t*>(image_->bits());
    pixels.width = image_->width();
    pixels.height = image_->height();
    // bytesPerLine counts bytes and a 32-bit pixel takes four, so 4096 bytes per line is a stride
    // of 1024 pixels.
    pixels.stride = image_->bytesPerLine() / 4;
    pixels.alpha = 0xFF000000;
    return pixels;
  }

 private:
  QImage* image_;
};

bool IsOpaque32(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

HDC CreateImageDC(QImage* image) {
  if (!image) return nullptr;
  // A null image is not converted; Target then gives an empty buffer.
  if (!image->isNull() && !IsOpaque32(image->format())) *image = image->convertToFormat(QImage::Format_RGB32);
  return gdi::CreateSurfaceDC(std::make_unique<ImageSurface>(image));
}

}  // namespace platform

namespace gdi {

DeviceCaps ScreenCaps() {
  // These values are kept when there is no primary screen.
  DeviceCaps caps{1024, 768, 96, 96};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    caps.horzRes = screen->geometry().width();
    caps.vertRes = screen->geometry().height();
    caps.logPixelsX = qRound(screen->logicalDotsPerInchX());
    caps.logPixelsY = qRound(screen->logicalDotsPerInchY());
  }
  return caps;
}

}  // namespace gdi
