/*
 * Checks that the one control bar shows only the gadgets of the owner that took it last, and
 * empties when that owner is destroyed. It also checks that taking the bar when no bar exists does
 * nothing. Owner builds its gadgets from a list of ids, and Shown reads the ids back in bar order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/gadgets/gadget.h"
#include "platform/toolkit.h"
#include "shell/control_bar_owner.h"

namespace {

// A view's gadgets as the bar borrows them.
class Owner : public TControlBarOwner {
 public:
  explicit Owner(std::vector<int> ids) {
    for (int id : ids) {
      gadgets_.push_back(std::make_unique<owl::TGadget>(id));
      items_.Append(new GadgetItem(gadgets_.back().get()));
    }
  }
  Vexa::List<GadgetItem>& GetGadgets() override { return items_; }

 private:
  std::vector<std::unique_ptr<owl::TGadget>> gadgets_;
  // Declared after gadgets_, so it is destroyed first, while the gadgets its items point at still
  // exist.
  Vexa::List<GadgetItem> items_{Vexa::OwnsNodes};
};

std::vector<int> Shown(const TVarControlBar& bar) {
  std::vector<int> ids;
  for (int i = 0; i < bar.NumGadgets(); ++i) ids.push_back(bar.GadgetAt(i)->GetId());
  return ids;
}

TEST(ContextBar, ShowsTheGadgetsOfOneOwnerAtATime) {
  owl::TApplication app{"vexaCAD"};
  auto bar = std::make_unique<TVarControlBar>();
  ASSERT_TRUE(bar->Create());
  // Instance is checked again once the bar is destroyed, when it must be null.
  EXPECT_EQ(TVarControlBar::Instance(), bar.get());
  Owner first({1, 2}), second({7});
  first.TakeControlBar(false);
  EXPECT_EQ(Shown(*bar), (std::vector<int>{1, 2}));
  EXPECT_EQ(bar->Owner(), &first);
  second.TakeControlBar(false);
  EXPECT_EQ(Shown(*bar), std::vector<int>{7});
  second.TakeControlBar(false);  // already its own: untouched
  EXPECT_EQ(Shown(*bar), std::vector<int>{7});
  {
    // The inner scope destroys this owner while it still holds the bar.
    Owner passing({9});
    passing.TakeControlBar(true);
    EXPECT_EQ(Shown(*bar), std::vector<int>{9});
  }
  // An owner that goes takes its gadgets out of the bar.
  EXPECT_EQ(bar->NumGadgets(), 0);
  EXPECT_EQ(bar->Owner(), nullptr);
  bar->Destroy();
  bar.reset();
  EXPECT_EQ(TVarControlBar::Instance(), nullptr);
  first.TakeControlBar(true);  // no bar: nothing happens
  // Handles any messages still queued before the application object goes out of scope.
  platform::ProcessPendingMessages();
}

}  // namespace
