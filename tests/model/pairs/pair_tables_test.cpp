/*
 * Checks the tables that map a pair of object classes to a method id, and the code that routes a
 * pair operation from one object to the other. The first test probes every table with every
 * ordered pair of line, circle, ellipse and point and compares the id found with an expected list.
 * The second drives IsectParam::PickNearestResult over four fixed results on the x axis. A fixture
 * then gives a supervisor fake line methods and the real circle switchers, so a call made on the
 * circle must reach the line's method with its parameters turned round; the last test resolves a
 * table row and calls through a view.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "model/catalog/method.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_switch.h"
#include "model/view/drawing_view.h"
#include "platform/owl/xmsg.h"

namespace {

// The expected list shows the id following the second object's class, not the first. In isect a
// second line always gives 1123, a second circle 1127 and a second ellipse 1129, whatever the
// first. Join and round work the same way over lines and circles. Chamfer and split hold only
// line-line, and tangent only circle-circle.
TEST(ClassPairTablesTest, EveryPairOfTheBasicClassesInEveryTable) {
  DLine line;
  DCircle circle;
  DEllipse ellipse;
  DRefPoint point;
  // The point class is in no expected entry, so every pair that includes it must find 0.
  const std::vector<std::pair<const char*, DObject*>> classes = {
      {"line", &line}, {"circle", &circle}, {"ellipse", &ellipse}, {"point", &point}};
  struct Table {
    const char* name;
    const ListObjId& table;
  };
  const std::vector<Table> tables = {{"isect", ListIsect()},     {"join", ListJoin()},   {"round", ListRound()},
                                     {"chamfer", ListChamfer()}, {"split", ListSplit()}, {"tangent", ListCircleTangent()}};
  // table, first, second -> id; every pair not listed is 0.
  const std::vector<std::tuple<std::string, std::string, std::string, int>> expected = {
      {"isect", "line", "line", 1123},      {"isect", "line", "circle", 1127},    {"isect", "line", "ellipse", 1129},
      {"isect", "circle", "line", 1123},    {"isect", "circle", "circle", 1127},  {"isect", "circle", "ellipse", 1129},
      {"isect", "ellipse", "line", 1123},   {"isect", "ellipse", "circle", 1127}, {"isect", "ellipse", "ellipse", 1129},
      {"join", "line", "line", 1140},       {"join", "line", "circle", 1141},     {"join", "circle", "line", 1140},
      {"join", "circle", "circle", 1141},   {"round", "line", "line", 1145},      {"round", "line", "circle", 1146},
      {"round", "circle", "line", 1145},    {"round", "circle", "circle", 1146},  {"chamfer", "line", "line", 1150},
      {"split", "line", "line", 1155},      {"tangent", "circle", "circle", 1114},
  };
  for (const Table& t : tables)
    for (const auto& [firstName, first] : classes)
      for (const auto& [secondName, second] : classes) {
        // Stays 0 unless an entry matches; the list holds no duplicate triple, so at most one
        // entry can set it.
        int want = 0;
        for (const auto& [table, f, s, id] : expected)
          if (table == t.name && f == firstName && s == secondName) want = id;
        EXPECT_EQ(FindPairMethodId(t.table, first, second), want) << t.name << " " << firstName << " " << secondName;
      }
  // A null first object must find 0.
  EXPECT_EQ(FindPairMethodId(ListIsect(), nullptr, &line), 0);
}

// Results 1 to 4 at x = 1, 2, 3, 4 on the x axis.
struct PickCase {
  const char* name;
  // The code handed to PickNearestResult.
  uint16_t found;
  VPt pick1;
  VPt pick2;
  int chosen;  // index into the results; -1 none
  // The code param.code must hold after the call.
  uint16_t code;
};

// Each case fills the four results and a sentinel chosen point, then checks the returned point,
// param.chosen and param.code.
TEST(PickNearestResultTest, ChoosesAmongTheResultsAsTheCodeSays) {
  const std::vector<PickCase> cases = {
      {"no point", 0, VPt(), VPt(), -1, 0},
      {"collinear", 4096, VPt(), VPt(), -1, 0},
      {"one", 0x103, VPt(9, 0), VPt(9, 0), 0, 0x103},
      // Two results: the one nearer the second pick, though the first pick
      // lies right on result 1.
      {"two by the second pick", 0x20E, VPt(1, 0), VPt(2.2, 0), 1, 0x103},
      {"two, equal distances: the earlier", 0x209, VPt(), VPt(1.5, 0), 0, 0x101},
      // A line's crossing with a circle beyond the line's end, and one on
      // it, exactly as far from the pick: the one the line reaches.
      {"two, equal distances: the one on both objects", 0x20E, VPt(), VPt(1.5, 0), 1, 0x103},
      {"three, equal distances: the one on both objects", 0x43A, VPt(2.5, 0), VPt(), 2, 0x103},
      {"three by the first pick", 0x43F, VPt(2.9, 0), VPt(1, 0), 2, 0x103},
      {"four: 1 and 2 by the second pick, then the first", 0x8E4, VPt(1.9, 0), VPt(1, 0), 0, 0x100},
      {"four: 3 wins by the first pick", 0x8E4, VPt(3.1, 0), VPt(1, 0), 2, 0x102},
      {"four: 4 wins", 0x8E4, VPt(4, 0), VPt(2, 0), 3, 0x103},
  };
  for (const PickCase& c : cases) {
    IsectParam param;
    // The param holds only pointers to the picks, so these copies must outlive the call.
    VPt a = c.pick1, b = c.pick2;
    param.pick1 = &a;
    param.pick2 = &b;
    // Result k sits at x = k + 1, so index 2 in a case means the point (3, 0).
    for (int k = 0; k < 4; ++k) param.results[k] = VPt(k + 1, 0);
    // (-7, -7) is none of the results, so a chosen point left at it shows that none was picked.
    param.chosen = VPt(-7, -7);
    const VPt got = param.PickNearestResult(c.found);
    EXPECT_EQ(param.code, c.code) << c.name;
    // Traced: chosen 1 expects (2, 0); chosen -1 expects the sentinel back, both in param.chosen
    // and as the return value.
    const VPt want = c.chosen < 0 ? VPt(-7, -7) : VPt(c.chosen + 1, 0);
    EXPECT_EQ(param.chosen, want) << c.name;
    EXPECT_EQ(got, want) << c.name;
  }
}

// Lines whose intersections and fillets with circles are recorded; circles
// switch.
class PairSwitchTest : public ::testing::Test {
 protected:
  // The tables give circle-line intersection 1123 and line-circle 1127, circle-line round 1145 and
  // line-circle 1146, so the circle's switchers under 1123 and 1145 must forward to the line's
  // fakes under 1127 and 1146.
  void SetUp() override {
    lineDescriptor_.AddMethod(Method::Function<DLine, IsectParam>(1127, [](DLine*, IsectParam* p) {
      // Copies of what the switcher forwarded, kept so the tests can check which pick and which
      // other object the line received.
      seen = *p;
      seenPick1 = *p->pick1;
      p->results[0] = VPt(5, 5);
      p->chosen = VPt(5, 5);
      p->code = 0x101;
      // The switched call in the first test sees 0x101, while the direct call through
      // CallPairMethod sees the full 0x10101.
      return 0x10101;  // comes back as 16 bits
    }));
    // Writes distinct fixed points into both picks, so the test can see which caller's pick each
    // one lands in.
    lineDescriptor_.AddMethod(Method::Function<DLine, RoundParam>(1146, [](DLine*, RoundParam* p) {
      *p->pick1 = VPt(100, 1);  // the pick on this line (the caller's second)
      *p->pick2 = VPt(200, 2);
      return 1;
    }));
    circleDescriptor_.AddMethod(Method::Function(1123, &IsectParamSwitch));
    circleDescriptor_.AddMethod(Method::Function(1145, &RoundParamSwitch));
    supervisor_.Register(&lineDescriptor_);
    supervisor_.Register(&circleDescriptor_);
  }

  // Static because the captureless lambdas can reach only static members; inline so they are
  // defined in the class.
  static inline IsectParam seen;
  static inline VPt seenPick1;
  ObjectDescriptor lineDescriptor_{typeid(DLine), DLine::ClassId, Vexa::String("line")};
  ObjectDescriptor circleDescriptor_{typeid(DCircle), DCircle::ClassId, Vexa::String("circle")};
  ObjectSupervisor supervisor_;
  DLine line_;
  DCircle circle_;
};

// The circle's 1123 forwards to the line's 1127 with the picks swapped and the other object turned
// into the circle. The client is cleared in the forwarded param, and the line's results, chosen
// point and code are copied back into the caller's param.
TEST_F(PairSwitchTest, ACircleIntersectsALineThroughTheLinesMethodWithThePicksExchanged) {
  VPt onCircle(1, 0), onLine(2, 0);
  IsectParam param;
  param.pick1 = &onCircle;
  param.pick2 = &onLine;
  param.other = &line_;
  param.client = &supervisor_;
  EXPECT_EQ(supervisor_.CallMethod(1123, &circle_, &param), 0x101);
  EXPECT_EQ(seenPick1, onLine);
  EXPECT_EQ(seen.other, &circle_);
  EXPECT_EQ(seen.client, nullptr);
  EXPECT_EQ(param.results[0], VPt(5, 5));
  EXPECT_EQ(param.chosen, VPt(5, 5));
  EXPECT_EQ(param.code, 0x101);

  // With no second pick the line receives the caller's first pick as its own, and its second stays
  // null.
  param.pick2 = nullptr;  // one pick serves both
  supervisor_.CallMethod(1123, &circle_, &param);
  EXPECT_EQ(seenPick1, onCircle);
  EXPECT_EQ(seen.pick2, nullptr);
}

// A missing client throws xmsg with this message. An other object whose class has no matching
// method throws too. A null other object or a null first pick returns 0 instead.
TEST_F(PairSwitchTest, SwitchersRefuseMissingPartsAndThrowWithoutClientOrMethod) {
  VPt pick;
  IsectParam param;
  param.pick1 = &pick;
  param.other = &line_;
  try {
    IsectParamSwitch(&circle_, &param);
    FAIL();
  } catch (const xmsg& e) {
    EXPECT_EQ(e.why(), "IsectParamSwitch : client should be set.");
  }
  param.client = &supervisor_;
  DRefPoint point;
  param.other = &point;
  EXPECT_THROW(IsectParamSwitch(&circle_, &param), xmsg);
  param.other = nullptr;
  EXPECT_EQ(IsectParamSwitch(&circle_, &param), 0);
  param.other = &line_;
  param.pick1 = nullptr;
  EXPECT_EQ(IsectParamSwitch(&circle_, &param), 0);

  RoundParam round;
  round.client = &supervisor_;
  round.other = &line_;
  round.pick1 = &pick;
  EXPECT_EQ(RoundParamSwitch(&circle_, &round), 0);  // no second pick
  round.client = nullptr;
  // The second pick is still missing, yet the call now throws, so RoundParamSwitch checks the
  // client before the picks.
  EXPECT_THROW(RoundParamSwitch(&circle_, &round), xmsg);
}

// The line's fake writes (100, 1) to its first pick, which is the caller's second, onLine. (200,
// 2) lands in onCircle, so after the swap each pick ends on its own object again.
TEST_F(PairSwitchTest, AFilletThroughTheSwitcherGivesEachPickBackToItsOwnObject) {
  VPt onCircle(1, 0), onLine(2, 0);
  RoundParam param;
  param.pick1 = &onCircle;
  param.pick2 = &onLine;
  param.other = &line_;
  param.client = &supervisor_;
  EXPECT_EQ(supervisor_.CallMethod(1145, &circle_, &param), 1);
  EXPECT_EQ(onLine, VPt(100, 1));
  EXPECT_EQ(onCircle, VPt(200, 2));
}

// CallPairMethod takes the row for the first object's class and, in it, the id for the other
// object's class, calling it through the view's supervisor.
TEST_F(PairSwitchTest, CallPairMethodTakesTheMethodForTheOtherObjectsClassFromTheRow) {
  DrawingView view;
  view.SetSupervisor(&supervisor_);
  VPt pick;
  IsectParam param;
  param.pick1 = &pick;
  param.other = &circle_;
  // The line row with a circle as the other object gives 1127, the fake, whose full return value
  // comes back.
  EXPECT_EQ(CallPairMethod(FindPairRow(ListIsect(), typeid(DLine)), &view, &line_, &param), 0x10101);
  DRefPoint point;
  param.other = &point;
  // The line row holds no entry for a point, so nothing is called and the result is 0.
  EXPECT_EQ(CallPairMethod(FindPairRow(ListIsect(), typeid(DLine)), &view, &line_, &param), 0);
  // No table entry names a point, so no method is found with this row and the call returns 0.
  EXPECT_EQ(CallPairMethod(FindPairRow(ListIsect(), typeid(DRefPoint)), &view, &line_, &param), 0);
}

}  // namespace
