#pragma once
// TControl and TWinControl: components with a window of the layer. A
// control keeps its properties while it has no window and gives them to the
// window once it is made, so a layout can set them in any order. Controls
// of the layer's predefined classes (edit, button, list and combo box) are
// subclassed: their messages pass the control first, the class's own
// handling is the default. The others paint themselves.

#include <string>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/graphics.h"
#include "platform/win/winctrl.h"

namespace vcl {

class TForm;
class TWinControl;

// The range of positions and sizes: the window system's 16-bit coordinates.
inline constexpr int kLowestCoordinate = -32768;
inline constexpr int kHighestCoordinate = 32767;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TCursor { crDefault, crHandPoint, crArrow, crIBeam };

// What a control's window is made of.
struct TCreateParams {
  const char* className = nullptr;  // null: the library's own class
  DWORD style = WS_CHILD;
  DWORD exStyle = 0;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The form the control lies on (itself for a form), or null.
  TForm* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  // The area children are laid out in, in the control's client coordinates.
  virtual RECT ClientRect() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Visible and enabled up to the form.
  bool Showing() const;

  // The caption (buttons, labels, forms) or text (edits), CP1250.
  std::string Caption() const;
  void SetCaption(const std::string& text);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }

  std::string Hint;
  // Shows the hint when the pointer rests on the control; a form's or
  // panel's ShowHint covers the controls on it.
  bool ShowHint = false;
  bool ShowsHint() const;
  TCursor Cursor = TCursor::crDefault;

  TFont& Font() { return font_; }
  // Takes the parent's font unless the control has its own.
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  void FontChanged();
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  // A click runs the action when OnClick is not set (not owned).
  class TAction* Action = nullptr;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  // Does what a click does: OnClick (buttons add their own work).
  virtual void Click();
  virtual void DblClick();

  HWND Handle() const { return handle_; }
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Makes the window (and the children's) when the parent has one.
  virtual void CreateHandle();
  void DestroyHandle();
  void Invalidate();
  void Repaint();
  // The control of a window of this library, or null.
  static TControl* FromHandle(HWND hwnd);

  // Every message of the control's window passes here first.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The window class's own handling of the message.
  virtual LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TControl"; }
  // Whether a layout may put controls inside this one.
  virtual bool AcceptsControls() const { return false; }

 protected:
  virtual void CreateParams(TCreateParams& params);
  // After the window is made: the class's state goes to it.
  virtual void CreateWnd() {}
  // A notification the control's window sent to its parent (WM_COMMAND).
  virtual void CommandNotify(UINT /*code*/) {}
  // Self-painted controls draw here (the background is painted already).
  virtual void Paint(HDC /*dc*/, const RECT& /*client*/) {}
  // After the caption changed.
  virtual void CaptionChanged() {}
  // Whether WM_ERASEBKGND fills the control with its colour.
  virtual bool ErasesBackground() const { return true; }
  // The colour the control paints behind its content.
  COLORREF BackgroundRGB() const;
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // A key the control got; dialog keys of the form were handled already.
  virtual void KeyDown(WORD& /*key*/, TShiftState /*shift*/) {}

  // Moves the window to the stored bounds.
  virtual void ApplyBounds();
  // Buttons that Enter and Escape press.
  virtual bool IsDefaultButton() const { return false; }
  virtual bool IsCancelButton() const { return false; }
  // The control is a button that Enter presses while it has the focus.
  virtual bool ClicksOnEnter() const { return false; }
  // Makes the control's window of the library's class with this style
  // under `parent` (a top-level window's owner when not WS_CHILD).
  HWND CreateOwnWindow(DWORD style, HWND parent, int x, int y, int width, int height);
  // The form is being destroyed: its handlers must not run.
  bool Muted() const;
  // Sets the stored bounds without moving the window.
  void StoreBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
  }

  friend class TWinControl;
  friend class TForm;
  friend LRESULT ControlWindowProc(HWND, UINT, WPARAM, LPARAM);

 private:
  void ApplyFont();
  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

  TWinControl* parent_ = nullptr;
  HWND hostWindow_ = nullptr;  // the window of a control without parent control
  HWND handle_ = nullptr;
  WNDPROC previousProc_ = nullptr;  // of a subclassed predefined control
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentFont_ = true;
  TFont font_;
  TColor color_ = clBtnFace;
  std::string caption_;
  bool pressed_ = false;  // the left button went down on the control
};

// A control that holds other controls and may take the focus.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  const std::vector<TControl*>& Controls() const { return controls_; }
  int ControlCount() const { return static_cast<int>(controls_.size()); }

  bool TabStop = false;
  int TabOrder = 0;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  void CreateHandle() override;
  // A control without a parent control, placed in a window of the layer
  // that belongs to no form (the program's panel in a file dialog): its
  // window is made as a child of host.
  void SetHostWindow(HWND host);
  // Lays out the aligned children in the client area.
  void Realign();

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TWinControl"; }

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  friend class TControl;

 private:
  std::vector<TControl*> controls_;  // not owned: the owner deletes them
};

}  // namespace vcl
