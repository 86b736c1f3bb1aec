#pragma once
// The circle commands: the group "Krog". Circles and circular arcs from
// the centre and a point, through three points, from a radius and two
// points, and from a radius and the centre. While the document's arc
// setting is on they ask for the ends of an arc; Space while the second
// end is asked reverses the arc, and stays so for the next arcs. Every
// circle command repeats.

#include "commands/object_constructor.h"
#include "model/vpt.h"

class DCircle;

constexpr uint32_t CM_CIRCLE_CENTER_PNT = 680;
constexpr uint32_t CM_CIRCLE_3PTS = 681;
constexpr uint32_t CM_CIRCLE_PTS_RADIUS = 682;
constexpr uint32_t CM_CIRCLE_CENTER_RADIUS = 683;

// The base of the circle commands: the circle under construction and the
// arc step.
class DOCCircle : public DObjectConstructor {
 public:
  static constexpr int32_t ArcStepValue = 100;
  // A radius not above this counts as zero: no circle.
  static constexpr double ZeroRadius = 1e-6;

  explicit DOCCircle(CommandOrigin& stencil, CEventHandler* before = nullptr);
  ~DOCCircle() override;
  // The next circle: the finished one's size, whole.
  int Restart() override;
  // A finite radius above ZeroRadius and a finite centre.
  bool IsValid() override;

  DCircle* Circle() const { return circle; }
  bool Reversed() const { return reversed; }

  VPt arcStart;  // A
  VPt arcEnd;    // B
  bool arcPhase = false;  // false: the arc step asks for A, true: for B
  bool reversed = false;
  double radius = 0;  // typed, for the commands that ask for it

 protected:
  // With arcs on, a point for A or B; otherwise the step is skipped.
  void ArcStep();
  bool ArcsOn() const;
  // The circle's arc from one point to another seen from its centre.
  void SetArc(const VPt& from, const VPt& to);
  void SetWhole();
  LRESULT NextOnReport(WPARAM, LPARAM owner);
  LRESULT BackOnReport(WPARAM, LPARAM owner);
  LRESULT PreviewOnReport(WPARAM, LPARAM owner);
  // The pop-up's radius: OK with a positive radius goes on, OK with any
  // other asks again, cancel steps back.
  LRESULT RadiusClosed(WPARAM ok, LPARAM opener);
  void AskRadius();

  DCircle* circle = nullptr;

 private:
  LRESULT UmCircleStep(WPARAM next, LPARAM);
  void EvKeyDown(UINT key, UINT repeat, UINT flags);

  DECLARE_RESPONSE_TABLE(DOCCircle);
};

// The centre, then a point on the circle (and with arcs the end B).
class DOCCircleCenterPnt : public DOCCircle {
 public:
  explicit DOCCircleCenterPnt(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 3; }
  const StepRecord* StepTable() override;
  void Build() override;
  void TogglePreview() override;

  VPt centre;
  VPt radiusPoint;  // the build's copy of the cursor point
  VPt cursor;

 private:
  void AskCentre();
  void AskPoint();
  LRESULT UmPsMoved(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCCircleCenterPnt);
};

// Through three points; with arcs, from P1 to P2 through P3.
class DOCCircle3Pts : public DOCCircle {
 public:
  explicit DOCCircle3Pts(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 3; }
  const StepRecord* StepTable() override;
  void Build() override;
  void TogglePreview() override;

  VPt p1, p2, p3;
  VPt q1, q2, q3;  // the build's copies

 private:
  void AskP1();
  void AskP2();
  void AskP3();
  LRESULT UmPsMoved(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCCircle3Pts);
};

// A typed radius, then two points on the circle; the centre lies left of
// P1->P2. With arcs, the shorter arc from P1 to P2.
class DOCCirclePtsRadius : public DOCCircle {
 public:
  explicit DOCCirclePtsRadius(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 3; }
  const StepRecord* StepTable() override;
  void Build() override;
  void TogglePreview() override;
  // A circle of the radius through both points exists.
  bool IsValid() override { return valid && DOCCircle::IsValid(); }

  VPt p1, p2;
  VPt l1, l2;  // the build's chord
  bool valid = false;

 private:
  void AskP1();
  void AskP2();
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCCirclePtsRadius);
};

// A typed radius, then the centre (and with arcs A and B).
class DOCCircleCenterRadius : public DOCCircle {
 public:
  explicit DOCCircleCenterRadius(CommandOrigin& stencil, CEventHandler* before = nullptr);
  int StepCount() override { return 3; }
  const StepRecord* StepTable() override;
  void Build() override;

  VPt centre;

 private:
  void AskCentre();
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);

  DECLARE_RESPONSE_TABLE(DOCCircleCenterRadius);
};

// The group "Krog", made on first use; it stands in the DODList.
DObjectConstDesc& CircleCommandGroup();
