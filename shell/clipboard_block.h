#pragma once
// The private clipboard block: the objects of a copy in their memory
// records, which only this program reads back.
//
//   offset 0   u32  total size = header size + data size
//          4   u32  header size (from offset 0 to the data area)
//          8   u32  data size
//         12   2 x f64  the sheet's maximum corner (not used by paste)
//         28   header area: the bodies of own blocks the copied symbols place
//   header size     data area: per object its i16 class id and its record,
//                   then the end marker -1
//
// A block may come from another program under the same format, so paste
// trusts nothing in it: the sizes are summed in 64 bits and must fit the
// block, every read stays inside its area, and an object joins the drawing
// only when its record was read whole, without a number that is infinite or
// no number, and its box is finite.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "model/bounding_box.h"
#include "model/vpt.h"

class AutoMarkMarkedObjects;
class DObject;
class Group;
class XBlock;

namespace clipboard_block {

constexpr size_t kSizesEnd = 12;
constexpr size_t kHeaderAreaStart = 28;
// Larger copies are refused: the sizes are 32-bit, and other programs
// handle no larger clipboard data.
constexpr uint64_t kMaxBytes = uint64_t{1} << 31;

// The block of the marked objects in marking order (those whose class the
// application knows), or with none marked of every visible member of the
// shown block. Empty when the block would exceed kMaxBytes.
std::vector<unsigned char> Make(const XBlock& shown, const AutoMarkMarkedObjects& marked);
// The block of every visible member of the shown block, as Make gives it
// with nothing marked.
std::vector<unsigned char> MakeVisible(const XBlock& shown);
// Whether Make gives the block of every visible member: with nothing
// marked, or with exactly those marked in member order.
bool HoldsTheVisibleMembers(const XBlock& shown, const AutoMarkMarkedObjects& marked);

// The areas of a block that passed the checks.
struct Areas {
  VPt corner;
  std::span<const unsigned char> header;  // from offset 28 to the header size
  std::span<const unsigned char> data;
};

// Whether the three sizes agree and fit the block: 28 <= header size <=
// total <= block size, header + data = total.
std::optional<Areas> Check(std::span<const unsigned char> block);

enum class ReadEnd {
  EndMarker,     // the data area was read to its end marker
  UnknownClass,  // a class id that no class is registered under (the user was told)
  Damaged,       // a record that ends early or holds numbers that are no coordinates
};

struct ReadResult {
  ReadEnd end = ReadEnd::EndMarker;
  size_t dataRead = 0;  // bytes of the data area read
};

// Reads the data area's records into shown, calling added for each object
// that joined it. Stops at the first record that cannot be read; the
// objects read before it stay. A refused record leaves nothing in the
// drawing: neither the blocks its symbols rebuilt or loaded nor the groups
// it named.
ReadResult ReadObjects(const Areas& areas, XBlock& shown, const std::function<void(DObject*)>& added);
// The same, with each object's box (under the identity), which the reading
// measures anyway.
ReadResult ReadObjects(const Areas& areas, XBlock& shown,
                       const std::function<void(DObject*, const BoundingBox& box)>& added);

// Moves a pasted object onto the window's current page: it leaves its
// ordinary groups (PropObject::LeaveUserGroups, so no value keeps following
// a group it no longer lists) and joins the page; a block does this for its
// members, a block without members stays as it is.
void MoveToPage(DObject& object, Group* page);

}  // namespace clipboard_block
