// The management summaries: the class-wise sales turnover (1001), sales and
// purchases party by party with their items and item by item with their
// parties (1002 to 1005), and sales and purchases party by party, optionally
// classified by group, salesperson or broker (1006, 1007).
//
// 1002 to 1005 hand the range to the file as FromDate and ToDate and select
// against those formulas; the file's date comparison counts the To day whole
// as it does for a literal date.
#include <array>

#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/TradingReports.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

// Common first step of the three set-ups here. Each run begins with GetDateRange, so a set-up that
// skipped this would leave the user no date range to choose.
void SetUpDated(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
}

void SetUpClasswiseSalesTurnover(ReportCriteria& c) {
    SetUpDated(c);
    c.panaccount.visible = true;
    c.lblAccount.text = "Account";
    SetWidth(c, false);
}

// The selection is built front to back: an optional account condition that brings its own trailing
// " AND ", then the two date bounds. With the account box empty the text starts directly at the
// date condition, so no joining word is left dangling.
bool RunClasswiseSalesTurnover(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    std::string selection;
    if (!c.txtaccount.text.empty())
        selection = CodeClause("{InvoiceHeader.SalesAccount} = ", c.txtaccount.text) + " AND ";
    selection += "{invoiceheader.invoicedate} >= " + FormulaDateText(from) +
                 " and {invoiceheader.invoicedate} <= " + FormulaDateText(to);
    // The printed criteria carry the account's name, while the selection above compares its code.
    // Both depend on the same test of the code box, so the heading names an account just when the
    // rows are limited to one.
    std::string criteria = RangeLiteral(from, to, "From ", " To ");
    if (!c.txtaccount.text.empty()) AppendCriteria(criteria, "Sales A/c", c.txtaccountname.text);
    return OutputTradingRun(c, "SalesQtyAndValueSummary.rpt", 7, selection,
                            TradingFormulas(c, "Class-wise Sales Turnover", {{"criteria", criteria}}));
}

// One row per report from 1002 to 1005. `word` labels the code box and `byItem` decides which
// field the code is compared with, so the two must agree: "Item" goes with true, "Party" with
// false.
struct Summary {
    int no;
    std::string_view caption, title, file, word;  // word: the code box's subject
    bool purchases, byItem;
};

constexpr std::array kSummaries{
    Summary{1002, "Party-wise Item-wise Sales - Report", "Party-wise Item-wise Sales", "PartywiseItemwiseSales.rpt",
            "Party", false, false},
    Summary{1003, "Item-wise Party-wise Sales - Report", "Item-wise Party-wise Sales", "ItemwisePartywiseSales.rpt",
            "Item", false, true},
    Summary{1004, "Party-wise Item-wise Purchase - Report", "Party-wise Item-wise Purchase",
            "PartywiseItemwisePurchase.rpt", "Party", true, false},
    Summary{1005, "Item-wise Party-wise Purchase - Report", "Item-wise Party-wise Purchase",
            "ItemwisePartywisePurchase.rpt", "Item", true, true},
};

void SetUpSummary(ReportCriteria& c, const Summary& s) {
    SetUpDated(c);
    c.panaccount.visible = true;
    c.lblAccount.text = std::string(s.word);
    c.mCodeCaption = std::string(s.word);
}

// The date condition comes first here, so the optional code clause opens with " AND " instead of
// ending with it. For 1005 with a code entered, the purchase date is tested and the code is
// matched against {ItemMaster.ItemCode}; for 1002 it is the invoice date and
// {AccountMaster.AccountCode}.
bool RunSummary(ReportCriteria& c, const Summary& s) {
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string date = s.purchases ? "{PurchaseHeader.PNumberDate}" : "{InvoiceHeader.InvoiceDate}";
    // The names after @ must match the FromDate and ToDate formulas passed below.
    std::string selection = date + " >= {@FromDate} AND " + date + " <= {@ToDate}";
    if (!c.txtaccount.text.empty())
        selection += CodeClause(s.byItem ? " AND {ItemMaster.ItemCode} = " : " AND {AccountMaster.AccountCode} = ",
                                c.txtaccount.text);
    return OutputTradingRun(c, s.file, 5, selection,
                            TradingFormulas(c, s.title,
                                            {{"criteria", RangeLiteral(from, to, "From ", " To ")},
                                             {"FromDate", FormulaDateText(from)},
                                             {"ToDate", FormulaDateText(to)}}));
}

struct PartyWise {
    int no;
    std::string_view caption, title, file;
    int tables;
    bool purchases;
};

constexpr std::array kPartyWise{
    PartyWise{1006, "Party-wise Sales - Report", "Party-wise Sales", "PartywiseSales.rpt", 6, false},
    PartyWise{1007, "Party-wise Purchase - Report", "Party-wise Purchase", "PartywisePurchase.rpt", 5, true},
};

void SetUpPartyWise(ReportCriteria& c, const PartyWise& p) {
    SetUpDated(c);
    c.lblcmb.text = "Classification";
    c.lblcmb.visible = true;
    // The order of these entries is the index into kClasses in RunPartyWise. The purchase list is
    // the first two entries of the sales list, so one table serves both; a new entry must keep the
    // positions in step.
    if (p.purchases) ShowList(c, c.cmbTaxCode, {"Overall", "Group-wise"}, 0);
    else ShowList(c, c.cmbTaxCode, {"Overall", "Group-wise", "Salesperson-wise", "Broker-wise"}, 0);
    c.chkDescReqd.visible = true;
    SetWidth(c, false);
}

bool RunPartyWise(ReportCriteria& c, const PartyWise& p) {
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string date = p.purchases ? "{PurchaseHeader.PNumberDate}" : "{invoiceheader.invoicedate}";
    std::string criteria = RangeLiteral(from, to);
    // `group` is formula text and so carries its own quotes; `phrase` is plain wording added to
    // the criteria, empty for the overall report.
    struct Class {
        const char* group;
        const char* phrase;
    };
    static constexpr Class kClasses[] = {
        {"'NA'", ""}, {"'GRP'", "; Group-wise"}, {"'SM'", "; Salesperson-wise"}, {"'BR'", "; Broker-wise"}};
    // An index the report does not offer falls back to the overall row, which also keeps the array
    // access in range. On 1006, 3 gives 'BR'; on 1007, 2 or 3 gives 'NA', as does -1 on either.
    const int i = c.cmbTaxCode.list.selected;
    const Class chosen = (i == 1 || (!p.purchases && (i == 2 || i == 3))) ? kClasses[i] : kClasses[0];
    if (*chosen.phrase) AppendCriteriaPhrase(criteria, chosen.phrase);
    return OutputTradingRun(c, p.file, p.tables,
                            date + " >= " + FormulaDateText(from) + " and " + date + " <= " + FormulaDateText(to),
                            TradingFormulas(c, p.title,
                                            {{"criteria", criteria},
                                             {"SuperGroupId", chosen.group},
                                             {"DescRequired", c.chkDescReqd.checked ? "True" : "False"}}));
}

}  // namespace

// The lambdas hold references to table rows, not copies. That works because kSummaries and
// kPartyWise have static storage and outlive the registered steps; a table local to this function
// would leave them dangling.
void RegisterManagementSummaries(ReportSteps& steps) {
    steps.Register(1001, {"Class-wise Sales Turnover - Report", SetUpClasswiseSalesTurnover, RunClasswiseSalesTurnover});
    for (const Summary& s : kSummaries)
        steps.Register(s.no, {std::string(s.caption), [&s](ReportCriteria& c) { SetUpSummary(c, s); },
                              [&s](ReportCriteria& c) { return RunSummary(c, s); }});
    for (const PartyWise& p : kPartyWise)
        steps.Register(p.no, {std::string(p.caption), [&p](ReportCriteria& c) { SetUpPartyWise(c, p); },
                              [&p](ReportCriteria& c) { return RunPartyWise(c, p); }});
}

}  // namespace veltrano
