// The picture that copy promises: made only when a program asks for it,
// it is byte for byte the metafile a copy would have made at once, however
// the drawing changes afterwards, also once it is closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "model/blocks/int_x_block_list.h"
#include "model/contour/contour_part.h"
#include "model/groups/group.h"
#include "model/objects/d_symbol.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/property_ids.h"
#include "platform/win/clipboard.h"
#include "shell/picture_export.h"
#include "tests/commands/commands_fixture.h"

namespace {

// Calls GetEnhMetaFileBits twice: with a zero size and no buffer it returns the byte count, which
// sizes the vector, and the second call fills it. A failing first call gives an empty vector.
std::vector<unsigned char> BytesOf(HENHMETAFILE metafile) {
  std::vector<unsigned char> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

// A sheet of four colours with a line that follows a group's colour, a hidden line, a
// circle, a text, a hatch and a symbol of one of the drawing's own blocks.
class ClipboardPicture : public commands_test::CommandsTest {
 protected:
  // Installed through SetPictureClock, a constant time means a picture made now and one made
  // later, when the clipboard asks for it, cannot differ by a time they record.
  static std::time_t FixedClock() { return 1700000000; }

  void SetUp() override {
    CommandsTest::SetUp();
    BuildTextModule();
    BuildHatchModule();
    supervisor.Register(DTextDescriptor());
    supervisor.Register(DSrafDescriptor());
    supervisor.Register(DSymbolDescriptor());
    // The clock in force before is kept so that TearDown can put it back.
    previousClock_ = SetPictureClock(&FixedClock);

    // The palette is replaced by exactly four entries, so the colour numbers 2 and 3 used here and
    // in the tests name known entries.
    doc->palette.Flush();
    for (const COLORREF colour : {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 160, 0)})
      doc->palette.Append(ColorItem(owl::TColor(colour), "barva"));
    doc->groups.Append(new Group("rdeča"));
    red = doc->groups.Tail();
    // The line added next follows this property, so changing the group's value later changes the
    // line's colour without touching the line.
    red->SetProperty(prop::Color.id, new int16_t(2), true);
    following = AddLine(VPt(10, 90), VPt(190, 90));
    following->Groups().Append(red);
    following->color.Follow(red->GetProperty(prop::Color.id));
    AddLine(VPt(10, 10), VPt(190, 60))->visibility.SetOwn(0);
    AddCircle(VPt(40, 50), 15);
    auto hatch = std::make_unique<DSraf>();
    for (const VPt& corner : {VPt(100, 20), VPt(180, 20), VPt(180, 80), VPt(100, 80)})
      hatch->contour.Append(std::make_unique<CPLine>(corner));
    sheet->Add(std::move(hatch));
    auto text = std::make_unique<DText>();
    text->refPoint = VPt(20, 30);
    text->height = 5;
    text->text.Assign("Šrafura");
    sheet->Add(std::move(text));
    own = doc->OwnBlocks()->NewBlock("okno");
    AddLineTo(own, VPt(0, 0), VPt(8, 4));
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(own);
    symbol->position = VPt(150, 40);
    sheet->Add(std::move(symbol));
    Open(800, 400);
  }
  void TearDown() override {
    SetPictureClock(previousClock_);
    // The window goes before the drawing, and its pending messages are processed in between.
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    ReleaseTextModule();
    CommandsTest::TearDown();
  }

  // The metafile on the clipboard, made now if it was only promised.
  static std::vector<unsigned char> ClipboardMetafile() {
    // When the clipboard cannot be opened, the empty result differs from any expected bytes, so
    // the comparison fails.
    if (!OpenClipboard(nullptr)) return {};
    // Asking for the metafile makes the clipboard owner render a format it only promised. The
    // handle stays the clipboard's, so it is read here and not deleted.
    auto picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    std::vector<unsigned char> bytes = picture ? BytesOf(picture) : std::vector<unsigned char>();
    CloseClipboard();
    return bytes;
  }

  Group* red = nullptr;
  DLine* following = nullptr;
  XBlock* own = nullptr;

 private:
  PictureClock previousClock_ = nullptr;
};

TEST_F(ClipboardPicture, LaterEditsLeaveThePictureAsTheCopyFoundIt) {
  enum class Marking { None, EveryVisibleObject, Some };
  for (const Marking marking : {Marking::None, Marking::EveryVisibleObject, Marking::Some}) {
    SCOPED_TRACE(static_cast<int>(marking));
    view->marked.Flush();
    if (marking == Marking::EveryVisibleObject) view->HandleMessage(WM_COMMAND, 625, 0);
    if (marking == Marking::Some) view->marked.Append(following);
    platform::ProcessPendingMessages();
    // The picture made at once, for the same use, gives the expected bytes. Its handle is deleted
    // because only the bytes are compared.
    HENHMETAFILE atOnce = MetafilePicture(*view, PictureUse::Clipboard, nullptr);
    ASSERT_NE(atOnce, nullptr);
    const std::vector<unsigned char> expected = BytesOf(atOnce);
    DeleteEnhMetaFile(atOnce);
    // The copy only promises the picture; nothing is rendered until the clipboard is read below.
    ASSERT_EQ(view->CopyToClipboard(), DrawingWindow::CopyResult::Copied);

    // The group's colour, a line's place and the symbol's block change.
    const int16_t before = *static_cast<int16_t*>(red->GetProperty(prop::Color.id));
    *static_cast<int16_t*>(red->GetProperty(prop::Color.id)) = 3;
    // Each edit here changes what a picture made from the drawing now would show.
    const VPt start = following->t1;
    following->t1 = VPt(50, 50);
    DLine* added = AddLineTo(own, VPt(0, 4), VPt(8, 0));

    // Rendered only now, after the edits, the picture must still match what the drawing was at the
    // copy.
    EXPECT_EQ(ClipboardMetafile(), expected);

    // The edits are undone so that the next marking starts from the same drawing.
    own->Remove(added);
    following->t1 = start;
    *static_cast<int16_t*>(red->GetProperty(prop::Color.id)) = before;
  }
}

// The copy must carry everything the picture needs, since it is rendered only after the window and
// the drawing are gone.
TEST_F(ClipboardPicture, ThePictureOutlivesItsDrawing) {
  HENHMETAFILE atOnce = MetafilePicture(*view, PictureUse::Clipboard, nullptr);
  ASSERT_NE(atOnce, nullptr);
  const std::vector<unsigned char> expected = BytesOf(atOnce);
  DeleteEnhMetaFile(atOnce);
  ASSERT_EQ(view->CopyToClipboard(), DrawingWindow::CopyResult::Copied);
  view.reset();
  platform::ProcessPendingMessages();
  doc.reset();
  EXPECT_EQ(ClipboardMetafile(), expected);
}

}  // namespace
