#pragma once
// The program's names for the names a DXF file gives its layers or blocks.
// A file may name things with characters CP1250 lacks ("Ж1", "Щ1"): their
// CP1250 forms would meet ("?1"), so such a name gets a number ("?1~2")
// where its form is taken already, and each file name keeps its own thing.
// Things are found by the name as the file means it, so "\U+0416" and the
// character itself name one thing; repeated names cost one hash lookup.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "document/dxf/dxf_text_encoding.h"
#include "platform/win/codepage.h"

template <class T>
class DxfNameTable {
 public:
  explicit DxfNameTable(const DxfTextEncoding& encoding) : encoding_(encoding) {}

  // A thing the drawing held before reading, under its program name; of
  // several with one name the first is found.
  void AddExisting(const std::string& programName, T* thing) {
    byMeaning_.try_emplace(Cp1250Meaning(programName), thing);
    taken_.insert(programName);
  }

  // The thing of that file name, or null. With Misses::Remember a name
  // found nowhere is remembered as such, so that entities on a layer the
  // file never defines cost no conversion each.
  enum class Misses { Forget, Remember };
  T* Find(std::string_view fileName, Misses misses = Misses::Forget) {
    if (const auto found = byFileName_.find(fileName); found != byFileName_.end()) return found->second;
    const auto found = byMeaning_.find(encoding_.Decode(fileName));
    T* thing = found == byMeaning_.end() ? nullptr : found->second;
    if (thing || misses == Misses::Remember) byFileName_.emplace(fileName, thing);
    if (!thing && misses == Misses::Remember) rememberedMisses_ = true;
    return thing;
  }

  // The program name for a new thing of that file name: its CP1250 form,
  // numbered when the conversion changed it and the form is taken, or when
  // a renamed thing holds it. unique: number any name that is taken.
  std::string NewName(std::string_view fileName, bool unique) {
    const std::u32string meaning = encoding_.Decode(fileName);
    std::string name;
    for (const char32_t u : meaning) encoding_.AppendCp1250(name, u);
    const bool changed = Cp1250Meaning(name) != meaning;
    const bool clash = (changed || unique) ? taken_.count(name) > 0 : renamed_.count(name) > 0;
    if (clash) {
      std::string numbered;
      for (int n = 2; numbered.empty() || taken_.count(numbered); ++n) numbered = name + "~" + std::to_string(n);
      name = std::move(numbered);
    }
    if (changed || clash) {
      renamed_.insert(name);
      ++renamedCount_;
    }
    return name;
  }

  // Records a new thing under its file name and the program name NewName
  // gave it.
  void Add(std::string_view fileName, const std::string& programName, T* thing) {
    // Names remembered as found nowhere may now mean this thing.
    if (rememberedMisses_) std::erase_if(byFileName_, [](const auto& entry) { return entry.second == nullptr; });
    rememberedMisses_ = false;
    byMeaning_.try_emplace(encoding_.Decode(fileName), thing);
    byFileName_.try_emplace(std::string(fileName), thing);
    taken_.insert(programName);
  }

  // How many names NewName changed.
  long Renamed() const { return renamedCount_; }

 private:
  static std::u32string Cp1250Meaning(const std::string& cp1250Name) {
    std::u32string meaning;
    meaning.reserve(cp1250Name.size());
    for (const char c : cp1250Name) meaning += cp1250::ToUnicode(static_cast<unsigned char>(c));
    return meaning;
  }

  // Looked up by string_view, so that an entity's layer costs no copy.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  const DxfTextEncoding& encoding_;
  std::unordered_map<std::string, T*, ViewHash, std::equal_to<>> byFileName_;
  std::unordered_map<std::u32string, T*> byMeaning_;
  std::unordered_set<std::string> taken_;
  std::unordered_set<std::string> renamed_;
  long renamedCount_ = 0;
  bool rememberedMisses_ = false;
};
