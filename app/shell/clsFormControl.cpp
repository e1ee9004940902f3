#include "app/shell/clsFormControl.h"

#include <QAbstractButton>
#include <QAction>

#include <vector>

#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"

namespace veltrano {

void ApplyFormControls(const ZRGBL& g, FormControls& controls, std::string_view programId,
                       std::string_view systemDatabasePassword) {
    if (!g.gSecurityActive) {
        controls.Clear();
        return;
    }
    std::vector<ScreenControl> list;
    list.reserve(controls.Count());
    for (clsFormControl& entry : controls) {
        ScreenControl c;
        c.Permission = entry.Permission;
        QPointer<QObject> target = entry.FormControl;
        if (bool* held = entry.Held) {
            c.kind = ScreenControl::Kind::CommandButton;
            c.setEnabled = [held](bool on) { *held = on; };
        } else if (auto* button = qobject_cast<QAbstractButton*>(target.data())) {
            c.kind = ScreenControl::Kind::CommandButton;
            QPointer<QAbstractButton> b(button);
            c.setEnabled = [b](bool on) {
                if (b) b->setEnabled(on);
            };
        } else if (auto* action = qobject_cast<QAction*>(target.data())) {
            c.kind = ScreenControl::Kind::MenuItem;
            QPointer<QAction> a(action);
            c.setEnabled = [a](bool on) {
                if (a) a->setEnabled(on);
            };
        }
        list.push_back(std::move(c));
    }
    controls.Clear();
    g.ApplyScreenRights(list, programId, systemDatabasePassword);
}

}  // namespace veltrano
