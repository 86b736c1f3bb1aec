/*
 * Reads a zorbo drawing's companion files into the current layer table, the two layer switches and
 * the zorbo text styles. ReadCompanionsOf picks the drawing's own ".INF" or the configured
 * default. ReadZorboInfoFile tokenizes it and dispatches on the whole lines EBENEN, ZUORDNUNGEN
 * and TEXT, then takes layer names from 17-byte records of a ".LAY". Each loop is bounded by
 * LayerCount or a fixed count and stops when the tokenizer reports the end, so a truncated file
 * leaves later layers and styles as they were.
 */
#include "document/zorbo/zorbo_companions.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "annotation/fonts/font_lists.h"
#include "document/zorbo/info_tokenizer.h"
#include "document/zorbo/layer_table.h"
#include "model/document/drawing.h"
#include "model/groups/group.h"
#include "model/ini_file.h"
#include "model/library_path.h"
#include "model/outside_numbers.h"
#include "model/plain_file.h"
#include "model/properties/property_ids.h"
#include "platform/win/paths.h"

namespace zorbo {

namespace {

constexpr int LayRecordSize = 17;
constexpr int FontLines = 16;
constexpr int SkippedTextLines = 14;
constexpr int MaxLineType = 5;
// Style parameters beyond this are not a text style's.
constexpr double MaxStyleValue = 1e6;

// The pointer is released only when SetProperty answers true; a refused value is freed here.
template <class T>
void SetValue(Group& group, int16_t propertyId, T value) {
  auto owned = std::make_unique<T>(value);
  if (group.SetProperty(propertyId, owned.get(), true)) owned.release();
}

void NameByNumber(Group& group, int layer) { group.SetName(std::to_string(layer).c_str()); }

// False only when the file cannot be opened.
bool ReadWholeFile(const char* path, std::string& text) {
  Vexa::PlainFile file;
  if (!file.Open(path)) return false;
  text.resize(static_cast<size_t>(file.Size()));
  file.Read(text.data(), file.Size());
  return true;
}

// A default companion named in [Files]; a relative name lies in the
// program's folder, not the current one.
Vexa::String DefaultCompanion(const char* key, const char* defaultName) {
  char name[Vexa::IniStringSize];
  Vexa::IniReadString(name, "Files", key, defaultName);
  Vexa::String path;
  MakeAbsolutePath(name, platform::ProgramPath().c_str(), path);
  return path;
}

// Layer 0 gets no visibility word: words fill layers 1 to 512 in order. The remaining words are
// then skipped up to and including the first one whose first byte is at or below '0' in code
// order.
void ReadVisibility(InfoTokenizer& words, LayerTable& layers) {
  std::string word;
  for (int layer = 1; layer < LayerCount && words.Word(word); ++layer)
    SetValue(*layers[layer].group, prop::GroupVisible.id, static_cast<char>(IsTrue(word) ? 1 : 0));
  while (words.Word(word))
    if (static_cast<unsigned char>(word[0]) <= '0') break;
}

// Two runs share one shape: a switch word (TRUE or not), then one numeric word per layer from 0. A
// word without a leading digit ends the run and is given back. After the colour run it becomes the
// line-type switch; after the line-type run, the Line call in ParseInfo drops it.
void ReadAssignments(InfoTokenizer& words, LayerTable& layers, int paletteSize) {
  LayerSwitches& switches = CurrentLayerSwitches();
  std::string word;
  if (!words.Word(word)) return;
  switches.colorByLayer = IsTrue(word);
  for (int layer = 0; layer < LayerCount && words.Word(word); ++layer) {
    if (!BeginsWithDigit(word)) {
      words.PutBack(word);
      break;
    }
    // An empty palette has no colour to give.
    if (paletteSize > 0)
      SetValue(*layers[layer].group, prop::GroupColor.id,
               static_cast<int16_t>(LeadingNumber(word, 1L << 30) % paletteSize));
  }
  if (!words.Word(word)) return;
  switches.lineTypeByLayer = IsTrue(word);
  for (int layer = 0; layer < LayerCount && words.Word(word); ++layer) {
    // Line width 0 is set on every layer the run reaches, including the one whose word ends it.
    SetValue(*layers[layer].group, prop::GroupLineWidth.id, 0.0);
    if (!BeginsWithDigit(word)) {
      words.PutBack(word);
      break;
    }
    // The cap of 6 folds every type above 5, such as "12", into 0.
    const long type = LeadingNumber(word, MaxLineType + 1);
    SetValue(*layers[layer].group, prop::GroupLineType.id, static_cast<char>(type > MaxLineType ? 0 : type));
  }
}

// The font named by a line of the text section, loaded when missing; null
// for a line that names none.
VectorFont* FontOfLine(const std::string& line) {
  // A line starting with a blank or control character names no font, leaving that slot null.
  if (line.empty() || static_cast<unsigned char>(line[0]) <= ' ') return nullptr;
  // Fonts are only ever taken from the font folder.
  const size_t slash = line.find_last_of("/\\:");
  std::string name = slash == std::string::npos ? line : line.substr(slash + 1);
  if (name.empty()) return nullptr;
  // At most 31 characters, so the name fits the zeroed 32-byte buffer with its terminator.
  name.resize(std::min(name.size(), size_t{31}));
  if (VectorFont* present = FontList().Find(Vexa::String(name.c_str()))) return present;
  char buffer[32] = {};
  std::memcpy(buffer, name.data(), name.size());
  // Appending the new font lets a later line with the same name find it through Find.
  auto* font = new VectorFont(buffer);
  FontList().Append(font);
  return font;
}

bool ReadNumber(InfoTokenizer& words, double& value) {
  std::string word;
  if (!words.Word(word)) return false;
  value = Vexa::ParseDecimal(word.data());
  return true;
}

// The section is 14 skipped lines, 16 font lines, then six numbers per zorbo text style; any
// shortfall ends the read, leaving later styles unchanged. Of the six, only value 0 (font slot), 3
// (slant degrees), 4 and 5 are used.
void ReadTextStyles(InfoTokenizer& words) {
  std::string line;
  for (int i = 0; i < SkippedTextLines; ++i)
    if (!words.Line(line)) return;
  std::array<VectorFont*, FontLines> fonts{};
  for (VectorFont*& font : fonts) {
    if (!words.Line(line)) return;
    font = FontOfLine(line);
  }
  for (int style = 0; style < ZorboTextStyleCount; ++style) {
    double values[6];
    for (double& value : values)
      if (!ReadNumber(words, value)) return;
    FontListElement* element = ZorboTextStyle(style);
    if (!element) continue;
    const double index = values[0];
    // The index is a double: 2.7 passes the range test and truncates to slot 2. A slot whose line
    // named no font leaves the style's font alone.
    if (index >= 0 && index < FontLines && fonts[static_cast<size_t>(index)])
      element->font = fonts[static_cast<size_t>(index)];
    // Each value is kept or ignored on its own: a NaN or 2e6 is skipped without affecting the
    // others.
    auto usable = [](double v) { return Vexa::IsDrawingNumber(v) && std::fabs(v) <= MaxStyleValue; };
    if (usable(values[3])) element->slant.SetDegrees(values[3]);
    if (usable(values[4])) element->styleWidth = values[4];
    if (usable(values[5])) element->styleSlant = values[5];
  }
}

// The first three words are a preamble and the rest of their line is dropped. Each later line is
// compared whole with a section name, and the section readers consume words from the same
// tokenizer before the loop resumes.
void ParseInfo(const std::string& text, LayerTable& layers, int paletteSize) {
  InfoTokenizer words(text);
  std::string word;
  for (int i = 0; i < 3; ++i)
    if (!words.Word(word)) return;
  std::string line;
  words.Line(line);
  while (words.Line(line)) {
    if (line == "EBENEN")
      ReadVisibility(words, layers);
    else if (line == "ZUORDNUNGEN")
      ReadAssignments(words, layers, paletteSize);
    else if (line == "TEXT")
      ReadTextStyles(words);
  }
}

// The names of the ".LAY"; layers without a complete record are named by
// their number.
void ReadLayerNames(const char* infoPath, LayerTable& layers) {
  // The ".LAY" beside the ".INF" comes first, then the configured default; with neither, every
  // layer is named by number.
  Vexa::PlainFile file;
  if (!file.Open(WithExtension(infoPath, ".LAY").CStr()) &&
      !file.Open(DefaultCompanion("defaultLayerInfo", "G.LAY").CStr())) {
    for (int layer = 0; layer < LayerCount; ++layer) NameByNumber(*layers[layer].group, layer);
    return;
  }
  // A 100-byte file holds 5 complete records (85 bytes), so layers 5 onward get numeric names.
  const long complete = file.Size() / LayRecordSize;
  for (int layer = 0; layer < LayerCount; ++layer) {
    // The extra zeroed byte terminates a name that fills all 17 bytes, and a layer past the
    // complete records keeps a zero first byte.
    char record[LayRecordSize + 1] = {};
    if (layer < complete) file.Read(record, LayRecordSize);
    // A first byte at or below 31 marks an empty record.
    if (static_cast<unsigned char>(record[0]) > 31)
      layers[layer].group->SetName(record);
    else
      NameByNumber(*layers[layer].group, layer);
  }
}

}  // namespace

// One instance lives for the whole program; an ".INF" read changes only the switches it reaches.
LayerSwitches& CurrentLayerSwitches() {
  static LayerSwitches switches;
  return switches;
}

// A dot counts only after the last '/', '\' or ':', so "C:\DIR.X\PLAN" becomes "C:\DIR.X\PLAN.INF"
// rather than "C:\DIR.INF". A null path gives just the extension.
Vexa::String WithExtension(const char* path, const char* extension) {
  std::string text = path ? path : "";
  const size_t name = text.find_last_of("/\\:");
  const size_t dot = text.find_last_of('.');
  if (dot != std::string::npos && (name == std::string::npos || dot > name)) text.resize(dot);
  text += extension;
  return Vexa::String(text.c_str());
}

void ReadZorboInfoFile(const char* infoPath, const Drawing& drawing) {
  LayerTable* layers = CurrentLayerTable();
  if (!layers) return;
  std::string text;
  if (!ReadWholeFile(infoPath, text)) {
    // On this path no ".LAY" is opened, so layers are named by number even when one exists.
    CurrentLayerSwitches() = {true, true};
    for (int layer = 0; layer < LayerCount; ++layer) {
      Group& group = *(*layers)[layer].group;
      SetValue(group, prop::GroupColor.id, int16_t{0});
      SetValue(group, prop::GroupLineType.id, char{0});
      NameByNumber(group, layer);
    }
    return;
  }
  ParseInfo(text, *layers, drawing.palette.Count());
  ReadLayerNames(infoPath, *layers);
}

void ReadCompanionsOf(const char* path, const Drawing& drawing) {
  const Vexa::String own = WithExtension(path, ".INF");
  Vexa::PlainFile probe;
  // The probe only tests that the file opens and is closed before ReadZorboInfoFile opens it
  // again.
  if (probe.Open(own.CStr())) {
    probe.Close();
    ReadZorboInfoFile(own.CStr(), drawing);
    return;
  }
  ReadZorboInfoFile(DefaultCompanion("defaultInfo", "G.INF").CStr(), drawing);
}

}  // namespace zorbo
