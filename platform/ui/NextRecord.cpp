#include "platform/ui/NextRecord.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace veltrano {

namespace {

// The controls of the screen's own window: a dialog the screen made is a
// window of its own and keeps its places.
template <typename T>
QList<T*> OwnChildren(QWidget& screen) {
    QList<T*> own;
    for (T* w : screen.findChildren<T*>()) {
        if (w->window() == screen.window()) own.push_back(w);
    }
    return own;
}

bool TypingBox(QWidget& screen, const QWidget* w) {
    if (!w || !screen.isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(&screen)) return false;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) return false;
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w) || qobject_cast<const QTabBar*>(w))
        return false;
    if (auto* box = qobject_cast<const QLineEdit*>(w);
        box && (box->isReadOnly() || qobject_cast<const QAbstractSpinBox*>(box->parent())))
        return false;
    return true;
}

// Whether `w` is in a sub-window of the workspace other than the one
// holding `screen`.
bool InAnotherScreen(const QWidget& screen, const QWidget* w) {
    const auto subOf = [](const QWidget* x) -> const QWidget* {
        for (; x; x = x->parentWidget()) {
            if (qobject_cast<const QMdiSubWindow*>(x)) return x;
            if (x->isWindow()) return nullptr;
        }
        return nullptr;
    };
    const QWidget* there = subOf(w);
    return there && there != subOf(&screen);
}

// A list box forgets the letters typed into it for the last record. Its list
// reads letters typed soon after one another as one word, and a clerk who
// gave the last record's unit "N" and the next one's "N" as quickly got the
// search "NN", which chose nothing and left the box blank. The list then
// stands where the box does.
void ForgetTypedLetters(QComboBox& box) {
    if (box.isEditable() || box.count() == 0 || !box.view()) return;
    QAbstractItemView* list = box.view();
    list->keyboardSearch(QString());
    list->setCurrentIndex(box.model()->index(box.currentIndex(), box.modelColumn(), box.rootModelIndex()));
}

}  // namespace

QWidget* FirstBoxOf(QWidget& screen) {
    // The order of Tab, which the screens set as a clerk fills the record;
    // bounded, for a chain that never comes back to the screen.
    int left = 10000;
    for (QWidget* w = screen.nextInFocusChain(); w && w != &screen && left > 0; w = w->nextInFocusChain(), --left) {
        if (TypingBox(screen, w)) return w;
    }
    return nullptr;
}

void ShowFirstPages(QWidget& screen) {
    for (QTabWidget* tabs : OwnChildren<QTabWidget>(screen)) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
            tabs->setCurrentIndex(i);
            break;
        }
    }
    // A page brought forward gives the keyboard to the box it last had:
    // each page forgets it, except the box that has the keyboard now.
    const QWidget* focus = QApplication::focusWidget();
    for (QStackedWidget* stack : OwnChildren<QStackedWidget>(screen)) {
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* remembered = stack->widget(i) ? stack->widget(i)->focusWidget() : nullptr;
            if (remembered && remembered != focus) remembered->clearFocus();
        }
    }
}

void StartNextRecord(QWidget& screen, QWidget* firstBox) {
    ShowFirstPages(screen);
    PutKeyboardAtStart(screen, firstBox);
}

void PutKeyboardAtStart(QWidget& screen, QWidget* firstBox) {
    for (QWidget* w : OwnChildren<QWidget>(screen)) {
        if (auto* part = dynamic_cast<FreshRecordPart*>(w)) part->StartAtFirstCell();
    }
    for (QComboBox* box : OwnChildren<QComboBox>(screen)) ForgetTypedLetters(*box);
    // A screen that starts its next record while the keyboard is in another
    // screen of the window (one that opened it and is still in front) does
    // not take the keyboard from there.
    if (InAnotherScreen(screen, QApplication::focusWidget())) return;
    QWidget* to = firstBox ? firstBox : FirstBoxOf(screen);
    if (to) to->setFocus(Qt::OtherFocusReason);
}

bool ChoseTypingBox(QWidget& screen, const QWidget* w) {
    return TypingBox(screen, w) && !dynamic_cast<const FreshRecordPart*>(w);
}

}  // namespace veltrano
