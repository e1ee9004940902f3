// Business-object throughput on a fresh company database of each engine.
//
// Journal vouchers: 10,000 two-posting vouchers (a debit to one account, a
// credit to another, spread over 50 accounts), each saved whole by
// boJournalHeader.Add in its own transaction: begin, number drawn, header,
// two lines, two postings moving their accounts, commit. Counter
// "vouchers/s" (goal on the file kind: 1,000 a second or more).
//
// Party reads: boParties.ReadAll of one party whose every link is set (its
// account, seven list entries, salesman, transporter, bank and broker, each
// of those with its own account and city). Counter "reads/s" (goal: 300 a
// second or more).
//
// The file kind flushes the write-ahead log at every commit, as the program
// does; on a busy disk the flush, not the code, sets the voucher pace. The
// NoFlush variant shows the code's own cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/support/BenchDatabase.h"
#include "business/accounts/boJournalHeader.h"
#include "business/parties/boParties.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

constexpr int kAccounts = 50;

// A company database on the file kind, made for one benchmark and removed
// after it; `run` gets its connection string.
void OnFile(benchmark::State& state, const std::function<void(const std::string&)>& run) {
    bench::WithFileDatabase(state, "business-bench", [&](const std::string& cs) { run(cs); });
}

void OnServer(benchmark::State& state, const std::function<void(const std::string&)>& run) {
    bench::WithServerDatabase(state, "businessbench", [&](const std::string& cs) { run(cs); });
}

std::shared_ptr<daCommon> CompanyHolder(const std::string& connectionString) {
    auto holder = std::make_shared<daCommon>();
    holder->SetConnectionString(connectionString);
    holder->OpenConnection();
    schema::CreateCompanyDatabase(*holder->Connection());
    return holder;
}

void AddAccount(Connection& db, const std::string& code) {
    db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", "
               "\"Accounttitle\", \"AccountMap\") VALUES ('CA', 'AC', ?, ?, ?)",
               {code, "Account " + code, code});
}

std::shared_ptr<boJournalHeader> TwoPostingVoucher(const std::shared_ptr<daCommon>& holder, int v) {
    const double amount = 100 + (v % 997) * 1.37;
    auto voucher = std::make_shared<boJournalHeader>();
    voucher->Initial(holder);
    voucher->year = 708;
    voucher->VoucherDate = "10/04/2007";
    voucher->TrnType = "N";
    const std::string accounts[] = {"AC" + std::to_string(v % kAccounts),
                                    "AC" + std::to_string((v + 7) % kAccounts)};
    for (int entry = 1; entry <= 2; ++entry) {
        const bool credit = entry == 2;
        auto line = std::make_shared<boJournalDetail>();
        line->EntryNo = entry;
        line->AccountNo = accounts[entry - 1];
        line->Amount = amount;
        line->CrDr = credit;
        line->TrnType = "N";
        voucher->JournalDetails()->Add(line, std::to_string(entry));
        auto posting = std::make_shared<boTransaction>();
        posting->AccountNo()->Account = accounts[entry - 1];
        posting->Amount = amount;
        posting->EntryNo = entry;
        posting->Detailentryno = entry;
        posting->CrDr = credit;
        posting->TransactionType = "J";
        posting->TrnSubType = "N";
        voucher->Transactions()->Add(posting, std::to_string(entry));
    }
    return voucher;
}

void AddVouchers(benchmark::State& state, const std::string& connectionString, bool flushEachCommit = true) {
    const int vouchers = static_cast<int>(state.range(0));
    auto holder = CompanyHolder(connectionString);
    // The variant without the flush tells the code's own cost from the disk's:
    // the program itself always runs with every commit flushed.
    if (!flushEachCommit) holder->Connection()->ExecuteScript("PRAGMA synchronous=NORMAL");
    for (int a = 0; a < kAccounts; ++a) AddAccount(*holder->Connection(), "AC" + std::to_string(a));
    for (auto _ : state) {
        for (int v = 0; v < vouchers; ++v) {
            // Built before the save starts, as a screen has it ready.
            auto voucher = TwoPostingVoucher(holder, v);
            holder->BeginTrans();
            if (!voucher->Add()) {
                holder->RollbackTrans();
                state.SkipWithError("a voucher was refused");
                return;
            }
            holder->CommitTrans();
        }
    }
    state.counters["vouchers/s"] =
        benchmark::Counter(static_cast<double>(vouchers) * state.iterations(), benchmark::Counter::kIsRate);
    holder->CloseConnection();
}

void StoreParty(Connection& db, const std::string& code, const std::string& type) {
    AddAccount(db, "A" + code);
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"AccountCode\", \"City\") "
               "VALUES (?, ?, ?, ?, 1)",
               {code, "Party " + code, type, "A" + code});
}

void ReadLinkedParty(benchmark::State& state, const std::string& connectionString) {
    auto holder = CompanyHolder(connectionString);
    Connection& db = *holder->Connection();
    const char* columns[] = {"City", "State", "Country", "Region", "IndustrySegment", "GroupCompany",
                             "CustomerCategory"};
    for (int n = 1; n <= 7; ++n) {
        db.Execute("INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeValue\", \"AttributeType\") "
                   "VALUES (?, ?, ?)",
                   {n, "Entry " + std::to_string(n), "T" + std::to_string(n)});
    }
    for (const char* linked : {"SM0001", "TR0001", "BK0001", "BR0001"}) StoreParty(db, linked, std::string(linked, 2));
    StoreParty(db, "SP0001", "SP");
    for (int n = 1; n <= 7; ++n) {
        db.Execute(std::string("UPDATE \"PartyMaster\" SET \"") + columns[n - 1] + "\" = ? WHERE \"PartyCode\" = 'SP0001'",
                   {n});
    }
    db.Execute("UPDATE \"PartyMaster\" SET \"SalesManCode\" = 'SM0001', \"Transporter\" = 'TR0001', "
               "\"Bank\" = 'BK0001', \"BrokerCode\" = 'BR0001' WHERE \"PartyCode\" = 'SP0001'");
    for (auto _ : state) {
        boParties parties;
        parties.Initial(holder);
        if (!parties.ReadAll("SP0001") || parties.Item("SP0001")->Bank()->accountcode()->Account != "ABK0001") {
            state.SkipWithError("the party was not read in full");
            return;
        }
        benchmark::DoNotOptimize(parties);
    }
    state.counters["reads/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    holder->CloseConnection();
}

void BM_JournalAdd_File(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { AddVouchers(state, cs); });
}
void BM_JournalAdd_File_NoFlush(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { AddVouchers(state, cs, false); });
}
void BM_JournalAdd_Server(benchmark::State& state) {
    OnServer(state, [&](const std::string& cs) { AddVouchers(state, cs); });
}
void BM_PartyRead_File(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { ReadLinkedParty(state, cs); });
}
void BM_PartyRead_Server(benchmark::State& state) {
    OnServer(state, [&](const std::string& cs) { ReadLinkedParty(state, cs); });
}

BENCHMARK(BM_JournalAdd_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalAdd_File_NoFlush)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JournalAdd_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartyRead_File)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PartyRead_Server)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
