#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/constr_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing_listener.h"
#include "model/objects/d_ref_point.h"

namespace {

// Records what it hears: "named" for the object it knows, "other" for
// any other destroyed object, "closing" when the drawing goes.
class Recorder : public DrawingListener {
 public:
  void ObjectDestroyed(Drawing& drawing, const DObject* object) override {
    EXPECT_EQ(&drawing, expected);
    heard += object == named ? "named " : "other ";
  }
  void DrawingClosing(Drawing& drawing) override {
    EXPECT_EQ(&drawing, expected);
    heard += "closing ";
  }
  Drawing* expected = nullptr;
  const DObject* named = nullptr;
  std::string heard;
};

TEST(DrawingListenerTest, ListenersHearOfEveryDestroyedObjectThenOnceOfTheClosing) {
  auto doc = std::make_unique<ConstrDoc>();
  XBlock& root = *doc->masterList.EnsureOwnLibrary().NewBlock(nullptr);
  auto* nested = static_cast<DBlock*>(root.Add(std::make_unique<DBlock>()));
  auto* inner = static_cast<DRefPoint*>(nested->Add(std::make_unique<DRefPoint>(VPt(1, 1))));
  auto* deleted = static_cast<DRefPoint*>(root.Add(std::make_unique<DRefPoint>(VPt(2, 2))));
  root.Add(std::make_unique<DRefPoint>(VPt(3, 3)));
  deleted->flags = (deleted->flags | DObject::NotSaved) & ~DObject::Live;
  doc->undoList.Append(new DeletedObject(deleted, 0));

  Recorder recorder, second;
  recorder.expected = second.expected = doc.get();
  recorder.named = inner;
  doc->AddListener(&recorder);
  doc->AddListener(&recorder);  // once is enough
  doc->AddListener(&second);

  // A live member of a nested block, then the block itself.
  root.Remove(nested);
  EXPECT_EQ(recorder.heard, "named other ");
  // An object kept for undo: heard, and its undo entry goes.
  root.Remove(deleted);
  EXPECT_EQ(recorder.heard, "named other other ");
  EXPECT_TRUE(doc->undoList.IsEmpty());

  doc->RemoveListener(&second);
  EXPECT_EQ(second.heard, "other other other ");
  // The drawing goes: one notice, nothing per object after it (the last
  // reference point goes with its block).
  doc.reset();
  EXPECT_EQ(recorder.heard, "named other other closing ");
  EXPECT_EQ(second.heard, "other other other ");
}

}  // namespace
