#pragma once
// TLayoutWindow: places its children by constraints that relate an edge
// (or the centre) of a child to an edge of the window or of a sibling,
// and sizes them as they are, absolutely, or relative to another window.
//
//   TLayoutMetrics m;
//   m.X.Set(lmCenter, lmSameAs, lmParent, lmCenter);      // centred
//   m.Y.Set(lmTop, lmBelow, &panel0, lmBottom, 3);        // 3 below panel 0
//   layout.SetChildLayoutMetrics(panel1, m);

#include <map>
#include <vector>

#include "platform/owl/window.h"

namespace owl {

enum TEdge { lmLeft, lmTop, lmRight, lmBottom, lmCenter, lmWidth, lmHeight };
enum TRelationship { lmAsIs, lmPercentOf, lmAbove, lmLeftOf = lmAbove, lmBelow, lmRightOf = lmBelow, lmSameAs, lmAbsolute };
inline TWindow* const lmParent = nullptr;

struct TLayoutConstraint {
  TWindow* RelWin = lmParent;
  TEdge MyEdge = lmLeft;
  TRelationship Relationship = lmAsIs;
  TEdge OtherEdge = lmLeft;
  int Value = 0;

  void Set(TEdge myEdge, TRelationship relationship, TWindow* other, TEdge otherEdge, int value = 0) {
    MyEdge = myEdge;
    Relationship = relationship;
    RelWin = other;
    OtherEdge = otherEdge;
    Value = value;
  }
  void Absolute(TEdge myEdge, int value) { Set(myEdge, lmAbsolute, lmParent, myEdge, value); }
  void AsIs(TEdge myEdge) { Set(myEdge, lmAsIs, lmParent, myEdge); }
};

struct TLayoutMetrics {
  TLayoutMetrics() {
    X.AsIs(lmLeft);
    Y.AsIs(lmTop);
    Width.AsIs(lmWidth);
    Height.AsIs(lmHeight);
  }
  TLayoutConstraint X, Y, Width, Height;
};

class TLayoutWindow : public TWindow {
 public:
  explicit TLayoutWindow(TWindow* parent = nullptr, const char* title = nullptr);

  void SetChildLayoutMetrics(TWindow& child, const TLayoutMetrics& metrics);
  bool GetChildLayoutMetrics(TWindow& child, TLayoutMetrics& metrics) const;
  bool RemoveChildLayoutMetrics(TWindow& child);
  // Places every constrained child; a constraint on a window that is not
  // placed (not a child, or in a cycle) counts from the window itself.
  void Layout();

 protected:
  void SetupWindow() override;
  void EvSize(UINT kind, const TSize& size);

 private:
  std::map<TWindow*, TLayoutMetrics> metrics_;
  // The children in the order their metrics were first set: layout goes in
  // this order, so that constraints in a cycle resolve the same way in every
  // run (the map's order is that of addresses).
  std::vector<TWindow*> order_;

  DECLARE_RESPONSE_TABLE(TLayoutWindow);
};

}  // namespace owl
