#include "app/accounts/HelpTags.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace veltrano {

namespace {
constexpr const char* kTag = "tag";
constexpr const char* kSendsOnFocus = "helpTagOnFocus";
}  // namespace

void SetHelpTag(QWidget* control, const char* tag, QObject* screen) {
    control->setProperty(kTag, QString::fromUtf8(tag));
    if (!screen) return;
    control->setProperty(kSendsOnFocus, true);
    control->installEventFilter(screen);
}

std::optional<QString> HelpTagOnFocus(const QObject* watched, const QEvent* event) {
    if (event->type() != QEvent::FocusIn || !watched->property(kSendsOnFocus).toBool()) return std::nullopt;
    return watched->property(kTag).toString();
}

void SetHelpTags(std::initializer_list<HelpTag> tags, QObject* screen) {
    for (const HelpTag& t : tags)
        if (t.control) SetHelpTag(t.control, t.tag, t.onFocus ? screen : nullptr);
}

}  // namespace veltrano
