// Alt and a letter over every screen of the assembled program, in New where
// the screen has New: the letter is the screen's own control's (even where a
// main-menu title marks it too), or a main-menu title's (whose menu opens),
// or nothing at all; never a character typed into the box the keyboard is
// in. F10, and Alt pressed alone, reach the menus from every screen.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QDialog>
#include <QTabWidget>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "app/shell/MenuMap.h"
#include "app/yearend/frmNextFY.h"
#include "tests/support/ModalSteps.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/WindowCommands.h"

namespace veltrano::test {
namespace {

class AltKeysTest : public JourneyTest {
protected:
    // Every text a clerk can see typed on the screen, in one string.
    static std::string Shown(QWidget& screen) {
        std::string all;
        for (QLineEdit* e : screen.findChildren<QLineEdit*>()) all += e->text().toStdString() + "|";
        for (QComboBox* c : screen.findChildren<QComboBox*>()) all += c->currentText().toStdString() + "|";
        return all;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // The main menu's titles shown now, by their letter.
    std::map<char32_t, QMenu*> MenuLetters() const {
        std::map<char32_t, QMenu*> letters;
        for (QAction* a : window->menuBar()->actions())
            if (a->isVisible() && a->menu())
                if (char32_t letter = CaptionMnemonic(a->text())) letters[letter] = a->menu();
        return letters;
    }

    static bool TabMarks(QWidget& screen, char32_t letter) {
        for (QTabBar* bar : screen.findChildren<QTabBar*>())
            if (bar->isVisible())
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i) && CaptionMnemonic(bar->tabText(i)) == letter) return true;
        return false;
    }

    // The Alt letters over `screen` with the keyboard where it is.
    void TryEveryLetter(QWidget& screen, const std::string& where) {
        const std::map<char32_t, QMenu*> menus = MenuLetters();
        std::vector<int> keys;
        for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k) keys.push_back(k);
        for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) keys.push_back(k);
        for (int key : keys) {
            QPointer<QWidget> focus = QApplication::focusWidget();
            if (!focus || !screen.isAncestorOf(focus)) {
                ADD_FAILURE() << where << ": the keyboard is not on the screen";
                return;
            }
            const char32_t letter = MnemonicLetter(key);
            const auto menu = menus.find(letter);
            if (TabMarks(screen, letter)) continue;  // the page's, brought forward
            if (QWidget* own = ScreenMnemonicTarget(focus, key)) {
                if (menu == menus.end()) continue;
                // The screen's letter wins over the title's while the screen
                // has the keyboard.
                ++clashes_;
                const std::string taker = own->objectName().toStdString();
                if (qobject_cast<QAbstractButton*>(own)) {
                    // Pressed, the button would act: its letter's override
                    // is kept from the menu bar.
                    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::AltModifier);
                    QApplication::sendEvent(focus, &override);
                    EXPECT_TRUE(override.isAccepted()) << where << ": Alt+" << char(key) << " left " << taker
                                                       << " for its menu";
                    continue;
                }
                QTest::keyClick(focus, static_cast<Qt::Key>(key), Qt::AltModifier);
                Settle();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where << ": Alt+" << char(key) << " opened "
                                                                      << "its menu over " << taker;
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                QWidget* now = QApplication::focusWidget();
                EXPECT_TRUE(now && (now == own || own->isAncestorOf(now) || own->focusProxy() == now))
                    << where << ": Alt+" << char(key) << " did not reach " << taker;
                Settle();
                continue;
            }
            const std::string before = Shown(screen);
            QTest::keyClick(focus, static_cast<Qt::Key>(key), Qt::AltModifier);
            Settle();
            if (menu != menus.end()) {
                EXPECT_EQ(QApplication::activePopupWidget(), menu->second) << where << ": Alt+" << char(key);
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                Settle();
                if (focus) focus->setFocus();
                Settle();
            } else {
                ++nothing_;
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where << ": Alt+" << char(key);
                EXPECT_EQ(QApplication::focusWidget(), focus.data()) << where << ": Alt+" << char(key);
            }
            EXPECT_EQ(Shown(screen), before) << where << ": Alt+" << char(key);
        }
        // The menus are reached by F10, and by Alt alone, whatever the
        // screen's letters.
        if (QWidget* focus = QApplication::focusWidget(); focus && screen.isAncestorOf(focus)) {
            QMenu* first = nullptr;
            for (QAction* a : window->menuBar()->actions())
                if (!first && a->isVisible() && a->isEnabled() && a->menu()) first = a->menu();
            for (const char* how : {"F10", "Alt"}) {
                if (std::string(how) == "F10") {
                    QTest::keyClick(focus, Qt::Key_F10);
                } else {
                    QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
                    QTest::keyRelease(focus, Qt::Key_Alt);
                    Settle();
                    // The bar holds the keyboard; Down opens the menu lit.
                    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window->menuBar())) << where << ": " << how;
                    if (QApplication::focusWidget() == window->menuBar())
                        QTest::keyClick(window->menuBar(), Qt::Key_Down);
                }
                Settle();
                EXPECT_EQ(QApplication::activePopupWidget(), first) << where << ": " << how;
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
                Settle();
                if (focus) focus->setFocus();
                Settle();
            }
        }
        ++screens_;
    }

    void Probe(const std::string& item) {
        zrmdi& main = *window;
        const QList<QMdiSubWindow*> before = main.MdiArea()->subWindowList();
        ModalSteps dialogs;
        dialogs.OnAny([&](QDialog& dialog) {
            prompt.QueueAnswer(Answer::Yes);
            dialog.reject();
        });
        QAction* action = main.MenuItem(QString::fromStdString(item));
        if (action->isVisible() && action->isEnabled()) action->trigger();
        else RunGuarded([&] { main.RunMenuCommand(QString::fromStdString(item)); });
        Settle();
        std::vector<QPointer<QMdiSubWindow>> opened;
        for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
            if (std::find(before.begin(), before.end(), sub) == before.end()) opened.emplace_back(sub);
        for (const QPointer<QMdiSubWindow>& sub : opened) {
            if (!sub || !sub->widget()) continue;
            QWidget& screen = *sub->widget();
            main.MdiArea()->setActiveSubWindow(sub);
            screen.activateWindow();
            Settle();
            for (auto* b : screen.findChildren<QAbstractButton*>("cmdNew"))
                if (b->isVisible() && b->isEnabled()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    break;
                }
            Settle();
            prompt.Clear();
            if (!sub || !sub->widget()) continue;
            TryEveryLetter(screen, item + " > " + screen.objectName().toStdString());
        }
        for (const QPointer<QMdiSubWindow>& sub : opened) {
            if (!sub) continue;
            prompt.QueueAnswer(Answer::Yes);
            sub->close();
            Settle();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
        prompt.Clear();
    }

    int screens_ = 0;
    int nothing_ = 0;
    int clashes_ = 0;
};

TEST_P(AltKeysTest, AnAltLetterIsTheScreensOrAMenusOrNothing) {
    FirstRun();
    if (HasFatalFailure()) return;
    for (const MenuEntry& entry : MenuMapEntries()) {
        if (entry.kind != MenuEntryKind::Item || (entry.flags & kMenuChoice)) continue;
        const std::string item(entry.name);
        if (kWindowCommands.count(item) || !window->HasMenuCommand(QString::fromStdString(item))) continue;
        SCOPED_TRACE(item);
        Probe(item);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(screens_, 20);
    EXPECT_GT(nothing_, 200);
    EXPECT_GT(clashes_, 20);
}

// The window keys over Next Financial Year, typed where the keyboard is:
// Ctrl+Shift+Y opens it from inside a journal, Alt and a tab's digit bring
// that tab forward after 1 New FY ran, and Ctrl+F4 closes it, so that what
// is typed next goes to the journal behind it.
TEST_P(AltKeysTest, NextFinancialYearAnswersTheWindowKeys) {
    FirstRun();
    if (HasFatalFailure()) return;
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* to = QApplication::activePopupWidget();
        if (!to) to = QApplication::focusWidget();
        if (!to) to = QApplication::activeWindow();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key, mods);
        Settle();
    };
    // The journal from the Transaction menu by its letters.
    press(Qt::Key_T, Qt::AltModifier);
    press(Qt::Key_J);
    QWidget* journal = Screen("frmJournal");
    ASSERT_NE(journal, nullptr);
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(journal->isAncestorOf(QApplication::focusWidget()));
    // The keyboard in the journal's lines, a code half typed in a cell.
    auto* grid = journal->findChild<QWidget*>("ssjournal");
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    Settle();
    press(Qt::Key_E);
    const std::string target = NextYearTarget();
    std::vector<std::string> lines;
    int shownTab = -1;
    bool closedByKeys = false;
    ModalSteps steps;
    steps.On("frmNextFY", [&](QDialog& dialog) {
        auto& screen = dynamic_cast<frmNextFY&>(dialog);
        Child<QLineEdit>(screen, "txtNewDBFileName")->setText(QString::fromStdString(target));
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueAnswer(Answer::Yes);
        press(Qt::Key_R, Qt::AltModifier);
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (screen.Running() && std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        auto* list = Child<QListWidget>(screen, "lstStatusNextFY");
        for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        press(Qt::Key_3, Qt::AltModifier);
        shownTab = Child<QTabWidget>(screen, "tabNextFY")->currentIndex();
        press(Qt::Key_F4, Qt::ControlModifier);
        closedByKeys = !dialog.isVisible();
    });
    press(Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 5; ++i) Settle();
    EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmNextFY"}) << prompt.LastMessage();
    ASSERT_FALSE(lines.empty()) << prompt.LastMessage();
    EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    EXPECT_EQ(shownTab, 2);
    EXPECT_TRUE(closedByKeys);
    EXPECT_TRUE(steps.Unexpected().empty());
    EXPECT_TRUE(journal->isAncestorOf(QApplication::focusWidget())) << "the keyboard did not come back to the journal";
}

JOURNEYS_ON_BOTH_ENGINES(AltKeysTest);

}  // namespace
}  // namespace veltrano::test
