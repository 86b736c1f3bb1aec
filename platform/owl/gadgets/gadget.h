#pragma once
// Gadgets: the light-weight parts of a gadget window (tool bar, status bar,
// tool box). A gadget has an id, a rectangle in its window, a border and an
// enabled state, and gets the mouse from its window.

#include <string>

#include "platform/owl/command_enabler.h"
#include "platform/owl/geometry.h"
#include "platform/win/windef.h"

namespace owl {

class TDC;
class TGadgetWindow;

class TGadget {
 public:
  enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };

  explicit TGadget(int id = 0, TBorderStyle borderStyle = None);
  virtual ~TGadget();
  TGadget(const TGadget&) = delete;
  TGadget& operator=(const TGadget&) = delete;

  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  TGadgetWindow* GetGadgetWindow() const { return window_; }
  const TRect& GetBounds() const { return bounds_; }
  virtual void SetBounds(const TRect& bounds) { bounds_ = bounds; }
  TBorderStyle GetBorderStyle() const { return borderStyle_; }
  bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // The size the gadget asks its window for.
  virtual void GetDesiredSize(TSize& size);
  // Takes the room its window has beyond every gadget's own size (a message
  // field, so that the gadgets after it sit at the window's far end).
  bool WideAsPossible = false;
  virtual void Paint(TDC& dc);
  // Idle time: the gadget asks the command chain about its command.
  virtual void CommandEnable() {}

  // Mouse input in window coordinates; the window captures the mouse for
  // the gadget that took a press.
  virtual void LButtonDown(UINT keys, const TPoint& point);
  virtual void LButtonUp(UINT keys, const TPoint& point);
  virtual void MouseMove(UINT keys, const TPoint& point);
  virtual void MouseEnter(UINT keys, const TPoint& point);
  virtual void MouseLeave(UINT keys, const TPoint& point);

  void Invalidate();

 protected:
  static constexpr int kBorder = 1;
  void PaintBorder(TDC& dc);

 private:
  friend class TGadgetWindow;
  int id_;
  TBorderStyle borderStyle_;
  bool enabled_ = true;
  TRect bounds_;
  TGadgetWindow* window_ = nullptr;
};

class TSeparatorGadget : public TGadget {
 public:
  explicit TSeparatorGadget(int size = 6, bool showSeparator = true);
  void GetDesiredSize(TSize& size) override;
  void Paint(TDC& dc) override;

 private:
  int size_;
  bool show_;
};

class TTextGadget : public TGadget {
 public:
  enum TAlign { Left, Center, Right };
  TTextGadget(int id = 0, TBorderStyle borderStyle = Recessed, TAlign align = Left, int numChars = 10,
              const char* text = nullptr);

  const char* GetText() const { return text_.c_str(); }
  // Repaints only when the text changes.
  void SetText(const char* text);
  TAlign GetAlign() const { return align_; }
  void GetDesiredSize(TSize& size) override;
  void Paint(TDC& dc) override;

 private:
  TAlign align_;
  int numChars_;
  std::string text_;
};

class TBitmapGadget : public TGadget {
 public:
  TBitmapGadget(HINSTANCE module, UINT bitmapId, int id, TBorderStyle borderStyle, int numImages = 1,
                int startImage = 0);
  ~TBitmapGadget() override;
  int SelectImage(int image);
  int GetImage() const { return image_; }
  void GetDesiredSize(TSize& size) override;
  void Paint(TDC& dc) override;

 private:
  HBITMAP bitmap_;
  int numImages_;
  int image_;
  // One image's size: the layout asks for it, not for the last bounds.
  TSize imageSize_;
};

class TButtonGadget : public TGadget {
 public:
  enum TType { Command, Exclusive, NonExclusive, RepeatCmd };
  enum TState { Up, Down, Indeterminate };

  // The glyph is bitmap glyphResId of module; the id is the command sent
  // to the gadget window's parent when the button is clicked.
  TButtonGadget(HINSTANCE module, UINT glyphResId, int id, TType type = Command, bool enabled = false,
                TState state = Up, bool repeat = false);
  ~TButtonGadget() override;

  TType GetType() const { return type_; }
  TState GetButtonState() const { return state_; }
  void SetButtonState(TState state);
  bool IsPressed() const { return pressed_; }

  void GetDesiredSize(TSize& size) override;
  void Paint(TDC& dc) override;
  void CommandEnable() override;
  void LButtonDown(UINT keys, const TPoint& point) override;
  void LButtonUp(UINT keys, const TPoint& point) override;
  void MouseMove(UINT keys, const TPoint& point) override;

 protected:
  // The press begins, is cancelled (released outside, or taken over), or
  // ends in a click (Activate).
  virtual void BeginPressed(const TPoint& point);
  virtual void CancelPressed(const TPoint& point);
  virtual void Activate(const TPoint& point);
  HBITMAP GetGlyph() const { return glyph_; }
  void SetGlyph(HBITMAP glyph);
  static void GreyOut(TDC& dc, const TRect& area);

 private:
  HBITMAP glyph_ = nullptr;
  // The glyph's size: the layout asks for it, not for the last bounds.
  TSize glyphSize_{0, 0};
  TType type_;
  TState state_;
  bool repeat_;
  bool pressed_ = false;
};

// Sets a button gadget's state from the command chain's answer.
class TButtonGadgetEnabler : public TCommandEnabler {
 public:
  TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget)
      : TCommandEnabler(static_cast<UINT>(gadget.GetId()), receiver), gadget_(gadget) {}
  void Enable(bool enable = true) override;
  void SetCheck(int state) override;

 private:
  TButtonGadget& gadget_;
};

}  // namespace owl
