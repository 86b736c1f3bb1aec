#include "platform/win/resource_table.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resource_reader.h"

namespace platform {
namespace {

constexpr WORD kStringType = 6;           // RT_STRING
constexpr size_t kStringsPerBlock = 16;   // a string table block holds 16 ids
constexpr size_t kHeaderPrefixSize = 8;   // data size and header size
constexpr size_t kHeaderSuffixSize = 16;  // data version ... characteristics

constexpr size_t AlignToDword(size_t offset) { return (offset + 3) & ~size_t{3}; }

char16_t ToUpperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// One entry at the start of `rest`; sets `next` to the offset after it.
std::optional<ResourceEntry> ParseEntry(std::span<const unsigned char> rest, size_t& next) {
  ByteReader prefix(rest);
  DWORD dataSize = prefix.Dword();
  DWORD headerSize = prefix.Dword();
  if (!prefix.ok() || headerSize < kHeaderPrefixSize || headerSize > rest.size()) return std::nullopt;
  if (dataSize > rest.size() - headerSize) return std::nullopt;

  // The header's fields are read within the header only.
  ByteReader header(rest.first(headerSize));
  header.Skip(kHeaderPrefixSize);
  std::optional<ResourceId> type = header.Id();
  std::optional<ResourceId> name = header.Id();
  if (!type || !name) return std::nullopt;
  header.SkipTo(AlignToDword(header.position()));
  header.Dword();  // data version
  header.Word();   // memory flags
  WORD language = header.Word();
  header.Dword();  // version
  header.Dword();  // characteristics
  if (!header.ok()) return std::nullopt;

  // The next entry starts DWORD-aligned; the last one may lack the padding.
  next = std::min(AlignToDword(size_t{headerSize} + dataSize), rest.size());
  return ResourceEntry{std::move(*type), std::move(*name), language, rest.subspan(headerSize, dataSize)};
}

}  // namespace

ResourceId::ResourceId(std::u16string_view name) {
  std::u16string upper(name);
  for (char16_t& c : upper) c = ToUpperAscii(c);
  value_ = std::move(upper);
}

ResourceId ResourceId::FromWin32(LPCSTR id) {
  if (IS_INTRESOURCE(id)) return ResourceId(static_cast<WORD>(reinterpret_cast<uintptr_t>(id)));
  if (id[0] == '#') {
    char* end = nullptr;
    unsigned long number = std::strtoul(id + 1, &end, 10);
    if (end != id + 1 && *end == '\0' && number <= 0xFFFF) return ResourceId(static_cast<WORD>(number));
  }
  return ResourceId(cp1250::ToUtf16(id));
}

const std::u16string& ResourceId::Name() const {
  static const std::u16string none;
  return IsNumber() ? none : std::get<std::u16string>(value_);
}

std::optional<ResourceTable> ResourceTable::Parse(std::span<const unsigned char> blob) {
  ResourceTable table;
  size_t offset = 0;
  while (offset < blob.size()) {
    size_t next = 0;
    std::optional<ResourceEntry> entry = ParseEntry(blob.subspan(offset), next);
    if (!entry) return std::nullopt;
    offset += next;
    // The file opens with an empty entry of type 0 that marks the format.
    if (entry->type.IsNumber() && entry->type.Number() == 0) continue;

    auto key = std::make_pair(entry->type, entry->name);
    auto found = table.index_.find(key);
    if (found == table.index_.end()) {
      table.index_.emplace(std::move(key), table.entries_.size());
    } else if (entry->language == 0 && table.entries_[found->second].language != 0) {
      found->second = table.entries_.size();
    }
    table.entries_.push_back(std::move(*entry));
  }
  return table;
}

const ResourceEntry* ResourceTable::Find(const ResourceId& type, const ResourceId& name) const {
  auto found = index_.find(std::make_pair(type, name));
  return found == index_.end() ? nullptr : &entries_[found->second];
}

std::u16string ResourceTable::String(UINT id) const {
  if (id > 0xFFFF) return {};
  const ResourceEntry* block =
      Find(ResourceId(kStringType), ResourceId(static_cast<WORD>(id / kStringsPerBlock + 1)));
  if (!block) return {};

  // Each of the block's 16 entries is a length and that many UTF-16 units.
  ByteReader reader(block->data);
  for (size_t skip = id % kStringsPerBlock; skip > 0; --skip) reader.Skip(size_t{reader.Word()} * 2);
  WORD length = reader.Word();
  if (!reader.ok() || size_t{length} * 2 > reader.remaining()) return {};
  std::u16string text(length, u'\0');
  for (char16_t& c : text) c = static_cast<char16_t>(reader.Word());
  return text;
}

}  // namespace platform
