// Help texts of the chart of accounts screens: each control's text for the
// main window's help panel is kept in its "tag" property. A control that
// sends its tag when it gets the focus is marked too; others (order fields,
// "Create Account") only show theirs when the screen comes to the front with
// the focus on them, which the main window reads from the same property.
// Read next: zrCategory.h, zraccountmaster.h (the screens' helpText signal).
#pragma once

#include <initializer_list>
#include <optional>

#include <QString>

class QEvent;
class QObject;
class QWidget;

namespace veltrano {

// Gives `control` its tag (none when null); with a `screen`, the screen
// watches its focus, and without one the control's focus leaves the panel as
// it was.
void SetHelpTag(QWidget* control, const char* tag, QObject* screen = nullptr);
// One control of a screen's tag table.
struct HelpTag {
    QWidget* control;
    const char* tag;
    bool onFocus;  // sends its tag when it gets the focus
};
// Gives every control of `tags` its tag (controls a screen lacks are passed
// over); those marked onFocus are watched by `screen`.
void SetHelpTags(std::initializer_list<HelpTag> tags, QObject* screen);

// The tag to send for `event` on `watched`: only a focus gain on a control
// marked by SetHelpTag with a screen.
std::optional<QString> HelpTagOnFocus(const QObject* watched, const QEvent* event);

}  // namespace veltrano
