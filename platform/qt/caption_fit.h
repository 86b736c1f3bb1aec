#pragma once
// The title a window manager shows in the frame of a top-level window.
// Window managers centre a title between the boxes at the ends of the title
// bar and cut one that does not fit in its middle ("Ob...ti"); the
// program's titles are cut at their end, so that they keep their beginning
// ("Obj..."). The title handed to the window manager is therefore one that
// fits already: the room is reckoned from the frame's width, the boxes its
// flags ask for at either end and the toolkit's font in bold, with a margin
// for a larger font of the window manager's. Private to platform/qt.

#include <QString>
#include <Qt>

namespace platform::qt {

struct Window;

// The text whole when fits(text), else its longest beginning that fits
// with "..." after it (the mark alone when none does); QString or
// std::string.
template <class Text, class Fits>
Text CutAtEnd(const Text& text, Fits fits) {
  if (fits(text)) return text;
  const Text mark("...");
  Text kept = text;
  while (kept.size() > 0 && !fits(kept + mark)) kept.resize(kept.size() - 1);
  while (kept.size() > 0 && kept.back() == ' ') kept.resize(kept.size() - 1);
  return kept + mark;
}

// The least width of a frame that shows the title whole.
int WholeCaptionWidth(const QString& title, Qt::WindowFlags flags);
// The title as it fits a frame that wide: whole, or its beginning and
// "..."; a title that ends in a path keeps the file's name and gives up
// the folders first.
QString FittedCaption(const QString& title, int width, Qt::WindowFlags flags);
// Gives a top-level window's peer its title, fitted to the peer's width.
void ShowCaption(Window& window);

}  // namespace platform::qt
