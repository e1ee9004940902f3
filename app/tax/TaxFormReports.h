// The reports of the tax form register, without widgets: which lists the
// register's side offers (the items of the main window's hidden menu
// mnuTSTFReports, shown, hidden and captioned by side), and the report
// request of each list: report file of the report folder, record and group
// selection, the formulas title (Company for the reminder), header,
// printdate and criteria, window title and the tables bound. Every value
// reaches a formula through platform/report/FormulaLiteral.h. Nothing is
// written to the database.
//
// "No form" is an STFormNo that is Null or blank, and a head "names a form"
// when its Form is neither Null nor blank, as in the register itself.
// Read next: TaxFormRegister.h, reports/stfpensl.rpt (a definition).
#pragma once

#include <string>
#include <vector>

#include "app/tax/TaxFormRegister.h"
#include "common/Date.h"
#include "common/Prompt.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

enum class TaxFormReportKind { None, PendingF, PendingS, AllInvoices, Pending, Receipt, Reminder };

// One item of the choice menu, in menu order, as the side shows it.
struct TaxFormReportItem {
    const char* menuItem;  // object name in the menu map
    TaxFormReportKind kind;
    bool visible;
    std::string caption;  // empty: the item keeps its own caption
};
std::vector<TaxFormReportItem> TaxFormReportMenu(TaxFormSide side);

// The kind's text as the Reports button's tag keeps it ("PendingF",
// "PendingS", "All Invoices", "Pending", "Receipt", "Reminder"; "" for None).
const char* TaxFormReportTag(TaxFormReportKind kind);

// The Pending Submission List asks for the amount the invoices must exceed.
inline constexpr const char* kThresholdPrompt = "If you want invoice over a certian amount, enter the desired amount";
inline constexpr const char* kThresholdTitle = "Sales Tax Form Submission List";
// The answer's leading number; Cancel, an empty answer or no number give 0.
double ThresholdFromAnswer(const InputAnswer& answer);

// What a report takes from the register's fields.
struct TaxFormReportInputs {
    TaxFormSide side = TaxFormSide::Sales;
    Date from, to;
    std::string taxId, taxDesc, party;
};

// Sets `report` up for `kind` (reset first): folder and file, selections,
// formula slots 0 to 3, window title, maximized, and the company database
// bound for the kind's table count. `threshold` counts for PendingS only.
void PrepareTaxFormReport(const ZRGBL& g, TaxFormReportKind kind, const TaxFormReportInputs& in, double threshold,
                          ReportRequest& report);

}  // namespace veltrano
