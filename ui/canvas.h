// The scrollable canvas that holds the main window's controls.
#pragma once

class QWidget;

namespace tarvenic {

// Sizes `canvas` to the extent of its visible controls (their largest right and bottom edges), never
// below its minimum size (the extent of the layout as designed). A scroll area around it shows its
// scroll bars exactly while the canvas is larger than the area's client part. Call it whenever a
// control grows or shrinks, e.g. after the formula line takes a new text.
void FitCanvasToControls(QWidget* canvas);

}  // namespace tarvenic
