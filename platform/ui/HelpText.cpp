/*
 * Help settings live as dynamic properties on the widgets themselves, so there is no table to keep
 * in step with their lifetime. Both lookups first climb from the focused widget to the one that
 * speaks for it, then join its tag and lookup hint; only the focus lookup also weighs the flags
 * that keep the panel unchanged.
 */
#include "platform/ui/HelpText.h"

#include <QVariant>
#include <QWidget>

namespace veltrano {

namespace {

// The control that speaks for `focused`: itself, or the nearest holder below
// the screen that carries any of the help properties.
const QWidget* Speaker(const QWidget* focused, const QWidget* screen) {
    for (const QWidget* w = focused; w && w != screen; w = w->parentWidget()) {
        // Validity counts, not content: a control given an empty tag still speaks, and stops the
        // climb to its holders.
        if (w->property(kHelpTagProperty).isValid() || w->property(kHelpOnFocusProperty).isValid() ||
            w->property(kLookupHintProperty).isValid())
            return w;
        // Tested after the properties, so a window may speak for itself but its parent window
        // never does.
        if (w->isWindow()) break;
    }
    return nullptr;
}

QString TextOf(const QWidget* speaker) {
    if (!speaker) return {};
    return WithLookupHint(speaker->property(kHelpTagProperty).toString(),
                          speaker->property(kLookupHintProperty).toString());
}

}  // namespace

void SetHelpTagText(QWidget* control, const QString& tag) { control->setProperty(kHelpTagProperty, tag); }

void KeepHelpPanelOnFocus(QWidget* control) { control->setProperty(kHelpOnFocusProperty, false); }

void ShowHelpOnFocus(QWidget* control) { control->setProperty(kHelpOnFocusProperty, true); }

void ShowHelpOnlyForListedControls(QWidget* screen) { screen->setProperty(kHelpListedOnlyProperty, true); }

void SetInsertLookupHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    control->setProperty(kLookupHintProperty, hint);
}

QString WithLookupHint(const QString& helpText, const QString& hint) {
    if (hint.isEmpty()) return helpText;
    if (helpText.isEmpty()) return hint;
    return helpText + ' ' + hint;
}

std::optional<QString> HelpTextOnFocus(const QWidget* focused, const QWidget* screen) {
    const QWidget* speaker = Speaker(focused, screen);
    if (!speaker) return std::nullopt;
    const QVariant onFocus = speaker->property(kHelpOnFocusProperty);
    // An explicit false wins over everything; an unset flag blocks only on a listed-only screen.
    // No value keeps the panel, whereas an empty string clears it.
    if (onFocus.isValid() && !onFocus.toBool()) return std::nullopt;
    if (!onFocus.isValid() && screen && screen->property(kHelpListedOnlyProperty).toBool()) return std::nullopt;
    return TextOf(speaker);
}

QString HelpTextOnActivation(const QWidget* focused, const QWidget* screen) {
    return TextOf(Speaker(focused, screen));
}

}  // namespace veltrano
