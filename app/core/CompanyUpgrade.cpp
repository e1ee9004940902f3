#include "app/core/CompanyUpgrade.h"

#include <mutex>
#include <utility>

#include "app/core/AdministratorSession.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_CreditCheck.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/accounts/PostingBalance.h"
#include "data/parties/PartyBlankTexts.h"
#include "data/stock/ExciseShares.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockValue.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Recordset.h"
#include "platform/db/UnansweredSaves.h"

namespace veltrano {

namespace {

// What the postings check of the upgrade on this thread found: told once the
// upgrade has committed, never while its transaction holds the database.
thread_local ledger::PostingFindings upgradeFindings;

// The data steps of the program, each under the schema version that needs it
// (raise Version in data/schema/company-version.schema with it). Structure
// needs no step: tables, columns and indexes come from the schema source.
void RegisterCompanyUpgradeSteps() {
    // Stock in hand and first-in-first-out read what each receipt line still
    // holds, and the date and kind it is drawn in the order of, the lot lists
    // what each lot still holds; a database made before all these were kept
    // (version 2 kept the lines' figures alone, version 3 no lots') works
    // them out once from its history.
    schema::RegisterCompanyDataStep(4, "Stock figures", [](Connection& db, const schema::UpgradeProgress& progress) {
        BringStockFiguresUpToDate(db, [&](const std::string& text) {
            if (progress) progress(text, 0, 0);
        });
    });
    // The open lines' index of version 5 serves what these two did; kept,
    // they would only cost every receipt line and every draw two more writes.
    schema::RegisterCompanyDataStep(5, "Stock indexes", [](Connection& db, const schema::UpgradeProgress&) {
        db.Execute("DROP INDEX IF EXISTS \"StockItem_Open\"");
        db.Execute("DROP INDEX IF EXISTS \"StockItem_OpenInOrder\"");
    });
    // The credit check reads each party's invoices summed per date and
    // credit terms, which version 8 keeps as they are written, and beside
    // them each party's total and longest credit terms, which version 10
    // keeps: one refill works out both, for a database older than either.
    schema::RegisterCompanyDataStep(10, "Open bills", [](Connection& db, const schema::UpgradeProgress&) {
        RefillPartyOpenBills(db);
    });
    // A change or delete of a voucher used to take out the postings of any
    // voucher of the same number and year, of whatever kind, and a typed
    // number may be another kind's too. Books made before version 12 are
    // looked through once for what that left; nothing is changed, the
    // bookkeeper is told what to post again.
    schema::RegisterCompanyDataStep(12, "Postings check", [](Connection& db, const schema::UpgradeProgress&) {
        upgradeFindings = ledger::CheckPostedVouchers(db);
    });
    // The file kind values buyers' returns through their summed figures
    // since version 26; its list of each return's draws, read by nothing
    // now, goes.
    schema::RegisterCompanyDataStep(26, "Stock return rates", [](Connection& db, const schema::UpgradeProgress&) {
        if (db.Kind() == DbKind::File) db.Execute("DROP VIEW IF EXISTS \"StockReturnDraws\"");
    });
    // The server kind does the same since version 28.
    schema::RegisterCompanyDataStep(28, "Stock return rates", [](Connection& db, const schema::UpgradeProgress&) {
        if (db.Kind() == DbKind::Server) db.Execute("DROP VIEW IF EXISTS \"StockReturnDraws\"");
    });
    // The server kind's marks keep the hash of their save's token since
    // version 37: the marks standing become theirs, so that a save whose
    // answer was lost before the upgrade is still told by its token.
    schema::RegisterCompanyDataStep(37, "Marks of saves", [](Connection& db, const schema::UpgradeProgress&) {
        if (db.Kind() == DbKind::Server)
            db.Execute("UPDATE \"CommitMarks\" SET \"Token\" = " + MarkOfTokenSql("\"Token\""));
    });
    // Each draw on the RG23D register keeps the duty it took since version
    // 40: the draws standing keep what the register gave them by date.
    schema::RegisterCompanyDataStep(40, "Excise duty of draws", [](Connection& db, const schema::UpgradeProgress&) {
        GiveStandingDrawsTheirShares(db);
    });
    // The party master showed a text stored as one blank in its box and
    // saved what was typed after it with the blank before it; since
    // version 43 it shows such a text empty, and the parties standing lose
    // that blank.
    schema::RegisterCompanyDataStep(43, "Party texts", [](Connection& db, const schema::UpgradeProgress&) {
        TrimPartyTextsStoredBlank(db);
    });
    // Since version 46 a receipt line keeps the cost it came in at. The lines
    // standing were written before it was kept: they take the purchase price
    // the items stand at now, the price they were valued at until now, so
    // that no later change of a price moves them.
    schema::RegisterCompanyDataStep(46, "Costs of receipts", [](Connection& db, const schema::UpgradeProgress&) {
        RecordReceivedCosts(db, std::nullopt);
    });
}

void TellUpgradeFindings() {
    ledger::PostingFindings found = std::exchange(upgradeFindings, {});
    if (found.Empty()) return;
    CurrentPrompt().Board("Message Board",
                          "This company's postings were checked as it was brought up to date, and nothing in them "
                          "was changed. These do not agree with their documents:\n\n" +
                              ledger::PostingFindingsText(found) + "\n" + kPostingFindingsAdvice);
}

// Whether the role `db` signs in as may change the tables of its database:
// a superuser, or a member of the database's owner (a company made before
// the administrator owned them is the desks' role's own).
bool MayChangeTables(Connection& db) {
    return db
        .Scalar("SELECT r.rolsuper OR pg_has_role(current_user, d.datdba, 'USAGE') FROM pg_roles r, pg_database d"
                " WHERE r.rolname = current_user AND d.datname = current_database()")
        .AsBool();
}

// The company-year of the register whose row names `database`; "" when no
// row or more than one does, or the register cannot be read.
std::string RegisteredYearOf(const ZRGBL& g, const std::string& database) {
    if (!g.gSystemDb || !g.gSystemDb->IsOpen()) return {};
    std::string found;
    try {
        for (Recordset r = g.gSystemDb->Query("SELECT \"Comp2FYId\", \"ConnectionString\" FROM \"Comp2FY\"");
             !r.Eof(); r.MoveNext()) {
            if (AddressOf(r.Field(1).TextOr("")).database != database) continue;
            if (!found.empty()) return {};
            found = r.Field(0).TextOr("");
        }
    } catch (const Error&) {
        return {};
    }
    return found;
}

}  // namespace

void BringCompanyUpToDate(Connection& db, const schema::UpgradeProgress& progress) {
    static std::once_flag registered;
    std::call_once(registered, RegisterCompanyUpgradeSteps);
    upgradeFindings = {};
    schema::BringCompanyDatabaseUpToDate(db, progress);
    TellUpgradeFindings();
}

void BringCompanyUpToDate(ZRGBL& g, Connection& db, const schema::UpgradeProgress& progress) {
    if (db.Kind() != DbKind::Server || schema::StoredSchemaVersion(db) >= schema::CompanySchemaVersion()) {
        BringCompanyUpToDate(db, progress);
        return;
    }
    // Only a company database of this installation is built on: the
    // database a row names may be the system database, or any other, and
    // the administrator's password must not be asked for it at all.
    RequireCompanyDatabaseOfInstallation(db);
    if (MayChangeTables(db)) {
        BringCompanyUpToDate(db, progress);
        return;
    }
    const DatabaseAddress at = AddressOf(db.ConnectionString());
    const std::string refusal = "The company database '" + at.database +
                                "' was made by an earlier version of the program and must be brought up to date "
                                "before it is used. The server's administrator must open it once to do so.";
    // Held for this upgrade alone.
    std::string password;
    AdministratorSession administrator(g, kProductTitle);
    if (!administrator.Open(password)) throw Error(schema::kErrSchemaVersion, "Veltrano", refusal);
    Connection owner = [&] {
        try {
            // The server this desk names, never one a row names.
            return OpenAsAdministrator(ServerConnectionString(InstallationServerOf(), "postgres", ServerAdminRole()),
                                       password, at.database);
        } catch (const Error& e) {
            throw Error(schema::kErrSchemaVersion, "Veltrano", refusal + " " + e.Description());
        }
    }();
    BringCompanyUpToDate(owner, progress);
    // What the upgrade made is the administrator's; the installation's
    // desks' role gets its use.
    GrantCompanyUse(owner, ProductRole());
    // A database of an earlier build keeps no company-year of its own yet;
    // the register's row names it. Without one it is marked by the next
    // backup its administrator runs, never by a desk's word.
    const std::string year = RegisteredYearOf(g, at.database);
    if (!year.empty()) KeepCompanyYear(owner, year);
    owner.Close();
}

void TellUnansweredSaves(Connection& db) {
    if (db.Kind() != DbKind::Server) return;
    std::vector<SettledSave> settled;
    try {
        settled = db.SettleUnansweredSaves();
    } catch (const Error&) {
        return;  // the server away: asked again at the next opening
    }
    const std::string text = UnansweredSavesText(settled);
    if (!text.empty()) CurrentPrompt().Board("Message Board", text);
}

}  // namespace veltrano
