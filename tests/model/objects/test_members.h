#pragma once
// Member classes for block tests: a mark at a point (drawn with one colour
// request, picked at its distance from the point, boxed by the point) and a
// tick, a second class of the same shape for class filters. Their records
// are the common part and the point.

#include <memory>
#include <utility>
#include <vector>
#include <typeindex>

#include "model/catalog/method.h"
#include "model/catalog/method_ids.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/d_object.h"
#include "model/objects/object_descriptors.h"
#include "model/view/draw_env.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

// What the marks drew, in order, with the colour each got; set by the test.
using DrawLog = std::vector<std::pair<const DObject*, owl::TColor>>;
inline DrawLog* drawLog = nullptr;

class TestMark : public DObject {
 public:
  TestMark() = default;
  explicit TestMark(VPt p) : at(p) {}

  void Write(DwgFile& file) const override {
    DObject::Write(file);
    file.WriteValue(at.x);
    file.WriteValue(at.y);
  }
  int Read(DwgFile& file) override {
    DObject::Read(file);
    at.x = file.ReadValue<double>();
    at.y = file.ReadValue<double>();
    return 1;
  }
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override {
    VPt p = cs.Transform(at);
    return BoundingBox(p, p);
  }
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override {
    return cs.Transform(at).Distance(point);
  }
  int Draw(DrawEnv& env) const override {
    owl::TColor c = env.GetColor(env.MapColor(*color.Value()));
    if (drawLog) drawLog->emplace_back(this, c);
    return 1;
  }
  void StoreSize(size_t& size) const override { size += CommonStoreSize() + 16; }
  void Store(Vexa::MemoryWriter& out) const override {
    StoreCommon(out);
    out.WriteValue(at.x);
    out.WriteValue(at.y);
  }
  int Restore(Vexa::MemoryReader& in) override {
    RestoreCommon(in);
    at.x = in.ReadValue<double>();
    at.y = in.ReadValue<double>();
    return 1;
  }

  VPt at;
};

class TestTick : public TestMark {
 public:
  using TestMark::TestMark;
};

template <class Object>
int CloneObject(Object* object, DObject** clone) {
  *clone = new Object(*object);
  return 1;
}

template <class Object>
class TestMemberPD : public DObjectPropDesc {
 public:
  TestMemberPD(int16_t classId, const char* title) : DObjectPropDesc(typeid(Object), classId, Vexa::String(title)) {
    AddMethod(Method::Function(method::Clone, &CloneObject<Object>));
  }
  std::unique_ptr<EObject> NewObject() const override { return std::make_unique<Object>(); }
};

inline constexpr int16_t TestMarkClassId = 4172;
inline constexpr int16_t TestTickClassId = 4999;
