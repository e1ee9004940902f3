// A business that already holds stock starts in the wizard, through the
// assembled program on both engines: 100 bolts the template prices at 10.00
// and 20 wash basins made by New Product with no purchase price, their cost
// typed at the Opening Stock step, worth the 16,000.00 typed as Closing
// Stock in the trading step; the capital holds it with the cash and the
// bank. The step shows the stock's value beside the Closing Stock, Finish
// tallies, and the first trading account and the opening balance sheet
// print the stock at that value. The same wizard with the Closing Stock and
// the stock first typed short is put right by going back to each, nothing
// typed lost.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "platform/grid/GridView.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/support/TestHelpers.h"
#include "wizard/OpeningStockRules.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

namespace osc = wizard::itemcol;

constexpr double kOpeningBoltCost = 10, kOpeningBasinCost = 750;
constexpr double kOpeningStockValue = 100 * kOpeningBoltCost + 20 * kOpeningBasinCost;  // 16,000.00

// One figure the program printed against the one typed, at paise.
void StockFigure(const std::string& what, const std::string& typed, double expected, double shown) {
    std::printf("  %-40s typed %-28s expected %12s shown %12s\n", what.c_str(), typed.c_str(),
                FormatNumber(expected, "0.00").c_str(), FormatNumber(shown, "0.00").c_str());
    EXPECT_EQ(FormatNumber(shown, "0.00"), FormatNumber(expected, "0.00")) << what;
}

class OpeningStockJourneyTest : public ReportReading<JourneyTest> {
protected:
    // The wizard as WizardSteps types it, the capital holding the stock and
    // the trading step given `closingStock`; `stockStep` works the Opening
    // Stock step. The company made is opened.
    void RunWizard(const char* closingStock, const std::function<void(ModalSteps&, QDialog&)>& stockStep) {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        WizardSteps(steps);
        steps.On("frmAccounts", [](QDialog& step) {
            Type(step, "TxtBalance", QString::number(150000 + kOpeningStockValue, 'f', 2));
            Click(step, "cmdOK");
        });
        steps.On("frmTrading", [this, closingStock](QDialog& step) {
            TypeAndLeave(step, "TxtClosingStock", closingStock);
            prompt.QueueAnswer(Answer::No);
            prompt.QueueAnswer(Answer::No);
            Click(step, "cmdOK");
            prompt.Clear();
        });
        steps.On("frmOpeningStock", [&](QDialog& step) { stockStep(steps, step); });
        std::string closing;
        NewCompanyChosen(steps, kCompanyName, closing);
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        EXPECT_EQ(closing, wizard::kCreatedText);
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("the wizard");
    }

    void Challan(QDialog& step, const char* number) {
        auto& party = *Child<GridView>(step, "ssParty");
        TypeInCell(party, wizard::partycol::kConsignee, 1, "GD0001");
        TypeInCell(party, wizard::partycol::kConsignor, 1, "SP0001");
        TypeInCell(party, wizard::partycol::kChallan, 1, number);
    }

    // The bolts by their code, the rate their purchase price proposes.
    void Bolts(QDialog& step, int row) {
        auto& items = *Child<GridView>(step, "ssItem");
        TypeInCell(items, osc::kItem, row, "BOLT10");
        TypeInCell(items, osc::kQty, row, "100");
        EXPECT_EQ(items.Model().Text(osc::kRate, row), "10.0000") << "the bolts' purchase price was not proposed";
        EXPECT_EQ(items.Model().Text(osc::kValue, row), "1000.00");
    }

    // The basins made by New Product with its Purchase Price left empty, on
    // row `row`, `qty` of them at the cost typed in the grid.
    void NewBasins(ModalSteps& steps, QDialog& step, int row, const char* qty) {
        steps.On("frmOwnProduct", [](QDialog& product) {
            Type(product, "TxtCode", "BASIN");
            Type(product, "TxtDesc", "Wash basin");
            Type(product, "TxtUOM", "Nos");
            EXPECT_EQ(Child<QLineEdit>(product, "TxtPurchasePrice")->text(), "");
            Click(product, "cmdOK");
            EXPECT_FALSE(product.isVisible()) << "New Product refused";
        });
        auto& items = *Child<GridView>(step, "ssItem");
        items.Model().SetActiveCell(osc::kItem, row);
        Click(step, "cmdNewProduct");
        ASSERT_EQ(items.Model().Text(osc::kDesc, row), "Wash basin") << prompt.LastMessage();
        TypeInCell(items, osc::kQty, row, qty);
        // No purchase price: nothing is proposed, and Save asks for it.
        EXPECT_EQ(items.Model().Text(osc::kRate, row), "");
        prompt.Clear();
        Click(step, "cmdSave");
        EXPECT_EQ(prompt.LastMessage(), "Please enter the item's cost (Rate) in Row No. : " + std::to_string(row));
        TypeInCell(items, osc::kRate, row, AmountText(kOpeningBasinCost));
    }

    static std::string ValueShown(QDialog& step) {
        return Child<QLabel>(step, "lblStockValue")->text().toStdString();
    }

    // The first year's trading account and its opening balance sheet, as
    // the program exports them.
    void StockInTheBooks() {
        const FinalAccountsFigures year = ReadFinalAccounts(QDate(2008, 3, 31));
        StockFigure("trading account: opening stock", "100 x 10.00 + 20 x 750.00", kOpeningStockValue,
               year.trading.Amount("Opening Stock").value_or(0));
        EXPECT_FALSE(year.balanceSheetDifference) << year.balanceSheet.file;
        const FinalAccountsFigures openings = ReadFinalAccounts(QDate(2008, 3, 31), "Opening Balance");
        StockFigure("opening balance sheet: the stock", "as typed at the step", kOpeningStockValue,
               openings.balanceSheet.Amount("Closing Stock").value_or(0));
        EXPECT_FALSE(openings.balanceSheetDifference) << openings.balanceSheet.file;
        // The cost typed for the basins is now their purchase price.
        EXPECT_EQ(Rows("SELECT \"PurchasePrice\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'BASIN'"),
                  std::vector<std::string>{"750"});
        EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    }
};

TEST_P(OpeningStockJourneyTest, AStockOfTwoItemsOpensAtItsCostAndFinishTallies) {
    std::vector<std::string> asked;
    RunWizard("16000", [&](ModalSteps& steps, QDialog& step) {
        EXPECT_EQ(ValueShown(step), "Stock value: 0.00 (saved 0.00 + on the screen 0.00)\nClosing Stock entered: "
                                    "16,000.00, the stock short by 16,000.00");
        Challan(step, "OB/1");
        Bolts(step, 1);
        NewBasins(steps, step, 2, "20");
        if (HasFatalFailure()) return;
        EXPECT_EQ(ValueShown(step), "Stock value: 16,000.00 (saved 0.00 + on the screen 16,000.00)\nClosing Stock "
                                    "entered: 16,000.00, agreed");
        prompt.Clear();
        Click(step, "cmdSave");
        EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
        EXPECT_EQ(ValueShown(step), "Stock value: 16,000.00 (saved 16,000.00 + on the screen 0.00)\nClosing Stock "
                                    "entered: 16,000.00, agreed");
        prompt.Clear();
        Click(step, "cmdFinish");
        for (const auto& e : prompt.Entries()) asked.push_back(e.text);
    });
    if (HasFatalFailure()) return;
    // Finish asked nothing: it only said the company was made.
    EXPECT_EQ(asked, std::vector<std::string>{wizard::kCreatedText});
    StockInTheBooks();
}

TEST_P(OpeningStockJourneyTest, StockAndClosingStockTypedShortArePutRightByGoingBack) {
    std::vector<std::string> finishes;
    bool stayed = false;
    RunWizard("1600", [&](ModalSteps& steps, QDialog& step) {
        // The first challan holds 15 basins of the 20.
        Challan(step, "OB/1");
        Bolts(step, 1);
        NewBasins(steps, step, 2, "15");
        if (HasFatalFailure()) return;
        Click(step, "cmdSave");
        // Finish names the difference; No stays in the step.
        prompt.Clear();
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdFinish");
        finishes.push_back(prompt.LastMessage());
        stayed = step.isVisible();
        // Back to the Closing Stock typed in the trading step, a zero short.
        steps.On("frmClosingStock", [this](QDialog& window) {
            auto* box = Child<QLineEdit>(window, "TxtClosingStock");
            EXPECT_EQ(box->text(), "1600.00");
            box->clear();
            QTest::keyClicks(box, "16000");
            prompt.Clear();
            Click(window, "cmdOK");
            EXPECT_FALSE(window.isVisible()) << prompt.LastMessage();
        });
        Click(step, "cmdClosingStock");
        EXPECT_EQ(ValueShown(step), "Stock value: 12,250.00 (saved 12,250.00 + on the screen 0.00)\nClosing Stock "
                                    "entered: 16,000.00, the stock short by 3,750.00");
        // The 5 basins left out: their rate is the cost typed for the first.
        Challan(step, "OB/2");
        auto& items = *Child<GridView>(step, "ssItem");
        TypeInCell(items, osc::kItem, 1, "BASIN");
        TypeInCell(items, osc::kQty, 1, "5");
        EXPECT_EQ(items.Model().Text(osc::kRate, 1), "750.0000");
        // Finish does not drop the challan on the screen.
        prompt.Clear();
        Click(step, "cmdFinish");
        finishes.push_back(prompt.LastMessage());
        EXPECT_TRUE(step.isVisible());
        EXPECT_EQ(items.Model().TabText(osc::kItem, 1, osc::kValue, 1), "BASIN\tWash basin\t5.00\tNA\t\t750.0000\t3750.00");
        Click(step, "cmdSave");
        EXPECT_EQ(ValueShown(step), "Stock value: 16,000.00 (saved 16,000.00 + on the screen 0.00)\nClosing Stock "
                                    "entered: 16,000.00, agreed");
        prompt.Clear();
        Click(step, "cmdFinish");
        finishes.push_back(prompt.LastMessage());
    });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(stayed) << "No to the stock's question left the step";
    EXPECT_EQ(finishes, (std::vector<std::string>{wizard::StockValueQuestion(12250, 1600), wizard::kUnsavedChallan,
                                                  wizard::kCreatedText}));
    StockInTheBooks();
}

JOURNEYS_ON_BOTH_ENGINES(OpeningStockJourneyTest);

}  // namespace
}  // namespace veltrano::test
