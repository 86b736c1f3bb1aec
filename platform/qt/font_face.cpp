// Faces from fontconfig through Qt's raw fonts, read in design units with
// hinting off: the layer scales and fills the outlines itself. Every call
// into the toolkit here holds one lock, and a face is read whole when it is
// opened: drawing passes on other threads than the GUI's open faces and
// read glyphs too.
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/win/charcase.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/font_face.h"

namespace gdi {
namespace {

constexpr const char* kSans = "Liberation Sans";
// The stand-in for "Symbol": its codes go through the Symbol table.
constexpr const char* kSymbolFace = "DejaVu Sans";

// Windows face names and the free faces with their metrics.
struct Alias {
  const char* name;  // lower case
  const char* target;
};
constexpr Alias kAliases[] = {
    {"arial", "Liberation Sans"},        {"times new roman", "Liberation Serif"}, {"courier new", "Liberation Mono"},
    {"ms sans serif", kSans},            {"ms shell dlg", kSans},                 {"ms shell dlg 2", kSans},
    {"helv", kSans},                     {"symbol", kSymbolFace},
};
constexpr const char* kEnumeratedAliases[] = {"Arial", "Courier New", "MS Sans Serif", "Symbol", "Times New Roman"};

// Held for every call into the toolkit's fonts.
std::mutex& ToolkitLock() {
  static std::mutex* lock = new std::mutex;  // never destroyed, as the faces
  return *lock;
}

std::string Lower(std::string text) {
  for (char& c : text) c = cp1250::ToLower(c);
  return text;
}

const char* AliasTarget(const std::string& lowerName) {
  for (const Alias& alias : kAliases) {
    if (lowerName == alias.name) return alias.target;
  }
  return nullptr;
}

uint16_t Word(const QByteArray& table, int offset) {
  if (offset < 0 || offset + 2 > table.size()) return 0;
  return static_cast<uint16_t>((static_cast<uint8_t>(table[offset]) << 8) | static_cast<uint8_t>(table[offset + 1]));
}

// A face read whole when it is opened, on the thread that opens it: the
// toolkit's raw fonts serve only the thread that made them, and drawing
// passes on other threads ask the face for glyphs.
class RawFace final : public FontFace {
 public:
  RawFace(const QRawFont& raw, FaceMetrics metrics, std::string family) : FontFace(metrics, std::move(family)) {
    if (!raw.isValid()) return;
    for (int code = 0; code < 256; ++code) {
      const quint32 index = GlyphIndex(raw, static_cast<unsigned char>(code));
      FaceAdvance& advance = advances_[static_cast<size_t>(code)];
      advance.present = index != 0;
      const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{index}, QRawFont::UseDesignMetrics);
      advance.advance = advances.isEmpty() ? 0.0f : static_cast<float>(advances[0].x());
      if (index != 0) outlines_[static_cast<size_t>(code)] = Contours(raw.pathForGlyph(index));
    }
  }

 protected:
  // Each asked once.
  FaceAdvance LoadAdvance(unsigned char code) override { return advances_[code]; }
  std::vector<FaceContour> LoadOutline(unsigned char code) override { return std::move(outlines_[code]); }

 private:
  // 0 when the face has no glyph for the code.
  quint32 GlyphIndex(const QRawFont& raw, unsigned char code) const {
    const char32_t unicode = Metrics().symbol ? SymbolToUnicode(code) : cp1250::ToUnicode(code);
    if (unicode < 0x20 || !raw.supportsCharacter(static_cast<uint>(unicode))) return 0;
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&unicode, 1));
    return indexes.size() == 1 ? indexes[0] : 0;
  }

  static std::vector<FaceContour> Contours(const QPainterPath& path) {
    std::vector<FaceContour> contours;
    FaceContour* contour = nullptr;
    auto point = [](const QPainterPath::Element& e) {
      return OutlinePoint{static_cast<float>(e.x), static_cast<float>(e.y)};
    };
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element& e = path.elementAt(i);
      if (e.isMoveTo() || !contour) {
        contour = &contours.emplace_back();
        contour->points.push_back(point(e));
      } else if (e.isLineTo()) {
        contour->points.push_back(point(e));
        contour->segments.push_back(FaceContour::Line);
      } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
        for (int k = 0; k < 3; ++k) contour->points.push_back(point(path.elementAt(i + k)));
        contour->segments.push_back(FaceContour::Cubic);
        i += 2;
      }
    }
    std::erase_if(contours, [](const FaceContour& c) { return c.segments.empty(); });
    return contours;
  }

  std::array<FaceAdvance, 256> advances_{};
  std::array<std::vector<FaceContour>, 256> outlines_;
};

QRawFont OpenRaw(const QString& family, bool bold, bool italic, int pixelSize) {
  QFont font(family);
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoFontMerging | QFont::PreferOutline));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setItalic(italic);
  font.setPixelSize(pixelSize);
  return QRawFont::fromFont(font);
}

std::shared_ptr<RawFace> Open(const QString& family, bool bold, bool italic, bool symbol) {
  QRawFont raw = OpenRaw(family, bold, italic, 100);
  const int unitsPerEm = raw.isValid() ? std::max(16, static_cast<int>(raw.unitsPerEm())) : 2048;
  // At one pixel per design unit the outlines and advances are the design's.
  raw = OpenRaw(family, bold, italic, unitsPerEm);
  FaceMetrics metrics;
  metrics.unitsPerEm = unitsPerEm;
  metrics.symbol = symbol;
  if (raw.isValid()) {
    // The Windows cell of the OS/2 table, as GDI measures it.
    const QByteArray os2 = raw.fontTable("OS/2");
    metrics.ascent = Word(os2, 74) ? Word(os2, 74) : static_cast<int>(raw.ascent());
    metrics.descent = Word(os2, 76) ? Word(os2, 76) : static_cast<int>(raw.descent());
    metrics.lineGap = static_cast<int16_t>(Word(raw.fontTable("hhea"), 8));
    metrics.italic = raw.style() != QFont::StyleNormal;
    metrics.weight = raw.weight();
    metrics.fixedPitch = Word(raw.fontTable("post"), 14) != 0 || Word(raw.fontTable("post"), 12) != 0;
  } else {
    metrics.ascent = unitsPerEm * 9 / 10;
    metrics.descent = unitsPerEm / 5;
  }
  const std::string name = cp1250::FromUtf8(raw.isValid() ? raw.familyName().toStdString() : family.toStdString());
  return std::make_shared<RawFace>(raw, metrics, name);
}

QString InstalledSans() {
  if (QFontDatabase::hasFamily(kSans)) return kSans;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

using FaceMap = std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<RawFace>>;

// Never destroyed: the toolkit's end, which empties it, may come after
// the end of static objects.
FaceMap& Faces() {
  static FaceMap* faces = new FaceMap;
  return *faces;
}

// The face each name asked for resolved to: asking the font database
// whether a family is installed costs a query of the system's fonts, and
// texts ask for their face every time they are drawn.
FaceMap& Resolved() {
  static FaceMap* resolved = new FaceMap;
  return *resolved;
}

// Faces outlive the toolkit in the instances that share them; they keep
// nothing of it.
void ReleaseFaces() {
  const std::lock_guard lock(ToolkitLock());
  Faces().clear();
  Resolved().clear();
}

}  // namespace

std::shared_ptr<FontFace> ResolveFace(const std::string& faceName, bool bold, bool italic) {
  const std::lock_guard lock(ToolkitLock());
  FaceMap& faces = Faces();
  if (faces.empty()) qAddPostRoutine(ReleaseFaces);
  auto asked = std::make_tuple(faceName, bold, italic);
  if (auto known = Resolved().find(asked); known != Resolved().end()) return known->second;
  const std::string lower = Lower(faceName);
  const bool symbol = lower == "symbol";
  QString family;
  if (const char* target = AliasTarget(lower)) {
    family = QString::fromLatin1(target);
  } else {
    family = QString::fromStdString(cp1250::ToUtf8(faceName));
  }
  if (!QFontDatabase::hasFamily(family)) family = InstalledSans();
  auto key = std::make_tuple(family.toStdString() + (symbol ? "/symbol" : ""), bold, italic);
  auto found = faces.find(key);
  std::shared_ptr<RawFace> face = found != faces.end() ? found->second : Open(family, bold, italic, symbol);
  if (found == faces.end()) faces.emplace(std::move(key), face);
  Resolved().emplace(std::move(asked), face);
  return face;
}

std::vector<std::string> FaceFamilies() {
  const std::lock_guard lock(ToolkitLock());
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isSmoothlyScalable(family)) continue;
    const std::string utf8 = family.toStdString();
    const std::string name = cp1250::FromUtf8(utf8);
    if (cp1250::ToUtf8(name) == utf8) names.push_back(name);
  }
  for (const char* alias : kEnumeratedAliases) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(AliasTarget(Lower(alias))))) names.push_back(alias);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return cp1250::EqualNoCase(a, b); }),
              names.end());
  return names;
}

}  // namespace gdi
