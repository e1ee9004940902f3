// A main window as the program's: a workspace for the screens and the File
// menu's Select Company on F4, counted, so a test can show that a key a
// screen answers itself never reaches the main window's own F4.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

namespace veltrano::test {

struct WorkspaceWithChooser {
    WorkspaceWithChooser() {
        main.setCentralWidget(area);
        QAction* chooser = main.menuBar()->addMenu("&File")->addAction("&Select Company");
        chooser->setShortcut(QKeySequence(Qt::Key_F4));
        QObject::connect(chooser, &QAction::triggered, [this] { ++chooserOpened; });
    }
    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);
    int chooserOpened = 0;
};

}  // namespace veltrano::test
