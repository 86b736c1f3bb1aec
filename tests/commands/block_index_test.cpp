// Blocks search their members through a spatial index: every answer must
// be the one the walk over all members gives, the same object at the same
// distance, ties to the earlier member. A random drawing of every kind of
// object, with a nested block, symbols, hidden, frozen and widening groups,
// goes through random edits: the program's own commands (move, rotate,
// scale, mirror, delete and undo, the display switches) and the model's
// (appends, removals, reordering, changes in place marked as the property
// window marks them, the members of a symbol's block and of the nested
// block). After each edit, searches at random points compare the index's
// answers with a walk written out here: the pick-radius search of the
// snaps and servers, the search without a radius of the picking window,
// and the rubber band's candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "annotation/dimension/dimension_module.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/text_module.h"
#include "commands/nearest_object.h"
#include "commands/object_server.h"
#include "commands/point_server.h"
#include "commands/sel_delete.h"
#include "commands/sel_mirror.h"
#include "commands/sel_move.h"
#include "commands/sel_rotate.h"
#include "commands/sel_scale.h"
#include "model/catalog/method_ids.h"
#include "model/distance_to_segment.h"
#include "model/groups/group.h"
#include "model/properties/pd_list.h"
#include "model/objects/check.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_ids.h"
#include "model/properties/property_list_box.h"
#include "model/properties/text_property.h"
#include "shell/command_group_list.h"
#include "shell/group_removal.h"
#include "shell/palette_lists.h"
#include "tests/annotation/random_objects.h"
#include "tests/commands/commands_fixture.h"

namespace {

// The drawing view's commands (their numbers as in its menus).
constexpr UINT kShowConstructionAids = 603;
constexpr UINT kShowReferencePoints = 604;

// The search over every member in order, as a block without an index
// searches.
DObject* Walk(const DBlock& block, const VPt& p, double& distance, Check* check, Nesting nesting, const Group* page,
              FrozenMembers frozen, double radius) {
  const VirtCoordSystem cs;
  distance = DBL_MAX;
  DObject* best = nullptr;
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (!member->IsVisible() || (member->IsFrozen() && frozen == FrozenMembers::Skip)) continue;
    double d = DBL_MAX;
    DObject* candidate = nullptr;
    if (const DBlock* nested = member->AsBlock(); nested && nesting == Nesting::Recurse) {
      candidate = Walk(*nested, p, d, check, nesting, page, frozen, radius);
    } else {
      if (page && !DBlock::InGroup(*member, page)) continue;
      if (radius < DBL_MAX && !member->MayLieWithin(cs, p, radius)) continue;
      d = check ? check->Distance(*member, p, cs, nullptr) : member->Distance(cs, p);
      candidate = member;
    }
    if (candidate && d < distance) {
      distance = d;
      best = candidate;
    }
  }
  return best;
}

class BlockIndexTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    supervisor.Register(DEllipseDescriptor());
    supervisor.Register(DRefPointDescriptor());
    supervisor.Register(DNodeDescriptor());
    supervisor.Register(DSymbolDescriptor());
    supervisor.Register(DTextDescriptor());
    supervisor.Register(DDimensionDescriptor());
    supervisor.Register(DSrafDescriptor());
    AddDEllipseMethods(*DEllipseDescriptor());
    AddDRefPointMethods(*DRefPointDescriptor());
    AddDNodeMethods(*DNodeDescriptor());
    AddDSymbolMethods(*DSymbolDescriptor());
    AddDTextMethods(*DTextDescriptor());
    AddDDimensionMethods(*DDimensionDescriptor());
    AddDSrafMethods(*DSrafDescriptor());
    doc->switches.snap2GeoPoint = 1;  // every click and move searches too

    symbolBlock_ = doc->masterList.EnsureOwnLibrary().NewBlock("Simbol");
    char font[DText::FontNameSize] = "SIMP_SLO";
    random_ = std::make_unique<RandomObjects>(63, VPt(200, 100), symbolBlock_, ObtainFontElement(font));
    // The symbol's block: small objects around its base point, no symbol.
    // Later parts come farther out, so that they change where symbols lie.
    RandomObjects parts(7, VPt(8, 8), nullptr, ObtainFontElement(font));
    for (int i = 0; i < 8; ++i) symbolBlock_->Add(parts.Make(static_cast<RandomObjects::Kind>(i % 5)));
    farParts_ = std::make_unique<RandomObjects>(8, VPt(40, 40), nullptr, ObtainFontElement(font));

    hidden_ = NewGroup<char>("Skrita", prop::Visible.id, 0);
    frozen_ = NewGroup<char>("Zamrznjena", prop::GroupFrozen.id, 1);
    wide_ = NewGroup<double>("Debela", prop::LineWidth.id, 0.5);
    page_ = NewGroup<char>("Stran", 0, 0);
    edited_ = NewGroup<char>("Urejana", 0, 0);
    // The nested block starts in a corner of the sheet; the objects added
    // to it later come from all over.
    nested_ = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
    RandomObjects corner(9, VPt(6, 6), symbolBlock_, ObtainFontElement(font));
    for (int i = 0; i < 25; ++i) nested_->Add(corner.Make());
    for (int i = 0; i < 230; ++i) {
      AddRandom(sheet);
      if (i % 50 == 0) AddOverlappingStrokes(sheet, random_->Point());
    }

    Open(401, 201);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    stencils.rotate = new SelRotateStencil(CM_ROTATE_SELECTION, "Zasuk");
    stencils.mirror = new SelMirrorStencil(CM_MIRROR_SELECTION, "Zrcaljenje");
    stencils.scale = new SelScaleStencil(CM_SCALE_SELECTION, "Povečava");
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists_.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists_;
  }
  void TearDown() override {
    lists_.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
    CommandsTest::TearDown();
  }

  template <class T>
  Group* NewGroup(const char* name, int16_t propertyId, T value) {
    auto* group = new Group(name, 0);
    if (propertyId != 0) {
      auto* stored = static_cast<T*>(GroupPDList().Find(propertyId)->NewValue());
      *stored = value;
      group->SetProperty(propertyId, stored, true);
    }
    doc->groups.Append(group);
    return group;
  }
  template <class T>
  static void SetGroupValue(Group* group, int16_t propertyId, T value) {
    *static_cast<T*>(group->GetProperty(propertyId)) = value;
  }

  // A random object, now and then in one of the groups.
  DObject* AddRandom(DBlock* into) {
    DObject* object = into->Add(random_->Make());
    switch (random_->Below(12)) {
      case 0:
        object->Groups().Append(hidden_);
        object->visibility.Follow(hidden_->GetProperty(prop::Visible.id));
        break;
      case 1:
        object->Groups().Append(frozen_);
        object->UpdateFrozen();
        into->UpdateFrozen();
        break;
      case 2:
        if (auto* line = dynamic_cast<DCommonLine*>(object)) {
          line->Groups().Append(wide_);
          line->width.Follow(wide_->GetProperty(prop::LineWidth.id));
        }
        break;
      case 3:
      case 4:
        object->Groups().Append(page_);
        break;
      default:
        break;
    }
    return object;
  }

  // Wide arcs of all sizes that end near the spot, some with their lines to
  // the centre or their chords: inside them a search measures below zero.
  void AddOverlappingStrokes(DBlock* into, const VPt& spot) {
    for (int i = 3 + random_->Below(4); i > 0; --i) {
      auto arc = std::make_unique<DCircle>();
      arc->radius = random_->Uniform(1, 40);
      const Angle end = Angle(random_->Uniform(0, 360), true);
      arc->centre = spot + VPt(random_->Uniform(-1, 1), random_->Uniform(-1, 1)) -
                    VPt(arc->radius * end.Cos(), arc->radius * end.Sin());
      arc->start = Angle(end.Degrees() - random_->Uniform(20, 300), true);
      arc->start.Normalize();
      arc->end = end;
      arc->end.Normalize();
      arc->cutOut = static_cast<char>(random_->Below(4));
      arc->chord = static_cast<char>(random_->Below(2));
      arc->width.SetOwn(random_->Uniform(2, 6));
      touched_.push_back(into->Add(std::move(arc)));
    }
    strokeSpots_.push_back(spot);
  }

  DObject* RandomMember(const DBlock& block) {
    if (block.Count() == 0) return nullptr;
    DObject* member = block.First();
    for (int i = random_->Below(block.Count()); i > 0; --i) member = member->Next();
    return member;
  }
  // A point of the sheet, or one near the box of an object that the last
  // edit touched or of a member.
  VPt SearchPoint() {
    if (random_->Below(4) == 0) return VPt(random_->Uniform(-10, 210), random_->Uniform(-10, 110));
    if (random_->Below(3) == 0) {
      const VPt& spot = strokeSpots_[random_->Below(strokeSpots_.size())];
      return spot + VPt(random_->Uniform(-3, 3), random_->Uniform(-3, 3));
    }
    const DObject* member = !touched_.empty() && random_->Below(3) > 0 ? touched_[random_->Below(touched_.size())]
                                                                        : RandomMember(*sheet);
    const BoundingBox box = member ? member->GetBoundingRect(VirtCoordSystem()) : BoundingBox();
    if (!std::isfinite(box.min.x) || std::fabs(box.min.x) > 1e6 || box.min.x > box.max.x) return random_->Point();
    return VPt(random_->Uniform(box.min.x - 1, box.max.x + 1), random_->Uniform(box.min.y - 1, box.max.y + 1));
  }

  void Command(UINT id) {
    view->HandleMessage(WM_COMMAND, id, 0);
    platform::ProcessPendingMessages();
  }
  bool Running() const {
    for (CommandGroupList* list = lists_.Head(); list; list = list->Next())
      for (CommandGroup* group = list->Head(); group; group = group->Next())
        if (group->RunningCommand()) return true;
    return false;
  }
  void AnswerParams(std::initializer_list<std::string> texts) {
    for (CommandGroupList* list = lists_.Head(); list; list = list->Next()) {
      for (CommandGroup* group = list->Head(); group; group = group->Next()) {
        auto* modifier = dynamic_cast<SelModifier*>(group->RunningCommand());
        auto* frame =
            modifier ? dynamic_cast<PropertyFrame*>(owl::TWindow::FromHandle(modifier->ParamsFrame())) : nullptr;
        if (!frame) continue;
        int16_t id = 1;
        for (const std::string& text : texts) {
          auto* row = static_cast<TextProperty*>(frame->ListBox()->List()->Find(id++));
          row->SetText(text.c_str());
          row->SetModified(true);
        }
        frame->ListBox()->CloseWithOk();
        platform::ProcessPendingMessages();
        return;
      }
    }
  }
  // A few live members of the sheet, marked as the user marks them.
  void MarkSome() {
    view->marked.Flush();
    for (int i = 1 + random_->Below(4); i > 0; --i) {
      // The nested block stays itself: a move would put its copy in its place.
      DObject* member = RandomMember(*sheet);
      if (member && member != nested_ && member->IsLive() && !view->marked.Contains(member))
        view->marked.Append(member);
    }
  }
  POINT RandomClientPoint() { return At(random_->Point()); }
  // Ends a modifier left waiting; what it made is the selection.
  void EndCommand() {
    if (Running()) lists_.QuitAll();
    platform::ProcessPendingMessages();
    view->marked.ForEach([&](DObject* object) { touched_.push_back(object); });
  }
  // Every member of the sheet and the nested block that passes the test.
  template <class Test>
  void TouchMembers(Test test) {
    for (DObject* m = sheet->First(); m; m = m->Next())
      if (test(*m)) touched_.push_back(m);
    for (DObject* m = nested_->First(); m; m = m->Next())
      if (test(*m)) touched_.push_back(m);
  }

  // One random edit; its name for the messages. The objects it changed
  // or made are touched_.
  std::string Edit() {
    touched_.clear();
    switch (random_->Below(17)) {
      case 0:
        for (int i = 1 + random_->Below(6); i > 0; --i) touched_.push_back(AddRandom(sheet));
        return "appended";
      case 1:
        if (DObject* member = RandomMember(*sheet); member && member != nested_ && !member->IsMarked())
          sheet->Remove(member);
        return "removed";
      case 2:
        if (DObject* member = RandomMember(*sheet)) {
          sheet->InsertAfter(RandomMember(*sheet), member);
          touched_.push_back(member);
        }
        return "reordered";
      case 3:
        MarkSome();
        Command(CM_MOVE_SELECTION);
        Click(RandomClientPoint());
        Move(RandomClientPoint());
        Click(RandomClientPoint());
        EndCommand();
        return "moved";
      case 4:
        MarkSome();
        Command(CM_ROTATE_SELECTION);
        AnswerParams({std::to_string(random_->Below(360))});
        Click(RandomClientPoint());
        EndCommand();
        return "rotated";
      case 5:
        MarkSome();
        Command(CM_SCALE_SELECTION);
        AnswerParams({"1,5", random_->Below(2) ? "-0,5" : "2"});
        Click(RandomClientPoint());
        EndCommand();
        return "scaled";
      case 6: {
        MarkSome();
        const DLine* axis = nullptr;
        for (const DObject* m = sheet->First(); m && !axis; m = m->Next())
          if (const auto* line = dynamic_cast<const DLine*>(m); line && line->IsVisible() && !line->IsFrozen())
            axis = line;
        Command(CM_MIRROR_SELECTION);
        if (axis) Click(At((axis->t1 + axis->t2) / 2));
        EndCommand();
        return "mirrored";
      }
      case 7:
        MarkSome();
        Command(CM_DELETE_SELECTION);
        return "deleted";
      case 8:
        Command(kUndoDelete);
        return "undone";
      case 9:
      case 14:
        if (DObject* member = RandomMember(random_->Below(3) ? *sheet : *nested_)) {
          // As the property window changes an object in place, then marks
          // the drawing modified; or as a command that tells the block.
          VirtCoordSystem shift;
          shift.offset = VPt(random_->Uniform(-150, 150), random_->Uniform(-80, 80));
          view->CallMethod(method::Transform, member, &shift);
          touched_.push_back(member);
          if (random_->Below(2) == 0) {
            doc->SetDirty();
            return "changed in place";
          }
          member->Owner()->MemberChanged(member);
          doc->SetDirtyShapesTold();
        }
        return "changed in place, the block told";
      case 10:
        // Showing and freezing move nothing: the indexes stay.
        SetGroupValue<char>(hidden_, prop::Visible.id, static_cast<char>(random_->Below(2)));
        SetGroupValue<char>(frozen_, prop::GroupFrozen.id, static_cast<char>(random_->Below(2)));
        for (DObject* m = sheet->First(); m; m = m->Next()) m->UpdateFrozen();
        for (DObject* m = nested_->First(); m; m = m->Next()) m->UpdateFrozen();
        if (random_->Below(2) == 0) {
          doc->SetDirtyShapesTold();
          TouchMembers([&](const DObject& m) { return m.Groups().Contains(hidden_) || m.Groups().Contains(frozen_); });
          return "group visibility";
        }
        SetGroupValue<double>(wide_, prop::LineWidth.id, random_->Uniform(0, 4));
        doc->SetDirty();
        TouchMembers([&](const DObject& m) { return m.Groups().Contains(wide_); });
        return "group values";
      case 11:
        // The symbols' block changes under the symbols, nothing marked.
        if (random_->Below(2) == 0 || symbolBlock_->Count() < 3) {
          symbolBlock_->Add(farParts_->Make(static_cast<RandomObjects::Kind>(random_->Below(5))));
        } else {
          symbolBlock_->Remove(symbolBlock_->First());
        }
        TouchMembers([](const DObject& m) { return dynamic_cast<const DSymbol*>(&m) != nullptr; });
        return "symbol block";
      case 12:
        if (random_->Below(2) == 0 || nested_->Count() < 3) {
          touched_.push_back(AddRandom(nested_));
        } else {
          nested_->Remove(RandomMember(*nested_));
        }
        touched_.push_back(nested_);
        return "nested block";
      case 13:
        Command(random_->Below(2) ? kShowReferencePoints : kShowConstructionAids);
        return "display switch";
      case 15:
        AddOverlappingStrokes(random_->Below(3) ? sheet : nested_, random_->Point());
        return "wide strokes";
      case 16: {
        // A cell editor of the groups window makes a width for the group's
        // empty cell; wide members join the group and follow it, told to
        // their blocks as the property pop-up tells them; the index is
        // built over them (a change nobody reports); then the editor is
        // cancelled and the followers take their own widths back.
        const int16_t id = prop::LineWidth.id;
        auto* made = static_cast<double*>(GroupPDList().Find(id)->NewValue());
        *made = random_->Uniform(0, 1);
        edited_->SetProperty(id, made, true);
        for (int i = 0; i < 40; ++i) {
          DObject* member = RandomMember(random_->Below(3) ? *sheet : *nested_);
          auto* line = dynamic_cast<DCommonLine*>(member);
          if (!line || (!dynamic_cast<DCircle*>(line) && !dynamic_cast<DEllipse*>(line))) continue;
          if (!line->Groups().Contains(edited_)) line->Groups().Append(edited_);
          if (line->width.IsOwn()) line->width.SetOwn(random_->Uniform(2, 8));
          line->width.Follow(made);
          line->Owner()->MemberChanged(line);
          touched_.push_back(line);
        }
        doc->SetDirty();
        CompareSearches("a width made for an editor");
        DropDocumentGroupValue(*doc, *edited_, id);
        return "a width made for an editor, cancelled";
      }
    }
    return "nothing";
  }

  // Searches at random points, each against the walk.
  void CompareSearches(const std::string& after) {
    CheckMethod endPoints(*view->GetSupervisor(), method::EndPoint);
    CheckList lines{typeid(DLine), typeid(DRefPoint)};
    Check* checks[] = {nullptr, &endPoints, &lines};
    for (int q = 0; q < 25; ++q) {
      const VPt p = SearchPoint();
      const std::string where = after + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
      view->pageFilter = random_->Below(4) == 0 ? page_ : nullptr;
      Check* check = checks[q % 3];
      const FrozenMembers frozen = q % 2 ? FrozenMembers::Include : FrozenMembers::Skip;
      // The snaps' and servers' search within the pick radius.
      double got = 0;
      const DObject* found = FindNearestWithin(*view, p, check, frozen, &got);
      const double radius = PickRadiusPixels / view->scale * (1.0 + 1e-6);
      double walked = 0;
      const DObject* expected = Walk(*sheet, p, walked, check, Nesting::Recurse, view->pageFilter, frozen, radius);
      if (!expected || !WithinPickRadius(*view, walked)) expected = nullptr;
      ASSERT_EQ(found, expected) << where;
      if (found) {
        ASSERT_EQ(got, walked) << where;
        ++found_;
      }
      // The picking window's search, without a radius.
      const Nesting nesting = q % 4 < 2 ? Nesting::Members : Nesting::Recurse;
      found = sheet->FindNearest(VirtCoordSystem(), p, got, nullptr, nesting, view->pageFilter, frozen);
      expected = Walk(*sheet, p, walked, nullptr, nesting, view->pageFilter, frozen, DBL_MAX);
      ASSERT_EQ(found, expected) << where << " without a radius";
      ASSERT_EQ(got, walked) << where << " without a radius";
      ++searches_;
    }
    // The rubber band: the members whose box lies in the area; and the
    // close-up's candidates, small areas where the last edit changed
    // something: every member whose box meets the area is among them.
    for (int q = 0; q < 10; ++q) {
      VPt a = random_->Point(), b = a + VPt(random_->Uniform(1, 80), random_->Uniform(1, 50));
      if (q >= 5 && !touched_.empty()) {
        const BoundingBox box = touched_[random_->Below(touched_.size())]->GetBoundingRect(VirtCoordSystem());
        if (!(std::fabs(box.min.x) < 1e6 && std::fabs(box.max.y) < 1e6 && box.min.x <= box.max.x)) continue;
        a = VPt(random_->Uniform(box.min.x, box.max.x), random_->Uniform(box.min.y, box.max.y));
        b = a + VPt(0.2, 0.2);
      }
      const BoundingBox area(a, b);
      const VirtCoordSystem cs;
      std::vector<DObject*> inside, expected, visited;
      sheet->ForEachMayMeet(cs, area, [&](DObject& m) {
        visited.push_back(&m);
        if (m.IsInRect(cs, area)) inside.push_back(&m);
      });
      for (DObject* m = sheet->First(); m; m = m->Next()) {
        if (m->IsInRect(cs, area)) expected.push_back(m);
        if (m->GetBoundingRect(cs).Meets(area)) {
          ASSERT_NE(std::find(visited.begin(), visited.end(), m), visited.end())
              << after << ": the area " << a.x << "," << a.y << " meets a member left out";
        }
      }
      ASSERT_EQ(inside, expected) << after << ": the band " << a.x << "," << a.y;
    }
  }

  MCommandGroupList lists_;
  std::unique_ptr<RandomObjects> random_;
  std::unique_ptr<RandomObjects> farParts_;  // for the symbols' block
  XBlock* symbolBlock_ = nullptr;
  DBlock* nested_ = nullptr;
  Group *hidden_ = nullptr, *frozen_ = nullptr, *wide_ = nullptr, *page_ = nullptr, *edited_ = nullptr;
  std::vector<const DObject*> touched_;
  std::vector<VPt> strokeSpots_;  // where wide strokes overlap
  int searches_ = 0, found_ = 0;
};

TEST_F(BlockIndexTest, EverySearchFindsWhatTheWalkFindsAfterRandomEdits) {
  CompareSearches("the drawing as made");
  for (int round = 0; round < 80; ++round) {
    const std::string edit = Edit();
    CompareSearches("round " + std::to_string(round) + ", " + edit);
    if (HasFatalFailure()) return;
  }
  // Searches that find something and searches that do not both occur.
  EXPECT_GT(found_, searches_ / 10);
  EXPECT_LT(found_, searches_);
}

}  // namespace

// Each change that the index cannot see in its own block's list reaches
// it: a search at a spot that was empty, whose answer came from the index,
// finds what the change put there.
class IndexUpkeepTest : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    supervisor.Register(DSymbolDescriptor());
    // Short ticks every 10 mm, but none within 15 mm of a spot.
    for (int x = 0; x <= 200; x += 10) {
      for (int y = 0; y <= 100; y += 10) {
        bool clear = true;
        for (const VPt& spot : kSpots) clear = clear && VPt(x, y).Distance(spot) > 15;
        if (clear) AddLine(VPt(x, y), VPt(x + 1, y));
      }
    }
  }

  // What a search within 8 mm of the spot finds; the walk agrees.
  const DObject* FoundAt(const VPt& spot) {
    double distance = 0, walked = 0;
    const DObject* found = sheet->FindNearest(VirtCoordSystem(), spot, distance, nullptr, Nesting::Recurse, nullptr,
                                              FrozenMembers::Include, 8.0);
    EXPECT_EQ(found, Walk(*sheet, spot, walked, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Include, 8.0));
    return found;
  }

  static constexpr VPt kSpots[] = {VPt(35, 35), VPt(75, 65), VPt(115, 35), VPt(155, 65), VPt(185, 25), VPt(35, 80)};
};

TEST_F(IndexUpkeepTest, ASearchFindsWhatEachChangePutAtAnEmptySpot) {
  // A block in a corner, and a symbol of a block of the drawing's own.
  auto* nested = static_cast<DBlock*>(sheet->Add(std::make_unique<DBlock>()));
  nested->Add(std::make_unique<DLine>(VPt(1, 1), VPt(2, 1)));
  XBlock* placed = doc->masterList.EnsureOwnLibrary().NewBlock("Simbol");
  placed->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
  auto* symbol = static_cast<DSymbol*>(sheet->Add(std::make_unique<DSymbol>()));
  symbol->SetBlock(placed);
  symbol->position = VPt(3, 95);
  // An arc whose end lies 10.9 mm below the last spot and whose circle
  // ends 10 mm below it: found only once its line is wider than 3.8 mm.
  Group* wide = new Group("Debela", 0);
  auto* width = static_cast<double*>(GroupPDList().Find(prop::LineWidth.id)->NewValue());
  *width = 0;
  wide->SetProperty(prop::LineWidth.id, width, true);
  doc->groups.Append(wide);
  auto* arc = static_cast<DCircle*>(sheet->Add(std::make_unique<DCircle>()));
  arc->centre = kSpots[4] - VPt(0, 30);
  arc->radius = 20;
  arc->end = Angle(80, true);
  arc->Groups().Append(wide);
  arc->width.Follow(wide->GetProperty(prop::LineWidth.id));
  // Fifteen lower halves on its circle share its leaf of the index, whose
  // box then stays the circle's own.
  for (int i = 0; i < 15; ++i) {
    auto* half = static_cast<DCircle*>(sheet->Add(std::make_unique<DCircle>()));
    half->centre = arc->centre;
    half->radius = arc->radius;
    half->start = Angle(200, true);
    half->end = Angle(340, true);
  }
  DLine* tick = static_cast<DLine*>(sheet->First());
  // A small circle far above the last spot, with fifteen twins that fill
  // its leaf of the index, whose box then stays far from the spot.
  DCircle* ring = nullptr;
  for (int i = 0; i < 16; ++i) {
    ring = static_cast<DCircle*>(sheet->Add(std::make_unique<DCircle>()));
    ring->centre = kSpots[5] + VPt(0, 1000);
    ring->radius = 2;
  }

  const struct {
    const char* change;
    std::function<const DObject*()> make;
  } cases[] = {
      {"an appended line", [&] { return sheet->Add(std::make_unique<DLine>(kSpots[0], kSpots[0] + VPt(1, 1))); }},
      {"a line moved in place, the drawing marked modified",
       [&] {
         VirtCoordSystem shift;
         shift.offset = kSpots[1] - tick->t1;
         view->CallMethod(method::Transform, tick, &shift);
         doc->SetDirty();
         return tick;
       }},
      {"a line added to the nested block",
       [&] { return nested->Add(std::make_unique<DLine>(kSpots[2], kSpots[2] + VPt(0, 1))); }},
      {"a line added to the symbol's block",
       [&] {
         placed->Add(std::make_unique<DLine>(kSpots[3] - symbol->position, kSpots[3] - symbol->position + VPt(1, 0)));
         return symbol;
       }},
      {"a group's line width, the drawing marked modified",
       [&] {
         *width = 6;
         doc->SetDirty();
         return arc;
       }},
      {"a circle's radius written by the properties pop-up",
       [&]() -> const DObject* {
         view->marked.Flush();
         view->marked.Append(ring);
         view->HandleMessage(WM_COMMAND, CM_PROPERTIES, 0);
         PropertyList* rows = view->OpenPopupList();
         auto* radius = rows ? static_cast<TextProperty*>(rows->Find(prop::Radius.id)) : nullptr;
         if (!radius) return nullptr;
         radius->SetText("1000");
         radius->SetModified(true);
         for (owl::TWindow* child : view->GetChildren())
           if (auto* frame = dynamic_cast<PropertyFrame*>(child)) frame->ListBox()->CloseWithOk();
         platform::ProcessPendingMessages();
         view->marked.Flush();
         return ring;
       }},
  };
  Open();
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (const VPt& spot : kSpots) ASSERT_EQ(FoundAt(spot), nullptr) << cases[i].change << ": the spots are empty first";
    const DObject* made = cases[i].make();
    EXPECT_EQ(FoundAt(kSpots[i]), made) << cases[i].change;
    // Back out of the spot for the next case.
    if (i == 0) sheet->Remove(const_cast<DObject*>(made));
    if (i == 1) tick->t1 = tick->t2 = VPt(-50, -50), doc->SetDirty();
    if (i == 2) nested->Remove(const_cast<DObject*>(made));
    if (i == 3) placed->Remove(placed->Members().Tail());
    if (i == 4) *width = 0, doc->SetDirty();
  }
}

// Inside a wide stroke an object measures below zero: from the stroke's
// edge. Two wide arcs whose end caps overlap, in leaves of the index of
// their own, and a point inside both, nearer the end of one: every search
// through the user's inputs takes the deeper one, as the walk does.
class OverlappingWideStrokes : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    OpenWithReceiver();
    PointServerStencil::ResetDefault();
  }
  void TearDown() override {
    platform::ProcessPendingMessages();
    PointServerStencil::ResetDefault();
    CommandsTest::TearDown();
  }
  // A 4 mm wide quarter of a circle.
  DCircle* AddWideArc(VPt centre, double radius, double from, double to) {
    DCircle* arc = AddCircle(centre, radius);
    arc->start = Angle(from, true);
    arc->end = Angle(to, true);
    arc->width.SetOwn(4.0);
    return arc;
  }
  // Lines all over the sheet, none within 30 mm of the spot, that put the
  // two arcs into leaves of the index of their own.
  void AddFillers(const VPt& spot) {
    for (int i = 0; i < 96; ++i) {
      const VPt at(5 + (i * 37) % 190, 5 + (i * 53) % 90);
      const double length = i % 2 ? 44 : 14;
      const VPt to = at + VPt(length * 0.6, length * 0.8);
      if (DistanceToSegment(at, to, spot) > 30) AddLine(at, to);
    }
  }
};

TEST_F(OverlappingWideStrokes, EverySearchInsideBothTakesTheDeeperAsTheWalkDoes) {
  // The point is a pixel's; the end of the deeper arc lies 1 mm from it,
  // the other's 1.5 mm: 1 mm and 0.5 mm inside their 2 mm half widths.
  // Which of the two leaves the search meets first depends on where the
  // arcs lie and how large they are: each case takes both orders.
  for (const VPt& near : {VPt(60, 30), VPt(40, 75)}) {
    for (const bool deeperIsLarger : {true, false}) {
      SCOPED_TRACE(testing::Message() << "near " << near.x << "," << near.y << ", the deeper arc "
                                      << (deeperIsLarger ? "the larger" : "the smaller"));
      while (sheet->First()) sheet->Remove(sheet->First());
      const POINT pixel = At(near);
      const VPt spot = World(pixel);
      const double deep = deeperIsLarger ? 20 : 6, shallow = deeperIsLarger ? 6 : 20;
      // Below the spot, ending 1 mm right of it at 90 degrees; above it,
      // starting 1.5 mm right of it at 270 degrees.
      DCircle* deeper = AddWideArc(spot + VPt(1, -deep), deep, 0, 90);
      DCircle* other = AddWideArc(spot + VPt(1.5, shallow), shallow, 270, 360);
      AddFillers(spot);
      // The index is built over the drawing as it stands, as over a drawing
      // just opened.
      doc->SetDirty();
      ASSERT_LT(deeper->Distance(VirtCoordSystem(), spot), other->Distance(VirtCoordSystem(), spot));
      ASSERT_LT(other->Distance(VirtCoordSystem(), spot), 0.0);

      // The picking window: a click marks the deeper arc.
      view->marked.Flush();
      Click(pixel);
      EXPECT_TRUE(deeper->IsMarked());
      EXPECT_FALSE(other->IsMarked());
      view->marked.Flush();

      // An object server picks it.
      DObject* picked = nullptr;
      VPt pick;
      auto* server = new OSMethod(receiver, view.get(), &picked, &pick, method::EndPoint);
      Click(pixel);
      EXPECT_EQ(picked, deeper);
      CloseIfOpen(server);

      // The end-point snap takes its end.
      VPt snapped(-1, -1);
      receiver->reports.clear();
      PointServerStencil::ById(snap_mode::EndPoint)->CreateServer(receiver, view.get(), &snapped, nullptr, nullptr);
      platform::ProcessPendingMessages();
      Click(pixel);
      EXPECT_EQ(receiver->Last(), UM_PS_ACCEPTED);
      EXPECT_NEAR(snapped.x, spot.x + 1, 1e-9);
      EXPECT_NEAR(snapped.y, spot.y, 1e-9);
    }
  }
}
