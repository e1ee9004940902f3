// The Qt face of a GridModel: a table view whose cells, headings, widths,
// hidden rows and columns, colours and bold come from the model, whose edits
// go through GridModel::TypeText (so locked cells and cell types are enforced
// in one place), and which passes keys, button clicks, double clicks and
// active-cell moves to the model's events. A lookup column's hint goes to
// the main window's help panel while the keyboard is in one of its cells, and
// Insert there reaches the key-down event also while the cell is being typed
// in. A figure's cell is typed over whole, however it was opened (a click in
// it, Home, End), until an arrow or an erasing key moves in it. The model
// outlives the view. It tells when the focus leaves it and its cell editors.
// Read next: GridModel.h.
#pragma once

#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QTableView>

#include <memory>

#include "platform/grid/GridModel.h"
#include "platform/ui/NextRecord.h"

namespace veltrano {

class ScreenFrame;

// The pixels of a column `characters` wide in `view` (digits count, as an
// amount holds them), never narrower than its heading; 0 characters is a
// column kept out of sight. Every table of the program sizes its designed
// widths through this.
int CharacterColumnPixels(const QTableView& view, double characters, const QString& heading);

// The grids of a document screen: every number cell keeps a text typed into
// it and refused, rather than emptying it or keeping the old number without
// a word (GridModel::SetKeepsRefusedTexts). Called once its grids are made.
void KeepRefusedNumbers(QWidget& screen);
// Before a screen's OK saves, in New or Modify (the modes that save typed
// lines): the first grid of `screen` holding such a text says so in one
// message, "<column heading> in Row <n>: <why>." (information icon), with
// its page turned to and the cell made current; true then, and the save
// must not start. False in every other mode.
bool RefuseTypedNumbers(ScreenFrame& screen);

class GridView : public QTableView, public FreshRecordPart, private GridModel::Observer {
    Q_OBJECT
public:
    explicit GridView(GridModel& model, QWidget* parent = nullptr);
    ~GridView() override;

    GridModel& Model() { return model_; }
    // The Qt index of a grid cell (1-based column and row).
    QModelIndex IndexOf(int col, int row) const;

    using QTableView::edit;

    // A new record: the model's active cell goes to its first cell and
    // nothing stays scrolled.
    void StartAtFirstCell() override;

    // Room for the headings and two whole rows (one when the grid holds only
    // one): shorter, a layout squeezed the grid to a row and a half and the
    // row being typed in scrolled out of sight.
    QSize minimumSizeHint() const override;

signals:
    // The focus went from the grid or one of its cell editors to a widget
    // outside them. The grid itself loses the focus to each cell editor it
    // opens, which is no leaving of the grid.
    void focusLeft();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    // Tab and Shift+Tab pass over the cells a user cannot type into or press
    // (locked, static texts) and hidden ones, as the arrow keys do not; an
    // unlocked button cell is a stop, which Space or F4 presses. Past
    // the last such cell (before the first) they leave the grid for the
    // screen's next (previous) control, as Ctrl+Tab and Ctrl+Shift+Tab do
    // from any cell.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    class Adapter;
    class Delegate;
    class CtrlTabWatch;

    void CellChanged(int col, int row) override;
    void LayoutChanged() override;
    void ActiveCellChanged() override;
    void TopRowChanged() override;
    void ApplyLayout();
    // A column's width from its width in characters, widened to show its
    // heading whole.
    int ColumnPixels(int col) const;
    // Passes a key to the model's key-down event; false when a handler
    // swallowed it (or failed).
    bool RunKey(int code, Qt::KeyboardModifiers modifiers);
    void ShowLookupHint(int col, int previousCol);
    // The cell Tab (forward) or Shift+Tab stops at after `from`; invalid
    // where there is none before the grid's end (start).
    QModelIndex TabStop(const QModelIndex& from, bool forward) const;
    bool IsTabStop(const QModelIndex& index) const;
    // Puts the grid on a cell the keyboard can type into when it stands on
    // one it cannot (`hiddenOnly`: only when that cell is out of sight): the
    // first stop from it on in the direction given, else back from it.
    void MoveOntoStop(bool forward, bool hiddenOnly);
    // The keyboard goes to the control after (before) the grid; what an
    // open cell holds is kept first.
    void Leave(bool forward);
    void LeaveKeepingTheTyping(bool forward);
    // The grid, its cell editors and the lists they drop down (windows of
    // their own).
    bool Holds(const QWidget* widget) const;

    GridModel& model_;
    std::unique_ptr<Adapter> adapter_;
    Delegate* delegate_ = nullptr;
    bool movingCurrent_ = false;
    bool syncingTop_ = false;
    // The edit a click on the current cell opens once no double-click
    // follows; any other way into a cell (a key above all) overtakes it.
    QBasicTimer clickEdit_;
    QPersistentModelIndex clickEditIndex_;
    EditTrigger lastTrigger_ = NoEditTriggers;
};

}  // namespace veltrano
