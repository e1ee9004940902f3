// The fixture of the AR/AP carry's tests: the open year 2007-08 (code 708)
// of the global routines' fixture and a next year 2008-09 (code 809) that is
// the registered next year of the runs' fixture, with the party accounts
// both years share: CU1 a customer (asset category), SU1 and SU2 suppliers
// (liability category), BK1 a bank. Every carry runs in the runs' frame.
// Read next: NextYearFixture.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/yearend/AdvancesCarry.h"
#include "app/yearend/ArApTransfer.h"
#include "app/yearend/OpenBillsCarry.h"
#include "common/Numbers.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/yearend/NextYearFixture.h"

namespace veltrano::test {

class CarryTest : public NextYearTest {
protected:
    void SetUp() override {
        NextYearTest::SetUp();
        if (HasFailure()) return;
        for (Connection* db : {&Db(), &Next()}) {
            db->Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Crdr\","
                        " \"Accounttype\") VALUES ('21', '01', -1, 3), ('22', '01', 0, 3), ('23', '01', -1, 1)");
            db->Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                        " \"Accounttitle\") VALUES ('21', '01', 'CU1', 'Customer'), ('22', '01', 'SU1', 'Supplier'),"
                        " ('22', '01', 'SU2', 'Other'), ('23', '01', 'BK1', 'Bank')");
        }
    }

    // Runs `step` in the frame every run uses; a failure comes back as its
    // text (after the line "Nothing was written.").
    std::string Carry(const std::function<void(const yearend::CarryRun&)>& step) {
        return Message(Transfer([&](yearend::TransferRun& t) {
            step(yearend::CarryRun{t.sides.source, t.sides.target, t.currentYearCode, t.nextYearCode,
                                   [&t](const std::string& line) { t.Status(line); }, {}});
        }));
    }
    // The AR/AP tab's run; `failAt` names a step at which a failure is raised.
    std::string ArAp(const std::string& failAt = "") {
        CloseNext();
        lines.clear();
        hooks.atStep = [failAt](const std::string& step) {
            if (step == failAt) throw Error(kErrInvalidArgument, "test", "injected");
        };
        const std::string message = Message(yearend::RunArApTransfer(g, request, hooks));
        hooks.atStep = {};
        return message;
    }
    std::string Sync() {
        CloseNext();
        lines.clear();
        return Message(yearend::RunSyncAdvances(g, request, hooks));
    }
    static std::string Message(const yearend::TransferOutcome& outcome) { return outcome.ok ? "" : outcome.message; }

    static void AddInvoice(Connection& db, const std::string& no, int year, double total, double received,
                           const std::string& id = "") {
        db.Execute("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceDate\","
                   " \"InvoiceType\", \"PartyCode\", \"Total\", \"AmountReceived\") VALUES (?, ?, ?, ?, '41', 'CU1', ?, ?)",
                   {no, year, id.empty() ? "S" + no + "-" + std::to_string(year) : id, SqlDate::Ymd(2008, 3, 15),
                    total, received});
    }
    static void AddBill(Connection& db, const std::string& no, int year, double total, double paid) {
        db.Execute("INSERT INTO \"PurchaseHeader\" (\"PNumber\", \"Year\", \"PInvID\", \"PNumberDate\", \"InvoiceType\","
                   " \"PartyCode\", \"Total\", \"AmountPaid\") VALUES (?, ?, ?, ?, '11', 'SU1', ?, ?)",
                   {no, year, "B" + no + "-" + std::to_string(year), SqlDate::Ymd(2008, 2, 1), total, paid});
    }
    // A bank line of `db`'s voucher `no` of `year`: type "N" on `party`, or a
    // settlement of kind `type` of bill `bill` of `billYear`.
    static void AddBankLine(Connection& db, const std::string& no, int year, int entry, const std::string& party,
                            double amount, const std::string& type = "N", const std::string& bill = "",
                            int billYear = 0) {
        if (db.Scalar("SELECT COUNT(*) FROM \"CashHeader\" WHERE \"VoucherNo\" = ? AND \"Year\" = ?", {no, year})
                .AsInt() == 0) {
            db.Execute("INSERT INTO \"CashHeader\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\")"
                       " VALUES (?, ?, ?, 'BK1')",
                       {no, year, SqlDate::Ymd(year == 708 ? 2008 : 2009, 3, 1)});
        }
        db.Execute("INSERT INTO \"CashDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"AccountNo\", \"TransType\","
                   " \"Amount\", \"pendingvoucherno\", \"PVoucherYear\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   {no, year, entry, party, type, amount, bill, billYear});
    }
    static void AddAdvance(Connection& db, const std::string& no, int year, int entry, const std::string& party,
                           double amount, const std::string& type = "N", const std::string& bill = "",
                           int billYear = 0) {
        db.Execute("INSERT INTO \"Advances\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"AgainstCode\", \"AccountNo\","
                   " \"TransType\", \"Amount\", \"PendingVoucherNo\", \"PVoucherYear\") VALUES (?, ?, ?, 'BK1', ?, ?, ?, ?, ?)",
                   {no, year, entry, party, type, amount, bill, billYear});
    }
    static void AddNote(Connection& db, const std::string& no, bool credit, const std::string& party,
                        double adjustable, double adjusted) {
        db.Execute("INSERT INTO \"CrDrNoteHdr\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\","
                   " \"againstcode\", \"CrDr\", \"AdjustableAmt\", \"AdjustedAmt\") VALUES (?, 708, ?, ?, 'SA1', ?, ?, ?)",
                   {no, SqlDate::Ymd(2008, 3, 20), party, credit, adjustable, adjusted});
    }

    // "voucher/year/entry account type amount" of every next-year advance row.
    std::vector<std::string> NextAdvances() {
        std::vector<std::string> out;
        Recordset rs = Next().Query("SELECT * FROM \"Advances\" ORDER BY \"VoucherNo\", \"Year\", \"EntryNo\"");
        for (; !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs["VoucherNo"].AsText() + "/" + rs["Year"].AsText() + "/" + rs["EntryNo"].AsText() + " " +
                          rs["AccountNo"].TextOr("") + " " + rs["TransType"].TextOr("") + " " +
                          NumberText(rs["Amount"].AsDouble()));
        }
        return out;
    }
    Value NextValue(const std::string& sql, const Params& params = {}) { return Next().Scalar(sql, params); }
};

}  // namespace veltrano::test
