/*
 * Relates a window's outer size to its client size, depending on where the frame is drawn.
 */
#include "ui/window_frame.h"

#include "ui/window_system.h"

namespace tarvenic {

bool FrameDrawnInsideWindow() { return OnWayland(); }

QSize ClientSizeForOuterSize(QSize outer, QMargins margins, bool frameInside, QSize content) {
    const QSize client = outer.shrunkBy(margins);
    // Width and height are compared separately: 658x405 against content 645x406 gives 658x406.
    return frameInside ? client.expandedTo(content) : client;
}

}  // namespace tarvenic
