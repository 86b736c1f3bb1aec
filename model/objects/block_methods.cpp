// The methods of blocks: a block clones and transforms member by member,
// each member through its own class's method.

#include <typeinfo>

#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/catalog/transform_params.h"
#include "model/objects/d_block.h"
#include "model/virt_coord_system.h"

namespace {

// 1002: the DObject part as the copy constructor copies it, every member
// cloned by its own 1002, and the RID.
int CloneBlock(DBlock* block, DObject** clone) {
  auto* copy = new DBlock(*block);
  copy->SetDrawing(block->GetDrawing());
  copy->rid = block->rid;
  *clone = copy;
  return 1;
}

// Whether target has as many members as block, each of the same class.
bool SameStructure(const DBlock& block, const DBlock& target) {
  if (block.Count() != target.Count()) return false;
  const DObject* t = target.First();
  for (const DObject* m = block.First(); m; m = m->Next(), t = t->Next())
    if (typeid(*m) != typeid(*t)) return false;
  return true;
}

// 1101, 1117, 1118, 1119: the same method on each member into the target
// block's member at the same position. 0, with nothing changed, when the
// target is no block of the same structure.
template <int32_t Id, class Param>
int IntoTarget(DBlock* block, Param* param) {
  DBlock* target = param->target ? param->target->AsBlock() : nullptr;
  ObjectSupervisor* supervisor = CurrentSupervisor();
  if (!target || !supervisor || !SameStructure(*block, *target)) return 0;
  int result = 1;
  DObject* t = target->First();
  for (DObject* m = block->First(); m; m = m->Next(), t = t->Next()) {
    param->target = t;
    if (supervisor->CallMethod(Id, m, param) == 0) result = 0;
  }
  return result;
}

// 1104: the coordinate transform on every member, in place.
int TransformBlock(DBlock* block, VirtCoordSystem* cs) {
  if (ObjectSupervisor* supervisor = CurrentSupervisor())
    for (DObject* m = block->First(); m; m = m->Next()) supervisor->CallMethod(method::Transform, m, cs);
  return 1;
}

}  // namespace

void AddDBlockMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Function(method::Clone, &CloneBlock),
      Method::Function(method::VectorMove, &IntoTarget<method::VectorMove, VectorMoveParam>),
      Method::Function(method::Transform, &TransformBlock),
      Method::Function(method::Rotate, &IntoTarget<method::Rotate, RotateParam>),
      Method::Function(method::Mirror, &IntoTarget<method::Mirror, MirrorParam>),
      Method::Function(method::Scale, &IntoTarget<method::Scale, ScaleParam>),
  });
}
