#pragma once
// Colours, fonts and pictures of the form library.

#include <memory>
#include <string>

#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace vcl {

// A colour: 0x00BBGGRR, or a system colour as 0x80000000 | COLOR_ index.
using TColor = DWORD;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBtnFace = 0x80000000 | 15;
constexpr TColor clBtnShadow = 0x80000000 | 16;
constexpr TColor clBtnHighlight = 0x80000000 | 20;
constexpr TColor clWindow = 0x80000000 | 5;
constexpr TColor clWindowText = 0x80000000 | 8;
constexpr TColor clHighlight = 0x80000000 | 13;
constexpr TColor clHighlightText = 0x80000000 | 14;
constexpr TColor clGrayText = 0x80000000 | 17;
constexpr TColor clInfoBk = 0x80000000 | 24;

// The RGB value of a colour.
COLORREF ColorToRGB(TColor color);
// The colour of a layout identifier (clBlue, clBtnFace ...); false if none.
bool IdentToColor(const std::string& name, TColor& color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
 public:
  TFont() = default;
  // A copy takes the description; it makes its own GDI font.
  TFont(const TFont& other) : Name(other.Name), Height(other.Height), Style(other.Style), Color(other.Color) {}
  TFont& operator=(const TFont& other) {
    Name = other.Name;
    Height = other.Height;
    Style = other.Style;
    Color = other.Color;
    Changed();
    return *this;
  }

  std::string Name = "MS Sans Serif";
  int Height = -11;  // pixels; negative: character height (8 points)
  unsigned Style = 0;
  TColor Color = clWindowText;

  int Size() const;
  void SetSize(int points);
  // The GDI font, made on first use and again after a change.
  HFONT Handle();
  void Changed() { handle_.reset(); }
  bool operator==(const TFont& other) const {
    return Name == other.Name && Height == other.Height && Style == other.Style && Color == other.Color;
  }

 private:
  struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
  };
  std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> handle_;
};

// A device-independent bitmap the forms show (a glyph, a picture).
class TBitmap {
 public:
  TBitmap() = default;
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // From a module's bitmap resource; false when it has none.
  bool LoadFromResourceName(HINSTANCE module, LPCSTR name);
  // Takes ownership of a bitmap of that size.
  void Assign(HBITMAP bitmap, int width, int height);
  HBITMAP Handle() const { return handle_; }
  bool Empty() const { return !handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  HBITMAP handle_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// What a TImage shows.
class TPicture {
 public:
  TBitmap Bitmap;
};

}  // namespace vcl
