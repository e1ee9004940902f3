// The stock valuation: what each receipt line (266: each lot) still holds on
// the Upto date, valued at the rate its report number fixes. The six
// reports share one set-up and one run; they differ in program code, rate
// type, file and table count. 209 and 264 run the same step, and 295 - the
// rate-type-1 valuation with the supplier, challan and days held - answers
// to the rights of 209. Goods in transit between the company's godowns
// count as stock on the line they left (the report files' rule); below the
// total the run names them, with both godowns, and what the value at cost
// holds at nil (StockValue.h), as the final accounts do under their closing
// stock.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/StockReports.h"
#include "app/reports/TradingReports.h"
#include "common/Error.h"
#include "data/stock/StockValue.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportRows.h"

namespace veltrano {
namespace {

void SetUpStockValuation(ReportCriteria& c, const char* programCode) {
    c.fraUpto.visible = c.lblUptoDate.visible = true;
    c.lblcmb.text = "Classification";
    c.lblcmb.visible = c.cmbTaxCode.visible = true;
    FillItemClasses(c.Context(), c.cmbTaxCode.list, false, true);
    c.chkColorScheme.visible = c.chkColorScheme.checked = true;
    SetWidth(c, false);
    // Another report may have left the rate-use choice showing; here the
    // report number fixes the rate.
    c.lblUse.visible = c.cmbUse.visible = false;
    c.mProgramCode = programCode;
}

// The note of what the rows of a valuation at cost hold at no cost, as
// formula `formula`: each row is a receipt line with what it received, what
// was drawn on it by the Upto date and its cost rate, the lines the note
// speaks of (StockHeldAtNoCost) among them.
std::vector<std::pair<std::string, std::string>> NoCostOfRows(const ReportRows& rows, const std::string& formula) {
    std::array<int, 6> at{};
    const std::array<const char*, 6> fields{"StockItem.ItemCode", "ItemMaster.ItemDesc", "ItemMaster.UOM",
                                            "Move.InQty",         "Move.OutQty",         "Rate.Cost"};
    for (size_t i = 0; i < fields.size(); ++i)
        if ((at[i] = rows.Column(fields[i])) < 0)
            throw Error(kErrReportDefinition, "Report",
                        std::string("The stock valuation's report file does not read {") + fields[i] + "}.");
    const auto [code, desc, unit, in, out, rate] = at;
    NoCostHoldings held;
    for (size_t r = 0; r < rows.Count(); ++r) {
        const double left = rows.At(r, in).DoubleOr(0) - rows.At(r, out).DoubleOr(0);
        if (NoCostHoldings::Counts(left, rows.At(r, rate).DoubleOr(0)))
            held.Add(rows.At(r, code).TextOr(""), rows.At(r, desc).TextOr(""), rows.At(r, unit).TextOr(""), left);
    }
    std::string note = NoCostNote(held.Held());
    if (note.empty()) return {};
    return {{formula, std::move(note)}};
}

// AddStockAtCostNotes for a valuation whose rows are its receipt lines: the
// goods in transit read from the books, what is held at no cost worked out
// from the rows the run reads anyway, the notes in the same order.
void AddReceiptLineNotes(ReportCriteria& c, AccountsRun& run, const std::string& day,
                         const std::optional<std::string>& classPath) {
    const std::optional<Date> on = ParseDate(day, "yyyy,MM,dd");
    if (!on) return;
    const std::string transit = InTransitNote(CompanyDbOf(c.Context()), on, classPath);
    if (!transit.empty()) AddLedgerNote(run.formulas, {transit});
    run.fromRows = [formula = "note" + std::to_string(transit.empty() ? 1 : 2)](const ReportRows& rows) {
        return NoCostOfRows(rows, formula);
    };
}

bool RunValuation(ReportCriteria& c, char rateType, const char* file, int tables) {
    std::string upto;
    c.FindUptoDate(upto);
    std::string selection, criteria = "As on " + ShownDate(upto);
    std::optional<std::string> classPath;
    if (c.cmbTaxCode.list.selected == 0) {
        selection = "{Stock.DocType} Like '1*' AND {Stock.DocDate} <= {@UptoDate}";
    } else {
        // A class values itself and every class below it; with no class
        // listed at all the empty path takes every class.
        const std::string entry = c.cmbTaxCode.Text();
        const size_t mark = entry.find("~!~");
        const std::string treeId = mark == std::string::npos ? "" : entry.substr(mark + 3);
        classPath = treeId;
        selection = "Trim({Stock.DocType}) Like '1*' AND {Stock.DocDate} <= {@UptoDate} AND "
                    "{ItemMasterClass.TreeID} Like " + FormulaString(treeId + "*");
        criteria += " for Classification: " + entry;
    }
    AccountsRun run;
    run.file = file;
    run.tables = tables;
    run.selection = std::move(selection);
    run.groupSelection = std::string(kValuationGroupSelection);
    run.formulas = StandardFormulas(c, "Stock Valuation Statement", criteria, 0, 1, 2, 3);
    run.formulas.push_back({"UptoDate", 4, FormulaDateText(upto)});
    run.formulas.push_back({"AlternateColor", 5, c.chkColorScheme.checked ? "True" : "False", "", " "});
    run.formulas.push_back({"RateType ", 6, std::string(1, rateType), "RateType", " "});
    // The goods in transit the rows count, and what the value at cost leaves
    // at nil, said below the total: the same lines the final accounts give
    // under the closing stock they quote. The lots' rows leave out the
    // lines without lots, so their notes are read from the books.
    if (rateType == '1') AddReceiptLineNotes(c, run, upto, classPath);
    if (rateType == '4') AddStockAtCostNotes(c, run.formulas, upto, classPath);
    return OutputAccountsRun(c, run);
}

bool RunStockValuationRate1(ReportCriteria& c) { return RunValuation(c, '1', "StockValuation.rpt", 10); }
bool RunStockValuationRate2(ReportCriteria& c) { return RunValuation(c, '2', "StockValuation.rpt", 10); }
bool RunStockValuationRate3(ReportCriteria& c) { return RunValuation(c, '3', "StockValuation.rpt", 10); }
bool RunStockValuationLot(ReportCriteria& c) { return RunValuation(c, '4', "StockValuationLot.rpt", 12); }
bool RunStockValuationAddDetail(ReportCriteria& c) {
    return RunValuation(c, '1', "StockValuationWithAddDetail.rpt", 10);
}

struct Valuation {
    int no;
    const char* programCode;
    bool (*run)(ReportCriteria&);
};

// 209 and 264 run one step, so they print the same; 295 answers to the
// rights of 209.
constexpr std::array kValuations{
    Valuation{209, "R0209", RunStockValuationRate2},     Valuation{263, "R0263", RunStockValuationRate1},
    Valuation{264, "R0264", RunStockValuationRate2},     Valuation{265, "R0265", RunStockValuationRate3},
    Valuation{266, "R0266", RunStockValuationLot},       Valuation{295, "R0209", RunStockValuationAddDetail},
};

}  // namespace

void AddStockAtCostNotes(ReportCriteria& c, std::vector<FormulaSlot>& formulas, const std::string& day,
                         const std::optional<std::string>& classPath) {
    const std::optional<Date> on = ParseDate(day, "yyyy,MM,dd");
    if (!on) return;
    Connection& db = CompanyDbOf(c.Context());
    std::vector<std::string> notes;
    for (std::string note : {InTransitNote(db, on, classPath), NoCostNote(db, on, classPath)})
        if (!note.empty()) notes.push_back(std::move(note));
    if (!notes.empty()) AddLedgerNote(formulas, notes);
}

void RegisterStockValuation(ReportSteps& steps) {
    for (const Valuation& v : kValuations)
        steps.Register(v.no, {"Stock Valuation - Report",
                              [code = v.programCode](ReportCriteria& c) { SetUpStockValuation(c, code); }, v.run});
}

}  // namespace veltrano
