/*
 * Implements a tab control that owns TTabSheet children, shows only the one held in activePage_,
 * and draws its own tab strip across the top. Every change of activePage_ ends in ShowActive,
 * which lays all sheets into ClientRect and hides all but the active one. SetActivePage also moves
 * focus off a page that gets hidden, and it raises OnChange. TabRect works out tab positions from
 * the captions each time it is called. Paint, MouseDown and the key handlers all go through
 * TabRect and Pages(), so the pages are listed again from the children on each call.
 */
#include "platform/vcl/page_control.h"

#include <algorithm>

#include "platform/vcl/form.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

using namespace props;

namespace {
// Height of the tab strip; ClientRect and Paint both start the page area below it.
constexpr int kTabHeight = 20;
// Extra width added to each caption's text width to size its tab.
constexpr int kTabPadding = 12;
}  // namespace

// ---- TTabSheet -------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetAlign(TAlign::alClient); }

// Null when the parent is not a TPageControl, so the setters below then change only the sheet
// itself.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetTabVisible(bool visible) {
  tabVisible_ = visible;
  if (TPageControl* pages = PageControl()) {
    // Hiding the active tab picks the first sheet, in child order, whose tab is still visible, or
    // no sheet at all. It assigns activePage_ directly, so no OnChange is raised.
    if (!visible && pages->activePage_ == this) {
      pages->activePage_ = nullptr;
      for (TTabSheet* other : pages->Pages()) {
        if (other->tabVisible_) {
          pages->activePage_ = other;
          break;
        }
      }
    }
    // Runs on any change of visibility, because the tab strip must be repainted even when the
    // active page stays.
    pages->ShowActive();
  }
}

int TTabSheet::PageIndex() const {
  TPageControl* pages = PageControl();
  if (!pages) return -1;
  std::vector<TTabSheet*> all = pages->Pages();
  auto at = std::find(all.begin(), all.end(), this);
  // Counts only TTabSheet children, hidden tabs included, so the result matches Page(index).
  return at == all.end() ? -1 : static_cast<int>(at - all.begin());
}

const TPropertyTable& TTabSheet::Properties() {
  static const TPropertyInfo own[] = {
      {"TabVisible", Kind::Boolean, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TTabSheet&>(c).SetTabVisible(Bool(v)); }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

// ---- TPageControl ----------------------------------------------------------

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  StoreBounds(0, 0, 289, 193);
}

std::vector<TTabSheet*> TPageControl::Pages() const {
  std::vector<TTabSheet*> pages;
  for (TControl* child : Controls()) {
    if (auto* page = dynamic_cast<TTabSheet*>(child)) pages.push_back(page);
  }
  return pages;
}

TTabSheet* TPageControl::Page(int index) const {
  std::vector<TTabSheet*> pages = Pages();
  // Any index out of range, negative ones included, gives null.
  return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<size_t>(index)] : nullptr;
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePage(TTabSheet* page) {
  // Refuses a sheet of another parent and a sheet whose tab is hidden; null passes and leaves no
  // page active.
  if (page && (page->Parent() != this || !page->TabVisible())) return;
  if (page == activePage_) return;
  TTabSheet* old = activePage_;
  // Focus is read before ShowActive hides the old page; IsChild also catches focus on a control
  // nested deeper inside the old page.
  const HWND focus = GetFocus();
  const bool focusOnOld = old && old->HandleAllocated() && focus && (focus == old->Handle() || IsChild(old->Handle(), focus));
  activePage_ = page;
  ShowActive();
  // The focus must not stay on a control that is hidden now.
  if (focusOnOld) {
    TWinControl* next = page ? FirstTabStopIn(*page) : nullptr;
    if (next) {
      next->SetFocus();
    } else {
      SetFocus();
    }
  }
  // Fires after the new page is shown and focus has moved, so the handler sees the final state.
  if (OnChange && !Muted()) OnChange(this);
}

void TPageControl::SelectNextPage(bool forward) {
  std::vector<TTabSheet*> pages = Pages();
  const int count = static_cast<int>(pages.size());
  int at = ActivePageIndex();
  // With no active page the start sits just outside the list, so the first step lands on the first
  // page (forward) or on the last (backward).
  if (at < 0) at = forward ? -1 : count;
  // With an active page the loop tries each other page once (count-1 steps); with none it tries
  // all count pages. An empty list runs no steps.
  for (int i = 1; i < count + (ActivePageIndex() < 0 ? 1 : 0); ++i) {
    // Wraps in both directions. With 3 pages and page 2 active, forward i=1 gives (3%3+3)%3=0;
    // with page 0 active, backward gives (-1%3+3)%3=2.
    const int index = ((at + (forward ? i : -i)) % count + count) % count;
    TTabSheet* page = pages[static_cast<size_t>(index)];
    if (page->TabVisible() && page->Enabled()) {
      SetActivePage(page);
      return;
    }
  }
}

void TPageControl::Loaded() {
  // A page made active during loading is kept; only when there is none is the first sheet with a
  // visible tab chosen.
  if (activePage_) return;
  for (TTabSheet* page : Pages()) {
    if (page->TabVisible()) {
      activePage_ = page;
      break;
    }
  }
  ShowActive();
}

RECT TPageControl::ClientRect() const {
  // The default 289x193 gives {4,24,285,189}. The max calls keep the rectangle from turning inside
  // out on a tiny control.
  return RECT{4, kTabHeight + 4, std::max(4, Width() - 4), std::max(kTabHeight + 4, Height() - 4)};
}

void TPageControl::LayoutPages() {
  RECT area = ClientRect();
  // Each sheet, hidden or not, gets the same bounds, so a sheet that is shown later is already in
  // place.
  for (TTabSheet* page : Pages()) page->SetBounds(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

void TPageControl::ShowActive() {
  LayoutPages();
  for (TTabSheet* page : Pages()) page->SetVisible(page == activePage_);
  Invalidate();
}

RECT TPageControl::TabRect(const TTabSheet& page) const {
  int x = 2;
  // Without a window handle there is no DC, and the text size is estimated at 6 pixels per
  // character and 13 pixels high.
  HDC dc = HandleAllocated() ? GetDC(Handle()) : nullptr;
  HGDIOBJ old = dc ? SelectObject(dc, const_cast<TPageControl*>(this)->Font().Handle()) : nullptr;
  RECT found{0, 0, 0, 0};
  for (TTabSheet* sheet : Pages()) {
    if (!sheet->TabVisible()) continue;
    std::string text = sheet->Caption();
    // With the estimate, the caption "Tab" gives a width of 18+12, so its tab spans x 2 to 32 and
    // the next tab starts at 32.
    SIZE size{static_cast<LONG>(text.size() * 6), 13};
    if (dc) GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    RECT tab{x, 2, x + size.cx + kTabPadding, kTabHeight + 2};
    // Hidden tabs take no width. A page whose tab is hidden never matches and gets {0,0,0,0}.
    if (sheet == &page) {
      found = tab;
      break;
    }
    x = tab.right;
  }
  if (dc) {
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
  }
  return found;
}

void TPageControl::Paint(HDC dc, const RECT& client) {
  RECT body{client.left, client.top + kTabHeight + 1, client.right, client.bottom};
  DrawBevel(dc, body, TBevelCut::bvRaised);
  for (TTabSheet* page : Pages()) {
    if (!page->TabVisible()) continue;
    RECT tab = TabRect(*page);
    bool active = page == activePage_;
    // Inactive tabs are drawn 2 pixels lower. The active tab's bevel reaches 2 pixels further
    // down, over the top edge of the body.
    if (!active) tab.top += 2;
    RECT face = tab;
    HBRUSH brush = CreateSolidBrush(BackgroundRGB());
    FillRect(dc, &face, brush);
    DeleteObject(brush);
    RECT edge{tab.left, tab.top, tab.right, tab.bottom + (active ? 2 : 0)};
    DrawBevel(dc, edge, TBevelCut::bvRaised);
    std::string text = page->Caption();
    // The caption is gray when either the sheet or the whole control is disabled.
    SetTextColor(dc, ColorToRGB(page->Enabled() && Enabled() ? Font().Color : clGrayText));
    DrawText(dc, text.c_str(), -1, &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    for (TTabSheet* page : Pages()) {
      RECT tab = TabRect(*page);
      // The first visible tab under the point wins; a disabled page takes the click without
      // changing the page.
      if (page->TabVisible() && x >= tab.left && x < tab.right && y >= tab.top && y < tab.bottom) {
        if (page->Enabled()) SetActivePage(page);
        break;
      }
    }
  }
  // The base handler runs for every button, whether or not a tab was hit.
  TWinControl::MouseDown(button, shift, x, y);
}

void TPageControl::KeyDown(WORD& key, TShiftState) {
  if (key != VK_LEFT && key != VK_RIGHT) return;
  std::vector<TTabSheet*> pages = Pages();
  int at = ActivePageIndex();
  int step = key == VK_RIGHT ? 1 : -1;
  // Unlike SelectNextPage, this stops at either end. With no active page, Right starts at 0 and
  // Left at -2, so Left then does nothing.
  for (int i = at + step; i >= 0 && i < static_cast<int>(pages.size()); i += step) {
    if (pages[static_cast<size_t>(i)]->TabVisible() && pages[static_cast<size_t>(i)]->Enabled()) {
      SetActivePage(pages[static_cast<size_t>(i)]);
      break;
    }
  }
  // Left and Right are zeroed even when no page changed, so the arrow key counts as handled.
  key = 0;
}

const TPropertyTable& TPageControl::Properties() {
  static const TPropertyInfo own[] = {
      VCL_EVENT(TPageControl, OnChange, TNotifyEvent),
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

}  // namespace vcl
