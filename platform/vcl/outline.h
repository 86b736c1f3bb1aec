#pragma once
// TOutline: a tree of text nodes with a pointer of data each, drawn with
// plus/minus boxes; only the rows in view are painted. Nodes are numbered
// 1, 2, ... in tree order (collapsed ones included); 0 is no node.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/control.h"

namespace vcl {

class TOutline;

enum class TAttachMode { oaAdd, oaAddChild, oaInsert };

class TOutlineNode {
 public:
  std::string Text;
  void* Data = nullptr;

  // Null for a top-level node (whose parent is the outline's hidden root).
  TOutlineNode* Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
  int Level() const;                                 // 1 for a top-level node
  int Index() const;                                 // in tree order, from 1
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  bool HasItems() const { return !children_.empty(); }
  const std::vector<std::unique_ptr<TOutlineNode>>& Children() const { return children_; }

  TOutlineNode* GetFirstChild() const;
  TOutlineNode* GetLastChild() const;
  TOutlineNode* GetNextChild(const TOutlineNode* child) const;
  TOutlineNode* GetPrevChild(const TOutlineNode* child) const;
  TOutlineNode* NextSibling() const;
  TOutlineNode* PrevSibling() const;

  // Moves the node (with its children) to the node at index: as its last
  // sibling (oaAdd), its last child (oaAddChild) or right before it
  // (oaInsert). A move into the node's own subtree is refused.
  bool MoveTo(int destination, TAttachMode mode);

 private:
  friend class TOutline;
  TOutline* outline_ = nullptr;
  TOutlineNode* parent_ = nullptr;
  std::vector<std::unique_ptr<TOutlineNode>> children_;
  bool expanded_ = false;
  bool doomed_ = false;    // in a DeleteNodes batch
  mutable int index_ = 0;  // valid while the outline's order is
};

class TOutline : public TWinControl {
 public:
  explicit TOutline(TComponent* owner);
  ~TOutline() override;

  int ItemCount() const;
  // The node at a tree-order index, or null.
  TOutlineNode* Item(int index) const;
  // Adds a sibling after the last sibling of the node at index (0: a
  // top-level node); returns the new node's index.
  int Add(int index, const std::string& text) { return AddObject(index, text, nullptr); }
  int AddObject(int index, const std::string& text, void* data);
  // Adds the last child of the node at index (0: a top-level node).
  int AddChild(int index, const std::string& text) { return AddChildObject(index, text, nullptr); }
  int AddChildObject(int index, const std::string& text, void* data);
  // Inserts right before the node at index (0: a last top-level node).
  int Insert(int index, const std::string& text) { return InsertObject(index, text, nullptr); }
  int InsertObject(int index, const std::string& text, void* data);
  // Deletes the node at index and its children.
  void Delete(int index);
  // Deletes the nodes (each with its children) in one pass over the
  // parents they leave, however many they are; deleting() is told of each
  // node that goes, children included, before it is freed. A selected node
  // that goes hands the selection to the next sibling that stays, else to
  // its parent, else to none.
  void DeleteNodes(const std::vector<TOutlineNode*>& nodes,
                   const std::function<void(const TOutlineNode&)>& deleting = {});
  void Clear();
  // Between the two the tree is neither repainted nor its scroll bar set:
  // a tree of many nodes is built at the cost of its nodes. Calls nest.
  void BeginUpdate();
  void EndUpdate();
  // Room for count top-level nodes and count nodes in all, as a tree about
  // to be built needs.
  void Reserve(size_t topLevel, size_t count);
  void FullExpand();
  void FullCollapse();
  // The first node (in tree order) whose data is the pointer; 0 if none.
  int GetDataItem(const void* data) const;

  int SelectedItem() const;
  void SetSelectedItem(int index);
  TOutlineNode* Selected() const { return selected_; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  // The node drawn at a client point; 0 for none.
  int GetItem(int x, int y) const;
  // Nodes in view from the top: whose ancestors are all expanded.
  const std::vector<TOutlineNode*>& VisibleNodes() const;
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  // Scrolls so the selected node is in view.
  void MakeSelectedVisible();

  static const TPropertyTable& Properties();
  const TPropertyTable& GetProperties() const override { return Properties(); }
  const char* ClassName() const override { return "TOutline"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override { UpdateScrollBar(); }
  void Paint(HDC dc, const RECT& client) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The standard double click opens or closes the clicked node, then
  // OnDblClick runs; a derived outline may do otherwise.
  void DblClick() override;

 private:
  friend class TOutlineNode;
  TOutlineNode* Adopt(TOutlineNode* parent, size_t position, const std::string& text, void* data);
  void Changed();          // structure changed: the orders are rebuilt on use
  void ViewChanged();      // expansion changed
  void Rebuild() const;
  void UpdateScrollBar();
  int RowsInView() const;
  std::vector<std::unique_ptr<TOutlineNode>>& SiblingsOf(TOutlineNode* node);

  TOutlineNode root_;  // holds the top-level nodes
  TOutlineNode* selected_ = nullptr;
  int itemHeight_ = 13;
  int topRow_ = 0;
  int updating_ = 0;  // BeginUpdate depth
  mutable bool orderValid_ = true;
  mutable bool visibleValid_ = true;
  mutable std::vector<TOutlineNode*> order_;    // tree order
  mutable std::vector<TOutlineNode*> visible_;  // rows
};

}  // namespace vcl
