// The item-wise registers: the quotation register (280), grouped by the
// party, salesperson, broker or agent of each quotation, and the registers
// with item detail of the sales invoices (281), purchase bills (282), stock
// receipts (283) and despatches (284), each narrowed by an account, a
// party, a godown or an item. On a receipt the godown is the consignee and
// the supplier the consignor; on a despatch the other way round, so one
// table of clause heads per register serves both.
#include <array>

#include "app/core/ZRGBL_Fillers.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/TradingReports.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

// Shared by the set-up steps here; the run steps later read the range back through GetDateRange.
void SetUpRegisterDates(ReportCriteria& c) {
    c.fradate.visible = true;
    c.ChooseDateOption(0);
}

// The run steps read this list back by position, not by text, so the order of the entries passed
// in is part of each register's selection logic. The first entry is chosen from the start.
void ShowSelectType(ReportCriteria& c, std::string_view caption, std::initializer_list<const char*> entries) {
    c.lblSelDateType.text = std::string(caption);
    c.lblSelDateType.visible = true;
    ShowList(c, c.cmbDateCriteria, entries, 0);
}

void SetUpQuotationRegister(ReportCriteria& c) {
    SetUpRegisterDates(c);
    c.lblCmb2.text = "Party Type";
    c.lblCmb2.visible = true;
    // The order must match the rows of kRoles in RunQuotationRegister.
    ShowList(c, c.cmbOpt2, {"Party", "SalesMan", "Broker", "Agent"}, 0);
    // The first four positions are compared as numbers with Quotation.Status, so Lost selects
    // status 2. [All] has to stay last, at position 4, where no status clause is added.
    ShowSelectType(c, "Status", {"Open", "Awarded", "Lost", "Terminated", "[All]"});
    c.panaccount.visible = true;
    c.lblAccount.text = "Party";
    SetWidth(c, true);
}

// The date range comes first and is always present, so each optional clause that follows starts
// with its own And. Both ends of the range are included.
bool RunQuotationRegister(ReportCriteria& c) {
    std::string from, to;
    c.GetDateRange(from, to);
    std::string selection = "{Quotation.QuotationDate} >= " + FormulaDateText(from) +
                            " and {Quotation.QuotationDate} <= " + FormulaDateText(to);
    std::string criteria = RangeLiteral(from, to);
    struct Role {
        const char* group;
        const char* head;
        const char* phrase;
    };
    // One row per Party Type entry, in list order. With Broker chosen (position 2) the report gets
    // SuperGroupId 'BR', a typed code is compared with BrokerMaster.PartyCode, and the criteria
    // gain "; Broker-wise". The group values carry their own quotes because they are passed on as
    // formula text.
    static constexpr Role kRoles[] = {{"'NA'", " And {PartyMaster.PartyCode}=", ""},
                                      {"'SM'", " And {SalesManMaster.PartyCode}=", "; Salesperson-wise"},
                                      {"'BR'", " And {BrokerMaster.PartyCode}=", "; Broker-wise"},
                                      {"'AG'", " And {AgentMaster.PartyCode}=", "; Agent-wise"}};
    const int i = c.cmbOpt2.list.selected;
    // With no Party Type chosen the register still groups as for Party, but a typed code is then
    // ignored, since the role decides which column it is compared with.
    std::string group = "'NA'";
    if (i >= 0 && i < 4) {
        const Role& r = kRoles[i];
        group = r.group;
        if (!c.txtaccount.text.empty()) selection += CodeClause(r.head, c.txtaccount.text);
        if (*r.phrase) AppendCriteriaPhrase(criteria, r.phrase);
    }
    const int status = c.cmbDateCriteria.list.selected;
    // Both [All] (4) and no choice (-1) fall outside the range and leave quotations of every
    // status in.
    if (status >= 0 && status < 4) selection += " And {Quotation.Status}=" + std::to_string(status);
    return OutputTradingRun(c, "QuotationRegister.rpt", 6, selection,
                            TradingFormulas(c, "Quotation Register", {{"criteria", criteria}, {"SuperGroupId", group}}));
}

// One row describes one register, so a pair of registers can share its set-up and run steps.
struct Register {
    int no;
    std::string_view caption, title, file;
    int tables;
    // Among the goods registers true marks the inward one.
    bool purchases;
};

constexpr std::array kBills{
    Register{281, "Sales Register (ItemWise) - Report", "Sales Register with Item Detail ",
             "SalesRegisterwithItemDetail.rpt", 6, false},
    Register{282, "Purchase Register-ItemWise - Report", "Purchase Register with Item Detail ",
             "PurchRegisterWithItemDetail.rpt", 6, true},
};

void SetUpBillRegister(ReportCriteria& c, const Register& r) {
    SetUpRegisterDates(c);
    ShowAccountCombo(c, r.purchases ? "Purchase Account" : "Sale Account", r.purchases);
    ShowSelectType(c, "Select Type", {"Account", "Item"});
    c.panaccount.visible = true;
    SetWidth(c, true);
}

// The optional clauses are put in front and each ends in AND, which works only because the
// document type and date conditions always follow. The sales and purchase registers differ in
// table, account column and excluded document types.
bool RunBillRegister(ReportCriteria& c, const Register& r) {
    // Left open after the dot; each use adds the column name and the closing brace, as in
    // {InvoiceHeader.PartyCode}.
    const std::string table = r.purchases ? "{PurchaseHeader." : "{InvoiceHeader.";
    const bool account = !AllAccounts(c.cmbOpt2);
    const std::string entry = c.cmbOpt2.Text();
    const int type = c.cmbDateCriteria.list.selected;
    // The same flag governs the selection and the criteria line, so the printed criteria name a
    // party or item only when the rows were narrowed by it. A code typed while no type is chosen
    // is ignored.
    const bool code = !c.txtaccount.text.empty() && (type == 0 || type == 1);
    std::string selection;
    if (account)
        selection += CodeClause(table + (r.purchases ? "PurchaseAccount} = " : "SalesAccount} = "),
                                AccountCodeOfEntry(entry)) + " AND ";
    // The entry shown as Account (0) compares the party of the bill; the purchase or sale account
    // is narrowed separately above.
    if (code)
        selection += CodeClause(type == 0 ? table + "PartyCode} = " : std::string("{StockItem.ItemCode} = "),
                                c.txtaccount.text) + " AND ";
    std::string from, to;
    c.GetDateRange(from, to);
    if (r.purchases)
        selection +=
            " ({PurchaseHeader.InvoiceType}<> '22' And {PurchaseHeader.InvoiceType}<> '23') And "
            "{PurchaseHeader.InvoiceDate} >= " +
            FormulaDateText(from) + " and {PurchaseHeader.InvoiceDate} <= " + FormulaDateText(to);
    else  // a sales return stands among the invoices negative; only a document of nothing is left out
        selection +=
            " ({InvoiceHeader.InvoiceType}<> '45' And {InvoiceHeader.InvoiceType}<> '46') And "
            "{InvoiceHeader.InvoiceDate} >= " +
            FormulaDateText(from) + " and {InvoiceHeader.InvoiceDate} <= " + FormulaDateText(to) +
            " AND {InvoiceHeader.Total} <> 0 ";
    std::string criteria = RangeLiteral(from, to, "From  ", " To ");
    if (account) AppendCriteria(criteria, r.purchases ? "Purchase A/c" : "Sales A/c", AccountEntryName(entry));
    if (code) AppendCriteria(criteria, type == 0 ? "Party" : "Item", c.txtaccountname.text);
    return OutputTradingRun(c, r.file, r.tables, selection,
                            TradingFormulas(c, r.title, {{"criteria", criteria}}));
}

constexpr std::array kGoods{
    Register{283, "Goods Inward (ItemWise) - Report", "Goods Inward Register with Item Detail ",
             "GoodsInwardRegister.rpt", 8, true},
    Register{284, "Goods Outward(ItemWise) - Report", "Goods Outward Register with Item Detail ",
             "GoodsOutwardRegister.rpt", 7, false},
};

// Position 0 is the other party, 1 the godown and 2 the item; RunGoodsRegister indexes its clause
// heads and labels by these positions.
void SetUpGoodsRegister(ReportCriteria& c, const Register& r) {
    SetUpRegisterDates(c);
    // The outward register's party is the consignee the despatch goes to.
    ShowSelectType(c, "Select Type", {r.purchases ? "Consignor" : "Consignee", "Godown", "Item"});
    c.panaccount.visible = true;
    c.lblAccount.text = "Account";
    SetWidth(c, true);
}

bool RunGoodsRegister(ReportCriteria& c, const Register& r) {
    const bool inward = r.purchases;
    const int type = c.cmbDateCriteria.list.selected;
    static constexpr const char* kLabels[] = {"Party", "Godown", "Item"};
    // Receipt and despatch swap the first two heads. Godown (1) on a despatch gives
    // {Stock.Consignor}, on a receipt {Stock.Consignee}.
    const char* heads[] = {inward ? "{Stock.Consignor} = " : "{Stock.Consignee} = ",
                           inward ? "{Stock.Consignee} = " : "{Stock.Consignor} = ", "{StockItem.ItemCode} = "};
    // The range test also guards the indexing of heads and kLabels below, as the selected position
    // may be -1.
    const bool code = !c.txtaccount.text.empty() && type >= 0 && type < 3;
    std::string selection;
    if (code) selection = CodeClause(heads[type], c.txtaccount.text) + " AND ";
    std::string from, to;
    c.GetDateRange(from, to);
    // Only the first character of DocType is compared, so every type beginning with 1 counts as
    // inward and every type beginning with 3 as outward. This condition is always present, which
    // lets the optional clause before it end in AND.
    selection += std::string(" ({Stock.DocType}[1 to 1]= '") + (inward ? "1" : "3") +
                 "') And {Stock.DocDate} >= " + FormulaDateText(from) +
                 " and {Stock.DocDate} <= " + FormulaDateText(to);
    std::string criteria = RangeLiteral(from, to, "From  ", " To ");
    if (code) AppendCriteria(criteria, kLabels[type], c.txtaccountname.text);
    return OutputTradingRun(c, r.file, r.tables, selection,
                            TradingFormulas(c, r.title, {{"criteria", criteria}}));
}

}  // namespace

void RegisterItemRegisters(ReportSteps& steps) {
    steps.Register(280, {"Quotation Register - Report", SetUpQuotationRegister, RunQuotationRegister});
    // The lambdas keep a reference to the array element and run long after this loop. That holds
    // because the arrays have static storage and r is itself a reference; a loop variable taken by
    // value would leave them dangling.
    for (const Register& r : kBills)
        steps.Register(r.no, {std::string(r.caption), [&r](ReportCriteria& c) { SetUpBillRegister(c, r); },
                              [&r](ReportCriteria& c) { return RunBillRegister(c, r); }});
    for (const Register& r : kGoods)
        steps.Register(r.no, {std::string(r.caption), [&r](ReportCriteria& c) { SetUpGoodsRegister(c, r); },
                              [&r](ReportCriteria& c) { return RunGoodsRegister(c, r); }});
}

}  // namespace veltrano
