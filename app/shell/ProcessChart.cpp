#include "app/shell/ProcessChart.h"

#include <cstdio>

namespace veltrano {

namespace {

ChartArea Menu(std::string control, int l, int t, int w, int h, std::string box, std::string menu,
               bool hourglass = false) {
    ChartArea a{std::move(control), l, t, w, h, std::move(box), ChartAction::Menu, std::move(menu), {}, 0, {}, hourglass};
    return a;
}

ChartArea Report(std::string control, int l, int t, int w, int h, std::string box, std::string family, int report) {
    return ChartArea{std::move(control), l, t, w, h, std::move(box), ChartAction::Report, {}, std::move(family),
                     report, {}, true};
}

ChartArea Popup(std::string control, int l, int t, int w, int h, std::string box, std::string menu,
                std::vector<std::string> hidden = {}) {
    return ChartArea{std::move(control), l, t, w, h, std::move(box), ChartAction::Popup, std::move(menu), {}, 0,
                     std::move(hidden), false};
}

// A band button: 1455 by 380 twips.
ChartArea Band(std::string control, int top, int left, std::string box, std::string menu) {
    return Menu(std::move(control), left, top, 1455, 380, std::move(box), std::move(menu));
}

const std::vector<std::string> kMisItems = {"mnuMISSales", "mnuMISPurchase", "mnuMISSCustProf", "mnuMISCSales",
                                            "mnuMISCPurchase"};

}  // namespace

const std::vector<ChartArea>& ProcessChart::Areas() {
    static const std::vector<ChartArea> areas = [] {
        std::vector<ChartArea> a;
        a.push_back(Report("imgSaleReports(0)", 3390, 240, 1470, 615, "Pending Sales Order", "RM013", 218));
        a.push_back(Report("imgSaleReports(1)", 5550, 240, 1470, 615, "Pending Sales Invoice", "RM013", 203));
        a.push_back(Menu("imgSaleReports(2)", 7590, 240, 1575, 615, "Sales Register", "mnuSales"));
        a.push_back(Menu("imgSaleReports(3)", 9750, 240, 1470, 615, "Bank Book", "mnuRCashBank"));
        a.push_back(Menu("imgSales1(0)", 1200, 1440, 1515, 390, "Quotation", "mnuTSQuotation"));
        a.push_back(Menu("imgSales1(1)", 3390, 1440, 1515, 390, "Sales Order", "mnuTSOrder"));
        a.push_back(Popup("imgSales1(2)", 5430, 1440, 1515, 390, "Delivery Challan", "mnuTStock",
                          {"mnuTStkGRNFresh", "mnuTStkGRNReturns", "mnuTStkMTNInward", "mnuTStkDMemo", "mnuTStkLine1",
                           "mnuTStkDCRtrn", "mnuTStkMTNOutward", "mnuTStkLine2", "mnuTStkBrkLot"}));
        a.push_back(Popup("imgSales1(3)", 7590, 1440, 1515, 390, "Sales Invoice", "mnu_Sales",
                          {"mnuTSQuotation", "mnuTSOrder", "mnuTSLine3", "mnuTSReturn"}));
        a.push_back(Menu("imgSales1(4)", 9750, 1440, 1515, 390, "Bank Receipt", "mnuTCBReceipt"));
        a.push_back(Menu("imgReports(0)", 960, 2760, 1350, 390, "Balance Sheet", "mnu_balancesheet", true));
        a.push_back(Report("imgReports(1)", 2760, 2760, 1470, 390, "Stock Reports", "RM008", 215));
        a.push_back(Menu("imgReports(2)", 4680, 2760, 1350, 390, "Excise Reports", "mnuRExcise", true));
        a.push_back(Report("imgReports(3)", 6600, 2760, 1350, 390, "VAT Reports", "RM009", 237));
        a.push_back(Report("imgReports(4)", 8400, 2760, 1470, 390, "AR Reports", "RM006", 127));
        a.push_back(Report("imgReports(5)", 10320, 2760, 1110, 390, "AP Reports", "RM007", 126));
        a.push_back(Menu("imgPurchase1(0)", 1200, 4200, 1470, 390, "Purchase Order", "mnuTPOrder"));
        a.push_back(Menu("imgPurchase1(1)", 3360, 4200, 1470, 390, "GRN", "mnuTStkGRNFresh"));
        a.push_back(Popup("imgPurchase1(2)", 5520, 4200, 1470, 390, "Purchase Vouchers", "mnu_Purchase",
                          {"mnuTPOrder", "mnuTPLine2", "mnuTPReturn"}));
        a.push_back(Menu("imgPurchase1(3)", 7560, 4200, 1590, 390, "Bank Payments", "mnuTCBPayment"));
        a.push_back(Report("imgPurchReports(0)", 1200, 5160, 1470, 615, "Pending Purchase Order", "RM013", 212));
        a.push_back(Menu("imgPurchReports(1)", 3360, 5160, 1470, 615, "Pending Purchase Invoice", "mnuRStatusRpt"));
        a.push_back(Menu("imgPurchReports(2)", 5520, 5160, 1470, 615, "Purchase Registers", "mnuPurchase"));
        a.push_back(Menu("imgPurchReports(3)", 7680, 5160, 1470, 615, "Bank Book", "mnuRCashBank"));

        a.push_back(Band("imgMaster(3)", 6030, 0, "Chart Of Accounts", "mnu_chartofaccount"));
        a.push_back(Band("imgMaster(2)", 6030, 1500, "Ledger Account", "mnu_account"));
        a.push_back(Band("imgMaster(4)", 6030, 3000, "General", "mnu_MAttributesNew"));
        a.push_back(Band("imgMaster(1)", 6030, 4500, "Product Master", "mnuMIMaster"));
        a.push_back(Band("imgMaster(0)", 6030, 6000, "Party Master", "mnuMParty"));
        a.push_back(Band("imgSales1(5)", 6030, 7500, "GRN Return", "mnuTStkGRNReturns"));
        a.push_back(Band("imgPurchase1(4)", 6030, 9000, "Return To Vendor", "mnuTStkDCRtrn"));
        a.push_back(Band("imgTxn(2)", 6030, 10500, "Stock Viewer", "mnuRSStockViewer"));
        a.push_back(Band("imgTxn(0)", 6440, 0, "Journal Voucher", "mnu_journal"));
        a.push_back(Popup("imgSales1(6)", 1500, 6440, 1455, 380, "Credit Note", "mnuTCreditNote"));
        a.push_back(Popup("imgPurchase1(5)", 3000, 6440, 1455, 380, "Debit Note", "mnuTDebitNote"));
        a.push_back(Band("imgTxn(1)", 6440, 4500, "Quick Ledger", "mnuRQuickLedger"));
        ChartArea schedule = Band("imgReports(6)", 6440, 6000, "Schedule", "mnuRAccountBalances");
        schedule.hourglass = true;
        a.push_back(schedule);
        ChartArea mis = Popup("imgMISReports(0)", 7500, 6440, 1455, 380, "MIS", "mnuMIS");
        mis.action = ChartAction::Mis;
        a.push_back(mis);
        a.push_back(Band("imgTxn(3)", 6440, 9000, "Bank Reco", "mnuTBankReco"));
        ChartArea forms = Band("imgReports(7)", 6440, 10500, "Sales Tax Forms", "mnuTSTForms");
        forms.hourglass = true;
        a.push_back(forms);
        return a;
    }();
    return areas;
}

const ChartArea* ProcessChart::Find(std::string_view control) {
    for (const auto& area : Areas()) {
        if (area.control == control) return &area;
    }
    return nullptr;
}

std::string ProcessChart::ReportKey(int report) {
    char key[16];
    std::snprintf(key, sizeof key, "R%04d", report);
    return key;
}

namespace {

// Hides the items for the pop-up and shows again, on every way out, those
// it hid.
class HiddenForPopup {
public:
    HiddenForPopup(ProcessChartHost& host, const std::vector<std::string>& items) : host_(host) {
        for (const auto& item : items) {
            if (host_.IsMenuItemVisible(item)) {
                host_.SetMenuItemVisible(item, false);
                hidden_.push_back(item);
            }
        }
    }
    ~HiddenForPopup() {
        for (const auto& item : hidden_) {
            try {
                host_.SetMenuItemVisible(item, true);
            } catch (...) {
            }
        }
    }
    HiddenForPopup(const HiddenForPopup&) = delete;
    HiddenForPopup& operator=(const HiddenForPopup&) = delete;

private:
    ProcessChartHost& host_;
    std::vector<std::string> hidden_;
};

}  // namespace

void ProcessChart::Click(const ChartArea& area, ProcessChartHost& host) {
    switch (area.action) {
        case ChartAction::Menu: host.RunMenu(area.menu); break;
        case ChartAction::Report: host.OpenReport(area.family, ReportKey(area.report)); break;
        case ChartAction::Popup: {
            HiddenForPopup hidden(host, area.hiddenDuringPopup);
            host.PopupMenu(area.menu);
            break;
        }
        case ChartAction::Mis:
            for (const auto& item : kMisItems) host.SetMenuItemVisible(item, true);
            host.PopupMenu(area.menu);
            break;
    }
}

}  // namespace veltrano
