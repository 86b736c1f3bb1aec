// The colour and file dialogs and pop-up menus, answered by responders.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/message_box.h"
#include "platform/owl/choose_color_dialog.h"
#include "platform/toolkit.h"
#include "platform/win/windows.h"
#include "tests/common/temp_folder.h"
#include "window_fixture.h"

namespace {

class ScriptedFiles : public platform::FileDialogResponder {
 public:
  // Records every request, even one it refuses, and returns false to cancel when no answer is
  // left. Otherwise it fills in the chosen paths, sets the filter index only when it is non-zero,
  // calls onExtension when a panel is attached, and moves on to the next answer.
  bool Answer(platform::FileDialogRequest& request) override {
    requests.push_back(request);
    if (next >= answers.size()) return false;
    request.chosen = answers[next].paths;
    if (answers[next].filterIndex) request.filterIndex = answers[next].filterIndex;
    if (request.extension && onExtension) onExtension(request);
    ++next;
    return true;
  }
  // One scripted dialog result; a filterIndex of 0 leaves the request's index as it was.
  struct Reply {
    std::vector<std::string> paths;
    int filterIndex = 0;
  };
  std::vector<Reply> answers;
  size_t next = 0;
  std::vector<platform::FileDialogRequest> requests;
  std::function<void(platform::FileDialogRequest&)> onExtension;
};

class ScriptedBoxes : public platform::MessageBoxResponder {
 public:
  // Keeps each text and gives every box the same answer, IDNO unless a test changes it.
  int Answer(HWND, std::string_view text, std::string_view, UINT) override {
    texts.emplace_back(text);
    return answer;
  }
  std::vector<std::string> texts;
  int answer = IDNO;
};

class CommonDialogs : public vexa_test::RecordingWindows {
 protected:
  void SetUp() override {
    RecordingWindows::SetUp();
    // The scripted responders are installed for each test, and TearDown puts back the ones that
    // were in place before.
    previousFiles_ = platform::SetFileDialogResponder(&files);
    previousBoxes_ = platform::SetMessageBoxResponder(&boxes);
    folder_ = folder.Path().string();
  }
  void TearDown() override {
    platform::SetFileDialogResponder(previousFiles_);
    platform::SetMessageBoxResponder(previousBoxes_);
    RecordingWindows::TearDown();
  }

  // Builds a path inside the temporary folder with a '/' separator.
  std::string In(const std::string& name) const { return folder_ + "/" + name; }

  ScriptedFiles files;
  ScriptedBoxes boxes;
  TempFolder folder;
  // Holds 260 chars of result; the tests that use it set nMaxFile to its size.
  char buffer[260] = {};
  std::string folder_;

 private:
  platform::FileDialogResponder* previousFiles_ = nullptr;
  platform::MessageBoxResponder* previousBoxes_ = nullptr;
};

// Each description and each pattern ends in a NUL, and the list ends with one more NUL.
constexpr char kFilter[] = "Risbe (*.dft)\0*.dft\0Izmenjava (*.dxf)\0*.dxf\0Vse datoteke\0*.*\0";

TEST_F(CommonDialogs, OpenDialogAsksWithFiltersAndFolderAndAddsTheDefaultExtension) {
  OPENFILENAME ofn;
  ofn.lpstrFilter = kFilter;
  // The index is one-based: 2 selects the dxf pair, as asked.filterIndex confirms.
  ofn.nFilterIndex = 2;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  // Six chars hold five letters plus the terminator, so the title comes back cut.
  char title[6];
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  std::string initial = folder_;
  ofn.lpstrInitialDir = initial.c_str();
  ofn.lpstrDefExt = "dft";
  ofn.lpstrTitle = "Odpri risbo";
  // The answer has no extension and picks filter 1, so the default extension dft is added.
  files.answers = {{{In("Šrafura")}, 1}};
  ASSERT_TRUE(GetOpenFileName(&ofn));
  ASSERT_EQ(files.requests.size(), 1u);
  const platform::FileDialogRequest& asked = files.requests[0];
  EXPECT_EQ(asked.title, "Odpri risbo");
  ASSERT_EQ(asked.filters.size(), 3u);
  EXPECT_EQ(asked.filters[1].first, "Izmenjava (*.dxf)");
  EXPECT_EQ(asked.filters[1].second, "*.dxf");
  EXPECT_EQ(asked.filterIndex, 2);
  EXPECT_EQ(asked.folder, folder_);
  std::string chosen = In("Šrafura.dft");
  EXPECT_EQ(std::string(buffer), chosen);
  // nFileOffset points just past the folder and its slash; nFileExtension points at the three
  // letters after the dot.
  EXPECT_EQ(ofn.nFileOffset, folder_.size() + 1);
  EXPECT_EQ(ofn.nFileExtension, chosen.size() - 3);
  EXPECT_EQ(ofn.nFilterIndex, 1u);
  EXPECT_STREQ(title, "Šrafu");  // cut to its buffer
  // The result ends in the default extension, so the flag stays clear.
  EXPECT_EQ(ofn.Flags & OFN_EXTENSIONDIFFERENT, 0u);

  files.answers = {{{In("plan.dxf")}}};
  files.next = 0;
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(buffer), In("plan.dxf"));
  // plan.dxf already has an extension other than dft, so nothing is appended and the flag is set.
  EXPECT_EQ(ofn.Flags & OFN_EXTENSIONDIFFERENT, OFN_EXTENSIONDIFFERENT);
  // The offered name comes back as the request's folder and name.
  EXPECT_EQ(files.requests.back().fileName, "Šrafura.dft");
}

TEST_F(CommonDialogs, ResultsThatDoNotFitAreRefused) {
  OPENFILENAME ofn;
  char small[8] = {};
  ofn.lpstrFile = small;
  ofn.nMaxFile = sizeof small;
  // The full path cannot fit in eight bytes.
  files.answers = {{{In("a-long-name.dft")}}};
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  WORD needed = 0;
  // On this error the first two bytes of the buffer hold the length the result needs, terminator
  // included.
  std::memcpy(&needed, small, sizeof needed);
  EXPECT_EQ(needed, In("a-long-name.dft").size() + 1);
  // Cancel: no error.
  files.next = 1;
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(CommonDialogs, SaveAsksBeforeReplacingAndOpenWantsAnExistingFile) {
  folder.Write("star.dft", "x");
  OPENFILENAME ofn;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  ofn.Flags = OFN_OVERWRITEPROMPT;
  // The first answer names an existing file and the box answers IDNO, so the dialog asks again and
  // takes the second answer.
  files.answers = {{{In("star.dft")}}, {{In("nov.dft")}}};
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(std::string(buffer), In("nov.dft"));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("star.dft"), std::string::npos);
  // The second request offers the refused name again as its file name.
  EXPECT_EQ(files.requests[1].fileName, "star.dft");  // offered again

  boxes.answer = IDYES;
  files.answers = {{{In("star.dft")}}};
  files.next = 0;
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(std::string(buffer), In("star.dft"));

  ofn.Flags = OFN_FILEMUSTEXIST;
  // ni.dft does not exist: one box reports it, the dialog asks again, and star.dft is taken.
  files.answers = {{{In("ni.dft")}}, {{In("star.dft")}}};
  files.next = 0;
  boxes.texts.clear();
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(buffer), In("star.dft"));
  EXPECT_EQ(boxes.texts.size(), 1u);

  // Asked whether a new file is to be made: yes takes it.
  ofn.Flags = OFN_CREATEPROMPT;
  files.answers = {{{In("nova.dft")}}};
  files.next = 0;
  boxes.texts.clear();
  boxes.answer = IDYES;
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(buffer), In("nova.dft"));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("nova.dft"), std::string::npos);
}

TEST_F(CommonDialogs, SeveralFilesComeBackAsFolderAndNames) {
  OPENFILENAME ofn;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
  files.answers = {{{In("a.dft"), In("b.dft")}}};
  ASSERT_TRUE(GetOpenFileName(&ofn));
  // With explorer multi-select, the folder comes first, then each name, each ending in NUL, then
  // one more NUL; the 14 counts the embedded NULs too.
  std::string expected = folder_ + std::string("\0a.dft\0b.dft\0\0", 14);
  EXPECT_EQ(std::string(buffer, expected.size()), expected);
  // nFileOffset points at the first name, just past the NUL that ends the folder.
  EXPECT_EQ(ofn.nFileOffset, folder_.size() + 1);
}

class RecordingPanel : public platform::FileDialogExtension {
 public:
  // The panel asks for 170 by 200, and Create records the client size the host window was actually
  // given.
  SIZE Size() const override { return SIZE{170, 200}; }
  void Create(HWND h) override {
    host = h;
    RECT r;
    GetClientRect(h, &r);
    size = SIZE{r.right, r.bottom};
  }
  void SelectionChanged(const std::string& path) override { selected.push_back(path); }
  // Records whether the host window still exists when the panel is told it is closing.
  void Closed() override { hostAliveAtClose = IsWindow(host) != FALSE; }
  HWND host = nullptr;
  SIZE size;
  std::vector<std::string> selected;
  bool hostAliveAtClose = false;
};

TEST_F(CommonDialogs, TheProgramsPanelLivesBesideTheDialog) {
  RecordingPanel panel;
  OPENFILENAME ofn;
  ofn.lpstrFile = buffer;
  ofn.nMaxFile = sizeof buffer;
  ofn.extension = &panel;
  files.answers = {{{In("a.dft")}}};
  // Acts as the user selecting the chosen file while the panel is shown.
  files.onExtension = [](platform::FileDialogRequest& request) {
    request.extension->SelectionChanged(request.chosen.front());
  };
  ASSERT_TRUE(GetOpenFileName(&ofn));
  ASSERT_NE(panel.host, nullptr);
  EXPECT_EQ(panel.size.cx, 170);
  EXPECT_EQ(panel.size.cy, 200);
  EXPECT_EQ(panel.selected, std::vector<std::string>{In("a.dft")});
  EXPECT_TRUE(panel.hostAliveAtClose);
  // Once the dialog has returned, the host window no longer exists.
  EXPECT_FALSE(IsWindow(panel.host));
}

class ScriptedColor : public platform::ColorDialogResponder {
 public:
  // Records what it was offered, changes custom colour 3 and the colour, and then accepts or
  // cancels as accept says.
  bool Answer(HWND, const std::string& t, DWORD f, COLORREF& color, COLORREF custom[16]) override {
    title = t;
    flags = f;
    offered = color;
    custom[3] = RGB(1, 2, 3);
    color = RGB(200, 100, 50);
    return accept;
  }
  std::string title;
  DWORD flags = 0;
  COLORREF offered = 0;
  bool accept = true;
};

TEST(ColorDialog, StartsFromTheColourAndKeepsTheCustomColours) {
  ScriptedColor color;
  platform::ColorDialogResponder* previous = platform::SetColorDialogResponder(&color);
  COLORREF custom[16] = {};
  owl::TChooseColorDialog::TData data;
  data.Flags = CC_RGBINIT;
  data.Color = RGB(10, 20, 30);
  data.CustColors = custom;
  // With CC_RGBINIT the responder is offered data.Color as the starting colour.
  EXPECT_EQ(owl::TChooseColorDialog(nullptr, data, nullptr, "Barva mreže").Execute(), IDOK);
  EXPECT_EQ(color.title, "Barva mreže");
  EXPECT_EQ(color.offered, RGB(10, 20, 30));
  EXPECT_EQ(data.Color, RGB(200, 100, 50));
  EXPECT_EQ(custom[3], RGB(1, 2, 3));
  color.accept = false;
  // A dialog the responder refuses comes back as IDCANCEL.
  EXPECT_EQ(owl::TChooseColorDialog(nullptr, data).Execute(), IDCANCEL);
  EXPECT_EQ(data.Color, RGB(200, 100, 50));
  platform::SetColorDialogResponder(previous);
}

// While a common dialog or a message box runs, its owner's top-level
// window takes no input (a DDE request or a click must not act behind it);
// it is enabled again afterwards unless it was disabled before.
TEST_F(CommonDialogs, TheOwnerWaitsWhileACommonDialogOrAMessageBoxRuns) {
  HWND top = MakeWindow(RECT{0, 0, 300, 200});
  // inner is a child of top, so a dialog owned by inner must disable top, its top-level window.
  HWND inner = MakeWindow(RECT{10, 10, 100, 100}, top);
  std::vector<bool> enabledWhileAsked;
  struct Files : platform::FileDialogResponder {
    std::function<void()> asked;
    bool Answer(platform::FileDialogRequest&) override {
      asked();
      return false;
    }
  } fileAsker;
  struct Boxes : platform::MessageBoxResponder {
    std::function<void()> asked;
    int Answer(HWND, std::string_view, std::string_view, UINT) override {
      asked();
      return IDOK;
    }
  } boxAsker;
  struct Colours : platform::ColorDialogResponder {
    std::function<void()> asked;
    bool Answer(HWND, const std::string&, DWORD, COLORREF&, COLORREF*) override {
      asked();
      return false;
    }
  } colourAsker;
  // Each responder notes whether top was enabled at the moment it was asked.
  fileAsker.asked = boxAsker.asked = colourAsker.asked = [&] { enabledWhileAsked.push_back(IsWindowEnabled(top) != FALSE); };
  platform::SetFileDialogResponder(&fileAsker);
  platform::SetMessageBoxResponder(&boxAsker);
  platform::ColorDialogResponder* previousColours = platform::SetColorDialogResponder(&colourAsker);
  for (HWND owner : {top, inner}) {
    OPENFILENAME ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    GetOpenFileName(&ofn);
    GetSaveFileName(&ofn);
    MessageBox(owner, "Besedilo", "Naslov", MB_OK);
    CHOOSECOLOR choose;
    choose.hwndOwner = owner;
    ChooseColor(&choose);
    // After all four calls, both windows are enabled again.
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_TRUE(IsWindowEnabled(inner));
  }
  // Four dialogs for each of two owners make eight answers, and top was disabled during every one.
  EXPECT_EQ(enabledWhileAsked, std::vector<bool>(8, false));
  // One that was disabled before stays so.
  EnableWindow(top, FALSE);
  MessageBox(top, "Besedilo", "Naslov", MB_OK);
  EXPECT_FALSE(IsWindowEnabled(top));
  platform::SetColorDialogResponder(previousColours);
}

class ScriptedMenu : public platform::PopupMenuResponder {
 public:
  // Notes where the menu was shown and returns the scripted id.
  UINT Choose(HMENU, HWND, POINT screen) override {
    at = screen;
    return choice;
  }
  UINT choice = 0;
  POINT at;
};

TEST_F(CommonDialogs, TrackPopupMenuReturnsOrPostsTheCommand) {
  HINSTANCE module = LoadLibrary("vexacad.SLV");
  ASSERT_NE(module, nullptr);
  // Loads menu resource 501 from the module; its first popup is the one tracked.
  HMENU bar = LoadMenu(module, MAKEINTRESOURCE(501));
  ASSERT_NE(bar, nullptr);
  HMENU file = GetSubMenu(bar, 0);
  HWND owner = MakeWindow(RECT{0, 0, 100, 100});
  ScriptedMenu menu;
  platform::PopupMenuResponder* previous = platform::SetPopupMenuResponder(&menu);

  menu.choice = 24333;
  // With TPM_RETURNCMD the chosen id is returned directly and no WM_COMMAND reaches the owner.
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 30, 40, 0, owner, nullptr), 24333);
  EXPECT_EQ(menu.at.x, 30);
  // The owner receives exactly one WM_INITMENUPOPUP for the shown popup.
  EXPECT_EQ(Seen(WM_INITMENUPOPUP).size(), 1u);
  EXPECT_TRUE(Seen(WM_COMMAND).empty());

  // Without TPM_RETURNCMD the call returns non-zero, and the command arrives as a WM_COMMAND once
  // pending messages are processed.
  EXPECT_TRUE(TrackPopupMenu(file, TPM_RIGHTBUTTON, 30, 40, 0, owner, nullptr));
  platform::ProcessPendingMessages();
  ASSERT_EQ(Seen(WM_COMMAND).size(), 1u);
  EXPECT_EQ(Seen(WM_COMMAND)[0].wParam, 24333u);

  // A greyed item, or an id that is not in the menu, is no choice.
  EnableMenuItem(file, 24333, MF_GRAYED);
  // The greyed 24333 yields 0 even though the responder chose it.
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
  menu.choice = 4242;
  // 4242 is not an item of the menu, so choosing it also yields 0.
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);

  platform::SetPopupMenuResponder(previous);
  DestroyMenu(bar);
  FreeLibrary(module);
}

}  // namespace
