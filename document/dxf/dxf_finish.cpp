#include "document/dxf/dxf_finish.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/document/drawing.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/virt_coord_system.h"

bool IsUsableBox(const BoundingBox& box) {
  return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
         std::isfinite(box.max.y) && box.max.x > box.min.x && box.max.y > box.min.y;
}

namespace {

constexpr BoundingBox kEmptyBox(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));

bool IsWhole(const Angle& start, const Angle& end) { return start.Degrees() == 0 && end.Degrees() == 360; }

bool IsEmpty(const BoundingBox& box) { return box.min.x > box.max.x || box.min.y > box.max.y; }

// The farthest a sheet reaches from the origin. Its size, a tenth of it
// added on every side, and every step of fitting it into a window stay
// finite; content that reaches farther runs off the sheet's edge.
constexpr double kSheetReach = 1e300;

BoundingBox WithinReach(BoundingBox box) {
  for (double* v : {&box.min.x, &box.min.y, &box.max.x, &box.max.y})
    *v = std::isnan(*v) ? 0 : std::clamp(*v, -kSheetReach, kSheetReach);
  return box;
}

// The box with a tenth of its width and height added on every side.
BoundingBox Widened(const BoundingBox& box) {
  const double dx = (box.max.x - box.min.x) / 10, dy = (box.max.y - box.min.y) / 10;
  return BoundingBox(VPt(box.min.x - dx, box.min.y - dy), VPt(box.max.x + dx, box.max.y + dy));
}

// The object as a circle, or null: by its class, which no other class
// derives from, not by a search of the class hierarchy as a cast does.
const DCircle* AsCircle(const DObject& object) {
  return typeid(object) == typeid(DCircle) ? static_cast<const DCircle*>(&object) : nullptr;
}

// Remembers per block what its symbols need: base point and box.
class BlockWalk {
 public:
  // The base point of the block: its first reference point, or null.
  const DRefPoint* BasePoint(const XBlock& block) {
    const auto [found, added] = bases_.try_emplace(&block, nullptr);
    if (added)
      for (const DObject* member = block.First(); member; member = member->Next())
        if (const auto* point = dynamic_cast<const DRefPoint*>(member)) {
          found->second = point;
          break;
        }
    return found->second;
  }

  // Every member of every block is asked, so without a type search
  // (AsSymbol, AsBlock).
  void SetBases(DBlock& block) {
    if (!block.MayHoldPlacements()) return;
    for (DObject* member = block.First(); member; member = member->Next()) {
      if (member->AsSymbol()) {
        auto* symbol = static_cast<DSymbol*>(member);
        if (symbol->Block())
          if (const DRefPoint* base = BasePoint(*symbol->Block())) symbol->base = base->point;
      } else if (DBlock* nested = member->AsBlock()) {
        SetBases(*nested);
      }
    }
  }

  // A box around the block's members; symbols take their block's box, once
  // per block, the others their own box. The base point of a named block
  // marks where it is placed and is no part of its picture, so a block
  // holding nothing else has no box.
  BoundingBox Box(const DBlock& block, const DRefPoint* basePoint = nullptr) {
    const VirtCoordSystem identity;
    BoundingBox box = kEmptyBox;
    for (const DObject* member = block.First(); member; member = member->Next()) {
      if (!member->IsLive() || member == basePoint) continue;
      BoundingBox part = kEmptyBox;
      if (const DSymbol* symbol = member->AsSymbol()) {
        if (!symbol->Block()) continue;
        const BoundingBox inner = BlockBox(*symbol->Block());
        if (IsEmpty(inner)) continue;
        const VirtCoordSystem placed = symbol->ComposeCoordSystem(identity);
        for (const VPt corner : {inner.min, inner.max, VPt(inner.min.x, inner.max.y), VPt(inner.max.x, inner.min.y)}) {
          const VPt p = placed.Transform(corner);
          part |= BoundingBox(p, p);
        }
      } else if (const DBlock* nested = member->AsBlock()) {
        part = Box(*nested);
      } else if (const auto* circle = AsCircle(*member); circle && IsWhole(circle->start, circle->end)) {
        // A whole circle's box needs no trigonometry; arcs take the box of
        // the arc itself, or one arc in a small drawing gives a vast sheet.
        const VPt r(std::fabs(circle->radius), std::fabs(circle->radius));
        part = BoundingBox(circle->centre - r, circle->centre + r);
      } else {
        part = member->GetBoundingRect(identity);
        if (part.min.x == DBL_MAX) continue;
      }
      if (!IsEmpty(part)) box |= part;
    }
    return box;
  }

 private:
  BoundingBox BlockBox(const XBlock& block) {
    const auto [found, added] = boxes_.try_emplace(&block, kEmptyBox);
    if (added) {
      const BoundingBox box = Box(block, BasePoint(block));
      boxes_[&block] = box;
      return box;
    }
    return found->second;
  }

  std::unordered_map<const XBlock*, const DRefPoint*> bases_;
  std::unordered_map<const XBlock*, BoundingBox> boxes_;
};

}  // namespace

PlacementsLeftOut FinishDxfDrawing(Drawing& drawing, XBlock& main, const std::optional<BoundingBox>& header) {
  // The nesting first, so that the walks below go no deeper than a drawing
  // may; they take each block's box once.
  PlacementBounds nesting(drawing);
  nesting.BoundNesting();
  PlacementsLeftOut leftOut = nesting.LeftOut();
  BlockWalk walk;
  std::vector<XBlock*> blocks;
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) blocks.push_back(block.get());
  for (XBlock* block : blocks) walk.SetBases(*block);
  for (XBlock* block : blocks) {
    if (block == &main || block->name.IsEmpty()) continue;
    const BoundingBox box = walk.Box(*block, walk.BasePoint(*block));
    block->extent = IsEmpty(box) ? BoundingBox() : Widened(WithinReach(box));
  }
  // Numbers as large as a double holds give boxes that are not finite: the
  // sheet takes what lies within reach.
  const BoundingBox content = WithinReach(walk.Box(main));
  // Limits that the content does not even touch are those of some other
  // paper (surveyed drawings lie millions of millimetres from it): the
  // sheet is then where the drawing is.
  if (header && (IsEmpty(content) || header->Meets(content))) {
    main.extent = WithinReach(*header);
    if (!IsEmpty(content)) main.extent |= content;
  } else if (!IsEmpty(content) && IsUsableBox(Widened(content))) {
    main.extent = Widened(content);
  } else if (!IsEmpty(content)) {
    // A single point or a straight line along an axis: a box around it.
    main.extent = BoundingBox(content.min - VPt(10, 10), content.max + VPt(10, 10));
  } else {
    main.extent = BoundingBox(VPt(0, 0), VPt(297, 210));
  }
  // What a paint of that sheet costs.
  leftOut += BoundPlacements(drawing);
  return leftOut;
}
