// The business process chart driven through its object names against a
// recording main window: what each kind of box does, pop-ups that give their
// hidden items back, the toggle that always returns to the corner, and the
// picture as the window paints it.
#include "app/shell/frmProcessChart.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"
#include "tests/support/CutCaptions.h"

namespace veltrano::test {
namespace {

// Takes the main window's place and logs each menu, pop-up and report request as one line of text,
// so a test can compare what a click asked for with a plain string. Visibility is real state, kept
// in a set that the chart changes while it prepares a pop-up.
class RecordingHost : public ProcessChartHost {
public:
    void RunMenu(const std::string& menu) override { calls.push_back("menu " + menu); }
    // The entry lists the items hidden at the moment the menu opens, which can't be seen
    // afterwards because they are given back. It is logged before the throw, so a failing pop-up
    // leaves its entry too.
    void PopupMenu(const std::string& menu) override {
        std::string seen = "popup " + menu;
        for (const auto& item : hidden) seen += " -" + item;
        calls.push_back(seen);
        if (failPopup) throw std::runtime_error("handler failed");
    }
    // An item counts as visible unless it is in the set, so a fresh host shows every name it is
    // asked about.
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
    // A failed ASSERT here leaves only this helper, and the calling test goes on with its next
    // line.
    void Click(const char* name) {
        auto* button = chart.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Declaration order matters: the scoped prompt refers to the prompt and the chart to the host,
    // so each is built after what it uses and destroyed before it.
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    RecordingHost host;
    frmProcessChart chart{host};
};

TEST_F(ProcessChartTest, BoxesRunMenusOpenReportsAndPopUps) {
    // The hidden items in an expected pop-up line stand in alphabetical order because the host
    // walks a std::set: Line3, Order, Quotation, Return.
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
        // The set starts empty, so anything found here was hidden for this pop-up and not given
        // back.
        EXPECT_TRUE(host.hidden.empty()) << "items hidden for a pop-up come back";
    }
    EXPECT_EQ(ProcessChart::Areas().size(), 39u);
}

TEST_F(ProcessChartTest, PopUpsRestoreOnlyWhatTheyHidAlsoAfterAFailure) {
    // This item is also one of the four the sales pop-up hides. Showing all four again afterwards
    // would empty the set and fail the check below.
    host.hidden = {"mnuTSReturn"};  // hidden by the company's switches
    // With the handler throwing, the hidden items must come back on the error path as well.
    host.failPopup = true;
    Click("imgSales1(3)");
    EXPECT_EQ(host.hidden, std::set<std::string>{"mnuTSReturn"});
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u) << "the failure is shown, not thrown";

    host.failPopup = false;
    // The reverse case: both items start hidden, yet the pop-up line has no "-" entries, so they
    // were shown before the menu opened, and they are not hidden again after it.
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
    // The open band adds 905 to the height of 6000 and leaves the width alone. Sizes go through
    // the chart's own conversion, so no pixel scale is assumed.
    const QSize folded(chart.Pixels(12000), chart.Pixels(6000)), open(chart.Pixels(12000), chart.Pixels(6905));
    EXPECT_EQ(chart.size(), folded);
    EXPECT_FALSE(chart.BandShown());
    // Moved off the corner first, so that the position (0, 0) below can only come from the toggle.
    chart.move(120, 90);
    Click("imgView(0)");
    EXPECT_TRUE(chart.BandShown());
    EXPECT_EQ(chart.size(), open);
    EXPECT_EQ(chart.pos(), QPoint(0, 0));
    // The chart has not been shown yet, so isVisible() would be false for both buttons;
    // isVisibleTo() tells whether each would appear with its parent.
    EXPECT_TRUE(chart.findChild<QPushButton*>("imgView(1)")->isVisibleTo(&chart));
    EXPECT_FALSE(chart.findChild<QPushButton*>("imgView(0)")->isVisibleTo(&chart));
    chart.move(50, 50);
    Click("imgView(1)");
    EXPECT_EQ(chart.size(), folded);
    EXPECT_EQ(chart.pos(), QPoint(0, 0));

    // A counter, not a flag, so that a second signal from one close would be noticed.
    int unloaded = 0;
    QObject::connect(&chart, &frmProcessChart::unloaded, [&unloaded] { ++unloaded; });
    chart.show();
    chart.close();
    EXPECT_EQ(unloaded, 1);
}

// The colour the chart paints `twips` from the left and top of its picture.
QColor At(frmProcessChart& chart, int left, int top) {
    return chart.grab().toImage().pixelColor(chart.Pixels(left), chart.Pixels(top));
}
// A point just inside a box's corner, clear of its caption.
QColor InBox(frmProcessChart& chart, const char* control) {
    const QRect box = chart.PixelRect(*ProcessChart::Find(control));
    return chart.grab().toImage().pixelColor(box.left() + 2, box.top() + 2);
}
// The limit parts the flow lines from the fills: on Qt's 0 to 255 scale the orange ground has
// lightness (255 + 51) / 2 = 153, and the box colours are lighter still.
bool Dark(const QColor& c) { return c.lightness() < 100; }

TEST_F(ProcessChartTest, PaintsThePictureUnderItsCaptionsWithTheBandFoldedAway) {
    const QColor orange(255, 153, 51), yellow(255, 255, 128), blue(173, 216, 230), green(144, 224, 144);
    EXPECT_EQ(At(chart, 600, 900), orange) << "the ground";
    EXPECT_EQ(At(chart, 11000, 4500), orange);
    EXPECT_EQ(InBox(chart, "imgSales1(0)"), yellow) << "Quotation";
    EXPECT_EQ(InBox(chart, "imgSaleReports(0)"), yellow) << "Pending Sales Order";
    EXPECT_EQ(InBox(chart, "imgReports(0)"), green) << "Balance Sheet";
    EXPECT_EQ(InBox(chart, "imgReports(5)"), green) << "AP Reports";
    EXPECT_EQ(InBox(chart, "imgPurchase1(3)"), blue) << "Bank Payments";
    EXPECT_EQ(InBox(chart, "imgPurchReports(0)"), blue) << "Pending Purchase Order";

    // Flows: Quotation to Sales Order, Sales Order up to its list, the
    // inquiry into Quotation, and Quotation down to Purchase Order.
    const QRect quotation = chart.PixelRect(*ProcessChart::Find("imgSales1(0)"));
    const QRect order = chart.PixelRect(*ProcessChart::Find("imgSales1(1)"));
    const QImage picture = chart.grab().toImage();
    EXPECT_TRUE(Dark(picture.pixelColor((quotation.right() + order.left()) / 2, quotation.center().y())));
    const QRect list = chart.PixelRect(*ProcessChart::Find("imgSaleReports(0)"));
    // The list lies above the order box. The point is halfway up the gap between them, midway
    // between the order's left edge and the list's right edge.
    EXPECT_TRUE(Dark(picture.pixelColor((order.left() + list.right()) / 2, (list.bottom() + order.top()) / 2)));
    EXPECT_TRUE(Dark(picture.pixelColor(chart.Pixels(600), quotation.center().y())));
    EXPECT_TRUE(Dark(picture.pixelColor(chart.Pixels(2420), chart.Pixels(3600))));
    // Same height as the point before it, so that dark pixel can't belong to a line running across
    // the whole picture.
    EXPECT_EQ(At(chart, 1500, 3600), orange) << "no flow where the picture has none";

    // The band lies below the picture until the toggle opens it.
    auto* schedule = chart.findChild<QPushButton*>("imgReports(6)");
    EXPECT_FALSE(schedule->isVisibleTo(&chart));
    EXPECT_EQ(chart.grab().height(), chart.Pixels(6000));
    Click("imgView(0)");
    EXPECT_TRUE(schedule->isVisibleTo(&chart));
    EXPECT_EQ(InBox(chart, "imgReports(6)"), QColor(255, 190, 90));

    // Every caption whole, the band's too, at the chart's own size.
    const std::vector<std::string> cut = CutCaptions(chart);
    std::string listed;
    // Gathers the cut captions into one message, so a failure names them all at once.
    for (const std::string& c : cut) listed += "\n  " + c;
    EXPECT_TRUE(cut.empty()) << listed;
    EXPECT_EQ(schedule->text(), "Schedule");
    EXPECT_EQ(chart.findChild<QPushButton*>("imgPurchReports(1)")->text().replace(u'\n', u' '),
              "Pending Purchase Invoice") << "a long caption is broken between its words";
}

TEST_F(ProcessChartTest, AMouseClickOnEachPaintedBoxRunsWhatItsAreaRuns) {
    chart.show();
    for (const ChartArea& area : ProcessChart::Areas()) {
        SCOPED_TRACE(area.control);
        const bool band = area.top >= ProcessChart::kPictureHeight;
        // Boxes at or below the picture's height belong to the band. childAt() passes over hidden
        // widgets, so the band must be open for these and folded for the others; the toggle is
        // clicked only when the state differs.
        if (band != chart.BandShown()) Click(band ? "imgView(0)" : "imgView(1)");
        const QPoint middle = chart.PixelRect(area).center();
        QWidget* under = chart.childAt(middle);
        ASSERT_NE(under, nullptr);
        // Catches another widget lying over the box, which a click sent straight to the button
        // would miss.
        EXPECT_EQ(under->objectName().toStdString(), area.control);
        host.calls.clear();
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&chart, middle));
        std::string expected;
        switch (area.action) {
            case ChartAction::Menu: expected = "menu " + area.menu; break;
            case ChartAction::Report: expected = "report " + area.family + " " + ProcessChart::ReportKey(area.report); break;
            case ChartAction::Popup:
            case ChartAction::Mis: expected = "popup " + area.menu; break;
        }
        ASSERT_EQ(host.calls.size(), 1u);
        // Only the start is compared, because a pop-up line may go on with its hidden items:
        // "popup mnu_Sales" matches "popup mnu_Sales -mnuTSLine3 ...".
        EXPECT_EQ(host.calls[0].substr(0, expected.size()), expected);
    }
}

}  // namespace
}  // namespace veltrano::test
