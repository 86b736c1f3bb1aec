#pragma once
// TPageControl: pages (TTabSheet) under a self-painted strip of tabs; the
// active page shows, the others hide.

#include <vector>

#include "platform/vcl/control.h"

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);

  TPageControl* PageControl() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  int PageIndex() const;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TTabSheet"; }
  bool AcceptsControls() const override { return true; }

 private:
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);

  int PageCount() const { return static_cast<int>(Pages().size()); }
  TTabSheet* Page(int index) const;
  std::vector<TTabSheet*> Pages() const;
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows the page; a focus on the page that goes moves to the new one.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  // The next page with a tab that can be chosen, round the end (Ctrl+Tab).
  void SelectNextPage(bool forward);

  TNotifyEvent OnChange;

  RECT ClientRect() const override;
  // The tab of a page in client coordinates; empty when the tab is hidden.
  RECT TabRect(const TTabSheet& page) const;

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TPageControl"; }
  bool AcceptsControls() const override { return true; }

 protected:
  void Paint(HDC dc, const RECT& client) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void Loaded() override;
  friend class TTabSheet;

 private:
  void ShowActive();
  void LayoutPages();
  TTabSheet* activePage_ = nullptr;
};

}  // namespace vcl
