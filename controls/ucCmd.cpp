#include "controls/ucCmd.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

const char* const ucCmd::kCancelQuestion =
    "This operation will discard unsaved data on the screen.\rAre you sure you want to cancel?";

namespace {

void ShowOkFailure(const Error& error) {
    MessageRequest request;
    request.text = FailureText(error);  // notes the engine's words itself
    request.title = SignedNumberText(error.Number());
    request.icon = Icon::Information;
    CurrentPrompt().Message(request);
}

// Callers pass copies of the bar's handlers, so a handler that deletes the
// bar does not destroy the function object it is running in.
template <typename F, typename... Args>
void Raise(const F& handler, Args&... args) {
    if (handler) handler(args...);
}

// The screen the bar sits on: its window, or the screen widget inside an
// MDI sub-window (whose window is the main window, shared by every screen).
QWidget* HostScreen(QWidget* bar) {
    QWidget* w = bar;
    while (!w->isWindow() && w->parentWidget() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

}  // namespace

ucCmd::ucCmd(QWidget* parent) : QWidget(parent) {
    setObjectName("ucOKCanc");
    ok_ = new QPushButton("O&K", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    ok_->setEnabled(false);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    ok_->setGeometry(TwipsToPixels(60), TwipsToPixels(60), TwipsToPixels(1215), TwipsToPixels(375));
    cancel_->resize(TwipsToPixels(1215), TwipsToPixels(375));
    LayOut();
    connect(ok_, &QPushButton::clicked, this, Guard([this] { ClickOK(); }));
    connect(cancel_, &QPushButton::clicked, this, Guard([this] { ClickCancel(); }));
}

void ucCmd::SetQuorlex(int mode) {
    quorlex_ = mode;
    quorlexText_ = GetQuorlexText(mode);
}

bool ucCmd::EnableOK() const { return ok_->isEnabled(); }

void ucCmd::SetEnableOK(bool enabled) { ok_->setEnabled(enabled); }

void ucCmd::SetStyle(int style) {
    style_ = style;
    LayOut();
}

void ucCmd::LayOut() {
    const QPoint okAt = ok_->pos();
    if (style_ == QuorlexHorizontal) {
        cancel_->move(TwipsToPixels(1320), okAt.y());
        setFixedSize(TwipsToPixels(2580), TwipsToPixels(495));
    } else {
        cancel_->move(okAt.x(), TwipsToPixels(480));
        setFixedSize(TwipsToPixels(1350), TwipsToPixels(930));
    }
}

void ucCmd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchHost();
}

void ucCmd::WatchHost() {
    QWidget* host = HostScreen(this);
    if (host == escapeHost_) return;
    if (escapeHost_) escapeHost_->removeEventFilter(this);
    escapeHost_ = host;
    host->installEventFilter(this);
}

// An Escape that no field of the screen took for itself (an open cell
// editor, a dropped-down list) reaches the host and presses Cancel.
bool ucCmd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == escapeHost_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && cancel_->isEnabled() &&
            cancel_->isVisible()) {
            cancel_->click();  // may delete the host and the bar: touch nothing after it
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ucCmd::ReadProperties(const QVariantMap& stored) {
    quorlex_ = stored.value("Quorlex", fmInquiry).toInt();
    ok_->setEnabled(stored.value("EnableOK", false).toBool());
    SetStyle(stored.value("Style", QuorlexVertical).toInt());
}

QVariantMap ucCmd::WriteProperties() const {
    QVariantMap out;
    if (quorlex_ != fmInquiry) out.insert("Quorlex", quorlex_);
    if (EnableOK()) out.insert("EnableOK", true);
    if (style_ != QuorlexVertical) out.insert("Style", style_);
    return out;
}

void ucCmd::ClickOK() {
    if (!ok_->isEnabled()) return;
    // Everything below may run after a handler deleted the bar: only locals.
    WaitCursor wait;
    const int mode = quorlex_;
    const Events events = events_;
    try {
        bool error = false;
        switch (mode) {
            case fmNew:
                Raise(events.Validation, error);
                if (!error) Raise(events.AddRecord);
                break;
            case fmEdit:
                Raise(events.Validation, error);
                if (!error) Raise(events.EditRecord);
                break;
            case fmDelete:
                Raise(events.RefIntegrity, error);
                if (!error) Raise(events.DeleteRecord);
                break;
            default:
                break;
        }
    } catch (const Error& e) {
        wait.Release();
        ShowOkFailure(e);
    } catch (const std::exception& e) {
        wait.Release();
        ShowOkFailure(Error(kErrUnexpected, kUnexpectedSource, e.what()));
    } catch (...) {
        wait.Release();
        ShowOkFailure(Error(kErrUnexpected, kUnexpectedSource, "Unexpected error"));
    }
}

void ucCmd::ClickCancel() {
    MsgBoxResult result = MsgBoxResult::Yes;
    if (quorlex_ == fmInquiry) {
        result = MsgBoxResult::No;
    } else if (dirty_) {
        MessageRequest request;
        request.text = kCancelQuestion;
        request.icon = Icon::Question;
        request.buttons = Buttons::YesNo;
        result = CurrentPrompt().Message(request) == Answer::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    }
    const auto handler = events_.CancelClick;
    RunGuarded([&] { Raise(handler, result); });
}

}  // namespace veltrano
