#include "app/shell/clsFormControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

#include <vector>

#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "business/security/RightsLetters.h"
#include "common/FormMode.h"
#include "platform/ui/ScreenFrame.h"

namespace veltrano {

namespace {

// The tip a control had before the rights check spoke, kept on the control
// so that a later check that grants the letter puts it back.
constexpr const char* kOwnTip = "veltranoOwnTip";
// The letter that governs a control, kept on it so that the screen, once
// open, can say which of its rights the clerk lacks.
constexpr const char* kGoverningLetter = "veltranoRightLetter";

template <class Control>
void Explain(Control& control, const std::string& why) {
    QVariant own = control.property(kOwnTip);
    if (!own.isValid()) {
        own = control.toolTip();
        control.setProperty(kOwnTip, own);
    }
    const QString text = why.empty() ? own.toString() : QString::fromStdString(why);
    control.setToolTip(text);
    control.setStatusTip(text);
    ScreenFrame::MarkRightRefused(control, why.empty() ? QString() : text);
}

template <class Control>
ScreenControl RightOn(Control* control, ScreenControl::Kind kind, std::string letter) {
    QPointer<Control> c(control);
    if (control) control->setProperty(kGoverningLetter, QString::fromStdString(letter));
    return {kind, std::move(letter),
            [c](bool on) {
                if (c) c->setEnabled(on);
            },
            [c](const std::string& why) {
                if (c) Explain(*c, why);
            }};
}

}  // namespace

ScreenControl ButtonRight(QAbstractButton* button, std::string letter) {
    return RightOn(button, ScreenControl::Kind::CommandButton, std::move(letter));
}

ScreenControl MenuItemRight(QAction* action, std::string letter) {
    return RightOn(action, ScreenControl::Kind::MenuItem, std::move(letter));
}

std::vector<ScreenControl> ModeButtonRights(const ScreenFrame& screen) {
    std::vector<ScreenControl> controls;
    const std::pair<const char*, FormMode> modes[] = {
        {"N", FormMode::New}, {"M", FormMode::Modify}, {"D", FormMode::Delete}, {"I", FormMode::Inquiry}};
    for (const auto& [letter, mode] : modes) controls.push_back(ButtonRight(screen.ModeButton(mode), letter));
    return controls;
}

std::optional<OpeningRefusal> RefusalOnOpening(const QWidget& screen) {
    std::string refused;
    bool byYear = false;
    bool held = false;
    const auto governed = [&](const QObject& control) {
        const QVariant letter = control.property(kGoverningLetter);
        if (!letter.isValid()) return true;
        const std::string l = letter.toString().toStdString();
        const QString why = ScreenFrame::RightRefusalOf(&control);
        if (why.isEmpty()) {
            held = true;
            return true;
        }
        // Rights that could not be read are a failure the screen told
        // already, never a refusal.
        const bool yearRow = why.toStdString() == RefusedRightText(l, true);
        if (!yearRow && why.toStdString() != RefusedRightText(l, false)) return false;
        byYear = byYear || yearRow;
        if (refused.find(l) == std::string::npos) refused += l;
        return true;
    };
    for (const QObject* control : screen.findChildren<QObject*>()) {
        if (!governed(*control)) return std::nullopt;
    }
    if (refused.empty()) return std::nullopt;
    std::string ordered;
    for (const char letter : kRightsLetters)
        if (refused.find(letter) != std::string::npos) ordered += letter;
    return OpeningRefusal{QString::fromStdString(RefusedRightsText(ordered, byYear)), !held};
}

void ApplyFormControls(const ZRGBL& g, FormControls& controls, std::string_view programId,
                       std::string_view systemDatabasePassword) {
    if (!g.gSecurityActive) {
        controls.Clear();
        return;
    }
    std::vector<ScreenControl> list;
    list.reserve(controls.Count());
    for (clsFormControl& entry : controls) {
        QObject* target = entry.FormControl.data();
        if (bool* held = entry.Held) {
            list.push_back({ScreenControl::Kind::CommandButton, entry.Permission, [held](bool on) { *held = on; }});
        } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            list.push_back(ButtonRight(button, entry.Permission));
        } else if (auto* action = qobject_cast<QAction*>(target)) {
            list.push_back(MenuItemRight(action, entry.Permission));
        } else {
            ScreenControl other;
            other.Permission = entry.Permission;
            list.push_back(std::move(other));
        }
    }
    controls.Clear();
    g.ApplyScreenRights(list, programId, systemDatabasePassword);
}

}  // namespace veltrano
