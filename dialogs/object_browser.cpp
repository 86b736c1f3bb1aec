/*
 * Implements the object browser form, which lists the active drawing's objects as a tree of
 * outline nodes and edits those objects through that tree. Refresh builds the whole tree from the
 * main block, and ObjectCommitted adds single nodes for new objects. Every node is recorded in
 * nodes_, so the DrawingListener callbacks can detach and batch-drop the nodes of destroyed
 * objects. Every button and key handler goes through NodeObject and ContainerOf before it touches
 * the drawing, and edits first pass ChangeAllowed. Each edit then changes both the block lists and
 * the node positions, and ends in DrawingChanged. Pop-ups, picks, ungrouping and deletion are
 * handed to the view as window messages.
 */
#include "dialogs/object_browser.h"

#include <memory>
#include <typeindex>

#include "annotation/dimension/d_dimension.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "dialogs/object_filter.h"
#include "dialogs/pwd_check.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/list_obj_id.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/vexa_string.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/properties/property_frame.h"
#include "shell/command.h"
#include "shell/live_set.h"
#include "shell/object_picker.h"
#include "shell/program_messages.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

// Command ids sent or posted as WM_COMMAND to the active view: the property pop-up, breaking up
// what is marked, and deleting what is marked.
constexpr UINT kCmProperties = 635;
constexpr UINT kCmUngroupObjects = 628;
constexpr UINT kCmDelete = 616;
constexpr unsigned kExpandDelay = 300;  // ms after a press: time for a double click

// The built-in form layout. Each component name in it must have a matching table.Add in the
// constructor, and each On... event name a matching table.On. The timer starts disabled;
// ObjectList1MouseDown sets its interval and starts it.
const char* const kLayout = R"(object VexaDebuggerForm: TVexaDebuggerForm
  Caption = 'Objects'
  BorderStyle = bsSizeable
  ClientWidth = 146
  ClientHeight = 300
  Position = poScreenCenter
  OnClick = FormClick
  object Panel1: TPanel
    Align = alTop
    Height = 49
    BevelOuter = bvNone
    OnClick = FormClick
    object CloseButton: TSpeedButton
      Left = 8
      Top = 2
      Width = 25
      Height = 25
      Caption = 'X'
      OnClick = CloseButtonClick
    end
    object RefreshButton: TSpeedButton
      Left = 40
      Top = 2
      Width = 25
      Height = 25
      Caption = 'R'
      OnClick = RefreshButtonClick
    end
    object GoFirst: TSpeedButton
      Left = 8
      Top = 28
      Width = 17
      Height = 17
      Caption = '|<'
      OnClick = GoFirstClick
    end
    object GoPrev: TSpeedButton
      Left = 28
      Top = 28
      Width = 17
      Height = 17
      Caption = '<'
      OnClick = GoPrevClick
    end
    object GoNext: TSpeedButton
      Left = 44
      Top = 28
      Width = 17
      Height = 17
      Caption = '>'
      OnClick = GoNextClick
    end
    object GoLast: TSpeedButton
      Left = 64
      Top = 28
      Width = 17
      Height = 17
      Caption = '>|'
      OnClick = GoLastClick
    end
  end
  object Panel2: TPanel
    Align = alRight
    Width = 29
    BevelOuter = bvNone
    object FirstButton: TSpeedButton
      Left = 2
      Top = 4
      Width = 25
      Height = 25
      Caption = '^^'
      OnClick = FirstButtonClick
    end
    object UpButton: TSpeedButton
      Left = 2
      Top = 32
      Width = 25
      Height = 25
      Caption = '^'
      OnClick = UpButtonClick
    end
    object DownButton: TSpeedButton
      Left = 2
      Top = 56
      Width = 25
      Height = 25
      Caption = 'v'
      OnClick = DownButtonClick
    end
    object LastButton: TSpeedButton
      Left = 2
      Top = 84
      Width = 25
      Height = 25
      Caption = 'vv'
      OnClick = LastButtonClick
    end
    object ExplodeButton: TSpeedButton
      Left = 2
      Top = 112
      Width = 25
      Height = 25
      Caption = '<>'
      OnClick = ExplodeButtonClick
    end
    object BlockButton: TSpeedButton
      Left = 2
      Top = 136
      Width = 25
      Height = 25
      Caption = '[]'
      OnClick = BlockButtonClick
    end
    object VisibleButton: TSpeedButton
      Left = 2
      Top = 164
      Width = 25
      Height = 25
      Caption = '?'
      OnClick = VisibleButtonClick
    end
    object PickButton: TSpeedButton
      Left = 2
      Top = 200
      Width = 25
      Height = 25
      Caption = '+'
      OnClick = PickButtonClick
    end
  end
  object Timer: TTimer
    Enabled = False
    Interval = 1
    OnTimer = TimerTimer
  end
end
)";

// Converts the Vexa::String built from a text id and its built-in Slovenian text into a
// std::string, for the caption and the button hints.
std::string ModuleText(UINT id, const char* builtIn) { return Vexa::String(static_cast<int>(id), builtIn).CStr(); }

// The nine classes in the order the picker lists them.
const std::pair<BrowserClass, std::type_index> kClasses[] = {
    {BrowserClass::Block, typeid(DBlock)},         {BrowserClass::Line, typeid(DLine)},
    {BrowserClass::Circle, typeid(DCircle)},       {BrowserClass::Ellipse, typeid(DEllipse)},
    {BrowserClass::Reference, typeid(DRefPoint)},  {BrowserClass::Text, typeid(DText)},
    {BrowserClass::Dimension, typeid(DDimension)}, {BrowserClass::Symbol, typeid(DSymbol)},
    {BrowserClass::Hatch, typeid(DSraf)},
};

}  // namespace

// A linear search over the nine pairs. Count, or any value missing from the table, gives
// typeid(void), which no drawing object has.
std::type_index BrowserClassType(BrowserClass kind) {
  for (const auto& [c, t] : kClasses) {
    if (c == kind) return t;
  }
  return typeid(void);
}

namespace {

// The exact class of an object among the nine, or Count for another.
BrowserClass ClassOf(const DObject& object) {
  // typeid on a reference to a polymorphic object yields its dynamic type, so only an exact match
  // counts. A class derived from DLine, for instance, comes out as Count.
  const std::type_index type = typeid(object);
  for (const auto& [c, t] : kClasses) {
    if (t == type) return c;
  }
  return BrowserClass::Count;
}

// Null when there is no current supervisor or the class has no descriptor. Listed and
// ObjectCommitted treat a null title as "not listed".
const char* TitleOf(const DObject& object) {
  const ObjectSupervisor* supervisor = CurrentSupervisor();
  const ObjectDescriptor* descriptor = supervisor ? supervisor->Descriptors().Find(typeid(object)) : nullptr;
  return descriptor ? descriptor->GetTitle() : nullptr;
}

// The one form for the whole run: created by InstallObjectBrowser and destroyed by
// RemoveObjectBrowser.
std::unique_ptr<TVexaDebuggerForm> browser;

}  // namespace

// Examples: "Door@lib" gives "Door"; "@C:\lib\doors.vlb" gives "doors"; "@/lib/.hidden" gives
// ".hidden", because a dot at position 0 is kept; a name without '@' is returned whole; "@" alone
// gives "".
std::string ShortBlockName(const std::string& blockName) {
  const size_t at = blockName.find('@');
  if (at == std::string::npos) return blockName;
  if (at > 0) return blockName.substr(0, at);
  std::string file = blockName.substr(1);
  const size_t slash = file.find_last_of("/\\");
  if (slash != std::string::npos) file = file.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && dot > 0) file = file.substr(0, dot);
  return file;
}

// Acts only when the outline sits on a browser form; anywhere else the double click does nothing.
void MyOutline::DblClick() {
  if (auto* form = dynamic_cast<TVexaDebuggerForm*>(ParentForm())) form->PropertiesRequested();
}

std::string_view TVexaDebuggerForm::BuiltInLayout() { return kLayout; }

TVexaDebuggerForm::TVexaDebuggerForm(vcl::TComponent* owner) : TForm(owner) {
  // Every class starts out listed at the top level.
  visibleClasses.set();
  // Binds the layout's component names to the member pointers and its event names to the handlers.
  // This has to be done before InitializeForm, which resolves those names.
  vcl::TFormTable table;
  table.Add("Panel1", Panel1);
  table.Add("Panel2", Panel2);
  table.Add("CloseButton", CloseButton);
  table.Add("RefreshButton", RefreshButton);
  table.Add("GoFirst", GoFirst);
  table.Add("GoPrev", GoPrev);
  table.Add("GoNext", GoNext);
  table.Add("GoLast", GoLast);
  table.Add("FirstButton", FirstButton);
  table.Add("UpButton", UpButton);
  table.Add("DownButton", DownButton);
  table.Add("LastButton", LastButton);
  table.Add("ExplodeButton", ExplodeButton);
  table.Add("BlockButton", BlockButton);
  table.Add("VisibleButton", VisibleButton);
  table.Add("PickButton", PickButton);
  table.Add("Timer", Timer);
  table.On("CloseButtonClick", this, &TVexaDebuggerForm::CloseButtonClick);
  table.On("RefreshButtonClick", this, &TVexaDebuggerForm::RefreshButtonClick);
  table.On("GoFirstClick", this, &TVexaDebuggerForm::GoFirstClick);
  table.On("GoPrevClick", this, &TVexaDebuggerForm::GoPrevClick);
  table.On("GoNextClick", this, &TVexaDebuggerForm::GoNextClick);
  table.On("GoLastClick", this, &TVexaDebuggerForm::GoLastClick);
  table.On("FirstButtonClick", this, &TVexaDebuggerForm::FirstButtonClick);
  table.On("UpButtonClick", this, &TVexaDebuggerForm::UpButtonClick);
  table.On("DownButtonClick", this, &TVexaDebuggerForm::DownButtonClick);
  table.On("LastButtonClick", this, &TVexaDebuggerForm::LastButtonClick);
  table.On("ExplodeButtonClick", this, &TVexaDebuggerForm::ExplodeButtonClick);
  table.On("BlockButtonClick", this, &TVexaDebuggerForm::BlockButtonClick);
  table.On("TimerTimer", this, &TVexaDebuggerForm::TimerTimer);
  table.On("VisibleButtonClick", this, &TVexaDebuggerForm::VisibleButtonClick);
  table.On("PickButtonClick", this, &TVexaDebuggerForm::PickButtonClick);
  table.On("FormClick", this, &TVexaDebuggerForm::FormClick);
  InitializeForm("TVexaDebuggerForm", BuiltInLayout(), table);

  // The tree is not part of the layout; it is created here and fills the client area the two
  // panels leave.
  ObjectTree = new MyOutline(this);
  ObjectTree->SetParent(this);
  ObjectTree->SetAlign(vcl::TAlign::alClient);
  ObjectTree->OnClick = [this](vcl::TObject* s) { ObjectList2Click(s); };
  ObjectTree->OnKeyPress = [this](vcl::TObject* s, char& key) { ObjectList2KeyPress(s, key); };
  ObjectTree->OnKeyUp = [this](vcl::TObject* s, WORD& key, vcl::TShiftState shift) { ObjectList2KeyUp(s, key, shift); };
  ObjectTree->OnMouseDown = [this](vcl::TObject* s, vcl::TMouseButton b, vcl::TShiftState sh, int x, int y) {
    ObjectList1MouseDown(s, b, sh, x, y);
  };
  SetActiveControl(ObjectTree);
  // The class filter dialog, owned by this form and shown modally by VisibleButtonClick.
  Filter = new TVexaDebuggerSelObj(this);

  // The localised texts, at creation.
  SetCaption(ModuleText(937, "Objekti"));
  const std::pair<vcl::TSpeedButton*, std::pair<UINT, const char*>> hints[] = {
      {CloseButton, {820, "Zapri"}},           {RefreshButton, {938, "Zgradi seznam"}},
      {FirstButton, {942, "Premakni na začetek"}}, {LastButton, {943, "Premakni na konec"}},
      {UpButton, {944, "Premakni navzgor"}},   {DownButton, {945, "Premakni navzdol"}},
      {ExplodeButton, {946, "Razdruži blok"}}, {BlockButton, {947, "Naredi blok"}},
      {VisibleButton, {948, "Prikaži objekte..."}}, {PickButton, {949, "Označi objekt s slike"}},
      {GoFirst, {950, "Prvi"}},                {GoLast, {951, "Zadnji"}},
      {GoNext, {952, "Naslednji"}},            {GoPrev, {953, "Prejšnji"}},
  };
  // Each button gets its localised hint through ModuleText, with its id and its built-in text.
  for (const auto& [button, text] : hints) {
    button->Hint = ModuleText(text.first, text.second);
    button->ShowHint = true;
  }
  // Hidden, the browser lists nothing: showing lists the drawing afresh.
  OnHide = [this](vcl::TObject*) { ClearTree(); };
}

// Unregisters from the listed drawing, so that drawing never calls back into a destroyed form.
TVexaDebuggerForm::~TVexaDebuggerForm() { ListenTo(nullptr); }

// Returning early for the same drawing keeps the form from being added twice as a listener. A
// non-null drawing is removed from the old drawing before being added to the new one.
void TVexaDebuggerForm::ListenTo(Drawing* drawing) {
  if (drawing == listed_) return;
  if (listed_) listed_->RemoveListener(this);
  listed_ = drawing;
  if (listed_) listed_->AddListener(this);
}

// Node pointers in nodes_ and gone_ would dangle once the tree is cleared, so both are emptied
// together with it.
void TVexaDebuggerForm::ClearTree() {
  ObjectTree->Clear();
  nodes_.Clear();
  gone_.clear();
  ListenTo(nullptr);
}

// Looks up the node the tree has just created at index and files it under the object's address, so
// ObjectDestroyed can find it.
void TVexaDebuggerForm::Track(int index, const DObject* object) {
  nodes_.Insert(object, ObjectTree->Item(index));
}

// Callbacks from a drawing other than the listed one, and for objects that have no node, are
// ignored.
void TVexaDebuggerForm::ObjectDestroyed(Drawing& drawing, const DObject* object) {
  if (&drawing != listed_) return;
  vcl::TOutlineNode* node = nodes_.Find(object);
  if (!node) return;
  // From now on the node names nothing; it leaves with the batch.
  node->Data = nullptr;
  gone_.push_back(node);
  nodes_.Erase(object);
  if (dropPosted_) return;
  // A single posted message covers every destruction until DropGoneNodes runs. Without a window
  // handle, or when posting fails, the nodes are dropped at once.
  if (HandleAllocated() && PostMessage(Handle(), UM_BROWSER_DROP_NODES, 0, 0)) {
    dropPosted_ = true;
  } else {
    DropGoneNodes();
  }
}

void TVexaDebuggerForm::DrawingClosing(Drawing& drawing) {
  // Already no longer listened to.
  if (&drawing != listed_) return;
  // listed_ is cleared first, so the ListenTo(nullptr) inside ClearTree returns early and does not
  // call RemoveListener on the closing drawing.
  listed_ = nullptr;
  ClearTree();
}

// Clearing the flag first lets a later destruction post a new message even when nothing is
// waiting.
void TVexaDebuggerForm::DropGoneNodes() {
  dropPosted_ = false;
  if (gone_.empty()) return;
  // Children of a dropped node go with it, also those whose objects live
  // on (a block broken up): they are forgotten here.
  ObjectTree->DeleteNodes(gone_, [this](const vcl::TOutlineNode& node) {
    // The entry is erased only while the index still points at this exact node, so a newer node
    // for the same object is kept.
    const auto* object = static_cast<const DObject*>(node.Data);
    if (nodes_.Find(object) == &node) nodes_.Erase(object);
  });
  gone_.clear();
}

// A VexaView that is the current drawing view wins. Otherwise shownOn_ is used only while LiveSet
// still holds that window, so a closed window's pointer is never returned.
VexaView* TVexaDebuggerForm::ActiveView() const {
  if (auto* current = dynamic_cast<VexaView*>(CurrentDrawingView())) return current;
  return shownOn_ && LiveSet<DrawingWindow>::Find(static_cast<DrawingWindow*>(shownOn_)) ? shownOn_ : nullptr;
}

// The first of the document's own blocks; null when there is no view or the list is empty.
DBlock* TVexaDebuggerForm::MainBlock() const {
  VexaView* view = ActiveView();
  IntXBlockList* own = view ? view->doc.OwnBlocks() : nullptr;
  return own ? own->First() : nullptr;
}

// Objects of classes outside the nine (Count) always pass. The nine pass only when their bit is
// set.
bool TVexaDebuggerForm::Passes(const DObject& object) const {
  const BrowserClass c = ClassOf(object);
  return c == BrowserClass::Count || visibleClasses.test(static_cast<size_t>(c));
}

// Only a top-level DSymbol gets its block name, two spaces after the title. A symbol titled
// "Simbol" with block "Door@lib" reads "Simbol  Door".
std::string TVexaDebuggerForm::NodeText(const DObject& object, bool topLevel) const {
  std::string text = TitleOf(object);
  if (topLevel && typeid(object) == typeid(DSymbol)) {
    text += "  " + ShortBlockName(static_cast<const DSymbol&>(object).GetBlockName().CStr());
  }
  return text;
}

// Objects that are not live or carry NotSaved get an empty ClassInfo. The cache is keyed by
// type_info address and also stores null titles, so a class without a descriptor is looked up only
// once per refresh.
TVexaDebuggerForm::ClassInfo TVexaDebuggerForm::Listed(const DObject& object) {
  if (!object.IsLive() || (object.flags & DObject::NotSaved)) return {};
  // The class's title and kind are looked up once per refresh: comparing
  // type names per object would cost more than the node.
  const std::type_info* type = &typeid(object);
  for (const auto& [known, info] : classCache_) {
    if (known == type) return info;
  }
  classCache_.push_back({type, {TitleOf(object), ClassOf(object)}});
  return classCache_.back().second;
}

// Lists every member of the block under node index, applying Listed but not the visibleClasses
// filter. Only exact DBlock members are opened; symbols stay leaves.
void TVexaDebuggerForm::OpenBlock(int index, const DBlock& block) {
  // Members in member order, nested blocks opened to any depth; a stack of
  // levels in place of recursion, so deep nesting cannot exhaust the stack.
  struct Level {
    const DObject* next;
    int node;
  };
  // Each level keeps the next member to visit and the node its children go under.
  std::vector<Level> levels{{block.First(), index}};
  while (!levels.empty()) {
    const DObject* member = levels.back().next;
    if (!member) {
      levels.pop_back();
      continue;
    }
    const int parent = levels.back().node;
    // The cursor moves past the member before any nested level is pushed. So a block with members
    // L, B(X), T lists L, then B with X under it, then T.
    levels.back().next = member->Next();
    const ClassInfo info = Listed(*member);
    if (!info.title) continue;
    const int child = ObjectTree->AddChildObject(parent, info.title, const_cast<DObject*>(member));
    Track(child, member);
    if (info.kind == BrowserClass::Block) levels.push_back({static_cast<const DBlock*>(member)->First(), child});
  }
}

void TVexaDebuggerForm::Refresh() {
  // A hidden browser builds nothing; the next Show calls Refresh again.
  if (!Visible()) return;
  DBlock* main = MainBlock();
  if (!main) {
    // No drawing to list (its window is gone): nothing of another stays.
    ClearTree();
    return;
  }
  // Without a supervisor no title can be found, so the current tree is left as it is.
  if (!CurrentSupervisor()) return;
  classCache_.clear();
  // Painted once, when the whole tree stands.
  ObjectTree->BeginUpdate();
  // ClearTree also stops listening, so the listener is set again for the main block's drawing
  // right after.
  ClearTree();
  ListenTo(main->GetDrawing());
  // A size hint based on the main block's member count; nested members may go beyond it.
  ObjectTree->Reserve(static_cast<size_t>(main->Count()), static_cast<size_t>(main->Count()));
  nodes_.Reserve(static_cast<size_t>(main->Count()));
  for (DObject* member = main->First(); member; member = member->Next()) {
    const ClassInfo info = Listed(*member);
    // The class filter applies only at this top level; members of opened blocks are listed
    // whatever their class.
    if (!info.title || (info.kind != BrowserClass::Count && !visibleClasses.test(static_cast<size_t>(info.kind)))) {
      continue;
    }
    // A top-level symbol shows its short block name and is not opened.
    if (info.kind == BrowserClass::Symbol) {
      Track(ObjectTree->AddObject(0, NodeText(*member, true), member), member);
      continue;
    }
    const int index = ObjectTree->AddObject(0, info.title, member);
    Track(index, member);
    if (info.kind == BrowserClass::Block) OpenBlock(index, static_cast<const DBlock&>(*member));
  }
  ObjectTree->EndUpdate();
}

// Remembers the view as the fallback for ActiveView, then shows the form and lists the drawing
// afresh.
void TVexaDebuggerForm::Show(VexaView& view) {
  shownOn_ = &view;
  // Shown already, it may lie under the main window (a click in that
  // window brings it up): the command brings it back with the keys.
  TForm::Show();
  Refresh();
}

void TVexaDebuggerForm::ObjectCommitted(DObject* object, VexaView& view) {
  // Only an object of the drawing listed, live and in a block of it.
  if (!Visible() || !object || &view != ActiveView() || !object->IsLive() || !object->Owner() ||
      object->GetDrawing() != &view.doc || !TitleOf(*object) || !Passes(*object)) {
    return;
  }
  // Listed already (the tree was built again since the object was made):
  // one node per object. A tree of another drawing is not added to.
  if (nodes_.Contains(object) || (listed_ && listed_ != &view.doc)) return;
  if (!listed_) ListenTo(&view.doc);
  DBlock* owner = object->Owner();
  // Node 0 stands for the top level. GetDataItem returns 0 for an owner block the tree does not
  // list, and the next line rejects that case.
  const int ownerNode = owner == MainBlock() ? 0 : ObjectTree->GetDataItem(owner);
  if (owner != MainBlock() && ownerNode == 0) return;  // a block the tree does not show
  const int index = ownerNode == 0 ? ObjectTree->AddObject(0, NodeText(*object, true), object)
                                   : ObjectTree->AddChildObject(ownerNode, NodeText(*object, false), object);
  Track(index, object);
  // A new exact DBlock has its members listed at once, as Refresh would list them.
  if (typeid(*object) == typeid(DBlock)) OpenBlock(index, static_cast<const DBlock&>(*object));
}

// A top-level node belongs to the main block. Otherwise the parent node's object must check out
// through NodeObject and be a DBlock.
DBlock* TVexaDebuggerForm::ContainerOf(const vcl::TOutlineNode* node) const {
  if (!node) return nullptr;
  if (!node->Parent()) return MainBlock();
  // NodeObject calls ContainerOf on the parent, so the check climbs every ancestor up to the top
  // level, and any stale ancestor makes the result null.
  return dynamic_cast<DBlock*>(NodeObject(node->Parent()));
}

DObject* TVexaDebuggerForm::NodeObject(const vcl::TOutlineNode* node) const {
  if (!node || !node->Data) return nullptr;
  DBlock* container = ContainerOf(node);
  if (!container) return nullptr;
  // A node's data names a live object of the listed drawing: the node of
  // a destroyed one has none. The tree of another drawing than the active
  // view's finds no container here.
  auto* object = static_cast<DObject*>(node->Data);
  // The object must name the container as its owner and also be linked in that container's list,
  // either by having a previous member or by being its first member.
  const bool member = object->Owner() == container && (object->Prev() || container->First() == object);
  return member && object->IsLive() ? object : nullptr;
}

// Moves the tree selection to the node and reacts as a click would: the pop-up is cancelled and
// the object is marked.
void TVexaDebuggerForm::Select(vcl::TOutlineNode* node) {
  if (!node) return;
  ObjectTree->SetSelectedItem(node->Index());
  ObjectList2Click(ObjectTree);
}

void TVexaDebuggerForm::MarkOnly(DObject* object) {
  VexaView* view = ActiveView();
  if (!view || !object) return;
  {
    // The paint environment lives only inside this scope, so it has ended before the view is
    // invalidated.
    BackBitmapEnv paint(*view, owl::TColor(view->BackgroundRGB()));
    view->ClearSelection(paint.Env());
    paint.Env().SetColorOverride(view->selectedColor);
    view->SetMarked(paint.Env(), object, true);
  }
  if (view->GetHandle()) InvalidateRect(view->GetHandle(), nullptr, TRUE);
}

// False when there is no view or the selected node's object fails NodeObject. Otherwise the
// drawing's unlock check decides.
bool TVexaDebuggerForm::ChangeAllowed() {
  VexaView* view = ActiveView();
  if (!view || !NodeObject(ObjectTree->Selected())) return false;
  // The prompt runs a message loop: the caller looks the node up afresh.
  return UnlockDrawing(view->doc, Handle());
}

// Runs after every edit done through the tree: the drawing is rendered again and its window
// repainted.
void TVexaDebuggerForm::DrawingChanged() {
  VexaView* view = ActiveView();
  if (!view) return;
  // The browser moves objects between places in lists, which the blocks
  // tell their spatial indexes themselves.
  view->doc.SetDirtyShapesTold();
  view->RenderAgain();
  if (view->GetHandle()) InvalidateRect(view->GetHandle(), nullptr, TRUE);
}

// Hiding runs OnHide, which empties the tree and stops listening.
void TVexaDebuggerForm::CloseButtonClick(vcl::TObject*) { SetVisible(false); }
void TVexaDebuggerForm::RefreshButtonClick(vcl::TObject*) {
  // Asked by the user, the list starts afresh: the commands running in the
  // view end first. The notices of changes only list again, so a command
  // that repeats goes on.
  VexaView* view = ActiveView();
  if (Visible() && view) {
    // The next handler is taken before Quit, so the walk does not rely on the quit handler's link
    // afterwards. Only active Command handlers are quit.
    for (CEventHandler* handler = view->Handlers().Head(); handler;) {
      CEventHandler* next = handler->Next();
      if (auto* command = dynamic_cast<Command*>(handler); command && command->IsActive()) command->Quit();
      handler = next;
    }
  }
  Refresh();
}

void TVexaDebuggerForm::GoFirstClick(vcl::TObject*) {
  // Row indices count from 1; index 0 stands for no item elsewhere in this file.
  if (ObjectTree->ItemCount() > 0) Select(ObjectTree->Item(1));
}

void TVexaDebuggerForm::GoLastClick(vcl::TObject*) {
  // The last shown row, which may be a member deep inside an expanded block.
  const auto& rows = ObjectTree->VisibleNodes();
  if (!rows.empty()) Select(rows.back());
}

// Steps through the rows as shown, not through siblings. Nothing happens with no selection or at
// the first row; GoNextClick mirrors this at the last row.
void TVexaDebuggerForm::GoPrevClick(vcl::TObject*) {
  const auto& rows = ObjectTree->VisibleNodes();
  vcl::TOutlineNode* node = ObjectTree->Selected();
  auto at = std::find(rows.begin(), rows.end(), node);
  if (node && at != rows.end() && at != rows.begin()) Select(*(at - 1));
}

void TVexaDebuggerForm::GoNextClick(vcl::TObject*) {
  const auto& rows = ObjectTree->VisibleNodes();
  vcl::TOutlineNode* node = ObjectTree->Selected();
  auto at = std::find(rows.begin(), rows.end(), node);
  if (node && at != rows.end() && at + 1 != rows.end()) Select(*(at + 1));
}

void TVexaDebuggerForm::FirstButtonClick(vcl::TObject*) {
  if (!ChangeAllowed()) return;
  vcl::TOutlineNode* node = ObjectTree->Selected();
  DObject* object = NodeObject(node);
  DBlock* container = ContainerOf(node);
  if (!object || !container) return;
  // The object becomes the first member of its block, and its node moves in front of the first
  // sibling. A node that is already first is not moved.
  container->AddFirst(object);
  vcl::TOutlineNode* first = node->Parent() ? node->Parent()->GetFirstChild() : ObjectTree->Item(1);
  if (first != node) node->MoveTo(first->Index(), vcl::TAttachMode::oaInsert);
  DrawingChanged();
}

void TVexaDebuggerForm::LastButtonClick(vcl::TObject*) {
  if (!ChangeAllowed()) return;
  vcl::TOutlineNode* node = ObjectTree->Selected();
  DObject* object = NodeObject(node);
  DBlock* container = ContainerOf(node);
  if (!object || !container) return;
  container->Add(object);
  vcl::TOutlineNode* last = node;
  while (last->NextSibling()) last = last->NextSibling();
  // The node moves after the last sibling, matching Add, which places the object at the end of its
  // block.
  if (last != node) node->MoveTo(last->Index(), vcl::TAttachMode::oaAdd);
  DrawingChanged();
}

void TVexaDebuggerForm::UpButtonClick(vcl::TObject*) {
  if (!ChangeAllowed()) return;
  vcl::TOutlineNode* node = ObjectTree->Selected();
  DObject* object = NodeObject(node);
  DBlock* container = ContainerOf(node);
  if (!object || !container) return;
  if (vcl::TOutlineNode* previous = node->PrevSibling()) {
    DObject* p = NodeObject(previous);
    if (!p) return;
    // An expanded block just above takes the object as its last member, and the node becomes its
    // last child. A collapsed block is simply stepped over like any other sibling.
    if (typeid(*p) == typeid(DBlock) && previous->Expanded()) {
      static_cast<DBlock*>(p)->Add(object);
      node->MoveTo(previous->Index(), vcl::TAttachMode::oaAddChild);
    } else {
      container->InsertBefore(p, object);
      node->MoveTo(previous->Index(), vcl::TAttachMode::oaInsert);
    }
  } else {
    vcl::TOutlineNode* parent = node->Parent();
    // The first member of a block leaves it and lands just before the block in the outer
    // container. A block with a single member is never emptied this way, and a first top-level
    // node has no parent, so nothing happens in either case.
    if (!parent || parent->Children().size() < 2) return;
    DBlock* outer = ContainerOf(parent);
    if (!outer) return;
    outer->InsertBefore(container, object);
    node->MoveTo(parent->Index(), vcl::TAttachMode::oaInsert);
  }
  DrawingChanged();
}

void TVexaDebuggerForm::DownButtonClick(vcl::TObject*) {
  if (!ChangeAllowed()) return;
  vcl::TOutlineNode* node = ObjectTree->Selected();
  DObject* object = NodeObject(node);
  DBlock* container = ContainerOf(node);
  if (!object || !container) return;
  if (vcl::TOutlineNode* next = node->NextSibling()) {
    DObject* n = NodeObject(next);
    if (!n) return;
    // An expanded block just below takes the object as its first member. The node goes in front of
    // the block's first child, or becomes its only child when it has none.
    if (typeid(*n) == typeid(DBlock) && next->Expanded()) {
      static_cast<DBlock*>(n)->AddFirst(object);
      if (vcl::TOutlineNode* first = next->GetFirstChild()) {
        node->MoveTo(first->Index(), vcl::TAttachMode::oaInsert);
      } else {
        node->MoveTo(next->Index(), vcl::TAttachMode::oaAddChild);
      }
    } else {
      container->InsertAfter(n, object);
      // Right after the next sibling: before the one after it, or last.
      if (vcl::TOutlineNode* after = next->NextSibling()) {
        node->MoveTo(after->Index(), vcl::TAttachMode::oaInsert);
      } else {
        node->MoveTo(next->Index(), vcl::TAttachMode::oaAdd);
      }
    }
  } else {
    vcl::TOutlineNode* parent = node->Parent();
    if (!parent || parent->Children().size() < 2) return;
    DBlock* outer = ContainerOf(parent);
    if (!outer) return;
    outer->InsertAfter(container, object);
    if (vcl::TOutlineNode* after = parent->NextSibling()) {
      node->MoveTo(after->Index(), vcl::TAttachMode::oaInsert);
    } else {
      node->MoveTo(parent->Index(), vcl::TAttachMode::oaAdd);
    }
  }
  DrawingChanged();
}

void TVexaDebuggerForm::ExplodeButtonClick(vcl::TObject*) {
  const auto breakable = [this] {
    DObject* object = NodeObject(ObjectTree->Selected());
    return object && (typeid(*object) == typeid(DBlock) || typeid(*object) == typeid(DSymbol)) ? object : nullptr;
  };
  // ChangeAllowed may run a message loop for the password prompt, so the selected object is looked
  // up again afterwards. Only exact DBlock and DSymbol objects qualify.
  if (!breakable() || !ChangeAllowed()) return;
  DObject* object = breakable();
  if (!object) return;
  // Marking only this object makes the ungroup command apply to it alone. SendMessage makes the
  // view finish before this handler returns.
  MarkOnly(object);
  VexaView* view = ActiveView();
  // The view breaks up what is marked and refreshes the browser.
  if (view && view->GetHandle()) SendMessage(view->GetHandle(), WM_COMMAND, kCmUngroupObjects, 0);
}

void TVexaDebuggerForm::BlockButtonClick(vcl::TObject*) {
  if (!ChangeAllowed()) return;
  vcl::TOutlineNode* node = ObjectTree->Selected();
  DObject* object = NodeObject(node);
  DBlock* container = ContainerOf(node);
  VexaView* view = ActiveView();
  if (!object || !container || !view) return;
  // Adds a new empty block to the object's container, then moves the object into it.
  auto* block = static_cast<DBlock*>(container->Add(std::make_unique<DBlock>(&view->doc)));
  block->Add(object);
  {
    BackBitmapEnv paint(*view, owl::TColor(view->BackgroundRGB()));
    view->ClearSelection(paint.Env());
  }
  view->marked.Append(block);
  DrawingChanged();
  // The tree is rebuilt so the new block has a node; that node is then found by the block's
  // address and selected.
  Refresh();
  Select(ObjectTree->Item(ObjectTree->GetDataItem(block)));
}

void TVexaDebuggerForm::VisibleButtonClick(vcl::TObject*) {
  // Both bitsets have nine bits, so they are converted through their unsigned long value.
  Filter->SetChecked(std::bitset<9>(visibleClasses.to_ulong()));
  Filter->SetView(ActiveView());
  Filter->ShowModal();
  Filter->SetView(nullptr);
  // Whatever the dialog returns, its checked set is read back and the tree is listed again.
  visibleClasses = decltype(visibleClasses)(Filter->Checked().to_ulong());
  Refresh();
}

// A one-shot timer: it stops itself. A double click arriving within the delay sets
// dblClickPending_, and the toggle is skipped. A single click clears the flag in ObjectList2Click,
// so the expansion toggles after kExpandDelay.
void TVexaDebuggerForm::TimerTimer(vcl::TObject*) {
  Timer->SetEnabled(false);
  vcl::TOutlineNode* node = ObjectTree->Selected();
  if (!dblClickPending_ && node) node->SetExpanded(!node->Expanded());
}

void TVexaDebuggerForm::PickButtonClick(vcl::TObject*) {
  VexaView* view = ActiveView();
  ObjectPicker* picker = GetObjectPicker();
  if (!view || !picker || !view->GetHandle()) return;
  // The drawing takes the keys: Esc there ends the pick.
  ::SetFocus(view->GetHandle());
  ListObjId classes;
  // The picker is offered only the classes whose bits are set. This form's handle receives
  // UM_OS_PICKED with the picked object's address.
  for (const auto& [c, type] : kClasses) {
    if (visibleClasses.test(static_cast<size_t>(c))) classes.Append(new ClassIdNode(type));
  }
  picker->Pick(*view, classes, Handle());
}

void TVexaDebuggerForm::ShowPickedObject(const void* object) {
  // Found by address only: the pointer is never followed here.
  const int index = object ? ObjectTree->GetDataItem(object) : 0;
  if (index == 0) return;
  vcl::TOutlineNode* node = ObjectTree->Item(index);
  // Every ancestor is expanded, so the row is shown before it is selected and scrolled into view.
  for (vcl::TOutlineNode* parent = node->Parent(); parent; parent = parent->Parent()) parent->Expand();
  ObjectTree->SetSelectedItem(node->Index());
  ObjectTree->MakeSelectedVisible();
  ObjectList2Click(ObjectTree);
}

LRESULT TVexaDebuggerForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == UM_OS_PICKED) {
    // lParam carries the picked object's address, which is only compared against node data.
    ShowPickedObject(reinterpret_cast<const void*>(lParam));
    return 0;
  }
  if (msg == UM_BROWSER_DROP_NODES) {
    DropGoneNodes();
    return 0;
  }
  return TForm::WndProc(msg, wParam, lParam);
}

// Only the first PropertyFrame found is cancelled.
void TVexaDebuggerForm::FormClick(vcl::TObject*) {
  VexaView* view = ActiveView();
  if (!view || !view->GetHandle()) return;
  // Only a property or parameter pop-up is cancelled; the view's other
  // child windows (the page navigator, for one) are left alone.
  for (owl::TWindow* child : view->GetChildren()) {
    if (auto* popUp = dynamic_cast<PropertyFrame*>(child); popUp && popUp->GetHandle()) {
      // Cancelling closes the frame: the list of children changes.
      SendMessage(popUp->GetHandle(), WM_COMMAND, PropertyFrame::kCancel, 0);
      break;
    }
  }
}

// Cancels any open pop-up, marks the selected node's object alone in the view, and clears
// dblClickPending_ so the pending expand timer may toggle.
void TVexaDebuggerForm::ObjectList2Click(vcl::TObject* sender) {
  FormClick(sender);
  if (DObject* object = NodeObject(ObjectTree->Selected())) MarkOnly(object);
  dblClickPending_ = false;
}

// The flag stops the pending expand toggle. The command is posted, so the view handles it after
// the double click is done.
void TVexaDebuggerForm::PropertiesRequested() {
  dblClickPending_ = true;
  if (VexaView* view = ActiveView(); view && view->GetHandle()) PostMessage(view->GetHandle(), WM_COMMAND, kCmProperties, 0);
}

void TVexaDebuggerForm::ObjectList2KeyPress(vcl::TObject*, char& key) {
  if (key == '\r') {
    if (VexaView* view = ActiveView(); view && view->GetHandle()) PostMessage(view->GetHandle(), WM_COMMAND, kCmProperties, 0);
  } else if (key == 27) {
    SetVisible(false);
  }
}

void TVexaDebuggerForm::ObjectList2KeyUp(vcl::TObject*, WORD& key, vcl::TShiftState) {
  // The view deletes what is marked in the drawing, whichever node is
  // selected. A locked drawing asks for its password first, as the buttons
  // do.
  if (key != VK_DELETE) return;
  VexaView* view = ActiveView();
  if (!view || !UnlockDrawing(view->doc, Handle())) return;
  // The prompt runs a message loop: the view is looked up afresh.
  view = ActiveView();
  if (view && view->GetHandle()) PostMessage(view->GetHandle(), WM_COMMAND, kCmDelete, 0);
}

// A left press starts the expand delay. Any other button asks the view for the property pop-up at
// once, without a double click.
void TVexaDebuggerForm::ObjectList1MouseDown(vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int, int) {
  if (button == vcl::TMouseButton::mbLeft) {
    Timer->SetInterval(kExpandDelay);
    Timer->SetEnabled(true);
  } else if (VexaView* view = ActiveView(); view && view->GetHandle()) {
    PostMessage(view->GetHandle(), WM_COMMAND, kCmProperties, 0);
  }
}

// Calling it again reuses the existing form; only the notices target is set again.
void InstallObjectBrowser() {
  if (!browser) browser = std::make_unique<TVexaDebuggerForm>(nullptr);
  SetBrowserNotices(browser.get());
}

// The notices are detached first, so nothing reaches the form while it is being destroyed.
void RemoveObjectBrowser() {
  SetBrowserNotices(nullptr);
  browser.reset();
}

// Null before InstallObjectBrowser and after RemoveObjectBrowser.
TVexaDebuggerForm* ObjectBrowser() { return browser.get(); }
