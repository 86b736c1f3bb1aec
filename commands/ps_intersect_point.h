#pragma once
// PSIntersectPoint: the point where two objects intersect. The user picks
// the first object, then the second; the point is their intersection that
// the second pick chooses (any computed one, also on an extension). With
// the drawing's fast intersection on, one pick serves: the object nearest
// the first pick whose single crossing with the first object lies nearest
// the cursor within the pick radius gives the point at once.
//
// The object picks are object servers, children of this server; their
// reports arrive with lParam naming this server.

#include <cstdint>

#include "commands/point_server.h"

class Cl1Node;
class DObject;

class PSIntersectPoint : public PointServer {
 public:
  // Mode bits: which picks may take frozen objects.
  static constexpr uint8_t FrozenSecond = 0x01;  // the second object and the nearest-crossing search
  static constexpr uint8_t FrozenFirst = 0x10;
  static constexpr uint8_t SnapModeBits = FrozenSecond | FrozenFirst;

  // The snap mode: asks for the first object at once.
  PSIntersectPoint(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                   CEventHandler* before = nullptr, PointServer* previous = nullptr);
  // Asks for nothing until StartObjectPick (the two-object modifiers).
  PSIntersectPoint(CEHOwner* owner, ConstructingWindow* window, VPt* result, CEventHandler* before, uint8_t modeBits);

  // Back to the first object: a picker over the classes that intersect.
  void StartObjectPick();
  // The point from what is picked so far; false when there is none yet
  // (then the result is untouched).
  bool TryIntersection();

  DObject* FirstObject() const { return first_; }
  DObject* SecondObject() const { return second_; }
  bool PicksSecond() const { return secondStage_; }
  // The cursor positions of the two picks, as last written by the pickers.
  const VPt& FirstPick() const { return firstPick_; }
  const VPt& SecondPick() const { return secondPick_; }
  // Whether the last move or pick gave a crossing (then the result holds it).
  bool HasCrossing() const { return crossing_; }

 protected:
  LRESULT UmOsPicked(WPARAM, LPARAM owner);
  LRESULT UmOsMoved(WPARAM, LPARAM owner);
  LRESULT UmOsCancelled(WPARAM, LPARAM owner);
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);

 private:
  bool IsMine(LPARAM owner) const;
  bool NearerThanRadius(const DObject* object, const VPt& pick) const;
  bool TryFirst();
  bool TrySecond();
  void StartSecondPick();

  VPt firstPick_;
  VPt secondPick_;
  VPt saved_;
  DObject* first_ = nullptr;
  DObject* second_ = nullptr;
  bool secondStage_ = false;
  bool crossing_ = false;
  const Cl1Node* row_ = nullptr;  // the first object's row of the intersection table
  uint8_t modeBits_;

  DECLARE_RESPONSE_TABLE(PSIntersectPoint);
};
