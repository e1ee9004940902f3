#include "platform/ui/KeyboardEntry.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"

namespace veltrano {

namespace {

// The date box `object` is, or the text box inside one.
QDateTimeEdit* DateBoxOf(QObject* object) {
    if (auto* date = qobject_cast<QDateTimeEdit*>(object)) return date;
    if (qobject_cast<QLineEdit*>(object)) return qobject_cast<QDateTimeEdit*>(object->parent());
    return nullptr;
}

bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

void SelectDay(QDateTimeEdit* date) {
    if (date->sectionCount() == 0) return;
    date->setCurrentSectionIndex(0);
    date->setSelectedSection(date->sectionAt(0));
}

// The main-menu title of `window` (a main window) that marks `letter`.
QAction* MainMenuTitle(const QWidget& window, char32_t letter, QMenuBar** bar = nullptr) {
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    auto* menus = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    if (!menus || !menus->isEnabled() || !letter) return nullptr;
    for (QAction* title : menus->actions())
        if (title->isVisible() && title->isEnabled() && title->menu() && CaptionMnemonic(title->text()) == letter) {
            if (bar) *bar = menus;
            return title;
        }
    return nullptr;
}

// Tab on a page's tab goes into the page shown, to its field highest up
// (the leftmost of a row): Qt follows the order the fields were made in,
// which left a page (and its grid) out of reach of the keyboard.
bool TabIntoPageOf(QTabBar& bar, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Tab || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* tabs = qobject_cast<QTabWidget*>(bar.parentWidget());
    QWidget* page = tabs ? tabs->currentWidget() : nullptr;
    if (!page) return false;
    QWidget* first = nullptr;
    QPoint firstAt;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!Usable(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        if (auto* box = qobject_cast<QLineEdit*>(w); box && (box->isReadOnly() || qobject_cast<QAbstractSpinBox*>(box->parent()))) continue;
        const QPoint at = w->mapTo(page, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = w;
            firstAt = at;
        }
    }
    if (!first) return false;
    first->setFocus(Qt::TabFocusReason);
    return true;
}

// The screen of the main window's workspace `focus` is in, or null.
// The keyboard on the workspace itself (a screen's frame just closed, the
// area clicked) belongs to the screen in front.
QWidget* WorkspaceScreenOf(QWidget* focus) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->widget();
        if (auto* area = qobject_cast<QMdiArea*>(w))
            return area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// Where a key event `watched` receives is typed: the focused widget; with
// nothing focused, the active main window's workspace (so that the screen
// in front keeps its letters), or the active window itself.
QWidget* TypedInto(QObject* watched) {
    QWidget* focus = QApplication::focusWidget();
    if (focus) return watched == focus ? focus : nullptr;
    QWidget* active = QApplication::activeWindow();
    if (!active || watched != active) return nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(active))
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget())) return area;
    return active;
}

class KeyboardEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        bool swallow = false;
        RunGuarded([&] { swallow = Handle(watched, event); });
        return swallow || QObject::eventFilter(watched, event);
    }

private:
    // A click beside an open drop-down list closes the list; where the window
    // system lets the list hold the mouse, Qt then hands the click on to what
    // lies under it, elsewhere (no grab) the click was spent on closing and
    // the keyboard stayed in the list's box, which took what was typed next
    // for the box clicked. The box clicked takes the keyboard either way.
    static void ClickOutOfList(QObject* watched, const QMouseEvent& press) {
        auto* list = qobject_cast<QWidget*>(watched);
        if (!list || !list->isWindow() || !list->inherits("QComboBoxPrivateContainer") ||
            press.button() != Qt::LeftButton)
            return;
        const QPoint at = press.globalPosition().toPoint();
        if (list->rect().contains(list->mapFromGlobal(at))) return;
        auto* combo = qobject_cast<QWidget*>(list->parent());
        QPointer<QWidget> owner(combo ? combo->window() : nullptr);
        if (!owner) return;
        QMetaObject::invokeMethod(
            owner,
            [owner, at] {
                if (!owner || QApplication::activePopupWidget()) return;
                QWidget* under = QApplication::widgetAt(at);
                if (!under || under->window() != owner || QApplication::focusWidget() == under) return;
                while (under->focusProxy()) under = under->focusProxy();
                if (Usable(under) && (under->focusPolicy() & Qt::ClickFocus)) under->setFocus(Qt::MouseFocusReason);
            },
            Qt::QueuedConnection);
    }

    bool Handle(QObject* watched, QEvent* event) {
        switch (event->type()) {
            case QEvent::KeyRelease:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu &&
                    !static_cast<QKeyEvent*>(event)->isAutoRepeat())
                    menuKeyDown_ = false;
                return false;
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (event->type() == QEvent::KeyPress && MenuBarKey(watched, *key)) return true;
                if (CloseDialogKey(watched, *key)) return true;
                if (LookupKey(watched, *key)) return true;
                if (Mnemonic(watched, *key)) return true;
                if (event->type() == QEvent::KeyPress && StrayAltLetter(watched, *key)) return true;
                if (event->type() == QEvent::KeyPress && MenuKey(watched, *key)) return true;
                if (event->type() == QEvent::KeyPress) {
                    if (auto* bar = qobject_cast<QTabBar*>(watched)) return TabIntoPage(*bar, *key);
                    if (QDateTimeEdit* date = qobject_cast<QDateTimeEdit*>(watched)) {
                        if (DateTyping(*date, *key)) return true;
                        return DateKey(*date, *key);
                    }
                }
                return false;
            }
            case QEvent::Wheel:
                return DateBoxOf(watched) != nullptr;
            case QEvent::ContextMenu:
                // Some window systems make a menu of the Menu key themselves
                // as well: the one opened for its press stands alone.
                return menuKeyDown_ && event->spontaneous() &&
                       static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
            case QEvent::Hide:
                if (auto* dialog = qobject_cast<QDialog*>(watched)) GiveKeyboardBack(*dialog);
                return false;
            case QEvent::FocusIn:
                if (auto* box = qobject_cast<QLineEdit*>(watched)) PassReadOnly(*box, *static_cast<QFocusEvent*>(event));
                if (auto* date = qobject_cast<QDateTimeEdit*>(watched)) {
                    fresh_ = date;
                    const auto reason = static_cast<QFocusEvent*>(event)->reason();
                    // A click gives the focus before the press reaches the
                    // box and places the cursor where it fell; the release
                    // of that click selects the day.
                    if (reason == Qt::MouseFocusReason) clickedIn_ = date;
                    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason) {
                        QPointer<QDateTimeEdit> box(date);
                        // After Qt's own focus handling, which places the cursor.
                        QMetaObject::invokeMethod(
                            date, [box] { if (box && box->hasFocus()) SelectDay(box); }, Qt::QueuedConnection);
                    }
                }
                return false;
            case QEvent::MouseButtonPress:
                ClickOutOfList(watched, *static_cast<QMouseEvent*>(event));
                // A click into a box that has the keyboard already (New puts
                // it in the date) selects the day as well: the cursor left
                // where the click fell took the digits typed next into the
                // year, and the date stayed as it was.
                if (QDateTimeEdit* date = DateBoxOf(watched);
                    date && date->hasFocus() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    clickedIn_ = date;
                return false;
            case QEvent::MouseButtonRelease:
                if (QDateTimeEdit* date = DateBoxOf(watched); date && date == clickedIn_) {
                    clickedIn_ = nullptr;
                    fresh_ = date;
                    // After the text box has placed its cursor for the click.
                    QPointer<QDateTimeEdit> box(date);
                    QMetaObject::invokeMethod(
                        date, [box] { if (box && box->hasFocus()) SelectDay(box); }, Qt::QueuedConnection);
                }
                return false;
            default:
                return false;
        }
    }

    // A modal dialog gone leaves the keyboard with nothing where the window
    // system does not activate the window it stood over (some do not): the
    // window beneath takes it back, into the field that had it before, so
    // that the next key goes on where the dialog was asked for.
    static void GiveKeyboardBack(QDialog& dialog) {
        if (!dialog.isModal() && dialog.windowModality() == Qt::NonModal) return;
        QWidget* beneath = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
        if (!beneath) return;
        QPointer<QWidget> back(beneath);
        // After the dialog's exec has returned and its caller has shown
        // what was picked.
        QMetaObject::invokeMethod(
            beneath,
            [back] {
                if (back && back->isVisible() && !QApplication::activeWindow() && !QApplication::activeModalWidget())
                    back->activateWindow();
            },
            Qt::QueuedConnection);
    }

    // A text box that only shows a figure (an account's name, a balance) is
    // no stop of Tab: reached by Tab, it hands the key on in the same
    // direction once Qt has given it the focus.
    static void PassReadOnly(QLineEdit& box, const QFocusEvent& focus) {
        if (!box.isReadOnly() || qobject_cast<QAbstractSpinBox*>(box.parent())) return;
        const auto reason = focus.reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
        QPointer<QLineEdit> passing(&box);
        const bool back = reason == Qt::BacktabFocusReason;
        QMetaObject::invokeMethod(
            &box,
            [passing, back] {
                if (!passing || !passing->hasFocus()) return;
                QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                              back ? Qt::ShiftModifier : Qt::NoModifier);
                QCoreApplication::sendEvent(passing, &tab);
            },
            Qt::QueuedConnection);
    }

    static bool TabIntoPage(QTabBar& bar, const QKeyEvent& key) { return TabIntoPageOf(bar, key); }

    // Until the clerk moves the cursor by an arrow or erases, the first digit
    // typed starts the whole date from its day, wherever the cursor stood:
    // Home, End, a selection of the whole text (Ctrl+A) or the box's own
    // placing of the cursor left the digits to fall into the year or in
    // between the parts ("15/02/7"), and the date stayed as it was. A "/"
    // typed right after a digit that filled its part and moved on to the
    // next is the clerk's own separator, not a wish to pass over that next
    // part ("15/12/2026" gave the year 1220). True when the key is taken.
    bool DateTyping(QDateTimeEdit& date, const QKeyEvent& key) {
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        const bool digitBefore = digitIn_ == &date;
        digitIn_ = nullptr;
        switch (key.key()) {
            case Qt::Key_Home:
            case Qt::Key_End:
                if (!(mods & Qt::ShiftModifier)) fresh_ = &date;
                return false;
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
                fresh_ = nullptr;
                return false;
            default:
                break;
        }
        if (key.matches(QKeySequence::SelectAll)) {
            fresh_ = &date;
            return false;
        }
        if ((mods & (Qt::ControlModifier | Qt::AltModifier)) || key.text().isEmpty()) return false;
        const QChar typed = key.text().front();
        if (typed.isDigit()) {
            if (fresh_ == &date) SelectDay(&date);
            fresh_ = nullptr;
            digitIn_ = &date;
            // A box showing no date starts the digit at its day.
            const bool blank = !date.specialValueText().isEmpty() && date.date() == date.minimumDate();
            digitSection_ = blank ? 0 : date.currentSectionIndex();
            return false;
        }
        if (!typed.isPunct()) return false;
        if (digitBefore && date.currentSectionIndex() != digitSection_) return true;
        // Any other separator moves on to the next part, as a separator
        // after a single digit ("2/12/2026") should: Qt's own move was lost
        // in a box that had been empty.
        const int next = date.currentSectionIndex() + 1;
        if (next > 0 && next < date.sectionCount()) {
            date.setCurrentSectionIndex(next);
            date.setSelectedSection(date.sectionAt(next));
        }
        return true;
    }

    // Tab leaves the box from any section: moved to its last (or first)
    // section, Qt's own Tab goes on to the next field.
    static bool DateKey(QDateTimeEdit& date, const QKeyEvent& key) {
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        switch (key.key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
                if (date.sectionCount() > 0) {
                    const bool back = key.key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
                    date.setCurrentSectionIndex(back ? 0 : date.sectionCount() - 1);
                }
                return false;
            case Qt::Key_Up:
            case Qt::Key_Down:
                // Alt+Down opens the calendar.
                return !(mods & Qt::AltModifier);
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return true;
            default:
                return false;
        }
    }

    // Alt+letter over a workspace screen or in a dialog that marks the
    // letter: the override keeps the menu bar's shortcut (and Qt's own
    // mnemonic, which presses a button only a tenth of a second later, so
    // that the keys typed meanwhile went to the dialog still open) from
    // firing, and the key press that follows presses the control at once.
    static bool Mnemonic(QObject* watched, const QKeyEvent& key) {
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::AltModifier) return false;
        QWidget* focus = TypedInto(watched);
        if (!focus) return false;
        QWidget* target = ScreenMnemonicTarget(focus, key.key());
        if (!target && WorkspaceScreenOf(focus) && !ShowPageMarking(focus, key.key(), false)) {
            // A letter the screen leaves free opens the menu of its title,
            // here rather than by Qt's shortcut, which a caption of another
            // screen marking the same letter would take every other time.
            QMenuBar* bar = nullptr;
            if (QAction* title = MainMenuTitle(*focus->window(), MnemonicLetter(key.key()), &bar)) {
                const_cast<QKeyEvent&>(key).accept();
                if (key.type() == QEvent::KeyPress) bar->setActiveAction(title);
                return true;
            }
        }
        // A page of the screen whose tab marks the letter comes forward, here
        // rather than by Qt's shortcut, which every screen of the workspace
        // holding a page of that letter shares: the key went to another
        // screen's page, or to none.
        if (!target && ShowPageMarking(focus, key.key(), false)) {
            const_cast<QKeyEvent&>(key).accept();
            if (key.type() == QEvent::KeyPress) ShowPageMarking(focus, key.key(), true);
            return true;
        }
        if (!target) {
            // Qt keeps the letter of a page it hides in reach: the page came
            // forward unseen. The override stops it; the key press that
            // follows goes nowhere.
            if (key.type() == QEvent::ShortcutOverride && OnlyHiddenPageMarks(*focus, key.key())) {
                const_cast<QKeyEvent&>(key).accept();
                return true;
            }
            return false;
        }
        if (key.type() == QEvent::ShortcutOverride) {
            const_cast<QKeyEvent&>(key).accept();
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        } else {
            target->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }

    // F4 inside a screen of the workspace or a dialog is the field's own key,
    // never the main window's (which chose another company from the middle
    // of a bill): the override keeps it for the field. A box whose Insert
    // lists its codes lists them on F4 too, and a "..." button beside a box
    // is pressed by F4 or Enter as by Space; a date box, a list or a grid
    // takes F4 itself.
    static bool LookupKey(QObject* watched, const QKeyEvent& key) {
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        auto* focus = QApplication::focusWidget();
        if (!focus || watched != focus) return false;
        const bool f4 = key.key() == Qt::Key_F4;
        auto* button = qobject_cast<QPushButton*>(focus);
        const bool lookupButton = button && button->text() == QStringLiteral("...");
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (!f4 && !(enter && lookupButton)) return false;
        if (!WorkspaceScreenOf(focus) && !qobject_cast<QDialog*>(focus->window())) return false;
        if (key.type() == QEvent::ShortcutOverride) {
            const_cast<QKeyEvent&>(key).accept();
            return true;
        }
        if (lookupButton) {
            if (button->isEnabled()) button->click();
            return true;
        }
        auto* box = qobject_cast<QLineEdit*>(focus);
        if (f4 && box && box->property(kLookupHintProperty).isValid()) {
            QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &insert);
            return true;
        }
        return false;
    }

    // Whether a page of a tab box in `focus`'s window marks the key's letter
    // while hidden or disabled, and no page shown marks it.
    static bool OnlyHiddenPageMarks(QWidget& focus, int key) {
        const char32_t letter = MnemonicLetter(key);
        if (!letter) return false;
        bool hidden = false;
        for (QTabBar* bar : focus.window()->findChildren<QTabBar*>()) {
            if (bar->window() != focus.window()) continue;
            for (int i = 0; i < bar->count(); ++i) {
                if (CaptionMnemonic(bar->tabText(i)) != letter) continue;
                if (Usable(bar) && bar->isTabVisible(i) && bar->isTabEnabled(i)) return false;
                hidden = true;
            }
        }
        return hidden;
    }

    // Alt with a letter or digit that reaches a key press took no control of
    // the window and no menu title (both act on the override before it): a
    // text box would type the letter ("30/12/2026r"), so it goes nowhere.
    static bool StrayAltLetter(QObject* watched, const QKeyEvent& key) {
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::AltModifier && mods != (Qt::AltModifier | Qt::ShiftModifier)) return false;
        return watched == QApplication::focusWidget() && MnemonicLetter(key.key()) != 0;
    }

    // Whether `watched` is where the keys go: the focused widget, or the
    // active window while nothing in it has the focus.
    static bool KeyboardHolder(QObject* watched) {
        QWidget* focus = QApplication::focusWidget();
        return focus ? watched == focus : watched == QApplication::activeWindow();
    }

    // Ctrl+F4 closes the window in front: a screen of the workspace by its
    // frame's key, a screen shown as a dialog (Next Financial Year) here, by
    // its Cancel where it has one, so it asks what Cancel asks. Without this
    // the key went to the dialog's box and what was typed next too.
    static bool CloseDialogKey(QObject* watched, const QKeyEvent& key) {
        if (key.key() != Qt::Key_F4 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
        if (!KeyboardHolder(watched)) return false;
        auto* holder = qobject_cast<QWidget*>(watched);
        auto* dialog = holder ? qobject_cast<QDialog*>(holder->window()) : nullptr;
        if (!dialog || !dialog->isVisible()) return false;
        const_cast<QKeyEvent&>(key).accept();
        if (key.type() != QEvent::KeyPress || key.isAutoRepeat()) return true;
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        if (cancel && cancel->window() == dialog && Usable(cancel))
            cancel->click();
        else
            dialog->close();
        return true;
    }

    // F10 gives the clerk the menu bar from anywhere in the main window and
    // its screens, as Alt pressed and let go alone does (the bar's own
    // keyboard mode): its first menu opens, and the arrows go along the bar
    // from there.
    static bool OpenMenuBar(QObject* watched) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* main = widget ? qobject_cast<const QMainWindow*>(widget->window()) : nullptr;
        auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
        if (!bar || !bar->isEnabled() || !bar->isVisible() || QApplication::activePopupWidget()) return false;
        for (QAction* title : bar->actions())
            if (title->isVisible() && title->isEnabled() && title->menu()) {
                bar->setActiveAction(title);
                return true;
            }
        return false;
    }
    static bool MenuBarKey(QObject* watched, const QKeyEvent& key) {
        if (key.key() != Qt::Key_F10 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        return KeyboardHolder(watched) && OpenMenuBar(watched);
    }

    // Shift+F10 and the Menu key open the context menu of the focused
    // control, as a right click on it does: a list's at its current row,
    // through its viewport where the screens' menus listen for the click.
    bool MenuKey(QObject* watched, const QKeyEvent& key) {
        const auto mods = key.modifiers() & ~Qt::KeypadModifier;
        const bool menuKey = key.key() == Qt::Key_Menu && mods == Qt::NoModifier;
        const bool shiftF10 = key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier;
        auto* focus = QApplication::focusWidget();
        if ((!menuKey && !shiftF10) || !focus || watched != focus) return false;
        if (key.isAutoRepeat()) return true;
        QWidget* to = focus;
        QPoint at = focus->rect().center();
        if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
            to = view->viewport();
            const QRect row = view->visualRect(view->currentIndex());
            at = row.isValid() ? QPoint(row.left() + std::min(row.width() / 2, 20), row.center().y())
                               : QPoint(4, 4);
        }
        if (menuKey) menuKeyDown_ = true;
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, to->mapToGlobal(at), key.modifiers());
        QCoreApplication::sendEvent(to, &menu);
        return true;
    }

    QPointer<QDateTimeEdit> clickedIn_;
    bool menuKeyDown_ = false;
    // The date box whose next digit starts the date afresh, and the box and
    // part the last digit was typed in (DateTyping).
    QPointer<QDateTimeEdit> fresh_;
    QPointer<QDateTimeEdit> digitIn_;
    int digitSection_ = -1;
};

class SearchBoxMovesList : public QObject {
public:
    SearchBoxMovesList(QLineEdit* search, QAbstractItemView* list) : QObject(search), search_(search), list_(list) {
        Watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !list_) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return QObject::eventFilter(watched, event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // The box reads what the list shows: nothing to search
                // afresh, so Enter takes the lit row, as on the list. Else
                // the lookup's own Enter searches.
                if (list_->model() != model_) Watch();
                if (!search_ || !filledFor_ || *filledFor_ != search_->text() || !list_->currentIndex().isValid() ||
                    !list_->isEnabled())
                    return QObject::eventFilter(watched, event);
                break;
            default:
                return QObject::eventFilter(watched, event);
        }
        if (!list_->isEnabled() || !list_->model() || list_->model()->rowCount(list_->rootIndex()) == 0) {
            return QObject::eventFilter(watched, event);
        }
        RunGuarded([&] {
            list_->setFocus(Qt::OtherFocusReason);
            QKeyEvent moved(QEvent::KeyPress, key->key(), key->modifiers(), enter ? key->text() : QString());
            QCoreApplication::sendEvent(list_, &moved);
        });
        return true;
    }

private:
    // Whatever fills or changes the list fills it for the box's text then.
    void Watch() {
        if (model_) QObject::disconnect(model_, nullptr, this, nullptr);
        model_ = list_ ? list_->model() : nullptr;
        filledFor_.reset();
        if (!model_) return;
        const auto filled = [this] {
            if (search_) filledFor_ = search_->text();
        };
        connect(model_, &QAbstractItemModel::rowsInserted, this, Guard(filled));
        connect(model_, &QAbstractItemModel::rowsRemoved, this, Guard(filled));
        connect(model_, &QAbstractItemModel::modelReset, this, Guard(filled));
        connect(model_, &QAbstractItemModel::layoutChanged, this, Guard(filled));
        connect(model_, &QAbstractItemModel::dataChanged, this, Guard(filled));
        if (model_->rowCount(list_->rootIndex()) > 0) filled();
    }

    QPointer<QLineEdit> search_;
    QPointer<QAbstractItemView> list_;
    QPointer<QAbstractItemModel> model_;
    std::optional<QString> filledFor_;
};

}  // namespace

void LetSearchBoxMoveList(QLineEdit* search, QAbstractItemView* list) {
    if (search && list) search->installEventFilter(new SearchBoxMovesList(search, list));
}

namespace {

// Enter and Space on a tree's node choose it again, as a second click on it
// does: the node the tree stood on when it got the keyboard is chosen by
// them without moving off it and back.
class NodeChoiceKeys : public QObject {
public:
    NodeChoiceKeys(QTreeWidget* tree, QObject* context, std::function<void(QTreeWidgetItem*)> chosen)
        : QObject(context), tree_(tree), chosen_(std::move(chosen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The tree is known as an object only: it is asked about events
        // while it is destroyed too, when it is a tree no longer.
        if (event->type() == QEvent::KeyPress && watched == tree_.data()) {
            auto* tree = static_cast<QTreeWidget*>(watched);
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            const bool choosing =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
            if (plain && choosing && tree->currentItem() && !key->isAutoRepeat()) {
                QTreeWidgetItem* node = tree->currentItem();
                RunGuarded([&] { chosen_(node); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QObject> tree_;
    std::function<void(QTreeWidgetItem*)> chosen_;
};

}  // namespace

void OnNodeChosen(QTreeWidget* tree, QObject* context, std::function<void(QTreeWidgetItem*)> chosen) {
    if (!tree) return;
    tree->installEventFilter(new NodeChoiceKeys(tree, context, chosen));
    QObject::connect(tree, &QTreeWidget::itemClicked, context, Guard([chosen](QTreeWidgetItem* node) { chosen(node); }));
    QObject::connect(tree, &QTreeWidget::currentItemChanged, context,
                     Guard([tree, chosen](QTreeWidgetItem* node, QTreeWidgetItem*) {
                         if (node && tree->hasFocus() && QApplication::mouseButtons() == Qt::NoButton) chosen(node);
                     }));
}

char32_t MnemonicLetter(int key) {
    // Below Qt's first code for a key that is no character, a key's code is
    // the code point of its character; surrogate halves are none.
    if (key <= 0 || key > 0x10FFFF || (key >= 0xD800 && key <= 0xDFFF)) return 0;
    return QChar::toUpper(static_cast<char32_t>(key));
}

char32_t CaptionMnemonic(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? 0 : MnemonicLetter(key[0].key());
}

namespace {

// The workspace screen or dialog whose letters the keys in `focus` reach:
// only the window that has the keyboard. A dialog a screen opens is the
// screen's child, and its letters must not press the buttons of the screen
// behind it, nor the screen's those of a dialog.
QWidget* MnemonicScope(QWidget* focus) {
    if (QWidget* screen = WorkspaceScreenOf(focus)) return screen;
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (w->isWindow()) return qobject_cast<QDialog*>(w) ? w : nullptr;
    return nullptr;
}

}  // namespace

bool ShowPageMarking(QWidget* focus, int key, bool show) {
    const char32_t wanted = MnemonicLetter(key);
    QWidget* scope = focus && wanted ? MnemonicScope(focus) : nullptr;
    if (!scope) return false;
    for (QTabBar* bar : scope->findChildren<QTabBar*>()) {
        if (!Usable(bar) || bar->window() != scope->window()) continue;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i) || !bar->isTabEnabled(i) || CaptionMnemonic(bar->tabText(i)) != wanted) continue;
            if (!show) return true;
            // As a click on the tab: a screen that puts the keyboard on a
            // page's first field when its tab is clicked does so here too.
            emit bar->tabBarClicked(i);
            bar->setCurrentIndex(i);
            auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget());
            QWidget* page = tabs ? tabs->currentWidget() : nullptr;
            QWidget* now = QApplication::focusWidget();
            // Else the keyboard stayed on the page gone, or went wherever
            // Qt sent it: into the page, to its field highest up.
            if (page && !(now && page->isAncestorOf(now))) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                TabIntoPageOf(*bar, tab);
            }
            return true;
        }
    }
    return false;
}

QWidget* ScreenMnemonicTarget(QWidget* focus, int key) {
    const char32_t wanted = MnemonicLetter(key);
    if (!focus || !wanted) return nullptr;
    QWidget* scope = MnemonicScope(focus);
    if (!scope) return nullptr;
    const QWidget* window = scope->window();
    const auto reachable = [window](const QWidget* w) { return Usable(w) && w->window() == window; };
    std::vector<QWidget*> marking;
    for (QAbstractButton* button : scope->findChildren<QAbstractButton*>()) {
        if (reachable(button) && CaptionMnemonic(button->text()) == wanted) marking.push_back(button);
    }
    for (QLabel* label : scope->findChildren<QLabel*>()) {
        if (reachable(label) && reachable(label->buddy()) && CaptionMnemonic(label->text()) == wanted)
            marking.push_back(label->buddy());
    }
    if (marking.empty()) return nullptr;
    // A letter that several controls mark (captions the screen must show as
    // they are) goes on from the one that has the keyboard to the next, so
    // that each stays in reach of the keys.
    for (std::size_t i = 0; i < marking.size(); ++i) {
        if (marking[i] == focus || marking[i]->isAncestorOf(focus)) return marking[(i + 1) % marking.size()];
    }
    return marking.front();
}

void InstallKeyboardEntry() {
    static QPointer<KeyboardEntry> installed;  // dies with its application
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed) return;
    installed = new KeyboardEntry(app);
    app->installEventFilter(installed);
}

bool TakePlainEscape(QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier) return false;
    event.accept();
    return true;
}

}  // namespace veltrano
