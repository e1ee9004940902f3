// The open lines of the purchase (212 to 214) and sales orders (218 to 220)
// on the day of printing: by item (a full code or a pattern), by order or by
// party. The rows are the status views'; the file keeps a line while its
// BalQty (ordered less received or despatched) is not zero. No date range:
// the heading carries the day the report is run.
#include <array>

#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/TradingReports.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

enum class By { Item, Order, Party };

struct Status {
    int no;
    std::string_view caption, title, file;
    By by;
    bool purchases;
    std::string_view sortBy;  // empty: none
};

constexpr std::array kStatus{
    Status{212, "PO Status (Item-wise) - Report", "PO Status (Item-wise)", "POStatusItemwise.rpt", By::Item, true, ""},
    Status{213, "PO Status (PO-wise) - Report", "PO Status (PO-wise)", "POStatusPartyOrPOWise.rpt", By::Order, true,
           "{POStatus.PONo}"},
    Status{214, "PO Status (Party-wise) - Report", "PO Status (Party-wise)", "POStatusPartyOrPOWise.rpt", By::Party,
           true, "{PartyMaster.PartyName}"},
    Status{218, "SO Status (Item-wise) - Report", "SO Status (Item-wise)", "SOStatusItemwise.rpt", By::Item, false, ""},
    Status{219, "SO Status (SO-wise) - Report", "SO Status (SO-wise)", "SOStatusPartyOrSOWise.rpt", By::Order, false,
           "{SOStatus.SONo}"},
    Status{220, "SO Status (Party-wise) - Report", "SO Status (Party-wise)", "SOStatusPartyOrSOWise.rpt", By::Party,
           false, "{PartyMaster.PartyName}"},
};

void SetUpOrderStatus(ReportCriteria& c, const Status& s) {
    switch (s.by) {
        case By::Item:
            c.lblcmb.text = "Filter Type";
            c.lblcmb.visible = true;
            // The screen's filter handler swaps the code box and the pattern box.
            ShowList(c, c.cmbTaxCode, {"Full Code", "Wildcard"}, 1);
            SetWidth(c, false);
            break;
        case By::Order:
            c.panaccount.visible = true;
            c.lblAccount.text = s.purchases ? "PO No." : "SO No.";
            c.mCodeCaption = s.purchases ? "PO" : "SO";
            break;
        case By::Party:
            c.panaccount.visible = true;
            c.lblAccount.text = "Party";
            c.mCodeCaption = "Party";
            break;
    }
}

bool RunOrderStatus(ReportCriteria& c, const Status& s) {
    const std::string view = s.purchases ? "{POStatus." : "{SOStatus.";
    std::string selection = "{@BalQty} <> 0";
    std::string criteria = "'" + AsOnText(c) + "'";
    const std::string& code = c.txtaccount.text;
    if (s.by == By::Item) {
        if (c.cmbTaxCode.list.selected == 0 && !code.empty()) {
            selection += CodeClause(" AND " + view + "ItemCode} = ", code);
            AppendCriteriaPhrase(criteria, "; ItemCode = " + LiteralInside(code));
        } else if (c.cmbTaxCode.list.selected != 0 && !c.txtTitle.text.empty()) {
            selection += CodeClause(" AND " + view + "ItemCode} Like ", c.txtTitle.text);
            AppendCriteriaPhrase(criteria, "; ItemCode Like " + LiteralInside(c.txtTitle.text));
        }
    } else if (!code.empty()) {
        if (s.by == By::Order) {
            selection += CodeClause(" AND " + view + (s.purchases ? "PONo} = " : "SONo} = "), code);
            AppendCriteriaPhrase(criteria, "; " + c.lblAccount.text + " = " +
                                               LiteralInside(code + " dt " + c.txtaccountname.text));
        } else {
            selection += CodeClause(" AND " + view + "PartyCode} = ", code);
            AppendCriteriaPhrase(criteria, "; Party = " + LiteralInside(code + " - " + c.txtaccountname.text));
        }
    }
    // These files take the heading first and the title second.
    std::vector<FormulaSlot> formulas{{"header", 0, HeaderValue(c.Context())},
                                      {"title", 1, FormulaString(s.title)},
                                      {"printdate", 2, PrintDateValue(c)},
                                      {"criteria", 3, criteria}};
    if (!s.sortBy.empty()) formulas.push_back({"SortBy", 4, std::string(s.sortBy)});
    // The orders and what came against them up to the day the heading names.
    formulas.push_back(AsOnDateFormula(c, static_cast<int>(formulas.size())));
    return OutputTradingRun(c, s.file, 3, selection, std::move(formulas));
}

}  // namespace

void RegisterOrderStatus(ReportSteps& steps) {
    for (const Status& s : kStatus)
        steps.Register(s.no, {std::string(s.caption), [&s](ReportCriteria& c) { SetUpOrderStatus(c, s); },
                              [&s](ReportCriteria& c) { return RunOrderStatus(c, s); }});
}

}  // namespace veltrano
