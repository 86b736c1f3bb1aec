#pragma once
// Calling the method of an object pair, and the switchers that a class
// registers for a partner class it has no method of its own for: they swap
// the two objects and run the partner's method. The swapped record carries
// no client, so the partner's method can never switch back.

#include "model/pairs/class_pair_tables.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_params.h"

class DObject;
class DrawingView;

// Method 1123 of circles and ellipses and 1129 of circles: the partner's
// intersection method with this object as the other one. The results and
// the code come back as the partner computed them (the partner first); the
// chosen result is the one the caller's picks choose.
// 0 without a first pick or an other object; throws xmsg without a client
// or when the intersection table has no method for the swapped pair.
int IsectParamSwitch(DObject* object, IsectParam* param);

// Method 1146 of lines: the partner's fillet with this line. Each pick
// receives what the partner's method made of it. 0 without both picks or
// an other object; throws xmsg as IsectParamSwitch.
int RoundParamSwitch(DObject* object, RoundParam* param);

// Runs the method that the row gives for the class of the record's other
// object on first, through the view. 0 when the row has none for it (or
// there is no row, view or other object); else the method's result.
int CallPairMethod(const Cl1Node* row, DrawingView* view, DObject* first, PairParam* param);
