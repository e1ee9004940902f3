/*
 * Takes a newly made company away again: its rows in the system database first, in one
 * transaction, then its file or server database. If the rows cannot be deleted, the database is
 * left untouched and the company remains usable; if the database cannot be removed afterwards, the
 * company is already off the list and the person is told what to delete by hand.
 * DropServerDatabase also serves the cleanup of a failed creation.
 */
#include "wizard/CompanyRemoval.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "data/schema/CompanyFile.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"

namespace veltrano::wizard {

namespace {

constexpr const char* kSource = "Veltrano";

// Deletes from the dependent rows upwards, on the caller's transaction. The company-year must go
// before the company and the year, because their conditions look for remaining company-years and
// would otherwise find the one being removed.
void Unregister(const CreatedCompany& company, Connection& db) {
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("Comp2FY2Group") + " WHERE " +
                   Dialect::QuoteIdentifier("Comp2FYId") + " = ?",
               {company.Comp2FYId});
    // Exactly one row has to go. Any other count throws before the company or year is touched, and
    // RemoveCompany rolls the group rows back too.
    if (db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("Comp2FY") + " WHERE " +
                       Dialect::QuoteIdentifier("Comp2FYId") + " = ?",
                   {company.Comp2FYId}) != 1) {
        throw Error(kErrCannotProceed, kSource, "The company-year " + company.Comp2FYId + " is not registered.");
    }
    // Adds a second placeholder, which is why the company's id is passed twice below. A company
    // with 2007-08 and 2008-09 that loses the second year keeps its own row and its program
    // rights.
    const std::string noOtherYear = " AND NOT EXISTS (SELECT 1 FROM " + Dialect::QuoteIdentifier("Comp2FY") +
                                    " WHERE " + Dialect::QuoteIdentifier("CompanyId") + " = ?)";
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("Comp2Group2Prog") + " WHERE " +
                   Dialect::QuoteIdentifier("CompanyId") + " = ?" + noOtherYear,
               {company.CompanyId, company.CompanyId});
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("MstComp") + " WHERE " +
                   Dialect::QuoteIdentifier("CompanyId") + " = ?" + noOtherYear,
               {company.CompanyId, company.CompanyId});
    // A year is shared by every company with the same dates.
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("MstFY") + " WHERE " + Dialect::QuoteIdentifier("FYId") +
                   " = ? AND NOT EXISTS (SELECT 1 FROM " + Dialect::QuoteIdentifier("Comp2FY") + " WHERE " +
                   Dialect::QuoteIdentifier("FYId") + " = ?)",
               {company.FYId, company.FYId});
}

}  // namespace

void DropServerDatabase(const std::string& adminConnectionString, const std::string& adminPassword,
                        const std::string& name) {
    std::string password = adminPassword;
    // No question function is given, so this cannot open the wizard's input box; the password has
    // to be at hand already. That suits MadeDatabase, which calls it from a destructor.
    Connection admin = OpenServerAdministration(adminConnectionString, password, {}, false);
    veltrano::DropServerDatabase(admin, name);
    admin.Close();
}

// True only when both the registration and the database are gone. On false a box has been shown,
// but the rows may already have been deleted.
bool RemoveCompany(const CreatedCompany& company, const ServerSetup& server, const std::shared_ptr<daCommon>& system) {
    DatabaseAddress address;
    // The desks' role reads the register of a server's system database and
    // writes none of it: the company is taken out of it as the
    // administrator who put it there, and its database dropped by him, with
    // the password he gave for making it.
    std::string password = company.adminPassword.empty() ? server.adminPassword : company.adminPassword;
    std::shared_ptr<daCommon> registry = system;
    try {
        // Read before anything is deleted, so a connection string that cannot be parsed stops the
        // removal while the register is still whole.
        address = AddressOf(company.ConnectionString);
        if (system->Connection() && system->Connection()->Kind() == DbKind::Server) {
            registry = std::make_shared<daCommon>();
            registry->SetConnection(OpenSystemDatabaseAsAdministrator(
                system->Connection()->ConnectionString(), AddressOf(server.adminConnectionString).user, password,
                [](const std::string& question) -> std::optional<std::string> {
                    const InputAnswer answer = CurrentPrompt().SecretInput(question, kWizardTitle);
                    if (answer.cancelled) return std::nullopt;
                    return answer.text;
                }));
        }
        registry->BeginTrans();
        Unregister(company, *registry->Connection());
        registry->CommitTrans();
        if (registry != system) registry->Connection()->Close();
    } catch (const std::exception&) {
        // Names `registry` and not `system`, since the transaction was opened on whichever of the
        // two did the deleting.
        if (registry->InTransaction()) registry->RollbackTrans();
        ShowMessage("The new company could not be removed from the company list.", Icon::Information, kWizardTitle);
        return false;
    }
    if (address.kind == DbKind::File) {
        schema::RemoveDatabaseFile(address.file);
        std::error_code ec;
        // Success is judged by the file being absent, so one that was already gone counts as
        // removed. The error-code form keeps the check itself from throwing.
        if (!std::filesystem::exists(address.file, ec)) return true;
        ShowMessage("The new company's file " + address.file + " could not be removed; remove it by hand.",
                    Icon::Information, kWizardTitle);
        return false;
    }
    // The register is committed by now and is not restored if the drop fails; hence the message
    // names the database.
    try {
        DropServerDatabase(server.adminConnectionString, password, address.database);
        return true;
    } catch (const std::exception&) {
        ShowMessage("The new company's database " + address.database +
                        " could not be removed from the server; remove it by hand.",
                    Icon::Information, kWizardTitle);
        return false;
    }
}

}  // namespace veltrano::wizard
