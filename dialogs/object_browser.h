#pragma once
// TVexaDebuggerForm, the object browser: the objects of the active drawing
// window as a tree (blocks opened into their members), from which the user
// marks an object, moves it within its block, breaks a block up or wraps an
// object into a new block. One browser serves the whole run; shell/ reaches
// it only through its notices (objects changed, object committed).
//
// The tree names the objects of one drawing, whose destruction notices the
// browser hears while it lists them: the node of a destroyed object leaves
// the tree (its address is never followed again), and a drawing that
// closes empties it. A hidden browser lists nothing. A node's object is
// used only while it is still a member of the block its parent node
// stands for (the main block for a top-level node): a node whose object
// moved behind the tree's back does nothing.

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "dialogs/node_index.h"
#include "model/document/drawing_listener.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/form.h"
#include "platform/vcl/outline.h"
#include "platform/vcl/panels.h"
#include "platform/vcl/timer.h"
#include "shell/browser_notices.h"

class DBlock;
class DObject;
class TVexaDebuggerSelObj;

// The nine object classes the browser can leave out of its top level.
enum class BrowserClass { Line, Circle, Ellipse, Reference, Block, Text, Dimension, Symbol, Hatch, Count };
// The drawing-object class each stands for.
std::type_index BrowserClassType(BrowserClass kind);

// The tree of the browser: a double click opens the property pop-up
// instead of opening or closing the node.
class MyOutline : public vcl::TOutline {
 public:
  using TOutline::TOutline;
  void DblClick() override;
};

class TVexaDebuggerForm : public vcl::TForm, public BrowserNotices, private DrawingListener {
 public:
  explicit TVexaDebuggerForm(vcl::TComponent* owner);
  ~TVexaDebuggerForm() override;
  // The layout built into the program; the language module's replaces it.
  static std::string_view BuiltInLayout();

  vcl::TPanel* Panel1 = nullptr;
  vcl::TPanel* Panel2 = nullptr;
  vcl::TSpeedButton* CloseButton = nullptr;
  vcl::TSpeedButton* RefreshButton = nullptr;
  vcl::TSpeedButton* GoFirst = nullptr;
  vcl::TSpeedButton* GoPrev = nullptr;
  vcl::TSpeedButton* GoNext = nullptr;
  vcl::TSpeedButton* GoLast = nullptr;
  vcl::TSpeedButton* FirstButton = nullptr;
  vcl::TSpeedButton* UpButton = nullptr;
  vcl::TSpeedButton* DownButton = nullptr;
  vcl::TSpeedButton* LastButton = nullptr;
  vcl::TSpeedButton* ExplodeButton = nullptr;
  vcl::TSpeedButton* BlockButton = nullptr;
  vcl::TSpeedButton* VisibleButton = nullptr;
  vcl::TSpeedButton* PickButton = nullptr;
  vcl::TTimer* Timer = nullptr;
  MyOutline* ObjectTree = nullptr;
  // The class filter (owned by the browser).
  TVexaDebuggerSelObj* Filter = nullptr;

  // Classes whose objects are listed at the top level (all at start).
  std::bitset<static_cast<size_t>(BrowserClass::Count)> visibleClasses;
  // The view the browser works on: the drawing window activated last, else
  // the one it was shown on; null when that window is gone.
  VexaView* ActiveView() const;

  // BrowserNotices
  void ObjectsChanged() override { Refresh(); }
  void ObjectCommitted(DObject* object, VexaView& view) override;
  void Show(VexaView& view) override;

  void Refresh();
  // The drawing whose objects the tree lists; null while it lists none.
  const Drawing* ListedDrawing() const { return listed_; }
  // The node's object while it is still where the tree says; else null.
  DObject* NodeObject(const vcl::TOutlineNode* node) const;
  // The block the node's object is a member of, as the tree shows it.
  DBlock* ContainerOf(const vcl::TOutlineNode* node) const;

  void CloseButtonClick(vcl::TObject* sender);
  void RefreshButtonClick(vcl::TObject* sender);
  void GoFirstClick(vcl::TObject* sender);
  void GoPrevClick(vcl::TObject* sender);
  void GoNextClick(vcl::TObject* sender);
  void GoLastClick(vcl::TObject* sender);
  void FirstButtonClick(vcl::TObject* sender);
  void UpButtonClick(vcl::TObject* sender);
  void DownButtonClick(vcl::TObject* sender);
  void LastButtonClick(vcl::TObject* sender);
  void ExplodeButtonClick(vcl::TObject* sender);
  void BlockButtonClick(vcl::TObject* sender);
  void VisibleButtonClick(vcl::TObject* sender);
  // Starts a pick in the drawing among the listed classes; the picked
  // object's node is then selected (UM_OS_PICKED).
  void PickButtonClick(vcl::TObject* sender);
  void ShowPickedObject(const void* object);
  // A click on the form or its top panel: the view's open pop-up (only
  // that, not its other child windows) is cancelled and the browser keeps
  // the keys.
  void FormClick(vcl::TObject* sender);
  void TimerTimer(vcl::TObject* sender);
  void ObjectList2Click(vcl::TObject* sender);
  void ObjectList2KeyPress(vcl::TObject* sender, char& key);
  void ObjectList2KeyUp(vcl::TObject* sender, WORD& key, vcl::TShiftState shift);
  void ObjectList1MouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  void PropertiesRequested();

  // Takes UM_OS_PICKED (the object picked in the drawing) and
  // UM_BROWSER_DROP_NODES.
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  struct ClassInfo {
    const char* title = nullptr;  // null: not listed
    BrowserClass kind = BrowserClass::Count;
  };
  // The title and class of an object the tree lists (live, saved, with a
  // descriptor); no title for one it leaves out.
  ClassInfo Listed(const DObject& object);

  DBlock* MainBlock() const;
  bool Passes(const DObject& object) const;
  std::string NodeText(const DObject& object, bool topLevel) const;
  void OpenBlock(int index, const DBlock& block);
  // A node just added for the object: found again when the object goes.
  void Track(int index, const DObject* object);
  // Empties the tree and stops listening to its drawing.
  void ClearTree();
  void ListenTo(Drawing* drawing);
  // DrawingListener: the nodes of destroyed objects are dropped in one
  // batch once the message that destroyed them is done, so a purge of many
  // objects costs one pass over the tree.
  void ObjectDestroyed(Drawing& drawing, const DObject* object) override;
  void DrawingClosing(Drawing& drawing) override;
  void DropGoneNodes();
  void Select(vcl::TOutlineNode* node);
  void MarkOnly(DObject* object);
  // Whether the selected node's object may be changed: a drawing locked for
  // editing asks for its password first.
  bool ChangeAllowed();
  // The drawing changed through the tree: modified and drawn again.
  void DrawingChanged();

  std::vector<std::pair<const std::type_info*, ClassInfo>> classCache_;
  VexaView* shownOn_ = nullptr;
  Drawing* listed_ = nullptr;
  // The node of each listed object (an object has at most one).
  NodeIndex nodes_;
  // Nodes whose objects were destroyed, waiting for DropGoneNodes.
  std::vector<vcl::TOutlineNode*> gone_;
  bool dropPosted_ = false;
  bool dblClickPending_ = false;
};

// The short block name a symbol node shows: the name before "@", or for a
// name that starts with "@" the library file's base name (either
// separator).
std::string ShortBlockName(const std::string& blockName);

// The run's browser (made on first use), installed as the notices' target.
void InstallObjectBrowser();
void RemoveObjectBrowser();
TVexaDebuggerForm* ObjectBrowser();
