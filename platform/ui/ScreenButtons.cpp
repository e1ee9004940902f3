/*
 * Watches the key presses that reach a screen widget itself and turns plain Enter or Escape into a
 * click on the matching button. SetScreenButtons makes the watcher a child of the screen.
 */
#include "platform/ui/ScreenButtons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace veltrano {

namespace {

class ScreenButtonKeys : public QObject {
public:
    ScreenButtonKeys(QWidget& screen, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
        : QObject(&screen), screen_(&screen), default_(defaultButton), cancel_(cancelButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so it is masked out; Shift+Enter still passes
        // through untouched.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier) return false;
        QAbstractButton* button = nullptr;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) button = default_;
        if (key->key() == Qt::Key_Escape) button = cancel_;
        // Without a usable button the key goes on to the screen's own handling.
        if (!button || !button->isEnabled() || !button->isVisible()) return false;
        button->click();
        return true;
    }

private:
    QWidget* screen_;
    // Becomes null if the button is deleted first.
    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> cancel_;
};

}  // namespace

void SetScreenButtons(QWidget& screen, QAbstractButton* defaultButton, QAbstractButton* cancelButton) {
    screen.installEventFilter(new ScreenButtonKeys(screen, defaultButton, cancelButton));
}

}  // namespace veltrano
