// The packed transforms of a rotate's, scale's and mirror's clones give
// each clone bit for bit what its class's method gives it, refusing where
// the method refuses, for lines, circles and arcs, ellipses, reference
// points and nodes; other classes are left to their methods.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "commands/packed_clones.h"
#include "model/catalog/method_dispatch.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/transform_params.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/point_symbol_descriptors.h"
#include "tests/commands/commands_fixture.h"

namespace {

class PackedClonesTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    // Texts need the text module; TearDown releases it.
    BuildTextModule();
    // Each class to be cloned and transformed is registered and given its methods, so
    // MethodDispatch can reach them.
    supervisor.Register(DEllipseDescriptor());
    supervisor.Register(DRefPointDescriptor());
    supervisor.Register(DNodeDescriptor());
    supervisor.Register(DTextDescriptor());
    AddDEllipseMethods(*DEllipseDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    AddDNodeMethods(*DNodeDescriptor());
    AddDTextMethods(*DTextDescriptor());
  }
  void TearDown() override {
    ReleaseTextModule();
    CommandsTest::TearDown();
  }

  // Sources of every packed kind, near the origin and far out (where a
  // scale leaves no finite number), with a text among them.
  std::vector<std::unique_ptr<DObject>> Sources() {
    std::vector<std::unique_ptr<DObject>> sources;
    sources.push_back(std::make_unique<DLine>(VPt(1.25, -3), VPt(7.5, 2.125)));
    // Coordinates near the largest double: a scale by 1e10 takes them past any finite number.
    sources.push_back(std::make_unique<DLine>(VPt(1e300, 0), VPt(1.7e308, 1)));
    // A full circle and three arcs, one of them wrapping past 0 degrees (300 to 20), each with a
    // different cutOut.
    for (const auto& [start, end, cutOut] : {std::tuple{0.0, 360.0, 0}, std::tuple{30.0, 250.0, 3},
                                             std::tuple{300.0, 20.0, 1}, std::tuple{0.0, 90.0, 2}}) {
      auto arc = std::make_unique<DCircle>();
      arc->centre = VPt(4, 5.5);
      arc->radius = 2.75;
      arc->start = Angle(start, true);
      arc->end = Angle(end, true);
      arc->cutOut = static_cast<char>(cutOut);
      sources.push_back(std::move(arc));
    }
    // A circle so far out and so large that scaling it leaves no finite centre or radius.
    auto far = std::make_unique<DCircle>();
    far->centre = VPt(1.7e308, -1.7e308);
    far->radius = 1e307;
    far->end = Angle360;
    sources.push_back(std::move(far));
    for (const auto& [rotation, start, end] :
         {std::tuple{0.0, 0.0, 360.0}, std::tuple{33.0, 10.0, 200.0}, std::tuple{125.0, 280.0, 45.0}}) {
      auto ellipse = std::make_unique<DEllipse>();
      ellipse->centre = VPt(-6, 2);
      ellipse->a = 5;
      ellipse->b = 1.5;
      ellipse->rotation = Angle(rotation, true);
      ellipse->start = Angle(start, true);
      ellipse->end = Angle(end, true);
      ellipse->cutOut = 1;
      sources.push_back(std::move(ellipse));
    }
    sources.push_back(std::make_unique<DRefPoint>(VPt(0.5, 9)));
    sources.push_back(std::make_unique<DNode>(VPt(-2, -2.5)));
    // The text must stay last: the test takes its index as sources.size() - 1.
    auto text = std::make_unique<DText>();
    text->refPoint = VPt(3, 3);
    text->text.Assign("A");
    sources.push_back(std::move(text));
    return sources;
  }

  // owned frees the clones when the test ends. all gives the raw pointers, in source order, that
  // PackedClones and the checks take.
  struct Clones {
    std::vector<std::unique_ptr<DObject>> owned;
    std::vector<DObject*> all;
  };
  Clones CloneAll(const std::vector<DObject*>& sources) {
    Clones clones;
    MethodDispatch cloning(&supervisor, method::Clone);
    for (DObject* source : sources) {
      DObject* clone = nullptr;
      // The clone method must return a positive result for every source.
      EXPECT_GT(cloning.Call(source, &clone), 0);
      clones.owned.emplace_back(clone);
      clones.all.push_back(clone);
    }
    return clones;
  }
};

// The numbers a transform writes, as bytes.
std::string Geometry(const DObject& object) {
  // Concatenates the raw bytes of each field, so two objects compare equal only when their numbers
  // agree bit for bit. For example, -0.0 and 0.0 differ.
  auto bytes = [](const auto&... fields) {
    std::string out;
    (out.append(reinterpret_cast<const char*>(&fields), sizeof fields), ...);
    return out;
  };
  if (auto* line = dynamic_cast<const DLine*>(&object)) return bytes(line->t1, line->t2);
  if (auto* circle = dynamic_cast<const DCircle*>(&object))
    return bytes(circle->centre, circle->radius, circle->start, circle->end, circle->cutOut);
  if (auto* e = dynamic_cast<const DEllipse*>(&object))
    return bytes(e->centre, e->a, e->b, e->rotation, e->start, e->end, e->cutOut);
  if (auto* point = dynamic_cast<const DRefPoint*>(&object)) return bytes(point->point);
  // Only refPoint and angle are read for texts.
  if (auto* text = dynamic_cast<const DText*>(&object)) return bytes(text->refPoint, text->angle);
  // A class matching none of the casts yields an empty string, so its clones always compare equal
  // here.
  return {};
}

TEST_F(PackedClonesTest, EachCloneIsWhatItsMethodMakesIt) {
  std::vector<std::unique_ptr<DObject>> owned = Sources();
  std::vector<DObject*> sources;
  for (const auto& source : owned) sources.push_back(source.get());
  // -210 degrees checks a negative angle of more than a half turn.
  const Angle turn(37.5, true), back(-210, true);
  const VPt centre(2, -1.5);
  using Call = std::function<int(MethodDispatch&, DObject* source, DObject* target)>;
  // The angle and centre are copied into locals before their addresses are passed, so turn, back
  // and centre themselves are never handed out by pointer.
  auto rotate = [&](const Angle& angle) -> Call {
    return [&angle, &centre](MethodDispatch& d, DObject* source, DObject* target) {
      Angle a = angle;
      VPt c = centre;
      RotateParam param{target, &a, &c, nullptr};
      return d.Call(source, &param);
    };
  };
  auto mirror = [](VPt a, VPt b) -> Call {
    return [a, b](MethodDispatch& d, DObject* source, DObject* target) {
      MirrorParam param{target, a, b, nullptr};
      return d.Call(source, &param);
    };
  };
  auto scale = [&](double sx, double sy) -> Call {
    return [sx, sy, &centre](MethodDispatch& d, DObject* source, DObject* target) {
      ScaleParam param{target, sx, sy, centre, nullptr};
      return d.Call(source, &param);
    };
  };
  // Each case pairs a packed transform with the per-object method call given the same arguments.
  const struct {
    const char* name;
    int32_t method;
    std::function<bool(PackedClones&)> packed;
    Call call;
  } cases[] = {
      {"rotate 37.5", method::Rotate, [&](PackedClones& p) { return p.Rotate(turn, centre); }, rotate(turn)},
      {"rotate -210", method::Rotate, [&](PackedClones& p) { return p.Rotate(back, centre); }, rotate(back)},
      {"mirror", method::Mirror, [](PackedClones& p) { return p.Mirror(VPt(1, 1), VPt(4, -3)); },
       mirror(VPt(1, 1), VPt(4, -3))},
      {"mirror without axis", method::Mirror, [](PackedClones& p) { return p.Mirror(VPt(1, 1), VPt(1, 1)); },
       mirror(VPt(1, 1), VPt(1, 1))},
      {"scale", method::Scale, [&](PackedClones& p) { return p.Scale(1.5, 0.25, centre); }, scale(1.5, 0.25)},
      {"scale mirroring", method::Scale, [&](PackedClones& p) { return p.Scale(-2, 3, centre); }, scale(-2, 3)},
      {"scale both mirroring", method::Scale, [&](PackedClones& p) { return p.Scale(-0.5, -0.5, centre); },
       scale(-0.5, -0.5)},
      {"scale beyond numbers", method::Scale, [&](PackedClones& p) { return p.Scale(1e10, 1e10, centre); },
       scale(1e10, 1e10)},
  };
  const size_t text = sources.size() - 1;
  for (const auto& c : cases) {
    // Two fresh sets of clones per case: one transformed object by object through the method, the
    // other through PackedClones.
    Clones byMethod = CloneAll(sources);
    Clones packed = CloneAll(sources);
    MethodDispatch dispatch(&supervisor, c.method);
    bool refused = false;
    for (size_t i = 0; i < sources.size(); ++i) {
      const int result = c.call(dispatch, sources[i], byMethod.all[i]);
      // A result of 0 from any non-text method means the packed transform must refuse too. The
      // text is left out because PackedClones leaves it to its method.
      if (i != text) refused = refused || result == 0;
    }
    PackedClones packing(&supervisor, c.method, sources, packed.all);
    // The text is the only source that PackedClones leaves to its class's method.
    ASSERT_EQ(packing.Others(), std::vector<size_t>{text}) << c.name;
    EXPECT_EQ(c.packed(packing), !refused) << c.name;
    // The text clone is transformed through its method here, as a caller would do for Others(), so
    // every clone, the text included, is compared.
    c.call(dispatch, sources[text], packed.all[text]);
    for (size_t i = 0; i < sources.size(); ++i)
      EXPECT_EQ(Geometry(*packed.all[i]), Geometry(*byMethod.all[i])) << c.name << ", object " << i;
  }
}

// A class the supervisor does not know is left to the modifier, which
// keeps its clone as cloned.
TEST_F(PackedClonesTest, AClassWithoutTheMethodIsLeftOut) {
  std::vector<std::unique_ptr<DObject>> owned;
  owned.push_back(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  owned.push_back(std::make_unique<DRefPoint>(VPt(2, 2)));
  std::vector<DObject*> sources{owned[0].get(), owned[1].get()};
  Clones clones = CloneAll(sources);
  ObjectSupervisor linesOnly;
  linesOnly.Register(DLineDescriptor());
  // This supervisor knows only lines, so the reference point is reported in Others and Rotate
  // leaves its clone as cloned.
  PackedClones packing(&linesOnly, method::Rotate, sources, clones.all);
  EXPECT_EQ(packing.Others(), std::vector<size_t>{1});
  EXPECT_TRUE(packing.Rotate(Angle(90, true), VPt(0, 0)));
  EXPECT_EQ(static_cast<DRefPoint*>(clones.all[1])->point, VPt(2, 2));
  EXPECT_NE(static_cast<DLine*>(clones.all[0])->t2, VPt(1, 1));
}

}  // namespace
