// The main window's frame: who draws it, and the client size that gives the window its outer size.
#pragma once

#include <QMargins>
#include <QSize>

namespace tarvenic {

// True where the frame is part of the window's own surface: on Wayland, where Qt draws its own
// title bar and border inside the window unless the compositor draws one (its margins are then
// zero). On X11 the window manager draws the frame around the client area.
bool FrameDrawnInsideWindow();

// The client size that makes a window of outer size `outer` with a frame of `margins`. Where the
// frame is drawn inside the window, the content wins over the outer size: the client area never
// becomes smaller than `content`, so the whole content shows without scroll bars.
//   outer 664x438, margins (1,20,1,5), frame outside             -> 662x413
//   outer 664x438, margins (3,30,3,3), frame inside, content 645x406 -> 658x406 (outer 664x439)
QSize ClientSizeForOuterSize(QSize outer, QMargins margins, bool frameInside, QSize content);

}  // namespace tarvenic
