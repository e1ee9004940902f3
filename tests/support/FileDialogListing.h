// Letting a file dialog list its folder in an offscreen test, as a person
// looking at it would see it, icons and types included: what Qt reads to list
// the files is what could disturb them.
// Read next: tests/support/SqliteLocks.h.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>

namespace veltrano::test {

// Shows `dialog` and waits (at most ten seconds) until it lists every entry
// of its folder; false when it never did.
inline bool AwaitFileDialogListing(QFileDialog& dialog) {
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return false;
    const QString folder = dialog.directory().absolutePath();
    const int entries = static_cast<int>(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    QElapsedTimer waited;
    waited.start();
    while (model->rowCount(model->index(folder)) < entries && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    return model->rowCount(model->index(folder)) >= entries;
}

}  // namespace veltrano::test
