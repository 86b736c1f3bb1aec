/*
 * Each block the reader built is used as the program would use it. Each block of every library is
 * drawn into a 512-pixel memory bitmap through a view zoomed to its extent. Each block is also
 * searched with nearest-object and area queries about points taken from its extent and from some
 * of its members' boxes. DrawAndCheck draws first, then aborts the process when a stray group
 * follower remains, so the fuzzer records a crash.
 */
#include "fuzz/driver/drawn_drawing.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// The view's window is the whole picture, zoomed so the block's extent fills it.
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

// The places searched about a box: its corners, its middle, and points
// beside it, where a stroke that grew wider reaches.
void AddPointsAbout(const BoundingBox& box, std::vector<VPt>& points) {
  // An inverted or non-finite box adds no points.
  if (!(box.min.x <= box.max.x && box.min.y <= box.max.y) || !std::isfinite(box.min.x) ||
      !std::isfinite(box.max.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.y))
    return;
  const VPt middle((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
  points.push_back(middle);
  // Each box gives ten points: its middle, then for each offset two corners and the middle of the
  // top edge.
  for (double off : {0.0, 0.5, 2.0}) {
    points.push_back(VPt(box.min.x - off, box.min.y - off));
    points.push_back(VPt(box.max.x + off, box.max.y + off));
    points.push_back(VPt(middle.x, box.max.y + off));
  }
}

void Search(const XBlock& block) {
  std::vector<VPt> points;
  AddPointsAbout(block.extent, points);
  // Some members spread over the list, a few dozen at most.
  const VirtCoordSystem identity;
  const int count = block.Count();
  // With 100 members the stride is 4, so members 0, 4, ... 96 give 25 boxes.
  const int stride = count > 24 ? count / 24 : 1;
  int at = 0;
  for (const DObject* member = block.First(); member; member = member->Next(), ++at)
    if (at % stride == 0) AddPointsAbout(member->GetBoundingRect(identity), points);
  for (const VPt& point : points) {
    double distance = 0;
    // Each point is searched four times, within 1 and without bound, over direct members and
    // recursively, and then the 2 by 2 box about it is queried.
    for (double radius : {1.0, DBL_MAX})
      for (Nesting nesting : {Nesting::Members, Nesting::Recurse})
        block.FindNearest(identity, point, distance, nullptr, nesting, nullptr, FrozenMembers::Include, radius);
    block.ForEachMayMeet(identity, BoundingBox(point - VPt(1, 1), point + VPt(1, 1)), [](DObject&) {});
  }
}

}  // namespace

void SearchEveryBlock(Drawing& drawing) {
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) Search(*block);
}

void DrawEveryBlock(Drawing& drawing) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = kPictureSize;
  // A negative height gives a top-down bitmap.
  info.bmiHeader.biHeight = -kPictureSize;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) Draw(*block, dc);
  // The earlier bitmap is put back before the context and the bitmap are deleted.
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
