// The business process chart driven through its object names against a
// recording main window: what each kind of box does, pop-ups that give their
// hidden items back, and the toggle that always returns to the corner.
#include "app/shell/frmProcessChart.h"

#include <QPushButton>

#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"

namespace veltrano::test {
namespace {

class RecordingHost : public ProcessChartHost {
public:
    void RunMenu(const std::string& menu) override { calls.push_back("menu " + menu); }
    void PopupMenu(const std::string& menu) override {
        std::string seen = "popup " + menu;
        for (const auto& item : hidden) seen += " -" + item;
        calls.push_back(seen);
        if (failPopup) throw std::runtime_error("handler failed");
    }
    bool IsMenuItemVisible(const std::string& item) const override { return !hidden.count(item); }
    void SetMenuItemVisible(const std::string& item, bool visible) override {
        if (visible) hidden.erase(item); else hidden.insert(item);
    }
    void OpenReport(const std::string& family, const std::string& key) override {
        calls.push_back("report " + family + " " + key);
    }

    std::vector<std::string> calls;
    std::set<std::string> hidden;
    bool failPopup = false;
};

class ProcessChartTest : public testing::Test {
protected:
    void Click(const char* name) {
        auto* button = chart.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    RecordingHost host;
    frmProcessChart chart{host};
};

TEST_F(ProcessChartTest, BoxesRunMenusOpenReportsAndPopUps) {
    struct Case {
        const char* control;
        const char* call;
    } cases[] = {
        {"imgSaleReports(0)", "report RM013 R0218"},
        {"imgSaleReports(1)", "report RM013 R0203"},
        {"imgReports(1)", "report RM008 R0215"},
        {"imgReports(3)", "report RM009 R0237"},
        {"imgReports(4)", "report RM006 R0127"},
        {"imgReports(5)", "report RM007 R0126"},
        {"imgPurchReports(0)", "report RM013 R0212"},
        {"imgSaleReports(2)", "menu mnuSales"},
        {"imgSales1(4)", "menu mnuTCBReceipt"},
        {"imgPurchReports(1)", "menu mnuRStatusRpt"},
        {"imgMaster(0)", "menu mnuMParty"},
        {"imgTxn(3)", "menu mnuTBankReco"},
        {"imgSales1(6)", "popup mnuTCreditNote"},
        {"imgSales1(3)", "popup mnu_Sales -mnuTSLine3 -mnuTSOrder -mnuTSQuotation -mnuTSReturn"},
        {"imgPurchase1(2)", "popup mnu_Purchase -mnuTPLine2 -mnuTPOrder -mnuTPReturn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        host.calls.clear();
        Click(c.control);
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0], c.call);
        EXPECT_TRUE(host.hidden.empty()) << "items hidden for a pop-up come back";
    }
    EXPECT_EQ(ProcessChart::Areas().size(), 39u);
}

TEST_F(ProcessChartTest, PopUpsRestoreOnlyWhatTheyHidAlsoAfterAFailure) {
    host.hidden = {"mnuTSReturn"};  // hidden by the company's switches
    host.failPopup = true;
    Click("imgSales1(3)");
    EXPECT_EQ(host.hidden, std::set<std::string>{"mnuTSReturn"});
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u) << "the failure is shown, not thrown";

    host.failPopup = false;
    host.hidden = {"mnuMISSales", "mnuMISCSales"};
    Click("imgMISReports(0)");
    EXPECT_EQ(host.calls.back(), "popup mnuMIS");
    EXPECT_TRUE(host.hidden.empty()) << "MIS items stay visible";

    host.calls.clear();
    Click("imgSaleReports(0)");
    Click("imgSaleReports(0)");
    EXPECT_EQ(host.calls.size(), 2u) << "each click opens its own report screen";
}

TEST_F(ProcessChartTest, ToggleShowsTheBandAndReturnsToTheCorner) {
    EXPECT_EQ(chart.size(), QSize(800, 424));
    EXPECT_FALSE(chart.BandShown());
    chart.move(120, 90);
    Click("imgView(0)");
    EXPECT_TRUE(chart.BandShown());
    EXPECT_EQ(chart.size(), QSize(800, 485));
    EXPECT_EQ(chart.pos(), QPoint(0, 0));
    EXPECT_TRUE(chart.findChild<QPushButton*>("imgView(1)")->isVisibleTo(&chart));
    EXPECT_FALSE(chart.findChild<QPushButton*>("imgView(0)")->isVisibleTo(&chart));
    chart.move(50, 50);
    Click("imgView(1)");
    EXPECT_EQ(chart.size(), QSize(800, 424));
    EXPECT_EQ(chart.pos(), QPoint(0, 0));

    int unloaded = 0;
    QObject::connect(&chart, &frmProcessChart::unloaded, [&unloaded] { ++unloaded; });
    chart.show();
    chart.close();
    EXPECT_EQ(unloaded, 1);
}

}  // namespace
}  // namespace veltrano::test
