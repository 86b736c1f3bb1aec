#pragma once
// The drop-down list laid over a list-like row's value cell (lists, yes/no,
// colours, line types, group-or-own choices). Committing stores the chosen
// item into the row; a choice is never refused.

#include "platform/owl/controls/combo_box.h"
#include "platform/owl/geometry.h"

class PropertyBox;

class PropertyEditCB : public owl::TComboBox {
 public:
  static constexpr int kControlId = 120;

  // The list drops to ten rows of itemHeight; ownerDrawn items have no
  // strings and a fixed height.
  PropertyEditCB(owl::TWindow* listBox, PropertyBox* row, int x, int y, int width, int itemHeight, bool ownerDrawn);

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Writes the chosen item into the row.
  virtual void StoreSelection() = 0;
  // Ends the set-up of a subclass: item heights, the list box's font, the
  // list's width, the list dropped down.
  void FinishSetup(int itemHeight);
  // The width the widest item needs when drawn in dc (which holds the
  // box's font); 0 when the box's own width does.
  virtual int ItemsWidth(HDC /*dc*/) const { return 0; }

  PropertyBox* row_;

 private:
  // Drops the list as wide as its items need, with its frame and its bar,
  // and makes the box as wide where it is narrower.
  void FitListWidth();

  bool closing_ = false;
};
