/*
 * Tests the group and kind choosers and the Slovenian order they sort by. One test calls
 * cp1250::CompareNoCase directly. The Choosers fixture adds four groups and opens a view, then
 * shows an ObjGroupDialog without its modal loop, so tests can drive its two lists with simulated
 * clicks and keys and read back their contents. Other tests check that the dialog moves in from
 * the screen's right or bottom edge, that AllElemDialog leaves out the default object, and that a
 * GroupListProperty merged over two lines applies an edited list to each line as a change.
 */
#include <string>
#include <vector>

#include "dialogs/all_elem_dialog.h"
#include "dialogs/group_list_property.h"
#include "dialogs/obj_group_dialog.h"
#include "document/default_object.h"
#include "model/groups/group_list.h"
#include "model/objects/group_membership.h"
#include "platform/win/charcase.h"
#include "shell/program_messages.h"
#include "tests/dialogs/groups_fixture.h"

namespace groups_test {
namespace {

TEST(SlovenianOrder, CaronLettersFollowTheirPlainOnesWithoutRegardToCase) {
  // Each entry must compare below the next: C sorts before Č whatever follows, so "Cesta" <
  // "čebula", and the case is ignored, so "Žaba" < "ŽAGA" because B sorts before G.
  const char* sorted[] = {"Cesta", "čebula", "Čevelj", "Delo", "sova", "Šola", "zebra", "Žaba", "ŽAGA"};
  for (size_t i = 0; i + 1 < std::size(sorted); ++i)
    EXPECT_LT(cp1250::CompareNoCase(sorted[i], sorted[i + 1]), 0) << sorted[i] << " < " << sorted[i + 1];
  EXPECT_EQ(cp1250::CompareNoCase("ČEBULA", "čebula"), 0);
  // A prefix sorts before the longer name.
  EXPECT_LT(cp1250::CompareNoCase("Dom", "Domovi"), 0);
}

class Choosers : public GroupsWindowTest {
 protected:
  void SetUp() override {
    GroupsWindowTest::SetUp();
    // The tests rely on these indices: groups[0] is Delo, [1] cesta, [2] Čebula, [3] Avto.
    for (const char* name : {"Delo", "cesta", "Čebula", "Avto"}) groups.push_back(AddGroup(name));
    Open(400, 200);
  }
  // A chooser shown without its modal loop, driven like a user would.
  std::unique_ptr<ObjGroupDialog> Show(ArrayPGroup& result, POINT at = {10, 10}) {
    // The zero-size rectangle only gives the place for the dialog; result and the document's
    // groups are passed by pointer, so they must outlive the dialog.
    auto dialog = std::make_unique<ObjGroupDialog>(view.get(), owl::TRect(at.x, at.y, at.x, at.y), &result,
                                                   &doc->groups, nullptr);
    EXPECT_TRUE(dialog->Create());
    // Messages sent during creation are handled before a test reads the lists.
    platform::ProcessPendingMessages();
    return dialog;
  }
  static std::vector<std::string> Names(ODLB& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
      names.emplace_back(static_cast<GroupODItem*>(list.ItemAt(i))->GetGroup()->Name().CStr());
    return names;
  }
  void DoubleClickRow(ODLB& list, int row) {
    RECT item{};
    list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // A point just inside the row's top-left corner.
    const POINT p{item.left + 3, item.top + 2};
    // The double click follows a click and the release ends it, so the list sees the sequence a
    // real mouse gives.
    Click(list.GetHandle(), p);
    sim::MouseDoubleClick(list.GetHandle(), p, sim::Button::Left);
    sim::MouseRelease(list.GetHandle(), p, sim::Button::Left);
    platform::ProcessPendingMessages();
  }
  void CtrlKey(HWND hwnd, const char* key) {
    // Control is held around the key and released last.
    sim::KeyPress(hwnd, "Control");
    sim::KeyPress(hwnd, key);
    sim::KeyRelease(hwnd, key);
    sim::KeyRelease(hwnd, "Control");
    platform::ProcessPendingMessages();
  }
  std::vector<Group*> groups;
};

TEST_F(Choosers, ChosenGroupsStayLeftAndTheOthersAreSortedInSlovenianOrder) {
  ArrayPGroup result;
  result.Append(groups[0]);  // Delo
  auto dialog = Show(result);
  EXPECT_EQ(Names(dialog->ChosenList()), (std::vector<std::string>{"Delo"}));
  // Delo, already chosen, is missing from this list, and lowercase "cesta" falls between Avto and
  // Čebula, so case plays no part.
  EXPECT_EQ(Names(dialog->AllList()), (std::vector<std::string>{"Avto", "cesta", "Čebula"}));
  dialog->CloseWindow(IDCANCEL);
  platform::ProcessPendingMessages();
  ASSERT_EQ(result.Count(), 1) << "cancelling leaves the result";
}

TEST_F(Choosers, DoubleClicksMoveEntriesAndCtrlArrowsReorderTheChosenOnes) {
  ArrayPGroup result;
  auto dialog = Show(result);
  // The list starts as Avto, cesta, Čebula, Delo; after Čebula leaves, row 0 is still Avto.
  DoubleClickRow(dialog->AllList(), 2);  // Čebula
  DoubleClickRow(dialog->AllList(), 0);  // Avto
  EXPECT_EQ(Names(dialog->ChosenList()), (std::vector<std::string>{"Čebula", "Avto"}));
  EXPECT_EQ(Names(dialog->AllList()), (std::vector<std::string>{"cesta", "Delo"}));
  // Avto goes up, and once more at the top changes nothing.
  RECT second{};
  dialog->ChosenList().SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  // Avto, row 1 of the chosen list, is selected first so that Ctrl+Up moves it.
  Click(dialog->ChosenList().GetHandle(), {second.left + 3, second.top + 2});
  CtrlKey(dialog->ChosenList().GetHandle(), "Ctrl+Up");
  CtrlKey(dialog->ChosenList().GetHandle(), "Ctrl+Up");
  EXPECT_EQ(Names(dialog->ChosenList()), (std::vector<std::string>{"Avto", "Čebula"}));
  // Back to the right list: it sorts itself again.
  DoubleClickRow(dialog->ChosenList(), 1);
  EXPECT_EQ(Names(dialog->AllList()), (std::vector<std::string>{"cesta", "Čebula", "Delo"}));
  // OK writes the chosen list into result: only Avto, groups[3].
  dialog->SendMessage(WM_COMMAND, IDOK, 0);
  platform::ProcessPendingMessages();
  ASSERT_EQ(result.Count(), 1);
  EXPECT_EQ(result[0], groups[3]);
}

TEST_F(Choosers, NearTheScreensRightOrBottomEdgeTheChooserMovesIn) {
  const int right = GetSystemMetrics(SM_CXFULLSCREEN);
  const int bottom = GetSystemMetrics(SM_CYFULLSCREEN);
  const struct {
    POINT at;
    bool shiftX, shiftY;
  } cases[] = {{{0, 0}, false, false}, {{right - 5, 10}, true, false}, {{10, bottom - 5}, false, true}};
  for (const auto& c : cases) {
    ArrayPGroup result;
    auto dialog = Show(result, c.at);
    RECT rect{};
    GetWindowRect(dialog->GetHandle(), &rect);
    EXPECT_LE(rect.right, right);
    EXPECT_LE(rect.bottom, bottom);
    // The dialog's corner matches the asked point exactly when no shift is expected.
    EXPECT_EQ(rect.left == c.at.x, !c.shiftX) << c.at.x;
    EXPECT_EQ(rect.top == c.at.y, !c.shiftY) << c.at.y;
    dialog->CloseWindow(IDCANCEL);
    platform::ProcessPendingMessages();
  }
}

TEST_F(Choosers, TheKindChooserNeverOffersTheDefaultObject) {
  ObjectDescriptorArray descriptors;
  descriptors.Add(PtrObjectDescriptor{typeid(DLine), DLineDescriptor()});
  DefaultObjectPD defaults;
  // The default object's descriptor sits in the array next to the line's, yet the list shows a
  // single entry.
  descriptors.Add(PtrObjectDescriptor{typeid(DefaultObject), &defaults});
  AllElemDialog::Result result;
  AllElemDialog dialog(view.get(), owl::TRect(0, 0, 0, 0), &result, &descriptors, nullptr);
  ASSERT_TRUE(dialog.Create());
  ASSERT_EQ(dialog.AllList().GetCount(), 1);
  EXPECT_EQ(static_cast<ElemODItem*>(dialog.AllList().ItemAt(0))->Descriptor(), DLineDescriptor());
  // Row 0 is moved to the chosen side before OK writes the result.
  dialog.AllList().SetSel(0, true);
  dialog.SendMessage(WM_COMMAND, SelectDialog::ChooseId, 0);
  dialog.SendMessage(WM_COMMAND, IDOK, 0);
  platform::ProcessPendingMessages();
  EXPECT_EQ(result, AllElemDialog::Result{DLineDescriptor()});
}

// The groups row over two objects: it shows what they share, and applies
// only what the user changed to each.
TEST_F(Choosers, TheGroupRowAppliesTheUsersChangeAsADifference) {
  Group* a = groups[0];
  Group* b = groups[1];
  Group* c = groups[2];
  Group* d = groups[3];
  // The assertion below shows that once lines[1] joins b, its color reads b's property 10.
  b->SetProperty(10, new int16_t(4), true);
  lines[0]->AddToGroup(typeid(DLine), a, &supervisor);
  lines[0]->AddToGroup(typeid(DLine), b, &supervisor);
  lines[1]->AddToGroup(typeid(DLine), b, &supervisor);
  lines[1]->AddToGroup(typeid(DLine), c, &supervisor);
  ASSERT_EQ(lines[1]->color.Value(), b->GetProperty(10));
  // The row starts from lines[0]'s groups {Delo, cesta}; merging lines[1]'s {cesta, Čebula} leaves
  // what they share, cesta.
  GroupListProperty row(5, "Skupine", &lines[0]->Groups(), lines[0], PropertyBox::kOwnCopy);
  row.GetValuePtr();
  row.Merge(&lines[1]->Groups(), lines[1]);
  char text[64];
  row.GetText(text, sizeof text);
  EXPECT_STREQ(text, "cesta") << "only the shared group";
  // The user takes b out and adds d.
  row.Value().Flush();
  row.Value().Append(d);
  // As the pop-up applies it: each object's groups, then the values of
  // groups it left are its own again.
  for (DLine* line : {lines[0], lines[1]}) {
    // Only that change reaches each line's own list: lines[0] goes from {Delo, cesta} to {Delo,
    // Avto}, and lines[1] keeps Čebula but loses cesta.
    row.GetValue(&line->Groups());
    DropUnlistedGroupValues(*line, DLineDescriptor());
  }
  EXPECT_TRUE(lines[0]->Groups().Contains(a));
  EXPECT_FALSE(lines[0]->Groups().Contains(b));
  EXPECT_TRUE(lines[0]->Groups().Contains(d));
  EXPECT_TRUE(lines[1]->Groups().Contains(c));
  EXPECT_FALSE(lines[1]->Groups().Contains(b));
  EXPECT_TRUE(lines[1]->color.IsOwn()) << "it left b and does not follow b's colour";
  // A cleared row shows nothing and applies nothing.
  row.Clear();
  row.GetText(text, sizeof text);
  EXPECT_STREQ(text, "");
  // A cleared row leaves lines[2] with no groups.
  row.GetValue(&lines[2]->Groups());
  EXPECT_EQ(lines[2]->Groups().Count(), 0);
}

}  // namespace
}  // namespace groups_test
