// The fixture of the AR/AP carry's tests: the open year 2007-08 (code 708)
// of the global routines' fixture and a next year 2008-09 (code 809) that is
// a second, fresh company database on the same engine, with the party
// accounts both years share: CU1 a customer (asset category), SU1 and SU2
// suppliers (liability category), BK1 a bank. Each carry runs as the run
// does: inside one next-year transaction, on the file kind with the next
// year attached to the open year's connection.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/yearend/AdvancesCarry.h"
#include "app/yearend/OpenBillsCarry.h"
#include "common/Numbers.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

class CarryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        nextDb_ = std::make_unique<ScratchDatabase>(GetParam(), DbContent::Company);
        next = std::make_shared<Connection>(nextDb_->ConnectionString());
        next->Open();
        if (GetParam() == DbKind::File) {
            // As the runs reach it: attached to the open year's connection.
            const std::string cs = nextDb_->ConnectionString();
            Db().Execute("ATTACH DATABASE ? AS nextfy", {cs.substr(cs.find("Data Source=") + 12)});
        }
        for (Connection* db : {&Db(), next.get()}) {
            db->Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Crdr\","
                        " \"Accounttype\") VALUES ('21', '01', -1, 3), ('22', '01', 0, 3), ('23', '01', -1, 1)");
            db->Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                        " \"Accounttitle\") VALUES ('21', '01', 'CU1', 'Customer'), ('22', '01', 'SU1', 'Supplier'),"
                        " ('22', '01', 'SU2', 'Other'), ('23', '01', 'BK1', 'Bank')");
        }
    }
    void TearDown() override {
        next.reset();
        nextDb_.reset();
        CoreTest::TearDown();
    }

    // Runs `step` as the run does; a failure rolls the next year back and
    // comes back as its text.
    std::string Carry(const std::function<void(const yearend::CarryRun&)>& step,
                      std::function<void(yearend::CarryStep)> atStep = {}) {
        const bool file = GetParam() == DbKind::File;
        yearend::CarryRun run{{&Db(), file ? "\"main\"." : ""},
                              {file ? &Db() : next.get(), file ? "\"nextfy\"." : ""},
                              708,
                              809,
                              [this](const std::string& l) { lines.push_back(l); },
                              std::move(atStep)};
        try {
            TransactionGuard tx(*run.next.db);
            step(run);
            tx.Commit();
        } catch (const Error& e) {
            return e.Description();
        }
        return {};
    }
    std::string ArAp(std::function<void(yearend::CarryStep)> atStep = {}) {
        return Carry(
            [](const yearend::CarryRun& run) {
                yearend::TransferReceivables(run);
                yearend::TransferPayables(run);
                yearend::TransferAdvances(run);
            },
            std::move(atStep));
    }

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
        Recordset rs = next->Query("SELECT * FROM \"Advances\" ORDER BY \"VoucherNo\", \"Year\", \"EntryNo\"");
        for (; !rs.Eof(); rs.MoveNext()) {
            out.push_back(rs["VoucherNo"].AsText() + "/" + rs["Year"].AsText() + "/" + rs["EntryNo"].AsText() + " " +
                          rs["AccountNo"].TextOr("") + " " + rs["TransType"].TextOr("") + " " +
                          NumberText(rs["Amount"].AsDouble()));
        }
        return out;
    }
    Value NextValue(const std::string& sql, const Params& params = {}) { return next->Scalar(sql, params); }

    std::shared_ptr<Connection> next;
    std::vector<std::string> lines;

private:
    std::unique_ptr<ScratchDatabase> nextDb_;
};

}  // namespace veltrano::test
