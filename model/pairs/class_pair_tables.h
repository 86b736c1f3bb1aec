#pragma once
// The class-pair tables: the method id of an operation on two objects by
// the exact classes of the first and the second object. The method runs
// on the first object and its id names the second object's class (1123 a
// line, 1127 a circle, 1129 an ellipse).

#include <cstdint>
#include <typeindex>

#include "model/catalog/list_obj_id.h"

class EObject;

// A second class and the method id for the pair.
class Cl2Node : public ClassIdNode {
 public:
  Cl2Node(std::type_index type, int32_t methodId) : ClassIdNode(type), methodId(methodId) {}
  int32_t methodId;
};

// A first class and its second classes (Cl2Nodes), which it owns.
class Cl1Node : public ClassIdNode {
 public:
  explicit Cl1Node(std::type_index type) : ClassIdNode(type) {}
  void Add(std::type_index second, int32_t methodId) { seconds.Append(new Cl2Node(second, methodId)); }
  // The method id for the second class; 0 when the row has none.
  int32_t MethodFor(std::type_index second) const;

  ListObjId seconds;
};

// The six tables, filled on first use.
const ListObjId& ListIsect();
const ListObjId& ListJoin();
const ListObjId& ListRound();
const ListObjId& ListChamfer();
const ListObjId& ListSplit();
const ListObjId& ListCircleTangent();

// The row of the first object's exact class; null when the table has none.
const Cl1Node* FindPairRow(const ListObjId& table, std::type_index first);
// The method id for the pair of exact classes; 0 when the table has none.
int32_t FindPairMethodId(const ListObjId& table, const EObject* first, const EObject* second);
