#pragma once
// TDecoratedFrame: a frame with decorations (tool bars, status bars,
// palettes) along its edges and its client window in the space between.
// Decorations at one edge stack outwards-in, in the order inserted.
//
// With menu tracking on, the frame shows the hint of the highlighted menu
// item (the string whose id is the item's command id, from the frame's
// module, GetModule) as the hint text of its message bar, and clears it when the
// menu closes.

#include <vector>

#include "platform/owl/frame_window.h"

namespace owl {

class TMessageBar;

class TDecoratedFrame : public TFrameWindow {
 public:
  enum TLocation { Top, Bottom, Left, Right };

  TDecoratedFrame(TWindow* parent, const char* title, TWindow* client = nullptr, bool trackMenuSelection = false,
                  TModule* module = nullptr);

  // The decoration becomes a child of the frame (which owns it).
  void Insert(TWindow& decoration, TLocation location = Top);
  // Lays the decorations and the client out again, after one changed size.
  void Layout();

  // The frame cannot be made smaller than this (WM_GETMINMAXINFO).
  void SetMinimumSize(TSize size) { minimum_ = size; }

 protected:
  void SetupWindow() override;
  void EvSize(UINT kind, const TSize& size);
  LRESULT EvMenuSelect(WPARAM wParam, LPARAM lParam);
  LRESULT EvEnterIdle(WPARAM wParam, LPARAM lParam);
  LRESULT EvGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
  // The bar that shows hints: the first decoration that is a message bar.
  TMessageBar* GetMessageBar() const;

 private:
  struct Decoration {
    TWindow* window;
    TLocation location;
  };
  std::vector<Decoration> decorations_;
  bool trackMenuSelection_;
  UINT menuItemId_ = 0;
  TSize minimum_{0, 0};

  DECLARE_RESPONSE_TABLE(TDecoratedFrame);
};

}  // namespace owl
