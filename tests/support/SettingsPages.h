// The wizard's settings step leads through its pages one Next at a time and
// makes the company at the last: NextThroughSettings presses Next as a user
// would until the step closes, or stops where a Next stays on its page (a
// refusal, whose message the prompt holds).
#pragma once

#include <QDialog>
#include <QStackedWidget>

#include "tests/support/ScreenControls.h"

namespace veltrano::test {

// Returns how many pages Next moved through.
inline int NextThroughSettings(QDialog& step) {
    auto* pages = step.findChild<QStackedWidget*>();
    // A step shown modally closes at the end; one never shown is accepted.
    const bool shown = step.isVisible();
    const auto ended = [&] { return step.result() == QDialog::Accepted || (shown && !step.isVisible()); };
    int moved = 0;
    for (int press = 0; press < 32 && !ended(); ++press) {
        const int before = pages ? pages->currentIndex() : -1;
        Click(step, "cmdOK");
        if (ended() || !pages || pages->currentIndex() == before) break;
        ++moved;
    }
    return moved;
}

}  // namespace veltrano::test
