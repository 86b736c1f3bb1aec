/*
 * Keeps an ordered list of gadgets, each with a flag saying whether the window deletes it, and
 * lays them out, paints them and routes the mouse to them. Layout runs PositionGadgets, which sets
 * each gadget's bounds from its desired size, then GetDesiredSize, which sizes the window from
 * those bounds, then LayoutSession, which moves the window and asks a decorated frame parent to
 * lay out again. Mouse messages go to the capturing gadget if there is one, else to the gadget
 * under the point. The pointers capture_, mouseIn_ and repeating_ point into the list, and Forget
 * clears them when a gadget leaves.
 */
#include "platform/owl/gadgets/gadget_window.h"

#include <algorithm>

#include "platform/owl/dc.h"
#include "platform/owl/frames/decorated_frame.h"
#include "platform/win/menu.h"
#include "platform/win/wingdi_text.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TGadgetWindow, TWindow)
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_MOUSEMOVE,
  EV_MESSAGE(WM_MOUSELEAVE, EvMouseLeave),
  EV_WM_TIMER,
  EV_WM_SIZE,
END_RESPONSE_TABLE;

namespace {

// Win32's keyboard repeat: a first delay, then a steady rate.
constexpr UINT kRepeatDelayMs = 500;
constexpr UINT kRepeatRateMs = 100;

}  // namespace

// Converts points to pixels at 96 per inch, rounded to nearest: 10 points gives -(960 + 36) / 72 =
// -13.
TGadgetWindowFont::TGadgetWindowFont(int pointSize, bool bold, bool italic)
    : TFont("MS Sans Serif", -(pointSize * 96 + 36) / 72, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
            VARIABLE_PITCH | FF_SWISS, italic) {}

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction) : TWindow(parent), direction_(direction) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

// Moves the list out first, so any lookup in gadgets_ made while the gadgets are deleted finds
// nothing; window_ is cleared on borrowed gadgets too.
TGadgetWindow::~TGadgetWindow() {
  std::vector<Item> gadgets = std::move(gadgets_);
  gadgets_.clear();
  for (const Item& item : gadgets) {
    item.gadget->window_ = nullptr;
    if (item.owned) delete item.gadget;
  }
}

void TGadgetWindow::SetFont(std::unique_ptr<TFont> font) {
  font_ = std::move(font);
  if (GetHandle()) LayoutSession();
}

HFONT TGadgetWindow::GetFontHandle() const {
  return font_ ? static_cast<HFONT>(*font_) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

TSize TGadgetWindow::GetFontCharSize() const {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetFontHandle());
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return TSize(metrics.tmAveCharWidth, metrics.tmHeight);
}

// A gadget already in a window, this one included, is removed first, so it is never listed twice
// and its owned flag comes from this call. A sibling not in the list puts the gadget at the end
// whatever the placement. Without a sibling, Before puts it first and After puts it last. Before
// the window has a handle, no layout runs; SetupWindow lays the gadgets out later.
void TGadgetWindow::Add(TGadget& gadget, bool owned, TPlacement placement, TGadget* sibling) {
  if (gadget.window_) gadget.window_->Remove(gadget);
  auto at = gadgets_.end();
  if (sibling) {
    at = std::find_if(gadgets_.begin(), gadgets_.end(), [&](const Item& i) { return i.gadget == sibling; });
    if (at != gadgets_.end() && placement == After) ++at;
  } else if (placement == Before) {
    at = gadgets_.begin();
  }
  gadgets_.insert(at, Item{&gadget, owned});
  gadget.window_ = this;
  if (GetHandle()) LayoutSession();
}

void TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling) {
  Add(gadget, true, placement, sibling);
}

void TGadgetWindow::InsertBorrowed(TGadget& gadget, TPlacement placement, TGadget* sibling) {
  Add(gadget, false, placement, sibling);
}

// Returns null, and changes nothing, for a gadget not in this window. Otherwise the caller owns
// the gadget again, even one given with Insert, because its owned flag goes with its item. Only a
// repaint follows, so the other gadgets keep their places until the next LayoutSession.
TGadget* TGadgetWindow::Remove(TGadget& gadget) {
  auto it = std::find_if(gadgets_.begin(), gadgets_.end(), [&](const Item& i) { return i.gadget == &gadget; });
  if (it == gadgets_.end()) return nullptr;
  Forget(gadget);
  gadget.window_ = nullptr;
  if (GetHandle()) InvalidateRect(GetHandle(), nullptr, TRUE);
  return &gadget;
}

// Copies the item before Remove erases it, so its owned flag still decides whether it is deleted.
void TGadgetWindow::RemoveAll() {
  while (!gadgets_.empty()) {
    Item item = gadgets_.back();
    Remove(*item.gadget);
    if (item.owned) delete item.gadget;
  }
}

// Drops the gadget's item and every pointer to it, so no later mouse or timer message reaches it;
// window_ is left to the caller.
void TGadgetWindow::Forget(TGadget& gadget) {
  std::erase_if(gadgets_, [&](const Item& i) { return i.gadget == &gadget; });
  if (capture_ == &gadget) {
    capture_ = nullptr;
    if (GetHandle() && GetCapture() == GetHandle()) ReleaseCapture();
  }
  if (mouseIn_ == &gadget) mouseIn_ = nullptr;
  if (repeating_ == &gadget) StopRepeat();
}

// One repeating gadget at a time: a second call takes over the timer. The first tick comes after
// kRepeatDelayMs.
void TGadgetWindow::StartRepeat(TGadget& gadget) {
  repeating_ = &gadget;
  if (GetHandle()) SetTimer(GetHandle(), kRepeatTimer, kRepeatDelayMs, nullptr);
}

void TGadgetWindow::StopRepeat() {
  repeating_ = nullptr;
  if (GetHandle()) KillTimer(GetHandle(), kRepeatTimer);
}

// SetTimer with the same id replaces the period, so the first tick comes at 500 ms and later ones
// every 100 ms. A null repeating_ or one that is not a button casts to null and stops the timer.
void TGadgetWindow::EvTimer(UINT id) {
  if (id != kRepeatTimer) {
    DefaultProcessing();
    return;
  }
  auto* button = dynamic_cast<TButtonGadget*>(repeating_);
  if (!button || !button->IsPressed() || !button->GetEnabled()) {
    StopRepeat();
    return;
  }
  SetTimer(GetHandle(), kRepeatTimer, kRepeatRateMs, nullptr);
  SendGadgetCommand(static_cast<UINT>(button->GetId()));
}

// The first match in list order; ids are not checked for duplicates.
TGadget* TGadgetWindow::GadgetWithId(int id) const {
  for (const Item& item : gadgets_) {
    if (item.gadget->GetId() == id) return item.gadget;
  }
  return nullptr;
}

// The first gadget in list order; null over the margins.
TGadget* TGadgetWindow::GadgetFromPoint(const TPoint& point) const {
  for (const Item& item : gadgets_) {
    if (item.gadget->GetBounds().Contains(point)) return item.gadget;
  }
  return nullptr;
}

void TGadgetWindow::SetupWindow() {
  TWindow::SetupWindow();
  LayoutSession();
}

// Gadgets go end to end from kMargin along the axis, and all share the largest cross size so they
// line up. Only Vertical is tested, so Rectangular tiles like Horizontal.
void TGadgetWindow::PositionGadgets() {
  int along = kMargin;
  int across = 0;
  std::vector<TSize> sizes;
  int wide = 0;
  int total = 0;
  for (const Item& item : gadgets_) {
    TSize size(0, 0);
    item.gadget->GetDesiredSize(size);
    sizes.push_back(size);
    across = std::max<int>(across, direction_ == Vertical ? size.cx : size.cy);
    wide += item.gadget->WideAsPossible ? 1 : 0;
    total += direction_ == Vertical ? size.cy : size.cx;
  }
  // The room beyond the gadgets' own sizes goes to the wide ones.
  if (wide > 0 && GetHandle()) {
    RECT client;
    GetClientRect(GetHandle(), &client);
    // Example: horizontal, client width 300, gadgets totalling 200, one wide gadget: room = 300 -
    // 4 - 200 = 96, which is added to its width. Two wide gadgets get 48 each, and an odd
    // remainder is dropped. When room is not positive, the asked sizes stand.
    const int room = (direction_ == Vertical ? client.bottom : client.right) - 2 * kMargin - total;
    for (size_t i = 0; room > 0 && i < gadgets_.size(); ++i) {
      if (!gadgets_[i].gadget->WideAsPossible) continue;
      (direction_ == Vertical ? sizes[i].cy : sizes[i].cx) += room / wide;
    }
  }
  for (size_t i = 0; i < gadgets_.size(); ++i) {
    const TSize& size = sizes[i];
    if (direction_ == Vertical) {
      gadgets_[i].gadget->SetBounds(TRect(kMargin, along, kMargin + across, along + size.cy));
      along += size.cy;
    } else {
      gadgets_[i].gadget->SetBounds(TRect(along, kMargin, along + size.cx, kMargin + across));
      along += size.cx;
    }
  }
}

// Only wide gadgets depend on the client size, so without one nothing moves. With one, the gadgets
// are placed again without LayoutSession, so the window is not resized in turn.
void TGadgetWindow::EvSize(UINT, const TSize&) {
  DefaultProcessing();
  if (std::none_of(gadgets_.begin(), gadgets_.end(), [](const Item& item) { return item.gadget->WideAsPossible; })) return;
  PositionGadgets();
  InvalidateRect(GetHandle(), nullptr, TRUE);
}

// Read from the bounds of the last PositionGadgets, plus a trailing margin. Two 23x22 buttons laid
// horizontally end at right 48 and bottom 24, giving 50x26.
TSize TGadgetWindow::GetDesiredSize() {
  TRect all(0, 0, 0, 0);
  for (const Item& item : gadgets_) {
    const TRect& b = item.gadget->GetBounds();
    all.right = std::max(all.right, b.right);
    all.bottom = std::max(all.bottom, b.bottom);
  }
  return TSize(all.right + kMargin, all.bottom + kMargin);
}

// MoveWindow takes parent client coordinates for a child, so the current top-left is converted
// from screen coordinates to keep the window in place.
void TGadgetWindow::LayoutSession() {
  PositionGadgets();
  if (!GetHandle()) return;
  const TSize desired = GetDesiredSize();
  RECT now;
  GetWindowRect(GetHandle(), &now);
  POINT origin{now.left, now.top};
  if (HWND parent = GetParent() ? GetParent()->GetHandle() : nullptr) ScreenToClient(parent, &origin);
  MoveWindow(GetHandle(), origin.x, origin.y, desired.cx, desired.cy, TRUE);
  if (auto* frame = dynamic_cast<TDecoratedFrame*>(GetParent())) frame->Layout();
  InvalidateRect(GetHandle(), nullptr, TRUE);
}

void TGadgetWindow::Paint(TDC& dc, bool erase, TRect& rect) { PaintGadgets(dc, erase, rect); }

namespace {

void FillFace(TDC& dc, HWND hwnd) {
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  RECT client;
  GetClientRect(hwnd, &client);
  ::FillRect(dc, &client, face);
  DeleteObject(face);
}

}  // namespace

// Fills the whole face and paints every gadget in list order, whatever the update rectangle.
void TGadgetWindow::PaintGadgets(TDC& dc, bool, TRect&) {
  FillFace(dc, GetHandle());
  for (const Item& item : gadgets_) item.gadget->Paint(dc);
}

// Pointers are copied because CommandEnable may change the list; the window_ test skips a gadget
// that an earlier one removed from this window.
bool TGadgetWindow::IdleAction(long idleCount) {
  // A gadget's enabling may change the window's gadgets.
  std::vector<TGadget*> gadgets;
  for (const Item& item : gadgets_) gadgets.push_back(item.gadget);
  for (TGadget* gadget : gadgets) {
    if (gadget->window_ == this) gadget->CommandEnable();
  }
  return TWindow::IdleAction(idleCount);
}

// Sent, not posted, so the enabler, which lives on the caller's stack, is answered before this
// returns.
void TGadgetWindow::AskCommandChain(TCommandEnabler& enabler) {
  // The parent answers for its gadget windows: it routes the question.
  if (TWindow* parent = GetParent()) parent->HandleMessage(WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&enabler));
}

// Posted, so the command runs after the current mouse or timer message has returned.
void TGadgetWindow::SendGadgetCommand(UINT id) {
  if (TWindow* parent = GetParent()) parent->PostMessage(WM_COMMAND, id, 0);
}

void TGadgetWindow::GadgetSetCapture(TGadget& gadget) {
  capture_ = &gadget;
  if (GetHandle()) SetCapture(GetHandle());
}

// A gadget that does not hold the capture cannot release it from another.
void TGadgetWindow::GadgetReleaseCapture(TGadget& gadget) {
  if (capture_ != &gadget) return;
  capture_ = nullptr;
  if (GetHandle() && GetCapture() == GetHandle()) ReleaseCapture();
}

// All of this window's exclusive buttons except the pressed one come up; other button types keep
// their state.
void TGadgetWindow::PopUpExclusive(TGadget& pressed) {
  for (const Item& item : gadgets_) {
    auto* button = dynamic_cast<TButtonGadget*>(item.gadget);
    if (button && button != &pressed && button->GetType() == TButtonGadget::Exclusive) {
      button->SetButtonState(TButtonGadget::Up);
    }
  }
}

// Only EnterHints reports. A nonzero id reaches the parent as a menu selection of that id followed
// by menu idle, and 0 as a closed menu, so a parent that handles menu hints shows and clears
// these.
void TGadgetWindow::ReportHint(int id) {
  TWindow* parent = GetParent();
  if (!parent || hintMode_ != EnterHints) return;
  if (id) {
    parent->HandleMessage(WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    parent->HandleMessage(WM_ENTERIDLE, MSGF_MENU, 0);
  } else {
    parent->HandleMessage(WM_MENUSELECT, MAKEWPARAM(0, kMenuClosedFlags), 0);
  }
}

void TGadgetWindow::EvLButtonDown(UINT keys, const TPoint& point) {
  if (TGadget* gadget = capture_ ? capture_ : GadgetFromPoint(point)) gadget->LButtonDown(keys, point);
}

void TGadgetWindow::EvLButtonUp(UINT keys, const TPoint& point) {
  if (TGadget* gadget = capture_ ? capture_ : GadgetFromPoint(point)) gadget->LButtonUp(keys, point);
}

// Hints change only when the mouse passes to another gadget or to no gadget (id 0).
void TGadgetWindow::EvMouseMove(UINT keys, const TPoint& point) {
  if (capture_) {
    capture_->MouseMove(keys, point);
    return;
  }
  TGadget* under = GadgetFromPoint(point);
  if (under == mouseIn_) {
    if (under) under->MouseMove(keys, point);
    return;
  }
  if (mouseIn_) mouseIn_->MouseLeave(keys, point);
  mouseIn_ = under;
  if (under) under->MouseEnter(keys, point);
  // A greyed button still tells what it would do.
  ReportHint(under ? under->GetId() : 0);
  // The mouse may leave the window straight from a gadget: its hint must
  // not outlive it.
  if (under && hintMode_ == EnterHints && GetHandle()) {
    // TME_LEAVE fires once per request, so it is asked for again on each entry into a gadget.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetHandle(), 0};
    TrackMouseEvent(&track);
  }
}

// mouseIn_ is cleared before MouseLeave, so the gadget sees the window already free of it; (-1,
// -1) lies outside every gadget.
LRESULT TGadgetWindow::EvMouseLeave(WPARAM, LPARAM) {
  if (!mouseIn_) return 0;
  TGadget* left = mouseIn_;
  mouseIn_ = nullptr;
  left->MouseLeave(0, TPoint(-1, -1));
  ReportHint(0);
  return 0;
}

// ---- The gadget windows of a frame ------------------------------------------------

TControlBar::TControlBar(TWindow* parent, TTileDirection direction) : TGadgetWindow(parent, direction) {}

// Owned by the window; wide, so the gadgets inserted after it sit at the far end.
TMessageBar::TMessageBar(TWindow* parent) : TGadgetWindow(parent, Horizontal) {
  auto* message = new TTextGadget(IDG_MESSAGE, TGadget::Recessed, TTextGadget::Left, 40);
  message->WideAsPossible = true;
  Insert(*message);
}

// Null is taken as empty, which clears the hint; repaints only on a change.
void TMessageBar::SetHintText(const char* text) {
  const std::string next = text ? text : "";
  if (next == hint_) return;
  hint_ = next;
  if (GetHandle()) InvalidateRect(GetHandle(), nullptr, TRUE);
}

// While a hint is set, no gadget is painted. The text is indented by 2 * kMargin, centred
// vertically, and '&' is drawn as it is.
void TMessageBar::PaintGadgets(TDC& dc, bool erase, TRect& rect) {
  if (hint_.empty()) {
    TGadgetWindow::PaintGadgets(dc, erase, rect);
    return;
  }
  FillFace(dc, GetHandle());
  RECT area;
  GetClientRect(GetHandle(), &area);
  area.left += 2 * kMargin;
  HGDIOBJ old = SelectObject(dc, GetFontHandle());
  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawText(dc, hint_.c_str(), static_cast<int>(hint_.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
}

// Does nothing once the field is gone or its id names a gadget that is not a text gadget.
void TMessageBar::SetText(const char* text) {
  if (auto* field = dynamic_cast<TTextGadget*>(GadgetWithId(IDG_MESSAGE))) field->SetText(text);
}

TToolBox::TToolBox(TWindow* parent, int numColumns, int numRows, TTileDirection direction)
    : TGadgetWindow(parent, direction), columns_(numColumns), rows_(numRows) {}

// Example: 5 gadgets, AS_MANY_AS_NEEDED columns and 2 rows gives (5 + 1) / 2 = 3 columns.
// Horizontal fills rows, so gadget 4 is at column 1, row 1; Vertical fills columns, so it is at
// column 2, row 0. A row count below 1 counts as one row.
void TToolBox::PositionGadgets() {
  const int count = NumGadgets();
  if (count == 0) return;
  int columns = columns_, rows = rows_;
  if (columns == AS_MANY_AS_NEEDED) columns = (count + std::max(rows, 1) - 1) / std::max(rows, 1);
  columns = std::max(columns, 1);
  // Every cell is as large as the largest gadget.
  TSize cell(0, 0);
  for (int i = 0; i < count; ++i) {
    TSize size(0, 0);
    GadgetAt(i)->GetDesiredSize(size);
    cell.cx = std::max(cell.cx, size.cx);
    cell.cy = std::max(cell.cy, size.cy);
  }
  for (int i = 0; i < count; ++i) {
    const int column = GetDirection() == Vertical ? i / std::max(rows, 1) : i % columns;
    const int row = GetDirection() == Vertical ? i % std::max(rows, 1) : i / columns;
    const int x = kMargin + column * cell.cx;
    const int y = kMargin + row * cell.cy;
    GadgetAt(i)->SetBounds(TRect(x, y, x + cell.cx, y + cell.cy));
  }
}

}  // namespace owl
