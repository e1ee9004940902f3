/*
 * Stores each control's help text as a property on the control and, for controls a screen watches,
 * lets the screen's event filter turn a focus gain back into that text.
 */
#include "app/accounts/HelpTags.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "platform/ui/HelpText.h"

namespace veltrano {

void SetHelpTag(QWidget* control, const char* tag, QObject* screen) {
    if (tag) SetHelpTagText(control, QString::fromUtf8(tag));
    if (!screen) {
        KeepHelpPanelOnFocus(control);
        return;
    }
    ShowHelpOnFocus(control);
    control->installEventFilter(screen);
}

std::optional<QString> HelpTagOnFocus(const QObject* watched, const QEvent* event) {
    // The mark is tested as well as the event, since a screen may also filter controls that send
    // no text; a property that was never set reads as false.
    if (event->type() != QEvent::FocusIn || !watched->property(kHelpOnFocusProperty).toBool()) return std::nullopt;
    return watched->property(kHelpTagProperty).toString();
}

void SetHelpTags(std::initializer_list<HelpTag> tags, QObject* screen) {
    // The screen's table names every control whose focus shows a text.
    if (screen && screen->isWidgetType()) ShowHelpOnlyForListedControls(static_cast<QWidget*>(screen));
    for (const HelpTag& t : tags)
        if (t.control) SetHelpTag(t.control, t.tag, t.onFocus ? screen : nullptr);
}

}  // namespace veltrano
