// Purchase document throughput on a fresh company database of each engine.
//
// Orders: 10,000 purchase orders, each of five lines, three commercial
// terms and one payment term, saved whole by boPO.Add in a transaction of
// its own: begin, parameters read, id and number drawn (the number by the
// vendor's abbreviation), header, lines and terms written, commit. Counter
// "orders/s" (goal on the file kind: 500 a second or more).
//
// Opening bills: 1,000 bills of one supplier stored in one transaction as
// the new-company wizard does - for each, boPurchaseHeaders.
// ReadPurchaseInvoices shows the number is free, then boPurchaseHeader.Add
// draws its id and writes it. Reported as the whole run's time (goal: under
// one second) and "bills/s".
//
// The file kind flushes the write-ahead log at every commit, as the program
// does; the NoFlush variant shows the code's own cost.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "bench/support/BenchDatabase.h"
#include "bench/support/TimedSaves.h"
#include "business/accounts/boAccount.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boPO.h"
#include "business/orders/boPoItems.h"
#include "business/parties/boParty.h"
#include "business/purchase/boPurchaseHeader.h"
#include "business/purchase/boPurchaseHeaders.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;

// A new company for 2007-08 with purchase orders numbered by the vendor's
// abbreviation, five items, one vendor and one tax head.
std::shared_ptr<daCommon> PurchaseCompany(const std::string& connectionString, bool flushEachCommit) {
    auto holder = std::make_shared<daCommon>();
    holder->SetConnectionString(connectionString);
    holder->OpenConnection();
    Connection& db = *holder->Connection();
    schema::CreateCompanyDatabase(db);
    if (!flushEachCommit) db.ExecuteScript("PRAGMA synchronous=NORMAL");
    db.Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"POAutoNumbering\" = ?, "
               "\"PONumberStyle\" = ?, \"PONumberFormat\" = ?",
               {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("PO/Party/FY/"),
                Value("00000")});
    for (int i = 0; i < 5; ++i) {
        db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"UOM\") VALUES (?, ?, 'Nos')",
                   {"ITEM" + std::to_string(i), "Item " + std::to_string(i)});
    }
    db.Execute("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"PartyAbbr\") "
               "VALUES ('V1', 'Vendor', 'V', 'ABC')");
    db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"SalesTax\", \"Rate\") VALUES ('VAT01', 'VAT', 12.5)");
    return holder;
}

std::shared_ptr<boPO> Order(const std::shared_ptr<daCommon>& holder, int n) {
    auto order = std::make_shared<boPO>();
    order->Initial(holder);
    order->OrderDate = "15/04/2007";
    order->Party()->PartyCode = "V1";
    order->SalesTax()->TaxID = "VAT01";
    for (int i = 0; i < 5; ++i) {
        auto line = std::make_shared<boPoItem>();
        line->Item()->itemcode = "ITEM" + std::to_string(i);
        line->Quantity = 1 + (n + i) % 7;
        line->Rate = 100 + i;
        order->POItems()->Add(line, std::to_string(i));
    }
    for (int t = 0; t < 4; ++t) {
        auto term = std::make_shared<boPOTC>();
        term->AttributeType = t < 3 ? "CT" : "PT";
        term->Narration = "Term " + std::to_string(t);
        (t < 3 ? order->POCommertialTerm() : order->POPaymentTerm())->Add(term, std::to_string(t));
    }
    return order;
}

void SaveOrders(benchmark::State& state, const std::string& connectionString, bool flushEachCommit) {
    auto holder = PurchaseCompany(connectionString, flushEachCommit);
    bench::TimeSaves(state, static_cast<int>(state.range(0)), [&](int n) {
        auto order = Order(holder, n);  // built before the save, as a caller has it ready
        holder->BeginTrans();
        if (!order->Add()) {
            holder->RollbackTrans();
            return false;
        }
        holder->CommitTrans();
        return true;
    });
    holder->CloseConnection();
}

// The wizard's party step for one supplier: every bill checked free, then
// added, all in the step's one transaction.
void StoreOpeningBills(benchmark::State& state, const std::string& connectionString) {
    const int bills = static_cast<int>(state.range(0));
    auto holder = PurchaseCompany(connectionString, true);
    for (auto _ : state) {
        holder->BeginTrans();
        auto bill = std::make_shared<boPurchaseHeader>();
        bill->Initial(holder);
        bill->InvoiceType = "21";
        bill->PartyCode()->Account = "L0001";
        bill->PurchaseAccount()->Account = "P0001";
        for (int n = 1; n <= bills; ++n) {
            const std::string number = "OB/" + std::to_string(n);
            boPurchaseHeaders taken;
            taken.Initial(holder);
            if (taken.ReadPurchaseInvoices(number)) {
                state.SkipWithError("a free number was found taken");
                return;
            }
            bill->PurchaseNumber = number;
            bill->InvoiceNo = number;
            // The bills of a year's twelve months, as old bills stand open.
            const int month = 1 + n % 12;
            bill->year = 506 + (month < 4 ? 101 : 0);
            bill->PNumberDate = std::string("15/") + (month < 10 ? "0" : "") + std::to_string(month) + "/2006";
            bill->InvoiceDate = bill->PNumberDate;
            bill->Total = bill->AmtToPay = 1000 + n;
            if (!bill->Add()) {
                state.SkipWithError("a bill was refused");
                return;
            }
        }
        holder->CommitTrans();
    }
    state.counters["bills/s"] =
        benchmark::Counter(static_cast<double>(bills) * state.iterations(), benchmark::Counter::kIsRate);
    holder->CloseConnection();
}

void OnFile(benchmark::State& state, const std::function<void(const std::string&)>& run) {
    bench::WithFileDatabase(state, "purchase-bench", [&](const std::string& cs) { run(cs); });
}
void OnServer(benchmark::State& state, const std::function<void(const std::string&)>& run) {
    bench::WithServerDatabase(state, "purchasebench", [&](const std::string& cs) { run(cs); });
}

void BM_PurchaseOrderAdd_File(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { SaveOrders(state, cs, true); });
}
void BM_PurchaseOrderAdd_File_NoFlush(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { SaveOrders(state, cs, false); });
}
void BM_PurchaseOrderAdd_Server(benchmark::State& state) {
    OnServer(state, [&](const std::string& cs) { SaveOrders(state, cs, true); });
}
void BM_OpeningBills_File(benchmark::State& state) {
    OnFile(state, [&](const std::string& cs) { StoreOpeningBills(state, cs); });
}
void BM_OpeningBills_Server(benchmark::State& state) {
    OnServer(state, [&](const std::string& cs) { StoreOpeningBills(state, cs); });
}

BENCHMARK(BM_PurchaseOrderAdd_File)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PurchaseOrderAdd_File_NoFlush)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PurchaseOrderAdd_Server)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpeningBills_File)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpeningBills_Server)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
