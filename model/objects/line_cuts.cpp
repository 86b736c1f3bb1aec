#include "model/objects/line_cuts.h"

#include <memory>

#include "model/objects/check_best_isect.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_line.h"
#include "model/objects/line_side.h"
#include "model/objects/object_geometry.h"
#include "model/pairs/edit_params.h"
#include "model/pairs/isect_param.h"
#include "model/view/drawing_view.h"

namespace {

double Length(const DLine& line) { return line.t1.Distance(line.t2); }

// The pieces of a cut: the first, a geometry copy that this line takes
// over, and the second, a new line that the caller puts into the block.
struct Pieces {
  DLine first;
  std::unique_ptr<DLine> second;

  explicit Pieces(const DLine& line) : second(new DLine(line)) { AssignGeometry(first, line); }

  // Drops pieces shorter than 1e-6 and hands the result over; 0 when
  // nothing is left.
  int Finish(DLine* line, DObject** slot) {
    if (second && Length(*second) < 1e-6) second.reset();
    if (Length(first) < 1e-6) {
      if (!second) return 0;
      AssignGeometry(first, *second);
      second.reset();
    }
    AssignGeometry(*line, first);
    *slot = second.release();
    return 1;
  }
};

}  // namespace

namespace line_ops {

int Split(DLine* line, CutParam* param) {
  if (!param->pick || !param->piece) return 0;
  auto* cutting = dynamic_cast<DLine*>(*param->piece);
  *param->piece = nullptr;
  if (!cutting) return 0;
  Pieces pieces(*line);
  pieces.first.t2 = *param->pick;
  VPt at = pieces.first.t2, pick = *param->pick;
  IsectParam isect;
  isect.pick1 = &at;
  isect.pick2 = &pick;
  isect.other = cutting;
  line->IntersectLine(&isect);
  // Only a crossing on this line itself splits it (bit 0: on the first
  // object, within the solver's slack).
  if (isect.code == 0 || !(isect.code & 1)) return 0;
  pieces.first.t2 = isect.chosen;
  pieces.second->t1 = isect.chosen;
  return pieces.Finish(line, param->piece);
}

int Interrupt(DLine* line, CutParam* param) {
  if (!param->pick || !param->piece || !param->view) return 0;
  *param->piece = nullptr;
  const DBlock* block = param->view->shownBlock;
  if (!block) return 0;
  Pieces pieces(*line);
  const VPt m = FootOnLine(*line, *param->pick);
  pieces.first.t2 = m;
  pieces.second->t1 = m;

  // One walk finds the nearest crossings on both sides of m.
  CheckBestIsect check(param->view);
  if (!check.SetLine(line, m)) return 0;
  double distance = 0.0;
  block->FindNearest(param->view->coordSystem, m, distance, &check, Nesting::Recurse, param->view->pageFilter,
                     FrozenMembers::Include);
  const bool before = check.NearestBefore(&pieces.first.t2);
  const bool after = check.NearestAfter(&pieces.second->t1);
  if (!before && !after) return 0;
  if (!before) {
    AssignGeometry(pieces.first, *pieces.second);
    pieces.second.reset();
  } else if (!after) {
    pieces.second.reset();
  }
  return pieces.Finish(line, param->piece);
}

int DynamicExtend(DLine* line, ExtendParam* param) {
  if (!param->pick || !param->target) return 0;
  const VPt q = FootOnLine(*line, *param->target);
  VPt& moved = param->pick->Distance(line->t2) > param->pick->Distance(line->t1) ? line->t1 : line->t2;
  const VPt& kept = &moved == &line->t1 ? line->t2 : line->t1;
  if (moved.Distance(q) < 1e-6 || kept.Distance(q) < 1e-6 || !AllFinite({q.x, q.y})) return 0;
  moved = q;
  return 1;
}

}  // namespace line_ops
