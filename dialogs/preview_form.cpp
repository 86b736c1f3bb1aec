/*
 * Builds the enlarged preview form from its layout text and binds its panel, image and key handler
 * by name. It then shows a copy of the given bitmap: a 32-bit section filled by BitBlt, so the
 * image gets a bitmap of its own rather than the caller's handle. The form's client area then
 * grows so the picture fits inside the panel.
 */
#include "dialogs/preview_form.h"

namespace {

const char* const kLayout = R"(object PreviewForm: TPreviewForm
  Caption = 'Preview'
  BorderStyle = bsSizeToolWin
  KeyPreview = True
  Position = poScreenCenter
  ClientWidth = 200
  ClientHeight = 200
  OnKeyPress = FormKeyPress
  object Panel: TPanel
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 5
    Color = clWindow
    object Image: TImage
      Align = alClient
      Stretch = True
    end
  end
end
)";

// A bitmap of its own with the picture's pixels.
HBITMAP CopyOf(const vcl::TBitmap& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = picture.Width();
  // A negative height makes the section top-down, so its first row is the picture's top row, as in
  // the source.
  info.bmiHeader.biHeight = -picture.Height();
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!copy) return nullptr;
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSource = SelectObject(source, picture.Handle());
  HGDIOBJ oldTarget = SelectObject(target, copy);
  BitBlt(target, 0, 0, picture.Width(), picture.Height(), source, 0, 0, SRCCOPY);
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  return copy;
}

}  // namespace

std::string_view TPreviewForm::BuiltInLayout() { return kLayout; }

TPreviewForm::TPreviewForm(vcl::TComponent* owner, const vcl::TBitmap& picture, HWND parentWindow)
    : TForm(owner, parentWindow) {
  vcl::TFormTable table;
  table.Add("Panel", Panel);
  table.Add("Image", Image);
  table.On("FormKeyPress", this, &TPreviewForm::FormKeyPress);
  InitializeForm("TPreviewForm", kLayout, table);
  SetName("PreviewForm");
  if (picture.Empty()) return;
  // When the copy cannot be made, the image stays empty but the form is still sized for the
  // picture.
  if (HBITMAP copy = CopyOf(picture)) Image->Picture.Bitmap.Assign(copy, picture.Width(), picture.Height());
  const RECT area = Panel->ClientRect();
  // The client size grows by the picture's excess over the panel's client area, plus 10 pixels.
  // For example, a picture 300 wide in an area 200 wide turns a client width of 200 into 200 + 300
  // − 200 + 10 = 310.
  SetClientWidth(ClientWidth() + picture.Width() - (area.right - area.left) + 10);
  SetClientHeight(ClientHeight() + picture.Height() - (area.bottom - area.top) + 10);
}

void TPreviewForm::FormKeyPress(vcl::TObject*, char& key) {
  // 27 is Escape; with KeyPreview the form sees it first, and setting key to 0 consumes it before
  // closing.
  if (key != 27) return;
  key = 0;
  Close();
}
