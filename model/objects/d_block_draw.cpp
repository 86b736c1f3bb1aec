// The drawing pass of a block.
#include "model/objects/d_block.h"

#include "model/blocks/x_block.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"

namespace {

// A marked member shows in a drawing window's selection colour unless the
// whole pass is in one colour already. Marking belongs to the window: other
// views (pictures, prints, previews) draw a marked member as any other.
void DrawMember(DrawEnv& env, const DObject& member) {
  const owl::TColor* selection = member.IsMarked() && env.view ? env.view->SelectionColor() : nullptr;
  if (!selection || env.HasColorOverride()) {
    member.Draw(env);
    return;
  }
  const DrawEnv::ColorOverride saved = env.SetColorOverride(*selection);
  member.Draw(env);
  env.RestoreColorOverride(saved);
}

}  // namespace

int DBlock::Draw(DrawEnv& env) const {
  const Group* page = env.view && env.view->pageFilter && env.view->shownBlock == this ? env.view->pageFilter : nullptr;
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    if (page && member->IsVisible() && !InGroup(*member, page)) continue;
    if (member->IsVisible()) DrawMember(env, *member);
    if (env.DrawLimitReached()) break;
  }
  return 1;
}
