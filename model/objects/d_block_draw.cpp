// The drawing pass of a block.
#include <new>

#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/display_list.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"

namespace {

// The page the pass keeps to: a view's page filter applies to the block it
// shows, not to the blocks within.
const Group* PageOf(const DrawEnv& env, const DBlock& block) {
  return env.view && env.view->pageFilter && env.view->shownBlock == &block ? env.view->pageFilter : nullptr;
}

}  // namespace

// A marked member shows in a drawing window's selection colour unless the
// whole pass is in one colour already. Marking belongs to the window: other
// views (pictures, prints, previews) draw a marked member as any other.
void DBlock::DrawMember(DrawEnv& env, const DObject& member) {
  const owl::TColor* selection = member.IsMarked() && env.view ? env.view->SelectionColor() : nullptr;
  if (!selection || env.HasColorOverride()) {
    member.Draw(env);
    return;
  }
  const DrawEnv::ColorOverride saved = env.SetColorOverride(*selection);
  member.Draw(env);
  env.RestoreColorOverride(saved);
}

void DBlock::DrawMembersInTurn(DrawEnv& env) const {
  const Group* page = PageOf(env, *this);
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    if (page && member->IsVisible() && !InGroup(*member, page)) continue;
    if (member->IsVisible()) DrawMember(env, *member);
    if (env.DrawLimitReached()) break;
  }
}

int DBlock::Draw(DrawEnv& env) const {
  if (Count() >= DisplayList::SmallestListedBlock && DisplayList::CanDraw(env)) {
    if (!display_ || !display_->IsCurrent(*this)) {
      display_.reset();
      try {
        display_ = std::make_unique<DisplayList>(*this);
      } catch (const std::bad_alloc&) {
        // Without room for the list the members draw in turn.
      }
    }
    if (display_) {
      display_->Draw(env, PageOf(env, *this));
      return 1;
    }
  }
  DrawMembersInTurn(env);
  return 1;
}
