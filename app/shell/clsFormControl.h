// The per-screen rights holder: clsFormControl pairs one command button or
// menu item with the rights letter that governs it ("N" new, "M" modify,
// "D" delete, "I" inquiry, "P" print, "E" execute). A screen with rights
// collects the pairs at its load, keyed by letter, and hands them with its
// program id ("T0044") to ApplyFormControls, which - only while the
// security switch is on - asks the login context for the user's rights on a
// fresh system-database connection and enables each control by its letter.
// Nothing is cached: every call reads the rights afresh.
//
//     KeyedCollection<clsFormControl> controls;
//     controls.Add({"N", cmdNew}, "N");
//     controls.Add({"M", cmdModify}, "M");
//     ApplyFormControls(Gbl(), controls, "T0044", password);
//
// Read next: app/core/ZRGBL.h (ApplyScreenRights), app/core/SessionRights.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QString>

#include "app/core/ScreenRights.h"
#include "common/KeyedCollection.h"

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

namespace veltrano {

class ScreenFrame;
class ZRGBL;

class clsFormControl {
public:
    clsFormControl() = default;
    clsFormControl(std::string permission, QObject* control) : Permission(std::move(permission)), FormControl(control) {}
    // A right the screen keeps for itself rather than on a control (the
    // viewer's Print and Export follow the print letter): `held` is set to
    // whether the user holds the letter, and left alone with security off.
    clsFormControl(std::string permission, bool* held) : Permission(std::move(permission)), Held(held) {}

    // The rights letter; empty until set.
    std::string Permission;
    // A push or tool button, or a menu item (QAction); controls of other
    // kinds are registered but left alone.
    QPointer<QObject> FormControl;
    bool* Held = nullptr;
};

using FormControls = KeyedCollection<clsFormControl>;

// With the security switch off: nothing, every control keeps its state (the
// collection is emptied all the same). With it on: each button and menu item
// of `controls` is enabled exactly when the user holds its letter on
// `programId` in the open company-year; `controls` is emptied. A failure
// (system database unreachable) propagates to the screen's handler.
void ApplyFormControls(const ZRGBL& g, FormControls& controls, std::string_view programId,
                       std::string_view systemDatabasePassword);

// A button or menu item enabled by `letter`, whose tip and status text say
// why while the user lacks it (the tip it had is given back when he holds
// it again).
ScreenControl ButtonRight(QAbstractButton* button, std::string letter);
ScreenControl MenuItemRight(QAction* action, std::string letter);
// The New, Modify, Delete and Inquiry buttons of a screen's mode bar.
std::vector<ScreenControl> ModeButtonRights(const ScreenFrame& screen);

// What a screen just opened says of the rights its controls were refused
// (ButtonRight, MenuItemRight): the refused letters named in one sentence
// of RefusedRightsText, and whether the clerk holds none of the rights the
// screen asks for. Nothing when no control was refused, or when the rights
// could not be read (the screen told that failure itself).
struct OpeningRefusal {
    QString text;
    bool nothingHeld = false;
};
std::optional<OpeningRefusal> RefusalOnOpening(const QWidget& screen);

}  // namespace veltrano
