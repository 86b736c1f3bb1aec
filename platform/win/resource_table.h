#pragma once
// The resources of one module, read from the standard binary resource
// format that the resource compiler writes: a sequence of entries, each a
// header (data size, header size, type, name, language ...) followed by the
// data. The table only refers to the bytes; they must outlive it.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/win/windef.h"

namespace platform {

// A resource type or name: a 16-bit number or a text. Texts compare
// without regard to case, as the resource compiler stores them in capitals.
class ResourceId {
 public:
  explicit ResourceId(WORD number) : value_(number) {}
  explicit ResourceId(std::u16string_view name);

  // From the Win32 form: a MAKEINTRESOURCE number, "#123", or a CP1250 name.
  static ResourceId FromWin32(LPCSTR id);

  bool IsNumber() const { return std::holds_alternative<WORD>(value_); }
  WORD Number() const { return IsNumber() ? std::get<WORD>(value_) : 0; }
  const std::u16string& Name() const;

  auto operator<=>(const ResourceId&) const = default;
  bool operator==(const ResourceId&) const = default;

 private:
  std::variant<WORD, std::u16string> value_;
};

struct ResourceEntry {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  std::span<const unsigned char> data;
};

class ResourceTable {
 public:
  ResourceTable() = default;

  // Reads a whole resource blob. Any entry that does not fit in the blob
  // rejects the blob: nullopt.
  static std::optional<ResourceTable> Parse(std::span<const unsigned char> blob);

  // The entry of that type and name; the language-neutral one when several
  // languages carry it, else the first. Null when there is none.
  const ResourceEntry* Find(const ResourceId& type, const ResourceId& name) const;

  // The text of string id from the string tables; empty when the id is
  // missing, empty, or its block is damaged.
  std::u16string String(UINT id) const;

  size_t size() const { return entries_.size(); }
  // Every entry in blob order.
  std::span<const ResourceEntry> Entries() const { return entries_; }

 private:
  std::vector<ResourceEntry> entries_;
  std::map<std::pair<ResourceId, ResourceId>, size_t> index_;
};

}  // namespace platform
