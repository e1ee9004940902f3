// The stock movement and document reports: the stock book with its running
// balance (215), the disposal of receipts (216) and of lots (225), the
// stock in hand per godown (217), per manufacturer's document (221), per
// lot (222) and per receipt (223), and the DO register of despatches (224).
// The steps only narrow which documents, godowns, items or lots reach the
// files; every balance is worked out in the files over the stock views. A
// report "As on" a day shows the Upto box, offering the working day, hands
// the files that day (AsOnDate), and they count the documents dated up to
// it alone.
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/TradingReports.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

// A code box with the words the screen's messages use for it.
void ShowCodeBox(ReportCriteria& c, std::string_view word) {
    c.panaccount.visible = true;
    c.lblAccount.text = std::string(word);
    c.mCodeCaption = std::string(word);
}

// The Upto box of a report of the stock as it stood on a day; the screen
// offers the working day.
void ShowAsOnDay(ReportCriteria& c) { c.fraUpto.visible = c.lblUptoDate.visible = true; }

void ShowYear(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
}

// header, title, printdate and criteria (`criteriaName`) at slots 0 to 3.
AccountsRun MovementRun(const ReportCriteria& c, std::string_view file, int tables, std::string_view title,
                        std::string criteria, std::string_view criteriaName = "criteria") {
    AccountsRun run;
    run.file = std::string(file);
    run.tables = tables;
    run.formulas = StandardFormulas(c, title, std::move(criteria), 1, 0, 2, 3, "header");
    run.formulas.back().name = std::string(criteriaName);
    return run;
}

void SetUpStockBook(ReportCriteria& c) {
    ShowYear(c);
    c.lblcmb.text = "Filter Type";
    c.lblcmb.visible = true;
    // Wildcard raises the screen's filter click, which shows the pattern box.
    ShowList(c, c.cmbTaxCode, {"Full Code", "Wildcard"}, 1);
    SetWidth(c, false);
}

bool RunStockBook(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    // Every document up to the To day: the file opens each item at FromDate.
    std::string selection = "{Stock.DocDate} <= {@ToDate}";
    if (c.cmbTaxCode.list.selected == 0) {
        if (!c.txtaccount.text.empty()) selection += CodeClause(" AND {StockItem.ItemCode} = ", c.txtaccount.text);
    } else if (!c.txtTitle.text.empty()) {
        selection += CodeClause(" AND {StockItem.ItemCode} Like ", c.txtTitle.text);
    }
    AccountsRun run = MovementRun(c, "StockBook.rpt", 7, "Stock Book", "");
    run.formulas.back().value = RangeLiteral(from, to);
    run.formulas.push_back({"FromDate", 4, FormulaDateText(from)});
    run.formulas.push_back({"ToDate", 5, FormulaDateText(to)});
    run.selection = std::move(selection);
    return OutputAccountsRun(c, run);
}

void SetUpDocumentDisposal(ReportCriteria& c) {
    ShowCodeBox(c, "Challan No.");
    SetWidth(c, false);
}

bool RunDocumentDisposal(ReportCriteria& c) {
    const std::string& no = c.txtaccount.text;
    // The file lists receipts only, so a despatch of the same number never shows.
    AccountsRun run = MovementRun(c, "DocDisposal.rpt", 10, "Document Disposal",
                                  no.empty() ? "All Stock Receipts" : "Stock Receipt No. " + no);
    run.selection = no.empty() ? "{Stock.DocType} Like '1*'" : CodeClause("{Stock.DocNo} = ", no);
    return OutputAccountsRun(c, run);
}

void SetUpGodownBox(ReportCriteria& c) {
    ShowAsOnDay(c);
    ShowCodeBox(c, "Godown");
    SetWidth(c, false);
}

bool RunGodownStockQty(ReportCriteria& c) {
    AccountsRun run = MovementRun(c, "StockGodownQty.rpt", 6, "Godown-wise Stock Quantity", AsOnText(c),
                                  "Criteria");
    // The receipts up to the day the heading names; the file counts only the
    // draws of despatches dated up to it.
    run.formulas.push_back(AsOnDateFormula(c, 4));
    run.selection = "{Stock.DocType} Like '1*' AND {PartyMaster.PartyType} = 'GD' AND {Stock.DocDate} <= {@AsOnDate}";
    if (!c.txtaccount.text.empty()) run.selection += CodeClause(" AND {Stock.Consignee} = ", c.txtaccount.text);
    return OutputAccountsRun(c, run);
}

bool RunLotStockQty(ReportCriteria& c) {
    std::string criteria = AsOnText(c);
    std::string selection;
    if (!c.txtaccount.text.empty()) {
        criteria += " for Godown: " + c.txtaccountname.text;
        selection = CodeClause("{OverallStockLot.Consignee} = ", c.txtaccount.text);
    }
    AccountsRun run = MovementRun(c, "StockLotQty.rpt", 6, "Lot-wise Stock Quantity", std::move(criteria));
    run.formulas.push_back(AsOnDateFormula(c, 4));
    run.selection = std::move(selection);
    return OutputAccountsRun(c, run);
}

// 221 and 223 keep the files' own selection.
bool RunFileSelected(ReportCriteria& c, std::string_view file, std::string_view title) {
    AccountsRun run = MovementRun(c, file, 6, title, AsOnText(c));
    run.formulas.push_back(AsOnDateFormula(c, 4));
    return OutputAccountsRun(c, run);
}

void SetUpDORegister(ReportCriteria& c) {
    ShowYear(c);
    ShowCodeBox(c, "Godown");
    SetWidth(c, false);
}

bool RunDORegister(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    std::string selection = "{Stock.DocType} Like '3*' AND ";
    if (!c.txtaccount.text.empty()) selection += CodeClause("{Stock.Consignor} = ", c.txtaccount.text) + " AND ";
    selection +=
        " {StockOutward.DODate}>=" + FormulaDateText(from) + " AND {StockOutward.DODate}<=" + FormulaDateText(to) + " ";
    AccountsRun run = MovementRun(c, "DORegister.rpt", 7, "DO Register", "");
    run.formulas.back().value = RangeLiteral(from, to, "From ", " to ");
    run.selection = std::move(selection);
    return OutputAccountsRun(c, run);
}

void SetUpLotDisposal(ReportCriteria& c) {
    ShowAsOnDay(c);
    ShowCodeBox(c, "Lot No.");
    c.lblcmb.text = "Select Basis";
    c.lblcmb.visible = true;
    ShowList(c, c.cmbTaxCode, {"Lot & Item", "Lot", "Item"}, 0);
}

bool RunLotDisposal(ReportCriteria& c) {
    // The lot lookup leaves the lot in the code box and its item in the name box.
    const std::string& lot = c.txtaccount.text;
    const std::string& item = c.txtaccountname.text;
    std::string selection;
    if (!lot.empty()) {
        switch (c.cmbTaxCode.list.selected) {
            case 0:
                selection = CodeClause("{StockItemLot.LotNo} = ", lot) + CodeClause(" AND {StockItem.ItemCode} = ", item);
                break;
            case 1: selection = CodeClause("{StockItemLot.LotNo} = ", lot); break;
            case 2: selection = CodeClause("{StockItem.ItemCode} = ", item); break;
            default: break;
        }
    }
    AccountsRun run = MovementRun(c, "LotDisposal.rpt", 12, "Lot-wise Disposal", AsOnText(c));
    run.formulas.push_back(AsOnDateFormula(c, 4));
    run.selection = std::move(selection);
    return OutputAccountsRun(c, run);
}

}  // namespace

void RegisterStockMovement(ReportSteps& steps) {
    auto asOnDay = [](ReportCriteria& c) {
        ShowAsOnDay(c);
        SetWidth(c, false);
    };
    steps.Register(215, {"Stock Book - Report", SetUpStockBook, RunStockBook});
    steps.Register(216, {"Document Disposal - Report", SetUpDocumentDisposal, RunDocumentDisposal});
    steps.Register(217, {"Godown-wise Stock Qty - Report", SetUpGodownBox, RunGodownStockQty});
    steps.Register(221, {"Gatepass-wise Stock - Report", asOnDay,
                         [](ReportCriteria& c) { return RunFileSelected(c, "StockGPQty.rpt", "Gatepass-wise Stock"); }});
    steps.Register(222, {"Lot-wise Stock Qty - Report", SetUpGodownBox, RunLotStockQty});
    steps.Register(223, {"Document-wise Stock - Report", asOnDay,
                         [](ReportCriteria& c) { return RunFileSelected(c, "StockDocQty.rpt", "Document-wise Stock"); }});
    steps.Register(224, {"DO Register - Report", SetUpDORegister, RunDORegister});
    steps.Register(225, {"Lot-wise Disposal - Report", SetUpLotDisposal, RunLotDisposal});
}

}  // namespace veltrano
