/*
 * Keeps the area as one byte buffer with a name index: the constructor walks the entries it is
 * given, Add appends new ones, and FindBody points into the buffer. Add hands itself to the
 * writer, so storing a block's members can first add the blocks it places.
 */
#include "model/blocks/block_header_area.h"

#include <cstring>

#include "model/blocks/x_block.h"
#include "model/memory_record.h"
#include "model/objects/d_symbol.h"

namespace {

constexpr int16_t EntryMark = DSymbol::ClassId;
constexpr unsigned char Internal = 1;

// Null and empty names share the empty key.
std::string Key(const char* name) { return name ? std::string(name) : std::string(); }

}  // namespace

BlockHeaderArea::BlockHeaderArea(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
  Vexa::MemoryReader in(bytes_.data(), bytes_.size());
  try {
    while (in.Position() < bytes_.size()) {
      if (in.ReadValue<int16_t>() != EntryMark || in.ReadValue<unsigned char>() != Internal) return;
      const int16_t length = in.ReadValue<int16_t>();
      if (length < 0) return;
      const size_t nameAt = in.Position();
      in.Skip(static_cast<size_t>(length));
      const uint32_t size = in.ReadValue<uint32_t>();
      const size_t bodyAt = in.Position();
      in.Skip(size);
      // The name is indexed only after both skips succeed, so an entry cut off inside its body is
      // left out; for a repeated name emplace keeps the first.
      std::string name(reinterpret_cast<const char*>(bytes_.data() + nameAt), static_cast<size_t>(length));
      bodies_.emplace(std::move(name), Body{bodyAt, size});
    }
  } catch (const Vexa::EOFException&) {
    // A cut-off entry ends the area; the entries before it stay usable.
  }
}

bool BlockHeaderArea::Has(const char* name) const {
  const std::string key = Key(name);
  return bodies_.contains(key) || adding_.contains(key);
}

void BlockHeaderArea::Add(const XBlock& block) {
  const std::string key = Key(block.name.CStr());
  // A name being added counts as held, so a body that places its own block again returns here.
  if (Has(key.c_str())) return;
  adding_.insert(key);
  std::vector<unsigned char> body;
  Vexa::MemoryWriter bodyOut(body);
  bodyOut.headerArea = this;
  block.StoreMembers(bodyOut, DBlock::MemberChoice::Live);
  adding_.erase(key);

  // The entry is written only now, after the nested entries its body appended; pointers from
  // FindBody stay valid only until bytes_ grows.
  Vexa::MemoryWriter out(bytes_);
  out.WriteValue(EntryMark);
  out.WriteValue(Internal);
  out.WriteString(key.c_str());
  out.WriteValue(static_cast<uint32_t>(body.size()));
  const size_t bodyAt = bytes_.size();
  bytes_.insert(bytes_.end(), body.begin(), body.end());
  bodies_.emplace(key, Body{bodyAt, body.size()});
}

const unsigned char* BlockHeaderArea::FindBody(const char* name, size_t& size) const {
  const auto found = bodies_.find(Key(name));
  if (found == bodies_.end()) return nullptr;
  size = found->second.size;
  return bytes_.data() + found->second.offset;
}
