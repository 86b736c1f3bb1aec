#pragma once
// How deep the blocks of a drawing may nest, and how much one paint of it
// may cost, whatever brought what it holds: a drawing file or template, an
// autosave copy, a block library, the clipboard, DXF, zorbo or the symbol
// command. Each of them judges the whole drawing as it will be saved,
// through PlacementBounds, so that what one of them leaves reads back
// whole, and a drawing a reading cut reads back as it was cut. An object
// that would place a block beyond the bounds (a symbol, a hatch of symbols,
// a nested block) is taken out, the deepest first: the blocks a block
// places are judged before it, and a block's members in their order, where
// what does not fit any more is left out. The user is told, once per
// reason, how many objects do not show because of it.
//
// Nesting: the levels of blocks a drawing pass walks down, a symbol's block
// and a nested block one level each. Nothing a drawing's top block shows
// lies more than MaxNesting levels down, nor anything any other block,
// which a symbol of the top block may place, shows more than
// MaxNesting - 1 down. Where a block would show something deeper, the
// placement crossing the last level is taken out, so the levels above it
// stay. Blocks placing each other in a cycle would nest without end: the
// placement that closes the cycle goes. (A symbol inside the very block it
// places draws nothing, and stays.)
//
// Cost: what one paint of the top block fitted to its sheet costs, in units
// of the work of drawing a short line (model/objects/draw_cost.h): every
// object of every placement, a hatch of symbols once per cell, a stroke's
// pixels as far as it reaches across the fitted view and a fill's. What the
// top block places may cost MaxExpansion units more than what the drawing
// holds in its other blocks (each object once, up to the cost of a stroke
// across the view), and so may any other block placed once, and what all
// the other blocks place between them: drawing every block once costs at
// most twice that. The objects of the top block itself cost what they
// cost: a file pays for what it holds with its size, so only what it
// places is bounded, and no small file asks for a long paint.
//
// The walks are iterative: no recursion whose depth a file chooses.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DBlock;
class DObject;
class DSymbol;
class Drawing;
class XBlock;

inline constexpr int MaxNesting = 64;
inline constexpr double MaxExpansion = 4e6;

// What was left out, counted in the objects that do not show because of it.
struct PlacementsLeftOut {
  double tooDeep = 0;
  double tooWide = 0;
  bool Any() const { return tooDeep > 0 || tooWide > 0; }
  PlacementsLeftOut& operator+=(const PlacementsLeftOut& other) {
    tooDeep += other.tooDeep;
    tooWide += other.tooWide;
    return *this;
  }
};

class PlacementBounds {
 public:
  // Within the drawing: its sheet sets the fitted view, and its blocks hold
  // what it holds.
  explicit PlacementBounds(const Drawing& drawing);
  PlacementBounds(const PlacementBounds&) = delete;
  PlacementBounds& operator=(const PlacementBounds&) = delete;

  // The blocks the drawing holds now are measured but not changed: what a
  // paste or a library adds to an open drawing leaves the rest of it, which
  // windows and undo may hold, as it is; blocks added after this may
  // change. Except: a block that may change.
  void LeaveAsTheyAre(const XBlock* except = nullptr);

  // Brings the whole drawing within the bounds: its top block, and every
  // other block as a symbol of the top block may place it.
  void BoundDrawing();
  // The nesting alone, so that walks over the drawing end soon (the box a
  // sheet is taken from); BoundDrawing then judges the cost.
  void BoundNesting();
  // Brings a block just added to the drawing within the bounds, as a
  // symbol of the top block may place it; judged with the whole drawing,
  // or, within a reading that judges the whole drawing at its end, with
  // what this reading added alone.
  void BoundBlock(XBlock& block, bool wholeDrawing = true);
  // The member just appended to the top block (a paste): the blocks it
  // places first, then the member against the whole drawing. False when it
  // was taken out (and deleted).
  bool Admit(DBlock& top, DObject& member);
  // Whether the member, not yet live, would fit the top block, changing
  // nothing (the symbol command, before it places a symbol).
  bool Fits(const DBlock& top, const DObject& member);

  const PlacementsLeftOut& LeftOut() const { return leftOut_; }

 private:
  // What drawing a block once costs. pixels: of strokes, each up to the
  // view's diagonal; length: of strokes, as far as they go (for smaller
  // placements); area and areaAll the same of fills.
  struct Work {
    double fixed = 0;
    double pixels = 0;
    double length = 0;
    double area = 0;
    double areaAll = 0;
    double seen = 0;  // objects shown
    int depth = 0;    // levels below the members
    void Add(const Work& other);
  };
  // What a member walks into: a nested block, or the block a symbol or a
  // hatch of symbols places (times, at scale); none when it places nothing
  // or a block it draws nothing of.
  struct Target {
    DBlock* block = nullptr;
    bool nested = false;
    bool places = false;  // a symbol or a hatch of symbols
    double scale = 1;
    double times = 1;
  };
  struct Cut {
    DObject* member;
    bool tooDeep;
    double seen;          // when judged by cost; else
    const DBlock* shows;  // what it would have shown, counted at the end
  };

  static double Cost(const Work& work);
  double Budget() const;
  Work OwnWork(const DObject& object) const;
  static Work Placed(const Work& block, double scale, double times);
  static Target TargetOf(const DObject& member);
  static Work MemberWork(const DObject& member, const Target& target, const Work* inner, const Work& own);
  bool Judged(const DObject& member) const;
  bool MayChange(const DBlock& block) const;
  // The work of a block, measured once; blocks that may change are judged
  // before they are measured.
  const Work& WorkOf(const DBlock& block);
  // visit(member, level, nested) for the members of the block and of its
  // nested blocks that place nothing, and for the nested blocks.
  template <class Visit>
  void WalkPlain(const DBlock& block, Visit visit) const;
  // The objects of the block and its nested blocks that place nothing.
  Work PlainWork(const DBlock& block) const;
  // What the blocks of the drawing hold, each object up to a long stroke.
  void CountHeld();
  void CountHeld(const DBlock& block);
  double HeldIn(const DBlock& block) const;

  // Bounds the nesting from the roots, given with the level of their
  // members; answers the blocks that may change in an order where each
  // comes before those it places.
  std::vector<DBlock*> BoundNestingFrom(const std::vector<std::pair<DBlock*, int>>& roots);
  // Judges the blocks in that order's reverse, the deepest first.
  void JudgeBlocks(const std::vector<DBlock*>& ordered);
  // The placing members of the block, nested blocks walked into, one by
  // one: each fits when base and the cost of those kept before it and its
  // own stay within the budget, and, pooled, when what the blocks other
  // than the top block place between them does; it is added to placing.
  void JudgePlacements(DBlock& block, double base, Work& placing, bool pooled);
  // What the blocks that do not change place between them, once.
  void CountPooled();
  void CutMember(DObject& member, bool tooDeep, double seen, const DBlock* shows);
  // Counts and deletes what was cut.
  void TakeOut();
  // Forgets the work of a block going, nested blocks included.
  void Forget(const DBlock& block);
  // The placements of the top block, which does not change, once.
  void TopTotal(const DBlock& top);

  const Drawing& drawing_;
  double scale_;  // pixels per unit of the fitted view
  const DBlock* top_;
  uint64_t fixedBefore_ = 0;  // blocks added up to this moment do not change
  const XBlock* except_ = nullptr;
  bool topUnchanged_ = false;
  std::unordered_map<const DBlock*, Work> work_;
  std::unordered_set<const DBlock*> held_;
  double heldCost_ = 0;
  bool heldCounted_ = false;
  bool topCounted_ = false;
  // What the blocks other than the top block place between them: all
  // drawn once, they cost at most the budget.
  double pooled_ = 0;
  bool pooledCounted_ = false;
  bool cutBeyondPool_ = true;  // else the pool is only added up
  Work topTotal_;  // of the top block's placements
  const DObject* admitting_ = nullptr;  // the member judged by Admit or Fits
  std::vector<const DBlock*> heldNow_;   // blocks counted as held since Admit began
  std::vector<const DBlock*> measured_;  // blocks measured since Admit began
  std::vector<Cut> cuts_;
  std::unordered_set<const DObject*> cut_;
  // The members that may place a block of each block the nesting's walk
  // went through, in their order, so that the walks after it visit those
  // alone; until TakeOut removes members.
  std::unordered_map<const DBlock*, std::vector<DObject*>> placements_;
  PlacementsLeftOut leftOut_;
};

// Brings every block of every library of the drawing within the bounds,
// the own library's first block as the top block.
PlacementsLeftOut BoundPlacements(Drawing& drawing);

// The nesting of an object as a member of a block: 0 for a plain object,
// one more than its block's for a symbol or a nested block.
int NestingOf(const DObject& object);

// The lines that tell the user what was left out; empty when nothing was.
std::string LeftOutPlacementsText(const PlacementsLeftOut& leftOut);
// Shows them (ShowModelMessage) when anything was left out; while a
// LeftOutReport is open, adds them to it instead.
void TellLeftOutPlacements(const PlacementsLeftOut& leftOut);

// While one lives, what readings inside it leave out is gathered, and the
// outermost one tells it once when it ends: a drawing whose symbol files
// each leave something out gives one message.
class LeftOutReport {
 public:
  LeftOutReport();
  ~LeftOutReport();
  LeftOutReport(const LeftOutReport&) = delete;
  LeftOutReport& operator=(const LeftOutReport&) = delete;
  // What was gathered so far, taken out of the report: its reading tells
  // it in a message of its own.
  PlacementsLeftOut Take();
  // Whether one is open: the readings and pastes that open one judge what
  // they add with the whole drawing before they end.
  static bool Open();

 private:
  friend void TellLeftOutPlacements(const PlacementsLeftOut& leftOut);

  LeftOutReport* outer_;
  PlacementsLeftOut gathered_;
};
