#include "model/objects/display_list.h"

#include <algorithm>
#include <typeinfo>

#include "model/objects/band_pass.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/list_pass.h"
#include "model/objects/per_class_answer.h"
#include "model/view/draw_env.h"
#include "platform/owl/dc.h"
#include "platform/win/direct_raster.h"

namespace {

// The kind sits in the low bits of an entry, which an object's alignment
// keeps clear.
constexpr uint64_t kKindBits = 7;
static_assert(alignof(DObject) > kKindBits, "an object's address leaves room for the kind");

}  // namespace

uint64_t DisplayList::Entry(const DObject* member, Kind kind) {
  return reinterpret_cast<uintptr_t>(member) | static_cast<uint64_t>(kind);
}

const DObject* DisplayList::MemberOf(uint64_t entry) {
  return reinterpret_cast<const DObject*>(static_cast<uintptr_t>(entry & ~kKindBits));
}

DisplayList::Kind DisplayList::KindOfObject(const DObject& object) {
  // Only these very classes: a class derived from them draws itself.
  const std::type_info& type = typeid(object);
  if (type == typeid(DLine)) return Kind::Line;
  if (type == typeid(DCircle)) return Kind::Circle;
  if (type == typeid(DEllipse)) return Kind::Ellipse;
  if (type == typeid(DRefPoint) || type == typeid(DNode)) return Kind::Mark;
  if (object.AsSymbol() || object.AsBlock()) return Kind::Places;
  if (object.MayDrawDirect()) return Kind::Direct;
  return Kind::Other;
}

// A list of many members meets a dozen classes: each class's kind is
// worked out once.
DisplayList::DisplayList(const DBlock& block) : block_(&block), version_(block.ListVersion()) {
  entries_.reserve(static_cast<size_t>(block.Count()));
  PerClassAnswer<Kind> kinds;
  for (const DObject* member = block.First(); member; member = member->Next())
    entries_.push_back(Entry(member, kinds.For(*member, KindOfObject)));
}

DisplayList::DisplayList(const std::vector<DObject*>& objects) {
  entries_.reserve(objects.size());
  PerClassAnswer<Kind> kinds;
  for (const DObject* object : objects) entries_.push_back(Entry(object, kinds.For(*object, KindOfObject)));
}

bool DisplayList::IsCurrent(const DBlock& block) const { return version_ == block.ListVersion(); }

void DisplayList::Appended(const DBlock& block, const DObject& member) {
  entries_.push_back(Entry(&member, KindOfObject(member)));
  version_ = block.ListVersion();
}

bool DisplayList::Left(const DBlock& block, const DObject& member) {
  // Undoing an addition takes the last member; a deletion may take any.
  constexpr uint32_t kRemovalsFollowed = 8;
  const uint64_t* const begin = entries_.data();
  const uint64_t* at = begin + entries_.size();
  if (at != begin && MemberOf(at[-1]) == &member) {
    --at;
  } else {
    if (removals_ == kRemovalsFollowed) return false;
    ++removals_;
    at = std::find_if(begin, at, [&member](uint64_t entry) { return MemberOf(entry) == &member; });
    if (at == begin + entries_.size()) return false;
  }
  entries_.erase(entries_.begin() + (at - begin));
  version_ = block.ListVersion();
  return true;
}

bool DisplayList::CanDraw(const DrawEnv& env) {
  return inTurn_ == 0 && env.dc && env.view && env.coordSystem && env.budget < 0 &&
         env.dc->GetHDC() == env.dc->GetAttributeHDC() && DirectRaster::Of(env.dc->GetHDC()).has_value();
}

namespace {

// Passes run inside passes only where a member draws other objects itself:
// a hatch its pattern's symbols, whose blocks may hold hatches of symbols
// in turn, as deep as a file chooses. Beyond this depth a pass draws
// nothing, so that the program's stack is not used up.
constexpr int kDeepestPass = 64;
thread_local int passesUnderWay = 0;  // of the thread

class PassDepth {
 public:
  PassDepth() { ++passesUnderWay; }
  ~PassDepth() { --passesUnderWay; }
  PassDepth(const PassDepth&) = delete;
  PassDepth& operator=(const PassDepth&) = delete;
  bool TooDeep() const { return passesUnderWay > kDeepestPass; }
};

}  // namespace

void DisplayList::DrawBlock(DrawEnv& env, const DBlock& block) {
  const PassDepth depth;
  if (depth.TooDeep()) return;
  const bool lists = CanDraw(env);
  if (lists && BandPass::Pays(env, static_cast<size_t>(block.Count()))) {
    BandPass::DrawBlock(env, block);
    return;
  }
  ListPass(env, lists).RunBlock(block);
}

void DisplayList::DrawSymbol(DrawEnv& env, const DSymbol& symbol) {
  const PassDepth depth;
  if (!env.coordSystem || depth.TooDeep()) return;
  ListPass(env, CanDraw(env)).RunSymbol(symbol);
}

void DisplayList::DrawObjects(DrawEnv& env) const {
  const PassDepth depth;
  if (depth.TooDeep()) return;
  const bool lists = CanDraw(env);
  if (lists && BandPass::Pays(env, entries_.size())) {
    BandPass::DrawObjects(env, entries_);
    return;
  }
  ListPass(env, lists).RunObjects(entries_);
}
