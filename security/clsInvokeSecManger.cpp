#include "security/clsInvokeSecManger.h"

#include "app/core/AdministratorSession.h"
#include "app/core/InstallationOwnership.h"
#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabaseOpen.h"
#include "security/RightsRules.h"
#include "security/frmSecurityManager.h"

namespace veltrano {

void clsInvokeSecManger::OpenQVSecurityManager(ZRGBL& g, QWidget* parent) {
    // The menu is offered to the administrator only; this entry checks again.
    if (!EqualsNoCase(g.gUserId, "ADMIN") || g.gUserLevel != 99) {
        ShowMessage("Only Level 99 users can use this option", Icon::Information);
        return;
    }
    // Opened by the program that calls in; one that has none yet gets the
    // installation's own, a file or the server's shared one.
    if (!g.gSystemDb) g.gSystemDb = OpenSystemDatabase();
    AdministratorSession administrator(g, kSecurityTitle);
    if (!administrator.Open()) return;
    PutInstallationUnderAdministrator(g, kSecurityTitle);
    frmSecurityManager window(g, parent);
    window.exec();
}

}  // namespace veltrano
