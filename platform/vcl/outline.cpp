/*
 * Implements an outline control whose nodes own their children through unique_ptr vectors under a
 * hidden root_ node. Most queries read two cached flat lists: order_, every node in pre-order with
 * 1-based index_, and visible_, the nodes whose ancestors are all expanded, which are the drawn
 * rows. Structural edits call Changed to invalidate both, expansion edits call ViewChanged to
 * invalidate only visible_, and Rebuild recomputes them on next use, except where Adopt appends in
 * place. Painting, hit testing, keys and scrolling all count rows of visible_ from topRow_.
 */
#include "platform/vcl/outline.h"

#include <algorithm>

#include "platform/vcl/property_helpers.h"
#include "platform/win/windlg.h"

namespace vcl {

using namespace props;

namespace {
constexpr int kIndent = 16;
constexpr int kBox = 9;
}  // namespace

// ---- TOutlineNode ----------------------------------------------------------

int TOutlineNode::Level() const {
  int level = 0;
  // The hidden root has no parent, so a top-level node takes one step and gets level 1.
  for (const TOutlineNode* node = this; node->parent_; node = node->parent_) ++level;
  return level;
}

int TOutlineNode::Index() const {
  if (!outline_) return 0;
  // Asking for the index may rebuild the orders; a detached node reports 0.
  outline_->Rebuild();
  return index_;
}

void TOutlineNode::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  // Only the rows go stale; tree order and indexes stay valid.
  if (outline_) outline_->ViewChanged();
}

TOutlineNode* TOutlineNode::GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
TOutlineNode* TOutlineNode::GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }

TOutlineNode* TOutlineNode::GetNextChild(const TOutlineNode* child) const {
  auto at = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  return at == children_.end() || at + 1 == children_.end() ? nullptr : (at + 1)->get();
}

TOutlineNode* TOutlineNode::GetPrevChild(const TOutlineNode* child) const {
  auto at = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  return at == children_.end() || at == children_.begin() ? nullptr : (at - 1)->get();
}

TOutlineNode* TOutlineNode::NextSibling() const { return parent_ ? parent_->GetNextChild(this) : nullptr; }
TOutlineNode* TOutlineNode::PrevSibling() const { return parent_ ? parent_->GetPrevChild(this) : nullptr; }

bool TOutlineNode::MoveTo(int destination, TAttachMode mode) {
  TOutline* outline = outline_;
  if (!outline || !parent_) return false;
  TOutlineNode* target = outline->Item(destination);
  if (!target) return false;
  // The walk starts at target itself, so a move onto the node itself is refused too.
  for (TOutlineNode* up = target; up; up = up->parent_) {
    if (up == this) return false;  // into its own subtree
  }
  // The node is taken out before the destination position is found, so when both share a parent
  // the position already reflects the removal.
  auto& from = parent_->children_;
  auto at = std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == this; });
  std::unique_ptr<TOutlineNode> self = std::move(*at);
  from.erase(at);
  // oaAdd and oaInsert both attach to the target's parent, which is root_ for a top-level target.
  TOutlineNode* newParent = mode == TAttachMode::oaAddChild ? target : target->parent_;
  auto& to = newParent->children_;
  size_t position = to.size();
  if (mode == TAttachMode::oaInsert) {
    // Target is never the moved node, so it is still among the new siblings and is found.
    position = static_cast<size_t>(
        std::find_if(to.begin(), to.end(), [&](const auto& c) { return c.get() == target; }) - to.begin());
  }
  parent_ = newParent;
  to.insert(to.begin() + static_cast<std::ptrdiff_t>(position), std::move(self));
  outline->Changed();
  return true;
}

// ---- TOutline --------------------------------------------------------------

TOutline::TOutline(TComponent* owner) : TWinControl(owner) {
  TabStop = true;
  SetColor(clWindow);
  StoreBounds(0, 0, 121, 97);
  // The root is expanded and tied to this outline, but it never enters order_, so it is never a
  // row or an index.
  root_.outline_ = this;
  root_.expanded_ = true;
}

TOutline::~TOutline() = default;

void TOutline::CreateParams(TCreateParams& params) { params.style = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP; }

void TOutline::Rebuild() const {
  if (orderValid_ && visibleValid_) return;
  if (!orderValid_) {
    order_.clear();
    // Depth first without recursion: deep trees must not exhaust the stack.
    std::vector<std::pair<const TOutlineNode*, size_t>> stack{{&root_, 0}};
    // Each stack entry holds a node and the position of its next unvisited child.
    while (!stack.empty()) {
      // The reference into the stack is used only before emplace_back, which may reallocate and
      // leave it dangling.
      auto& [node, next] = stack.back();
      if (next == node->children_.size()) {
        stack.pop_back();
        continue;
      }
      TOutlineNode* child = node->children_[next++].get();
      order_.push_back(child);
      // The index is the list size right after the push, so numbering starts at 1.
      child->index_ = static_cast<int>(order_.size());
      stack.emplace_back(child, 0);
    }
    orderValid_ = true;
  }
  if (!visibleValid_) {
    visible_.clear();
    for (size_t i = 0; i < order_.size();) {
      TOutlineNode* node = order_[i];
      visible_.push_back(node);
      ++i;
      // In pre-order a node's descendants follow it contiguously, so skipping stops at the first
      // entry not under it. Example: order A, A1, A2, B with A collapsed gives rows A, B.
      if (!node->expanded_) {
        // Skip the collapsed subtree.
        while (i < order_.size()) {
          const TOutlineNode* up = order_[i]->parent_;
          while (up && up != node) up = up->parent_;
          if (up != node) break;
          ++i;
        }
      }
    }
    visibleValid_ = true;
  }
}

void TOutline::Changed() {
  orderValid_ = false;
  visibleValid_ = false;
  // Inside BeginUpdate the lists are still invalidated; only the scroll bar and repaint wait for
  // EndUpdate.
  if (updating_) return;
  UpdateScrollBar();
  Invalidate();
}

void TOutline::ViewChanged() {
  visibleValid_ = false;
  if (updating_) return;
  UpdateScrollBar();
  Invalidate();
}

void TOutline::BeginUpdate() { ++updating_; }

void TOutline::EndUpdate() {
  // An unmatched EndUpdate is ignored; only the outermost one refreshes.
  if (updating_ == 0 || --updating_ > 0) return;
  UpdateScrollBar();
  Invalidate();
}

void TOutline::Reserve(size_t topLevel, size_t count) {
  root_.children_.reserve(topLevel);
  // Rebuild runs first so both orders are valid, which Adopt's append path requires.
  Rebuild();
  order_.reserve(count);
  visible_.reserve(count);
}

int TOutline::ItemCount() const {
  Rebuild();
  return static_cast<int>(order_.size());
}

TOutlineNode* TOutline::Item(int index) const {
  Rebuild();
  // Index 0 and anything past the count give null, which the add and insert calls read as the
  // hidden root.
  return index >= 1 && index <= static_cast<int>(order_.size()) ? order_[static_cast<size_t>(index) - 1] : nullptr;
}

const std::vector<TOutlineNode*>& TOutline::VisibleNodes() const {
  Rebuild();
  return visible_;
}

TOutlineNode* TOutline::Adopt(TOutlineNode* parent, size_t position, const std::string& text, void* data) {
  auto node = std::make_unique<TOutlineNode>();
  node->Text = text;
  node->Data = data;
  node->outline_ = this;
  node->parent_ = parent;
  TOutlineNode* raw = node.get();
  // A last child of a node on the tree's last path ends the tree order:
  // the orders grow without a rebuild, so a tree built front to back costs
  // linear time.
  bool atEnd = orderValid_ && visibleValid_ && position == parent->children_.size();
  // For a non-root parent, the last node in tree order must be the parent or one of its
  // descendants. Example: with order A, A1, a last child of A is found by walking up from A1 and
  // becomes index 3 without a rebuild.
  if (atEnd && parent != &root_) {
    const TOutlineNode* up = order_.empty() ? nullptr : order_.back();
    while (up && up != parent) up = up->parent_;
    atEnd = up == parent;
  }
  bool shown = true;
  // The new node is a row only if its parent and every ancestor up to the root are expanded.
  for (const TOutlineNode* up = parent; up && up != &root_; up = up->parent_) shown = shown && up->expanded_;
  // The insert comes after both checks, which must see the parent's children without the new node.
  parent->children_.insert(parent->children_.begin() + static_cast<std::ptrdiff_t>(position), std::move(node));
  if (atEnd) {
    order_.push_back(raw);
    raw->index_ = static_cast<int>(order_.size());
    if (shown) visible_.push_back(raw);
    if (!updating_) {
      UpdateScrollBar();
      Invalidate();
    }
  } else {
    Changed();
  }
  return raw;
}

int TOutline::AddObject(int index, const std::string& text, void* data) {
  TOutlineNode* sibling = Item(index);
  // An unknown index, including 0, adds a last top-level node.
  TOutlineNode* parent = sibling ? sibling->parent_ : &root_;
  return Adopt(parent, parent->children_.size(), text, data)->Index();
}

int TOutline::AddChildObject(int index, const std::string& text, void* data) {
  TOutlineNode* parent = Item(index);
  if (!parent) parent = &root_;
  return Adopt(parent, parent->children_.size(), text, data)->Index();
}

int TOutline::InsertObject(int index, const std::string& text, void* data) {
  TOutlineNode* before = Item(index);
  if (!before) return Adopt(&root_, root_.children_.size(), text, data)->Index();
  auto& siblings = before->parent_->children_;
  // An existing node's position is never the end of its siblings, so an insert before it always
  // takes Adopt's full invalidation path.
  size_t position = static_cast<size_t>(
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == before; }) - siblings.begin());
  return Adopt(before->parent_, position, text, data)->Index();
}

void TOutline::Delete(int index) {
  TOutlineNode* node = Item(index);
  if (!node) return;
  // The selection is dropped, not moved, when it is the deleted node or lies inside its subtree.
  for (TOutlineNode* up = selected_; up; up = up->parent_) {
    if (up == node) {
      selected_ = nullptr;
      break;
    }
  }
  auto& siblings = node->parent_->children_;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == node; }));
  Changed();
}

void TOutline::DeleteNodes(const std::vector<TOutlineNode*>& nodes,
                           const std::function<void(const TOutlineNode&)>& deleting) {
  std::vector<TOutlineNode*> parents;
  for (TOutlineNode* node : nodes) {
    // Null nodes, foreign nodes, the root (no parent) and repeats are skipped; doomed_ also marks
    // a node as already counted.
    if (!node || node->outline_ != this || !node->parent_ || node->doomed_) continue;
    node->doomed_ = true;
    parents.push_back(node->parent_);
  }
  // The topmost doomed node above the selection decides where it goes.
  TOutlineNode* top = nullptr;
  // Walking from the selection up to the root keeps the last doomed node seen, which is the
  // topmost one.
  for (TOutlineNode* up = selected_; up && up != &root_; up = up->parent_) {
    if (up->doomed_) top = up;
  }
  if (top) {
    auto& siblings = top->parent_->children_;
    auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == top; });
    // The search starts at top, which is doomed, so it finds the first staying sibling after top;
    // top's parent never goes, because top is the topmost doomed node.
    auto next = std::find_if(at, siblings.end(), [](const auto& c) { return !c->doomed_; });
    selected_ = next != siblings.end() ? next->get() : top->parent_ != &root_ ? top->parent_ : nullptr;
  }
  // Each parent's children are compacted once; a parent inside a subtree
  // that goes is freed with it.
  std::sort(parents.begin(), parents.end());
  // Sorting by pointer lets unique drop repeats when several doomed nodes share a parent.
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  std::vector<std::unique_ptr<TOutlineNode>> freed;
  for (TOutlineNode* parent : parents) {
    bool inDoomed = false;
    // The walk includes the parent itself, so a doomed parent keeps its doomed children and they
    // go with it.
    for (const TOutlineNode* up = parent; up && !inDoomed; up = up->parent_) inDoomed = up->doomed_;
    if (inDoomed) continue;
    auto& children = parent->children_;
    auto keep = children.begin();
    // An in-place compaction: staying children keep their order and doomed ones move to freed.
    for (auto& child : children) {
      if (child->doomed_) {
        freed.push_back(std::move(child));
      } else {
        *keep++ = std::move(child);
      }
    }
    children.erase(keep, children.end());
  }
  // Told depth first, then freed; the subtrees go without recursion.
  std::vector<TOutlineNode*> walk;
  for (const auto& node : freed) walk.push_back(node.get());
  // Each node is told before its children, while its subtree is still linked to it.
  while (!walk.empty()) {
    TOutlineNode* node = walk.back();
    walk.pop_back();
    if (deleting) deleting(*node);
    node->outline_ = nullptr;
    for (const auto& child : node->children_) walk.push_back(child.get());
  }
  while (!freed.empty()) {
    std::unique_ptr<TOutlineNode> node = std::move(freed.back());
    freed.pop_back();
    // Children are moved out before the node is destroyed at the end of the iteration, so no
    // destructor recurses into a subtree.
    for (auto& child : node->children_) freed.push_back(std::move(child));
  }
  Changed();
}

void TOutline::Clear() {
  selected_ = nullptr;
  root_.children_.clear();
  topRow_ = 0;
  Changed();
}

void TOutline::FullExpand() {
  Rebuild();
  // Flags are set directly rather than through SetExpanded, so one ViewChanged covers every node.
  for (TOutlineNode* node : order_) node->expanded_ = true;
  ViewChanged();
}

void TOutline::FullCollapse() {
  Rebuild();
  for (TOutlineNode* node : order_) node->expanded_ = false;
  ViewChanged();
}

int TOutline::GetDataItem(const void* data) const {
  Rebuild();
  for (TOutlineNode* node : order_) {
    if (node->Data == data) return node->index_;
  }
  return 0;
}

int TOutline::SelectedItem() const { return selected_ ? selected_->Index() : 0; }

void TOutline::SetSelectedItem(int index) {
  selected_ = Item(index);
  // A selected node is shown: its ancestors open.
  bool opened = false;
  for (TOutlineNode* up = selected_ ? selected_->parent_ : nullptr; up && up != &root_; up = up->parent_) {
    if (!up->expanded_) {
      up->expanded_ = true;
      opened = true;
    }
  }
  // ViewChanged must come first so MakeSelectedVisible finds the row in a fresh visible_; no Click
  // is raised for a selection set in code.
  if (opened) ViewChanged();
  MakeSelectedVisible();
  Invalidate();
}

void TOutline::SetItemHeight(int height) {
  // The clamp also keeps the divisor in RowsInView, GetItem and Paint nonzero.
  itemHeight_ = std::clamp(height, 4, 200);
  UpdateScrollBar();
  Invalidate();
}

// Example: height 97 and item height 13 give (97 - 2) / 13 = 7 rows; a control that is too short
// still counts 1.
int TOutline::RowsInView() const { return std::max(1, (Height() - 2) / itemHeight_); }

void TOutline::SetTopRow(int row) {
  int rows = static_cast<int>(VisibleNodes().size());
  // Example: 20 rows with 7 in view allow a top row from 0 to 13; when there are fewer rows than
  // the view, the top is 0.
  int top = std::clamp(row, 0, std::max(0, rows - RowsInView()));
  if (top == topRow_) return;
  topRow_ = top;
  if (HandleAllocated()) SetScrollPos(Handle(), SB_VERT, topRow_, TRUE);
  Invalidate();
}

void TOutline::MakeSelectedVisible() {
  if (!selected_) return;
  const auto& rows = VisibleNodes();
  auto at = std::find(rows.begin(), rows.end(), selected_);
  if (at == rows.end()) return;
  int row = static_cast<int>(at - rows.begin());
  if (row < topRow_) {
    SetTopRow(row);
  } else if (row >= topRow_ + RowsInView()) {
    // Scrolling down puts the selection on the last row in view. Example: 7 in view, top 0, row 10
    // gives top 4.
    SetTopRow(row - RowsInView() + 1);
  }
}

void TOutline::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, static_cast<int>(VisibleNodes().size()) - 1);
  info.nPage = static_cast<UINT>(RowsInView());
  // topRow_ is clamped here too, so after a resize or a collapse the view never starts past the
  // last page.
  topRow_ = std::clamp(topRow_, 0, std::max(0, static_cast<int>(VisibleNodes().size()) - RowsInView()));
  info.nPos = topRow_;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

int TOutline::GetItem(int, int y) const {
  if (y < 0) return 0;
  const auto& rows = VisibleNodes();
  // x is ignored, so a point anywhere across a row hits its node; a point below the last row gives
  // 0.
  size_t row = static_cast<size_t>(topRow_ + y / itemHeight_);
  return row < rows.size() ? rows[row]->Index() : 0;
}

void TOutline::Paint(HDC dc, const RECT& client) {
  const auto& rows = VisibleNodes();
  // The DC's text colour is saved so that a selected row can switch to the highlight text colour
  // and back.
  COLORREF text = GetTextColor(dc);
  HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(clGray));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Only the rows in view.
  size_t last = std::min(rows.size(), static_cast<size_t>(topRow_ + client.bottom / itemHeight_ + 1));
  for (size_t row = static_cast<size_t>(topRow_); row < last; ++row) {
    const TOutlineNode* node = rows[row];
    int y = static_cast<int>(row - static_cast<size_t>(topRow_)) * itemHeight_;
    // Level 1 starts at x 2 and each level adds kIndent, so level 3 starts at 34.
    int x = 2 + (node->Level() - 1) * kIndent;
    if (node->HasItems()) {
      // With the default item height, (13 - 9) / 2 puts the box 2 pixels below the row top.
      int top = y + (itemHeight_ - kBox) / 2;
      Rectangle(dc, x, top, x + kBox, top + kBox);
      MoveToEx(dc, x + 2, top + kBox / 2, nullptr);
      LineTo(dc, x + kBox - 2, top + kBox / 2);
      // The horizontal stroke is always drawn, and the vertical one only for a collapsed node,
      // turning minus into plus.
      if (!node->expanded_) {
        MoveToEx(dc, x + kBox / 2, top + 2, nullptr);
        LineTo(dc, x + kBox / 2, top + kBox - 2);
      }
    }
    RECT label{x + kBox + 4, y, client.right, y + itemHeight_};
    if (node == selected_) {
      SIZE size{};
      GetTextExtentPoint32(dc, node->Text.c_str(), static_cast<int>(node->Text.size()), &size);
      // The highlight covers the text width plus a margin, clipped at the client's right edge.
      RECT mark{label.left - 1, y, std::min<LONG>(label.right, label.left + size.cx + 2), y + itemHeight_};
      HBRUSH brush = CreateSolidBrush(ColorToRGB(clHighlight));
      FillRect(dc, &mark, brush);
      DeleteObject(brush);
      SetTextColor(dc, ColorToRGB(clHighlightText));
    }
    DrawText(dc, node->Text.c_str(), static_cast<int>(node->Text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, text);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void TOutline::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    SetFocus();
    if (int index = GetItem(x, y)) {
      TOutlineNode* node = Item(index);
      // This repeats Paint's x formula and tests only x, so a click anywhere in the row's box
      // column toggles the node.
      int boxX = 2 + (node->Level() - 1) * kIndent;
      if (node->HasItems() && x >= boxX && x < boxX + kBox) {
        node->SetExpanded(!node->expanded_);
      } else {
        // The click itself (OnClick) comes with the release.
        selected_ = node;
        Invalidate();
      }
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TOutline::DblClick() {
  // The node toggled is the one selected by the first click's MouseDown.
  if (selected_ && selected_->HasItems()) selected_->SetExpanded(!selected_->expanded_);
  TControl::DblClick();
}

void TOutline::KeyDown(WORD& key, TShiftState) {
  const auto& rows = VisibleNodes();
  if (rows.empty()) return;
  auto at = std::find(rows.begin(), rows.end(), selected_);
  // With no selection in view, row is -1, so Up, Down, Home and Page Up all select the first row.
  int row = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  int target = row;
  switch (key) {
    case VK_UP: target = std::max(0, row - 1); break;
    case VK_DOWN: target = std::min(static_cast<int>(rows.size()) - 1, row + 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = static_cast<int>(rows.size()) - 1; break;
    case VK_PRIOR: target = std::max(0, row - RowsInView()); break;
    case VK_NEXT: target = std::min(static_cast<int>(rows.size()) - 1, row + RowsInView()); break;
    case VK_ADD:
    case VK_RIGHT:
      // Expanding or collapsing returns before the selection step, so it raises no Click.
      if (selected_) selected_->Expand();
      return;
    case VK_SUBTRACT:
    case VK_LEFT:
      if (selected_) selected_->Collapse();
      return;
    default: return;
  }
  // A key that stays on the same row, such as Up on the first row, raises no Click.
  if (target != row && target >= 0) {
    selected_ = rows[static_cast<size_t>(target)];
    MakeSelectedVisible();
    Invalidate();
    if (!Muted()) Click();
  }
}

LRESULT TOutline::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Asking for arrows and characters keeps the dialog manager from using the arrow keys for
    // focus moves.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: {
      int rows = RowsInView();
      switch (LOWORD(wParam)) {
        case SB_LINEUP: SetTopRow(topRow_ - 1); break;
        case SB_LINEDOWN: SetTopRow(topRow_ + 1); break;
        case SB_PAGEUP: SetTopRow(topRow_ - rows); break;
        case SB_PAGEDOWN: SetTopRow(topRow_ + rows); break;
        case SB_THUMBTRACK:
        // The 16-bit thumb position is sign-extended through SHORT, and SetTopRow clamps it.
        case SB_THUMBPOSITION: SetTopRow(static_cast<SHORT>(HIWORD(wParam))); break;
        case SB_TOP: SetTopRow(0); break;
        // Any large value works here, because SetTopRow clamps it to the last page.
        case SB_BOTTOM: SetTopRow(INT32_MAX / 2); break;
        default: break;
      }
      return 0;
    }
    // A notch of 120 scrolls 3 rows; integer division drops deltas under one WHEEL_DELTA, and the
    // message does not reach the base handler.
    case WM_MOUSEWHEEL: SetTopRow(topRow_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3); return 0;
    case WM_SIZE: UpdateScrollBar(); break;
    default: break;
  }
  return TWinControl::WndProc(msg, wParam, lParam);
}

const TPropertyTable& TOutline::Properties() {
  // A layout's ItemHeight goes through SetItemHeight and is clamped to 4..200; the table chains to
  // TWinControl's for inherited properties.
  static const TPropertyInfo own[] = {
      {"ItemHeight", Kind::Integer, nullptr, [](TComponent& c, const LayoutValue& v) { static_cast<TOutline&>(c).SetItemHeight(Int(v)); }},
  };
  static const TPropertyTable table{own, &TWinControl::Properties()};
  return table;
}

}  // namespace vcl
