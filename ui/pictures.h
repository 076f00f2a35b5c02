// The window's pictures, drawn from the SVG sources built into the program.
#pragma once

#include <QPixmap>
#include <QString>

namespace tarvenic {

enum class Transparency { None, BottomLeftColour };

// Renders the SVG resource at its natural size, sharp at `devicePixelRatio`. With BottomLeftColour,
// every pixel of the colour of the bottom-left pixel becomes transparent.
QPixmap LoadPicture(const QString& resource, qreal devicePixelRatio,
                    Transparency transparency = Transparency::None);

}  // namespace tarvenic
