#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <stdexcept>

#include "app_fixture.h"
#include "commands/symbol_commands.h"
#include "document/block_choosers/select_block.h"
#include "document/doc_templates.h"
#include "document/new_drawing_paper.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/ini_file.h"
#include "model/objects/d_line.h"
#include "platform/owl/controls/edit.h"
#include "platform/owl/doc_manager.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/simulated_input.h"
#include "platform/win/codepage.h"
#include "platform/win/commdlg.h"
#include "platform/win/dde.h"
#include "platform/win/profile.h"
#include "platform/win/winuser.h"
#include "shell/drawing_files.h"
#include "shell/new_drawing_dialog.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_manager_ui.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"

namespace {

namespace sim = platform::simulated;

class Documents : public AppFixture {
 protected:
  owl::TDocManager& Manager() { return *application->GetDocManager(); }
  size_t OpenCount() { return Manager().GetDocList().size(); }
  void Command(UINT id) {
    application->Frame()->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  // The dialog takes the size typed and is confirmed.
  static void AnswerSize(const char* width, const char* height) {
    InitDrawingDlg::SetOnShown([width, height](InitDrawingDlg& dialog) {
      dialog.widthEdit->SetText(width);
      dialog.heightEdit->SetText(height);
      dialog.PostMessage(WM_COMMAND, IDOK, 0);
    });
  }
  // File dialogs choose name in the test's folder under the filter given.
  void ChooseFile(const std::string& name, int filterIndex = 1) {
    files.answer = [this, name, filterIndex](platform::FileDialogRequest& request) {
      request.chosen = {(folder / name).string()};
      request.filterIndex = filterIndex;
      return true;
    };
  }
  static Vexa::PaperSize Paper(owl::TDocument* doc) {
    auto* drawing = dynamic_cast<VexaDoc*>(doc);
    const XBlock* main = drawing && drawing->OwnBlocks() ? drawing->OwnBlocks()->First() : nullptr;
    if (!main) return {};
    return {main->extent.max.x - main->extent.min.x, main->extent.max.y - main->extent.min.y};
  }
  // A new drawing (of the size, when given) with the auto-open setting,
  // saved as name in the test's folder and closed.
  void WriteDrawing(const std::string& name, unsigned char autoOpen = 0, Vexa::PaperSize size = {}) {
    const Vexa::PaperSize before = NewDrawingPaper();
    if (size.x > 0) NewDrawingPaper() = size;
    auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(Manager()));
    NewDrawingPaper() = before;
    ASSERT_NE(doc, nullptr);
    doc->autoOpen = autoOpen;
    ChooseFile(name);
    Command(owl::CM_FILESAVE);
    Command(owl::CM_FILECLOSE);
  }
};

// Ctrl+N with the size dialog, save, close, open again.
TEST_F(Documents, ANewDrawingIsSavedClosedAndOpenedAgain) {
  TestApp& app = StartLocal();
  HWND frame = app.Frame()->GetHandle();
  AnswerSize("300", "200");
  SetFocus(frame);
  sim::KeyPress(frame, "Control");
  sim::KeyPress(frame, "Ctrl+N");
  sim::KeyRelease(frame, "Ctrl+N");
  sim::KeyRelease(frame, "Control");
  platform::ProcessPendingMessages();
  ASSERT_EQ(OpenCount(), 1u);
  owl::TDocument* doc = Manager().GetDocList()[0].get();
  EXPECT_EQ(Paper(doc).x, 300);
  EXPECT_EQ(Paper(doc).y, 200);
  // The drawing shows in a maximised child frame of the client.
  ASSERT_EQ(app.Client()->GetChildrenInOrder().size(), 1u);
  EXPECT_TRUE(app.Client()->GetChildrenInOrder()[0]->IsMaximized());
  // Maximised, the child and its drawing view fill the client's area.
  {
    RECT area, child, view;
    GetClientRect(app.Client()->GetHandle(), &area);
    GetClientRect(app.Client()->GetChildrenInOrder()[0]->GetHandle(), &child);
    ASSERT_NE(CurrentDrawingView(), nullptr);
    GetClientRect(CurrentDrawingView()->GetHandle(), &view);
    EXPECT_GT(area.right, 0);
    EXPECT_EQ(child.right, area.right);
    EXPECT_EQ(child.bottom, area.bottom);
    EXPECT_EQ(view.right, area.right);
    EXPECT_EQ(view.bottom, area.bottom);
  }

  // Save without a path asks for one; the filter's extension is added.
  ChooseFile("plan");
  Command(owl::CM_FILESAVE);
  const std::string saved = (folder / "plan.DFT").string();
  ASSERT_TRUE(std::filesystem::exists(saved));
  ASSERT_NE(doc->GetDocPath(), nullptr);
  EXPECT_EQ(std::string(doc->GetDocPath()), saved);

  Command(owl::CM_FILECLOSE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_TRUE(app.Client()->GetChildrenInOrder().empty());
  EXPECT_EQ(CurrentDrawingView(), nullptr);

  ChooseFile("plan.DFT");
  Command(owl::CM_FILEOPEN);
  ASSERT_EQ(OpenCount(), 1u);
  doc = Manager().GetDocList()[0].get();
  EXPECT_EQ(std::string(doc->GetDocPath()), saved);
  EXPECT_EQ(Paper(doc).x, 300);
  EXPECT_EQ(Paper(doc).y, 200);
  // The same file again is refused with the duplicate message.
  boxes.boxes.clear();
  Command(owl::CM_FILEOPEN);
  EXPECT_EQ(OpenCount(), 1u);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Risba je že v uporabi.");
}

// A line drawn with the palette's line command by two clicks in the real
// view shows on the (unconfigured, black) view, is saved and comes back.
TEST_F(Documents, ALineDrawnWithTwoClicksIsSavedAndOpenedAgain) {
  TestApp& app = StartLocal();
  NewNativeDrawing(Manager());
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  HWND hwnd = view->GetHandle();
  SetFocus(hwnd);
  app.Frame()->HandleMessage(WM_COMMAND, 661, 0);  // the line through two points
  platform::ProcessPendingMessages();
  const POINT a{60, 80}, b{260, 80};
  for (POINT p : {a, b}) {
    sim::MouseMove(hwnd, p);
    sim::MousePress(hwnd, p, sim::Button::Left);
    sim::MouseRelease(hwnd, p, sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  const double length = view->ScreenToWorld(owl::TPoint(a.x, a.y)).Distance(view->ScreenToWorld(owl::TPoint(b.x, b.y)));
  ASSERT_GT(length, 10);
  // The line shows: the pixel between the ends that the clicks map to.
  const owl::TPoint middle = view->WorldToScreen(view->ScreenToWorld(owl::TPoint(160, 80)));
  EXPECT_NE(sim::ShownPixel(hwnd, POINT{middle.x, middle.y}), view->BackgroundRGB());

  // Esc ends the command (it asks for the next line's first point); the
  // file commands are enabled again.
  sim::KeyPress(hwnd, "Esc", "");
  platform::ProcessPendingMessages();
  ChooseFile("line");
  Command(owl::CM_FILESAVE);
  Command(owl::CM_FILECLOSE);
  ASSERT_EQ(OpenCount(), 0u);
  ChooseFile("line.DFT");
  Command(owl::CM_FILEOPEN);
  ASSERT_EQ(OpenCount(), 1u);
  auto* doc = dynamic_cast<VexaDoc*>(Manager().GetDocList()[0].get());
  ASSERT_TRUE(doc && doc->OwnBlocks() && doc->OwnBlocks()->First());
  std::vector<const DLine*> lines;
  for (const DObject* o = doc->OwnBlocks()->First()->First(); o; o = o->Next())
    if (auto* line = dynamic_cast<const DLine*>(o)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]->t1.Distance(lines[0]->t2), length, 1e-9);
}

TEST_F(Documents, TheDialogRefusesEmptyAndZeroSizes) {
  StartLocal();
  int shown = 0;
  InitDrawingDlg::SetOnShown([&shown](InitDrawingDlg& dialog) {
    ++shown;
    dialog.widthEdit->SetText("0");
    dialog.heightEdit->SetText("");
    dialog.HandleMessage(WM_COMMAND, IDOK, 0);  // refused: the dialog stays
    dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
  });
  Command(owl::CM_FILENEW);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(OpenCount(), 0u);
}

// The edits show a listed size with a decimal point, which the dialog's
// own number check takes, and the sheet keeps the fractions, listed or
// typed.
TEST_F(Documents, SizesWithDecimalsKeepTheirFractions) {
  StartLocal();
  Vexa::IniWriteString("DrawingSize", "NoSizes", "1");
  Vexa::IniWriteString("DrawingSize", "Size1", "Moja|210.5|297.25");
  std::string shown[2];
  InitDrawingDlg::SetOnShown([&shown](InitDrawingDlg& dialog) {
    ::SendMessage(dialog.sizeList->GetHandle(), CB_SETCURSEL, 1, 0);
    dialog.HandleMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(dialog.sizeList->GetHandle()), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(dialog.sizeList->GetHandle()));
    shown[0] = dialog.widthEdit->GetText();
    shown[1] = dialog.heightEdit->GetText();
    // A refused text would keep the dialog open.
    dialog.PostMessage(WM_COMMAND, dialog.CanClose() ? IDOK : IDCANCEL, 0);
  });
  Command(owl::CM_FILENEW);
  EXPECT_EQ(shown[0], "210.50");
  EXPECT_EQ(shown[1], "297.25");
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(Paper(Manager().GetDocList()[0].get()).x, 210.5);
  EXPECT_EQ(Paper(Manager().GetDocList()[0].get()).y, 297.25);

  AnswerSize("148.5", "105.125");
  Command(owl::CM_FILENEW);
  ASSERT_EQ(OpenCount(), 2u);
  EXPECT_EQ(Paper(Manager().GetDocList()[1].get()).x, 148.5);
  EXPECT_EQ(Paper(Manager().GetDocList()[1].get()).y, 105.125);
}

TEST_F(Documents, NineteenOpenDrawingsRefuseNewAndOpenSilently) {
  StartLocal();
  AnswerSize("210", "297");
  for (int i = 0; i < 18; ++i) NewNativeDrawing(Manager());
  Command(owl::CM_FILENEW);  // the 19th still comes
  EXPECT_EQ(OpenCount(), 19u);
  ChooseFile("x.DFT");
  boxes.boxes.clear();
  for (UINT id : {owl::CM_FILENEW, owl::CM_FILEOPEN, CM_NEW_DEFAULT_TEMPLATE, CM_NEW_CHOSEN_TEMPLATE}) Command(id);
  EXPECT_EQ(OpenCount(), 19u);
  EXPECT_TRUE(files.requests.empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Documents, TheChosenNamesExtensionPicksTheTemplateAndIsRemembered) {
  StartLocal();
  NewNativeDrawing(Manager());
  // "plan.dft" typed while the DXF filter is shown is still a native drawing.
  ChooseFile("plan.dft", 5);
  Command(owl::CM_FILESAVEAS);
  owl::TDocument* doc = Manager().GetDocList()[0].get();
  EXPECT_EQ(doc->GetTemplate(), NativeDrawingTemplate());
  EXPECT_EQ(RememberedFilterIndex(), 0);
  // A name without extension under the template filter becomes a template.
  ChooseFile("plan2", 2);
  Command(owl::CM_FILESAVEAS);
  EXPECT_EQ(std::string(doc->GetDocPath()), (folder / "plan2.TPL").string());
  EXPECT_TRUE(std::filesystem::exists(folder / "plan2.TPL"));
  EXPECT_EQ(RememberedFilterIndex(), 1);
  // The next dialog starts on that filter; a remembered index beyond the
  // list starts on the first.
  files.answer = nullptr;
  files.requests.clear();
  Command(owl::CM_FILEOPEN);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].filterIndex, 2);
  RememberedFilterIndex() = 99;
  Command(owl::CM_FILEOPEN);
  EXPECT_EQ(files.requests[1].filterIndex, 1);
  RememberedFilterIndex() = 0;
}

TEST_F(Documents, SavingProposesTheTitleOrTheFilesOwnName) {
  StartLocal();
  NewNativeDrawing(Manager());
  const std::string title = Manager().GetDocList()[0]->GetTitle();
  ChooseFile("one.DFT");
  Command(owl::CM_FILESAVE);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].fileName, title);
  files.answer = nullptr;
  Command(owl::CM_FILESAVEAS);
  ASSERT_EQ(files.requests.size(), 2u);
  EXPECT_EQ(files.requests[1].fileName, "one.DFT");
  EXPECT_EQ(files.requests[1].folder, folder.string());
}

TEST_F(Documents, CommandLineAndDropOpenEachFileOnceByItsAbsolutePath) {
  StartLocal();
  WriteDrawing("a.DFT");
  WriteDrawing("b.DFT");
  ASSERT_EQ(OpenCount(), 0u);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  application->OpenCommandLine({"a.DFT", "./a.DFT", "missing-extension"});
  std::filesystem::current_path(previous);
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(std::string(Manager().GetDocList()[0]->GetDocPath()), (folder / "a.DFT").string());
  ASSERT_EQ(boxes.boxes.size(), 1u);  // the second naming of a.DFT
  EXPECT_EQ(boxes.boxes[0].text, "Risba je že v uporabi.");

  sim::DropFiles(application->Frame()->GetHandle(), {5, 5},
                 {(folder / "b.DFT").string(), (folder / "a.DFT").string()});
  platform::ProcessPendingMessages();
  EXPECT_EQ(OpenCount(), 2u);
}

TEST_F(Documents, DdeOpensOnlyWellFormedCommandsAndRefusesWhileModal) {
  TestApp& app = StartLocal();
  WriteDrawing("c.DFT");
  VexaFrame* frame = app.Frame();
  const std::string path = (folder / "c.DFT").string();
  auto execute = [&](const std::string& command) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, command.size() + 1);
    std::memcpy(GlobalLock(memory), command.c_str(), command.size() + 1);
    GlobalUnlock(memory);
    frame->HandleMessage(WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(frame->GetHandle()),
                         reinterpret_cast<LPARAM>(memory));
    platform::ProcessPendingMessages();
    GlobalFree(memory);
  };
  execute("[OPEN(\"" + path + "\")]");
  execute("[open(\"\")]");
  EXPECT_EQ(OpenCount(), 0u);
  EnableWindow(frame->GetHandle(), FALSE);
  execute("[open(\"" + path + "\")]");
  EXPECT_EQ(OpenCount(), 0u);
  EnableWindow(frame->GetHandle(), TRUE);
  execute("[open(\"" + path + "\")]");
  EXPECT_EQ(OpenCount(), 1u);
  execute("[open(\"" + path + "\")]");
  EXPECT_EQ(OpenCount(), 1u);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().text, "Risba je že v uporabi.");
}

TEST_F(Documents, TwoAutosavedDrawingsAreRecoveredInTheFirstInstance) {
  // Two drawings autosaved by a run that did not end.
  {
    StartLocal();
    for (int i = 0; i < 2; ++i) {
      NewNativeDrawing(Manager());
      auto* doc = dynamic_cast<VexaDoc*>(Manager().GetDocList().back().get());
      doc->SetDirty(true);
      doc->AutoSave();
    }
  }
  const std::vector<std::string> keys = Vexa::IniReadKeyNames("AutoSaved");
  ASSERT_EQ(keys.size(), 2u);
  std::vector<std::string> saved;
  for (const std::string& key : keys) {
    char value[260];
    GetPrivateProfileString("AutoSaved", key.c_str(), "", value, sizeof value, iniPath.c_str());
    saved.push_back(value);
  }
  // Keep the copies: closing the first run's drawings removes them.
  for (const std::string& file : saved) std::filesystem::copy_file(file, file + ".keep");
  application.reset();
  platform::ProcessPendingMessages();
  for (size_t i = 0; i < keys.size(); ++i) {
    std::filesystem::rename(saved[i] + ".keep", saved[i]);
    WritePrivateProfileString("AutoSaved", keys[i].c_str(), saved[i].c_str(), iniPath.c_str());
  }

  Start();  // serves DDE: the first instance
  ASSERT_EQ(OpenCount(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    owl::TDocument* doc = Manager().GetDocList()[i].get();
    EXPECT_EQ(doc->GetDocPath(), nullptr);
    EXPECT_STREQ(doc->GetTitle(), keys[i].c_str());
    EXPECT_TRUE(doc->IsDirty());
    // Its window shows that title, not the autosave file's name.
    ASSERT_EQ(doc->GetViewList().size(), 1u);
    char caption[256] = "";
    GetWindowText(GetParent(doc->GetViewList()[0]->GetWindow()->GetHandle()), caption, sizeof caption);
    EXPECT_STREQ(caption, keys[i].c_str());
  }
}

TEST(DrawingSizes, SettingsGiveTheListAndTheMatch) {
  EXPECT_EQ(ParseDrawingSize("A3|297|420").width, 297);
  const DrawingSize noHeight = ParseDrawingSize("Trak|500");
  EXPECT_EQ(noHeight.name, "Trak");
  EXPECT_EQ(noHeight.width, 500);
  EXPECT_EQ(noHeight.height, 100);
  EXPECT_EQ(ParseDrawingSize("Vejica|12,5|7").width, 12.5);
  EXPECT_EQ(ParseDrawingSize(std::string(80, 'x').c_str()).name.size(), 63u);
  const std::vector<DrawingSize> table{{"Poljubno", 1260, 1000}, {"A4", 210, 297}, {"Tudi A4", 210, 297}};
  EXPECT_EQ(MatchingDrawingSize(table, 210, 297), 2);  // the later one
  EXPECT_EQ(MatchingDrawingSize(table, 297, 210), 0);
}

}  // namespace

namespace {

TEST_F(Documents, ClosingTheChildWindowsClosesTheirDrawings) {
  TestApp& app = StartLocal();
  NewNativeDrawing(Manager());
  NewNativeDrawing(Manager());
  ASSERT_EQ(app.Client()->GetChildrenInOrder().size(), 2u);
  Command(24365);  // Okno, "Zapri vse": unchanged drawings close without a question
  platform::ProcessPendingMessages();
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_TRUE(app.Client()->GetChildrenInOrder().empty());
  EXPECT_EQ(CurrentDrawingView(), nullptr);
}

// Saved under a name, the drawing's window and the frame show that name.
TEST_F(Documents, TheWindowCaptionFollowsTheNameTheDrawingIsSavedAs) {
  TestApp& app = StartLocal();
  NewNativeDrawing(Manager());
  ASSERT_EQ(app.Client()->GetChildrenInOrder().size(), 1u);
  HWND child = app.Client()->GetChildrenInOrder()[0]->GetHandle();
  ChooseFile("plan");
  Command(owl::CM_FILESAVE);
  char text[256] = "";
  GetWindowText(child, text, sizeof text);
  EXPECT_STREQ(text, "plan.DFT");
  GetWindowText(app.Frame()->GetHandle(), text, sizeof text);
  EXPECT_NE(std::string(text).find("plan.DFT"), std::string::npos) << text;
}

// "No" keeps a drawing modified: its window closes after one question.
TEST_F(Documents, EachModifiedDrawingIsAskedAboutOnceWhenItsWindowCloses) {
  TestApp& app = StartLocal();
  boxes.answer = IDNO;
  auto modifiedDrawing = [this] {
    owl::TDocument* doc = NewNativeDrawing(Manager());
    ASSERT_NE(doc, nullptr);
    doc->SetDirty(true);
  };
  modifiedDrawing();
  modifiedDrawing();
  Command(24365);  // Okno, "Zapri vse"
  EXPECT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(OpenCount(), 0u);

  boxes.boxes.clear();
  modifiedDrawing();
  ASSERT_EQ(app.Client()->GetChildrenInOrder().size(), 1u);
  app.Client()->GetChildrenInOrder()[0]->HandleMessage(WM_CLOSE);  // the child's close box
  platform::ProcessPendingMessages();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(OpenCount(), 0u);

  boxes.boxes.clear();
  modifiedDrawing();
  EXPECT_TRUE(app.Frame()->CanClose());  // leaving the program asks first
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("shraniti spremembe?"), std::string::npos);
}

// Answers the symbol command's chooser from a timer its modal loops run:
// "Dodaj..." once (the list of a file's blocks that it may open is noted
// and cancelled), then the chooser is cancelled.
struct AddThenCancel {
  static inline int added = 0;
  static inline std::string listText, listTitle;  // the list's caption; its title as the window manager gets it
  static void Answer(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = GetFocus();
    while (dialog && !GetDlgItem(dialog, SelectBlock::kList)) dialog = GetParent(dialog);
    if (!dialog) return;
    if (!GetDlgItem(dialog, SelectBlock::kAdd)) {
      char text[260] = "";
      GetWindowText(dialog, text, sizeof text);
      listText = text;
      const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(dialog);
      listTitle = window && window->peer ? cp1250::FromUtf16(window->peer->windowTitle().toStdU16String()) : "";
      SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    if (added++ == 0) SendMessage(dialog, WM_COMMAND, SelectBlock::kAdd, 0);
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  // Runs the symbol command from a list; the chooser answered as above.
  static void Run(const std::function<void(UINT)>& command) {
    added = 0;
    listText.clear();
    listTitle.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &Answer);
    command(CM_SYMBOL_FROM_LIST);
    KillTimer(nullptr, timer);
  }
};

// "Dodaj..." in the symbol command's chooser keeps the library it read in
// the drawing, placed or not: closing the drawing then asks to save it.
TEST_F(Documents, ALibraryBlockTakenInTheChooserAloneIsAskedAboutOnClosing) {
  StartLocal();
  WriteDrawing("knjiznica");
  NewNativeDrawing(Manager());
  auto* doc = dynamic_cast<VexaDoc*>(Manager().GetDocList().back().get());
  ASSERT_NE(doc, nullptr);
  ASSERT_FALSE(doc->IsDirty());
  ChooseFile("knjiznica.DFT");
  AddThenCancel::Run([this](UINT id) { Command(id); });
  ASSERT_EQ(AddThenCancel::added, 1) << "the chooser did not show";
  ASSERT_EQ(doc->masterList.Lists().Count(), 2) << "the library was not taken in";

  boxes.answer = IDNO;
  Command(24365);  // Okno, "Zapri vse"
  ASSERT_EQ(boxes.boxes.size(), 1u) << "closed without asking: the library is lost";
  EXPECT_NE(boxes.boxes[0].text.find("shraniti spremembe?"), std::string::npos) << boxes.boxes[0].text;
}

// The list of a library's blocks is titled with the library's path; in its
// narrow frame the path gives way and the file's name shows.
TEST_F(Documents, TheListOfALibrarysBlocksShowsTheFilesNameInItsTitle) {
  StartLocal();
  const std::string deep = "mapa_z_dolgim_imenom/druga_mapa_z_dolgim_imenom/simboli_za_pohistvo";
  std::filesystem::create_directories(folder / deep);
  auto* library = dynamic_cast<VexaDoc*>(NewNativeDrawing(Manager()));
  ASSERT_NE(library, nullptr);
  for (const char* name : {"VRATA", "OKNO"})
    library->masterList.EnsureOwnLibrary().NewBlock(name)->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 5)));
  ChooseFile(deep + "/pohistvo");
  Command(owl::CM_FILESAVE);
  Command(owl::CM_FILECLOSE);
  NewNativeDrawing(Manager());
  ChooseFile(deep + "/pohistvo.DFT");
  AddThenCancel::Run([this](UINT id) { Command(id); });
  ASSERT_FALSE(AddThenCancel::listText.empty()) << "the list of blocks did not show";
  EXPECT_NE(AddThenCancel::listText.find(deep), std::string::npos) << AddThenCancel::listText;
  const std::string& title = AddThenCancel::listTitle;
  EXPECT_LT(title.size(), AddThenCancel::listText.size()) << "too long a title shows whole: " << title;
  ASSERT_GT(title.size(), std::string("/pohistvo.DFT").size()) << title;
  EXPECT_EQ(title.substr(title.size() - std::string("/pohistvo.DFT").size()), "/pohistvo.DFT") << title;
}

}  // namespace

namespace {

// Records the acknowledgements a DDE client receives.
class DdeClient : public owl::TWindow {
 public:
  DdeClient() : owl::TWindow(nullptr, "client") { Attr = {0, 0, 0, 0, 10, 10, 0}; }
  int acks = 0;

 private:
  LRESULT EvAck(WPARAM, LPARAM) {
    ++acks;
    return 0;
  }
  DECLARE_RESPONSE_TABLE(DdeClient);
};
DEFINE_RESPONSE_TABLE1(DdeClient, owl::TWindow)
  EV_MESSAGE(WM_DDE_ACK, EvAck),
END_RESPONSE_TABLE;

TEST_F(Documents, DdeInitiateIsAnsweredForTheServiceAndTopicInAnyCase) {
  TestApp& app = StartLocal();
  DdeClient client;
  ASSERT_TRUE(client.Create());
  struct Case {
    const char* service;
    const char* topic;
    int acks;
  };
  for (const Case& c : {Case{"VEXACAD", "SYSTEM", 1}, Case{"vexacad", "system", 1}, Case{"", "system", 0},
                        Case{"vexacad", "", 0}, Case{"drugi", "system", 0}}) {
    SCOPED_TRACE(std::string(c.service) + "/" + c.topic);
    client.acks = 0;
    const ATOM service = *c.service ? GlobalAddAtom(c.service) : 0;
    const ATOM topic = *c.topic ? GlobalAddAtom(c.topic) : 0;
    app.Frame()->HandleMessage(WM_DDE_INITIATE, reinterpret_cast<WPARAM>(client.GetHandle()),
                               MAKELPARAM(service, topic));
    platform::ProcessPendingMessages();
    EXPECT_EQ(client.acks, c.acks);
    if (service) GlobalDeleteAtom(service);
    if (topic) GlobalDeleteAtom(topic);
  }
}

}  // namespace

namespace {

owl::TDocument* OpenIn(owl::TDocManager& manager, const std::filesystem::path& path) {
  owl::TDocument* doc = OpenDrawingFile(manager, path.string().c_str());
  platform::ProcessPendingMessages();
  return doc;
}

TEST_F(Documents, AnEmptyCompanionOfTheSameSizeOpensAndTheWindowsAreTiled) {
  TestApp& app = StartLocal();
  WriteDrawing("main.DFT", AutoOpenSameSize, {420, 250});
  ASSERT_NE(OpenIn(Manager(), folder / "main.DFT"), nullptr);
  ASSERT_EQ(OpenCount(), 2u);
  owl::TDocument* companion = Manager().GetDocList()[1].get();
  EXPECT_EQ(companion->GetDocPath(), nullptr);
  EXPECT_EQ(Paper(companion).x, 420);
  EXPECT_EQ(Paper(companion).y, 250);
  // The second pass tiled the two windows side by side.
  const auto children = app.Client()->GetChildrenInOrder();
  ASSERT_EQ(children.size(), 2u);
  RECT first, second;
  GetWindowRect(children[0]->GetHandle(), &first);
  GetWindowRect(children[1]->GetHandle(), &second);
  for (owl::TMDIChild* child : children) EXPECT_FALSE(child->IsMaximized());
  EXPECT_NE(first.left, second.left);
}

TEST_F(Documents, ACompanionFromADefaultTemplateThatAsksForOneOpensNoFurther) {
  StartLocal();
  // The default template itself asks for a companion from the default template.
  WriteDrawing("normal.tpl", AutoOpenDefaultTemplate, {300, 300});
  WriteDrawing("main.DFT", AutoOpenDefaultTemplate);
  ASSERT_NE(OpenIn(Manager(), folder / "main.DFT"), nullptr);
  ASSERT_EQ(OpenCount(), 2u);
  EXPECT_EQ(Paper(Manager().GetDocList()[1].get()).x, 300);
}

TEST_F(Documents, ACompanionIsNotOpenedForAViewThatWentBeforeTheRequestArrived) {
  StartLocal();
  WriteDrawing("main.DFT", AutoOpenSameSize);
  owl::TDocument* doc = OpenDrawingFile(Manager(), (folder / "main.DFT").string().c_str());
  ASSERT_NE(doc, nullptr);
  // Closed while the request is still queued.
  doc->Close();
  Manager().DeleteDoc(*doc);
  platform::ProcessPendingMessages();
  EXPECT_EQ(OpenCount(), 0u);
  // A drawing without sheet gives its companion the settings' paper.
  VexaDoc empty;
  EXPECT_EQ(PaperOfDrawing(&empty).x, Vexa::Paper.x);
  EXPECT_EQ(PaperOfDrawing(&empty).y, Vexa::Paper.y);
}

TEST_F(Documents, NewFromTheDefaultTemplateOpensItUntitledOrAsksForTheSize) {
  StartLocal();
  int dialogs = 0;
  InitDrawingDlg::SetOnShown([&dialogs](InitDrawingDlg& dialog) {
    ++dialogs;
    dialog.PostMessage(WM_COMMAND, IDOK, 0);
  });
  // No template file yet: the size dialog instead.
  Command(CM_NEW_DEFAULT_TEMPLATE);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(OpenCount(), 1u);
  Command(owl::CM_FILECLOSE);

  WriteDrawing("normal.tpl", 0, {500, 400});
  dialogs = 0;
  Command(CM_NEW_DEFAULT_TEMPLATE);
  EXPECT_EQ(dialogs, 0);
  ASSERT_EQ(OpenCount(), 1u);
  owl::TDocument* doc = Manager().GetDocList()[0].get();
  EXPECT_EQ(doc->GetDocPath(), nullptr);  // Save asks for a name
  EXPECT_EQ(Paper(doc).x, 500);
  EXPECT_EQ(Paper(doc).y, 400);
}

TEST_F(Documents, TheAutosaveTickSavesOnlyModifiedDrawingsOnceTheCountdownEnds) {
  TestApp& app = StartLocal();
  VexaFrame* frame = app.Frame();
  VexaFrame::SetAutoSaveInterval(nullptr, 2);
  EXPECT_EQ(frame->Countdown(), 0);
  // The first drawing window starts the countdown.
  auto* changed = dynamic_cast<VexaDoc*>(NewNativeDrawing(Manager()));
  auto* unchanged = dynamic_cast<VexaDoc*>(NewNativeDrawing(Manager()));
  ASSERT_TRUE(changed && unchanged);
  EXPECT_EQ(frame->Countdown(), 2);
  changed->SetDirty(true);
  frame->HandleMessage(WM_TIMER, IDT_AUTOSAVE, 0);
  EXPECT_TRUE(Vexa::IniReadKeyNames("AutoSaved").empty());
  frame->HandleMessage(WM_TIMER, IDT_AUTOSAVE, 0);
  const std::vector<std::string> keys = Vexa::IniReadKeyNames("AutoSaved");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], changed->GetTitle());
  EXPECT_EQ(frame->Countdown(), 2);
  VexaFrame::SetAutoSaveInterval(frame, 0);
}

TEST_F(Documents, AFailureOnTheCommandLineStopsItWithAMessage) {
  StartLocal();
  WriteDrawing("a.DFT");
  WriteDrawing("b.DFT");
  boxes.boxes.clear();
  SetDrawingViewFactory([](VexaDoc&) -> std::unique_ptr<owl::TView> { throw std::runtime_error("no view"); },
                        VexaView::StaticName());
  const std::string first = (folder / "a.DFT").string();
  application->OpenCommandLine({first, (folder / "b.DFT").string()});
  RegisterVexaView();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, first);
  EXPECT_EQ(boxes.boxes[0].caption, "Problem on command line");
  // Nothing half-open stays behind, and the later file is not opened.
  EXPECT_EQ(OpenCount(), 0u);
}

}  // namespace

namespace {

// The settings name the default template as the user typed it; the file on
// disk may differ in letter case, and its name may hold Slovenian letters.
TEST_F(Documents, TheDefaultTemplateIsFoundWhateverTheLetterCaseOfItsName) {
  StartLocal();
  Vexa::Template.Assign("predloga š.tpl");
  WriteDrawing("Predloga Š.TPL", 0, {500, 400});
  int dialogs = 0;
  InitDrawingDlg::SetOnShown([&dialogs](InitDrawingDlg& dialog) {
    ++dialogs;
    dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
  });
  Command(CM_NEW_DEFAULT_TEMPLATE);
  EXPECT_EQ(dialogs, 0);
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_EQ(Paper(Manager().GetDocList()[0].get()).x, 500);
}

// Names on the command line come in the system's encoding and are relative
// to a working folder whose name may hold Slovenian letters too.
TEST_F(Documents, TheCommandLineOpensSlovenianNamesFromAFolderWithSuchLetters) {
  StartLocal();
  const std::filesystem::path sub = folder / std::filesystem::path(u8"mapa č");
  std::filesystem::create_directory(sub);
  WriteDrawing("mapa č/Načrt ž.DFT");
  ASSERT_TRUE(std::filesystem::exists(sub / std::filesystem::path(u8"Načrt ž.DFT")));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(sub);
  application->OpenCommandLine({"Načrt ž.DFT"});
  const size_t openedByProgramText = OpenCount();
  Command(owl::CM_FILECLOSE);
  char program[] = "vexacad";
  std::string argument(reinterpret_cast<const char*>(u8"Načrt ž.DFT"));
  char* argv[] = {program, argument.data()};
  application->OpenCommandLine(app::CommandLineFiles(2, argv));
  std::filesystem::current_path(previous);
  EXPECT_EQ(openedByProgramText, 1u);
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_STREQ(Manager().GetDocList()[0]->GetTitle(), "Načrt ž.DFT");
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
}

}  // namespace

namespace {

// A name typed without an extension gets the chosen filter's: saving so over
// an existing file asks first, as a name typed in full does, and "No" offers
// the dialog again. Drawings of every format ask.
TEST_F(Documents, SavingOverAnExistingFileAsksFirstAlsoWhenTheExtensionIsAdded) {
  StartLocal();
  WriteDrawing("a.DFT");
  const auto written = std::filesystem::last_write_time(folder / "a.DFT");
  owl::TDocument* doc = NewNativeDrawing(Manager());
  ASSERT_NE(doc, nullptr);
  int rounds = 0;
  files.answer = [this, &rounds](platform::FileDialogRequest& request) {
    if (++rounds > 1) return false;
    request.chosen = {(folder / "a").string()};
    request.filterIndex = 1;
    return true;
  };
  boxes.boxes.clear();
  boxes.answer = IDNO;
  Command(owl::CM_FILESAVEAS);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "a.DFT že obstaja.\nAli jo želite zamenjati?");
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(files.requests.back().fileName, "a.DFT");
  EXPECT_EQ(doc->GetDocPath(), nullptr);
  EXPECT_EQ(std::filesystem::last_write_time(folder / "a.DFT"), written);

  boxes.answer = IDYES;
  rounds = 0;
  Command(owl::CM_FILESAVEAS);
  ASSERT_NE(doc->GetDocPath(), nullptr);
  EXPECT_EQ(std::string(doc->GetDocPath()), (folder / "a.DFT").string());

  ChooseFile("b.DXF", 5);
  Command(owl::CM_FILESAVEAS);
  ASSERT_NE(doc->GetDocPath(), nullptr);
  EXPECT_EQ(std::string(doc->GetDocPath()), (folder / "b.DXF").string());
  Command(owl::CM_FILESAVEAS);
  EXPECT_TRUE(files.requests.back().flags & OFN_OVERWRITEPROMPT);
}

}  // namespace

namespace {

// A drawing in a deep folder: its autosave copy's path is longer than the
// old Windows limit of 260 characters, and the next run still finds it.
TEST_F(Documents, AnAutosavedDrawingInADeepFolderIsRecovered) {
  std::string deep;
  for (int i = 0; i < 8; ++i) deep += "globoka_mapa_z_dolgim_imenom_" + std::to_string(i) + "/";
  std::filesystem::create_directories(folder / deep);
  std::string saved;
  {
    StartLocal();
    WriteDrawing(deep + "risba.DFT");
    auto* doc = dynamic_cast<VexaDoc*>(OpenDrawingFile(Manager(), (folder / deep / "risba.DFT").c_str()));
    ASSERT_NE(doc, nullptr);
    doc->SetDirty(true);
    doc->AutoSave();
    const std::vector<std::string> keys = Vexa::IniReadKeyNames("AutoSaved");
    ASSERT_EQ(keys.size(), 1u);
    saved = (folder / deep / "risba.$$$").string();
    ASSERT_GT(saved.size(), 260u);
    ASSERT_TRUE(std::filesystem::exists(saved));
    // Keep the copy: closing the drawing removes it.
    std::filesystem::copy_file(saved, saved + ".keep");
    application.reset();
    platform::ProcessPendingMessages();
    std::filesystem::rename(saved + ".keep", saved);
    WritePrivateProfileString("AutoSaved", keys[0].c_str(), saved.c_str(), iniPath.c_str());
  }
  Start();
  ASSERT_EQ(OpenCount(), 1u);
  EXPECT_TRUE(Manager().GetDocList()[0]->IsDirty());
}

}  // namespace

namespace {

// The file system finds a name in another letter case when only that file
// exists: saving under such a name while the file is open in another window
// is refused like saving under its own name.
TEST_F(Documents, SavingAsAnOpenFileInAnotherLetterCaseIsRefused) {
  StartLocal();
  WriteDrawing("a.DFT");
  const auto written = std::filesystem::last_write_time(folder / "a.DFT");
  ASSERT_NE(OpenDrawingFile(Manager(), (folder / "a.DFT").c_str()), nullptr);
  owl::TDocument* doc = NewNativeDrawing(Manager());
  ASSERT_NE(doc, nullptr);
  ChooseFile("A.dft");
  boxes.boxes.clear();
  boxes.answer = IDYES;
  Command(owl::CM_FILESAVEAS);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().text, "Risba je že v uporabi.");
  EXPECT_EQ(doc->GetDocPath(), nullptr);
  EXPECT_EQ(std::filesystem::last_write_time(folder / "a.DFT"), written);
}

}  // namespace

namespace {

// An autosave copy deleted after the run that made it: the start says once
// why it cannot be opened and forgets it, a damaged copy is kept listed.
// Each failure is one message, the reader's, with the file and the reason.
TEST_F(Documents, AnAutosaveEntryWhoseCopyIsGoneIsReportedOnceAndForgotten) {
  const std::string gone = (folder / "Risba.$$$").string();
  const std::string damaged = (folder / "Stara.$$$").string();
  std::ofstream(damaged, std::ios::binary) << "not a drawing";
  WritePrivateProfileString("AutoSaved", "Risba", gone.c_str(), iniPath.c_str());
  WritePrivateProfileString("AutoSaved", "Stara", damaged.c_str(), iniPath.c_str());
  Start();
  EXPECT_EQ(OpenCount(), 0u);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_NE(boxes.boxes[0].text.find(gone + "\n\nDatoteka ali mapa ne obstaja."), std::string::npos) << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[1].text.find(damaged), std::string::npos) << boxes.boxes[1].text;
  EXPECT_EQ(Vexa::IniReadKeyNames("AutoSaved"), std::vector<std::string>{"Stara"});
  application.reset();
  platform::ProcessPendingMessages();
  boxes.boxes.clear();
  std::filesystem::remove(damaged);
  Start();
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_TRUE(Vexa::IniReadKeyNames("AutoSaved").empty());
}

}  // namespace
