/*
 * Draws a node as a filled dot in its colour with no outline, and gives it a clone of its own
 * class. Apart from the clone, the node uses the reference point's methods.
 */
#include "model/objects/d_node.h"

#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

// Clearing this flag keeps IsVisible from consulting the drawing's reference-point switch.
DNode::DNode() { flags &= ~RefPointClass; }

DNode::DNode(const VPt& at) : DNode() { point = at; }

int DNode::Draw(DrawEnv& env) const {
  if (!env.dc) return 1;
  const owl::TPoint s = env.view->WorldToScreen(env.coordSystem->Transform(point));
  const owl::TBrush brush(env.GetColor(env.MapColor(*color.Value())));
  env.dc->SelectStockObject(NULL_PEN);
  env.dc->SelectObject(brush);
  env.dc->Ellipse(s.x - env.ScreenPixels(4), s.y - env.ScreenPixels(4), s.x + env.ScreenPixels(7),
                  s.y + env.ScreenPixels(7));
  // Puts back the brush and pen selected before, so later drawing does not keep the null pen.
  env.dc->RestoreBrush();
  env.dc->RestorePen();
  return 1;
}

int DNode::Clone(DObject** clone) const {
  *clone = new DNode(*this);
  return 1;
}

void AddDNodeMethods(ObjectDescriptor& descriptor) {
  AddDRefPointMethods(descriptor);
  descriptor.AddMethod(Method::Member(method::Clone, &DNode::Clone));
}
