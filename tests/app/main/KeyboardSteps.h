// A clerk's keys through the assembled program, for journeys on a fixture
// that sets its books up by other steps: each key goes where the keyboard is
// (the open menu or list, else the focused widget), never to a control found
// by its name, so each step also proves the focus reached the field typed
// into; every key is counted, and the mouse events the program receives
// meanwhile are counted apart. The names differ from the screen helpers'
// (Type, Click) so that a fixture keeps both.
// Read next: JourneyFixture.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/RecordingPrompt.h"
#include "platform/grid/GridView.h"

namespace veltrano::test {

template <typename Base>
class KeyboardSteps : public Base {
protected:
    static QWidget* Keyboard() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        return QApplication::focusWidget();
    }
    void PressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ++keys_;
        QWidget* to = Keyboard();
        ASSERT_NE(to, nullptr) << "nothing has the keyboard";
        QTest::keyClick(to, key, mods);
        QCoreApplication::processEvents();
    }
    void TypeKeys(const QString& text) {
        for (const QChar c : text) {
            ++keys_;
            ++typed_;
            QWidget* to = Keyboard();
            ASSERT_NE(to, nullptr) << "nothing has the keyboard";
            QTest::keyClick(to, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
    // A dialog the program opens gets the keyboard, as the window system
    // gives it to a window that opens in front.
    static void Opened(QDialog& dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QCoreApplication::processEvents();
    }
    // The window behind gets the keyboard back once a dialog closes, as the
    // window system gives it back (offscreen, nothing does).
    void BackToWindow() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        QWidget* to = this->Current().window.data();
        to->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(to));
        QCoreApplication::processEvents();
    }
    // The focused widget's object name (or its nearest named parent's).
    static QString FocusName() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) return w->objectName();
        return {};
    }
    static std::string FocusText() { return FocusName().toStdString(); }
    // The grid holding the keyboard (itself or one of its cell editors).
    static GridView* FocusedGrid() {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto* grid = qobject_cast<GridView*>(w)) return grid;
        return nullptr;
    }
    // Tab until the focus is in `name`.
    void TabOnTo(const QString& name) {
        for (int i = 0; i < 40 && FocusName() != name; ++i) PressKey(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), name) << "Tab never reached " << name.toStdString();
    }
    // Tab until the grid with the keyboard stands on (col, row).
    void TabOnToCell(int col, int row) {
        for (int i = 0; i < 30; ++i) {
            GridView* grid = FocusedGrid();
            ASSERT_NE(grid, nullptr) << "the keyboard left the grid for " << FocusText();
            if (grid->Model().ActiveCol() == col && grid->Model().ActiveRow() == row) return;
            PressKey(Qt::Key_Tab);
        }
        FAIL() << "Tab never reached " << col << "," << row;
    }
    // From the top of `tree` (which has the keyboard) on by the arrows,
    // Right opening a node and Down going on, until `there` holds or
    // `limit` keys are spent.
    void WalkTreeTo(QTreeWidget& tree, const std::function<bool()>& there, int limit) {
        PressKey(Qt::Key_Home);
        for (int i = 0; i < limit && !there() && tree.currentItem(); ++i) {
            QTreeWidgetItem* node = tree.currentItem();
            PressKey(node->childCount() > 0 && !node->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
        }
    }
    // A menu item by Alt and the menu's letter, then the submenus' and the
    // item's letters.
    void MenuByKeys(Qt::Key menu, std::initializer_list<Qt::Key> items) {
        PressKey(menu, Qt::AltModifier);
        for (Qt::Key k : items) PressKey(k);
    }

    // OK by its access key, the questions it asks given `answers`; the
    // message the save gave.
    std::string SaveByKeys(const std::vector<Answer>& answers = {}) {
        this->prompt.Clear();
        for (Answer a : answers) this->prompt.QueueAnswer(a);
        PressKey(Qt::Key_K, Qt::AltModifier);  // O&K: Alt+O is the Options menu's
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return this->prompt.LastMessage();
    }
    // Escape presses the screen's Cancel; just saved, it goes without a
    // question, and the window keeps the keyboard.
    void CloseByEscape() {
        this->prompt.Clear();
        PressKey(Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(this->prompt.Count(RecordingPrompt::Kind::Message), 0u) << this->prompt.LastMessage();
        EXPECT_EQ(this->Current().window->MdiArea()->subWindowList().size(), 0) << "the screen stayed";
        EXPECT_NE(QApplication::focusWidget(), nullptr) << "the window lost the keyboard";
    }

    // A context menu the program opens and runs (it waits for the choice):
    // `choose` gets the keyboard once the menu is up.
    static void WhenMenuOpens(std::function<void(QMenu&)> choose) {
        auto* poll = new QTimer(qApp);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            choose(*menu);
        });
        poll->start();
    }

    // Mouse events the program receives while it lives.
    class MouseCounter : public QObject {
    public:
        explicit MouseCounter(int& count) : count_(count) { qApp->installEventFilter(this); }

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            switch (event->type()) {
                case QEvent::MouseButtonPress:
                case QEvent::MouseButtonRelease:
                case QEvent::MouseButtonDblClick:
                    ++count_;
                    break;
                default:
                    break;
            }
            return false;
        }

    private:
        int& count_;
    };

    int keys_ = 0;
    int typed_ = 0;  // of the keys, the characters typed
    int mouseEvents_ = 0;
};

}  // namespace veltrano::test
