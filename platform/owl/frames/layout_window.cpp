/*
 * Resolves each child's four layout constraints into a rectangle and moves the child there.
 * SetChildLayoutMetrics stores the metrics per child and records the order in which each child was
 * first added. Layout runs on setup, on each size change and on each metrics change once the
 * window exists. It places children in that recorded order and defers any child whose reference
 * windows are not yet placed. Target turns one constraint into a coordinate, and CurrentRect gives
 * a child's present rectangle in parent coordinates for lmAsIs.
 */
#include "platform/owl/frames/layout_window.h"

#include <algorithm>

namespace owl {
namespace {

int EdgeOf(const TRect& r, TEdge edge) {
  switch (edge) {
    case lmLeft: return r.left;
    case lmTop: return r.top;
    case lmRight: return r.right;
    case lmBottom: return r.bottom;
    case lmCenter: return 0;  // by axis, see below
    case lmWidth: return r.Width();
    case lmHeight: return r.Height();
  }
  return 0;
}

// The coordinate a constraint asks for along one axis.
int Target(const TLayoutConstraint& c, const TRect& other, bool horizontal) {
  // lmCenter takes the other window's midpoint on the axis asked for; for example, left 100 and
  // right 300 give 200.
  int edge = c.OtherEdge == lmCenter ? (horizontal ? (other.left + other.right) / 2 : (other.top + other.bottom) / 2)
                                     : EdgeOf(other, c.OtherEdge);
  // lmLeftOf shares lmAbove's value and lmRightOf shares lmBelow's, so one case serves both axes.
  // For example, an other bottom of 50 with lmBelow and Value 3 gives 53, and a width of 400 with
  // lmPercentOf and Value 25 gives 100.
  switch (c.Relationship) {
    case lmAbove: return edge - c.Value;
    case lmBelow: return edge + c.Value;
    case lmSameAs: return edge + c.Value;
    case lmPercentOf: return edge * c.Value / 100;
    case lmAbsolute: return c.Value;
    case lmAsIs: return edge;
  }
  return edge;
}

TRect CurrentRect(TWindow& window) {
  // Without a window, the size requested in Attr is used, at origin 0,0.
  RECT r{0, 0, window.Attr.W, window.Attr.H};
  if (HWND hwnd = window.GetHandle()) {
    GetWindowRect(hwnd, &r);
    POINT origin{r.left, r.top};
    // GetWindowRect gives screen coordinates. Only the top-left corner is converted, and the size
    // is then added back, so the result is in the parent's client coordinates.
    if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &origin);
    r = RECT{origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
  }
  return TRect(r);
}

}  // namespace

DEFINE_RESPONSE_TABLE1(TLayoutWindow, TWindow)
  EV_WM_SIZE,
END_RESPONSE_TABLE;

TLayoutWindow::TLayoutWindow(TWindow* parent, const char* title) : TWindow(parent, title) {}

void TLayoutWindow::SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics) {
  // insert_or_assign reports true only for a new key, so replacing a child's metrics keeps its
  // first place in order_.
  if (metrics_.insert_or_assign(&child, metrics).second) order_.push_back(&child);
  if (GetHandle()) Layout();
}

bool TLayoutWindow::GetChildLayoutMetrics(TWindow& child, TLayoutMetrics& metrics) const {
  auto it = metrics_.find(&child);
  if (it == metrics_.end()) return false;
  metrics = it->second;
  return true;
}

bool TLayoutWindow::RemoveChildLayoutMetrics(TWindow& child) {
  if (metrics_.erase(&child) == 0) return false;
  // The map and order_ must both drop the child; otherwise Layout's metrics_[child] would insert
  // default metrics for it.
  std::erase(order_, &child);
  return true;
}

void TLayoutWindow::SetupWindow() {
  TWindow::SetupWindow();
  Layout();
}

void TLayoutWindow::EvSize(UINT, const TSize&) {
  Layout();
  DefaultProcessing();
}

void TLayoutWindow::Layout() {
  if (!GetHandle()) return;
  RECT client;
  GetClientRect(GetHandle(), &client);
  const TRect self(client);
  // Children are placed once every window they refer to is placed; what is
  // left after a round without progress refers in a cycle.
  std::map<TWindow*, TRect> placed;
  std::vector<TWindow*> pending;
  for (TWindow* child : order_) {
    // Only current children with a window are placed. A reference to any other window never enters
    // placed, so constraints on it wait for the forced round.
    if (child->GetParent() == this && child->GetHandle()) pending.push_back(child);
  }
  // A null RelWin (lmParent) always counts from this window's client rectangle, and so does an
  // unplaced window in a forced round.
  auto relative = [&](TWindow* other, bool force) -> const TRect* {
    if (!other) return &self;
    auto it = placed.find(other);
    if (it != placed.end()) return &it->second;
    return force ? &self : nullptr;
  };
  bool force = false;
  while (!pending.empty()) {
    bool progress = false;
    for (auto it = pending.begin(); it != pending.end();) {
      TWindow* child = *it;
      const TLayoutMetrics& m = metrics_[child];
      const TRect* rx = relative(m.X.RelWin, force);
      const TRect* ry = relative(m.Y.RelWin, force);
      const TRect* rw = relative(m.Width.RelWin, force);
      const TRect* rh = relative(m.Height.RelWin, force);
      if (!rx || !ry || !rw || !rh) {
        ++it;
        continue;
      }
      const TRect now = CurrentRect(*child);
      // Width and height come first because a right, bottom or centre edge needs the size to find
      // the left or top.
      const int width = m.Width.Relationship == lmAsIs ? now.Width() : std::max(Target(m.Width, *rw, true), 0);
      const int height = m.Height.Relationship == lmAsIs ? now.Height() : std::max(Target(m.Height, *rh, false), 0);
      auto place = [](const TLayoutConstraint& c, const TRect& other, int size, int current, bool horizontal) {
        if (c.Relationship == lmAsIs) return current;
        const int target = Target(c, other, horizontal);
        switch (c.MyEdge) {
          case lmRight:
          case lmBottom: return target - size;
          // For example, a centre target of 200 with a width of 100 gives a left edge of 150.
          case lmCenter: return target - size / 2;
          default: return target;
        }
      };
      const int left = place(m.X, *rx, width, now.left, true);
      const int top = place(m.Y, *ry, height, now.top, false);
      placed[child] = TRect(left, top, left + width, top + height);
      MoveWindow(child->GetHandle(), left, top, width, height, TRUE);
      it = pending.erase(it);
      progress = true;
    }
    // After a pass that placed nothing, the next pass is forced and places every remaining child.
    // After a pass that placed some, force goes back to false, so the rest again wait for the
    // windows they refer to.
    force = !progress;
  }
}

}  // namespace owl
