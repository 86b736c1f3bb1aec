#pragma once
// The base of every drawing object: group membership, a flag word, the block
// whose list holds it, and a visibility and a colour index that each follow
// a group or hold an own value.
//
// Each class's file record starts with the common part that DObject::Write
// writes (groups, visibility, colour, flags) and its memory record with the
// same fields (StoreCommon); the class adds its own fields after them.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "model/bounding_box.h"
#include "model/function_ref.h"
#include "model/groups/grp_value.h"
#include "model/groups/prop_object.h"
#include "model/list.h"
#include "model/objects/draw_cost.h"
#include "model/objects/object_pool.h"
#include "model/objects/object_reach.h"
#include "model/objects/pixel_ink.h"

class DBlock;
class DSymbol;
class DrawEnv;
class Drawing;
class DwgFile;
class VirtCoordSystem;
class DirectCanvas;
class VPt;
namespace Vexa {
class MemoryReader;
class MemoryWriter;
}

class DObject;
// A drawing object's destructor is virtual through EObject; its list node
// adds no second one.
template <>
struct Vexa::NodeHasOwnVirtualDestructor<DObject> : std::true_type {};

class DObject : public PropObject, public Vexa::ListNode<DObject> {
 public:
  // Bits of flags.
  static constexpr uint16_t Live = 0x1;             // drawn, picked and written only when set
  static constexpr uint16_t ConstructionAid = 0x2;  // hidden while the drawing hides construction aids
  static constexpr uint16_t NotSaved = 0x4;         // never written: deleted, kept for undo
  static constexpr uint16_t RefPointClass = 0x8;    // hidden while the drawing hides reference points
  static constexpr uint16_t Frozen = 0x10;          // derived from the groups; skipped by picking
  static constexpr uint16_t Marked = 0x80;          // selected in a drawing window; not written to files

  // Live, in no block, in no group, shown; the creator sets the colour.
  DObject();
  // Groups, flags, owner and the group-or-own values; the copy is in no
  // list until a block adds it.
  DObject(const DObject& other);
  DObject& operator=(const DObject&) = delete;
  ~DObject() override;
  // Objects live in the program's pools of equal slots (object_pool.h);
  // delete passes the size of the object's own class.
  static void* operator new(size_t size) { return Vexa::ObjectPool::Allocate(size); }
  static void operator delete(void* object, size_t size) noexcept { Vexa::ObjectPool::Free(object, size); }

  // Flag 0x10 from the groups.
  void UpdateFrozen() override;

  // The common part of the object record; flag 0x80 is not written.
  virtual void Write(DwgFile& file) const;
  // 1 when the object was read; 0 when it is to be dropped.
  virtual int Read(DwgFile& file);
  // The effective colour index.
  virtual int16_t* ColorValue() { return color.Value(); }
  // The drawing of the block the object is in; null while in none.
  virtual Drawing* GetDrawing() const;
  // Whether both corners of the object's box under cs lie in rect.
  virtual bool IsInRect(const VirtCoordSystem& cs, const BoundingBox& rect) const;
  // All four coordinates DBL_MAX: no extent.
  virtual BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const;
  // DBL_MAX: never picked.
  virtual double Distance(const VirtCoordSystem& cs, const VPt& point) const;
  // False only when Distance under cs certainly answers radius or more: a
  // quick test before measuring. The base asks the box.
  virtual bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const;
  // Where MayLieWithin under cs can answer true, and the box with it (see
  // object_reach.h); the blocks whose members it is taken from are appended to
  // walked. The base reaches its box.
  virtual ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const;
  // Draws nothing; returns 1.
  virtual int Draw(DrawEnv& env) const;
  // What Draw spends, apart from the blocks of the symbols it draws: the
  // base one unit, no strokes.
  virtual DrawCost CostToDraw() const { return DrawCost{}; }
  // Where Draw in env sets its pixels, at the env's scale and under its
  // system, and how the object shows when they lie within one pixel
  // (pixel_ink.h). The base knows nothing: Unknown.
  virtual PixelInk InkBelowAPixel(const DrawEnv& env) const;
  // Whether objects of the class may draw straight into the pixels
  // (DrawDirect), by the class alone: drawing passes keep such objects
  // apart. The base draws itself.
  virtual bool MayDrawDirect() const { return false; }
  // Draws the pixels Draw(env) draws straight into the canvas's raster,
  // whose raster operation and clip are those of env's context; false,
  // having drawn nothing, when the object is to draw itself there.
  virtual bool DrawDirect(DrawEnv& env, DirectCanvas& canvas) const;
  // The memory record: its size is added to size. The base adds nothing;
  // classes store their common part (StoreCommon) and their own fields.
  virtual void StoreSize(size_t& size) const;
  virtual void Store(Vexa::MemoryWriter& out) const;
  // 1 when the record was read; 0 when it could not be (a block met an
  // unknown class and the rest of the record cannot be found).
  virtual int Restore(Vexa::MemoryReader& in);

  DObject* AsDrawingObject() override { return this; }

  // Every value of the object that can follow a group, with its property
  // id: visibility and colour here; classes that have more add theirs.
  using GroupValueVisit = Vexa::FunctionRef<void(int16_t propertyId, GrpValueRef value)>;
  virtual void VisitGroupValues(GroupValueVisit visit);
  // The objects this one keeps outside any block that have groups and
  // values of their own (a hatch's template, a dimension's text); none
  // here.
  using HeldObjectVisit = Vexa::FunctionRef<void(DObject& held)>;
  virtual void VisitHeldObjects(HeldObjectVisit visit);

  // The object as a block, or null; lets walks over blocks recurse without
  // a type test per member.
  virtual DBlock* AsBlock() { return nullptr; }
  virtual const DBlock* AsBlock() const { return nullptr; }
  // The object as a symbol, or null: walks go into the block it places.
  virtual const DSymbol* AsSymbol() const { return nullptr; }
  // Whether the object may place a block: it is a block or a symbol, or it
  // holds objects (which may be a symbol drawn as a pattern). Walks over
  // large blocks ask this before anything dearer; false here.
  virtual bool MayPlaceBlocks() const { return false; }

  // Shown (own or group visibility), live, and not hidden by the drawing's
  // display switches.
  bool IsVisible() const;
  bool IsLive() const { return (flags & Live) != 0; }
  bool IsFrozen() const { return (flags & Frozen) != 0; }
  bool IsMarked() const { return (flags & Marked) != 0; }

  // The common part of the memory record: groups, visibility, colour and
  // all flags. Group names resolve in the owner drawing's groups.
  size_t CommonStoreSize() const;
  void StoreCommon(Vexa::MemoryWriter& out) const;
  void RestoreCommon(Vexa::MemoryReader& in);

  DBlock* Owner() const { return owner_; }

  // For its lifetime, an object kept outside any block list (a hatch's
  // template) counts as owned by a block, so that it finds its drawing
  // while it draws or reads; the owner before is put back.
  class BorrowedOwner {
   public:
    BorrowedOwner(DObject& object, DBlock* owner) : object_(object), saved_(object.owner_) { object.owner_ = owner; }
    BorrowedOwner(const BorrowedOwner&) = delete;
    BorrowedOwner& operator=(const BorrowedOwner&) = delete;
    ~BorrowedOwner() { object_.owner_ = saved_; }

   private:
    DObject& object_;
    DBlock* saved_;
  };

 private:
  friend class DBlock;  // sets the owner as it adds and removes members
  // Declared before the small fields, which then pack behind it; a derived
  // class's fields of byte alignment fill the rest of the last word.
  DBlock* owner_ = nullptr;

 public:
  uint16_t flags = Live;
  GrpValue<char> visibility{1};  // property 11; non-zero = shown
  GrpValue<int16_t> color;       // property 10; an index into the drawing's palette
};
static_assert(!std::is_polymorphic_v<Vexa::ListNode<DObject>>, "a drawing object has one table pointer");
