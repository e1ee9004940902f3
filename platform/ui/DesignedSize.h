// The size a screen opens at: the size it was designed for, unless its own
// controls ask for more. This style draws larger than the one the designed
// sizes were measured in, and a screen held to its design would cut off the
// controls at its right and bottom edges.
#pragma once

#include <QSize>

class QTreeWidget;
class QWidget;

namespace veltrano {

// Resizes `screen` to `designed` (pixels), widened and heightened to its size
// hint where that is larger. Call it once the screen's layout is built.
void ResizeToDesigned(QWidget& screen, QSize designed);

// Places the window in the middle of the primary screen at its current size.
// Call it once the window has its size.
void CentreOnScreen(QWidget& window);

// Fills the window's background with the grey its design gives it, behind
// whatever the style would draw.
void PaintDesignedGrey(QWidget& window);

// Gives `tree` at least the width of its widest entry at that entry's depth,
// also under a node not yet opened, so that no entry's text is cut. Call it
// once the tree is filled.
void FitTreeToEntries(QTreeWidget& tree);

}  // namespace veltrano
