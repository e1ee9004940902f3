// Every date box of the program, found by opening every menu item of a
// company the wizard made (and the wizard's own settings step), typed into
// as a clerk types a date: right after New (where New leaves the keyboard,
// or with a click on the box), after Alt+N, a click and Home, after a click
// on the box from another field (then Home, End or Ctrl+A first, or the date
// typed with its "/"), and after Tab from the field before it; the digits
// "DDMMYYYY" typed, the box left by Tab, and the date the box then holds,
// which the screen reads for its save, must be the one typed. Every figure
// cell of the screens' grids the same: "50" typed after a click, into the
// open cell after a click in it, after Home or Ctrl+A, must be held as the
// plain typing holds it; and every list box opened and closed by Escape
// shows what it showed. Then the three vouchers a clerk was caught losing
// the date in (the cash and bank receipt, the journal and the credit note):
// the date typed right after New with a click on it, and the voucher saved
// under that date; and a second voucher in the same window after Alt+N, a
// click and Home.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/MenuMap.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/VoucherSteps.h"
#include "tests/app/main/WindowCommands.h"

namespace veltrano::test {
namespace {

enum class Reached { AfterNew, ByClick, ByTab, AltNewHome, ClickHome, ClickEnd, ClickSelectAll, ClickSlashes };
constexpr Reached kEveryWay[] = {Reached::AfterNew,   Reached::ByClick,  Reached::ByTab,
                                 Reached::AltNewHome, Reached::ClickHome, Reached::ClickEnd,
                                 Reached::ClickSelectAll, Reached::ClickSlashes};

const char* Name(Reached how) {
    switch (how) {
        case Reached::AfterNew: return "right after New";
        case Reached::ByClick: return "after a click";
        case Reached::ByTab: return "after Tab";
        case Reached::AltNewHome: return "after Alt+N, a click and Home";
        case Reached::ClickHome: return "after a click and Home";
        case Reached::ClickEnd: return "after a click and End";
        case Reached::ClickSelectAll: return "after a click and Ctrl+A";
        case Reached::ClickSlashes: return "typed with its slashes after a click";
    }
    return "";
}

// The ways into a figure's cell.
enum class CellWay { Click, ClickInOpenCell, OpenCellHome, OpenCellSelectAll };
constexpr CellWay kEveryCellWay[] = {CellWay::Click, CellWay::ClickInOpenCell, CellWay::OpenCellHome,
                                     CellWay::OpenCellSelectAll};

const char* Name(CellWay how) {
    switch (how) {
        case CellWay::Click: return "after a click";
        case CellWay::ClickInOpenCell: return "after a click into the open cell";
        case CellWay::OpenCellHome: return "after Home in the open cell";
        case CellWay::OpenCellSelectAll: return "after Ctrl+A in the open cell";
    }
    return "";
}

// One figure typed into one cell, against the figure the cell holds when
// typed into plainly (the cell reached and the figure typed at once).
struct FigureTyped {
    std::string where, cell;
    CellWay how;
    std::string plain, held;
    bool Kept() const { return held == plain; }
};

// One date typed into one box.
struct DateTyped {
    std::string where, box;
    Reached how;
    QDate typed, held;
    bool Kept() const { return held == typed; }
};

class DateBoxesTest : public VoucherSteps<JourneyTest> {
protected:
    static QDate Held(const QDateTimeEdit& box) {
        if (auto* nullable = qobject_cast<const NullableDateEdit*>(&box)) return nullable->Value();
        return box.date();
    }

    // Brings forward the page `box` lies on: of every tab box (false when
    // the page is disabled or hidden, which the clerk cannot reach), and of
    // a stack of pages a step leads through with Next.
    static bool BringForward(QWidget& box, QWidget& screen) {
        for (QWidget* w = &box; w && w != &screen; w = w->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!stack) continue;
            auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
            if (!tabs) {
                stack->setCurrentWidget(w);
                continue;
            }
            const int page = tabs->indexOf(w);
            if (page < 0) continue;
            if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page)) return false;
            tabs->setCurrentIndex(page);
        }
        QCoreApplication::processEvents();
        return true;
    }

    static bool Typeable(const QDateTimeEdit& box) {
        return box.isVisible() && box.isEnabled() && !box.isReadOnly() && (box.focusPolicy() & Qt::TabFocus);
    }

    static QLineEdit* TextOf(QDateTimeEdit& box) { return box.findChild<QLineEdit*>(); }

    // A click on the box's year, where a clerk's click as often falls.
    static void ClickYear(QDateTimeEdit& box) {
        QLineEdit* text = TextOf(box);
        const int x = text->fontMetrics().horizontalAdvance(QStringLiteral("00/00/20")) + 4;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(std::min(x, text->width() - 4), text->height() / 2));
        QCoreApplication::processEvents();
    }

    static bool HasKeyboard(QDateTimeEdit& box) {
        QWidget* focus = QApplication::focusWidget();
        return focus == &box || (focus && box.isAncestorOf(focus));
    }

    // The field before `box` in the keyboard's order that a clerk tabs from.
    static QWidget* FieldBefore(QDateTimeEdit& box) {
        for (QWidget* w = box.previousInFocusChain(); w && w != &box; w = w->previousInFocusChain()) {
            if (box.isAncestorOf(w) || w->isAncestorOf(&box)) continue;
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
            if (qobject_cast<QAbstractItemView*>(w) || w->focusProxy()) continue;
            if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isReadOnly()) continue;
            return w;
        }
        return nullptr;
    }

    // Another field of the screen to stand in before a click.
    static QWidget* OtherField(QWidget& screen, QDateTimeEdit& box) {
        for (QLineEdit* line : screen.findChildren<QLineEdit*>()) {
            if (box.isAncestorOf(line) || !line->isVisible() || !line->isEnabled() || line->isReadOnly()) continue;
            if (qobject_cast<QDateTimeEdit*>(line->parentWidget())) continue;
            return line;
        }
        return nullptr;
    }

    // `day` moved by whole years into the box's range.
    static QDate InRange(const QDateTimeEdit& box, QDate day) {
        for (int i = 0; i < 200 && day < box.minimumDate(); ++i) day = day.addYears(1);
        for (int i = 0; i < 200 && day > box.maximumDate(); ++i) day = day.addYears(-1);
        return day;
    }

    static void TypeDigits(const QDate& day, const char* format = "ddMMyyyy") {
        for (const QChar c : day.toString(format)) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QCoreApplication::processEvents();
    }

    static void PressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    }

    static QAbstractButton* NewButton(QWidget& screen) {
        for (auto* b : screen.findChildren<QAbstractButton*>("cmdNew"))
            if (b->isVisible() && b->isEnabled()) return b;
        return nullptr;
    }

    // Every date box of `screen`, each reached the three ways, a date typed
    // and the box left by Tab.
    void TypeIntoEveryDateBox(QWidget& screen, const std::string& where) {
        const QList<QDateTimeEdit*> found = screen.findChildren<QDateTimeEdit*>();
        for (QPointer<QDateTimeEdit> box : found) {
            const std::string name = box->objectName().isEmpty() ? "(unnamed)" : box->objectName().toStdString();
            int day = 10;
            for (const Reached how : kEveryWay) {
                if (!box) break;
                if (how == Reached::AfterNew) {
                    if (QAbstractButton* newButton = NewButton(screen)) {
                        QTest::mouseClick(newButton, Qt::LeftButton);
                        QCoreApplication::processEvents();
                    }
                }
                if (how == Reached::AltNewHome) {
                    QAbstractButton* newButton = NewButton(screen);
                    if (!newButton) continue;
                    // From a field of the screen, as the clerk's keys are.
                    if (QWidget* other = OtherField(screen, *box)) {
                        other->setFocus(Qt::MouseFocusReason);
                        QCoreApplication::processEvents();
                    }
                    if (screen.isAncestorOf(QApplication::focusWidget())) PressKey(Qt::Key_N, Qt::AltModifier);
                    else QTest::mouseClick(newButton, Qt::LeftButton);
                    QCoreApplication::processEvents();
                }
                if (!box || !BringForward(*box, screen) || !Typeable(*box)) continue;
                const QDate typed = InRange(*box, QDate(2007, 5, ++day).addMonths(static_cast<int>(how) % 6));
                switch (how) {
                    case Reached::AfterNew:
                    case Reached::AltNewHome:
                        // The box New gave the keyboard, or another, clicked
                        // as a clerk does.
                        ClickYear(*box);
                        break;
                    case Reached::ClickHome:
                    case Reached::ClickEnd:
                    case Reached::ClickSelectAll:
                    case Reached::ClickSlashes:
                    case Reached::ByClick:
                        if (QWidget* other = OtherField(screen, *box)) {
                            other->setFocus(Qt::MouseFocusReason);
                            QCoreApplication::processEvents();
                        }
                        ClickYear(*box);
                        break;
                    case Reached::ByTab: {
                        QWidget* before = FieldBefore(*box);
                        if (before) {
                            before->setFocus(Qt::TabFocusReason);
                            QCoreApplication::processEvents();
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                            QCoreApplication::processEvents();
                        }
                        if (!HasKeyboard(*box)) {
                            // The order of the screen's fields is not this
                            // test's concern: the box is given the keyboard
                            // as Tab gives it.
                            box->setFocus(Qt::TabFocusReason);
                            QCoreApplication::processEvents();
                        }
                        break;
                    }
                }
                if (!box) break;
                if (!HasKeyboard(*box)) {
                    ADD_FAILURE() << where << " " << name << " " << Name(how) << ": the box never had the keyboard";
                    continue;
                }
                switch (how) {
                    case Reached::AltNewHome:
                    case Reached::ClickHome: PressKey(Qt::Key_Home); break;
                    case Reached::ClickEnd: PressKey(Qt::Key_End); break;
                    case Reached::ClickSelectAll: PressKey(Qt::Key_A, Qt::ControlModifier); break;
                    default: break;
                }
                TypeDigits(typed, how == Reached::ClickSlashes ? "dd/MM/yyyy" : "ddMMyyyy");
                if (box && HasKeyboard(*box)) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                if (!box) break;
                typedDates_.push_back({where, name, how, typed, Held(*box)});
            }
        }
    }

    // The figure a cell holds, as a number: a figure shown with more or
    // fewer decimals is the same figure.
    static std::string Figure(GridModel& model, int col, int row) {
        const std::optional<double> n = model.ShownNumber(col, row);
        return n ? QString::number(*n, 'f', 4).toStdString() : "(" + model.Text(col, row) + ")";
    }

    // Every figure cell of the first row of each grid of `screen` that the
    // clerk may type into after New: "50" typed plainly, then each way in,
    // New before each.
    void TypeIntoEveryFigureCell(QWidget& screen, const std::string& where) {
        QAbstractButton* newButton = NewButton(screen);
        if (!newButton) return;
        // Three ways of four wait out the grid's held edit, a double-click's
        // time, hundreds of times over the program: a shorter double-click
        // makes the wait shorter and nothing else. No events run between a
        // click and the keys typed right after it, so a key still overtakes
        // the held edit as it does at the usual interval.
        struct ShortDoubleClick {
            const int usual = QApplication::doubleClickInterval();
            ShortDoubleClick() { QApplication::setDoubleClickInterval(100); }
            ~ShortDoubleClick() { QApplication::setDoubleClickInterval(usual); }
        } shortDoubleClick;
        const auto renew = [&screen] {
            QAbstractButton* button = NewButton(screen);
            if (!button) return false;
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return true;
        };
        if (!renew()) return;
        for (QPointer<GridView> grid : screen.findChildren<GridView*>()) {
            if (!grid) continue;
            const std::string gridName = grid->objectName().toStdString();
            for (int col = 1; grid && col <= grid->Model().MaxCols(); ++col) {
                const auto typeable = [&grid, &screen, col] {
                    if (!grid || !BringForward(*grid, screen) || !grid->isVisible() || !grid->isEnabled()) return false;
                    GridModel& model = grid->Model();
                    if (model.MaxRows() < 1 || grid->isColumnHidden(col - 1)) return false;
                    const GridCellType type = model.KindAt(col, 1).type;
                    if (type != GridCellType::Number && type != GridCellType::Integer) return false;
                    return bool(grid->model()->flags(grid->IndexOf(col, 1)) & Qt::ItemIsEditable);
                };
                if (!typeable()) continue;
                const std::string cell = gridName + " " + grid->Model().Text(col, 0) + " (" + std::to_string(col) + ")";
                TypeInCell(*grid, col, 1, "50");
                if (!grid) break;
                PressKey(Qt::Key_Tab);
                if (!grid) break;
                const std::string plain = Figure(grid->Model(), col, 1);
                for (const CellWay how : kEveryCellWay) {
                    if (!renew() || !typeable()) break;
                    const QModelIndex index = grid->IndexOf(col, 1);
                    GoToCell(*grid, index, col, 1);
                    if (how != CellWay::Click) {
                        // A second click on the current cell opens it once a
                        // double-click's time has gone.
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                        QLineEdit* editor = AwaitEditor(*grid);
                        if (!editor) {
                            ADD_FAILURE() << where << " " << cell << " " << Name(how) << ": the cell never opened";
                            continue;
                        }
                        if (how == CellWay::ClickInOpenCell)
                            QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 3, editor->height() / 2));
                        if (how == CellWay::OpenCellHome) PressKey(Qt::Key_Home);
                        if (how == CellWay::OpenCellSelectAll) PressKey(Qt::Key_A, Qt::ControlModifier);
                    }
                    for (const char c : std::string("50")) QTest::keyClick(QApplication::focusWidget(), c);
                    PressKey(Qt::Key_Tab);
                    if (!grid) break;
                    typedFigures_.push_back({where, cell, how, plain, Figure(grid->Model(), col, 1)});
                }
                if (!renew()) break;
            }
        }
    }

    // What opened for `item`: its workspace screens and windows, each typed
    // into and closed; a modal dialog is typed into by `dialogs`.
    void Probe(const std::string& item) {
        zrmdi& main = *Current().window;
        std::vector<QWidget*> before;
        for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) before.push_back(sub);
        ModalSteps dialogs;
        dialogs.OnAny([&](QDialog& dialog) {
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            TypeIntoEveryDateBox(dialog, item + " > " + dialog.objectName().toStdString());
            prompt.QueueAnswer(Answer::Yes);
            dialog.reject();
        });
        QAction* action = main.MenuItem(QString::fromStdString(item));
        if (action->isVisible() && action->isEnabled()) action->trigger();
        else RunGuarded([&] { main.RunMenuCommand(QString::fromStdString(item)); });
        QCoreApplication::processEvents();
        std::vector<QPointer<QWidget>> opened;
        for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
            if (std::find(before.begin(), before.end(), sub) == before.end()) opened.emplace_back(sub);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &main && top->isVisible() && !qobject_cast<QDialog*>(top) && !top->inherits("QMenu"))
                opened.emplace_back(top);
        for (const QPointer<QWidget>& w : opened) {
            if (!w) continue;
            auto* sub = qobject_cast<QMdiSubWindow*>(w.data());
            QWidget* screen = sub ? sub->widget() : w.data();
            if (!screen) continue;
            if (sub) main.MdiArea()->setActiveSubWindow(sub);
            screen->activateWindow();
            QCoreApplication::processEvents();
            TypeIntoEveryDateBox(*screen, item + " > " + screen->objectName().toStdString());
            if (w) TypeIntoEveryFigureCell(*screen, item + " > " + screen->objectName().toStdString());
            if (w) EscapeFromEveryList(*screen, item + " > " + screen->objectName().toStdString());
        }
        for (const QPointer<QWidget>& w : opened) {
            if (!w) continue;
            prompt.QueueAnswer(Answer::Yes);
            w->close();
            QCoreApplication::processEvents();
            if (w && w->isVisible()) delete w.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        prompt.Clear();
    }

    // Every list box of `screen` the clerk may open after New: opened by
    // Alt+Down, moved in by Down and closed by Escape, the box shows what it
    // showed, and the screen stays in its mode (the Escape pressed nothing).
    void EscapeFromEveryList(QWidget& screen, const std::string& where) {
        if (QAbstractButton* newButton = NewButton(screen)) {
            QTest::mouseClick(newButton, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        for (QPointer<QComboBox> list : screen.findChildren<QComboBox*>()) {
            if (!list || qobject_cast<QAbstractItemView*>(list->parentWidget()) || list->count() < 1) continue;
            if (!BringForward(*list, screen) || !list->isVisible() || !list->isEnabled()) continue;
            const std::string name = list->objectName().toStdString();
            const QString shown = list->currentText();
            const QString title = screen.windowTitle();
            list->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (!list->hasFocus()) continue;
            PressKey(Qt::Key_Down, Qt::AltModifier);
            if (!QApplication::activePopupWidget()) continue;
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Escape);
            if (!list) break;
            listsClosed_.push_back({where, name, shown.toStdString(), list->currentText().toStdString(),
                                    QApplication::activePopupWidget() == nullptr && screen.windowTitle() == title});
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    }

    // One list opened and closed by Escape.
    struct ListClosed {
        std::string where, box, shown, after;
        bool closedAlone;  // the list closed and the screen kept its mode
        bool Kept() const { return shown == after && closedAlone; }
    };

    std::vector<DateTyped> typedDates_;
    std::vector<FigureTyped> typedFigures_;
    std::vector<ListClosed> listsClosed_;
};

TEST_P(DateBoxesTest, EveryDateBoxKeepsTheDateTypedHoweverItWasReached) {
    FirstRun([this](ModalSteps& steps) {
        steps.On("frmParameter", [this](QDialog& step) {
            step.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&step));
            TypeIntoEveryDateBox(step, "the wizard > frmParameter");
            // Back on the first page, which Next leads on from.
            if (auto* pages = step.findChild<QStackedWidget*>()) pages->setCurrentIndex(0);
            SettingsStep(step);
        });
    });
    if (HasFatalFailure()) return;
    for (const MenuEntry& entry : MenuMapEntries()) {
        if (entry.kind != MenuEntryKind::Item || (entry.flags & kMenuChoice)) continue;
        const std::string item(entry.name);
        if (kWindowCommands.count(item) || !window->HasMenuCommand(QString::fromStdString(item))) continue;
        SCOPED_TRACE(item);
        Probe(item);
        if (HasFatalFailure()) return;
    }
    std::set<std::string> screens;
    int kept = 0;
    for (const DateTyped& d : typedDates_) {
        screens.insert(d.where);
        kept += d.Kept();
        std::cout << (d.Kept() ? "  kept  " : "  LOST  ") << d.where << " " << d.box << ", " << Name(d.how) << ": typed "
                  << d.typed.toString("dd/MM/yyyy").toStdString() << ", holds "
                  << (d.held.isValid() ? d.held.toString("dd/MM/yyyy").toStdString() : std::string("no date"))
                  << "\n";
        EXPECT_TRUE(d.Kept()) << d.where << " " << d.box << " " << Name(d.how) << ": typed "
                              << d.typed.toString("dd/MM/yyyy").toStdString() << ", holds "
                              << d.held.toString("dd/MM/yyyy").toStdString();
    }
    std::cout << kept << " of " << typedDates_.size() << " dates typed kept, in " << screens.size()
              << " screens\n";
    // Every way of reaching a box was tried on every box found.
    for (const Reached how : kEveryWay) {
        EXPECT_GT(std::count_if(typedDates_.begin(), typedDates_.end(), [how](const DateTyped& d) { return d.how == how; }),
                  how == Reached::AltNewHome ? 20 : 40)
            << Name(how);
    }
    EXPECT_GT(screens.size(), 20u);

    std::set<std::string> gridScreens;
    int figuresKept = 0;
    for (const FigureTyped& f : typedFigures_) {
        gridScreens.insert(f.where);
        figuresKept += f.Kept();
        std::cout << (f.Kept() ? "  kept  " : "  LOST  ") << f.where << " " << f.cell << ", " << Name(f.how)
                  << ": typed plainly holds " << f.plain << ", holds " << f.held << "\n";
        EXPECT_TRUE(f.Kept()) << f.where << " " << f.cell << " " << Name(f.how) << ": typed plainly holds " << f.plain
                              << ", holds " << f.held;
    }
    std::cout << figuresKept << " of " << typedFigures_.size() << " figures typed kept, in " << gridScreens.size()
              << " screens\n";
    // The plain typing took the figure in most cells: the ways were tried
    // on cells that keep a figure, not only on cells that refuse one.
    const auto tookFifty = std::count_if(typedFigures_.begin(), typedFigures_.end(), [](const FigureTyped& f) {
        return f.how == CellWay::Click && f.plain == "50.0000";
    });
    EXPECT_GT(tookFifty, 30);
    EXPECT_GT(gridScreens.size(), 10u);

    std::set<std::string> listScreens;
    for (const ListClosed& l : listsClosed_) {
        listScreens.insert(l.where);
        EXPECT_TRUE(l.Kept()) << l.where << " " << l.box << ": showed \"" << l.shown << "\", after Escape \"" << l.after
                              << "\"" << (l.closedAlone ? "" : ", the list open or the screen's mode changed");
    }
    std::cout << listsClosed_.size() << " lists closed by Escape, in " << listScreens.size() << " screens\n";
    EXPECT_GT(listsClosed_.size(), 30u);
}

// The three vouchers the date was lost in: New, a click on the date New gave
// the keyboard, the digits, and the voucher saved under the date typed.
TEST_P(DateBoxesTest, ADateTypedRightAfterNewIsTheSavedVouchersDate) {
    FirstRun();
    if (HasFatalFailure()) return;
    struct Voucher {
        const char* item;
        const char* screen;
        const char* table;
        QDate typed;
    };
    const Voucher vouchers[] = {{"mnuTCBReceipt", "zrcashbank", "CashHeader", QDate(2007, 6, 14)},
                                {"mnu_journal", "frmJournal", "JournalHeader", QDate(2007, 7, 15)},
                                {"mnuTCrOutward", "CrDrNote", "CrDrNoteHdr", QDate(2007, 8, 16)}};
    for (const Voucher& v : vouchers) {
        SCOPED_TRACE(v.item);
        Menu(v.item);
        QWidget* screen = Screen(v.screen);
        ASSERT_NE(screen, nullptr);
        // The first by a click on New, the second right after the save in the
        // same window by Alt+N, a click on the date and Home.
        for (const bool second : {false, true}) {
            SCOPED_TRACE(second ? "the second, after Alt+N" : "the first");
            const QDate typed = v.typed.addDays(second ? 3 : 0);
            if (second) PressKey(Qt::Key_N, Qt::AltModifier);
            else Press(*screen, "cmdNew");
            auto* date = Child<QDateTimeEdit>(*screen, "TxtDate");
            ASSERT_NE(date, nullptr);
            if (!HasKeyboard(*date)) date->setFocus();  // where New leaves it on these screens
            ClickYear(*date);
            if (second) PressKey(Qt::Key_Home);
            TypeDigits(typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_EQ(Held(*date), typed);
            const std::string number = Child(*screen, "txtvoucherno")->text().toStdString();
            // The rest as the journey's steps type it, the date left as typed.
            auto& grid = *screen->findChild<GridView*>();
            if (std::string(v.screen) == "zrcashbank") {
                TypeAndLeave(*screen, "txtaccount", "CA1");
                TypeAndLeave(*screen, "txtAmount", "500");
                TypeInCell(grid, vcol::kAccount, grid.Model().MaxRows(), "SD1");
                TypeInCell(grid, vcol::kAmount, 1, "500");
            } else if (std::string(v.screen) == "frmJournal") {
                int row = 1;
                for (const auto& [account, side] : {std::pair{"PU1", "Dr"}, std::pair{"SC1", "Cr"}}) {
                    TypeInCell(grid, jcol::kAccount, row, account);
                    TypeInCell(grid, jcol::kAmount, row, "500");
                    TypeInCell(grid, jcol::kCrDr, row, side);
                    ++row;
                }
            } else {
                TypeAndLeave(*screen, "txtaccount", "SD1");
                TypeAndLeave(*screen, "txtAgainst", "SA1");
                TypeAlongRow(grid, ncol::kParticulars, 1, {"rate difference", "500"});
            }
            const std::string voucher = Child(*screen, "txtvoucherno")->text().toStdString();
            prompt.Clear();
            Press(*screen, "cmdOK");
            EXPECT_NE(prompt.LastMessage().find("The Voucher No. Is : "), std::string::npos) << prompt.LastMessage();
            const std::string saved = prompt.LastMessage().substr(prompt.LastMessage().rfind(' ') + 1);
            // The day alone: a note's date is stored with its time on the server.
            std::vector<std::string> stored =
                Rows("SELECT \"VoucherDate\" FROM \"" + std::string(v.table) + "\" WHERE \"VoucherNo\" = ?",
                     {Value(saved)});
            for (std::string& day : stored) day = day.substr(0, 10);
            EXPECT_EQ(stored, (std::vector<std::string>{typed.toString("yyyy-MM-dd").toStdString()}))
                << number << " " << voucher;
        }
        CancelAsked(*screen);
    }
}

JOURNEYS_ON_BOTH_ENGINES(DateBoxesTest);

}  // namespace
}  // namespace veltrano::test
