#pragma once
// Small object classes for catalog and group tests: a shape with group-or-own
// colour, visibility and line width, and a descriptor that creates it.

#include <memory>
#include <typeindex>

#include "model/catalog/object_descriptor.h"
#include "model/groups/grp_value.h"
#include "model/groups/prop_object.h"
#include "model/properties/pd_list.h"

class TestShape : public PropObject {
 public:
  void UpdateFrozen() override { frozen = Groups().AnyFrozen(); }

  GrpValue<char> visible{1};
  GrpValue<int16_t> color{7};
  GrpValue<double> width{0.25};
  double radius = 1.0;  // a plain property
  bool frozen = false;
};

// A class derived from a registered one, without a descriptor of its own.
class DerivedShape : public TestShape {};

class OtherShape : public PropObject {};

class TestShapeDescriptor : public PropObjectDescriptor {
 public:
  explicit TestShapeDescriptor(int16_t classId = 4172)
      : PropObjectDescriptor(typeid(TestShape), classId, Vexa::String("Shape")) {
    AddProperty(11, &TestShape::visible);
    AddProperty(10, &TestShape::color);
    AddProperty(256, &TestShape::width);
    AddProperty(289, &TestShape::radius);
  }
  std::unique_ptr<EObject> NewObject() const override { return std::make_unique<TestShape>(); }
};

// Fresh registries for each test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildObjectPDList();
    BuildGroupPDList();
  }
  void TearDown() override { ReleasePropertyRegistries(); }
};
