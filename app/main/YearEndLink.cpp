/*
 * Registers the handler that carries a company into its next financial year. It checks the user
 * level, gathers the set-up, opens the administrator session, swaps a file company's connection
 * for one that holds the file alone, runs the screen and reopens the company through OpenShared.
 * The steps share g.gCompanyDb, which has to hold an open connection when the screen starts.
 */
#include "app/main/YearEndLink.h"

#include <memory>

#include "app/core/AdministratorSession.h"
#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRGBL.h"
#include "app/main/NewCompanyLink.h"
#include "app/shell/MainWindow.h"
#include "app/yearend/frmNextFY.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/ServerLogin.h"
#include "platform/config/IniFile.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/FileDatabase.h"

namespace veltrano {

namespace {

constexpr const char* kLevel99Text = "Only Level 99 users can use this option";

// A file company gets the template path alone; the server fields keep their defaults.
NewYearSetup SetupOf(const ZRGBL& g) {
    NewYearSetup setup;
    setup.emptyTemplate = ReadIniValue("PATHS", "EMPTY");
    if (g.IsServerKind()) {
        const wizard::ServerSetup server = ServerSetupOf(g);
        setup.adminConnectionString = server.adminConnectionString;
        setup.adminPassword = server.adminPassword;
        setup.companyPassword = InstallationPasswordFor(g.gConnectionString);
        setup.givenDatabase = TrimBlanks(g.GetSetting("FYTRANSFER", "MFYTRANSFER")) == "Y";
    }
    return setup;
}

// The company's connection as every other screen uses it.
void OpenShared(ZRGBL& g, const std::string& password) {
    // The new connection goes into g.gCompanyDb after opening and upgrading have succeeded, so a
    // failure on the way leaves the former pointer in place.
    auto db = std::make_shared<Connection>(g.gConnectionString);
    if (!password.empty()) db->SetServerPassword(password);
    db->Open();
    BringCompanyUpToDate(g, *db);
    g.gCompanyDb = db;
}

}  // namespace

void RegisterYearEndScreen(zrmdi& window) {
    window.RegisterCommand("mnuONextFY", [&window] {
        ZRGBL& g = window.Context();
        if (g.gUserLevel != 99) {
            ShowMessage(kLevel99Text, Icon::Information);
            return;
        }
        NewYearSetup setup = SetupOf(g);
        // The new year's admissions and rights are written as the server's
        // administrator, whose password then serves the new database too.
        AdministratorSession administrator(g, kProductTitle);
        if (!administrator.Open(setup.adminPassword)) return;
        if (!g.IsServerKind()) {
            // Nobody else writes the year while it is carried forward.
            const std::string file = AddressOf(g.gConnectionString).file;
            // The program's own shared connection has to go first, since the next step asks for
            // the file alone.
            g.gCompanyDb->Close();
            try {
                g.gCompanyDb = std::shared_ptr<Connection>(OpenFileAlone(file).release());
            } catch (const Error& e) {
                ShowMessage(FailureText(e), Icon::None);
                // The company's connection was closed above, so giving up here means opening it
                // shared again.
                OpenShared(g, "");
                return;
            }
        }
        {
            // The inner block destroys the screen before the connection it worked on is closed
            // below.
            frmNextFY screen(g, setup, &window);
            screen.exec();
        }
        window.CompanyRegisterChanged();
        try {
            g.gCompanyDb->Close();
            OpenShared(g, setup.companyPassword);
        } catch (const Error& e) {
            // Without its database the company cannot stay open.
            ShowMessage(FailureText(e), Icon::None);
            window.CloseCompany();
        }
    });
}

}  // namespace veltrano
