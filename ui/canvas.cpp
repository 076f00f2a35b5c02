/*
 * Resizes a canvas to reach its farthest unhidden direct child.
 */
#include "ui/canvas.h"

#include <QWidget>

namespace tarvenic {

void FitCanvasToControls(QWidget* canvas) {
    QSize extent = canvas->minimumSize();
    for (const QWidget* control : canvas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden()) continue;
        const QRect place = control->geometry();
        // QRect::right() would be one less: x 488 plus width 157 gives 645.
        extent = extent.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
    }
    canvas->resize(extent);
}

}  // namespace tarvenic
