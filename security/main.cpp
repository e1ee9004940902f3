// The program veltrano-security: the administrator's own way into the
// security manager, without the main program. It asks ADMIN's password
// against the system database named by KV2003.INI and then shows the
// security manager window until it is closed.
#include <iostream>

#include <QApplication>

#include "app/core/AdministratorSession.h"
#include "app/core/InstallationOwnership.h"
#include "app/core/ZRGBL.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ConfigFolders.h"
#include "platform/config/PrivateFile.h"
#include "platform/ui/Captions.h"
#include "platform/ui/QtPrompt.h"
#include "security/RightsRules.h"
#include "security/frmSecurityManager.h"
#include "security/frmSecurityWelcome.h"

int main(int argc, char** argv) {
    using namespace veltrano;
    MakeProgramFoldersPrivate(std::cerr);
    RemoveAbandonedWorkFiles();  // what a program killed at its work left
    try {
        ApplyInstallationServerSession();
    } catch (const Error& e) {
        std::cerr << e.Description() << "\n";
        return 1;
    }
    QApplication app(argc, argv);
    InstallCaptionSettling();
    QtPrompt prompt;
    InstallPrompt(&prompt);
    int status = 0;
    {
        ZRGBL g;
        frmSecurityWelcome login(g);
        AdministratorSession administrator(g, kSecurityTitle);
        if (login.exec() == QDialog::Accepted && administrator.Open()) {
            PutInstallationUnderAdministrator(g, kSecurityTitle);
            frmSecurityManager window(g);
            window.exec();
        } else {
            status = 1;
        }
    }
    InstallPrompt(nullptr);
    return status;
}
