/*
 * Gathers what the new-company wizard needs from the INI, the settings and the running session,
 * and opens the wizard when the main window asks for it. RegisterNewCompanyWizard stores a
 * callback in the window; each run first looks for a folder with templates and stops with a
 * message when there is none. Otherwise it fills a WizardSetup with the system database, the
 * server's address and roles and the look-up function, and hands it to the wizard. RunWizardLookup
 * works over the connection of the company it is given and returns a code and a name.
 */
#include "app/main/NewCompanyLink.h"

#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "platform/db/Connection.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano {

// The administrator's password comes from the password file or the
// environment, never from a setting.
wizard::ServerSetup ServerSetupOf(const ZRGBL& g) {
    wizard::ServerSetup server;
    // The set-up's answer (INI) first; the older company setting still
    // serves an installation that named its administrator there.
    std::string admin{TrimBlanks(ReadIniValue("GLOBAL", "ServerAdminRole"))};
    // Each source is tried only while the name is still empty. Blanks are trimmed first, so an INI
    // value of spaces counts as not given and falls through to the setting, then to
    // ServerAdminRole().
    if (admin.empty()) admin = TrimBlanks(g.GetSetting("NEWCOMPWIZ", "ADMINROLE"));
    if (admin.empty()) admin = ServerAdminRole();
    InstallationServer address = InstallationServerOf();
    // Only the host is replaced; the port stays the one InstallationServerOf gave.
    if (!TrimBlanks(g.gSqlServer).empty()) address.host = TrimBlanks(g.gSqlServer);  // read at login
    server.adminConnectionString = ServerConnectionString(address, "postgres", admin);
    server.productRole = ProductRole();
    return server;
}

namespace {

std::string WizardSetting(const ZRGBL& g) { return std::string(TrimBlanks(g.GetSetting("NEWCOMPWIZ", "NCWIZPATH"))); }

// The empty test comes first because an empty folder joined with "Templates" would be a relative
// path, looked up in the current directory. With the error code, a folder that cannot be examined
// gives false instead of an exception.
bool HoldsTemplates(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(std::filesystem::path(folder) / "Templates", ec);
}

}  // namespace

std::filesystem::path WizardFolderOf(const ZRGBL& g) {
    if (HoldsTemplates(g.gRootPath)) return g.gRootPath;
    const std::string setting = WizardSetting(g);
    return HoldsTemplates(setting) ? std::filesystem::path(setting) : std::filesystem::path();
}

std::string MissingTemplatesText(const ZRGBL& g) {
    std::string text = "The New Company Wizard cannot start: its templates were not found.\n\nLooked for:";
    if (!g.gRootPath.empty()) {
        text += "\n" + (std::filesystem::path(g.gRootPath) / "Templates").string() + " (the data folder)";
    }
    const std::string setting = WizardSetting(g);
    if (setting.empty()) {
        text += "\nno other folder: the setting NEWCOMPWIZ/NCWIZPATH is empty";
    } else {
        text += "\n" + (std::filesystem::path(setting) / "Templates").string() + " (setting NEWCOMPWIZ/NCWIZPATH)";
    }
    return text +
           "\n\nTo get them, run scripts/run.sh: it installs the templates into the data folder. Or name a folder "
           "holding Templates in the setting NEWCOMPWIZ/NCWIZPATH.";
}

// The wizard's look-ups are the program's own dialogs over the new company:
// a session of their own, so the chooser's session is left as it was.
std::array<std::string, 2> RunWizardLookup(const wizard::WizardLookup& request,
                                           const std::shared_ptr<daCommon>& company) {
    ZRGBL g;
    g.gCompanyDb = company->Connection();
    if (request.kind == wizard::WizardLookup::Kind::Items) {
        PickedItem item = PickItem(g, nullptr);
        return {item.code, item.name};
    }
    ExtLookupRequest r;
    if (request.kind == wizard::WizardLookup::Kind::Parties) {
        r.query.table = "PartyMaster";
        r.query.columns = {LookupColumn{"PartyMaster", "PartyCode", "PartyCode", "PartyCode", 0, false},
                           LookupColumn{"PartyMaster", "PartyName", "PartyName", "PartyName", 0, false}};
        r.query.where = {LookupCondition{"PartyMaster", "PartyCode", LookupOp::StartsWith, Value(request.codePrefix)}};
        r.query.sortBy = {LookupField{"PartyMaster", "PartyName"}};
    } else {
        r.query.table = "AccountMaster";
        r.query.columns = {LookupColumn{"AccountMaster", "Accountcode", "AccountCode", "AccountCode", 0, false},
                           LookupColumn{"AccountMaster", "Accounttitle", "AccountTitle", "AccountTitle", 0, false}};
        // The account type is a column of CategoryMaster, so the condition below needs this join,
        // which matches on both the subcategory and the category code.
        r.query.joins = {LookupJoin{"CategoryMaster", "Subcategorycode", "AccountMaster", "Subcategorycode",
                                    {{"Categorycode", "Categorycode"}}}};
        // Type 0 adds no condition, so accounts of every type are offered.
        if (request.accountType != 0) {
            r.query.where = {LookupCondition{"CategoryMaster", "AccountType", LookupOp::Eq,
                                             Value(static_cast<long long>(request.accountType))}};
        }
        r.query.sortBy = {LookupField{"AccountMaster", "Accountcode"}};
    }
    // The answer is read by position: both queries list the code first and the name or title
    // second, so changing the column order would swap the pair the wizard receives.
    const auto chosen = RunExtLookup(g, std::move(r), 1, nullptr);
    return {chosen.at(0), chosen.at(1)};
}

void RegisterNewCompanyWizard(zrmdi& window) {
    window.SetNewCompanyWizard([](zrmdi& w, QWidget* parent) {
        ZRGBL& g = w.Context();
        const std::filesystem::path folder = WizardFolderOf(g);
        if (folder.empty()) {
            ShowMessage(MissingTemplatesText(g), Icon::Exclamation, wizard::kWizardTitle);
            return;
        }
        wizard::WizardSetup setup;
        setup.system = std::make_shared<daCommon>();
        setup.system->SetConnection(g.gSystemDb);
        setup.emptyTemplate = ReadIniValue("PATHS", "EMPTY");
        // Drops the file name: /data/Database/system.sdb gives /data/Database.
        setup.systemFolder = std::filesystem::path(g.gVossysPath).parent_path();
        setup.server = ServerSetupOf(g);
        // A desk that shares its system database on the server makes its
        // companies there; a desk alone, in files.
        setup.serverInstallation = g.gSystemDb && g.gSystemDb->Kind() == DbKind::Server;
        setup.lookup = RunWizardLookup;
        // The setup is moved away here, so every field must be filled before this line.
        wizard::invokeQVInstallKit kit(std::move(setup));
        kit.SetApplicationPath(folder.string());
        kit.OpenQVInstallKit(parent);
    });
}

}  // namespace veltrano
