#include "platform/grid/GridView.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/NextRecord.h"
#include "tests/support/GridTyping.h"
#include "tests/support/QtWarnings.h"

namespace veltrano {
namespace {

// A quantity, a rate and their product in a locked formula column.
class GridViewTest : public testing::Test {
protected:
    GridViewTest() : grid_(3, 2), view_(grid_) {
        grid_.SetCellKind(1, kGridAll, GridCellKind::Number(2, 0, 999999.99));
        grid_.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 999999.99));
        grid_.SetCellKind(3, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
        grid_.SetLocked(3, kGridAll, true);
        EXPECT_TRUE(grid_.SetColumnFormula(3, "A#*B#"));
        grid_.SetHeading(1, "Qty");
        view_.resize(400, 200);
        view_.show();
    }

    // Types into a cell the way a user does: select it, type, press Enter.
    bool TypeInto(int col, int row, const char* text) {
        QModelIndex index = view_.IndexOf(col, row);
        view_.setCurrentIndex(index);
        view_.edit(index);
        // Closed editors linger until deleted later; the open one is visible.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : view_.findChildren<QLineEdit*>()) {
            if (e->isVisible()) editor = e;
        }
        if (!editor) return false;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits on a queued call
        return true;
    }

    GridModel grid_;
    GridView view_;
};

TEST_F(GridViewTest, TypingUpdatesTheModelAndItsFormulas) {
    std::vector<int> changedCols;
    grid_.Events().change = [&](int col, int) { changedCols.push_back(col); };
    ASSERT_TRUE(TypeInto(1, 1, "12"));
    ASSERT_TRUE(TypeInto(2, 1, "2.5"));
    EXPECT_EQ(grid_.Text(1, 1), "12.00");
    EXPECT_EQ(grid_.Text(3, 1), "30.00");
    EXPECT_EQ(view_.model()->data(view_.IndexOf(3, 1)).toString(), "30.00");
    EXPECT_EQ(view_.model()->headerData(0, Qt::Horizontal).toString(), "Qty");
    EXPECT_EQ(changedCols, (std::vector<int>{1, 2, 3}));
}

TEST_F(GridViewTest, LockedAndOutOfRangeCellsRefuseEdits) {
    EXPECT_FALSE(view_.model()->flags(view_.IndexOf(3, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(TypeInto(3, 1, "5"));
    EXPECT_FALSE(view_.model()->setData(view_.IndexOf(3, 1), "5"));
    EXPECT_EQ(grid_.Text(3, 1), "0.00");

    ASSERT_TRUE(TypeInto(1, 2, "1000000"));  // above the column's maximum
    EXPECT_EQ(grid_.Text(1, 2), "");
}

// Keys over a grid of computed figures: a locked cell opens no editor and
// keeps its figure; an unlocked one takes the figure typed and shows it as
// typed (its own background, italic, a tip naming the books' figure).
TEST(GridViewComputedFigures, KeysChangeOnlyUnlockedCellsAndTheTypedFigureIsMarked) {
    GridModel grid(2, 2);
    grid.SetMode(GridMode::ComputedFigures);
    grid.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 1e10));
    for (int r = 1; r <= 2; ++r) {
        grid.SetText(1, r, "Opening Stock", GridModel::Notify::No);
        grid.SetText(2, r, "1500.00", GridModel::Notify::No);
    }
    grid.SetLocked(2, 2, false);
    GridView view(grid);
    view.resize(400, 200);
    view.show();
    test::KeysOverCell(view, 2, 1, "999");
    EXPECT_EQ(grid.Text(2, 1), "1500.00");
    EXPECT_FALSE(view.model()->flags(view.IndexOf(2, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(view.model()->data(view.IndexOf(2, 1), Qt::BackgroundRole).isValid());
    test::KeysOverCell(view, 1, 2, "X");
    EXPECT_EQ(grid.Text(1, 2), "Opening Stock");

    test::KeysOverCell(view, 2, 2, "999");
    EXPECT_EQ(grid.Text(2, 2), "999.00");
    EXPECT_EQ(view.model()->data(view.IndexOf(2, 2)).toString(), "999.00");
    EXPECT_TRUE(view.model()->data(view.IndexOf(2, 2), Qt::BackgroundRole).isValid());
    EXPECT_TRUE(view.model()->data(view.IndexOf(2, 2), Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(view.model()->data(view.IndexOf(2, 2), Qt::ToolTipRole).toString(),
              "Typed over: the books hold 1500.00.");
}

TEST_F(GridViewTest, KeysAndLeaveCellGoThroughTheModel) {
    std::vector<int> keys;
    grid_.Events().keyDown = [&](int& key, int shift) {
        keys.push_back(key * 10 + shift);
        if (key == kGridKeyInsert) key = 0;
    };
    grid_.Events().leaveCell = [](int, int, int newCol, int, bool& cancel) { cancel = newCol == 2; };
    view_.setCurrentIndex(view_.IndexOf(1, 2));
    QTest::keyClick(&view_, Qt::Key_Insert);
    QTest::keyClick(&view_, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(keys, (std::vector<int>{kGridKeyInsert * 10, kGridKeyDelete * 10 + kGridCtrlMask}));
    EXPECT_EQ(grid_.ActiveRow(), 2);

    view_.setCurrentIndex(view_.IndexOf(2, 2));
    EXPECT_EQ(grid_.ActiveCol(), 1);
    EXPECT_EQ(view_.currentIndex(), view_.IndexOf(1, 2));
}

TEST_F(GridViewTest, CheckComboAndButtonCellsUseTheirOwnControls) {
    grid_.SetCellKind(1, 2, GridCellKind::CheckBox());
    grid_.SetCellKind(2, 2, GridCellKind::ComboBox("FIFO\tLOT"));
    grid_.SetCellKind(3, 2, GridCellKind::Button("..."));
    std::vector<int> clicked;
    grid_.Events().buttonClicked = [&](int col, int row) { clicked.push_back(col * 10 + row); };
    QAbstractItemModel* m = view_.model();

    EXPECT_TRUE(m->flags(view_.IndexOf(1, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->setData(view_.IndexOf(1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(grid_.Text(1, 2), "1");

    view_.setCurrentIndex(view_.IndexOf(2, 2));
    view_.edit(view_.IndexOf(2, 2));
    auto* combo = view_.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid_.Text(2, 2), "LOT");

    EXPECT_EQ(m->data(view_.IndexOf(3, 2)).toString(), "...");
    // A button whose caption the screen sets line by line shows it.
    grid_.SetCellKind(2, 1, GridCellKind::TextButton("..."));
    EXPECT_EQ(m->data(view_.IndexOf(2, 1)).toString(), "...");
    grid_.SetText(2, 1, "FIFO");
    EXPECT_EQ(m->data(view_.IndexOf(2, 1)).toString(), "FIFO");
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, {}, view_.visualRect(view_.IndexOf(3, 2)).center());
    EXPECT_EQ(clicked, std::vector<int>{32});
}

TEST_F(GridViewTest, TypingIntoTheEntryRowMayGrowTheGrid) {
    // The screens' entry row: a value typed into the last row adds a new one.
    grid_.Events().change = [&](int col, int row) {
        if (col == 1 && row == grid_.MaxRows()) grid_.SetMaxRows(row + 1);
    };
    ASSERT_TRUE(TypeInto(1, 2, "4"));
    ASSERT_TRUE(TypeInto(2, 2, "5"));
    EXPECT_EQ(view_.model()->rowCount(), 3);
    EXPECT_EQ(view_.model()->data(view_.IndexOf(3, 2)).toString(), "20.00");
    EXPECT_EQ(grid_.Formula(3, 3), "A#*B#");
}

TEST_F(GridViewTest, LayoutFollowsTheModel) {
    grid_.SetColumnHidden(2, true);
    grid_.SetMaxRows(5);
    EXPECT_TRUE(view_.isColumnHidden(1));
    EXPECT_EQ(view_.model()->rowCount(), 5);
    grid_.SetText(1, 5, "3");
    grid_.SetText(2, 5, "4");
    EXPECT_EQ(view_.model()->data(view_.IndexOf(3, 5)).toString(), "12.00");
}


// Keys as the keyboard sends them: to whichever widget has the focus.
void Press(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the keyboard focus fell out of the window";
    QTest::keyClick(focus, key);
    QCoreApplication::processEvents();
}
void Type(const char* text) {
    for (const char* c = text; *c; ++c) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "the keyboard focus fell out of the window";
        QTest::keyClick(focus, *c);
    }
    QCoreApplication::processEvents();
}

// The screens' habits while a cell commits: the entry row grows, redrawing
// is held around a fill, and a line may be taken away.
TEST_F(GridViewTest, TypingAsAUserKeepsEveryKeyAndTheFocusInTheGrid) {
    grid_.SetCellKind(1, kGridAll, GridCellKind::Text(10));
    grid_.Events().change = [&](int col, int row) {
        if (col != 1) return;
        if (grid_.Text(1, row) == "GONE") {
            grid_.SetMaxRows(row - 1);
            return;
        }
        grid_.SetRedraw(false);
        grid_.SetText(2, row, "1", GridModel::Notify::No);
        grid_.SetRedraw(true);
        if (row == grid_.MaxRows()) grid_.SetMaxRows(row + 1);
    };
    QWidget* other = new QLineEdit(&view_);  // a control after the grid in the focus chain
    other->move(0, 150);
    view_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view_));
    test::WarningLog log;
    view_.setFocus();
    view_.setCurrentIndex(view_.IndexOf(1, 2));

    Type("AB");
    Press(Qt::Key_Return);
    EXPECT_EQ(grid_.Text(1, 2), "AB");
    EXPECT_EQ(grid_.MaxRows(), 3);
    Press(Qt::Key_Down);
    Type("CD");
    Press(Qt::Key_Tab);
    Type("4");
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid_.Text(1, 3), "CD");
    EXPECT_EQ(grid_.Text(2, 3), "4.00");
    EXPECT_EQ(grid_.MaxRows(), 4);

    view_.setCurrentIndex(view_.IndexOf(1, 4));
    Type("GONE");
    Press(Qt::Key_Return);
    EXPECT_EQ(grid_.MaxRows(), 3);
    EXPECT_TRUE(view_.hasFocus());
    Type("EF");
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid_.Text(1, grid_.ActiveRow()), "EF");

    // Closing the window with a cell still being typed in.
    Type("7");
    view_.close();
    QCoreApplication::processEvents();

    // A screen deleted with a cell of its grid being typed in.
    GridModel lines(2, 2);
    auto* screen = new QWidget;
    auto* grid = new GridView(lines, screen);
    screen->show();
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    grid->setFocus();
    Type("9");
    delete screen;
    QCoreApplication::processEvents();
    EXPECT_EQ(log.EditorComplaints(), std::vector<std::string>{});
}

// A click on the cell that is already current, then typing at once: Qt holds
// the edit such a click starts for a double-click's time, and a key in that
// time was swallowed, so the cell opened without the first character.
TEST_F(GridViewTest, TypingRightAfterAClickOnTheCurrentCellKeepsTheFirstKey) {
    view_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view_));
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        const QModelIndex index = view_.IndexOf(1, row);
        view_.setFocus();
        view_.setCurrentIndex(index);
        QTest::mouseClick(view_.viewport(), Qt::LeftButton, {}, view_.visualRect(index).center());
        Type("42");
        Press(Qt::Key_Return);
        EXPECT_EQ(grid_.Text(1, row), "42.00");
    }
    // A click whose held edit is overtaken by nothing still opens the cell.
    const QModelIndex index = view_.IndexOf(2, 1);
    view_.setCurrentIndex(index);
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, {}, view_.visualRect(index).center());
    EXPECT_NE(test::AwaitEditor(view_), nullptr);
}

// Every way into a figure's cell, with a figure there or the 0.00 a new
// line shows: the figure typed is the one the cell keeps.
TEST_F(GridViewTest, AFigureTypedIsKeptHoweverTheCellWasEntered) {
    view_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view_));
    enum class In { Typing, DoubleClick, ClickOnCurrent, Opened };
    struct Way {
        const char* name;
        In in;
        bool clickInside;          // a click into the open cell, by its figure's end
        std::vector<Qt::Key> keys;  // pressed in the open cell before the figure
        Qt::KeyboardModifiers mods;
    };
    const Way ways[] = {
        {"typing on the current cell", In::Typing, false, {}, {}},
        {"a double-click", In::DoubleClick, false, {}, {}},
        {"a click on the current cell", In::ClickOnCurrent, false, {}, {}},
        {"the open cell clicked", In::Opened, true, {}, {}},
        {"Home", In::Opened, false, {Qt::Key_Home}, {}},
        {"End", In::Opened, false, {Qt::Key_End}, {}},
        {"a click, then Home", In::Opened, true, {Qt::Key_Home}, {}},
        {"Ctrl+A", In::Opened, false, {Qt::Key_A}, Qt::ControlModifier},
    };
    const auto openEditor = [this]() -> QLineEdit* {
        for (QLineEdit* e : view_.findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    };
    for (const char* held : {"0", "12"}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + ", the cell holding " + held);
            ASSERT_TRUE(TypeInto(1, 1, held));
            const QModelIndex index = view_.IndexOf(1, 1);
            view_.setFocus();
            view_.setCurrentIndex(index);
            const QPoint centre = view_.visualRect(index).center();
            switch (way.in) {
                case In::Typing: break;
                case In::DoubleClick:
                    QTest::mousePress(view_.viewport(), Qt::LeftButton, {}, centre);
                    QTest::mouseDClick(view_.viewport(), Qt::LeftButton, {}, centre);
                    break;
                case In::ClickOnCurrent:
                    QTest::mouseClick(view_.viewport(), Qt::LeftButton, {}, centre);
                    (void)test::AwaitEditor(view_);
                    break;
                case In::Opened: view_.edit(index); break;
            }
            QCoreApplication::processEvents();
            if (way.in != In::Typing) {
                ASSERT_NE(openEditor(), nullptr);
            }
            if (way.clickInside) {
                QLineEdit* editor = openEditor();
                QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 3, editor->height() / 2));
            }
            for (const Qt::Key key : way.keys) QTest::keyClick(QApplication::focusWidget(), key, way.mods);
            Type("50");
            Press(Qt::Key_Return);
            EXPECT_EQ(grid_.Text(1, 1), "50.00");
        }
    }
}

// A column as wide as an amount's characters shows the whole amount at the
// view's font, as the cell draws it (text between the item margins).
TEST_F(GridViewTest, AnAmountFitsAColumnOfItsLength) {
    const QFontMetrics metrics(view_.font());
    const int margins = 2 * (view_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view_) + 1);
    for (const char* amount : {"100000.00", "2400.00", "99999999.99"}) {
        SCOPED_TRACE(amount);
        const QString text = QString::fromLatin1(amount);
        grid_.SetColumnWidth(3, static_cast<double>(text.size()));
        EXPECT_GE(view_.columnWidth(2), metrics.horizontalAdvance(text) + margins);
    }
}

// A heading longer than its column's width in characters widens the column,
// also when the screen renames the heading later; a zero-wide column stays
// out of sight. In a layout, the grid keeps two whole rows under its headings.
TEST_F(GridViewTest, HeadingsShowWholeAndTwoRowsStayInSight) {
    const QFontMetrics metrics(view_.horizontalHeader()->font());
    const int margin = view_.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view_.horizontalHeader());
    grid_.SetColumnWidth(1, 3);
    grid_.SetHeading(2, "Interest Rate (%)");
    grid_.SetColumnWidth(2, 3);
    EXPECT_GE(view_.columnWidth(1), metrics.horizontalAdvance("Interest Rate (%)") + 2 * margin);
    grid_.SetHeading(2, "AmtRecieved And Adjusted");
    EXPECT_GE(view_.columnWidth(1), metrics.horizontalAdvance("AmtRecieved And Adjusted") + 2 * margin);
    grid_.SetHeading(1, "Quantity Received Today");
    grid_.SetColumnWidth(1, 0);
    EXPECT_LT(view_.columnWidth(0), metrics.horizontalAdvance("Quantity Received Today"))
        << "a column of no width keeps no room for its heading";

    GridModel bills(6, 0);  // outlives the window, whose grid leaves it last
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new GridView(bills, &window);
    layout->addWidget(grid);
    layout->addStretch(100);
    window.resize(400, 10);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_GE(grid->viewport()->height(), 2 * grid->verticalHeader()->defaultSectionSize());
}

// The window around a grid: what its help panel would show.
class HelpPanel : public QWidget {
public:
    QString shown = "Ready";

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::StatusTip) return QWidget::event(e);
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        shown = tip.isEmpty() ? "Ready" : tip;
        return true;
    }
};

// A lookup column says so while the keyboard is in it, and Insert reaches
// the grid's key event also while its cell is being typed in.
TEST(GridViewLookupColumn, SaysSoAndTakesInsertWhileTyping) {
    GridModel grid(2, 2);
    grid.SetLookupHint(2, "Press Insert to choose");
    std::vector<int> keys;
    grid.Events().keyDown = [&](int& key, int) {
        if (key != kGridKeyInsert) return;
        keys.push_back(grid.ActiveCol());
        key = 0;
    };
    HelpPanel window;
    GridView view(grid, &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view.setFocus();
    view.setCurrentIndex(view.IndexOf(2, 1));
    EXPECT_EQ(window.shown, "Press Insert to choose");
    EXPECT_EQ(view.model()->data(view.IndexOf(2, 2), Qt::ToolTipRole).toString(), "Press Insert to choose");
    view.setCurrentIndex(view.IndexOf(1, 1));
    EXPECT_EQ(window.shown, "Ready");

    Type("AB");
    Press(Qt::Key_Tab);
    EXPECT_EQ(grid.Text(1, 1), "AB");
    EXPECT_EQ(window.shown, "Press Insert to choose");
    Type("CD");
    Press(Qt::Key_Insert);
    EXPECT_EQ(keys, std::vector<int>{2});
    EXPECT_EQ(grid.Text(2, 1), "");  // the lookup fills the cell, not the typing
    EXPECT_TRUE(view.hasFocus());
}

// Tab and Shift+Tab stop only where a clerk can type or press: the locked
// product and a hidden column are passed over, row to row; a button the
// clerk may press (the line's lots, its FIFO or LOT) is a stop, which Space
// or F4 presses.
TEST(GridViewTabTest, TabPassesOverCellsThatTakeNoTyping) {
    GridModel grid(5, 2);
    grid.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 999.99));
    grid.SetLocked(2, kGridAll, true);                          // "Bal Qty"
    grid.SetCellKind(3, kGridAll, GridCellKind::Button("..."));  // a lots button
    grid.SetColumnHidden(4, true);
    GridView view(grid);
    view.resize(500, 200);
    view.show();
    view.setFocus();
    view.setCurrentIndex(view.IndexOf(1, 1));
    const auto at = [&] { return std::pair{view.currentIndex().column() + 1, view.currentIndex().row() + 1}; };
    struct Step {
        Qt::Key key;
        std::pair<int, int> to;
    };
    for (const Step& step : {Step{Qt::Key_Tab, {3, 1}}, Step{Qt::Key_Tab, {5, 1}}, Step{Qt::Key_Tab, {1, 2}},
                             Step{Qt::Key_Tab, {3, 2}}, Step{Qt::Key_Backtab, {1, 2}}, Step{Qt::Key_Backtab, {5, 1}},
                             Step{Qt::Key_Backtab, {3, 1}}, Step{Qt::Key_Backtab, {1, 1}}}) {
        QTest::keyClick(&view, step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(at(), step.to) << (step.key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
    }
    // The arrows still reach every cell, and Space presses a button there.
    int pressed = 0;
    grid.Events().buttonClicked = [&pressed](int col, int row) {
        if (col == 3 && row == 1) ++pressed;
    };
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(at(), (std::pair{2, 1}));
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(pressed, 1);

    QTest::keyClick(&view, Qt::Key_F4);
    EXPECT_EQ(pressed, 2);
    // Tabbed into, the grid keeps a button it stands on, as Tab inside it
    // stops there.
    view.setCurrentIndex(view.IndexOf(3, 2));
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&view, &tabbedIn);
    EXPECT_EQ(at(), (std::pair{3, 2}));
    // A locked button is no stop.
    grid.SetLocked(3, kGridAll, true);
    view.setCurrentIndex(view.IndexOf(1, 1));
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(at(), (std::pair{5, 1}));
    view.setCurrentIndex(view.IndexOf(3, 2));
    QApplication::sendEvent(&view, &tabbedIn);
    EXPECT_EQ(at(), (std::pair{5, 2}));
}

// The keyboard leaves the grid by Tab past its last typeable cell (by
// Shift+Tab before its first), whether the cell is open or not, keeping
// what was typed; Ctrl+Tab and Ctrl+Shift+Tab leave from any cell.
TEST(GridViewTabTest, TabLeavesTheGridAtItsEndsAndCtrlTabFromAnyCell) {
    GridModel grid(3, 2);
    grid.SetLocked(3, kGridAll, true);
    QWidget window;
    auto* before = new QLineEdit(&window);
    before->setObjectName("before");
    GridView view(grid, &window);
    auto* after = new QLineEdit(&window);
    after->setObjectName("after");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(&view);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The grid's cell editors count as the grid.
    const auto focus = [&view] {
        QWidget* w = QApplication::focusWidget();
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p == &view) return std::string("grid");
        return w ? w->objectName().toStdString() : std::string("nothing");
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* what;
        std::pair<int, int> from;
        bool open;  // the cell is being typed in
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::string to;
    };
    const Case cases[] = {
        {"Tab from the last cell", {2, 2}, false, Qt::Key_Tab, Qt::NoModifier, "after"},
        {"Tab typing in the last cell", {2, 2}, true, Qt::Key_Tab, Qt::NoModifier, "after"},
        {"Shift+Tab from the first cell", {1, 1}, false, Qt::Key_Backtab, Qt::ShiftModifier, "before"},
        {"Shift+Tab typing in the first cell", {1, 1}, true, Qt::Key_Backtab, Qt::ShiftModifier, "before"},
        {"Tab inside", {2, 1}, false, Qt::Key_Tab, Qt::NoModifier, "grid"},
        {"Tab typing inside", {2, 1}, true, Qt::Key_Tab, Qt::NoModifier, "grid"},
        {"Ctrl+Tab inside", {1, 1}, false, Qt::Key_Tab, Qt::ControlModifier, "after"},
        {"Ctrl+Tab typing inside", {1, 1}, true, Qt::Key_Tab, Qt::ControlModifier, "after"},
        {"Ctrl+Shift+Tab inside", {2, 2}, false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "before"},
        {"Ctrl+Shift+Tab typing inside", {2, 2}, true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [col, row] = c.from;
        grid.SetText(col, row, "");
        view.setFocus();
        view.setCurrentIndex(view.IndexOf(col, row));
        if (c.open) {
            key(Qt::Key_7, Qt::NoModifier);  // opens the cell with the key
            ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << focus();
        }
        key(c.key, c.mods);
        EXPECT_EQ(focus(), c.to);
        if (c.open) { EXPECT_EQ(grid.Text(col, row), "7"); }
    }
}

// A grid whose first column is a hidden id and whose second is a locked
// number, tabbed into (both ways) or given the keyboard by the screen while
// it stands on the hidden id: the keys typed next reach the first cell a
// clerk can type into, never the hidden one nor a search.
TEST(GridViewTabTest, TheFirstKeysTypedAfterTabbingIntoTheGridReachTheCell) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    GridModel grid(4, 2);
    grid.SetColumnHidden(1, true);
    grid.SetLocked(2, kGridAll, true);
    GridView view(grid, &window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(&view);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto type = [](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* how;
        QWidget* from;  // null: the screen's setFocus
        Qt::Key key;
        std::pair<int, int> active;  // where the grid stood
        std::pair<int, int> typed;   // the cell that must get the keys
    };
    const Case cases[] = {
        {"Tab", before, Qt::Key_Tab, {1, 1}, {3, 1}},
        {"Shift+Tab", after, Qt::Key_Backtab, {1, 2}, {4, 1}},
        {"the screen's focus", nullptr, Qt::Key_unknown, {1, 1}, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (int r = 1; r <= 2; ++r)
            for (int col = 1; col <= 4; ++col) grid.SetText(col, r, "");
        ASSERT_TRUE(grid.SetActiveCell(c.active.first, c.active.second));
        if (c.from) {
            c.from->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(c.from, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            view.setFocus();
        }
        QCoreApplication::processEvents();
        type("Design");
        EXPECT_EQ(grid.Text(c.typed.first, c.typed.second), "Design");
        EXPECT_EQ(grid.Text(1, c.active.second), "");
    }
}

// Tab along an entry row opens and closes each cell: a cell left as it was
// raises no change, so the row a screen grows on a change of its entry row
// is not grown by passing over it; a cell typed into does.
TEST(GridViewTabTest, PassingOverACellByTabChangesNothing) {
    GridModel grid(3, 1);
    grid.SetText(1, 1, "N", GridModel::Notify::No);
    grid.SetText(3, 1, "0", GridModel::Notify::No);
    std::vector<std::pair<int, int>> changed;
    grid.Events().change = [&](int col, int row) {
        changed.emplace_back(col, row);
        if (row == grid.MaxRows()) grid.SetMaxRows(row + 1);
    };
    QWidget window;
    GridView view(grid, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&view);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view.setFocus();
    view.setCurrentIndex(view.IndexOf(1, 1));
    QTest::keyClick(&view, Qt::Key_F2);  // the cell opened on what it holds
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(grid.MaxRows(), 1);
    view.setFocus();
    view.setCurrentIndex(view.IndexOf(2, 1));
    QTest::keyClick(&view, 'x');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(grid.MaxRows(), 2);
}

// A cell of several lines (a service's particulars) takes Ctrl+Enter as a
// new line, is ended by Enter and left by Tab, as every other cell is.
TEST(GridViewTabTest, TabLeavesACellOfSeveralLinesAndCtrlEnterStartsALine) {
    GridModel grid(3, 1);
    grid.SetCellKind(1, kGridAll, GridCellKind::Text(999, true));
    QWidget window;
    GridView view(grid, &window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(&view);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view.setFocus();
    view.setCurrentIndex(view.IndexOf(1, 1));
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
    };
    const auto type = [](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QCoreApplication::processEvents();
    };
    type("Design");
    key(Qt::Key_Return, Qt::ControlModifier);
    type("Survey");
    key(Qt::Key_Tab);
    EXPECT_EQ(grid.Text(1, 1), "Design\nSurvey");
    EXPECT_EQ(view.currentIndex(), view.IndexOf(2, 1));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view.currentIndex(), view.IndexOf(1, 1));
    type("Report");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.Text(1, 1), "Report");
    EXPECT_EQ(QApplication::focusWidget(), &view);
}

// A column's tip tells what its letters mean, on its heading and its cells;
// a lookup column's cells tell of Insert instead.
TEST(GridViewTipTest, ColumnTipsAndLookupHintsAreTheCellsTips) {
    GridModel grid(2, 1);
    grid.SetColumnTip(1, "S: a sales invoice");
    grid.SetColumnTip(2, "the code");
    grid.SetLookupHint(2, "Press Insert to choose it");
    GridView view(grid);
    QAbstractItemModel& shown = *view.model();
    EXPECT_EQ(shown.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), "S: a sales invoice");
    EXPECT_EQ(shown.index(0, 0).data(Qt::ToolTipRole).toString(), "S: a sales invoice");
    EXPECT_EQ(shown.index(0, 1).data(Qt::ToolTipRole).toString(), "Press Insert to choose it");
}

// Insert typed in a lookup cell opens its list once the editor is gone; a
// message that came up meanwhile (a code refused as the edit closed) is
// answered first and the key is dropped: never two dialogs at once.
TEST(GridViewInsertTest, InsertWaitsForNoDialogAndIsDroppedUnderAMessage) {
    GridModel grid(1, 1);
    grid.SetLookupHint(1, "Press Insert to choose it");
    int lookups = 0;
    grid.Events().keyDown = [&lookups](int& key, int) {
        if (key == kGridKeyInsert) ++lookups;
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new GridView(grid, &window);
    layout->addWidget(view);
    window.show();
    QApplication::setActiveWindow(&window);
    for (const bool messageUp : {true, false}) {
        SCOPED_TRACE(messageUp ? "under a message" : "alone");
        view->setFocus();
        view->setCurrentIndex(view->IndexOf(1, 1));
        view->edit(view->IndexOf(1, 1));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : view->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        const int before = lookups;
        QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(editor, &insert);
        QDialog message(&window);
        message.setModal(true);
        if (messageUp) message.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(lookups - before, messageUp ? 0 : 1);
        message.hide();
    }
}


// The next record starts at the grid's first cell: row 1 in the first
// column shown that the clerk can type into, nothing scrolled, and no
// leave-cell check of the last record's cell. A far-right cell of the bill
// before took the next bill's item code.
TEST(GridViewNextRecordTest, TheNextRecordStartsAtTheFirstCellTheClerkTypesInto) {
    GridModel grid(30, 5);
    for (int col = 1; col <= 30; ++col) {
        grid.SetCellKind(col, kGridAll, GridCellKind::Number(2, 0, 999.99));
        grid.SetColumnWidth(col, 12);
    }
    grid.SetColumnHidden(1, true);
    grid.SetLocked(2, kGridAll, true);
    int leaves = 0;
    grid.Events().leaveCell = [&leaves](int, int, int, int, bool&) { ++leaves; };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new GridView(grid, &window);
    layout->addWidget(view);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(grid.SetActiveCell(28, 4));
    leaves = 0;
    ASSERT_GT(view->horizontalScrollBar()->value(), 0);
    StartNextRecord(window);
    EXPECT_EQ(grid.ActiveCol(), 3);
    EXPECT_EQ(grid.ActiveRow(), 1);
    EXPECT_EQ(view->currentIndex(), view->IndexOf(3, 1));
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(leaves, 0);
    // The keyboard is on the grid, the screen's only box: what is typed
    // goes into the cell it shows lit.
    EXPECT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(view, '1');
    QTest::keyClick(QApplication::focusWidget(), '2');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Text(3, 1), "12.00");
    EXPECT_EQ(grid.Text(28, 4), "");
}


// A text typed into a number cell is refused where the clerk looks: it
// stays in its cell, shown apart and with its reason as the cell's tip, and
// the reason goes to the help panel at once ("PFY150" in a round-off cell
// went unseen until the cess totals were wrong).
TEST(GridViewRefusedTypingTest, ATextTypedIntoANumberCellIsToldAtOnceAndMarkedUntilCorrected) {
    GridModel grid(2, 1);
    grid.SetCellKind(1, kGridAll, GridCellKind::Number(3, -99999999, 99999999));
    grid.SetHeading(1, "ED R/Off");
    grid.SetKeepsRefusedTexts(true);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new GridView(grid, &window);
    layout->addWidget(view);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct TipWatch : QObject {
        QString last;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::StatusTip) last = static_cast<QStatusTipEvent*>(event)->tip();
            return false;
        }
    } watch;
    view->installEventFilter(&watch);
    const QModelIndex cell = view->IndexOf(1, 1);
    test::TypeInCell(*view, 1, 1, "PFY150");
    EXPECT_EQ(grid.Text(1, 1), "PFY150");
    const std::string why = grid.RefusedTypingReason(1, 1);
    ASSERT_FALSE(why.empty());
    EXPECT_EQ(watch.last.toStdString(), "ED R/Off in Row 1: " + why + ".");
    EXPECT_EQ(view->model()->data(cell, Qt::ToolTipRole).toString().toStdString(), why);
    EXPECT_TRUE(view->model()->data(cell, Qt::ForegroundRole).isValid());
    test::TypeInCell(*view, 1, 1, "2.5");
    EXPECT_EQ(grid.Text(1, 1), "2.500");
    EXPECT_TRUE(grid.RefusedTypingReason(1, 1).empty());
    EXPECT_FALSE(view->model()->data(cell, Qt::ForegroundRole).isValid());
}

}  // namespace
}  // namespace veltrano

int main(int argc, char** argv) {
    // CTest lists the cases before it applies the test environment, and the
    // listing needs an application object too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
