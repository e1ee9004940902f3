// Driving a chain of modal windows in offscreen tests: each window that
// opens modally is handed, once, to the handler registered under its object
// name (or, when none is, to the handler set by OnAny). A handler should end
// its window (Next or Cancel); one it leaves open, and any window without a
// handler, is rejected (closed even when its rejection asks and is refused)
// so a test never hangs, and is named in Unexpected().
//
// A handler may itself open modal windows (the login's OK opens the main
// window, whose chooser runs the wizard): the window is handed over from a
// call of its own, not from inside the polling timer, whose slot Qt never
// enters again while it runs, so the windows opened by a handler are handed
// over too. A window whose handler is still running is not handed over again
// when it becomes the active one after a window it opened has closed.
// Read next: tests/support/ScreenControls.h.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veltrano::test {

class ModalSteps {
public:
    using Handler = std::function<void(QDialog&)>;

    ModalSteps() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    void On(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
    // The handler of every window that has none of its own.
    void OnAny(Handler handler) { fallback_ = std::move(handler); }
    // The windows handed over, in order of opening.
    const std::vector<std::string>& Seen() const { return seen_; }
    const std::vector<std::string>& Unexpected() const { return unexpected_; }

private:
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == current_ || Handling(dialog)) return;
        current_ = dialog;
        QTimer::singleShot(0, &timer_, [this, window = QPointer<QDialog>(dialog)] { HandOver(window); });
    }

    void HandOver(QPointer<QDialog> dialog) {
        if (!dialog) return;
        const std::string name = dialog->objectName().toStdString();
        seen_.push_back(name);
        handling_.push_back(dialog);
        const auto found = handlers_.find(name);
        if (found != handlers_.end()) {
            found->second(*dialog);
        } else if (fallback_) {
            fallback_(*dialog);
        }
        std::erase(handling_, dialog);
        if (dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog.data()) {
            unexpected_.push_back(name);
            dialog->reject();
            // A window that asks before closing and is told No stays open.
            if (dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
        }
    }

    bool Handling(QDialog* dialog) const {
        return std::any_of(handling_.begin(), handling_.end(), [dialog](const QPointer<QDialog>& d) { return d == dialog; });
    }

    QTimer timer_;
    QPointer<QDialog> current_;
    std::vector<QPointer<QDialog>> handling_;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::vector<std::string> seen_;
    std::vector<std::string> unexpected_;
};

}  // namespace veltrano::test
