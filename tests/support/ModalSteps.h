// Driving a chain of modal windows in offscreen tests: each window that
// opens modally is handed, once, to the handler registered under its object
// name (or, when none is, to the handler set by OnAny). A handler should end
// its window (Next or Cancel); one it leaves open, and any window without a
// handler, is rejected so a test never hangs, and is named in Unexpected().
// Read next: tests/support/ScreenControls.h.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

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
        if (!dialog || dialog == current_) return;
        current_ = dialog;
        const std::string name = dialog->objectName().toStdString();
        seen_.push_back(name);
        const auto found = handlers_.find(name);
        if (found != handlers_.end()) {
            found->second(*dialog);
        } else if (fallback_) {
            fallback_(*dialog);
        }
        if (current_ && current_->isVisible() && QApplication::activeModalWidget() == current_.data()) {
            unexpected_.push_back(name);
            current_->reject();
        }
    }

    QTimer timer_;
    QPointer<QDialog> current_;
    std::map<std::string, Handler> handlers_;
    Handler fallback_;
    std::vector<std::string> seen_;
    std::vector<std::string> unexpected_;
};

}  // namespace veltrano::test
