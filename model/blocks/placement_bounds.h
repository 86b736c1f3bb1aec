#pragma once
// How deep the blocks of what one reading brings may nest, and how much
// drawing it in full may cost, whatever it came from: a drawing file or
// template, an autosave copy, a block library, the clipboard, DXF or zorbo.
// Every reader brings what it read within these bounds through
// PlacementBounds, so one rule holds for all of them: an object that would
// place a block beyond them (a symbol, a hatch of symbols, a nested block)
// is taken out, and the reader tells the user how many were left out. A
// block is brought within the bounds before the members that place it are
// judged, and a block's members in their order: what does not fit any more
// is left out.
//
// Nesting: the levels of blocks a drawing pass walks down, a symbol's block
// and a nested block one level each. A drawing's top block nests at most
// MaxNesting levels; any other block, which a symbol may place, at most
// MaxNesting - 1, so that a symbol of it still fits. Drawings made by hand
// nest a few levels, and every walk that still goes down a block at a time
// stays far from the end of the stack at 64. The command that makes a
// symbol of marked objects refuses to nest deeper, and every other command
// places blocks that are within the bounds into the top block, so whatever
// the program saves reads back whole.
//
// Expansion: the objects a drawing pass visits drawing every block of the
// reading once in full, each symbol and every object of its block counted
// again for each placement. It may reach MaxExpansion objects and
// ExpansionPerHeld more for each object the reading holds (the objects of
// the blocks it reaches, counted once): a small file draws about a million
// objects at most, while a drawing may place its blocks many times: a site
// plan of twenty thousand trees of a hundred lines each draws a hundred
// times the objects it holds. Objects a reading repeats by itself (the
// cells of a DXF array) are not held: a file pays for what it holds with
// its size, so a small file cannot ask for a large drawing.
// The top block has this much to itself, the blocks that symbols place as
// much between them: a top block can always place what the blocks hold,
// and drawing every block once costs at most twice the bound.
//
// The walks are iterative: no recursion whose depth a file chooses.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DBlock;
class DObject;
class Drawing;
class XBlock;

inline constexpr int MaxNesting = 64;
inline constexpr double MaxExpansion = 1 << 20;
inline constexpr double ExpansionPerHeld = 256;

// What a reading left out, counted per object taken out.
struct PlacementsLeftOut {
  long tooDeep = 0;
  long tooWide = 0;
  bool Any() const { return tooDeep > 0 || tooWide > 0; }
};

class PlacementBounds {
 public:
  PlacementBounds() = default;
  PlacementBounds(const PlacementBounds&) = delete;
  PlacementBounds& operator=(const PlacementBounds&) = delete;

  // Counts what the block or object reaches (its members, nested ones
  // included, and the blocks they place, each once) as held by the reading.
  void Hold(const XBlock& block);
  void Hold(const DObject& object);
  // Takes objects counted as held back out of the count.
  void Unhold(double objects) { heldCount_ = std::max(0.0, heldCount_ - objects); }

  // The blocks the drawing holds now are measured but not changed: what a
  // paste or a library adds to an open drawing leaves the rest of it, which
  // windows and undo may hold, as it is. Except: a block that may change.
  void LeaveAsTheyAre(const Drawing& drawing, const XBlock* except = nullptr);

  // Brings the block within the bounds, the blocks its members place
  // first; each block once. top: a drawing's top block, which nothing
  // places.
  void Bound(XBlock& block, bool top);
  // The member of a top block, after those judged before it by this call:
  // the blocks it places are brought within the bounds first. False when
  // the member was taken out (and deleted).
  bool BoundTopMember(DBlock& owner, DObject& member);

  const PlacementsLeftOut& LeftOut() const { return leftOut_; }

 private:
  struct Measure {
    int depth = 0;
    double work = 0;
  };
  struct Level {
    DBlock* block;
    DObject* next;
  };
  struct Frame {
    XBlock* block;  // null for the members of a top block judged one by one
    int limit;  // of its nesting
    bool mayChange;
    std::vector<Level> path;
    Measure measure;
  };
  enum class State { Open, Done };

  double Budget() const;
  Frame PlacedFrame(XBlock& block);
  // Counts the members of the block and of every block they reach, once.
  void HoldFrom(const DBlock* first);
  void Run(std::vector<Frame>& stack);
  // Judges the next member of the innermost frame, or first pushes the
  // frame of the block it places when that block was not met yet.
  void Step(std::vector<Frame>& stack);

  std::unordered_map<const XBlock*, State> states_;
  std::unordered_map<const XBlock*, Measure> measures_;
  std::unordered_set<const DBlock*> held_;
  std::unordered_set<const XBlock*> unchanged_;
  double heldCount_ = 0;
  Measure top_;  // of the members judged by BoundTopMember
  DObject* stopAt_ = nullptr;  // where the walk of one top member ends
  bool topMemberTakenOut_ = false;
  double spent_ = 0;  // by the blocks brought so far, each drawn once
  PlacementsLeftOut leftOut_;
};

// Brings every block of every library of the drawing within the bounds,
// the own library's first block as the top block. notSpelledOut: objects
// the reading made by repeating one of the file (array cells), which the
// file's size does not pay for and which are not counted as held.
PlacementsLeftOut BoundPlacements(Drawing& drawing, double notSpelledOut = 0);

// The nesting of an object as a member of a block: 0 for a plain object,
// one more than its block's for a symbol or a nested block.
int NestingOf(const DObject& object);

// The lines that tell the user what was left out; empty when nothing was.
std::string LeftOutPlacementsText(const PlacementsLeftOut& leftOut);
// Shows them (ShowModelMessage) when anything was left out.
void TellLeftOutPlacements(const PlacementsLeftOut& leftOut);
