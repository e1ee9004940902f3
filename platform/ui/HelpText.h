// What the main window's help panel shows for the control that has the
// keyboard. A control's help text is its "tag" property, which may be empty:
// a control given one shows it when it gets the focus (an empty one empties
// the panel); a control given none, or marked as keeping the panel, leaves
// the panel as it was, so progress texts and "Ready" stay. A screen coming
// to the front shows the tag of its focused control, and empties the panel
// when that has none. A box or grid column whose Insert opens a list says so
// after its help text. The main window applies these rules to every screen;
// screens only give their controls their texts.
// Read next: app/shell/MainWindow.h (the panel, zrmdi::SetStatusText).
#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace veltrano {

inline constexpr const char* kHelpTagProperty = "tag";
// False on a control whose focus leaves the panel alone.
inline constexpr const char* kHelpOnFocusProperty = "helpTagOnFocus";
// The words of a box whose Insert opens a list.
inline constexpr const char* kLookupHintProperty = "lookupHint";
// On a screen whose controls say each whether their focus shows their text:
// there, one that does not say so leaves the panel alone.
inline constexpr const char* kHelpListedOnlyProperty = "helpOnFocusListedOnly";

void SetHelpTagText(QWidget* control, const QString& tag);
void KeepHelpPanelOnFocus(QWidget* control);
void ShowHelpOnFocus(QWidget* control);
void ShowHelpOnlyForListedControls(QWidget* screen);
// The box's tooltip and its line in the help panel both say what Insert does.
void SetInsertLookupHint(QWidget* control, const QString& hint);

// The help text and the Insert words joined as the panel shows them.
QString WithLookupHint(const QString& helpText, const QString& hint);

// The text for `focused` (a control of the screen `screen`, or a part of
// one, such as a combo box's line or a cell editor, which speak for the
// control holding them) when it gets the focus; nothing when the panel
// keeps its text. A grid's cells add their Insert words themselves, as the
// keyboard moves among them.
std::optional<QString> HelpTextOnFocus(const QWidget* focused, const QWidget* screen);
// The text when `screen` comes to the front with the focus on `focused`.
QString HelpTextOnActivation(const QWidget* focused, const QWidget* screen);

}  // namespace veltrano
