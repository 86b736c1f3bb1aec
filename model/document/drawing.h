#pragma once
// The drawing data proper: groups, colour palette, title, block libraries,
// the two display switches that hide construction aids and reference
// points, and the file sections of this level. Objects reach it through
// their blocks; the document levels (construction settings, the file
// document) derive from it, and a file preview reads a bare Drawing.

#include <cstdint>
#include <vector>

#include "model/blocks/master_list.h"
#include "model/catalog/object_supervisor.h"
#include "model/defaults/defaults_records.h"
#include "model/file_section.h"
#include "model/file_section_client.h"
#include "model/function_ref.h"
#include "model/groups/group_list.h"
#include "model/palette/color_palette.h"
#include "model/vexa_string.h"

class BlockLibraries;
class DObject;
class DrawingListener;
class IntXBlockList;

class Drawing : public Vexa::FileSectionClient, public ObjectSupervisor {
  // Declared first, so it outlives the blocks whose objects it is told of.
  std::vector<DrawingListener*> listeners_;

 public:
  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  // The listeners hear of the closing before any object goes.
  ~Drawing() override;

  // Set once the drawing is being destroyed: nothing walks it any more
  // (group_followers.h), since parts of it may be gone already.
  bool IsClosing() const { return closing_; }

  // The sections of this level; the native file registers their readers and
  // writers at start-up.
  static Vexa::FileSectionTable& SectionTable();

  // This level's section with that id, or null: the derived levels look in
  // their own tables first and ask this one last.
  Vexa::FileSection* FindSection(uint16_t id) override;

  // Called as any object in one of the drawing's blocks is destroyed: the
  // listeners hear of it; the construction document's undo list forgets an
  // object flagged not saved (deleted, kept for undo).
  virtual void ObjectDestroyed(DObject* object);
  // Listeners are told in the order they were added; adding one twice
  // keeps one entry.
  void AddListener(DrawingListener* listener);
  void RemoveListener(DrawingListener* listener);
  // The objects the document keeps outside its blocks that can follow a
  // group's value (group_followers.h); a bare drawing keeps none.
  virtual void VisitOutsideFollowers(Vexa::FunctionRef<void(DObject&)> visit);
  // Every object of the drawing that follows the group value makes it its
  // own again: a group is about to drop it. Whether any did.
  bool ReleaseGroupValue(const void* value);
  // Every object of the drawing recomputes its frozen state from its
  // groups, blocks after their members.
  void UpdateFrozen();
  // The defaults of new texts, dimensions and hatches; a bare drawing has
  // none, the construction document answers its own.
  virtual Info::DefaultsRecords Defaults() { return {}; }

  GroupList groups;
  ColorPalette palette;
  Vexa::String title;
  // The block libraries: the drawing's own blocks and those taken from
  // other files. Declared after the groups, so the blocks and their
  // objects go before the groups they refer to.
  MasterList masterList{this};
  // The drawing's own library (owned by masterList); null until a new
  // drawing is initialised or a file is read.
  IntXBlockList* OwnBlocks() const { return masterList.OwnList(); }

  BlockLibraries* blockLibraries = &masterList;  // where objects find blocks; null: no blocks to find
  unsigned char showConstAid = 1;  // objects flagged as construction aids are shown
  unsigned char showRefPoint = 1;  // reference points are shown

 protected:
  // A document level whose destructor takes down what may still reach the
  // drawing (its views) marks it closing first.
  void BeginClosing() { closing_ = true; }

 private:
  bool closing_ = false;
};
