#include "platform/grid/GridView.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QSet>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimerEvent>

#include "common/Prompt.h"
#include "platform/grid/GridFormula.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScreenFrame.h"

namespace veltrano {

namespace {

QColor ToColor(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString ToQString(const std::string& s) { return QString::fromStdString(s); }

std::string TypedOverTip(const std::string& books) {
    return "Typed over: the books hold " + (books.empty() ? std::string("nothing here") : books) + ".";
}

// Qt keys to the key codes the screens test (45 Insert, 46 Delete, ...).
int KeyCode(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Insert: return kGridKeyInsert;
        case Qt::Key_Delete: return kGridKeyDelete;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: return 0;
    }
}

int ShiftBits(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? kGridShiftMask : 0) | ((m & Qt::ControlModifier) ? kGridCtrlMask : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

}  // namespace

class GridView::Adapter : public QAbstractTableModel {
public:
    Adapter(GridModel& grid, QWidget& view) : grid_(grid), view_(view), rows_(grid.MaxRows()), cols_(grid.MaxCols()) {}

    // The shape the view was last told of: the grid has already changed when
    // the observer hears of it, and Qt wants the old shape until it is told.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        int col = index.column() + 1;
        int row = index.row() + 1;
        GridCellType type = grid_.KindAt(col, row).type;
        switch (role) {
            case Qt::DisplayRole:
                if (type == GridCellType::CheckBox) return {};
                if (type == GridCellType::Button) {
                    const GridCellKind kind = grid_.KindAt(col, row);
                    std::string text = kind.captionFromText ? grid_.Text(col, row) : std::string();
                    return ToQString(text.empty() ? kind.caption : text);
                }
                return ToQString(grid_.Text(col, row));
            case Qt::EditRole:
                return ToQString(grid_.Text(col, row));
            case Qt::CheckStateRole:
                if (type != GridCellType::CheckBox) return {};
                return grid_.Value(col, row) != 0 ? Qt::Checked : Qt::Unchecked;
            case Qt::ForegroundRole:
                // A text typed into a number cell and refused stands out
                // until it is corrected.
                if (!grid_.RefusedTypingReason(col, row).empty()) return QColor(0xC0, 0, 0);
                if (auto c = grid_.ForeColor(col, row)) return ToColor(*c);
                return {};
            case Qt::BackgroundRole:
                // A figure typed over stands out from the ones the books gave.
                if (grid_.TypedOver(col, row)) return QColor(0xFF, 0xF0, 0xA0);
                if (auto c = grid_.BackColor(col, row)) return ToColor(*c);
                return {};
            case Qt::FontRole:
                if (grid_.IsBold(col, row) || grid_.TypedOver(col, row)) {
                    QFont f;
                    f.setBold(grid_.IsBold(col, row));
                    f.setItalic(grid_.TypedOver(col, row).has_value());
                    return f;
                }
                return {};
            case Qt::ToolTipRole: {
                if (const std::string why = grid_.RefusedTypingReason(col, row); !why.empty()) return ToQString(why);
                if (const auto books = grid_.TypedOver(col, row)) return ToQString(TypedOverTip(*books));
                const std::string& hint = grid_.LookupHint(col);
                const std::string& tip = hint.empty() ? grid_.ColumnTip(col) : hint;
                return tip.empty() ? QVariant() : QVariant(ToQString(tip));
            }
            case Qt::TextAlignmentRole:
                if (type == GridCellType::Number || type == GridCellType::Integer ||
                    grid_.KindAt(col, row).alignRight) {
                    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
                }
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::ToolTipRole && orientation == Qt::Horizontal) {
            const std::string& tip = grid_.ColumnTip(section + 1);
            return tip.empty() ? QVariant() : QVariant(ToQString(tip));
        }
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) {
            std::string heading = grid_.Text(section + 1, 0);
            return ToQString(heading.empty() ? GridColumnName(section + 1) : heading);
        }
        std::string heading = grid_.Text(0, section + 1);
        return heading.empty() ? QVariant(section + 1) : QVariant(ToQString(heading));
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        int col = index.column() + 1;
        int row = index.row() + 1;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        GridCellType type = grid_.KindAt(col, row).type;
        bool writable = grid_.Mode() != GridMode::ReadOnlyRowSelect && !grid_.IsLocked(col, row) &&
                        type != GridCellType::Button && type != GridCellType::StaticText;
        if (writable) f |= type == GridCellType::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid()) return false;
        int col = index.column() + 1;
        int row = index.row() + 1;
        if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
        const std::string text = role == Qt::CheckStateRole ? (value.toInt() == Qt::Checked ? "1" : "0")
                                                            : value.toString().toStdString();
        // An editor closed on what the cell held changed nothing: Tab through
        // a row opens and closes each cell, and counting that as typing grew
        // an entry row that was only passed over, row after row, so that Tab
        // never left the grid and the save refused the empty rows it added.
        if (role == Qt::EditRole && text == grid_.Text(col, row)) return true;
        // The model reports the cell (and its dependants) back through the
        // observer. Typing runs the screen's change handlers, which may fail.
        bool typed = false;
        RunGuarded([&] { typed = grid_.TypeText(col, row, text); });
        // A text the number cell refused is told where the clerk looks at
        // once (the help panel), not only by the save.
        if (const std::string why = typed ? std::string() : grid_.RefusedTypingReason(col, row); !why.empty()) {
            std::string heading = grid_.Text(col, 0);
            if (heading.empty()) heading = "Column " + std::to_string(col);
            QStatusTipEvent tip(ToQString(heading + " in Row " + std::to_string(row) + ": " + why + "."));
            QCoreApplication::sendEvent(&view_, &tip);
        }
        return typed;
    }

    void CellChanged(int col, int row) {
        QModelIndex i = index(row - 1, col - 1);
        if (i.isValid()) emit dataChanged(i, i);
    }

    // Rows and columns added or taken away at the end, then every cell and
    // heading shown again. Not a model reset: a reset drops the open editor,
    // and a change handler that grows the entry row runs while the cell's
    // editor is committing; Qt then closes an editor it no longer knows and
    // the keyboard focus falls out of the grid.
    void Sync() {
        const int cols = grid_.MaxCols();
        const int rows = grid_.MaxRows();
        if (cols > cols_) {
            beginInsertColumns({}, cols_, cols - 1);
            cols_ = cols;
            endInsertColumns();
        } else if (cols < cols_) {
            beginRemoveColumns({}, cols, cols_ - 1);
            cols_ = cols;
            endRemoveColumns();
        }
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows({}, rows, rows_ - 1);
            rows_ = rows;
            endRemoveRows();
        }
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }

private:
    GridModel& grid_;
    QWidget& view_;
    int rows_;
    int cols_;
};

// Editors by cell type: a list for combo cells, a length limit for text.
class GridView::Delegate : public QStyledItemDelegate {
public:
    Delegate(GridModel& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        GridCellKind kind = grid_.KindAt(index.column() + 1, index.row() + 1);
        if (kind.type == GridCellType::ComboBox) {
            auto* box = new QComboBox(parent);
            for (const std::string& item : kind.items) box->addItem(ToQString(item));
            return box;
        }
        if (kind.type == GridCellType::Text && kind.multiLine) {
            return new QPlainTextEdit(parent);  // Ctrl+Enter adds a line (MultiLineKey)
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && kind.type == GridCellType::Text && kind.maxLength > 0) {
            line->setMaxLength(kind.maxLength);
        }
        if (kind.type == GridCellType::Number || kind.type == GridCellType::Integer)
            editor->setProperty(kOvertyped, true);
        return editor;
    }

    // A cell of several lines opens with its text selected, as a one-line
    // cell does, so the keys typed replace it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* text = qobject_cast<QPlainTextEdit*>(editor)) text->selectAll();
    }

    // A cell of several lines is left by Tab and Shift+Tab and ended by
    // Enter as every other cell is (Qt leaves those keys to a text box of
    // several lines, so the keyboard could not leave the cell); Ctrl+Enter
    // starts a new line inside it.
    bool MultiLineKey(QWidget* editor, const QKeyEvent& key) {
        auto* text = qobject_cast<QPlainTextEdit*>(editor);
        if (!text) return false;
        const bool ctrl = key.modifiers() & Qt::ControlModifier;
        switch (key.key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                if (ctrl || (key.modifiers() & Qt::AltModifier)) return false;
                emit commitData(editor);
                emit closeEditor(editor, key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier)
                                             ? QAbstractItemDelegate::EditPreviousItem
                                             : QAbstractItemDelegate::EditNextItem);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (ctrl) {
                    text->insertPlainText(QStringLiteral("\n"));
                    return true;
                }
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            default:
                return false;
        }
    }

    // A figure's cell is typed over whole until the clerk moves in it by an
    // arrow or erases: a click into the open cell, Home or End left the
    // cursor by the figure, and "50" typed into a cell showing 0.00 read
    // 0.0050, kept as 0.01.
    static constexpr const char* kOvertyped = "veltranoOvertyped";
    static void OvertypeFigure(QWidget& editor, const QKeyEvent& key) {
        auto* line = qobject_cast<QLineEdit*>(&editor);
        if (!line || !line->property(kOvertyped).toBool()) return;
        switch (key.key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
                line->setProperty(kOvertyped, false);
                return;
            default:
                break;
        }
        if ((key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || key.text().isEmpty() ||
            !key.text().front().isPrint())
            return;
        line->setProperty(kOvertyped, false);
        line->selectAll();
    }

    // Insert in a lookup cell that is being typed in: the typing is given up
    // (the lookup is there to fill the cell, and a half-typed code would only
    // be refused) and the key goes on to the grid, as when the cell is not
    // open.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        auto* view = qobject_cast<GridView*>(parent());
        if (editor && event->type() == QEvent::KeyPress && MultiLineKey(editor, *static_cast<QKeyEvent*>(event)))
            return true;
        if (editor && event->type() == QEvent::KeyPress) OvertypeFigure(*editor, *static_cast<QKeyEvent*>(event));
        if (editor && view && event->type() == QEvent::KeyPress &&
            (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert ||
             (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 &&
              static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)) &&
            !grid_.LookupHint(view->currentIndex().column() + 1).empty()) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            const auto shift = static_cast<QKeyEvent*>(event)->modifiers();
            // After the editor is gone: the key may open a modal lookup.
            // One dialog at a time: a message the closing edit raised (a
            // code refused) is answered first, and the key is dropped.
            QPointer<GridView> target(view);
            QMetaObject::invokeMethod(
                view,
                [target, shift] {
                    if (!target) return;
                    QWidget* modal = QApplication::activeModalWidget();
                    if (modal && modal != target->window()) return;
                    target->RunKey(kGridKeyInsert, shift);
                },
                Qt::QueuedConnection);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // An editor the view let go of before its own commit ended (its row was
    // taken away by a change handler): the commit and close that follow are
    // no longer the view's to run.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        released_.insert(editor);
        connect(editor, &QObject::destroyed, this, Guard([this, editor] { released_.remove(editor); }));
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    bool Released(QWidget* editor) const { return released_.contains(editor); }

private:
    GridModel& grid_;
    mutable QSet<QWidget*> released_;
};

GridView::GridView(GridModel& model, QWidget* parent)
    : QTableView(parent), model_(model), adapter_(std::make_unique<Adapter>(model, *this)) {
    setModel(adapter_.get());
    delegate_ = new Delegate(model_, this);
    setItemDelegate(delegate_);
    connect(this, &QAbstractItemView::clicked, this, Guard([this](const QModelIndex& index) {
        model_.ClickButton(index.column() + 1, index.row() + 1);
    }));
    // The user's scrolling moves the model's top row; the echo back is skipped.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, Guard([this] {
        if (syncingTop_) return;
        QScopedValueRollback<bool> syncing(syncingTop_, true);
        model_.SetTopRow(rowAt(0) + 1);
    }));
    // A focus that moves to nothing is the program's window losing the
    // keyboard to another program: the grid keeps it.
    connect(qApp, &QApplication::focusChanged, this, Guard([this](QWidget* old, QWidget* now) {
        if (now && Holds(old) && !Holds(now)) emit focusLeft();
    }));
    model_.SetObserver(this);
    ApplyLayout();
    ActiveCellChanged();
    TopRowChanged();
}

GridView::~GridView() {
    model_.SetObserver(nullptr);
    setModel(nullptr);
}

bool GridView::Holds(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        if (widget == this) return true;
    }
    return false;
}

QModelIndex GridView::IndexOf(int col, int row) const { return adapter_->index(row - 1, col - 1); }

// The key, double-click and cell-change events run the screen's grid
// handlers, which may fail: each runs guarded, as a connected handler does.
void GridView::keyPressEvent(QKeyEvent* event) {
    // A key typed while the grid stands on a cell out of sight (the screen's
    // first column is often a hidden id) went into that cell, unseen.
    if (!event->text().isEmpty() && event->text().front().isPrint()) MoveOntoStop(true, true);
    // F4 on a cell that lists its codes lists them, as Insert does.
    const QModelIndex at = currentIndex();
    const bool listing = event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && at.isValid() &&
                         !model_.LookupHint(at.column() + 1).empty();
    const int code = listing ? kGridKeyInsert : KeyCode(event->key());
    if (code != 0 && !RunKey(code, listing ? Qt::NoModifier : event->modifiers())) {
        event->accept();
        return;
    }
    // Space or F4 presses a button cell (a line's lots, its stock method),
    // as a click does; Tab stops on it as on a cell typed into.
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_F4) && event->modifiers() == Qt::NoModifier &&
        current.isValid() && model_.KindAt(current.column() + 1, current.row() + 1).type == GridCellType::Button) {
        RunGuarded([&] { model_.ClickButton(current.column() + 1, current.row() + 1); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool GridView::RunKey(int code, Qt::KeyboardModifiers modifiers) {
    if (!RunGuarded([&] { model_.KeyDown(code, ShiftBits(modifiers)); })) code = 0;
    return code != 0;
}

// Qt holds the edit a click on the current cell starts for a double-click's
// time and, while it waits, takes a typed key for a keyboard search: the
// first character a user typed right after such a click was lost. The view
// holds that edit itself, so a key (or a double-click, F2, a move) overtakes
// it and opens the cell with the key.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const EditTrigger lastTrigger = lastTrigger_;
    lastTrigger_ = trigger;
    if (trigger != SelectedClicked) {
        clickEdit_.stop();
        return QTableView::edit(index, trigger, event);
    }
    // The delegate still hears the release; asking for no edit keeps Qt's
    // own held edit from starting.
    if (QTableView::edit(index, NoEditTriggers, event)) return true;
    // A double-click's own release opens nothing more.
    if (lastTrigger == DoubleClicked || !(editTriggers() & SelectedClicked) || state() == EditingState) return false;
    if (!index.isValid() || !(model()->flags(index) & Qt::ItemIsEditable) || isPersistentEditorOpen(index) ||
        !selectionModel()->isSelected(index)) {
        return false;
    }
    clickEditIndex_ = index;
    clickEdit_.start(QApplication::doubleClickInterval(), this);
    return true;
}

void GridView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != clickEdit_.timerId()) {
        QTableView::timerEvent(event);
        return;
    }
    clickEdit_.stop();
    if (clickEditIndex_.isValid() && clickEditIndex_ == currentIndex()) edit(currentIndex());
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex qtNext = QTableView::moveCursor(action, modifiers);
    const QModelIndex from = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !from.isValid()) return qtNext;
    // No stop left: the cell stays current, and Qt's Tab goes on to the
    // next control of the window.
    const QModelIndex stop = TabStop(from, action == MoveNext);
    return stop.isValid() ? stop : from;
}

bool GridView::IsTabStop(const QModelIndex& index) const {
    if (!index.isValid() || isColumnHidden(index.column()) || isRowHidden(index.row())) return false;
    if (adapter_->flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) return true;
    // A button the clerk may press (a line's lots, FIFO or LOT) is a stop
    // too: Space or F4 presses it.
    const int col = index.column() + 1, row = index.row() + 1;
    return model_.KindAt(col, row).type == GridCellType::Button && !model_.IsLocked(col, row);
}

void GridView::MoveOntoStop(bool forward, bool hiddenOnly) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || model_.Mode() != GridMode::Normal || state() == EditingState) return;
    const bool hidden = isColumnHidden(current.column()) || isRowHidden(current.row());
    if (IsTabStop(current) || (hiddenOnly && !hidden)) return;
    QModelIndex stop = TabStop(current, forward);
    if (!stop.isValid()) stop = TabStop(current, !forward);
    if (stop.isValid()) setCurrentIndex(stop);
}

QModelIndex GridView::TabStop(const QModelIndex& from, bool forward) const {
    if (!from.isValid() || model_.Mode() == GridMode::ReadOnlyRowSelect) return {};
    const int rows = adapter_->rowCount({});
    const int cols = adapter_->columnCount({});
    const QHeaderView* across = horizontalHeader();
    const QHeaderView* down = verticalHeader();
    int visualCol = across->visualIndex(from.column());
    int visualRow = down->visualIndex(from.row());
    const int step = forward ? 1 : -1;
    for (;;) {
        visualCol += step;
        if (visualCol >= cols || visualCol < 0) {
            visualCol = forward ? 0 : cols - 1;
            visualRow += step;
            if (visualRow >= rows || visualRow < 0) return {};
        }
        const QModelIndex candidate = adapter_->index(down->logicalIndex(visualRow), across->logicalIndex(visualCol));
        if (IsTabStop(candidate)) return candidate;
    }
}

void GridView::Leave(bool forward) {
    // The grid's own focusNextPrevChild would only step to the next cell.
    QWidget::focusNextPrevChild(forward);
}

void GridView::LeaveKeepingTheTyping(bool forward) {
    // The open cell's editor: the child of the viewport holding the focus.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport()) editor = editor->parentWidget();
    if (editor && state() == EditingState) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    Leave(forward);
}

// The workspace takes Ctrl+Tab from the whole application for itself (it
// steps through the screens) before the grid could see it: the grid that
// has the keyboard watches the application ahead of the workspace.
class GridView::CtrlTabWatch : public QObject {
public:
    using QObject::QObject;

    static void PutInFront() {
        static QPointer<CtrlTabWatch> watch;  // dies with its application
        if (!qApp) return;
        if (!watch) watch = new CtrlTabWatch(qApp);
        qApp->installEventFilter(watch);  // again: the filter installed last runs first
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier))
            return false;
        for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (auto* view = qobject_cast<GridView*>(w)) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                RunGuarded([&] { view->LeaveKeepingTheTyping(!back); });
                return true;
            }
            if (w->isWindow()) break;
        }
        return false;
    }
};

void GridView::focusInEvent(QFocusEvent* event) {
    CtrlTabWatch::PutInFront();
    QTableView::focusInEvent(event);
    // Tabbed into, the grid stands where the keyboard can type: on a locked
    // or hidden cell the first keys were taken for a search, or went into
    // the hidden cell.
    const auto reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        MoveOntoStop(reason == Qt::TabFocusReason, false);
    else if (reason != Qt::MouseFocusReason)
        MoveOntoStop(true, true);
    // What is typed next goes into the cell the clerk sees lit: a current
    // cell scrolled out of sight took the keys unseen. A click chooses its
    // own cell, which scrolling now would move from under the mouse.
    if (reason != Qt::MouseFocusReason && currentIndex().isValid()) scrollTo(currentIndex());
    ShowLookupHint(currentIndex().column() + 1, -1);
}

// The help panel of the main window hears of a lookup cell the keyboard
// reaches, and is given back its text when the keyboard leaves one.
void GridView::ShowLookupHint(int col, int previousCol) {
    const std::string& hint = model_.LookupHint(col);
    if (hint.empty() && (previousCol < 1 || model_.LookupHint(previousCol).empty())) return;
    QStatusTipEvent tip(ToQString(hint));
    QCoreApplication::sendEvent(this, &tip);
}

void GridView::commitData(QWidget* editor) {
    if (!delegate_->Released(editor)) QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!delegate_->Released(editor)) {
        const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        const bool forward = hint == QAbstractItemDelegate::EditNextItem;
        if (tab && !TabStop(currentIndex(), forward).isValid()) {
            // Qt would open the same cell again, having no next one.
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            Leave(forward);
            return;
        }
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The user was typing in the grid and goes on doing so, unless the
    // handler sent the focus elsewhere.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == editor || isAncestorOf(focus)) setFocus();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) RunGuarded([&] { model_.DoubleClick(index.column() + 1, index.row() + 1); });
    QTableView::mouseDoubleClickEvent(event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!movingCurrent_ && current.isValid()) {
        bool moved = false;
        RunGuarded([&] { moved = model_.SetActiveCell(current.column() + 1, current.row() + 1); });
        if (!moved && previous.isValid()) {
            // The leave-cell handler cancelled: go back without asking again.
            movingCurrent_ = true;
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
            movingCurrent_ = false;
            return;
        }
    }
    QTableView::currentChanged(current, previous);
    if (hasFocus() && current.isValid()) ShowLookupHint(current.column() + 1, previous.column() + 1);
}

void GridView::CellChanged(int col, int row) {
    adapter_->CellChanged(col, row);
    if (row == 0 && col >= 1 && col <= model_.MaxCols()) setColumnWidth(col - 1, ColumnPixels(col));
}

QSize GridView::minimumSizeHint() const {
    QSize hint = QTableView::minimumSizeHint();
    const int rows = model_.MaxRows() == 1 ? 1 : 2;
    int high = 2 * frameWidth() + rows * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        high += horizontalHeader()->sizeHint().height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) high += horizontalScrollBar()->sizeHint().height();
    hint.setHeight(std::max(hint.height(), high));
    return hint;
}

int CharacterColumnPixels(const QTableView& view, double characters, const QString& heading) {
    // A width in characters counts digits, the widest characters an amount
    // holds: the font's "average" character is narrower than a digit in
    // most fonts, and "100000.00" in a column of nine was cut to "100000...".
    const QFontMetrics metrics = view.fontMetrics();
    const int charWidth = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const int designed = static_cast<int>(characters * charWidth) + 8;
    // Zero wide is a column the screen keeps out of sight.
    if (characters <= 0) return designed;
    int widest = 0;
    for (const QString& line : heading.split(u'\n'))
        widest = std::max(widest, view.horizontalHeader()->fontMetrics().horizontalAdvance(line));
    const int margin = view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view.horizontalHeader());
    return std::max(designed, widest + 2 * margin + 2);
}

int GridView::ColumnPixels(int col) const {
    return CharacterColumnPixels(*this, model_.ColumnWidth(col),
                                 adapter_->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString());
}

void GridView::LayoutChanged() {
    adapter_->Sync();
    ApplyLayout();
    ActiveCellChanged();
    TopRowChanged();
}

void GridView::ActiveCellChanged() {
    QModelIndex active = IndexOf(model_.ActiveCol(), model_.ActiveRow());
    if (active.isValid() && currentIndex() != active) {
        movingCurrent_ = true;
        setCurrentIndex(active);
        movingCurrent_ = false;
        scrollTo(active);
    }
}

void GridView::StartAtFirstCell() {
    model_.StartAtFirstCell();
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void GridView::TopRowChanged() {
    if (syncingTop_) return;
    QModelIndex top = IndexOf(std::max(model_.ActiveCol(), 1), model_.TopRow());
    if (top.isValid()) {
        syncingTop_ = true;
        scrollTo(top, QAbstractItemView::PositionAtTop);
        syncingTop_ = false;
    }
}

void GridView::ApplyLayout() {
    for (int col = 1; col <= model_.MaxCols(); ++col) {
        setColumnHidden(col - 1, model_.IsColumnHidden(col));
        setColumnWidth(col - 1, ColumnPixels(col));
    }
    for (int row = 1; row <= model_.MaxRows(); ++row) setRowHidden(row - 1, model_.IsRowHidden(row));
    verticalHeader()->setVisible(!model_.IsColumnHidden(0));
    if (model_.Mode() == GridMode::ReadOnlyRowSelect) {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    }
}

void KeepRefusedNumbers(QWidget& screen) {
    for (GridView* grid : screen.findChildren<GridView*>()) grid->Model().SetKeepsRefusedTexts(true);
}

bool RefuseTypedNumbers(ScreenFrame& screen) {
    if (screen.Mode() != FormMode::New && screen.Mode() != FormMode::Modify) return false;
    for (GridView* grid : screen.findChildren<GridView*>()) {
        GridModel& model = grid->Model();
        const std::optional<GridModel::RefusedNumber> refused = model.FirstRefusedNumber(1, model.MaxRows());
        if (!refused) continue;
        std::string heading = model.Text(refused->col, 0);
        if (heading.empty()) heading = "Column " + std::to_string(refused->col);
        // The page holding the grid comes to the front, so the cell named is seen.
        for (QWidget* w = grid; w && w != &screen; w = w->parentWidget()) {
            if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (pages->indexOf(w) >= 0) pages->setCurrentWidget(w);
        }
        model.SetActiveCell(refused->col, refused->row);
        grid->setFocus(Qt::OtherFocusReason);
        ShowMessage(heading + " in Row " + std::to_string(refused->row) + ": " + refused->reason + ".",
                    Icon::Information);
        return true;
    }
    return false;
}

}  // namespace veltrano
