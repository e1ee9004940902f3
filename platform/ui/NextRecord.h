// How a screen starts its next record: as it opens. After New, a save, a
// record shown and Cancel the clerk types the next record with the same keys
// as the first, so nothing of the last one may still be current: every tab
// box shows its first page, no page remembers the box the keyboard last had
// on it (Qt brings a page forward with the keyboard on that box, and Alt and
// the page's digit typed the next party's numbers one box down), every grid
// stands on its first cell with nothing scrolled (a far-right cell of the
// bill before took the next bill's item code), and the keyboard is on the
// screen's first box. The screen frame runs it at every mode switch and
// save; a dialog that takes one entry after another (a wizard step) runs it
// after each. Read next: ScreenFrame.h.
#pragma once

class QWidget;

namespace veltrano {

// A part of a screen that keeps a place of its own within the record (a
// grid's current cell and scroll): StartNextRecord puts it back at its
// start. Nothing is left or checked on the way: the record it stood in is
// gone.
class FreshRecordPart {
public:
    virtual ~FreshRecordPart() = default;
    virtual void StartAtFirstCell() = 0;
};

// The first box of `screen` a clerk types into: the first control in the
// order of Tab that is shown on the screen's current pages, enabled and
// takes Tab, other than a button and a read-only box; null when there is
// none.
QWidget* FirstBoxOf(QWidget& screen);

// Whether `w` is a box of `screen` a record may start on: one FirstBoxOf
// would take, other than a grid (whose cell was the last record's).
bool ChoseTypingBox(QWidget& screen, const QWidget* w);

// Leaves `screen` (and the controls of its own window in it) as it opens:
// ShowFirstPages, then PutKeyboardAtStart.
void StartNextRecord(QWidget& screen, QWidget* firstBox = nullptr);

// Each tab box on its first page that can be chosen, and every page's
// remembered box forgotten: what a mode switch does before the screen's own
// part of it, so that the screen may still open another page deliberately.
void ShowFirstPages(QWidget& screen);

// Every FreshRecordPart at its first cell, every list box's letters typed
// for the last record forgotten, and the keyboard on `firstBox`
// (the screen's first box, FirstBoxOf, when null).
void PutKeyboardAtStart(QWidget& screen, QWidget* firstBox = nullptr);

}  // namespace veltrano
