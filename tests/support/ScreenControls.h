// Finding and driving a screen's controls by object name in offscreen screen
// tests: the control (a failed expectation when the screen has none), typing
// into a text box, pressing a button.
// Read next: tests/app/core/CoreFixture.h (the session the screens run in).
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/grid/GridView.h"

namespace veltrano::test {

template <typename T = QLineEdit>
T* Child(QWidget& screen, const char* name) {
    T* w = screen.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}
inline void Type(QWidget& screen, const char* name, const QString& text) { Child(screen, name)->setText(text); }
inline void Click(QWidget& screen, const char* name) { Child<QAbstractButton>(screen, name)->click(); }
// The model behind the grid named `name`.
inline GridModel& Grid(QWidget& screen, const char* name) { return Child<GridView>(screen, name)->Model(); }

}  // namespace veltrano::test
