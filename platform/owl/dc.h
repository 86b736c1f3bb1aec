#pragma once
// TDC: the framework's device context. It has an output context, which the
// drawing goes to, and an attribute context, which answers questions about
// the device; the two are the same except where print preview draws on the
// screen for a printer. Setters apply to both. Objects selected through a
// TDC are deselected again when it is destroyed.

#include "platform/owl/font.h"

namespace owl {

class TDC {
 public:
  explicit TDC(HDC dc) : TDC(dc, dc) {}
  TDC(HDC output, HDC attribute) : output_(output), attribute_(attribute) {}
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  virtual ~TDC();

  HDC GetHDC() const { return output_; }
  HDC GetAttributeHDC() const { return attribute_; }
  operator HDC() const { return output_; }

  void SelectObject(const TPen& pen);
  void SelectObject(const TBrush& brush);
  void SelectObject(const TBitmap& bitmap);
  void SelectObject(const TFont& font);
  void SelectStockObject(int index);
  void RestorePen();
  void RestoreBrush();
  void RestoreBitmap();
  void RestoreFont();
  void RestoreObjects();

  int SaveDC();
  bool RestoreDC(int savedLevel = -1);
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(attribute_, index); }

  int SetROP2(int mode);
  int GetROP2() const { return ::GetROP2(attribute_); }
  int SetBkMode(int mode);
  TColor SetBkColor(TColor color);
  TColor GetBkColor() const { return ::GetBkColor(attribute_); }
  TColor SetTextColor(TColor color);
  TColor GetTextColor() const { return ::GetTextColor(attribute_); }
  int SetPolyFillMode(int mode);
  TPoint SetViewportOrg(const TPoint& origin);
  TPoint GetViewportOrg() const;
  TPoint SetWindowOrg(const TPoint& origin);
  TPoint GetWindowOrg() const;
  int SelectClipRgn(const TRegion& region);
  int RemoveClipRgn();
  int ExtSelectClipRgn(const TRegion& region, int mode);
  // In logical units; the result is the clip's region kind.
  int GetClipBox(TRect& rect) const;
  TRect GetClipBox() const;

  bool MoveTo(int x, int y) { return MoveToEx(output_, x, y, nullptr); }
  bool MoveTo(const TPoint& p) { return MoveTo(p.x, p.y); }
  bool LineTo(int x, int y) { return ::LineTo(output_, x, y); }
  bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
  bool Polyline(const TPoint* points, int count) { return ::Polyline(output_, points, count); }
  bool Polygon(const TPoint* points, int count) { return ::Polygon(output_, points, count); }
  bool Rectangle(int l, int t, int r, int b) { return ::Rectangle(output_, l, t, r, b); }
  bool Rectangle(const TRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
  bool Ellipse(int l, int t, int r, int b) { return ::Ellipse(output_, l, t, r, b); }
  bool Ellipse(const TRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
  bool Arc(const TRect& r, const TPoint& start, const TPoint& end) {
    return ::Arc(output_, r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
  }
  TColor SetPixel(const TPoint& p, TColor color) { return ::SetPixel(output_, p.x, p.y, color); }
  TColor GetPixel(const TPoint& p) const { return ::GetPixel(output_, p.x, p.y); }
  bool FillRgn(const TRegion& region, const TBrush& brush) { return ::FillRgn(output_, region, brush); }
  bool FillRect(const TRect& rect, const TBrush& brush);

  bool PatBlt(const TRect& dest, DWORD rop = PATCOPY) {
    return ::PatBlt(output_, dest.left, dest.top, dest.Width(), dest.Height(), rop);
  }
  bool BitBlt(const TRect& dest, const TDC& source, const TPoint& sourcePoint, DWORD rop = SRCCOPY) {
    return ::BitBlt(output_, dest.left, dest.top, dest.Width(), dest.Height(), source, sourcePoint.x,
                    sourcePoint.y, rop);
  }
  // Text (dc_text.cpp). A count of -1 takes the text up to its NUL.
  UINT SetTextAlign(UINT flags);
  UINT GetTextAlign() const { return ::GetTextAlign(attribute_); }
  int SetTextCharacterExtra(int extra);
  int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(attribute_); }
  bool TextOut(int x, int y, const char* text, int count = -1);
  bool TextOut(const TPoint& p, const char* text, int count = -1) { return TextOut(p.x, p.y, text, count); }
  bool ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text, int count = -1,
                  const int* dx = nullptr);
  int DrawText(const char* text, int count, TRect& rect, UINT format);
  TSize GetTextExtent(const char* text, int count) const;
  bool GetTextMetrics(TEXTMETRIC& metrics) const { return ::GetTextMetrics(attribute_, &metrics); }
  DWORD GetGlyphOutline(UINT code, UINT format, GLYPHMETRICS& metrics, DWORD bufferSize, void* buffer,
                        const MAT2* matrix) const {
    return ::GetGlyphOutline(attribute_, code, format, &metrics, bufferSize, buffer, matrix);
  }

  bool StretchBlt(const TRect& dest, const TDC& source, const TRect& sourceRect, DWORD rop = SRCCOPY) {
    return ::StretchBlt(output_, dest.left, dest.top, dest.Width(), dest.Height(), source, sourceRect.left,
                        sourceRect.top, sourceRect.Width(), sourceRect.Height(), rop);
  }

 protected:
  // For subclasses that create their context after construction.
  TDC() = default;
  void Init(HDC dc) { output_ = attribute_ = dc; }

 private:
  // Selects into both contexts; returns what the output context had.
  HGDIOBJ Select(HGDIOBJ object);
  HDC output_ = nullptr;
  HDC attribute_ = nullptr;
  HGDIOBJ originalPen_ = nullptr;
  HGDIOBJ originalBrush_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
};

// A memory DC compatible with another DC (or with the screen).
class TMemoryDC : public TDC {
 public:
  TMemoryDC();
  explicit TMemoryDC(const TDC& reference);
  explicit TMemoryDC(const TBitmap& bitmap);
  ~TMemoryDC() override;
};

}  // namespace owl
