// The window's pictures. Their sources are the SVG files in assets/; the build renders each one at 1x,
// 2x and 3x (the render_svg tool of assets/) and the program holds the pixels in its
// resources, so start-up neither renders SVG nor decodes an image format.
#pragma once

#include <QPalette>
#include <QPixmap>
#include <QString>

namespace tarvenic {

// The largest scale the build renders the pictures at.
inline constexpr int kLargestPictureScale = 3;

// The picture rendered from assets/<name>.svg (e.g. "logo") at its natural size in device-independent
// pixels, sharp at `devicePixelRatio`: the 1x, 2x or 3x rendering at a ratio of 1, 2 or 3, and at
// any other ratio the next denser rendering resampled smoothly down to it (1.5 from 2x, 2.5 from 3x;
// above 3 the 3x one, enlarged). The small icons, drawn for one pixel size, have only a 1x
// rendering. A name without a rendering gives a null pixmap.
QPixmap LoadPicture(const QString& name, qreal devicePixelRatio);

// The logo for a palette: of "logo", with a dark wordmark, and "logo-dark", with a white one, the
// one whose wordmark stands at the greater contrast on the window colour. The two wordmarks are
// chosen so that the better of them stands at 3:1 or more on any window, mid-greys included (on
// #7f7f7f the white one stands at 4.0:1, the dark one at 2.5:1).
QString LogoFor(const QPalette& palette);

}  // namespace tarvenic
