/*
 * Turns a choice from the register's report menu into a filled report request.
 * PrepareTaxFormReport takes the fixed settings of a list from SetupOf and the record filter from
 * SelectionOf, then writes both, with the titles and criteria text, into the caller's request. The
 * filter is text in the report's own formula language, so the report applies it to the bound
 * tables and no query is run here. Nothing is kept between calls apart from constant tables; the
 * amount limit is read beforehand by ThresholdFromAnswer and passed in.
 */
#include "app/tax/TaxFormReports.h"

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

struct KindInfo {
    TaxFormReportKind kind;
    const char* tag;
};
// None has no row, so looking it up falls through to the empty tag.
constexpr KindInfo kTags[] = {
    {TaxFormReportKind::PendingF, "PendingF"}, {TaxFormReportKind::PendingS, "PendingS"},
    {TaxFormReportKind::AllInvoices, "All Invoices"}, {TaxFormReportKind::Pending, "Pending"},
    {TaxFormReportKind::Receipt, "Receipt"}, {TaxFormReportKind::Reminder, "Reminder"},
};

// How each list is set up on the report control.
struct ReportSetup {
    const char* file;
    bool formGroups;    // only tax heads that name a form
    const char* title;  // slot 0: a formula of the report, or (literal) a text ending in the head's description
    // Decides how slot 0 is filled: true quotes the title as text, false hands it over as a
    // finished formula the report evaluates.
    bool literalTitle;
    const char* windowTitle;
    // Passed to BindReportControl, so it has to change together with the tables the report file
    // uses.
    int tables;
};

// The setups are function statics, so the returned reference stays valid after the call. Two lists
// share stfpensl.rpt and differ only in title, window title and record selection. The side matters
// for Receipt alone: Pending gives the purchase report even when the side says Sales, so it is the
// menu's visible flags that keep kinds and sides together.
const ReportSetup& SetupOf(TaxFormReportKind kind, TaxFormSide side) {
    static const ReportSetup pendingF{"stfpensl.rpt", true,
                                      "title='Pending Sales Tax Forms - ' & {InvoiceHeader.SalesTaxDesc}", false,
                                      "Pending Sales Tax Forms (Followup List)", 3};
    static const ReportSetup pendingS{"stfpensl4sub.rpt", true, "Pending Sales Tax Forms - ", true,
                                      "Pending Sales Tax Forms (Submission List)", 3};
    static const ReportSetup all{"stfpensl.rpt", true,
                                 "title='Sales Tax Forms Status (All Invoices) - ' & {InvoiceHeader.SalesTaxDesc}",
                                 false, "Sales Tax Forms (All Invoices)", 3};
    static const ReportSetup receipt{"stfrptsl.rpt", false, "Sales Tax Forms Received - ", true,
                                     "Received Sales Tax Forms", 3};
    static const ReportSetup reminder{"stfremsl.rpt", false, "", true, "Reminder Sales Tax Forms", 10};
    static const ReportSetup pending{"ptfpensl.rpt", false, "Pending Purchase Tax Forms - ", true,
                                     "Pending Purchase Tax Forms", 2};
    static const ReportSetup issued{"ptfrptsl.rpt", false, "Purchase Tax Forms Issued - ", true,
                                    "Received Purchase Tax Forms", 2};
    switch (kind) {
        case TaxFormReportKind::PendingF: return pendingF;
        case TaxFormReportKind::PendingS: return pendingS;
        case TaxFormReportKind::AllInvoices: return all;
        case TaxFormReportKind::Reminder: return reminder;
        case TaxFormReportKind::Pending: return pending;
        case TaxFormReportKind::Receipt: return side == TaxFormSide::Sales ? receipt : issued;
        case TaxFormReportKind::None: break;
    }
    // Reached for None or a value outside the enum. PrepareTaxFormReport calls this function
    // first, so the throw comes before the request has been touched.
    throw Error(kErrProgramFault, kUnexpectedSource, "No tax form report was chosen.");
}

SqlDate Sql(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

// "{field} >= Date(y,m,d) and {field} <= Date(y,m,d)"
std::string Range(const char* field, const Date& from, const Date& to) {
    // Both ends are included: 1 April to 31 March takes in invoices dated on either day. The field
    // is given without braces, which are added here.
    return std::string("{") + field + "} >= " + FormulaDatePlain(Sql(from)) + " and {" + field +
           "} <= " + FormulaDatePlain(Sql(to));
}

// IsNull has to be tested first, because a report formula that reads a null field before testing
// it yields no result and the record would drop out. The outer brackets keep the "or" from
// swallowing the conditions that callers join on with AND.
std::string NoForm(const char* field) {
    return std::string("(IsNull({") + field + "}) or Trim({" + field + "}) = '')";
}

// The exact opposite of NoForm, so a record falls under one of the two and never both.
std::string NamesForm(const char* field) {
    return std::string("(Not IsNull({") + field + "}) and Trim({" + field + "}) <> '')";
}

std::string SelectionOf(const ZRGBL& g, TaxFormReportKind kind, const TaxFormReportInputs& in, double threshold) {
    const char* invoiceDate = "invoiceheader.invoicedate";
    const char* purchaseDate = "Purchaseheader.Pnumberdate";
    // An empty tax head adds no condition on the sales side, so the list then covers all heads.
    const std::string taxHead = in.taxId.empty() ? std::string()
                                                 : " AND {InvoiceHeader.SalesTaxID} = " + FormulaString(in.taxId);
    // Unlike the sales condition, this one is always added, so a purchase list is for the single
    // head entered.
    const std::string purchaseHead = " And {PurchaseHeader.SalesTaxID} = " + FormulaString(in.taxId);
    const bool sales = in.side == TaxFormSide::Sales;
    switch (kind) {
        case TaxFormReportKind::PendingF:
            return NoForm("InvoiceHeader.STFormNo") + " AND " + Range(invoiceDate, in.from, in.to) + taxHead;
        case TaxFormReportKind::PendingS:
            // The comparison is strict: with a threshold of 5000 an invoice of exactly 5000 is
            // left out. At 0 the condition still stands, so invoices with a zero or negative total
            // are not listed.
            return NoForm("InvoiceHeader.STFormNo") + " AND " + Range(invoiceDate, in.from, in.to) +
                   " AND {InvoiceHeader.Total} > " + FormulaNumber(threshold) + taxHead;
        case TaxFormReportKind::AllInvoices: return Range(invoiceDate, in.from, in.to) + taxHead;
        case TaxFormReportKind::Reminder: {
            std::string party;
            if (!in.party.empty()) party = " And {InvoiceHeader.PartyCode} = " + FormulaString(in.party);
            // The test for heads that name a form sits in the record selection here, since the
            // reminder's setup has no group selection.
            return NamesForm("SalesTaxMaster.Form") + " AND " + NoForm("InvoiceHeader.STFormNo") + party + " AND " +
                   Range(invoiceDate, in.from, in.to) + taxHead;
        }
        case TaxFormReportKind::Pending:
            return NoForm("PurchaseHeader.STFormNo") + purchaseHead + " AND " + Range(purchaseDate, in.from, in.to);
        case TaxFormReportKind::Receipt:
            // The whole open year, whatever range the screen shows.
            if (sales) return NamesForm("InvoiceHeader.STFormNo") + " AND " + Range(invoiceDate, g.gFYFrom, g.gFYTo) + taxHead;
            return NamesForm("PurchaseHeader.STFormNo") + purchaseHead + " AND " + Range(purchaseDate, g.gFYFrom, g.gFYTo);
        case TaxFormReportKind::None: break;
    }
    return {};
}

}  // namespace

// Returns the same six items for either side; only the flags and the Receipt caption change. The
// purchase side shows Pending and Receipt, the sales side everything except Pending.
std::vector<TaxFormReportItem> TaxFormReportMenu(TaxFormSide side) {
    const bool sales = side == TaxFormSide::Sales;
    return {
        {"mnuTSFollowup", TaxFormReportKind::PendingF, sales, ""},
        {"mnuTSSubmission", TaxFormReportKind::PendingS, sales, ""},
        {"mnuTSAllInvoices", TaxFormReportKind::AllInvoices, sales, ""},
        {"mnuTSPending", TaxFormReportKind::Pending, !sales, ""},
        {"mnuTSReceipt", TaxFormReportKind::Receipt, true, sales ? "Receipt" : "Issued"},
        {"mnuTSPartywise", TaxFormReportKind::Reminder, sales, ""},
    };
}

const char* TaxFormReportTag(TaxFormReportKind kind) {
    for (const KindInfo& k : kTags) {
        if (k.kind == kind) return k.tag;
    }
    return "";
}

double ThresholdFromAnswer(const InputAnswer& answer) {
    // Tested before the text is read, so whatever was left in a cancelled box cannot become a
    // threshold.
    if (answer.cancelled) return 0;
    try {
        return Val(answer.text);
    } catch (const Error&) {
        return 0;  // beyond a double's range: no amount
    }
}

void PrepareTaxFormReport(const ZRGBL& g, TaxFormReportKind kind, const TaxFormReportInputs& in, double threshold,
                          ReportRequest& report) {
    const ReportSetup& setup = SetupOf(kind, in.side);
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(setup.file);
    // The threshold is passed as 0 for every other kind, whose selections do not read it.
    report.SetSelectionFormula(SelectionOf(g, kind, in, kind == TaxFormReportKind::PendingS ? threshold : 0));
    if (setup.formGroups) report.SetGroupSelectionFormula(NamesForm("SalesTaxMaster.Form"));
    if (kind == TaxFormReportKind::Reminder) {
        // The reminder fills slot 0 with the company line, so its empty title in the setup is
        // never used.
        report.SetFormula(0, FormulaAssignment("Company", Value("For " + g.gCompanyName)));
    } else if (setup.literalTitle) {
        // The description is joined on before quoting, so an apostrophe in it is handled as part
        // of the value.
        report.SetFormula(0, FormulaAssignment("title", Value(setup.title + in.taxDesc)));
    } else {
        // Passed unquoted because it refers to a database field; each record's own head
        // description can then appear, which suits a list over several heads.
        report.SetFormula(0, setup.title);
    }
    report.SetWindowTitle(setup.windowTitle);
    BindReportControl(g, setup.tables, report);
    // With no company database open the request is still completed, just without a connection.
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);

    report.SetFormula(1, FormulaAssignment("header", Value(g.gCompanyNameSpaced)));
    report.SetFormula(2, "printdate='Date : ' + ToText(PrintDate)");
    std::string criteria = "From " + FormatDate(in.from, kDatePattern) + " To " + FormatDate(in.to, kDatePattern);
    // The amount is mentioned only when it is above 0: 5000 adds "AND Invoice Amount Greater Than
    // 5000" to the date range, while 0 leaves the dates alone.
    if (kind == TaxFormReportKind::PendingS && threshold > 0)
        criteria += " AND Invoice Amount Greater Than " + FormulaNumber(threshold);
    report.SetFormula(3, FormulaAssignment("criteria", Value(criteria)));
    report.SetWindowMaximized(true);
    report.SetDestination(ReportDestination::Window);
}

}  // namespace veltrano
