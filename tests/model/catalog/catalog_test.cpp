/*
 * Checks how an ObjectSupervisor finds a method for an object by the object's class and a method
 * id, both through CallMethod and through a MethodDispatch that resolves the id and keeps classes
 * it has met. A call gives the handler's value, or -1 where no handler is found. Other tests cover
 * replacing methods and descriptors, making objects by class id, which supervisor is current
 * during and after a call, the nearest characteristic point found by walking first and next
 * points, and the method name catalog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/catalog/app_supervisor.h"
#include "model/catalog/method_catalog.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_supervisor.h"
#include "tests/model/catalog/test_objects.h"

namespace {

// Allocates a copy that the caller owns and must delete; 1 means done.
int Clone(TestShape* shape, EObject** out) {
  *out = new TestShape(*shape);
  return 1;
}
// 0 is a refused call, kept apart from the -1 of a missing handler.
int Refuse(TestShape*, void*) { return 0; }
int ReturnTwo(TestShape*, void*) { return 2; }
int ReturnThree(TestShape*, void*) { return 3; }

class CatalogTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    descriptor_.AddMethods({Method::Function(method::Clone, &Clone), Method::Function(method::MoveBy, &Refuse)});
    supervisor_.Register(&descriptor_);
  }

  TestShapeDescriptor descriptor_;
  ObjectSupervisor supervisor_;
};

TEST_F(CatalogTest, DispatchResultsByClassAndId) {
  TestShape shape;
  DerivedShape derived;
  OtherShape other;
  struct Case {
    const char* name;
    EObject* object;
    int32_t id;
    int expected;
  } cases[] = {
      {"registered method done", &shape, method::Clone, 1},
      {"registered method refused", &shape, method::MoveBy, 0},
      {"method the class lacks", &shape, method::Chamfer, -1},
      {"derived class without descriptor", &derived, method::Clone, -1},
      {"unregistered class", &other, method::Clone, -1},
  };
  for (const Case& c : cases) {
    EObject* created = nullptr;
    // DerivedShape and OtherShape, with no descriptors registered, both get -1, as does an id
    // TestShape lacks.
    EXPECT_EQ(supervisor_.CallMethod(c.id, c.object, &created), c.expected) << c.name;
    // created stays null unless Clone ran, and deleting null does nothing.
    delete created;
    // A dispatch resolved once per class answers alike, first and again.
    MethodDispatch dispatch(&supervisor_, c.id);
    // The second pass runs on what the first one resolved.
    for (int pass = 0; pass < 2; ++pass) {
      created = nullptr;
      EXPECT_EQ(dispatch.Call(c.object, &created), c.expected) << c.name << ", resolved, pass " << pass;
      delete created;
    }
  }
  // A dispatch with no supervisor gives -1.
  EXPECT_EQ(MethodDispatch(nullptr, method::MoveBy).Call(&shape, nullptr), -1) << "no supervisor";
}

// Classes of their own, each answering its number.
template <int N>
class NumberedShape : public PropObject {};

// Each instantiation gives a handler that returns its own class number.
template <int N>
int AnswerNumber(NumberedShape<N>*, void*) {
  return N;
}

// Fold expressions build one descriptor per N, with N as class id and a null title, then add
// method 1200 to each; indexing by N works because the sequence runs 0, 1, 2 and so on in order.
template <int... N>
std::vector<std::unique_ptr<PropObjectDescriptor>> NumberedDescriptors(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<PropObjectDescriptor>> descriptors;
  (descriptors.push_back(
       std::make_unique<PropObjectDescriptor>(typeid(NumberedShape<N>), static_cast<int16_t>(N), Vexa::String(nullptr))),
   ...);
  (descriptors[N]->AddMethod(Method::Function(1200, &AnswerNumber<N>)), ...);
  return descriptors;
}

template <int... N>
std::vector<std::unique_ptr<EObject>> NumberedShapes(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<EObject>> shapes;
  (shapes.push_back(std::make_unique<NumberedShape<N>>()), ...);
  return shapes;
}

// More classes than a dispatch keeps, met in an order that brings back
// those it let go: each object still reaches its own class's handler.
TEST_F(CatalogTest, AResolvedDispatchReachesEachClassOwnHandler) {
  constexpr int kClasses = 21;
  const auto numbers = std::make_integer_sequence<int, kClasses>();
  const auto descriptors = NumberedDescriptors(numbers);
  for (const auto& descriptor : descriptors) supervisor_.Register(descriptor.get());
  const auto shapes = NumberedShapes(numbers);
  MethodDispatch dispatch(&supervisor_, 1200);
  MethodDispatch lacking(&supervisor_, 1201);
  for (int step = 0; step < 200; ++step) {
    // Worked order: steps 0, 1, 2 give classes 0, 7, 14 and repeat them, since 7 divides 21; from
    // step 21 the step / 21 term shifts this to 1, 8, 15, so over 200 steps each class comes back
    // after others were met.
    const int n = (step * 7 + step / kClasses) % kClasses;
    EXPECT_EQ(dispatch.Call(shapes[n].get(), nullptr), n) << "step " << step;
    // A method id no class has gives -1 on every step.
    EXPECT_EQ(lacking.Call(shapes[n].get(), nullptr), -1) << "step " << step;
  }
}

TEST_F(CatalogTest, CloneThroughDispatchMakesAnObjectOfTheClass) {
  TestShape shape;
  shape.radius = 4.5;
  EObject* created = nullptr;
  ASSERT_EQ(supervisor_.CallMethod(method::Clone, &shape, &created), 1);
  // The clone is owned here and freed at the end of the test.
  std::unique_ptr<EObject> clone(created);
  auto* copy = dynamic_cast<TestShape*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->radius, 4.5);
}

TEST_F(CatalogTest, AddingAMethodAgainKeepsTheLaterAndAnEmptyEntryAddsNothing) {
  descriptor_.AddMethod(Method::Function(1200, &ReturnTwo));
  descriptor_.AddMethod(Method::Function(1200, &ReturnThree));
  // A method with no function, untyped or typed, is refused with -1 and not stored.
  EXPECT_EQ(descriptor_.AddMethod(Method(1201, nullptr)), -1);
  EXPECT_EQ(descriptor_.AddMethod(Method::Function<TestShape, void>(1202, nullptr)), -1);
  TestShape shape;
  // The later of the two 1200 entries answers.
  EXPECT_EQ(supervisor_.CallMethod(1200, &shape, nullptr), 3);
  EXPECT_FALSE(descriptor_.HasMethod(1201));
  EXPECT_FALSE(descriptor_.HasMethod(1202));
  // Clone and MoveBy from SetUp, plus the single 1200 entry.
  EXPECT_EQ(descriptor_.Methods().Count(), 3);
}

TEST_F(CatalogTest, MemberOperationsAreCalledLikeFunctions) {
  struct Counter : TestShape {
    // Bump adds *by to calls and returns the new total, which CallMethod passes back as its
    // result.
    int Bump(int* by) { return calls += *by; }
    int calls = 0;
  };
  PropObjectDescriptor counterDescriptor(typeid(Counter), 1, Vexa::String(nullptr));
  counterDescriptor.AddMethod(Method::Member(1300, &Counter::Bump));
  supervisor_.Register(&counterDescriptor);
  Counter counter;
  int by = 5;
  EXPECT_EQ(supervisor_.CallMethod(1300, &counter, &by), 5);
  EXPECT_EQ(counter.calls, 5);
  // A null title reads back as an empty string.
  EXPECT_STREQ(counterDescriptor.GetTitle(), "");
}

TEST_F(CatalogTest, NewObjectByClassId) {
  std::unique_ptr<EObject> line = supervisor_.NewObject(4172);
  EXPECT_NE(dynamic_cast<TestShape*>(line.get()), nullptr);
  EXPECT_EQ(supervisor_.NewObject(1), nullptr);
}

// The one-entry cache must not keep a descriptor that was replaced.
TEST_F(CatalogTest, ReregisteringAClassReplacesItsDescriptorAlsoInTheCache) {
  TestShape shape;
  EObject* created = nullptr;
  // This first call puts TestShape's descriptor in the one-entry cache.
  ASSERT_EQ(supervisor_.CallMethod(method::Clone, &shape, &created), 1);
  delete created;
  TestShapeDescriptor replacement;
  replacement.AddMethod(Method::Function(method::Clone, &ReturnTwo));
  // Registering the same class again replaces its descriptor rather than adding a second.
  supervisor_.Register(&replacement);
  EXPECT_EQ(supervisor_.Descriptors().Count(), 1);
  EXPECT_EQ(supervisor_.CallMethod(method::Clone, &shape, nullptr), 2);
}

TEST_F(CatalogTest, AlternatingClassesDispatchToTheirOwnTables) {
  PropObjectDescriptor otherDescriptor(typeid(OtherShape), 2, Vexa::String("Other"));
  otherDescriptor.AddMethod(Method::Function<OtherShape, void>(method::Clone, [](OtherShape*, void*) { return 7; }));
  supervisor_.Register(&otherDescriptor);
  TestShape shape;
  OtherShape other;
  EObject* created = nullptr;
  // Other, shape, other: each change of class must reach that class's own table, giving 7 or 1.
  EXPECT_EQ(supervisor_.CallMethod(method::Clone, &other, nullptr), 7);
  EXPECT_EQ(supervisor_.CallMethod(method::Clone, &shape, &created), 1);
  delete created;
  EXPECT_EQ(supervisor_.CallMethod(method::Clone, &other, nullptr), 7);
}

class CurrentSupervisorTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    // The current supervisor is saved and app_ made current; TearDown puts the saved one back so
    // global state ends as it began.
    saved_ = CurrentSupervisor();
    app_.MakeCurrent();
  }
  void TearDown() override {
    SetCurrentSupervisor(saved_);
    CatalogTest::TearDown();
  }

  ObjectSupervisor* saved_ = nullptr;
  AppSupervisor app_;
};

TEST_F(CurrentSupervisorTest, TheDispatchingSupervisorIsCurrentDuringTheCall) {
  // The handler is a lambda without captures so it converts to a plain function, and it reports
  // through a static instead.
  static ObjectSupervisor* seen;
  seen = nullptr;
  descriptor_.AddMethod(Method::Function<TestShape, void>(1200, [](TestShape*, void*) {
    seen = CurrentSupervisor();
    return 1;
  }));
  TestShape shape;
  EXPECT_EQ(supervisor_.CallMethod(1200, &shape, nullptr), 1);
  EXPECT_EQ(seen, &supervisor_);
  // After the call the supervisor that was current before it is current again.
  EXPECT_EQ(CurrentSupervisor(), &app_);
  EXPECT_EQ(AppSupervisor::Instance(), &app_);
}

TEST_F(CurrentSupervisorTest, AThrowingHandlerLeavesThePreviousSupervisorCurrent) {
  descriptor_.AddMethod(Method::Function<TestShape, void>(1200, [](TestShape*, void*) -> int {
    throw std::runtime_error("refused");
  }));
  TestShape shape;
  EXPECT_THROW(supervisor_.CallMethod(1200, &shape, nullptr), std::runtime_error);
  // The previous supervisor is restored even when the handler throws, by either way of calling.
  EXPECT_EQ(CurrentSupervisor(), &app_);
  MethodDispatch dispatch(&supervisor_, 1200);
  EXPECT_THROW(dispatch.Call(&shape, nullptr), std::runtime_error);
  EXPECT_EQ(CurrentSupervisor(), &app_);
}

TEST_F(CurrentSupervisorTest, AResolvedDispatchMakesItsSupervisorCurrentDuringEachCall) {
  static std::vector<ObjectSupervisor*> seen;
  seen.clear();
  descriptor_.AddMethod(Method::Function<TestShape, void>(1200, [](TestShape*, void*) {
    seen.push_back(CurrentSupervisor());
    return 1;
  }));
  TestShape shape;
  MethodDispatch dispatch(&supervisor_, 1200);
  for (int call = 0; call < 2; ++call) {
    EXPECT_EQ(dispatch.Call(&shape, nullptr), 1);
    EXPECT_EQ(CurrentSupervisor(), &app_) << "after call " << call;
  }
  // The dispatch made its supervisor current on each of the two calls.
  EXPECT_EQ(seen, (std::vector<ObjectSupervisor*>{&supervisor_, &supervisor_}));
}

// A class whose characteristic points are a fixed list, walked with 1003
// and 1004 like a line's.
class PointShape : public PropObject {
 public:
  std::vector<VPt> points;
};

// param->index holds the position of the next point to give, so after the first point it is 1.
int FirstPoint(PointShape* shape, CharPointParam* param) {
  if (shape->points.empty()) return 0;
  param->point = shape->points[0];
  param->index = 1;
  return 1;
}

// Gives the points in turn until index reaches the end, then answers 0.
int NextPoint(PointShape* shape, CharPointParam* param) {
  if (param->index >= static_cast<int>(shape->points.size())) return 0;
  param->point = shape->points[param->index++];
  return 1;
}

class NearestPointTest : public CurrentSupervisorTest {
 protected:
  void SetUp() override {
    CurrentSupervisorTest::SetUp();
    points_.AddMethods({Method::Function(method::FirstCharPoint, &FirstPoint),
                        Method::Function(method::NextCharPoint, &NextPoint),
                        Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint)});
    // The three methods go to app_, the current supervisor; FindNearestCharacteristicPoint walks
    // the shape with the first and next point methods.
    app_.Register(&points_);
  }

  PropObjectDescriptor points_{typeid(PointShape), 3, Vexa::String("Points")};
};

TEST_F(NearestPointTest, NearestOfThePointsAndTheFirstOfEquals) {
  struct Case {
    const char* name;
    std::vector<VPt> points;
    VPt query;
    int expected;
    VPt result;
  } cases[] = {
      {"nearest is the last", {{0, 0}, {10, 0}, {5, 5}}, {6, 6}, 1, {5, 5}},
      {"equal distances keep the first", {{-1, 0}, {1, 0}}, {0, 0}, 1, {-1, 0}},
      {"only one point", {{3, 4}}, {0, 0}, 1, {3, 4}},
      {"no first point", {}, {0, 0}, 0, {99, 99}},
  };
  for (const Case& c : cases) {
    PointShape shape;
    shape.points = c.points;
    SnapPointParam param{c.query, {99, 99}};
    // Worked case: for (6, 6) the squared distances are 72, 52 and 2, so (5, 5) wins. With no
    // first point the call gives 0 and result keeps the (99, 99) it started with.
    EXPECT_EQ(app_.CallMethod(method::NearestCharPoint, &shape, &param), c.expected) << c.name;
    EXPECT_EQ(param.result, c.result) << c.name;
  }
}

TEST_F(NearestPointTest, TheWalkPerCallIsCapped) {
  // The object snap runs this on every mouse move: a shape with very many
  // points is walked only as far as its first 4096.
  PointShape shape;
  // Points run from x = 5000 down to 1, each nearer the origin than the one before, so the nearest
  // one reached is the last one walked.
  for (int i = 0; i < 5000; ++i) shape.points.push_back(VPt(5000 - i, 0));
  SnapPointParam param{{0, 0}, {}};
  EXPECT_EQ(app_.CallMethod(method::NearestCharPoint, &shape, &param), 1);
  // The walk stops after 4096 points, indices 0 to 4095, so the result is x = 5000 - 4095 = 905
  // rather than 1.
  EXPECT_EQ(param.result, VPt(5000 - 4095, 0));
}

TEST_F(NearestPointTest, AClassWithoutNextPointGivesItsFirst) {
  PropObjectDescriptor firstOnly(typeid(PointShape), 3, Vexa::String("Points"));
  firstOnly.AddMethods({Method::Function(method::FirstCharPoint, &FirstPoint),
                        Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint)});
  // Registering firstOnly replaces points_ for PointShape, so NextCharPoint is no longer there.
  app_.Register(&firstOnly);
  PointShape shape;
  shape.points = {{0, 0}, {1, 1}};
  SnapPointParam param{{1, 1}, {}};
  EXPECT_EQ(app_.CallMethod(method::NearestCharPoint, &shape, &param), 1);
  // Without a next point the walk ends at the first point, even though (1, 1) matches the query.
  EXPECT_EQ(param.result, VPt(0, 0));
}

TEST(MethodCatalogTest, NamesByIdAndALaterNameWins) {
  BuildMethodCatalog();
  MethodCatalogItem* clone = MethodCatalog().Find(method::Clone);
  ASSERT_NE(clone, nullptr);
  EXPECT_STREQ(clone->name.CStr(), "Kloniraj");
  // An id with no registered name is not in the catalog.
  EXPECT_EQ(MethodCatalog().Find(method::FirstCharPoint), nullptr);
  // Registering a name for an id that already has one replaces it.
  RegisterMethodName(method::Clone, "Clone");
  EXPECT_STREQ(MethodCatalog().Find(method::Clone)->name.CStr(), "Clone");
  MethodCatalog().Flush();
}

}  // namespace
