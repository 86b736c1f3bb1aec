#pragma once
// TGadgetWindow: a window that lays gadgets out in a row, a column or a
// grid, paints them, hands them the mouse and, at idle time, lets them ask
// the command chain about their commands. TControlBar (a tool bar),
// TMessageBar and TStatusBar (hints and status fields) and TToolBox (a grid
// of buttons) are gadget windows.
//
// Ownership: Insert hands the gadget over (the window deletes it);
// InsertBorrowed shows a gadget that someone else owns and never deletes;
// Remove gives a gadget back without deleting it.

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/font.h"
#include "platform/owl/gadgets/gadget.h"
#include "platform/owl/window.h"

namespace owl {

// The font of gadget windows: a sans face at a point size.
class TGadgetWindowFont : public TFont {
 public:
  explicit TGadgetWindowFont(int pointSize = 10, bool bold = false, bool italic = false);
};

class TGadgetWindow : public TWindow {
 public:
  enum TTileDirection { Horizontal, Vertical, Rectangular };
  enum TPlacement { Before, After };
  enum THintMode { NoHints, PressHints, EnterHints };

  explicit TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal);
  ~TGadgetWindow() override;

  void Insert(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
  void InsertBorrowed(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
  TGadget* Remove(TGadget& gadget);
  // Removes every gadget without deleting the borrowed ones.
  void RemoveAll();

  int NumGadgets() const { return static_cast<int>(gadgets_.size()); }
  TGadget* GadgetAt(int index) const { return gadgets_[static_cast<size_t>(index)].gadget; }
  TGadget* GadgetWithId(int id) const;
  TGadget* GadgetFromPoint(const TPoint& point) const;

  TTileDirection GetDirection() const { return direction_; }
  // The font text gadgets are measured and drawn with; the window keeps
  // it. Without one, the system's interface font.
  void SetFont(std::unique_ptr<TFont> font);
  HFONT GetFontHandle() const;
  // The font's average character width and height.
  TSize GetFontCharSize() const;
  void SetHintMode(THintMode mode) { hintMode_ = mode; }
  THintMode GetHintMode() const { return hintMode_; }

  // Places the gadgets and sizes the window to hold them.
  virtual void LayoutSession();
  // The window size the gadgets need.
  virtual TSize GetDesiredSize();

  // Idle time: each gadget asks about its command.
  bool IdleAction(long idleCount) override;

  // For gadgets.
  void AskCommandChain(TCommandEnabler& enabler);
  void SendGadgetCommand(UINT id);
  void GadgetSetCapture(TGadget& gadget);
  void GadgetReleaseCapture(TGadget& gadget);
  TGadget* GetCapturingGadget() const { return capture_; }
  // A repeating button held down sends its command again and again.
  void StartRepeat(TGadget& gadget);
  void StopRepeat();
  TGadget* GetRepeatingGadget() const { return repeating_; }
  // An exclusive button went down: the others of its window come up.
  void PopUpExclusive(TGadget& pressed);
  void Forget(TGadget& gadget);

 protected:
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  // Paints the background and the gadgets.
  virtual void PaintGadgets(TDC& dc, bool erase, TRect& rect);
  // Where each gadget goes; the default tiles them in the window's direction.
  virtual void PositionGadgets();

  void EvLButtonDown(UINT keys, const TPoint& point);
  void EvLButtonUp(UINT keys, const TPoint& point);
  void EvMouseMove(UINT keys, const TPoint& point);
  LRESULT EvMouseLeave(WPARAM, LPARAM);
  void EvTimer(UINT id);
  void EvSize(UINT kind, const TSize& size);

  static constexpr int kMargin = 2;
  // The timer of repeating buttons; other timers of the window are its own.
  static constexpr UINT kRepeatTimer = 0x7E01;

 private:
  struct Item {
    TGadget* gadget;
    bool owned;
  };
  void Add(TGadget& gadget, bool owned, TPlacement placement, TGadget* sibling);
  void ReportHint(int id);

  std::vector<Item> gadgets_;
  std::unique_ptr<TFont> font_;
  TTileDirection direction_;
  THintMode hintMode_ = NoHints;
  TGadget* capture_ = nullptr;
  TGadget* mouseIn_ = nullptr;
  TGadget* repeating_ = nullptr;

  DECLARE_RESPONSE_TABLE(TGadgetWindow);
};

class TControlBar : public TGadgetWindow {
 public:
  explicit TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal);
};

// Shows hints: the frame sets the hint text while a menu item or a button
// is pointed at. The first gadget is the message field.
class TMessageBar : public TGadgetWindow {
 public:
  static constexpr int IDG_MESSAGE = -2;
  explicit TMessageBar(TWindow* parent = nullptr);

  void SetHintText(const char* text);
  const char* GetHintText() const { return hint_.empty() ? nullptr : hint_.c_str(); }
  // The text of the message field.
  void SetText(const char* text);

 protected:
  // While a hint is set, it covers the whole bar.
  void PaintGadgets(TDC& dc, bool erase, TRect& rect) override;

 private:
  std::string hint_;
};

// A message bar with mode indicators at its right end: text fields that
// show their mode's name while the mode is on and stay empty while it is
// off. The lock keys' modes follow the keyboard at idle time; the others
// are set by the program.
class TStatusBar : public TMessageBar {
 public:
  enum TModeIndicator {
    ExtendSelection = 0x01,
    CapsLock = 0x02,
    NumLock = 0x04,
    ScrollLock = 0x08,
    Overtype = 0x10,
    RecordingMacro = 0x20,
  };
  // modeIndicators: the TModeIndicator values to show, or-ed.
  explicit TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::Recessed,
                      UINT modeIndicators = 0);
  TGadget::TBorderStyle GetGadgetBorderStyle() const { return borderStyle_; }

  bool GetModeIndicator(TModeIndicator mode) const { return (modeState_ & mode) != 0; }
  void SetModeIndicator(TModeIndicator mode, bool on);
  void ToggleModeIndicator(TModeIndicator mode) { SetModeIndicator(mode, !GetModeIndicator(mode)); }
  // The gadget of a shown indicator, null for one not asked for.
  TTextGadget* GetModeGadget(TModeIndicator mode) const;

  bool IdleAction(long idleCount) override;

 private:
  TGadget::TBorderStyle borderStyle_;
  UINT modeIndicators_;
  UINT modeState_ = 0;
};

// A grid of gadgets: columns and rows, one of them as many as needed.
class TToolBox : public TGadgetWindow {
 public:
  static constexpr int AS_MANY_AS_NEEDED = -1;
  explicit TToolBox(TWindow* parent = nullptr, int numColumns = 2, int numRows = AS_MANY_AS_NEEDED,
                    TTileDirection direction = Horizontal);

 protected:
  void PositionGadgets() override;

 private:
  int columns_;
  int rows_;
};

}  // namespace owl
