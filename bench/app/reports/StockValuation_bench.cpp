// The stock valuation (263) of a busy godown: 2,000 items in 40 classes,
// 100,000 receipt lines and 150,000 draws of despatches on them, a third of
// the lines keeping a balance, from the criteria through the run step and
// the control's output to PDF, on a fresh company of each engine; also with
// a class chosen, whose "Trim" term is evaluated on the rows. Goal on the
// file kind: under 8 s.

#include <benchmark/benchmark.h>

#include <string>

#include "app/reports/StockReports.h"
#include "bench/app/reports/ReportBench.h"
#include "bench/app/stock/BatchInsert.h"
#include "bench/support/BenchDatabase.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Connection.h"

namespace {

using namespace veltrano;
using Batch = bench::BatchInsert;

constexpr int kItems = 2000;
constexpr int kClasses = 40;
constexpr int kReceipts = 10000;
constexpr int kLinesPerReceipt = 10;  // 100,000 receipt lines

std::string Id(const char* prefix, int n) { return prefix + std::to_string(n); }

void Fill(Connection& db) {
    db.BeginTrans();
    {
        Batch classes(db, "INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"ParentICNo\", \"TreeID\", \"Description\")", 4);
        classes.Add({Value(1), Value(0), Value(""), Value("All Items")});
        for (int top = 0; top < 4; ++top)
            classes.Add({Value(2 + top), Value(1), Value("0" + std::to_string(top + 1)), Value(Id("Group ", top))});
        for (int k = 0; k < kClasses; ++k) {
            const int top = k / 10;
            const std::string tree = "0" + std::to_string(top + 1) + (k % 10 < 9 ? "0" : "") + std::to_string(k % 10 + 1);
            classes.Add({Value(10 + k), Value(2 + top), Value(tree), Value(Id("Class ", k))});
        }
        classes.Flush();
        Batch items(db, "INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\", \"ICNo\", \"PurchasePrice\", "
                        "\"PurchasePricePerUOM\")", 5);
        for (int i = 0; i < kItems; ++i)
            items.Add({Value(Id("IT", i)), Value(Id("Item ", i)), Value(10 + i % kClasses), Value(10.0 + i % 90), Value(1)});
    }
    Batch headers(db, "INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocDate\", \"DocType\", \"Consignor\", \"Consignee\")", 6);
    Batch lines(db, "INSERT INTO \"StockItem\" (\"StockItemId\", \"StockId\", \"ItemCode\", \"Quantity\")", 4);
    Batch draws(db, "INSERT INTO \"StockOut2In\" (\"StockItemOutId\", \"StockItemInId\", \"Quantity\")", 3);
    Batch values(db, "INSERT INTO \"StockItemValue\" (\"StockItemId\", \"InvItemID\", \"Quantity\", \"NetRate\", "
                     "\"BeforeTaxRate\", \"AfterTaxRate\")", 6);
    int outLine = 0;
    auto despatchLine = [&](const std::string& receiptLine, const std::string& item, double quantity, int day) {
        // Ten despatch lines to a despatch.
        const int doc = outLine / 10;
        if (outLine % 10 == 0)
            headers.Add({Value(Id("D", doc)), Value(Id("D", doc)), Value(SqlDate::Ymd(2007, 4 + day % 9, 1 + day % 28)),
                         Value("31"), Value("GD1"), Value("C1")});
        const std::string id = Id("DL", outLine++);
        lines.Add({Value(id), Value(Id("D", doc)), Value(item), Value(quantity)});
        draws.Add({Value(id), Value(receiptLine), Value(quantity)});
    };
    for (int r = 0; r < kReceipts; ++r) {
        headers.Add({Value(Id("R", r)), Value(Id("R", r)), Value(SqlDate::Ymd(2007, 4 + r % 6, 1 + r % 28)),
                     Value("11"), Value("SP1"), Value("GD1")});
        for (int l = 0; l < kLinesPerReceipt; ++l) {
            const int n = r * kLinesPerReceipt + l;
            const std::string id = Id("L", n), item = Id("IT", n % kItems);
            lines.Add({Value(id), Value(Id("R", r)), Value(item), Value(10.0)});
            if (n % 2 == 0) values.Add({Value(id), Value(Id("P", n)), Value(10.0), Value(55.0), Value(52.0), Value(57.2)});
            // Half the lines are drawn twice, half once: 150,000 draws; a
            // third keep a balance.
            const bool keeps = n % 3 == 0;
            if (n % 2 == 0) {
                despatchLine(id, item, 5, n);
                despatchLine(id, item, keeps ? 2 : 5, n + 1);
            } else {
                despatchLine(id, item, keeps ? 6 : 10, n);
            }
        }
    }
    headers.Flush();
    lines.Flush();
    draws.Flush();
    values.Flush();
    db.CommitTrans();
    // The lines' stored figures, as the saves would have left them.
    BringStockFiguresUpToDate(db);
}

// `fill`: the company is new and is filled first (with the schema when
// `createSchema`).
void RunValuation(benchmark::State& state, const std::string& companyCs, bool createSchema, bool fill, bool byClass) {
    bench::EnsureGuiApplication();
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ZRGBL g;
    bench::OpenBenchCompany(g, companyCs, createSchema && fill);
    if (fill) Fill(*g.gCompanyDb);
    ReportSteps steps;
    RegisterStockValuation(steps);
    bench::RunReportToPdf(
        state, g, steps, 263,
        [byClass](ReportCriteria& c) {
            c.txtUptoDate.value = *Date::FromParts(2008, 3, 31);
            if (!byClass) return;
            // The first top class: a quarter of the items.
            for (size_t i = 0; i < c.cmbTaxCode.list.entries.size(); ++i)
                if (c.cmbTaxCode.list.entries[i].text.ends_with("~!~01")) c.Choose(c.cmbTaxCode, static_cast<int>(i));
        },
        prompt);
}

void BM_StockValuation263ToPdf_File(benchmark::State& s) {
    bench::WithKeptFileDatabase(s, "valuation",
                                [&](const std::string& cs, bool fresh) { RunValuation(s, cs, true, fresh, false); });
}
void BM_StockValuation263ToPdf_Server(benchmark::State& s) {
    bench::WithServerDatabase(s, "valuation", [&](const std::string& cs) { RunValuation(s, cs, false, true, false); },
                              test::DbContent::Company);
}
void BM_StockValuation263ByClassToPdf_File(benchmark::State& s) {
    bench::WithKeptFileDatabase(s, "valuationclass",
                                [&](const std::string& cs, bool fresh) { RunValuation(s, cs, true, fresh, true); });
}

BENCHMARK(BM_StockValuation263ToPdf_File)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockValuation263ToPdf_Server)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StockValuation263ByClassToPdf_File)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
