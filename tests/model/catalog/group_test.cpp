/*
 * Tests groups of shared property values: how Group and GroupList records are written and read,
 * how a TestShape joins, follows and leaves groups through its GrpValue members, and how an
 * object's group references are stored in files and in memory. Each test runs on property
 * registries that RegistryTest builds fresh, and the fixture registers the TestShape descriptor
 * with its supervisor so that joining can look up the shape's properties. RecordFiles writes
 * records behind a file header and hands back only the record bytes, or opens given record bytes
 * for reading with that header put in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalog/object_supervisor.h"
#include "model/file_exceptions.h"
#include "model/groups/group.h"
#include "model/groups/group_list.h"
#include "model/groups/prop_object.h"
#include "model/memory_record.h"
#include "model/model_messages.h"
#include "tests/model/catalog/file_fixture.h"
#include "tests/model/catalog/test_objects.h"

namespace {

class GroupTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // Join passes this supervisor to AddToGroup with typeid(TestShape), so the descriptor has to
    // be registered with it before any test joins a group.
    supervisor_.Register(&descriptor_);
  }

  // A group of the list with the given properties (ids 10, 11, 12, 256).
  Group* AddGroup(GroupList& list, const char* name, int32_t id = 0) {
    // A nonzero id makes a system group, which the list can return through FindSystemGroup, as the
    // system-group test below shows.
    Group* group = new Group(name, id);
    list.Append(group);
    return group;
  }
  // Passing true gives the group the newly allocated value; id 10 is the shape's colour and id 12
  // is what UpdateFrozen reads through AnyFrozen.
  static void SetColor(Group* group, int16_t color) { group->SetProperty(10, new int16_t(color), true); }
  static void SetFrozen(Group* group, char frozen) { group->SetProperty(12, new char(frozen), true); }
  void Join(TestShape& shape, Group* group) { shape.AddToGroup(typeid(TestShape), group, &supervisor_); }

  TestShapeDescriptor descriptor_;
  ObjectSupervisor supervisor_;
  RecordFiles files_;
};

TEST_F(GroupTest, GroupRecordsByteForByte) {
  // Each case is written, compared with its record, then read into a fresh Group and written
  // again, so Write and Read are both held to the same bytes. The layout is the one GroupRecord
  // builds below: for "A" with colour 3 that is length 01 00, 'A', id 00 00 00 00, count 01 00,
  // property id 0A 00, value 03 00. A null name writes length 0 and no name bytes.
  struct Case {
    const char* name;
    int32_t id;
    std::function<void(Group&)> fill;
    Bytes record;
  } cases[] = {
      {"A", 0, [](Group& g) { SetColor(&g, 3); }, {0x01, 0x00, 'A', 0, 0, 0, 0, 0x01, 0x00, 0x0A, 0x00, 0x03, 0x00}},
      {nullptr, 0, [](Group&) {}, {0x00, 0x00, 0, 0, 0, 0, 0x00, 0x00}},
      // Properties in id order: 11 visibility, 256 width 0.35.
      {"Os",
       5,
       [](Group& g) {
         // Id 256 is set before id 11, yet the record lists 11 first, so the written order does
         // not come from the order of setting.
         g.SetProperty(256, new double(0.35), true);
         g.SetProperty(11, new char(1), true);
       },
       {0x02, 0x00, 'O', 's', 5, 0, 0, 0, 0x02, 0x00, 0x0B, 0x00, 0x01, 0x00, 0x01,
        0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xD6, 0x3F}},
  };
  for (const Case& c : cases) {
    Group group(c.name, c.id);
    c.fill(group);
    // Written writes into a fresh file and returns only the bytes behind the header, so the header
    // never enters the comparison.
    Bytes written = files_.Written([&](ObjFile& f) { group.Write(f); });
    EXPECT_EQ(written, c.record) << c.id;
    Group read;
    // Reading reopens the fixture's one ObjFile on the given bytes, already positioned behind the
    // header.
    read.Read(files_.Reading(c.record));
    EXPECT_EQ(files_.Written([&](ObjFile& f) { read.Write(f); }), c.record) << c.id;
  }
}

TEST_F(GroupTest, DamagedGroupRecordsEndTheReadAsAnEndOfFile) {
  // Each damaged record has a valid name and id before it breaks: an id that is not a group
  // property, a count of FF FF (-1), or a count of 2 followed by only one property. Each of them
  // must end the read with EOFException rather than with any other error.
  struct Case {
    const char* what;
    Bytes record;
  } cases[] = {
      {"unknown property id", {0x00, 0x00, 0, 0, 0, 0, 0x01, 0x00, 0x63, 0x00, 0x01}},
      {"negative count", {0x00, 0x00, 0, 0, 0, 0, 0xFF, 0xFF}},
      {"fewer values than counted", {0x00, 0x00, 0, 0, 0, 0, 0x02, 0x00, 0x0B, 0x00, 0x01}},
  };
  for (const Case& c : cases) {
    Group group;
    EXPECT_THROW(group.Read(files_.Reading(c.record)), Vexa::EOFException) << c.what;
  }
  GroupList list;
  // The count bytes 00 80 make 0x8000, which is negative as a signed 16-bit value; the list read
  // throws and adds no group.
  EXPECT_THROW(list.Read(files_.Reading({0x00, 0x80}), 0, {}), Vexa::EOFException);
  EXPECT_EQ(list.Count(), 0);
}

// Followers point at the group's value: changing it changes them.
TEST_F(GroupTest, SettingAPresentPropertyChangesTheValueInPlace) {
  GroupList list;
  Group* red = AddGroup(list, "Rdeča");
  SetColor(red, 3);
  TestShape shape;
  Join(shape, red);
  ASSERT_EQ(*shape.color.Value(), 3);
  // Passing false gives the group a value it does not own. The value goes into the slot that is
  // already there, so the shape's colour, which points into that slot, now reads 5.
  int16_t five = 5;
  EXPECT_NE(red->SetProperty(10, &five, false), nullptr);
  EXPECT_EQ(*shape.color.Value(), 5);
  SetColor(red, 6);  // the owned pointer passed in is freed
  EXPECT_EQ(*shape.color.Value(), 6);
  EXPECT_EQ(shape.color.Value(), red->GetProperty(10));
  // An id that the group does not hold returns null, and no property is added for it.
  EXPECT_EQ(red->SetProperty(999, &five, false), nullptr);
  EXPECT_EQ(red->GetProperty(999), nullptr);
}

TEST_F(GroupTest, JoiningFollowsTheGroupsValuesAndKeepsTheOwnOnes) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  Group* b = AddGroup(list, "B");
  SetColor(a, 3);
  SetColor(b, 4);
  b->SetProperty(256, new double(0.5), true);
  TestShape shape;
  Join(shape, a);
  Join(shape, b);
  Join(shape, a);  // already a member: values follow A again, no second entry
  EXPECT_EQ(shape.Groups().Count(), 2);
  // Joining A again after B makes the colour follow A (3) once more. The width keeps following B's
  // 0.5, because A has no width for it to follow.
  EXPECT_EQ(*shape.color.Value(), 3);
  EXPECT_EQ(*shape.width.Value(), 0.5);
  EXPECT_EQ(*shape.visible.Value(), 1);  // neither group has visibility
  EXPECT_TRUE(shape.visible.IsOwn());
  // While the colour follows a group, Own() still keeps the shape's own value of 7.
  EXPECT_EQ(shape.color.Own(), 7);
  // FindGroupOfValue gives the index among the shape's groups whose property 10 is at that
  // address, and -1 when no group holds it, as for the own value.
  EXPECT_EQ(FindGroupOfValue(shape, 10, shape.color.Value()), 0);
  EXPECT_EQ(FindGroupOfValue(shape, 10, &shape.color.Own()), -1);
}

TEST_F(GroupTest, FrozenFollowsTheGroups) {
  GroupList list;
  Group* frozen = AddGroup(list, "Zamrznjena");
  Group* plain = AddGroup(list, "Navadna");
  Group* thawed = AddGroup(list, "Odtaljena");
  SetFrozen(frozen, 1);
  SetFrozen(thawed, 0);
  TestShape shape;
  Join(shape, plain);
  // UpdateFrozen sets frozen to Groups().AnyFrozen(). Frozen is therefore true while any joined
  // group holds property 12 set to 1, and a group with 0 cannot clear it.
  EXPECT_FALSE(shape.frozen);
  Join(shape, frozen);
  EXPECT_TRUE(shape.frozen);
  Join(shape, thawed);  // another group does not unfreeze
  EXPECT_TRUE(shape.frozen);
  // The shape's groups are plain, frozen, thawed, so index 1 is the frozen group; after it leaves,
  // no group is frozen any more.
  shape.LeaveGroup(1, typeid(TestShape), &supervisor_);
  EXPECT_FALSE(shape.frozen);
}

TEST_F(GroupTest, ValueRecordsReferToTheGroupTheValueFollows) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  Group* b = AddGroup(list, "B");
  SetColor(a, 3);
  SetColor(b, 4);
  TestShape shape;
  Join(shape, a);
  Join(shape, b);
  // The value record is a 16-bit group reference followed by the own value. Reference 2 is B, the
  // second of the shape's groups counted from 1, which the colour follows after the last join, and
  // 07 00 is the own colour 7.
  EXPECT_EQ(files_.Written([&](ObjFile& f) { shape.color.Write(f, shape, 10); }), (Bytes{0x02, 0x00, 0x07, 0x00}));

  // Following a group the object no longer belongs to: reference 0.
  shape.Groups().RemoveAt(1);
  EXPECT_EQ(files_.Written([&](ObjFile& f) { shape.color.Write(f, shape, 10); }), (Bytes{0x00, 0x00, 0x07, 0x00}));

  struct Case {
    const char* what;
    Bytes record;
    bool own;
    int16_t value;
  } reads[] = {
      {"own", {0x00, 0x00, 0x09, 0x00}, true, 9},
      {"first group", {0x01, 0x00, 0x09, 0x00}, false, 3},
      {"past the groups", {0x02, 0x00, 0x09, 0x00}, true, 9},
      {"negative", {0xFF, 0xFF, 0x09, 0x00}, true, 9},
  };
  // Every read sets the own value, 9, from the record. The value follows a group only when the
  // reference lies between 1 and the group count, which is 1 after the removal above: reference 1
  // follows A's 3, while 0, 2 and -1 leave the value own.
  for (const Case& c : reads) {
    shape.color.Read(files_.Reading(c.record), shape, 10);
    EXPECT_EQ(shape.color.IsOwn(), c.own) << c.what;
    EXPECT_EQ(*shape.color.Value(), c.value) << c.what;
    EXPECT_EQ(shape.color.Own(), 9) << c.what;
  }
  // A group without the property leaves the value own.
  shape.visible.Read(files_.Reading({0x01, 0x00, 0x00}), shape, 11);
  EXPECT_TRUE(shape.visible.IsOwn());
}

TEST_F(GroupTest, LeavingAGroupMakesItsFollowedValuesOwn) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  SetColor(a, 3);
  TestShape shape;
  Join(shape, a);
  // Leaving the group makes the colour take back its own 7, because the group it followed is gone.
  shape.LeaveGroup(0, typeid(TestShape), &supervisor_);
  EXPECT_EQ(shape.Groups().Count(), 0);
  EXPECT_TRUE(shape.color.IsOwn());
  EXPECT_EQ(*shape.color.Value(), 7);
}

TEST_F(GroupTest, CopiesFollowTheSameGroupOrOwnTheirValue) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  SetColor(a, 3);
  TestShape shape;
  Join(shape, a);
  // The copy follows the same group slot for its colour, but the width, which the shape owns,
  // becomes the copy's own separate value, still 0.25.
  TestShape copy(shape);
  EXPECT_EQ(copy.color.Value(), shape.color.Value());
  EXPECT_NE(copy.width.Value(), shape.width.Value());
  EXPECT_TRUE(copy.width.IsOwn());
  EXPECT_EQ(*copy.width.Value(), 0.25);
}

// Each drawing has its own system groups, and a removed group leaves the
// index.
TEST_F(GroupTest, SystemGroupsAreFoundInTheirOwnDrawing) {
  GroupList first;
  GroupList second;
  // Both lists hold a group with id 1; each FindSystemGroup searches only its own list.
  Group* aid1 = AddGroup(first, "Pomožne", 1);
  Group* aid2 = AddGroup(second, "Pomožne", 1);
  EXPECT_EQ(first.FindSystemGroup(1), aid1);
  EXPECT_EQ(second.FindSystemGroup(1), aid2);
  // Id 0 marks an ordinary group and is never found as a system group.
  EXPECT_EQ(first.FindSystemGroup(0), nullptr);

  // A later group with the same id hides the earlier one; removing it makes aid1 found again.
  Group* later = AddGroup(first, "Druga", 1);
  EXPECT_EQ(first.FindSystemGroup(1), later);
  first.Remove(later, Vexa::RemoveByOwnership);
  EXPECT_EQ(first.FindSystemGroup(1), aid1);
  first.Remove(aid1, Vexa::RemoveByOwnership);
  EXPECT_EQ(first.FindSystemGroup(1), nullptr);

  Group* hatch = new Group("Šrafure", 3);
  // Replace moves the index from the old group's id to the new one's, and Flush clears it.
  second.Replace(aid2, hatch);
  EXPECT_EQ(second.FindSystemGroup(1), nullptr);
  EXPECT_EQ(second.FindSystemGroup(3), hatch);
  second.Flush();
  EXPECT_EQ(second.FindSystemGroup(3), nullptr);
}

// Builds a group record that holds only a colour property (id 10). Only the low byte of the name
// length and of the colour is set, so names stay under 256 bytes here.
Bytes GroupRecord(const char* name, int32_t id, int16_t color) {
  Bytes bytes;
  const size_t length = std::string(name).size();
  bytes.push_back(static_cast<unsigned char>(length));
  bytes.push_back(0);
  bytes.insert(bytes.end(), name, name + length);
  // The id goes low byte first; 5 gives 05 00 00 00.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(id >> (8 * i)));
  bytes.insert(bytes.end(), {0x01, 0x00, 0x0A, 0x00});
  bytes.push_back(static_cast<unsigned char>(color));
  bytes.push_back(0);
  return bytes;
}

Bytes GroupListRecord(std::initializer_list<Bytes> groups) {
  // The list count is written as two bytes, low byte only, and the group records follow back to
  // back.
  Bytes bytes = {static_cast<unsigned char>(groups.size()), 0x00};
  for (const Bytes& group : groups) bytes.insert(bytes.end(), group.begin(), group.end());
  return bytes;
}

// Merging keeps one group object per group, so objects that follow a group
// never point into a deleted one. The read group takes the present one's
// place whole: a value it lacks (one the user cleared before saving) is
// dropped, after its followers were told to let go of it.
TEST_F(GroupTest, ReadingGroupsMergesByNameAndSystemIdInPlace) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  Group* system = AddGroup(list, "Kote", 5);
  SetColor(a, 1);
  SetColor(system, 2);
  system->SetProperty(256, new double(0.35), true);
  system->SetProperty(11, new char(1), true);
  TestShape inA;
  TestShape inSystem;
  Join(inA, a);
  Join(inSystem, system);
  ASSERT_FALSE(inSystem.width.IsOwn());

  // The record holds "A" with colour 3, the system id 5 under the new name "Mere" with colour 4, a
  // new group "N", then "A" again with colour 9.
  ObjFile& file = files_.Reading(
      GroupListRecord({GroupRecord("A", 0, 3), GroupRecord("Mere", 5, 4), GroupRecord("N", 0, 8), GroupRecord("A", 0, 9)}));
  std::vector<int16_t> dropped;
  // Read gets section mark 1 and a callback that is given the id and address of each value the
  // read group lacks, before the value is dropped. This callback makes any of inSystem's values
  // that point at that address own again.
  list.Read(file, 1, [&](int16_t id, const void* value) {
    dropped.push_back(id);
    for (GrpValueRef ref : {inSystem.visible.Ref(), inSystem.color.Ref(), inSystem.width.Ref()})
      if (!ref.IsOwn() && ref.EffectiveValue() == value) ref.MakeOwn();
  });

  // Reading the list also sets the file's groups to this list, where later group-reference reads
  // look up names.
  EXPECT_EQ(file.groups, &list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Head(), a);
  EXPECT_EQ(*inA.color.Value(), 9);  // the later record of "A" wins
  EXPECT_EQ(a->SectionMark(), 1);
  // The system group is matched by its id 5 although its name changed, so the same object is kept
  // and renamed.
  EXPECT_EQ(list.FindSystemGroup(5), system);
  EXPECT_STREQ(system->Name().CStr(), "Mere");
  EXPECT_EQ(*inSystem.color.Value(), 4);
  // A name that matches no present group is appended at the tail.
  EXPECT_STREQ(list.Tail()->Name().CStr(), "N");

  // The read system group has only a colour, so its width (256) and visibility (11) are reported
  // in this order and then removed.
  EXPECT_EQ(dropped, (std::vector<int16_t>{256, 11}));
  EXPECT_EQ(system->Properties().Count(), 1);
  EXPECT_EQ(system->GetProperty(256), nullptr);
  EXPECT_EQ(system->GetProperty(11), nullptr);
  EXPECT_TRUE(inSystem.width.IsOwn());
  EXPECT_EQ(*inSystem.width.Value(), 0.25);
  EXPECT_TRUE(inSystem.visible.IsOwn());
}

TEST_F(GroupTest, GroupListsWriteTheGroupsOfOneSection) {
  GroupList list;
  SetColor(AddGroup(list, "A"), 3);
  Group* marked = AddGroup(list, "B");
  SetColor(marked, 4);
  marked->SetSectionMark(1);
  // Writing section 0 writes only the groups marked 0, so B, marked 1, is left out, and the count
  // covers only A.
  EXPECT_EQ(files_.Written([&](ObjFile& f) { list.Write(f, 0); }), GroupListRecord({GroupRecord("A", 0, 3)}));
  EXPECT_EQ(files_.Written([&](ObjFile& f) {
    list.Write(f, 1);
    f.WriteValue(int16_t{0x7777});  // writing goes on behind the list
  }),
            [] {
              Bytes b = GroupListRecord({GroupRecord("B", 0, 4)});
              b.insert(b.end(), {0x77, 0x77});
              return b;
            }());
}

TEST_F(GroupTest, GroupReferencesResolveInTheFilesGroupList) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  TestShape shape;
  Join(shape, a);
  // A group reference record is a count (2) and then, for each group, a two-byte name length and
  // the name.
  const Bytes record = {0x02, 0x00, 0x01, 0x00, 'A', 0x01, 0x00, 'Z'};

  ObjFile& file = files_.Reading(record);
  file.groups = &list;
  TestShape read;
  read.Groups().Read(file);
  ASSERT_EQ(read.Groups().Count(), 2);
  EXPECT_EQ(read.Groups()[0], a);
  Group* made = read.Groups()[1];
  EXPECT_EQ(list.Tail(), made);  // an unknown name makes an ordinary group
  EXPECT_STREQ(made->Name().CStr(), "Z");
  EXPECT_EQ(made->Id(), 0);
  // Writing the read references gives back exactly the bytes that were read.
  EXPECT_EQ(files_.Written([&](ObjFile& f) { read.Groups().Write(f); }), record);

  // In a file, a count of 0 empties the object's groups; the memory read below keeps them instead.
  ObjFile& empty = files_.Reading({0x00, 0x00});
  empty.groups = &list;
  read.Groups().Read(empty);
  EXPECT_EQ(read.Groups().Count(), 0);
}

TEST_F(GroupTest, DamagedGroupReferencesKeepTheObjectsGroups) {
  GroupList list;
  TestShape shape;
  Join(shape, AddGroup(list, "A"));
  // FE FF is a count of -2; the second record counts 3 references but holds only one. Both throw,
  // and the shape keeps its one group A.
  for (const Bytes& record : {Bytes{0xFE, 0xFF}, Bytes{0x03, 0x00, 0x01, 0x00, 'B'}}) {
    ObjFile& file = files_.Reading(record);
    file.groups = &list;
    EXPECT_THROW(shape.Groups().Read(file), Vexa::EOFException);
    ASSERT_EQ(shape.Groups().Count(), 1);
    EXPECT_EQ(shape.Groups()[0], list.Head());
  }
}

// Keeps every message as "title: text", so the test can compare what the user would be shown.
class RecordingSink : public ModelMessageSink {
 public:
  void Show(const char* title, const char* text) override { shown.push_back(std::string(title) + ": " + text); }
  std::vector<std::string> shown;
};

TEST_F(GroupTest, GroupReferencesInMemoryRecords) {
  GroupList list;
  Group* a = AddGroup(list, "A");
  Group* b = AddGroup(list, "Bb");
  SetColor(b, 4);
  TestShape shape;
  Join(shape, a);
  Join(shape, b);
  std::vector<unsigned char> buffer;
  Vexa::MemoryWriter out(buffer);
  shape.Groups().Store(out);
  // StoreSize predicts the stored length, here 9: two bytes of count, 2+1 for "A" and 2+2 for
  // "Bb".
  EXPECT_EQ(static_cast<int>(buffer.size()), shape.Groups().StoreSize());
  EXPECT_EQ(buffer, (Bytes{0x02, 0x00, 0x01, 0x00, 'A', 0x02, 0x00, 'B', 'b'}));

  TestShape copy;
  Vexa::MemoryReader in(buffer.data(), buffer.size());
  // Names are looked up in the list that is passed in; the copy gets A and B.
  copy.Groups().ReadFromMemory(&list, in);
  ASSERT_EQ(copy.Groups().Count(), 2);
  EXPECT_EQ(copy.Groups()[1], b);

  RecordingSink sink;
  ModelMessageSink* previous = SetModelMessageSink(&sink);
  TestShape orphan;
  Join(orphan, a);
  Vexa::MemoryReader again(buffer.data(), buffer.size());
  // Without a list the read still consumes the whole record, keeps the groups the object has and
  // reports one message through the sink.
  orphan.Groups().ReadFromMemory(nullptr, again);
  EXPECT_EQ(again.Position(), buffer.size());
  EXPECT_EQ(orphan.Groups().Count(), 1);
  EXPECT_EQ(sink.shown, std::vector<std::string>{"Opozorilo: Prišlo je do napake - ne morem prebrati skupin."});

  const unsigned char none[] = {0x00, 0x00};
  Vexa::MemoryReader zero(none, sizeof none);
  orphan.Groups().ReadFromMemory(&list, zero);
  EXPECT_EQ(orphan.Groups().Count(), 1);  // count 0 leaves the groups

  // Value records have the file layout in memory too.
  std::vector<unsigned char> values;
  Vexa::MemoryWriter valueOut(values);
  shape.color.Write(valueOut, shape, 10);
  // In memory, too, the value record is the group reference followed by the value, and its length
  // equals StoreSize.
  EXPECT_EQ(static_cast<int>(values.size()), GrpValue<int16_t>::StoreSize());
  Vexa::MemoryReader valueIn(values.data(), values.size());
  copy.color.Read(valueIn, copy, 10);
  // The copy holds A and B from the read above, so the stored reference 2 resolves to B's colour
  // slot.
  EXPECT_EQ(copy.color.Value(), b->GetProperty(10));

  Vexa::MemoryReader cut(buffer.data(), buffer.size() - 1);
  // One byte short of the stored references makes the memory read throw EOFException.
  EXPECT_THROW(copy.Groups().ReadFromMemory(&list, cut), Vexa::EOFException);
  // The previous sink is put back, so later tests do not report into this local one.
  SetModelMessageSink(previous);
}

}  // namespace
