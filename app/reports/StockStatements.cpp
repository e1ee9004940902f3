// The stock statements: quantities only (201), quantities and values at
// three rate types (211, 288, 289: one step, the rate type its only
// difference) and quantities and values by sales tax head (232). Only the
// valued statement selects receipts, and then only by their date against
// the To date: the From date reaches the file as a formula, since the
// opening stock needs every earlier receipt. The statements at cost name
// below their totals the goods in transit they count (in the godown that
// sent them) and what they hold at no cost, as the valuation does.
#include <array>

#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/StockReports.h"
#include "app/reports/TradingReports.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

void SetUpStatement(ReportCriteria& c, bool wide) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    c.chkColorScheme.visible = false;
    SetWidth(c, wide);
}

bool RunStockStatementQty(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "StockStmtQty.rpt";
    run.tables = 4;
    run.formulas = {{"header", 0, HeaderValue(c.Context())}, {"title", 1, FormulaString("Stock Statement (Qty Only)")},
                    {"printdate", 2, PrintDateValue(c)},     {"Criteria", 3, RangeLiteral(from, to)},
                    {"FromDate", 4, FormulaDateText(from)},  {"ToDate", 5, FormulaDateText(to)}};
    return OutputAccountsRun(c, run);
}

// 211, 288 and 289: the rate type is the one thing that differs.
bool RunStockStatementValue(ReportCriteria& c, char rateType) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "StockStmtQtyValue.rpt";
    run.tables = 11;
    run.selection = "{Stock.DocType} Like '1*' AND {Stock.DocDate} <= {@UptoDate}";
    run.formulas = {{"title", 0, FormulaString("Stock Statement (Qty & Value)")},
                    {"header", 1, HeaderValue(c.Context()), "Header"},
                    {"printdate", 2, PrintDateValue(c)},
                    {"criteria", 3, RangeLiteral(from, to, "From  ", " To ")},
                    {"FromDate", 4, FormulaDateText(from)},
                    {"UpToDate", 5, FormulaDateText(to), "UptoDate", " "},
                    {"RateType", 6, std::string(1, rateType)}};
    if (rateType == '1') AddStockAtCostNotes(c, run.formulas, to);
    return OutputAccountsRun(c, run);
}

bool RunSalesTaxStockStatement(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    AccountsRun run;
    run.file = "StockStmtSalesTaxQtyValue.rpt";
    run.tables = 11;
    run.formulas = {{"title", 0, FormulaString("Sales Tax-wise Stock Statement (Qty & Value)")},
                    {"header", 1, HeaderValue(c.Context())},
                    {"printdate", 2, PrintDateValue(c)},
                    {"criteria", 3, RangeLiteral(from, to)},
                    {"fromDate", 4, FormulaDateText(from)},
                    {"UpToDate", 5, FormulaDateText(to)}};
    AddStockAtCostNotes(c, run.formulas, to);
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterStockStatements(ReportSteps& steps) {
    steps.Register(201, {"Stock Statement (Qty Only) -  Report", [](ReportCriteria& c) { SetUpStatement(c, false); },
                         RunStockStatementQty});
    for (const auto& [no, rateType] : std::array{std::pair{211, '1'}, std::pair{288, '2'}, std::pair{289, '3'}})
        steps.Register(no, {"Stock Statement (Qty & Value) - Report", [](ReportCriteria& c) { SetUpStatement(c, true); },
                            [rateType](ReportCriteria& c) { return RunStockStatementValue(c, rateType); }});
    steps.Register(232, {"Sales Tax-wise Stock Statement (Qty & Value) - Report",
                         [](ReportCriteria& c) { SetUpStatement(c, true); }, RunSalesTaxStockStatement});
}

}  // namespace veltrano
