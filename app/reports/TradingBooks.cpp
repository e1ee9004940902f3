// The sales books (101 the book, 255 its summary, 256 the cancelled
// invoices, 111 with the tax summary, 139 column-wise), the purchase books
// (102, 260 its summary, 112 with the tax summary, 140 column-wise) and the
// brokerage statement (208). The books' files read the tax-summary views,
// where each side's returns stand, negative, among its documents (a sales
// return is kept among the purchase bills, a purchase return among the
// invoices); the column-wise books name the views in their clauses, the
// others the header the views stand in for.
// A book differs from its siblings only by its row of kSalesBooks or
// kPurchaseBooks; one set-up and one run serve each side.
//
// The purchase books date a bill by the supplier's invoice or by our own
// voucher: the choice reaches the file as SelectDate and the file's PDate
// follows it, so the selection itself is the same for both. The books show
// what each document put on its own account and say below their totals what
// those accounts took in the ledger beside them (LedgerNotes.h).
#include <array>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/LedgerNotes.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/TradingReports.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct Book {
    int no;
    std::string_view caption, file, title;
    int tables;
    // IsSummary as the file takes it; empty for the books without one.
    std::string_view isSummary;
    // The fixed clause before the date range, and what follows the range.
    std::string_view head, tail;
    // The table the account and party clauses name; the side's header when
    // empty. The sales books also name the field their range compares.
    std::string_view table = "";
    std::string_view salesDate = "{invoiceheader.invoicedate}";
};

constexpr std::string_view kWithoutReturns = "{invoiceheader.invoicetype} <> '47' and ";
constexpr std::string_view kWithoutSalesReturnBills = "{purchaseheader.InvoiceType} <> '25' and ";

constexpr std::array kSalesBooks{
    Book{101, "Sales Book - Report", "salebook.rpt", "Sales Book", 2, "False ", kWithoutReturns, ""},
    Book{255, "Sales Book Summary - Report", "salebook.rpt", "Sales Summary", 2, "True ", kWithoutReturns, ""},
    Book{256, "Sales Book Cancelled Invoice - Reports", "salebook.rpt", "Sales Book", 2, "False ", kWithoutReturns,
         " AND {InvoiceHeader.Total} = 0 "},
    Book{111, "Sales Book With Tax Summary - Report", "salesmry.rpt", "Sales Tax Summary", 2, "", "", ""},
    Book{139, "Sales Book Columnwise - Report", "SalesTaxColumnWise.rpt", "Sales Tax Columnwise", 1, "", "", "",
         "SalesTaxSummary", "{SalesTaxSummary.vdate}"},
};

constexpr std::array kPurchaseBooks{
    Book{102, "Purchase Book - Report", "PurcBook.rpt", "Purchase Book", 2, "False", kWithoutSalesReturnBills, ""},
    Book{260, "Purchase Book Summary - Report", "PurcBook.rpt", "Purchase Book", 2, "True", kWithoutSalesReturnBills,
         ""},
    Book{112, "Purchase Book TAX Summary - Report", "Purcsmry.rpt", "Purchase Tax Summary", 2, "",
         kWithoutSalesReturnBills, ""},
    Book{140, "Purchase Book - ColumnWise Report", "PurchaseTaxColumnWise.rpt", "Purchase Tax Columnwise", 1, "", "",
         "", "PurchaseTaxSummary"},
};

void SetUpBook(ReportCriteria& c, bool purchases) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    ShowAccountCombo(c, purchases ? "Purchase Account" : "Sales Account", purchases);
    if (purchases) {
        c.lblSelDateType.text = "Select DateType";
        c.lblSelDateType.visible = true;
        ShowList(c, c.cmbDateCriteria, {"Invoice Date", "Voucher Date"}, 0);
    }
    c.panaccount.visible = true;
    c.lblAccount.text = "Account";
    // The purchase books keep the screen's own word for the box.
    if (!purchases) c.mCodeCaption = "Account";
    SetWidth(c, true);
}

bool RunBook(ReportCriteria& c, const Book& b, bool purchases) {
    const std::string table =
        "{" + std::string(!b.table.empty() ? b.table : purchases ? "PurchaseHeader" : "InvoiceHeader") + ".";
    std::string selection;
    const bool account = !AllAccounts(c.cmbOpt2);
    const std::string entry = c.cmbOpt2.Text();
    if (account)
        selection += CodeClause(table + (purchases ? "PurchaseAccount} = " : "SalesAccount} = "),
                                AccountCodeOfEntry(entry)) + " AND ";
    if (!c.txtaccount.text.empty()) selection += CodeClause(table + "PartyCode} = ", c.txtaccount.text) + " AND ";
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string date = purchases ? "{@PDate}" : std::string(b.salesDate);
    selection += std::string(b.head) + date + " >= " + FormulaDateText(from) + " and " + date +
                 " <= " + FormulaDateText(to) + std::string(b.tail);

    std::string criteria = RangeLiteral(from, to, "From  ", purchases ? " To " : " To  ");
    if (account) AppendCriteria(criteria, purchases ? "Purchase A/c" : "Sales A/c", AccountEntryName(entry));
    if (!c.txtaccount.text.empty()) AppendCriteria(criteria, "Party", c.txtaccountname.text);

    std::vector<std::pair<std::string, std::string>> own;
    if (purchases) {
        own.emplace_back("SelectDate", c.cmbDateCriteria.list.selected == 1 ? "'VoucherDate'" : "'InvoiceDate'");
        own.emplace_back("criteria", criteria);
        if (!b.isSummary.empty()) own.emplace_back("IsSummary", std::string(b.isSummary));
    } else {
        if (!b.isSummary.empty()) own.emplace_back("IsSummary", std::string(b.isSummary));
        own.emplace_back("criteria", criteria);
    }
    std::vector<FormulaSlot> formulas = TradingFormulas(c, b.title, std::move(own));
    // The books proper say below their totals what their accounts took in
    // the ledger beside them; the cancelled invoices list no account's
    // figures, and the sales tax summaries speak for the tax accounts.
    if (b.no == 101 || b.no == 255 || b.no == 102 || b.no == 260) {
        BookNoteCriteria n;
        n.purchases = purchases;
        n.from = from;
        n.to = to;
        if (account) n.account = AccountCodeOfEntry(entry);
        n.partyChosen = !c.txtaccount.text.empty();
        n.voucherDate = purchases && c.cmbDateCriteria.list.selected == 1;
        AddLedgerNote(formulas, BookLedgerNote(CompanyDbOf(c.Context()), n));
    }
    // The tax summaries and the column-wise books of every account and
    // party list the tax of every invoice (bill) of the period, as the VAT
    // detail does, and say the same of the tax accounts; one account's or
    // party's documents say nothing of them.
    if ((b.no == 111 || b.no == 139 || b.no == 112 || b.no == 140) && !account && c.txtaccount.text.empty()) {
        TaxNoteCriteria n{from, to, std::nullopt, false};
        n.purchases = purchases;
        n.voucherDate = purchases && c.cmbDateCriteria.list.selected == 1;
        AddLedgerNote(formulas, TaxLedgerNote(CompanyDbOf(c.Context()), n));
    }
    return OutputTradingRun(c, b.file, b.tables, selection, std::move(formulas));
}

void SetUpBrokerageStatement(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
    c.panaccount.visible = true;
    c.lblAccount.text = "Broker";
    c.mCodeCaption = "Broker";
    SetWidth(c, false);
}

// The file joins each invoice's broker among the parties of kind "BR", so
// an invoice saved without a broker (a blank code, not Null) stays out.
bool RunBrokerageStatement(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    std::string selection = c.txtaccount.text.empty()
                                ? std::string("Not IsNull({InvoiceHeader.BrokerCode}) AND ")
                                : CodeClause("{InvoiceHeader.BrokerCode} = ", c.txtaccount.text) + " AND ";
    selection += "{InvoiceHeader.InvoiceDate} >= " + FormulaDateText(from) +
                 " and {InvoiceHeader.InvoiceDate} <= " + FormulaDateText(to);
    std::vector<FormulaSlot> formulas = TradingFormulas(c, "Brokerage Statement", {{"criteria", RangeLiteral(from, to)}});
    formulas.back().viewerName = "Criteria";
    return OutputTradingRun(c, "BrokerageStmt.rpt", 3, selection, std::move(formulas));
}

}  // namespace

void RegisterTradingBooks(ReportSteps& steps) {
    for (const Book& b : kSalesBooks)
        steps.Register(b.no, {std::string(b.caption), [](ReportCriteria& c) { SetUpBook(c, false); },
                              [&b](ReportCriteria& c) { return RunBook(c, b, false); }});
    for (const Book& b : kPurchaseBooks)
        steps.Register(b.no, {std::string(b.caption), [](ReportCriteria& c) { SetUpBook(c, true); },
                              [&b](ReportCriteria& c) { return RunBook(c, b, true); }});
    steps.Register(208, {"Brokerage Statement - Report", SetUpBrokerageStatement, RunBrokerageStatement});
}

}  // namespace veltrano
