#include "model/pairs/pair_switch.h"

#include <typeinfo>

#include "model/catalog/object_supervisor.h"
#include "model/objects/d_object.h"
#include "model/view/drawing_view.h"
#include "platform/owl/xmsg.h"

int IsectParamSwitch(DObject* object, IsectParam* param) {
  if (!param->client) throw xmsg("IsectParamSwitch : client should be set.");
  if (!param->pick1 || !param->other) return 0;
  const int32_t id = FindPairMethodId(ListIsect(), param->other, object);
  if (id == 0) throw xmsg("IsectParamSwitch : Method ID invalid from listIsect.");

  VPt first = param->pick2 ? *param->pick2 : *param->pick1;
  VPt second = *param->pick1;
  IsectParam swapped;
  swapped.pick1 = &first;
  swapped.pick2 = param->pick2 ? &second : nullptr;
  swapped.other = object;
  const int result = param->client->CallMethod(id, param->other, &swapped);
  if (result <= 0) return result;
  for (int k = 0; k < 4; ++k) param->results[k] = swapped.results[k];
  param->chosen = swapped.chosen;
  param->code = swapped.code;
  // The partner chose by its own picks, the caller's exchanged: choose again
  // by the caller's, so that of two crossings the one nearer the caller's
  // second pick wins whichever object computed them. The code keeps the
  // partner's bits.
  param->PickNearestResult(static_cast<uint16_t>(result));
  return static_cast<uint16_t>(result);
}

int RoundParamSwitch(DObject* object, RoundParam* param) {
  if (!param->client) throw xmsg("RoundParamSwitch : client should be set.");
  if (!param->pick1 || !param->pick2 || !param->other) return 0;
  const int32_t id = FindPairMethodId(ListRound(), param->other, object);
  if (id == 0) throw xmsg("RoundParamSwitch : Method ID invalid from listRound.");

  VPt first = *param->pick2;
  VPt second = *param->pick1;
  RoundParam swapped;
  swapped.pick1 = &first;
  swapped.pick2 = &second;
  swapped.other = object;
  swapped.point = param->point;
  swapped.arc = param->arc;
  const int result = param->client->CallMethod(id, param->other, &swapped);
  if (result > 0) {
    // The partner's first pick is the caller's second, and the other way.
    *param->pick2 = first;
    *param->pick1 = second;
  }
  return result;
}

int CallPairMethod(const Cl1Node* row, DrawingView* view, DObject* first, PairParam* param) {
  if (!row || !view || !first || !param->other) return 0;
  const int32_t id = row->MethodFor(typeid(*param->other));
  if (id == 0) return 0;
  return view->CallMethod(id, first, param);
}
