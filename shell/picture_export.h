#pragma once
// The picture of a drawing window's sheet, as an enhanced metafile for a
// file or the clipboard, and the sizes behind it.
//
// The metafile's unit: from the window's display, the vertical factor
// (hundredths of a millimetre per pixel) and the picture height
// b = factor x client height / 10. The frame is b x 31.5 hundredths of a
// millimetre high, so one unit stands for 0.315 mm, and the sheet is drawn
// b units high.

#include <ctime>
#include <optional>
#include <vector>

#include "model/bounding_box.h"
#include "model/virt_coord_system.h"
#include "platform/win/wingdi_metafile.h"

class XBlock;
class DrawingWindow;
class Group;
class ObjectSupervisor;

enum class PictureUse {
  File,       // the window's current page, into a file
  Clipboard,  // every page, in memory
};

constexpr double kPictureUnitMillimetres = 0.315;

struct MetafileUnits {
  int b = 0;       // the picture's height in units
  RECT frame{};    // hundredths of a millimetre
  double scale = 0;  // units per millimetre
  int originY = 0;
};

// The units for a display factor, a client height and a sheet; none for a
// sheet without a finite, positive width and height.
std::optional<MetafileUnits> MetafileUnitsFor(int verticalFactor, int clientHeight, const BoundingBox& sheet);

// Fits width x height to the sheet's proportions by shrinking one side
// (cut toward zero, never below 1).
void FitToSheet(const BoundingBox& sheet, int& width, int& height);

// Whether a sheet can be pictured at all.
bool IsPicturableSheet(const BoundingBox& sheet);

// What a metafile of a window's sheet takes from the window at one moment:
// the sheet, the units of its display and size, the comment naming the
// time and the window, how hatches show, the page and coordinate system.
struct PictureFrame {
  BoundingBox sheet;
  MetafileUnits units;
  std::vector<BYTE> comment;
  bool allFills = true;  // hatches with their line and symbol fills
  Group* page = nullptr;
  VirtCoordSystem coordSystem;
};

// The frame of the window's picture for the use; none without a shown
// block or a sheet that can be pictured.
std::optional<PictureFrame> PictureFrameOf(DrawingWindow& window, PictureUse use);

// The metafile of the block pictured in the frame, its objects' classes
// known to the supervisor; with a file name it is written there. Null when
// it cannot be made (no file).
HENHMETAFILE DrawPicture(const PictureFrame& frame, XBlock& shown, ObjectSupervisor* supervisor,
                         const char* fileName);

// The metafile of the window's sheet; with a file name it is written there.
// Null when it cannot be made (no sheet, no file).
HENHMETAFILE MetafilePicture(DrawingWindow& window, PictureUse use, const char* fileName);

// The clock whose time the picture's comment records; tests fix it.
// Returns the previous one; null restores the system clock.
using PictureClock = std::time_t (*)();
PictureClock SetPictureClock(PictureClock clock);
