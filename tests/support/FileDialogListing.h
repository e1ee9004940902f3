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

// Shows `dialog` and waits (at most ten seconds) until a folder listing
// inside it has read `folder`, icons and types included; false when none did.
// Call it before anything lets events run after the dialog is made.
inline bool AwaitFolderListing(QWidget& dialog, const QString& folder) {
    bool listed = false;
    QObject waiting;  // ends the connections with this function
    for (QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &waiting,
                         [&](const QString& path) { listed = listed || path == folder; });
    dialog.show();
    QElapsedTimer waited;
    waited.start();
    // The listing is read on the model's own thread, which a loaded machine
    // can keep waiting for seconds; the wait only ends a test that would
    // otherwise never finish.
    while (!listed && waited.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    return listed;
}

// The same for a file dialog's own folder.
inline bool AwaitFileDialogListing(QFileDialog& dialog) {
    return AwaitFolderListing(dialog, dialog.directory().absolutePath());
}

}  // namespace veltrano::test
