#pragma once
// A drawing as users have them, for the benchmarks that should see what a
// user's drawing costs: on a sheet of 1000 x 600 mm, objects of every kind
// mixed in one top block, made from a fixed seed so that every run draws
// the same drawing.
//
// Lines, circles and arcs run from a hundredth of a millimetre to the
// sheet's size, most of them a few millimetres, with a long tail and a few
// far larger than the sheet; ellipses and elliptic arcs; stroke and
// TrueType texts, some turned, some of two lines; symbols of small blocks,
// some turned or mirrored, some of blocks that place symbols themselves;
// reference points and nodes; linear and angular dimensions; solid fills
// and line hatches. About a tenth of the line-like objects are dashed or
// dotted; colours and widths are the objects' own or follow the groups
// they are in.

#include <memory>
#include <string>

class AppSupervisor;
class ModelRegistries;
class XBlock;

inline constexpr double EveryKindSheetWidth = 1000;
inline constexpr double EveryKindSheetHeight = 600;

// The object classes with their modules and methods, and the application's
// supervisor that knows them, as the program's start-up builds them; the
// drawing and the program's readers need them all. Released in reverse.
class ProgramClasses {
 public:
  ProgramClasses();
  ~ProgramClasses();
  ProgramClasses(const ProgramClasses&) = delete;
  ProgramClasses& operator=(const ProgramClasses&) = delete;

 private:
  std::unique_ptr<ModelRegistries> registries_;
  std::unique_ptr<AppSupervisor> application_;
};

// Fills top, the top block of a drawing of its own (its palette, groups
// and block library take what the objects need), with objects members;
// the sheet becomes 1000 x 600 mm. ProgramClasses must stand.
void FillEveryKindDrawing(XBlock& top, int members);

// The kinds of object, placement and styling the drawing should hold that
// top lacks, by name and separated by commas; empty when it holds them all.
std::string MissingKinds(const XBlock& top);
