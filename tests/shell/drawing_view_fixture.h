#pragma once
// A drawing view on a new drawing of 200 x 100 mm in a top-level window,
// with lines that the tests place, and readers of the back bitmap and of
// what the screen shows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "document/document_module.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/properties/pd_list.h"
#include "platform/owl/application.h"
#include "platform/owl/dc.h"
#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "shell/vexa_view.h"

namespace view_test {

namespace sim = platform::simulated;

class DrawingViewTest : public testing::Test {
 protected:
  void SetUp() override {
    BuildObjectPDList();
    BuildGroupPDList();
    BuildObjectDescriptors();
    BuildMethodCatalog();
    BuildDocumentModule();
    supervisor.Register(DBlockDescriptor());
    supervisor.Register(DLineDescriptor());
    supervisor.MakeCurrent();
    doc = std::make_unique<VexaDoc>(nullptr);
    sheet = doc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
    sheet->extent = BoundingBox(VPt(0, 0), VPt(200, 100));
  }
  void TearDown() override {
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    SetCurrentSupervisor(nullptr);
    ReleaseDocumentModule();
    MethodCatalog().Flush();
    ReleaseObjectDescriptors();
    ReleasePropertyRegistries();
  }

  // The view in a window whose client area is width x height pixels.
  // beforeCreate runs between the view's construction and its window's
  // creation (to hang handlers on it).
  void Open(int width = 400, int height = 200, const std::function<void()>& beforeCreate = {}) {
    view = std::make_unique<VexaView>(*doc);
    if (beforeCreate) beforeCreate();
    // Without a settings file the background and the selection are black.
    view->background = owl::TColor(255, 255, 255);
    view->selectedColor = owl::TColor(255, 0, 0);
    view->Attr.Style = WS_POPUP | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
    view->Attr.X = 0;
    view->Attr.Y = 0;
    view->Attr.W = width;
    view->Attr.H = height;
    ASSERT_TRUE(view->Create());
    platform::ProcessPendingMessages();
    UpdateWindow(view->GetHandle());
    platform::ProcessPendingMessages();
  }

  DLine* AddLine(VPt a, VPt b) { return static_cast<DLine*>(sheet->Add(std::make_unique<DLine>(a, b))); }

  COLORREF BackPixel(int x, int y) {
    owl::TMemoryDC dc(*view->GetBackBitmap());
    return dc.GetPixel(owl::TPoint(x, y));
  }
  COLORREF ScreenPixel(int x, int y) { return sim::ShownPixel(view->GetHandle(), POINT{x, y}); }
  HWND Hwnd() const { return view->GetHandle(); }
  RECT Client() const {
    RECT r{};
    GetClientRect(view->GetHandle(), &r);
    return r;
  }
  void Repaint() {
    InvalidateRect(Hwnd(), nullptr, TRUE);
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
  }

  AppSupervisor supervisor;
  std::unique_ptr<VexaDoc> doc;
  XBlock* sheet = nullptr;
  std::unique_ptr<VexaView> view;
};

}  // namespace view_test
