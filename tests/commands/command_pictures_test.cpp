// The pictures that commands on many objects leave in a drawing window:
// marking everything (Ctrl+A) shows what drawing each object in the
// selection colour over the picture showed, and bringing many deleted
// objects back (Alt+Backspace) shows the drawing as a new picture of it
// does, overlapping objects in the drawing's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/sel_delete.h"
#include "model/palette/color_item.h"
#include "platform/owl/application.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

constexpr UINT kDelete = 616;

// 1600 short lines over each other in four colours, more than a command
// draws one by one, a few of them hidden, and long lines across them all.
class CommandPictures : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    doc->palette.Flush();
    for (const COLORREF colour : {RGB(0, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0), RGB(255, 128, 0)})
      doc->palette.Append(ColorItem(owl::TColor(colour), "barva"));
    for (int i = 0; i < 1600; ++i) {
      const double x = 5 + (i % 40) * 4.5, y = 5 + (i / 40) * 2.2;
      DLine* line = AddLine(VPt(x, y), VPt(x + 6, y + 3));
      line->color.SetOwn(static_cast<int16_t>(i % 4));
      if (i % 97 == 0) line->visibility.SetOwn(0);
    }
    AddLine(VPt(0, 0), VPt(200, 100))->color.SetOwn(1);
    AddLine(VPt(0, 100), VPt(200, 0))->color.SetOwn(2);
    Open(400, 200);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.erase = new SelDeleteStencil(kDelete, "Brisanje");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
  }
  void TearDown() override {
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    CommandsTest::TearDown();
  }

  // A key as the keyboard sends it, modifier first.
  void Key(const char* modifier, const char* key) {
    if (modifier) sim::KeyPress(Hwnd(), modifier);
    const std::string shortcut =
        modifier ? std::string(modifier == std::string("Control") ? "Ctrl+" : "Alt+") + key : key;
    sim::KeyPress(Hwnd(), shortcut.c_str(), "");
    sim::KeyRelease(Hwnd(), shortcut.c_str());
    if (modifier) sim::KeyRelease(Hwnd(), modifier);
    platform::ProcessPendingMessages();
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
  }
  // The window's picture, row by row.
  std::vector<COLORREF> Picture() {
    const RECT client = Client();
    owl::TMemoryDC dc(*view->GetBackBitmap());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) pixels.push_back(dc.GetPixel(owl::TPoint(x, y)));
    return pixels;
  }
  // The picture a paint makes anew.
  std::vector<COLORREF> NewPicture() {
    view->reRender = true;
    Repaint();
    return Picture();
  }

  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  MCommandGroupList lists;
};

TEST_F(CommandPictures, MarkingEverythingShowsEachObjectDrawnInTheSelectionColour) {
  {
    BackBitmapEnv paint(*view, view->selectedColor);
    for (DObject* member = sheet->First(); member; member = member->Next())
      if (member->IsVisible()) member->Draw(paint.Env());
  }
  const std::vector<COLORREF> drawnOneByOne = Picture();
  NewPicture();
  ASSERT_NE(Picture(), drawnOneByOne);

  Key("Control", "A");
  EXPECT_EQ(view->marked.Count(), 1602 - 17);
  EXPECT_EQ(Picture(), drawnOneByOne);
}

TEST_F(CommandPictures, ManyObjectsBroughtBackShowAsANewPictureShowsThem) {
  const std::vector<COLORREF> before = NewPicture();
  Key("Control", "A");
  Key(nullptr, "Del");
  EXPECT_EQ(Picture(), NewPicture()) << "the drawing without them";
  Key("Alt", "Backspace");
  const std::vector<COLORREF> undone = Picture();
  EXPECT_EQ(undone, before) << "overlapping objects in the drawing's order";
  EXPECT_EQ(undone, NewPicture());
}

}  // namespace
