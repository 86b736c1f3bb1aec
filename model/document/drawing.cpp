#include "model/document/drawing.h"

#include <algorithm>

#include "model/document/drawing_listener.h"
#include "model/objects/d_object.h"
#include "model/objects/group_followers.h"

Drawing::~Drawing() {
  closing_ = true;
  // Told once for the whole drawing, not once per object: the listeners
  // are gone before the blocks are destroyed.
  std::vector<DrawingListener*> listeners;
  listeners.swap(listeners_);
  for (DrawingListener* listener : listeners) listener->DrawingClosing(*this);
}

Vexa::FileSectionTable& Drawing::SectionTable() {
  static Vexa::FileSectionTable table;
  return table;
}

Vexa::FileSection* Drawing::FindSection(uint16_t id) { return SectionTable().Find(id); }

void Drawing::ObjectDestroyed(DObject* object) {
  // By index: a listener may leave while it is told.
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->ObjectDestroyed(*this, object);
}

void Drawing::AddListener(DrawingListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void Drawing::RemoveListener(DrawingListener* listener) { std::erase(listeners_, listener); }

void Drawing::VisitOutsideFollowers(Vexa::FunctionRef<void(DObject&)>) {}

bool Drawing::ReleaseGroupValue(const void* value) {
  // Only a member of some group can follow a group's value.
  bool any = false;
  ForEachGroupFollowerIn(*this, [value, &any](DObject& object, DObject* member) {
    if (object.Groups().Count() > 0 && UnfollowGroupValue(object, value, member)) any = true;
  });
  return any;
}

void Drawing::UpdateFrozen() {
  ForEachGroupFollower(*this, [](DObject& object) { object.UpdateFrozen(); });
}
