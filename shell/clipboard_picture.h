#pragma once
// The picture that copy puts on the clipboard, made only when a program
// asks for it. At the copy it takes what the picture shows: the sheet's
// visible objects as their memory records (the private block's own bytes
// when the copy holds just those), copies of the drawing's groups and
// palette, and the frame of the window's picture. So no later edit, and no
// closing of the drawing, changes the picture, and it comes out as the
// copy would have made it at once.

#include <memory>
#include <vector>

#include "platform/win/clipboard.h"
#include "shell/picture_export.h"

class Drawing;
class DrawingWindow;
class GroupList;

class ClipboardPicture final : public platform::ClipboardRenderer {
 public:
  // The picture of the window's sheet, every page of it; null when the
  // sheet cannot be pictured. visibleMembers: the private block the copy
  // made, when it holds every visible member of the shown block
  // (clipboard_block::HoldsTheVisibleMembers); else null, and the picture
  // writes the records itself.
  static std::unique_ptr<ClipboardPicture> Take(DrawingWindow& window,
                                                std::shared_ptr<const std::vector<unsigned char>> visibleMembers);
  ~ClipboardPicture() override;

  // The metafile (CF_ENHMETAFILE only); null when it cannot be made.
  HANDLE Render(UINT format) override;

 private:
  ClipboardPicture(PictureFrame frame, std::shared_ptr<const std::vector<unsigned char>> records,
                   const Drawing& drawing);

  PictureFrame frame_;
  std::shared_ptr<const std::vector<unsigned char>> records_;
  std::unique_ptr<Drawing> drawing_;  // the groups, palette and switches, with no objects yet
};
