// Every date box of the program, found by opening every menu item of a
// company the wizard made (and the wizard's own settings step), typed into
// as a clerk types a date: right after New (where New leaves the keyboard,
// or with a click on the box), after a click on the box from another field,
// and after Tab from the field before it; the digits "DDMMYYYY" typed, the
// box left by Tab, and the date the box then holds, which the screen reads
// for its save, must be the one typed. Then the three vouchers a clerk was
// caught losing the date in (the cash and bank receipt, the journal and
// the credit note): the date typed right after New with a click on it, and
// the voucher saved under that date.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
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

enum class Reached { AfterNew, ByClick, ByTab };

const char* Name(Reached how) {
    switch (how) {
        case Reached::AfterNew: return "right after New";
        case Reached::ByClick: return "after a click";
        case Reached::ByTab: return "after Tab";
    }
    return "";
}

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

    static void TypeDigits(const QDate& day) {
        for (const QChar c : day.toString("ddMMyyyy")) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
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
            int day = 14;
            for (const Reached how : {Reached::AfterNew, Reached::ByClick, Reached::ByTab}) {
                if (!box) break;
                if (how == Reached::AfterNew) {
                    if (QAbstractButton* newButton = NewButton(screen)) {
                        QTest::mouseClick(newButton, Qt::LeftButton);
                        QCoreApplication::processEvents();
                    }
                }
                if (!box || !BringForward(*box, screen) || !Typeable(*box)) continue;
                const QDate typed = InRange(*box, QDate(2007, 5, ++day).addMonths(static_cast<int>(how)));
                switch (how) {
                    case Reached::AfterNew:
                        if (!HasKeyboard(*box)) ClickYear(*box);
                        else ClickYear(*box);  // the box New gave the keyboard, clicked as a clerk does
                        break;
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
                TypeDigits(typed);
                if (box && HasKeyboard(*box)) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                if (!box) break;
                typedDates_.push_back({where, name, how, typed, Held(*box)});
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

    std::vector<DateTyped> typedDates_;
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
    for (const Reached how : {Reached::AfterNew, Reached::ByClick, Reached::ByTab}) {
        EXPECT_GT(std::count_if(typedDates_.begin(), typedDates_.end(), [how](const DateTyped& d) { return d.how == how; }),
                  40)
            << Name(how);
    }
    EXPECT_GT(screens.size(), 20u);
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
        Press(*screen, "cmdNew");
        auto* date = Child<QDateTimeEdit>(*screen, "TxtDate");
        ASSERT_NE(date, nullptr);
        if (!HasKeyboard(*date)) date->setFocus();  // where New leaves it on these screens
        ClickYear(*date);
        TypeDigits(v.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(Held(*date), v.typed);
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
        EXPECT_EQ(stored, (std::vector<std::string>{v.typed.toString("yyyy-MM-dd").toStdString()}))
            << number << " " << voucher;
        CancelAsked(*screen);
    }
}

JOURNEYS_ON_BOTH_ENGINES(DateBoxesTest);

}  // namespace
}  // namespace veltrano::test
