// The drawing pass of a block.
#include <new>

#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/display_list.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"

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

const DisplayList* DBlock::CurrentDisplayList() const {
  if (!display_ || !display_->IsCurrent(*this)) {
    display_.reset();
    try {
      display_ = std::make_unique<DisplayList>(*this);
    } catch (const std::bad_alloc&) {
      // Without room for the list the members are walked in turn.
    }
  }
  return display_.get();
}

const DisplayList* DBlock::MadeDisplayList() const {
  return display_ && display_->IsCurrent(*this) ? display_.get() : nullptr;
}

int DBlock::Draw(DrawEnv& env) const {
  DisplayList::DrawBlock(env, *this);
  return 1;
}
