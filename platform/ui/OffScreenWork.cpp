/*
 * Runs the work on a fresh thread, spins a local event loop until that thread finishes, then joins
 * it and rethrows whatever it caught.
 */
#include "platform/ui/OffScreenWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

namespace veltrano {

void RunOffScreen(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued, so a thread that ends before exec() starts still quits the loop once it runs.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
    // Progress the work posted last is shown before the caller goes on.
    QCoreApplication::sendPostedEvents();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace veltrano
