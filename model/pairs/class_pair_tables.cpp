/*
 * Builds the class-pair tables once, on first use, and looks up a pair's method id by the exact
 * dynamic classes of two objects. Each table is a list of first-class rows (Cl1Node), each holding
 * its second classes (Cl2Node) with the method id. FindPairRow finds a row, and MethodFor finds
 * the id within it; FindPairMethodId chains the two and gives 0 for a missing object, row or pair.
 */
#include "model/pairs/class_pair_tables.h"

#include <typeinfo>

#include "model/catalog/method_ids.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"

int32_t Cl1Node::MethodFor(std::type_index second) const {
  const ClassIdNode* node = seconds.Find(second);
  // The cast holds because Add only ever appends Cl2Nodes to seconds.
  return node ? static_cast<const Cl2Node*>(node)->methodId : 0;
}

namespace {

using Row = std::initializer_list<std::pair<std::type_index, int32_t>>;

void AddRow(ListObjId& table, std::type_index first, Row seconds) {
  auto* row = new Cl1Node(first);
  for (const auto& [second, id] : seconds) row->Add(second, id);
  table.Append(row);
}

// One shared row serves every first class of a table: lines, circles and ellipses each get methods
// against all three second classes.
const Row kIsectRow = {{typeid(DEllipse), method::IntersectEllipse},
                       {typeid(DCircle), method::IntersectCircle},
                       {typeid(DLine), method::IntersectLine}};
const Row kJoinRow = {{typeid(DCircle), method::JoinCircle}, {typeid(DLine), method::JoinLine}};
const Row kRoundRow = {{typeid(DCircle), method::FilletCircle}, {typeid(DLine), method::FilletLine}};

struct Tables {
  ListObjId isect, join, round, chamfer, split, tangent;

  // Ellipses appear only in the intersection table, so a join of an ellipse with a line finds no
  // row and FindPairMethodId gives 0.
  Tables() {
    AddRow(isect, typeid(DLine), kIsectRow);
    AddRow(join, typeid(DLine), kJoinRow);
    AddRow(round, typeid(DLine), kRoundRow);
    AddRow(chamfer, typeid(DLine), {{typeid(DLine), method::Chamfer}});
    AddRow(split, typeid(DLine), {{typeid(DLine), method::Split}});
    AddRow(tangent, typeid(DCircle), {{typeid(DCircle), method::TangentToCircle}});
    AddRow(isect, typeid(DCircle), kIsectRow);
    AddRow(join, typeid(DCircle), kJoinRow);
    AddRow(round, typeid(DCircle), kRoundRow);
    AddRow(isect, typeid(DEllipse), kIsectRow);
  }
};

const Tables& TheTables() {
  // A function-local static is built once, on the first call to any List function, and its
  // initialisation is thread-safe.
  static const Tables tables;
  return tables;
}

}  // namespace

const ListObjId& ListIsect() { return TheTables().isect; }
const ListObjId& ListJoin() { return TheTables().join; }
const ListObjId& ListRound() { return TheTables().round; }
const ListObjId& ListChamfer() { return TheTables().chamfer; }
const ListObjId& ListSplit() { return TheTables().split; }
const ListObjId& ListCircleTangent() { return TheTables().tangent; }

const Cl1Node* FindPairRow(const ListObjId& table, std::type_index first) {
  return static_cast<const Cl1Node*>(table.Find(first));
}

int32_t FindPairMethodId(const ListObjId& table, const EObject* first, const EObject* second) {
  if (!first || !second) return 0;
  // typeid of the dereferenced object is its dynamic class, so a class derived from DLine matches
  // no DLine row.
  const Cl1Node* row = FindPairRow(table, typeid(*first));
  return row ? row->MethodFor(typeid(*second)) : 0;
}
