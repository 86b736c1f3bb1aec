/*
 * Tests for the palette dialog and the colour row, driven through a real dialog built from the
 * resources of a library loaded for each fixture. Each test fills the document's palette with
 * known names and colours, creates the dialog, then sends it commands, list keys or pop-up closes.
 * It then checks the palette, the list box, the buttons and the document's dirty flag. Add and
 * Change open a pop-up that is closed with ClosePopup before further edits, and while it is open
 * the buttons are disabled. The last test swaps in a scripted colour chooser to check the colour
 * row.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/common_dialogs.h"
#include "platform/win/module.h"
#include "shell/color_palette_dlg.h"
#include "shell/color_property.h"
#include "shell/palette_indices.h"
#include "tests/shell/drawing_view_fixture.h"

namespace view_test {
namespace {

class PaletteDialog : public DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    // The module is loaded by the member initialiser, so a failed load stops the test here, before
    // Open and before any dialog exists.
    ASSERT_NE(module, nullptr);
    Open();
  }
  void TearDown() override {
    // A test may already have destroyed the dialog, so Destroy is called only while its window
    // handle exists. Pending messages are then drained so none reach freed windows after the base
    // teardown.
    if (dialog && dialog->GetHandle()) dialog->Destroy();
    dialog.reset();
    platform::ProcessPendingMessages();
    DrawingViewTest::TearDown();
    // The library is freed last, after every window that used its resources is gone.
    FreeLibrary(module);
  }
  // The palette with count entries "b<i>" of colour RGB(i, 0, 0).
  void Fill(int count) {
    // Flush empties the palette first, so Fill(17) leaves exactly entries 0..16; for example entry
    // 16 is "b16" with RGB(16, 0, 0).
    doc->palette.Flush();
    for (int i = 0; i < count; ++i) {
      const std::string name = "b" + std::to_string(i);
      doc->palette.Append(ColorItem(owl::TColor(i, 0, 0), name.c_str()));
    }
    // Filling marks the document changed, so the flag is cleared to tell the dialog's edits apart
    // from the setup.
    doc->SetDirty(false);
  }
  void Show() {
    // The dialog lists the palette as it stands now, so Fill must come before Show.
    dialog = std::make_unique<ColorPaletteDlg>(view.get(), *doc, module);
    ASSERT_TRUE(dialog->Create());
    platform::ProcessPendingMessages();
  }
  void Command(UINT id) {
    dialog->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  // Closes the change pop-up with OK or Cancel.
  void ClosePopup(bool ok) {
    // The pop-up is closed with command 1 for OK or 2 for Cancel, the standard dialog ids, and
    // must be gone afterwards.
    HWND popup = dialog->PopupHandle();
    ASSERT_NE(popup, nullptr);
    ::SendMessage(popup, WM_COMMAND, ok ? 1 : 2, 0);
    platform::ProcessPendingMessages();
    EXPECT_FALSE(dialog->PopupOpen());
  }
  bool ButtonEnabled(int id) { return IsWindowEnabled(dialog->GetItemHandle(id)) != FALSE; }
  int Selected() { return dialog->List().GetSelIndex(); }
  const char* Name(int i) { return doc->palette[i].Name.CStr(); }

  HINSTANCE module = LoadLibrary("vexacad.SLV");
  std::unique_ptr<ColorPaletteDlg> dialog;
};

TEST_F(PaletteDialog, ListsTheEntriesWithTheirAddresses) {
  Fill(17);
  Show();
  ColorListBox& list = dialog->List();
  ASSERT_EQ(list.GetCount(), 17);
  EXPECT_EQ(list.GetString(16), "b16");
  // Each item's data points at its palette entry, so the list and the palette must stay in step
  // after every add or delete.
  EXPECT_EQ(list.GetItemData(16), reinterpret_cast<ULONG_PTR>(&doc->palette[16]));
  // No entry is selected when the dialog opens.
  EXPECT_EQ(Selected(), -1);
}

TEST_F(PaletteDialog, EachItemShowsASwatchOfItsColour) {
  Fill(3);
  doc->palette[1].Color = owl::TColor(0, 128, 255);
  Show();
  ShowWindow(dialog->GetHandle(), SW_SHOW);
  HWND list = dialog->List().GetHandle();
  UpdateWindow(list);
  platform::ProcessPendingMessages();
  // Rows are 22 pixels high, so y = 22 + 11 is the middle of row 1, which was recoloured to RGB(0,
  // 128, 255). x = 10 falls inside the swatch at the row's left.
  EXPECT_EQ(sim::ShownPixel(list, POINT{10, 22 + 11}), RGB(0, 128, 255));
  EXPECT_EQ(sim::ShownPixel(list, POINT{10, 11}), RGB(0, 0, 0)) << "entry 0 is black";
  // Row 2 keeps the colour Fill gave it, RGB(2, 0, 0).
  EXPECT_EQ(sim::ShownPixel(list, POINT{10, 44 + 11}), RGB(2, 0, 0));
}

// The name is written once, 30 pixels from the row's left: a second writing
// would show as ink between the swatch and the name.
TEST_F(PaletteDialog, EachNameIsWrittenOnceBesideTheSwatchSelectedOrNot) {
  Fill(0);
  doc->palette.Append(ColorItem(owl::TColor(255, 0, 0), "Rdeča"));
  doc->palette.Append(ColorItem(owl::TColor(255, 255, 0), "Rumena"));
  Show();
  // Selecting row 1 makes it draw in the highlight colours, so both the selected and the
  // unselected drawing paths are checked.
  dialog->List().SetSelIndex(1);
  ShowWindow(dialog->GetHandle(), SW_SHOW);
  HWND list = dialog->List().GetHandle();
  UpdateWindow(list);
  platform::ProcessPendingMessages();
  HDC dc = GetDC(list);
  for (int item : {0, 1}) {
    SCOPED_TRACE(item);
    RECT row{};
    ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&row));
    // Text in the selected row uses the highlight text colour, and elsewhere the window text
    // colour. Only pixels of exactly that colour count as ink.
    const COLORREF ink = GetSysColor(item == 1 ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    int first = row.right, inked = 0;
    for (int y = row.top; y < row.bottom; ++y) {
      // Scanning from 25 pixels skips the swatch, so the first ink found belongs to the name. A
      // name written twice, or shifted left, would put ink before column 30.
      for (int x = row.left + 25; x < row.right; ++x) {
        if (GetPixel(dc, x, y) != ink) continue;
        first = std::min(first, static_cast<int>(x - row.left));
        ++inked;
      }
    }
    // More than 20 ink pixels show the name was drawn at all, so an empty row cannot pass the
    // position checks below.
    EXPECT_GT(inked, 20) << "the name shows";
    EXPECT_GE(first, 30);
    EXPECT_LE(first, 31);
  }
  ReleaseDC(list, dc);
}

// The rows take their height after the list is filled: the bar is sized for
// that height, so that an entry below the last row shown is in reach from
// the start.
TEST_F(PaletteDialog, TheBarReachesEveryEntryFromTheStart) {
  Fill(11);
  Show();
  ShowWindow(dialog->GetHandle(), SW_SHOW);
  HWND list = dialog->List().GetHandle();
  platform::ProcessPendingMessages();
  RECT outer{}, client{};
  GetWindowRect(list, &outer);
  GetClientRect(list, &client);
  // The number of whole 22-pixel rows that fit; it must be below 11 for the 11 entries to need a
  // bar.
  const int rows = client.bottom / 22;
  ASSERT_LT(rows, 11) << "the palette is longer than the list";
  // The window's width less its client width equals the scroll bar's width only when the vertical
  // bar shows.
  EXPECT_EQ(outer.right - outer.left - client.right, GetSystemMetrics(SM_CXVSCROLL)) << "the bar shows";
  SCROLLINFO info{};
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
  // The range covers item indices 0..10 and the page is the rows shown. For example, with 8 rows
  // SB_BOTTOM puts entry 3 at the top, so entries 3..10 show.
  EXPECT_EQ(info.nMax, 10);
  EXPECT_EQ(info.nPage, static_cast<UINT>(rows));
  ::SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(dialog->List().GetTopIndex(), 11 - rows) << "the last entry shows whole";
}

TEST_F(PaletteDialog, AddOpensOnePopUpAndItsCancelTakesTheEntryBackAtAnyLength) {
  // The lengths fall below, at and above sixteen entries.
  for (int count : {3, 16, 20}) {
    SCOPED_TRACE(count);
    Fill(count);
    Show();
    Command(ColorPaletteDlg::AddId);
    // Add appends an entry at once: named "Nova barva" with an undefined colour when nothing is
    // selected. It selects the entry and opens the pop-up to edit it.
    ASSERT_EQ(doc->palette.Count(), count + 1);
    EXPECT_STREQ(Name(count), "Nova barva");
    EXPECT_EQ(doc->palette[count].Color.GetValue(), Vexa::TColorProperty::kUndefined);
    EXPECT_EQ(Selected(), count);
    ASSERT_TRUE(dialog->PopupOpen());
    for (int id : {ColorPaletteDlg::ChangeId, ColorPaletteDlg::AddId, ColorPaletteDlg::DeleteId})
      EXPECT_FALSE(ButtonEnabled(id)) << id;
    // Keys and commands that reach the dialog anyway change nothing.
    Command(ColorPaletteDlg::AddId);
    Command(ColorPaletteDlg::DeleteId);
    EXPECT_EQ(doc->palette.Count(), count + 1);

    ClosePopup(false);
    // Cancelling the pop-up of an Add removes the appended entry again, leaving the document's
    // dirty flag and the dialog's changed flag clear.
    EXPECT_EQ(doc->palette.Count(), count);
    EXPECT_EQ(dialog->List().GetCount(), count);
    EXPECT_TRUE(ButtonEnabled(ColorPaletteDlg::AddId));
    EXPECT_FALSE(doc->IsDirty());
    EXPECT_FALSE(dialog->Changed());
    // Each length gets a fresh dialog, since Fill replaces the palette the dialog lists.
    dialog->Destroy();
    dialog.reset();
  }
}

TEST_F(PaletteDialog, AddWithASelectionCopiesItAndOkKeepsItAndMarksTheDrawing) {
  Fill(18);
  Show();
  // With entry 5 selected, Add copies its name and colour into the new last entry 18 instead of
  // using the default.
  dialog->List().SetSelIndex(5);
  Command(ColorPaletteDlg::AddId);
  ClosePopup(true);
  ASSERT_EQ(doc->palette.Count(), 19);
  EXPECT_STREQ(Name(18), "b5");
  EXPECT_EQ(doc->palette[18].Color.GetValue(), owl::TColor(5, 0, 0).GetValue());
  EXPECT_EQ(dialog->List().GetItemData(18), reinterpret_cast<ULONG_PTR>(&doc->palette[18]));
  // Confirming the pop-up keeps the entry and marks both the document and the dialog as changed.
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_TRUE(dialog->Changed());
  EXPECT_TRUE(ButtonEnabled(ColorPaletteDlg::DeleteId));
}

TEST_F(PaletteDialog, DeleteKeepsTheFirst16AndEntriesInUseAndRenumbers) {
  Fill(19);
  DLine* line = AddLine(VPt(0, 0), VPt(1, 1));
  // The line uses entry 18, the last one, so deleting that entry is refused.
  line->color.SetOwn(18);
  doc->SetDirty(false);
  Show();
  struct Case {
    int selected;
    int count;     // after the delete
    int selection;  // after the delete
  };
  // Selections 0 and 15 lie within the first sixteen entries and are refused, like the in-use 18;
  // -1 has nothing to delete. Only 16 is removed, leaving 18 entries with position 16 still
  // selected.
  const Case cases[] = {
      {-1, 19, -1}, {0, 19, 0}, {15, 19, 15},
      {18, 19, 18},  // in use: refused
      {16, 18, 16},  // the same position stays selected
  };
  for (const Case& c : cases) {
    dialog->List().SetSelIndex(c.selected);
    Command(ColorPaletteDlg::DeleteId);
    EXPECT_EQ(doc->palette.Count(), c.count) << c.selected;
    EXPECT_EQ(dialog->List().GetCount(), c.count) << c.selected;
    EXPECT_EQ(Selected(), c.selection) << c.selected;
  }
  // Entries after a deleted one shift down by one and the line's stored index follows, so 18
  // becomes 17.
  EXPECT_EQ(*line->color.Value(), 17) << "the line keeps its colour";
  EXPECT_TRUE(doc->IsDirty());
  // The last entry gone, the new last one is selected.
  line->color.SetOwn(3);
  dialog->List().SetSelIndex(17);
  Command(ColorPaletteDlg::DeleteId);
  EXPECT_EQ(doc->palette.Count(), 17);
  EXPECT_EQ(Selected(), 16);
}

// Colours move no object: after an entry is added and one deleted, the
// next snap searches the sheet's spatial index as it stood.
TEST_F(PaletteDialog, EditsLeaveTheSpatialIndexStanding) {
  Fill(18);
  AddLine(VPt(20, 20), VPt(40, 20));
  const BoundingBox spot(VPt(0, 0), VPt(1, 1));
  double distance = 0;
  // FindNearest builds the sheet's spatial index, so IndexForArea finds one before the dialog
  // runs.
  sheet->FindNearest(VirtCoordSystem(), VPt(0, 0), distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip, 1);
  ASSERT_NE(sheet->IndexForArea(VirtCoordSystem(), spot, false), nullptr);
  Show();
  dialog->List().SetSelIndex(5);
  Command(ColorPaletteDlg::AddId);
  ClosePopup(true);
  dialog->List().SetSelIndex(16);
  Command(ColorPaletteDlg::DeleteId);
  // One add and one delete bring the palette back to 18 entries, but the document stays dirty.
  ASSERT_EQ(doc->palette.Count(), 18);
  EXPECT_TRUE(doc->IsDirty());
  EXPECT_NE(sheet->IndexForArea(VirtCoordSystem(), spot, false), nullptr) << "the next snap builds the index anew";
}

TEST_F(PaletteDialog, ListKeysActAsTheButtons) {
  Fill(17);
  Show();
  HWND list = dialog->List().GetHandle();
  // Delete removes the selected entry 16. Insert then adds one and opens its pop-up, and Space on
  // a selected entry opens the change pop-up, as the Change button does.
  dialog->List().SetSelIndex(16);
  ::SendMessage(list, WM_KEYDOWN, VK_DELETE, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(doc->palette.Count(), 16);
  ::SendMessage(list, WM_KEYDOWN, VK_INSERT, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(doc->palette.Count(), 17);
  EXPECT_TRUE(dialog->PopupOpen());
  ClosePopup(true);
  dialog->List().SetSelIndex(2);
  ::SendMessage(list, WM_KEYDOWN, VK_SPACE, 0);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(dialog->PopupOpen());
  ClosePopup(false);
  EXPECT_EQ(doc->palette.Count(), 17) << "cancelling a change removes nothing";
}

TEST_F(PaletteDialog, ClosingTheDialogWithItsPopUpOpenIsSafe) {
  Fill(16);
  Show();
  dialog->List().SetSelIndex(3);
  // The Change pop-up is opened on entry 3 and the dialog destroyed beneath it. The pop-up window
  // must go with it, and the palette stays at 16 entries.
  Command(ColorPaletteDlg::ChangeId);
  HWND popup = dialog->PopupHandle();
  ASSERT_NE(popup, nullptr);
  dialog->Destroy();
  platform::ProcessPendingMessages();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(doc->palette.Count(), 16);
}

TEST_F(PaletteDialog, AddIsRefusedWhenThePaletteIsFull) {
  Fill(0);
  // The palette is filled straight to MaxPaletteEntries, so Add neither appends nor opens a
  // pop-up.
  for (int i = 0; i < MaxPaletteEntries; ++i) doc->palette.Append(ColorItem(owl::TColor(1, 1, 1), "x"));
  Show();
  Command(ColorPaletteDlg::AddId);
  EXPECT_EQ(doc->palette.Count(), MaxPaletteEntries);
  EXPECT_FALSE(dialog->PopupOpen());
}

// Stands in for the system colour dialog. It records the title and the colour it was offered,
// writes custom slot 4 and answers RGB(200, 100, 50). accept decides between OK and Cancel.
class ScriptedColor : public platform::ColorDialogResponder {
 public:
  bool Answer(HWND, const std::string& t, DWORD, COLORREF& color, COLORREF custom[16]) override {
    title = t;
    offered = color;
    custom[4] = RGB(9, 8, 7);
    color = RGB(200, 100, 50);
    return accept;
  }
  std::string title;
  COLORREF offered = 0;
  bool accept = true;
};

TEST(ColorRow, TheChooserEditsTheBoundColourAndKeepsCustomColoursForTheRun) {
  ScriptedColor chooser;
  // The previous responder is kept and put back at the end, so later tests see the one they had.
  platform::ColorDialogResponder* previous = platform::SetColorDialogResponder(&chooser);
  owl::TColor color(1, 2, 3);
  Vexa::TColorProperty row(2, "Barva : ", &color, 0);
  chooser.accept = false;
  // With the chooser cancelled, CreateEditor returns no editor and the bound colour stays RGB(1,
  // 2, 3), the colour the chooser was offered.
  EXPECT_EQ(row.CreateEditor(owl::TRect(0, 0, 10, 10)), nullptr);
  EXPECT_EQ(color.GetValue(), owl::TColor(1, 2, 3).GetValue()) << "cancel keeps the colour";
  EXPECT_EQ(chooser.offered, owl::TColor(1, 2, 3).GetValue());
  chooser.accept = true;
  row.CreateEditor(owl::TRect(0, 0, 10, 10));
  EXPECT_EQ(color.GetValue(), RGB(200, 100, 50));
  // The custom colours written by the chooser are held by the colour row type itself and outlive
  // the call.
  EXPECT_EQ(Vexa::TColorProperty::CustomColors()[4], RGB(9, 8, 7));
  EXPECT_EQ(Vexa::TColorProperty::CustomColors()[5], 0x01000000u);
  // Clear sets the bound colour to kUndefined, which IsClear then reports.
  row.Clear();
  EXPECT_TRUE(row.IsClear());
  EXPECT_EQ(color.GetValue(), Vexa::TColorProperty::kUndefined);
  platform::SetColorDialogResponder(previous);
}

}  // namespace
}  // namespace view_test
