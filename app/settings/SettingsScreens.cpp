/*
 * Gives the main window its company settings dialog and the two menu commands that are open to
 * level 99. The level is read at each click, not at registration, so the commands follow whoever
 * is logged in then.
 */
#include "app/settings/SettingsScreens.h"

#include "app/core/ZRGBL.h"
#include "app/settings/Parameter.h"
#include "app/settings/frmMaintenance.h"
#include "app/shell/MainWindow.h"
#include "common/Prompt.h"
#include "platform/config/ConfigFolders.h"

namespace veltrano {

void RegisterSettingsScreens(zrmdi& window) {
    window.SetCompanySettingsScreen([](zrmdi& w, int panel) {
        Parameter screen(w.Context(), &w);
        // A negative number asks for no particular panel and leaves the screen as it opens; 0
        // already counts as a panel.
        if (panel >= 0) screen.ShowPanel(panel);
        return screen.exec() == QDialog::Accepted;
    });
    window.RegisterCommand("mnu_parameters", [&window] {
        if (window.Context().gUserLevel != 99) {
            ShowMessage(kLevel99Only, Icon::Information);
            return;
        }
        window.ShowCompanySettings();
    });
    // The tools change postings and stock values of the whole year: the
    // administrator alone runs them.
    window.RegisterCommand("mnuOMaintenance", [&window] {
        if (window.Context().gUserLevel != 99) {
            ShowMessage(kLevel99Only, Icon::Information);
            return;
        }
        frmMaintenance screen(window.Context(), DataFolderPath() / "verified copies", &window);
        screen.exec();
    });
}

}  // namespace veltrano
