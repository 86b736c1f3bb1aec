/*
 * The object dimension commands pick objects with object servers limited to lists of classes, then
 * ask for a position with a point server. Picked and accepted reports both reach PointReady, and
 * moved reports reach PointMoved. state_ decides what a report means, and a pick that fails its
 * check is asked for again. Build hands the picked geometry to the layout routines and marks the
 * preview drawable only when a layout was made. DimensionCommandGroup builds the group with one
 * stencil per dimension command, the linear ones included, once on its first call.
 */
#include "commands/object_dimension_commands.h"

#include <typeindex>

#include "annotation/dimension/d_dimension.h"
#include "commands/dimension_layout.h"
#include "commands/linear_dimension_commands.h"
#include "commands/object_constructor.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_side.h"
#include "model/vexa_string.h"
#include "shell/program_messages.h"

namespace {

// Angles and arcs are drawn in colour 4 until a system group gives another.
constexpr int16_t kAngularColor = 4;

// Applied in the constructor, so every preview of an angle or arc-length dimension already has
// kind 1, the own colour and no extension lines.
void MakeAngular(DDimension& dimension) {
  dimension.color.SetOwn(kAngularColor);
  dimension.kind = 1;
  dimension.extLineLength1 = dimension.extLineLength2 = 0.0;
}

}  // namespace

// DOCDimensionAngle

DEFINE_RESPONSE_TABLE1(DOCDimensionAngle, DOCDimensionBase)
  EV_MESSAGE(UM_OS_PICKED, PointReady),
  EV_MESSAGE(UM_PS_ACCEPTED, PointReady),
  EV_MESSAGE(UM_OS_MOVED, PointMoved),
  EV_MESSAGE(UM_PS_MOVED, PointMoved),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

DOCDimensionAngle::DOCDimensionAngle(CommandOrigin& stencil, CEventHandler* before)
    : DOCDimensionBase(stencil, before), lines_{std::type_index(typeid(DLine))} {
  // Without a dimension no object is requested, so the command takes no input.
  if (!Dimension()) return;
  MakeAngular(*Dimension());
  RequestObject(&firstLine, &firstPick, lines_);
}

// dynamic_cast yields null for anything but a line, so First and Second also serve as checks.
DLine* DOCDimensionAngle::First() const { return dynamic_cast<DLine*>(firstLine); }
DLine* DOCDimensionAngle::Second() const { return dynamic_cast<DLine*>(secondLine); }

void DOCDimensionAngle::Build() {
  DDimension* dimension = Dimension();
  if (!dimension || state_ < 1 || !First() || !Second()) return;
  // Without a layout (no second line yet, or one without an angle to the
  // first) the last image stays.
  if (LayoutAngle(*dimension, *First(), *Second(), firstPick, second, position, sector_, SlideHeld(), *Defaults()))
    previewDrawable = true;
}

LRESULT DOCDimensionAngle::PointReady(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  switch (state_) {
    case 0:
      // A point accepted with no line picked asks for the first line again.
      if (!First()) {
        RequestObject(&firstLine, &firstPick, lines_);
        break;
      }
      state_ = 1;
      // The pick is moved onto the line. secondLine is cleared, so a line from an earlier round is
      // not taken.
      firstPick = FootOnLine(*First(), firstPick);
      secondLine = nullptr;
      RequestObject(&secondLine, &second, lines_);
      break;
    case 1: {
      // LinesMeet fails for the same line twice or for parallel lines.
      if (First() && Second() && LinesMeet(*First(), *Second())) {
        state_ = 2;
        second = FootOnLine(*Second(), second);
        // The position starts at the second foot, so the first preview lies on the second line.
        position = second;
        UpdatePreview();
        RequestPoint(&position);
      } else {
        // The same line twice, or parallel lines: the second is asked again.
        secondLine = nullptr;
        RequestObject(&secondLine, &second, lines_);
      }
      break;
    }
    default:
      // In state 2, a dimension that is not placed leaves the command waiting at the same state.
      if (BuildAndPlace(&position)) Finish();
  }
  return 1;
}

LRESULT DOCDimensionAngle::PointMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (state_ == 0) return 1;
  // While the second line is sought, second is projected onto the line under the cursor and the
  // position follows it.
  if (Second()) second = FootOnLine(*Second(), second);
  if (state_ == 1) position = second;
  UpdatePreview();
  return 1;
}

void DOCDimensionAngle::EvChar(UINT key, UINT, UINT) {
  if (key != ' ') {
    Decline();
    return;
  }
  // Toggles sector_ between 0 and 1.
  sector_ = 1 - sector_;
  if (state_ >= 1) UpdatePreview();
}

// DOCDimensionObject

DEFINE_RESPONSE_TABLE1(DOCDimensionObject, DOCDimensionBase)
  EV_MESSAGE(UM_OS_PICKED, PointReady),
  EV_MESSAGE(UM_PS_ACCEPTED, PointReady),
  EV_MESSAGE(UM_OS_MOVED, PointMoved),
  EV_MESSAGE(UM_PS_MOVED, PointMoved),
  EV_WM_CHAR,
END_RESPONSE_TABLE;

DOCDimensionObject::DOCDimensionObject(CommandOrigin& stencil, CEventHandler* before)
    : DOCDimensionBase(stencil, before),
      classes_{std::type_index(typeid(DLine)), std::type_index(typeid(DCircle))} {
  if (!Dimension()) return;
  // Object dimensions have no extension lines at either end.
  Dimension()->extLineLength1 = Dimension()->extLineLength2 = 0.0;
  RequestObject(&picked, &pick, classes_);
}

void DOCDimensionObject::Build() {
  DDimension* dimension = Dimension();
  if (!dimension || state_ < 1) return;
  // Only a pick taken as a circle in state 0 is laid out as one; a line's t1 and t2 become the two
  // points of a linear layout.
  if (auto* circle = isCircle_ ? dynamic_cast<DCircle*>(picked) : nullptr) {
    LayoutCircle(*dimension, circle->centre, circle->radius, circleMode_, position, orientation_, second,
                 SlideHeld(), *Defaults());
  } else if (auto* line = dynamic_cast<DLine*>(picked)) {
    dimension->refPoint = line->t1;
    second = line->t2;
    LayoutLinear(*dimension, second, position, orientation_, SlideHeld(), *Defaults());
  } else {
    // With neither class, previewDrawable is left as it was.
    return;
  }
  previewDrawable = true;
}

LRESULT DOCDimensionObject::PointReady(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (state_ == 0) {
    auto* circle = dynamic_cast<DCircle*>(picked);
    // Anything but a line or a circle is asked for again.
    if (!circle && !dynamic_cast<DLine*>(picked)) {
      RequestObject(&picked, &pick, classes_);
      return 1;
    }
    state_ = 1;
    isCircle_ = circle != nullptr;
    // An arc, that is a circle that is not whole, is fixed to its radius.
    if (circle && !IsWholeCircle(*circle)) circleMode_ = kArcRadius;
    // The position starts at the pick point.
    position = pick;
    RequestPoint(&position);
    return 1;
  }
  if (BuildAndPlace(&position)) Finish();
  return 1;
}

LRESULT DOCDimensionObject::PointMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (state_ >= 1) UpdatePreview();
  return 1;
}

void DOCDimensionObject::EvChar(UINT key, UINT, UINT) {
  if (!isCircle_) {
    // For a line only the orientation keys count; the others are declined.
    if (!CycleOrientation(key)) return Decline();
  } else if (circleMode_ == kArcRadius) {
    // The arc mode swallows every key without declining it.
    return;
  } else {
    // Any mode other than kRadius becomes kRadius.
    circleMode_ = circleMode_ == kRadius ? kDiameter : kRadius;
  }
  if (state_ >= 1) UpdatePreview();
}

// DOCDimensionArcLen

DEFINE_RESPONSE_TABLE1(DOCDimensionArcLen, DOCDimensionBase)
  EV_MESSAGE(UM_OS_PICKED, PointReady),
  EV_MESSAGE(UM_PS_ACCEPTED, PointReady),
  EV_MESSAGE(UM_OS_MOVED, PointMoved),
  EV_MESSAGE(UM_PS_MOVED, PointMoved),
END_RESPONSE_TABLE;

DOCDimensionArcLen::DOCDimensionArcLen(CommandOrigin& stencil, CEventHandler* before)
    : DOCDimensionBase(stencil, before), circles_{std::type_index(typeid(DCircle))} {
  if (!Dimension()) return;
  MakeAngular(*Dimension());
  // The pick point goes into second and later becomes the first position.
  RequestObject(&picked, &second, circles_);
}

DCircle* DOCDimensionArcLen::Arc() const { return dynamic_cast<DCircle*>(picked); }

void DOCDimensionArcLen::Build() {
  if (!Dimension() || state_ < 1 || !Arc()) return;
  LayoutArcLength(*Dimension(), *Arc(), position, SlideHeld(), *Defaults());
  previewDrawable = true;
}

LRESULT DOCDimensionArcLen::PointReady(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (state_ == 0) {
    const DCircle* arc = Arc();
    // A whole circle has no length to dimension along an arc, nor has an
    // arc whose ends coincide.
    if (!arc || IsWholeCircle(*arc) || arc->start.Degrees() == arc->end.Degrees()) {
      // The rejected pick is cleared before asking again.
      picked = nullptr;
      RequestObject(&picked, &second, circles_);
      return 1;
    }
    state_ = 1;
    position = second;
    RequestPoint(&position);
    return 1;
  }
  if (BuildAndPlace(&position)) Finish();
  return 1;
}

LRESULT DOCDimensionArcLen::PointMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (state_ >= 1) UpdatePreview();
  return 1;
}

// The stencils and the group

namespace {

template <class C>
class DimensionStencil : public DObjectConstructorStencil {
 public:
  DimensionStencil(uint32_t id, int label, const char* fallback)
      : DObjectConstructorStencil(id, Vexa::String(label, fallback).CStr()) {}
  // Each command is made over the stencil that creates it.
  Command* CreateCommand() override { return new C(*this); }
};

}  // namespace

DObjectConstDesc& DimensionCommandGroup() {
  // Made on the first call; DObjectConstDesc's constructor appends it to the DODList.
  static DObjectConstDesc group(Vexa::String(910, "Kotiranje").CStr(), 0, {});
  // The lambda runs once, with the static's initialisation, so the stencils are added only once
  // however often the group is asked for.
  static const bool filled = [] {
    // Kept aside so that it can become the current stencil once the group is filled.
    auto* twoPoints = new DimensionStencil<DOCDimension2Pts>(CM_DIM_2PTS, 911, "2 točki");
    group.Add({twoPoints, new DimensionStencil<DOCDimensionAngle>(CM_DIM_ANGLE, 912, "Kot"),
               new DimensionStencil<DOCDimensionObject>(CM_DIM_OBJECT, 913, "Objekt"),
               new DimensionStencil<DOCDimensionChain>(CM_DIM_CHAIN, 915, "Verižno"),
               new DimensionStencil<DOCDimensionReference>(CM_DIM_REFERENCE, 916, "Referenčno"),
               new DimensionStencil<DOCDimensionArcLen>(CM_DIM_ARCLEN, 914, "Dolžina loka")});
    group.SetCurrentStencil(twoPoints);
    return true;
  }();
  (void)filled;
  return group;
}
