#pragma once
// Every property id of the program with its name (language-module text id
// and built-in text) and the width of its value column (0: the row's own
// default). Descriptor constructors take their id, name and width from here.

#include <cstdint>

struct PropertyInfo {
  int16_t id;
  int nameId;        // text in the language module; 0: built-in text only
  const char* name;  // built-in text, CP1250
  int32_t width;
};

namespace prop {

// Every drawing object.
inline constexpr PropertyInfo Groups{5, 485, "Skupine", 100};
inline constexpr PropertyInfo Color{10, 486, "Barva", 0};
inline constexpr PropertyInfo Visible{11, 484, "Vidnost", 60};
// Reference points and nodes.
inline constexpr PropertyInfo Point{20, 802, "Točka", 70};
// Symbols.
inline constexpr PropertyInfo Symbol{144, 851, "Simbol", 70};
inline constexpr PropertyInfo SymbolPosition{145, 803, "Pos", 70};
inline constexpr PropertyInfo FactorX{147, 805, "Faktor X", 60};
inline constexpr PropertyInfo FactorY{148, 806, "Faktor Y", 60};
inline constexpr PropertyInfo SymbolRotation{149, 804, "Rotacija", 60};
// Lines, circles, ellipses (and the document's default object).
inline constexpr PropertyInfo LineWidth{256, 800, "Debelina", 60};
inline constexpr PropertyInfo LineType{257, 801, "Tip", 60};
inline constexpr PropertyInfo LineStart{258, 807, "T1", 70};
inline constexpr PropertyInfo LineEnd{259, 808, "T2", 70};
inline constexpr PropertyInfo Centre{273, 809, "Središče", 70};
inline constexpr PropertyInfo StartAngle{274, 811, "Začetni kot", 60};
inline constexpr PropertyInfo EndAngle{275, 812, "Končni kot", 60};
inline constexpr PropertyInfo Sector{276, 813, "Izrez", 100};
inline constexpr PropertyInfo Chord{277, 817, "Odrez", 100};
inline constexpr PropertyInfo Radius{289, 810, "Polmer", 60};
inline constexpr PropertyInfo RadiusA{294, 818, "Polmer a", 60};
inline constexpr PropertyInfo RadiusB{295, 819, "Polmer b", 60};
inline constexpr PropertyInfo EllipseRotation{296, 804, "Nagnjenost", 60};
// Hatches.
inline constexpr PropertyInfo FillType{305, 849, "Polnilo", 100};
inline constexpr PropertyInfo HatchAngle{306, 848, "Kot", 60};
inline constexpr PropertyInfo HatchDistanceY{307, 846, "Razdalja v Y smeri", 60};
inline constexpr PropertyInfo HatchDistanceX{308, 847, "Razdalja v X smeri", 60};
// Dimensions.
inline constexpr PropertyInfo DimReferencePoint{321, 857, "Referenčna točka", 70};
inline constexpr PropertyInfo DimMark{322, 917, "Kotirni znak", 100};
inline constexpr PropertyInfo DimVisibleMarks{323, 918, "Vidni znaki", 100};
inline constexpr PropertyInfo DimMarkSize{324, 922, "Velikost kotirnega znaka", 40};
inline constexpr PropertyInfo DimText{325, 893, "Besedilo", 40};
inline constexpr PropertyInfo DimExtension1{326, 923, "1. podaljšek glavne črte", 20};
inline constexpr PropertyInfo DimExtension2{327, 924, "2. podaljšek glavne črte", 20};
inline constexpr PropertyInfo DimAidLineType{328, 925, "Tip pomožnih črt", 100};
inline constexpr PropertyInfo DimAidExtension{329, 926, "Podaljšek pomožnih črt", 20};
inline constexpr PropertyInfo DimAidLength1{330, 927, "Dolžina 1. pomožne črte", 20};
inline constexpr PropertyInfo DimAidLength2{331, 928, "Dolžina 2. pomožne črte", 20};
// Texts (some shared with dimensions).
inline constexpr PropertyInfo Text{336, 893, "Besedilo", 200};
inline constexpr PropertyInfo TextReferencePoint{337, 857, "Referenčna točka", 70};
inline constexpr PropertyInfo TextHeight{338, 894, "Višina besedila", 40};
inline constexpr PropertyInfo CharWidth{339, 895, "Širina znakov v %", 40};
inline constexpr PropertyInfo CharSpacing{340, 896, "Razmik med znaki v %", 40};
inline constexpr PropertyInfo TextAngle{341, 848, "Kot", 40};
inline constexpr PropertyInfo Alignment{342, 897, "Poravnava", 100};
inline constexpr PropertyInfo Direction{343, 899, "Smer", 100};
inline constexpr PropertyInfo Additions{344, 900, "Dodatki", 100};
inline constexpr PropertyInfo Shape{345, 901, "Oblika", 100};
inline constexpr PropertyInfo LetterSpacing{346, 904, "Razmik med črkami", 100};
inline constexpr PropertyInfo LineSpacing{347, 907, "Razmik med vrstami", 60};
inline constexpr PropertyInfo Font{348, 0, "Pisava", 40};
// Blocks.
inline constexpr PropertyInfo Rid{349, 0, "RID", 60};

// The kinds that groups carry (the colour's column is wider there, the
// line type's too, and frozen has a built-in text of its own).
inline constexpr PropertyInfo GroupVisible{11, 484, "Vidnost", 60};
inline constexpr PropertyInfo GroupColor{10, 486, "Barva", 100};
inline constexpr PropertyInfo GroupLineWidth{256, 800, "Debelina", 60};
inline constexpr PropertyInfo GroupLineType{257, 801, "Tip", 70};
inline constexpr PropertyInfo GroupFrozen{12, 991, "Zamrznjena", 60};

}  // namespace prop
