#pragma once
// A drawing pass shared by every core: the rows it draws are split into
// bands, each drawn by a pass of its own (list_pass.h) on a thread of the
// worker pool (model/worker_pool.h), into the same pixels through a context
// of its own clipped to the band (platform/win/band_context.h). Each band
// draws the members in the same order, and a member clipped to a band sets
// exactly its pixels there, so the pixels are those of one pass on one
// core, whatever the number of bands.
//
// Large passes only: a block or loose objects of many members, in a
// drawing environment of the plain kind, on a context whose pixels can be
// written straight into, outside any other pass.

#include <cstddef>
#include <cstdint>
#include <vector>

class DBlock;
class DrawEnv;

class BandPass {
 public:
  // Whether a pass in env over about members members is to be drawn in
  // bands; env can be drawn from lists (DisplayList::CanDraw).
  static bool Pays(const DrawEnv& env, size_t members);

  // The block's pass, as DisplayList::DrawBlock draws it.
  static void DrawBlock(DrawEnv& env, const DBlock& block);
  // Loose objects' entries, as DisplayList::DrawObjects draws them.
  static void DrawObjects(DrawEnv& env, const std::vector<uint64_t>& entries);
};
