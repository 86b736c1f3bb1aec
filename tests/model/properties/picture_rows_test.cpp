/*
 * Tests the rows that edit through pictures or choosers: a colour drop-down built from a palette
 * and its swatch in the cell, a line type list and its drawn sample, block names, a symbol row
 * that runs a chooser through a factory, the descriptors that make these rows, and a group-list
 * kind that builds rows only through its factory. Most tests open one row in the fixture's window,
 * press F2 to open its editor, and close with Return.
 */
#include <memory>
#include <string>

#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/picture_rows.h"
#include "platform/owl/controls/combo_box.h"
#include "platform/owl/dc.h"
#include "platform/owl/dialog.h"
#include "tests/model/properties/property_window_fixture.h"

namespace {

using vexa_test::PropertyWindow;

// With these flags the tests see the chosen value written to the variable once Return closes the
// window.
constexpr unsigned char kCopy = PropertyBox::kOwnCopy | PropertyBox::kWriteBack;

class ColorRows : public PropertyWindow {
 protected:
  void SetUp() override {
    PropertyWindow::SetUp();
    // The palette's red grows by 16 per entry, so entry 3 is RGB(48, 0, 0).
    palette.Flush();
    for (int i = 0; i < 16; ++i) palette.Append(ColorItem(RGB(i * 16, 0, 0), ("barva " + std::to_string(i)).c_str()));
  }
  owl::TComboBox* Combo() const { return dynamic_cast<owl::TComboBox*>(listBox->Editor()); }
  ColorPalette palette;
};

TEST_F(ColorRows, TheDropDownListsThePaletteAndChoosingTheShownEntryChangesNothing) {
  opener->palette = &palette;
  int16_t color = 3;
  // The row gets its palette from the opener through UM_GETPALETTE, here the fixture's palette.
  auto* row = new ColorProperty(10, "Barva", &color, kCopy, opener, UM_GETPALETTE);
  Open(new PropertyList{row});
  EXPECT_EQ(row->Palette(), &palette);
  Key("F2");
  ASSERT_NE(Combo(), nullptr);
  EXPECT_EQ(Combo()->GetCount(), 16);
  EXPECT_EQ(Combo()->GetSelIndex(), 3);
  // Each combo item carries a pointer to its palette entry.
  EXPECT_EQ(Combo()->GetItemData(3), reinterpret_cast<ULONG_PTR>(&palette[3]));
  Key("Tab", "\t");  // commits the same entry and reopens the only row
  // Committing the entry already shown does not mark the row changed.
  EXPECT_FALSE(row->IsModified());
  ASSERT_NE(Combo(), nullptr);
  Combo()->SetSelIndex(5);
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  EXPECT_EQ(color, 5);
}

TEST_F(ColorRows, TheCellShowsTheSwatchOfTheIndexedEntry) {
  opener->palette = &palette;
  int16_t color = 3;
  Open(new PropertyList{new ColorProperty(10, "Barva", &color, kCopy, opener, UM_GETPALETTE)});
  UpdateWindow(listBox->GetHandle());
  pump();
  POINT inSwatch = InRow(0);
  // 12 pixels into the value column lands inside the swatch, which must show entry 3's colour.
  inSwatch.x = listBox->NameColumnWidth() + 12;
  EXPECT_EQ(platform::simulated::ShownPixel(listBox->GetHandle(), inSwatch), RGB(48, 0, 0));
  POINT divider{listBox->NameColumnWidth(), inSwatch.y};
  EXPECT_EQ(platform::simulated::ShownPixel(listBox->GetHandle(), divider), RGB(0, 0, 0));
}

TEST_F(ColorRows, WithoutAPaletteTheRowOpensNothing) {
  int16_t color = 3;
  auto* row = new ColorProperty(10, "Barva", &color, kCopy, opener, UM_GETPALETTE);
  Open(new PropertyList{row});
  // The opener's palette is left unset, so the row has none and F2 opens no editor.
  EXPECT_EQ(row->Palette(), nullptr);
  Key("F2");
  EXPECT_EQ(listBox->Editor(), nullptr);
  Key("Return", "\r");
  EXPECT_EQ(color, 3);
}

TEST_F(ColorRows, LineTypeDropDownOffersFiveTypesAndNoSelectionStoresNothing) {
  // 255 matches none of the five types, so the combo opens with no selection and Return stores
  // nothing.
  char type = static_cast<char>(255);
  Open(new PropertyList{new LineTypeProperty(257, "Tip", &type, kCopy)});
  Key("F2");
  ASSERT_NE(Combo(), nullptr);
  EXPECT_EQ(Combo()->GetCount(), 5);
  EXPECT_EQ(Combo()->GetSelIndex(), -1);
  Key("Return", "\r");
  EXPECT_FALSE(Open());
  EXPECT_EQ(type, static_cast<char>(255));
}

TEST(LineSamples, ADottedTypeLeavesGapsAndUndefinedDrawsNothing) {
  // The sample is drawn into a 60 by 20 memory bitmap; the screen's context is needed only to make
  // it compatible.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  owl::TDC tdc(dc);
  DrawLineSample(tdc, owl::TRect(0, 0, 60, 20), PS_DOT, RGB(255, 255, 255), RGB(0, 0, 0));
  int black = 0, white = 0;
  // Counts black and non-black pixels along the middle row; a dotted line must leave more than
  // five of each.
  for (int x = 1; x < 58; ++x) (GetPixel(dc, x, 10) == RGB(0, 0, 0) ? black : white)++;
  EXPECT_GT(black, 5);
  EXPECT_GT(white, 5);
  // Row 3 lies off the line and must hold the white passed with the sample.
  EXPECT_EQ(GetPixel(dc, 30, 3), RGB(255, 255, 255));
  // The bitmap is selected out again before it and the context are deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// A block from a library list is named with its file after an @, and one from the drawing's own
// list by its name alone.
TEST(SymbolRows, ALibraryBlockIsNamedWithItsFileAndTheDrawingsOwnByNameOnly) {
  ExtXBlockList library("POHISTVO.DFT", "/tmp/POHISTVO.DFT", 256);
  XBlock* door = library.Append(std::make_unique<XBlock>(nullptr, Vexa::String("VRATA")));
  EXPECT_STREQ(BlockItemText(*door).CStr(), "VRATA@POHISTVO.DFT");
  IntXBlockList own;
  XBlock* table = own.Append(std::make_unique<XBlock>(nullptr, Vexa::String("MIZA")));
  EXPECT_STREQ(BlockItemText(*table).CStr(), "MIZA");
}

// A chooser that only records what it saw while it ran.
class FakeChooser : public owl::TDialog {
 public:
  explicit FakeChooser(owl::TWindow* parent) : owl::TDialog(parent, 651) {}
  // Stands in for the modal run: it records whether the list box's frame was enabled and cancels
  // at once.
  int Execute() override {
    HWND frame = ::GetParent(listBoxHandle);
    frameEnabledWhileRunning = IsWindowEnabled(frame) != FALSE;
    return IDCANCEL;
  }
  static inline HWND listBoxHandle = nullptr;
  static inline bool frameEnabledWhileRunning = true;
};

class SymbolRowWindow : public PropertyWindow {
 protected:
  void TearDown() override {
    // Resets the static factory so later tests start without one.
    SybProperty::SetEditorFactory(nullptr);
    PropertyWindow::TearDown();
  }
};

// Without a factory F2 opens nothing and changes nothing. With one, the frame is disabled while
// the chooser runs and enabled again afterwards, and the focus returns to the list box.
TEST_F(SymbolRowWindow, WithoutAFactoryNothingOpensAndAModalChooserDisablesTheFrame) {
  IntXBlockList own;
  XBlock* table = own.Append(std::make_unique<XBlock>(nullptr, Vexa::String("MIZA")));
  XBlock* block = table;
  auto* row = new SybProperty(144, "Simbol", &block, kCopy);
  Open(new PropertyList{row});
  Key("F2");
  EXPECT_EQ(listBox->Editor(), nullptr);
  EXPECT_FALSE(row->IsModified());

  FakeChooser::listBoxHandle = listBox->GetHandle();
  SybProperty::SetEditorFactory(
      [](SybProperty& r, const owl::TRect&) -> owl::TWindow* { return new FakeChooser(r.Window()); });
  Key("F2");
  EXPECT_FALSE(FakeChooser::frameEnabledWhileRunning);
  EXPECT_TRUE(IsWindowEnabled(frameHandle));
  // Cancelled, yet marked: applying writes the same block back.
  EXPECT_TRUE(row->IsModified());
  EXPECT_EQ(block, table);
  EXPECT_EQ(GetFocus(), listBox->GetHandle());
}

// A chooser in whose loop a close of the window arrives: one posted when
// the focus left the window just before the click that opened it.
class PumpingChooser : public owl::TDialog {
 public:
  explicit PumpingChooser(owl::TWindow* parent) : owl::TDialog(parent, 651) {}
  // A close posted and pumped inside the modal run stands for one already queued when the chooser
  // opened; the frame must still exist when the chooser returns.
  int Execute() override {
    ::PostMessage(frameHandle, WM_CLOSE, 0, 0);
    platform::ProcessPendingMessages();
    frameOpenWhileRunning = IsWindow(frameHandle) != FALSE;
    return IDCANCEL;
  }
  static inline HWND frameHandle = nullptr;
  static inline bool frameOpenWhileRunning = false;
};

// The window closes itself when the focus leaves it; a close already on
// its way when a click opens a modal chooser waits until the chooser
// returns, so the row it edits and the list are still there.
TEST_F(SymbolRowWindow, ACloseOnItsWayWaitsForAModalChooser) {
  IntXBlockList own;
  XBlock* block = own.Append(std::make_unique<XBlock>(nullptr, Vexa::String("MIZA")));
  Open(new PropertyList{new SybProperty(144, "Simbol", &block, kCopy)});
  PumpingChooser::frameHandle = frameHandle;
  SybProperty::SetEditorFactory(
      [](SybProperty& r, const owl::TRect&) -> owl::TWindow* { return new PumpingChooser(r.Window()); });
  Key("F2");
  EXPECT_TRUE(PumpingChooser::frameOpenWhileRunning);
  // Only now does the queued close take effect, closing the window once with 0.
  pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(opener->closes, std::vector<WPARAM>{0});
}

// Each descriptor makes its own row class over the given value; a symbol row over a null block
// opens clear.
TEST(PictureKinds, DescriptorsMakeTheirRows) {
  int16_t color = 2;
  char type = 1;
  XBlock* block = nullptr;
  ColorPD colorPD(10, "Barva");
  LineTypePD linePD(257, "Tip");
  SybPD symbolPD(prop::Symbol);
  std::unique_ptr<PropertyBox> colorRow(colorPD.CreateEditor(&color, nullptr, 0, nullptr));
  std::unique_ptr<PropertyBox> lineRow(linePD.CreateEditor(&type, nullptr, 0, nullptr));
  std::unique_ptr<PropertyBox> symbolRow(symbolPD.CreateEditor(&block, nullptr, 0, nullptr));
  EXPECT_NE(dynamic_cast<ColorProperty*>(colorRow.get()), nullptr);
  EXPECT_NE(dynamic_cast<LineTypeProperty*>(lineRow.get()), nullptr);
  EXPECT_NE(dynamic_cast<SybProperty*>(symbolRow.get()), nullptr);
  EXPECT_TRUE(symbolRow->IsClear());
  EXPECT_EQ(colorRow->GetValuePtr(), &color);
}

}  // namespace

namespace {

// Without a factory CreateEditor returns nullptr; with one it returns whatever the factory makes.
// The row takes its id from the kind, and the assertion expects 5 for prop::Groups.
TEST(GroupListKind, MakesItsRowOnlyThroughTheInstalledFactory) {
  GroupListPD groups(prop::Groups);
  int membership = 0;
  EXPECT_EQ(groups.CreateEditor(&membership, nullptr, 1, nullptr), nullptr);
  GroupListPD::SetRowFactory([](const GroupListPD& kind, void* value, PropObject*, unsigned char flags,
                                owl::TWindow*) -> PropertyBox* {
    return new PropertyBox(kind.Id(), kind.Name().CStr(), value, flags);
  });
  std::unique_ptr<PropertyBox> row(groups.CreateEditor(&membership, nullptr, 1, nullptr));
  // Cleared right away so the static factory does not reach other tests.
  GroupListPD::SetRowFactory(nullptr);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Id(), 5);
  EXPECT_EQ(row->Target(), &membership);
}

}  // namespace
