#include "fuzz/driver/drawn_drawing.h"

#include <cstdio>
#include <cstdlib>

#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/catalog/object_supervisor.h"
#include "model/document/drawing.h"
#include "model/objects/group_followers.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/owl/dc.h"
#include "platform/win/wingdi.h"

namespace fuzz {
namespace {

// Large enough that the patterns of hatches on a sheet are drawn line by
// line and symbol by symbol rather than filled.
constexpr int kPictureSize = 512;

void Draw(XBlock& block, HDC dc) {
  DrawingView view(&block);
  view.SetSupervisor(CurrentSupervisor());
  view.windowRect = owl::TRect(0, 0, kPictureSize, kPictureSize);
  view.ZoomTo(block.extent);
  VirtCoordSystem system;
  owl::TDC picture(dc);
  DrawEnv env(&view, &picture, &system, DrawMode::Normal);
  block.Draw(env);
}

}  // namespace

void DrawEveryBlock(Drawing& drawing) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = kPictureSize;
  info.bmiHeader.biHeight = -kPictureSize;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) Draw(*block, dc);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

void DrawAndCheck(Drawing& drawing) {
  DrawEveryBlock(drawing);
  if (FindStrayFollower(drawing)) {
    std::fprintf(stderr, "an object follows a group value none of its groups holds\n");
    std::abort();
  }
}

}  // namespace fuzz
