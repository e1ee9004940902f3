#include "app/core/ZRTRANS.h"

#include <map>
#include <mutex>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ZRTRANS {

void PostToLedger(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo,
                  int detailEntryNo, double amount, std::string_view accountCode, std::string_view voucherType,
                  bool credit, std::string_view subType) {
    ledger::PostToLedger(core::CompanyDb(g.gCompanyDb, "ZRTRANS.PostToLedger"), g.gYearCode, voucherNo, voucherDate,
                         entryNo, detailEntryNo, amount, accountCode, voucherType, credit, subType);
}

void UpdatePosting(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo, double amount,
                   std::string_view accountCode, std::string_view voucherType, bool credit,
                   std::string_view subType) {
    ledger::UpdatePosting(core::CompanyDb(g.gCompanyDb, "ZRTRANS.UpdatePosting"), g.gYearCode, voucherNo, voucherDate,
                          entryNo, amount, accountCode, voucherType, credit, subType);
}

void DeleteVoucherPostings(const ZRGBL& g, std::string_view voucherNo, const Date& /*voucherDate*/, int entryNo,
                           std::string_view voucherType) {
    ledger::DeleteVoucherPostings(core::CompanyDb(g.gCompanyDb, "ZRTRANS.DeleteVoucherPostings"), g.gYearCode,
                                  voucherNo, entryNo, voucherType);
}

void DeletePostingsAfterEntry(const ZRGBL& g, std::string_view voucherNo, const Date& /*voucherDate*/, int entryNo,
                              std::string_view voucherType) {
    ledger::DeletePostingsAfterEntry(core::CompanyDb(g.gCompanyDb, "ZRTRANS.DeletePostingsAfterEntry"), g.gYearCode,
                                     voucherNo, entryNo, voucherType);
}

std::string GetNewVoucherNo(const ZRGBL& g, const Date& voucherDate, std::string_view voucherType, bool peekOnly) {
    return ledger::GetNewVoucherNo(core::CompanyDb(g.gCompanyDb, "ZRTRANS.GetNewVoucherNo"), g.gYearCode,
                                   voucherDate, voucherType, peekOnly);
}

namespace {

// The program's own name of a screen ("Sales Invoice"), read once a process
// from the system database; "" when it cannot be read, which costs the save
// nothing but its name.
std::string ScreenName(const ZRGBL& g, const Connection& books, std::string_view programId) {
    // Read only from a system database of its own: a failed statement on
    // the books' own session would undo the save it is to name.
    if (!g.gSystemDb || g.gSystemDb.get() == &books ||
        g.gSystemDb->ConnectionString() == books.ConnectionString())
        return {};
    static std::mutex guard;
    static std::map<std::string, std::string, std::less<>> names;
    const std::lock_guard lock(guard);
    if (const auto found = names.find(programId); found != names.end()) return found->second;
    std::string name;
    try {
        if (g.gSystemDb->IsOpen())
            name = g.gSystemDb->Scalar("SELECT \"ProgramName\" FROM \"MstProg\" WHERE \"ProgId\" = ?",
                                       {std::string(programId)})
                       .TextOr("");
    } catch (const Error&) {
        return {};  // asked again at the next save
    }
    names.emplace(std::string(programId), name);
    return name;
}

}  // namespace

std::string SaveName(std::string_view screen, std::string_view basicKey, std::string_view operation) {
    std::string name = screen.empty() ? std::string("Document") : std::string(screen);
    if (!basicKey.empty()) name += " No. " + std::string(basicKey);
    if (operation == "M") name += " (changed)";
    if (operation == "D") name += " (deleted)";
    return name;
}

void WriteEventLog(const ZRGBL& g, std::string_view programId, std::string_view basicKey, std::string_view entryNo,
                   std::string_view operation, std::string_view userRemark, std::string_view systemRemark) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.WriteEventLog");
    RequireTransaction(db, "ZRTRANS.WriteEventLog");
    // Every save writes its event row inside its transaction, so the row
    // names the save should its commit answer be lost: the clerk is told of
    // the document by its screen and number, not by the clock. The server
    // kind alone keeps the name.
    if (db.Kind() == DbKind::Server) db.NameNextSave(SaveName(ScreenName(g, db, programId), basicKey, operation));
    // Nothing reads the row back: on a server it goes with the commit.
    DeferredWrites row(db);
    db.ExecuteDeferrable("INSERT INTO \"EventLog\" (\"ProgramId\", \"BasicKey\", \"FYear\", \"EntryNo\", \"PerformedBy\","
               " \"Operation\", \"EventDate\", \"UserRemark\", \"SystemRemark\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {std::string(programId), std::string(basicKey), g.gYearCode, std::string(entryNo), g.gUserId,
                std::string(operation), core::ToSqlDate(Date::Now()), std::string(userRemark),
                std::string(systemRemark)});
}

}  // namespace veltrano::ZRTRANS
