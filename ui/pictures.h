// The window's pictures. Their sources are the SVG files in assets/; the build renders each one at 1x
// and 2x (the render_svg tool of assets/) and the program holds the pixels in its
// resources, so start-up neither renders SVG nor decodes an image format.
#pragma once

#include <QPixmap>
#include <QString>

namespace tarvenic {

// The picture rendered from assets/<name>.svg (e.g. "logo") at its natural size in device-independent
// pixels, sharp at `devicePixelRatio`: the 1x rendering at a ratio of 1, the 2x one at 2, and above 1
// otherwise the 2x one resampled smoothly to the ratio. The small icons, drawn for one pixel size,
// have only a 1x rendering. A name without a rendering gives a null pixmap.
QPixmap LoadPicture(const QString& name, qreal devicePixelRatio);

}  // namespace tarvenic
