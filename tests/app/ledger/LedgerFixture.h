// The books' views' fixture: the global routines' context (CoreTest) with
// helpers that make accounts and post balanced vouchers through the posting
// routine, so the master's balances move as the screens' saves move them.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/core/ZRGBL_LedgerWork.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "data/accounts/LedgerPosting.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

struct TbRow {
    bool inStatement = false;
    double opening = 0;  // signed, credit positive
    double credit = 0;
    double debit = 0;
};

class LedgerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g.gSystemDb = System()->Connection();  // the screens read their switches there
    }

    // An account with a signed opening balance (credit positive) and a map.
    void Account(const std::string& code, double opening, Value map = Value(),
                 const std::string& category = "01", const std::string& sub = "01") {
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", code}, {"Accounttitle", "Title " + code}, {"Categorycode", category},
                {"Subcategorycode", sub}, {"Openingbal", opening < 0 ? -opening : opening},
                {"Obcrdr", opening >= 0}, {"Closingbal", opening}, {"Cbcrdr", opening >= 0}, {"AccountMap", map}});
    }

    // One posting of a journal voucher (balance it with the next).
    void Post(const std::string& voucher, int entry, const Date& when, const std::string& account, double amount,
              bool credit, const std::string& subType = "") {
        TransactionGuard guard(Db());
        ledger::PostToLedger(Db(), 708, voucher, when, entry, entry, amount, account, "J", credit, subType);
        guard.Commit();
    }

    // The ledger of `accounts` ("code\t" entries) over [from, to], built
    // under `session` as the ledger screen builds it.
    void BuildLedger(const std::string& session, const std::vector<std::string>& accounts, const Date& from,
                     const Date& to, bool consolidated = false) {
        LedgerBuild build;
        build.sessionKey = session;
        build.fromDate = from;
        build.toDate = to;
        build.consolidated = consolidated;
        build.accountList = &accounts;
        BuildLedgerTables(g, build);
    }

    static Date Day(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
        return *Date::FromParts(y, m, d, hh, mm, ss);
    }

    static LedgerPeriod FromTo(const Date& from, const Date& to) {
        LedgerPeriod p;
        p.option = PeriodOption::FromTo;
        p.fromDate = from;
        p.toDate = to;
        return p;
    }

    // The figures are the extracting connection's own: read them on it.
    std::map<std::string, TbRow> Extracted(const std::string& session, Connection* on = nullptr) {
        Recordset rs = (on ? *on : Db()).Query(
            R"(SELECT "AccountCode", "TrialBalance", "TBOpeningBal", "TBOBCrDr", "turnovercr", "turnoverdr"
                 FROM "TrialBalanceWork" WHERE "SessionKey" = ?)",
            {session});
        std::map<std::string, TbRow> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            const double size = rs["TBOpeningBal"].AsDouble();
            rows[rs["AccountCode"].AsText()] = {rs["TrialBalance"].AsBool(),
                                                rs["TBOBCrDr"].AsBool() ? size : -size,
                                                rs["turnovercr"].AsDouble(), rs["turnoverdr"].AsDouble()};
        }
        return rows;
    }

    void Extract(const std::string& session, const LedgerPeriod& period, std::vector<std::string> accounts) {
        TrialBalanceExtraction e;
        e.sessionKey = session;
        e.period = period;
        e.accounts = std::move(accounts);
        ExtractTrialBalance(g, e);
    }
};

}  // namespace veltrano::test
