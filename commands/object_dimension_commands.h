#pragma once
// The dimension commands that start from picked objects: the angle
// between two lines (691), a line's length or a circle's radius or
// diameter (692) and a circular arc's length (693). Each asks for the
// position once its objects are picked, places one dimension and starts
// again.

#include "commands/dimension_command.h"
#include "commands/object_constructor.h"
#include "model/catalog/list_obj_id.h"

class DCircle;
class DLine;

// States: 0 first line, 1 second line, 2 position. Space flips the
// sector between the lines.
class DOCDimensionAngle : public DOCDimensionBase {
 public:
  explicit DOCDimensionAngle(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;
  int Sector() const { return sector_; }

  VPt firstPick;
  DObject* firstLine = nullptr;   // picked, the drawing's
  DObject* secondLine = nullptr;  // picked or under the cursor

 private:
  LRESULT PointReady(WPARAM, LPARAM owner);
  LRESULT PointMoved(WPARAM, LPARAM owner);
  void EvChar(UINT key, UINT repeat, UINT flags);
  DLine* First() const;
  DLine* Second() const;

  int sector_ = 0;
  ListObjId lines_;

  DECLARE_RESPONSE_TABLE(DOCDimensionAngle);
};

// States: 0 object, 1 position. A line is measured as two points (Space
// switches the orientation); a circle's radius and diameter switch with
// any key that reaches the command; an arc shows its radius.
class DOCDimensionObject : public DOCDimensionBase {
 public:
  explicit DOCDimensionObject(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;
  int CircleModeNow() const { return circleMode_; }

  VPt pick;
  DObject* picked = nullptr;  // picked, the drawing's

 private:
  LRESULT PointReady(WPARAM, LPARAM owner);
  LRESULT PointMoved(WPARAM, LPARAM owner);
  void EvChar(UINT key, UINT repeat, UINT flags);

  bool isCircle_ = false;
  int circleMode_ = 0;
  ListObjId classes_;

  DECLARE_RESPONSE_TABLE(DOCDimensionObject);
};

// States: 0 arc, 1 position. Whole circles and empty arcs are refused
// silently and an arc is asked for again.
class DOCDimensionArcLen : public DOCDimensionBase {
 public:
  explicit DOCDimensionArcLen(CommandOrigin& stencil, CEventHandler* before = nullptr);
  void Build() override;

  DObject* picked = nullptr;  // picked, the drawing's

 private:
  LRESULT PointReady(WPARAM, LPARAM owner);
  LRESULT PointMoved(WPARAM, LPARAM owner);
  DCircle* Arc() const;

  ListObjId circles_;

  DECLARE_RESPONSE_TABLE(DOCDimensionArcLen);
};

// The group "Kotiranje", made on first use; it stands in the DODList.
DObjectConstDesc& DimensionCommandGroup();
