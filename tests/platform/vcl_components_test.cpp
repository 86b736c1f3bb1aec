// The outline tree, actions, the browse edits and the common dialogs of the
// form library.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/hint_window.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/browse_edits.h"
#include "platform/vcl/common_dialogs.h"
#include "platform/vcl/form.h"
#include "platform/vcl/outline.h"
#include "platform/vcl/panels.h"
#include "platform/win/windows.h"
#include "tests/common/cpu_clock.h"

namespace {

namespace sim = platform::simulated;

// A form made in code around one control under test.
class THost : public vcl::TForm {
 public:
  // The table binds the handler name "Run" to THost::Run, so a layout line "OnExecute = Run"
  // resolves to it when InitializeForm builds the form from the layout text.
  explicit THost(std::string_view layout) : TForm(nullptr) {
    vcl::TFormTable table;
    table.On("Run", this, &THost::Run);
    InitializeForm("THost", layout, table);
  }
  // Records the Name of the component that fired, so tests can see which action ran and how many
  // times.
  void Run(vcl::TObject* sender) { ran.push_back(dynamic_cast<vcl::TComponent*>(sender)->Name()); }
  std::vector<std::string> ran;
};

// A 300×200 client area with no controls, for tests that add their control in code.
const char* const kEmptyHost = "object Host: THost\n  ClientWidth = 300\n  ClientHeight = 200\nend\n";

// Outline items are numbered from 1 through ItemCount in tree order.
std::vector<std::string> Texts(const vcl::TOutline& outline) {
  std::vector<std::string> texts;
  for (int i = 1; i <= outline.ItemCount(); ++i) texts.push_back(outline.Item(i)->Text);
  return texts;
}

TEST(VclOutline, NumbersNodesInTreeOrderThroughAddInsertMoveAndDelete) {
  vcl::TOutline outline(nullptr);
  int a = outline.Add(0, "A");
  outline.Add(0, "B");
  outline.AddChild(a, "A1");
  outline.AddChild(a, "A2");
  // Indices follow the tree: B is the fourth node now.
  outline.Insert(4, "Before B");
  EXPECT_EQ(Texts(outline), (std::vector<std::string>{"A", "A1", "A2", "Before B", "B"}));
  vcl::TOutlineNode* a2 = outline.Item(3);
  EXPECT_EQ(a2->Level(), 2);
  EXPECT_EQ(a2->Parent(), outline.Item(1));
  EXPECT_EQ(outline.Item(1)->Parent(), nullptr);
  EXPECT_EQ(outline.Item(1)->GetFirstChild()->Text, "A1");
  EXPECT_EQ(outline.Item(1)->GetNextChild(outline.Item(2)), a2);
  EXPECT_EQ(a2->PrevSibling()->Text, "A1");
  // Node 2 is A1, so Add places A3 after A1's last sibling, giving A, A1, A2, A3 and index 4.
  EXPECT_EQ(outline.Add(2, "A3"), 4) << "a sibling after the last child";

  // ItemCount is 6 and node 6 is B, so A2 becomes B's child and is listed right after it, at index
  // 6.
  EXPECT_TRUE(a2->MoveTo(outline.ItemCount(), vcl::TAttachMode::oaAddChild));
  EXPECT_EQ(Texts(outline), (std::vector<std::string>{"A", "A1", "A3", "Before B", "B", "A2"}));
  EXPECT_EQ(a2->Index(), 6);
  // Node 2 is A1, a child of A, so A cannot move there.
  EXPECT_FALSE(outline.Item(1)->MoveTo(2, vcl::TAttachMode::oaInsert)) << "not into its own subtree";
  // Node 5 is B, and it moves together with its child A2 ahead of node 1.
  EXPECT_TRUE(outline.Item(5)->MoveTo(1, vcl::TAttachMode::oaInsert));
  EXPECT_EQ(Texts(outline), (std::vector<std::string>{"B", "A2", "A", "A1", "A3", "Before B"}));

  outline.SetSelectedItem(4);
  // Node 3 is A, and deleting it also deletes its children A1 and A3. Node 4 was A1, so the
  // selection falls to 0.
  outline.Delete(3);
  EXPECT_EQ(Texts(outline), (std::vector<std::string>{"B", "A2", "Before B"}));
  EXPECT_EQ(outline.SelectedItem(), 0) << "the selected node went with its parent";
  int data = 0;
  // The data pointer identifies the node, which lands at the end as index 4.
  outline.AddObject(0, "D", &data);
  EXPECT_EQ(outline.GetDataItem(&data), 4);
}

TEST(VclOutline, ShowsOnlyNodesUnderExpandedParentsAndAnswersClicksAndKeys) {
  THost host(kEmptyHost);
  auto* outline = new vcl::TOutline(&host);
  outline->SetParent(&host);
  outline->SetBounds(0, 0, 200, 100);
  std::vector<std::string> clicks;
  outline->OnClick = [&](vcl::TObject*) { clicks.push_back(outline->Selected()->Text); };
  int a = outline->Add(0, "A");
  outline->AddChild(a, "A1");
  outline->Add(0, "B");
  // A1 lies under the collapsed A, so only A and B are visible.
  EXPECT_EQ(outline->VisibleNodes().size(), 2u);
  host.Show();
  platform::ProcessPendingMessages();
  // A click on the second row selects B.
  sim::MousePress(outline->Handle(), POINT{40, outline->ItemHeight() + 3}, sim::Button::Left);
  sim::MouseRelease(outline->Handle(), POINT{40, outline->ItemHeight() + 3}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(outline->SelectedItem(), 3);
  // The box of A opens it.
  sim::MousePress(outline->Handle(), POINT{5, 5}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(outline->Item(1)->Expanded());
  EXPECT_EQ(outline->VisibleNodes().size(), 3u);
  // Once A is expanded, the second row is A1, which is index 2.
  EXPECT_EQ(outline->GetItem(40, outline->ItemHeight() + 3), 2);
  // Moving the selection with the keyboard fires OnClick too, so `clicks` records both the mouse
  // and the key selection.
  sim::KeyPress(outline->Handle(), "Up");
  sim::KeyRelease(outline->Handle(), "Up");
  platform::ProcessPendingMessages();
  EXPECT_EQ(outline->Selected()->Text, "A1");
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A1"}));
  host.Hide();
}

TEST(VclOutline, ATreeBuiltFrontToBackTakesLinearTime) {
  vcl::TOutline outline(nullptr);
  auto start = CpuClock::now();
  // 20 000 top-level blocks with 4 children each make 100 000 items; the children stay collapsed,
  // so 20 000 are visible.
  for (int i = 0; i < 20000; ++i) {
    int block = outline.Add(0, "block");
    for (int j = 0; j < 4; ++j) outline.AddChild(block, "member");
  }
  double seconds = std::chrono::duration<double>(CpuClock::now() - start).count();
  EXPECT_EQ(outline.ItemCount(), 100000);
  EXPECT_EQ(outline.VisibleNodes().size(), 20000u);
  EXPECT_LT(seconds, 5.0) << "a rebuild per node would take minutes";
}

TEST(VclOutline, DeletesABatchOfNodesInOnePassTellingOfEachNodeThatGoes) {
  vcl::TOutline outline(nullptr);
  // A { A1 { A11 }, A2 }, B, C
  int a = outline.Add(0, "A");
  int a1 = outline.AddChild(a, "A1");
  outline.AddChild(a1, "A11");
  outline.Add(a1, "A2");
  outline.Add(0, "B");
  outline.Add(0, "C");
  outline.SetSelectedItem(3);  // A11
  std::vector<std::string> told;
  auto tell = [&](const vcl::TOutlineNode& node) { told.push_back(node.Text); };
  // A11 and its parent A1 in one batch, and B: A1's subtree goes once.
  outline.DeleteNodes({outline.Item(3), outline.Item(2), outline.Item(5)}, tell);
  EXPECT_EQ(Texts(outline), (std::vector<std::string>{"A", "A2", "C"}));
  std::sort(told.begin(), told.end());
  EXPECT_EQ(told, (std::vector<std::string>{"A1", "A11", "B"}));
  // The selected A11 went with A1, so the selection moves to A1's next sibling, A2.
  EXPECT_EQ(outline.Selected()->Text, "A2") << "the next sibling of the node that went";
  outline.DeleteNodes({outline.Item(2)});
  EXPECT_EQ(outline.Selected()->Text, "A") << "no sibling after it: the parent";
  // Node 2 is now C; the selected A is untouched.
  outline.DeleteNodes({outline.Item(2)});
  EXPECT_EQ(outline.Selected()->Text, "A") << "another node went";
  outline.DeleteNodes({outline.Item(1)});
  EXPECT_EQ(outline.Selected(), nullptr);
  EXPECT_EQ(outline.ItemCount(), 0);

  // Half of 200 000 siblings: one pass, not one shift per node.
  for (int i = 0; i < 200000; ++i) outline.Add(0, i % 2 ? "odd" : "even");
  std::vector<vcl::TOutlineNode*> odd;
  // Index 1 holds "even" (i=0), so every even index holds "odd", which is 100 000 nodes.
  for (int i = 2; i <= outline.ItemCount(); i += 2) odd.push_back(outline.Item(i));
  auto start = CpuClock::now();
  outline.DeleteNodes(odd);
  double seconds = std::chrono::duration<double>(CpuClock::now() - start).count();
  EXPECT_EQ(outline.ItemCount(), 100000);
  EXPECT_EQ(outline.Item(100000)->Text, "even");
  EXPECT_LT(seconds, 5.0) << "a shift of the siblings per node would take minutes";
}

TEST(VclActions, AButtonRunsItsActionAndTheShortcutRunsItFromTheKeyboard) {
  // The test expects F2 to match this ShortCut. OnExecute = Run routes the action to THost::Run.
  THost host(
      "object Host: THost\n"
      "  object Actions: TActionList\n"
      "    object Apply: TAction\n      Caption = 'Uporabi'\n      ShortCut = 113\n      OnExecute = Run\n    end\n"
      "  end\n"
      "  object Button: TButton\n    Action = Apply\n  end\n"
      "  object Field: TEdit\n    Top = 40\n  end\n"
      "end\n");
  ASSERT_EQ(host.LayoutSource(), vcl::TLayoutSource::BuiltIn);
  auto* button = dynamic_cast<vcl::TButton*>(host.FindComponent("Button"));
  auto* field = dynamic_cast<vcl::TEdit*>(host.FindComponent("Field"));
  ASSERT_NE(button, nullptr);
  host.Show();
  // Click runs the action once, and F2 in the focused edit runs it a second time.
  button->Click();
  field->SetFocus();
  sim::KeyPress(field->Handle(), "F2");
  sim::KeyRelease(field->Handle(), "F2");
  platform::ProcessPendingMessages();
  EXPECT_EQ(host.ran, (std::vector<std::string>{"Apply", "Apply"}));
  dynamic_cast<vcl::TAction*>(host.FindComponent("Apply"))->Enabled = false;
  sim::KeyPress(field->Handle(), "F2");
  sim::KeyRelease(field->Handle(), "F2");
  platform::ProcessPendingMessages();
  EXPECT_EQ(host.ran.size(), 2u) << "a disabled action does not run";
  host.Hide();
}

class Folders : public platform::FolderDialogResponder {
 public:
  // Records "title:folder" for each request. An empty answer acts as Cancel and leaves `folder` as
  // given.
  bool Answer(HWND, const std::string& title, std::string& folder) override {
    asked.push_back(title + ":" + folder);
    if (answer.empty()) return false;
    folder = answer;
    return true;
  }
  std::vector<std::string> asked;
  std::string answer;
};

TEST(VclBrowseEdits, TheBrowseButtonChoosesAFolder) {
  Folders folders;
  platform::FolderDialogResponder* previous = platform::SetFolderDialogResponder(&folders);
  THost host("object Host: THost\n  object Dir: TDirectoryEdit\n    Width = 200\n    Text = '/risbe'\n"
             "    DialogTitle = 'Mapa risb'\n  end\nend\n");
  auto* dir = dynamic_cast<vcl::TDirectoryEdit*>(host.FindComponent("Dir"));
  ASSERT_NE(dir, nullptr);
  // The browse button sits flush with the right edge of the 200-wide edit.
  EXPECT_EQ(dir->BrowseButton().Left(), 200 - dir->BrowseButton().Width());
  host.Show();
  sim::MousePress(dir->BrowseButton().Handle(), POINT{3, 3}, sim::Button::Left);
  sim::MouseRelease(dir->BrowseButton().Handle(), POINT{3, 3}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(dir->EditText(), "/risbe") << "cancelled";
  folders.answer = "/risbe/nove";
  dir->Browse();
  EXPECT_EQ(dir->EditText(), "/risbe/nove");
  // Both requests start from the edit's text and carry DialogTitle.
  EXPECT_EQ(folders.asked, (std::vector<std::string>{"Mapa risb:/risbe", "Mapa risb:/risbe"}));
  host.Hide();
  platform::SetFolderDialogResponder(previous);
}

// An open dialog with a panel that records what it is told.
class TPreviewDialog : public vcl::TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;
  std::vector<std::string> told;

 protected:
  // A nonzero panel size makes the dialog create a panel, so DoShow receives a handle and records
  // "show".
  SIZE PanelSize() const override { return SIZE{120, 90}; }
  void DoShow(HWND panel) override { told.push_back(panel ? "show" : "show without panel"); }
  void DoSelectionChange(const std::string& path) override { told.push_back("select " + path); }
  void DoTypeChange(int index) override { told.push_back("type " + std::to_string(index)); }
  void DoClose() override { told.push_back("close"); }
};

class Files : public platform::FileDialogResponder {
 public:
  // Copies the parsed filters, drives the extension as a user would, and then chooses /b.dxf with
  // filter index 2.
  bool Answer(platform::FileDialogRequest& request) override {
    filters = request.filters;
    if (request.extension) {
      request.extension->SelectionChanged("/a.dft");
      request.extension->TypeChanged(2);
    }
    request.chosen = {"/b.dxf"};
    request.filterIndex = 2;
    return true;
  }
  std::vector<std::pair<std::string, std::string>> filters;
};

TEST(VclCommonDialogs, TheOpenDialogSplitsItsFilterAndTellsItsPanel) {
  Files files;
  platform::FileDialogResponder* previous = platform::SetFileDialogResponder(&files);
  TPreviewDialog dialog(nullptr);
  // The '|' separators split the filter into description/pattern pairs; the ';' stays inside the
  // DXF pattern.
  dialog.Filter = "Risbe|*.dft|DXF|*.dxf;*.DXF";
  EXPECT_TRUE(dialog.Execute());
  platform::SetFileDialogResponder(previous);
  EXPECT_EQ(dialog.FileName, "/b.dxf");
  EXPECT_EQ(dialog.FilterIndex, 2);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(files.filters, (Pairs{{"Risbe", "*.dft"}, {"DXF", "*.dxf;*.DXF"}}));
  EXPECT_EQ(dialog.told, (std::vector<std::string>{"show", "select /a.dft", "type 2", "close"}));
}

class Colors : public platform::ColorDialogResponder {
 public:
  // Records the starting colour and whether CC_SOLIDCOLOR was requested, then answers RGB(1, 2,
  // 3).
  bool Answer(HWND, const std::string&, DWORD flags, COLORREF& color, COLORREF*) override {
    started = color;
    solid = (flags & CC_SOLIDCOLOR) != 0;
    color = RGB(1, 2, 3);
    return true;
  }
  COLORREF started = 0;
  bool solid = false;
};

TEST(VclCommonDialogs, TheColorDialogStartsFromItsColourAndTakesTheChosenOne) {
  Colors colors;
  platform::ColorDialogResponder* previous = platform::SetColorDialogResponder(&colors);
  vcl::TColorDialog dialog(nullptr);
  // clRed reaches the responder as RGB(255, 0, 0).
  dialog.Color = vcl::clRed;
  EXPECT_TRUE(dialog.Execute());
  platform::SetColorDialogResponder(previous);
  EXPECT_EQ(colors.started, RGB(255, 0, 0));
  EXPECT_TRUE(colors.solid);
  EXPECT_EQ(dialog.Color, RGB(1, 2, 3));
}

}  // namespace

namespace {

TEST(VclHints, AHintShowsWhenThePointerRestsAndGoesWithAClick) {
  THost host("object Host: THost\n  ShowHint = True\n  object Link: TLabel\n    Caption = 'splet'\n"
             "    Hint = 'https://www.vexacad.example/'\n  end\n  object Plain: TLabel\n    Top = 40\n"
             "    Caption = 'brez'\n  end\nend\n");
  auto* link = dynamic_cast<vcl::TLabel*>(host.FindComponent("Link"));
  auto* plain = dynamic_cast<vcl::TLabel*>(host.FindComponent("Plain"));
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->ShowsHint()) << "the form's ShowHint covers its controls";
  EXPECT_FALSE(plain->ShowsHint()) << "no hint text";
  host.Show();
  platform::ProcessPendingMessages();
  sim::MouseMove(link->Handle(), POINT{3, 3});
  // The hint appears only after the pointer rests, so this pumps messages for up to 3 s.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (platform::ShownHint().empty() && std::chrono::steady_clock::now() < until) {
    platform::ProcessPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(platform::ShownHint(), "https://www.vexacad.example/");
  sim::MousePress(link->Handle(), POINT{3, 3}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(platform::ShownHint(), "");
  host.Hide();
}

}  // namespace

namespace {

TEST(VclGroupBox, TheCaptionsAcceleratorMarkIsNotShown) {
  THost host("object Host: THost\n  object Marked: TGroupBox\n    Width = 200\n    Height = 40\n"
             "    Caption = '&Barva ozadja'\n  end\n  object Plain: TGroupBox\n    Top = 50\n    Width = 200\n"
             "    Height = 40\n    Caption = 'Barva ozadja'\n  end\nend\n");
  host.Show();
  platform::ProcessPendingMessages();
  // The caption's background breaks the frame's top line: it ends where
  // the caption does.
  auto captionEnd = [](const char* name, vcl::TForm& form) {
    auto* box = dynamic_cast<vcl::TGroupBox*>(form.FindComponent(name));
    // The pixel at (2, 2) is taken as the box's background.
    const COLORREF background = sim::ShownPixel(box->Handle(), POINT{2, 2});
    int x = box->Width() - 4;
    while (x > 0 && sim::ShownPixel(box->Handle(), POINT{x, 7}) != background) --x;
    return x;
  };
  const int plain = captionEnd("Plain", host);
  EXPECT_GT(plain, 40);
  // A drawn '&' would widen the caption and move its end, so equal ends mean the mark is hidden.
  EXPECT_EQ(captionEnd("Marked", host), plain);
  host.Hide();
}

}  // namespace

