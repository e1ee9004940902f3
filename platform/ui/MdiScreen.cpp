#include "platform/ui/MdiScreen.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QAction>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// Watches the screen from inside its sub-window (a child of it, so it goes
// with the frame).
class FrameFollowsScreen final : public QObject {
public:
    FrameFollowsScreen(QMdiSubWindow* sub, QWidget* screen) : QObject(sub), sub_(sub), screen_(screen) {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_) return false;
        if (event->type() == QEvent::LayoutRequest) GrowToControls();
        if (event->type() == QEvent::Close && ended_) {
            // The frame's close closes the screen once more: it has already
            // agreed to go, and must not ask its question a second time.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Hide && !ended_ && screen_->isHidden() && sub_ && !sub_->isMinimized() &&
            !sub_->isShaded()) {
            ended_ = true;
            // Not from inside the screen's own close: the frame closes once
            // that has finished. A frame closing itself (Close All) is hidden
            // by then and is left alone.
            QTimer::singleShot(0, this, Guard([this] {
                if (sub_ && !sub_->isHidden()) sub_->close();
            }));
        }
        return false;
    }

private:
    // Controls the screen shows later (a report's criteria frames, a panel
    // of a chosen kind) were squeezed into the room of those it opened
    // with: the frame grows by what the screen now needs. It never shrinks,
    // so the user's own size stays where it suffices.
    void GrowToControls() {
        if (!sub_ || !screen_ || !screen_->layout() || sub_->isMinimized() || sub_->isMaximized()) return;
        screen_->layout()->activate();
        const QSize need = screen_->minimumSizeHint().expandedTo(screen_->minimumSize());
        const QSize has = screen_->size();
        if (need.width() <= has.width() && need.height() <= has.height()) return;
        sub_->resize(sub_->size() + need.expandedTo(has) - has);
    }

    QPointer<QMdiSubWindow> sub_;
    QPointer<QWidget> screen_;
    bool ended_ = false;
};

}  // namespace

QMdiSubWindow* AddScreenWindow(QMdiArea& area, QWidget* screen) {
    // The frame would otherwise take a size of its own choosing: it keeps the
    // one the screen gave itself, its title bar and borders added.
    // A screen whose controls have grown since it sized itself gets the room
    // they now ask for.
    const bool sized = screen->testAttribute(Qt::WA_Resized);
    screen->ensurePolished();
    const QSize wanted = screen->size().expandedTo(screen->sizeHint());
    QMdiSubWindow* sub = area.addSubWindow(screen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (sized) {
        sub->ensurePolished();
        if (sub->layout()) sub->layout()->activate();
        sub->resize(wanted + (sub->size() - screen->size()));
    }
    new FrameFollowsScreen(sub, screen);
    // Ctrl+F4 closes the screen in front, as its frame's Close does, on
    // every desktop: the frame's own key for it follows the desktop's
    // platform (Ctrl+W on some), and a second Ctrl+F4 beside it would make
    // neither fire.
    if (QMenu* frameMenu = sub->systemMenu()) {
        const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
        for (QAction* action : frameMenu->actions())
            if (!action->isSeparator() && action->shortcuts() == closeKeys && !closeKeys.isEmpty())
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
    return sub;
}

void KeepInsideArea(QMdiSubWindow& sub) {
    QMdiArea* area = sub.mdiArea();
    if (!area || sub.isMaximized() || sub.isMinimized()) return;
    const QSize room = area->viewport()->size();
    if (room.isEmpty()) return;
    const QRect frame = sub.geometry();
    const int x = std::max(0, std::min(frame.x(), room.width() - frame.width()));
    const int y = std::max(0, std::min(frame.y(), room.height() - frame.height()));
    if (x != frame.x() || y != frame.y()) sub.move(x, y);
}

void PlaceInCornerOnce(QWidget& screen, bool& placed) {
    if (placed) return;
    placed = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen.parentWidget())) frame->move(0, 0);
}

}  // namespace veltrano
