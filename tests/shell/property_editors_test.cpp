/*
 * Checks where a symbol row of a property frame opens its chooser. With the shell editors
 * installed and a block in the drawing's own library, the row shown in a frame over the view
 * creates a ChangeSymbolDlg whose parent is that view. A row tied to a plain window instead gets
 * no editor. The editors are removed again at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/block_choosers/change_symbol_dlg.h"
#include "model/properties/picture_rows.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_list_box.h"
#include "shell/property_editors_setup.h"
#include "tests/shell/drawing_view_fixture.h"

namespace {

using SymbolRowEditors = view_test::DrawingViewTest;

TEST_F(SymbolRowEditors, ASymbolRowChoosesOverTheDrawingWindowAroundIt) {
  InstallShellPropertyEditors();
  Open();
  XBlock* door = doc->masterList.EnsureOwnLibrary().NewBlock("VRATA");
  XBlock* value = door;
  auto* row = new SybProperty(144, "Simbol", &value, PropertyBox::kOwnCopy);
  PropertyFrame* frame = ShowPropertyFrame(view.get(), owl::TRect(10, 10, 0, 0), "Lastnosti", new PropertyList{row},
                                           true, nullptr, 2295);
  ASSERT_NE(frame, nullptr);
  std::unique_ptr<owl::TWindow> chooser(row->CreateEditor(owl::TRect(0, 0, 60, 20)));
  auto* dialog = dynamic_cast<ChangeSymbolDlg*>(chooser.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetParent(), view.get());
  chooser.reset();
  // The chooser is freed before the frame is destroyed, and pending messages then let the frame's
  // destruction finish.
  frame->Destroy();
  platform::ProcessPendingMessages();

  // Outside a drawing window the row cannot be edited.
  XBlock* other = door;
  SybProperty lonely(144, "Simbol", &other, PropertyBox::kOwnCopy);
  owl::TWindow plain(nullptr, "okno");
  lonely.SetWindow(&plain);
  EXPECT_EQ(lonely.CreateEditor(owl::TRect(0, 0, 60, 20)), nullptr);
  RemoveShellPropertyEditors();
}

}  // namespace
