// The trial balance as one whole process, to be timed from outside (with
// /usr/bin/time, or paired against the bare query below):
//   trial_balance_process make <file>
//       writes a company file of 1,000,000 postings over 1,000 accounts
//       (bench/support/BenchBooks.h), the one the process then reads;
//   trial_balance_process <file>
//       opens the company as the chooser opens it, extracts the trial
//       balance of every account over the year (All) as the screen does,
//       prints each account's code and its credit and debit turnovers in
//       paise, one account a line, clears its rows and closes the company.
// The bare query over the same file, printing the same sums:
//   sqlite3 <file> 'SELECT "Accountno", "Crdr", SUM(ROUND("Amount" * 100))
//                   FROM "Transaction" GROUP BY "Accountno", "Crdr"'

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRGBL.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "bench/support/BenchBooks.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

using namespace veltrano;

namespace {

std::string Source(const std::string& file) { return "Provider=Veltrano.File;Data Source=" + file; }

int Make(const std::string& file) {
    Connection::CreateFileDatabase(file);
    Connection db(Source(file));
    db.Open();
    schema::CreateCompanyDatabase(db);
    bench::FillBooks(db, 1000, 1000000);
    bench::NameCompany(db);
    db.Execute("ANALYZE");
    db.Close();
    return 0;
}

int TrialBalance(const std::string& file) {
    ZRGBL g;
    auto db = std::make_shared<Connection>(Source(file));
    db->Open();
    BringCompanyUpToDate(g, *db);
    g.gCompanyDb = db;
    if (g.LoadCompanyParameters() != ParLoad::Loaded) return 1;
    g.gUserId = "BENCH";

    TrialBalanceExtraction e;
    e.sessionKey = "BENCH";
    for (Recordset rs = db->OpenRecordset(R"(SELECT "Accountcode" FROM "AccountMaster")", {}, RecordsetType::ForwardOnly);
         !rs.Eof(); rs.MoveNext())
        e.accounts.push_back(rs.Field(0).TextOr(""));
    ExtractTrialBalance(g, e);

    std::string out;
    for (Recordset rs = db->OpenRecordset(
             R"(SELECT "AccountCode", "turnovercr", "turnoverdr" FROM "TrialBalanceWork" WHERE "SessionKey" = ?)",
             {e.sessionKey}, RecordsetType::ForwardOnly);
         !rs.Eof(); rs.MoveNext()) {
        out += rs.Field(0).TextOr("");
        out += '|' + std::to_string(ToPaise(rs.Field(1).DoubleOr(0))) + '|' +
               std::to_string(ToPaise(rs.Field(2).DoubleOr(0))) + '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    ClearTrialBalance(g, e.sessionKey);
    g.CloseCompany();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "make") return Make(argv[2]);
        if (argc == 2) return TrialBalance(argv[1]);
    } catch (const Error& e) {
        std::fprintf(stderr, "%ld %s\n", e.Number(), e.Description().c_str());
        return 1;
    }
    std::fprintf(stderr, "usage: trial_balance_process [make] <company file>\n");
    return 2;
}
