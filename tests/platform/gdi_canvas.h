#pragma once
// A small memory DC on a white bitmap for pixel tests, and pictures of it:
// one string per row, '.' white, '#' black, 'o' any other colour.

#include <string>
#include <vector>

#include "platform/win/wingdi.h"

namespace gdi_test {

using Picture = std::vector<std::string>;

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  Picture Draw() const {
    Picture rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) {
        const COLORREF c = At(x, y);
        row += c == RGB(255, 255, 255) ? '.' : c == 0 ? '#' : 'o';
      }
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) all.push_back(At(x, y));
    }
    return all;
  }

  // Fills every pixel with a different colour, so that any change shows.
  void Scramble() {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) SetPixel(dc_, x, y, RGB(x * 37 + y, y * 53 + x, (x ^ y) * 11));
    }
  }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// Selects a GDI object for the lifetime of the guard and deletes it after.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

// Deletes a region at the end of a test.
struct Rgn {
  explicit Rgn(HRGN h) : handle(h) {}
  ~Rgn() { DeleteObject(handle); }
  operator HRGN() const { return handle; }
  HRGN handle;
};

}  // namespace gdi_test
