// Letting a file dialog list its folder in an offscreen test, as a person
// looking at it would see it, icons and types included: what Qt reads to list
// the files is what could disturb them.
// Read next: tests/support/SqliteLocks.h.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>

namespace veltrano::test {

// Shows `dialog` and waits (at most ten seconds) until it has listed its
// folder; false when it never did.
inline bool AwaitFileDialogListing(QFileDialog& dialog) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return false;
    // Qt reports the folder read once its entries, icons and types are in.
    const QString folder = dialog.directory().absolutePath();
    bool listed = false;
    QObject waiting;  // ends the connection with this function
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &waiting,
                     [&](const QString& path) { listed = listed || path == folder; });
    dialog.show();
    QElapsedTimer waited;
    waited.start();
    while (!listed && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    return listed;
}

}  // namespace veltrano::test
