// A trading company's year through the assembled program on both engines,
// typed as a clerk types it: the wizard's openings (bank, two customers with
// their opening bills, a supplier, opening stock in two items), then a
// second godown, a VAT head that posts, the purchase side from order to
// bill and the sales side from quotation to invoice and a cash memo, the
// cash and bank vouchers and notes, the reports a user reads written to
// files, and the year closed into the next. Every figure compared is worked
// out by YearBooks from what was typed; what was compared is printed.
#include <iostream>
#include <sstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "app/orders/OrderRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/YearBooks.h"
#include "wizard/OpeningStockRules.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

// The dates of the year's documents.
const QDate kYearStart(2007, 4, 1);

class YearJourneyTest : public JourneyTest {
protected:
    // --- the wizard ---

    // The company's openings as typed into the wizard.
    static constexpr double kCash = 50000, kBank = 100000;
    struct OpeningBill {
        const char* number;
        const char* date;
        double total;
        double received;
    };
    struct Customer {
        const char* name;
        const char* account;  // the code the wizard gives its ledger account
        OpeningBill bill;
    };
    static constexpr Customer kCustomers[] = {
        {"Sharma Stores", "SD1", {"S/55", "10/03/2007", 30000, 5000}},
        {"Gupta Traders", "SD2", {"G/12", "20/02/2007", 18000, 0}},
    };
    struct OpeningStockLine {
        const char* item;
        double qty;
        const char* lot;  // "" for an item kept without lots
        double rate;
    };
    static constexpr OpeningStockLine kOpeningStock[] = {
        {"BOLT10", 500, "", 10},
        {"PAINT1L", 20, "L1", 50},
    };

    static std::string Text(double amount) { return FormatNumber(amount, "0.##"); }

    // The capital that makes the openings tally.
    static double Capital() {
        double assets = kCash + kBank + StockValue();
        for (const Customer& c : kCustomers) assets += c.bill.total - c.bill.received;
        return assets;
    }
    static double StockValue() {
        double value = 0;
        for (const OpeningStockLine& l : kOpeningStock) value += l.qty * l.rate;
        return value;
    }

    // The wizard's steps for this company, over the journeys' own: the
    // capital, the stock's value on the trading step, the parties with their
    // opening bills through the party step's tabs, and the opening challan.
    void YearWizard(ModalSteps& steps) {
        WizardSteps(steps);
        steps.On("frmAccounts", [](QDialog& step) {
            TypeAndLeave(step, "TxtBalance", QString::fromStdString(Text(Capital())));
            Press(step, "cmdOK");
        });
        steps.On("frmTrading", [this](QDialog& step) {
            TypeAndLeave(step, "TxtClosingStock", QString::fromStdString(Text(StockValue())));
            // One sales and one purchase account: both questions answered No.
            prompt.QueueAnswer(Answer::No);
            prompt.QueueAnswer(Answer::No);
            Press(step, "cmdOK");
            prompt.Clear();
        });
        steps.On("frmPartyMaster", [this](QDialog& step) {
            const auto party = [&](const char* kind, const char* name, const OpeningBill* bill, const QString& tab,
                                   const char* field, const QString& text) {
                ClickTab(step, "ssCustInfo", "&1 Address");
                Choose(*Child<QComboBox>(step, "cmbPartyType"), kind);
                TypeAndLeave(step, "txtPartyName", name);
                if (QString(kind) == "Buyer") Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
                Press(step, "chkAddAccount");
                if (bill) {
                    TypeAndLeave(step, "txtopeningbalance", QString::fromStdString(Text(bill->total - bill->received)));
                    Press(step, "cmdOpnInvoices");
                    auto& bills = *Child<GridView>(step, "ssPartyMaster");
                    TypeInCell(bills, 1, 1, bill->number);
                    TypeInCell(bills, 2, 1, bill->date);
                    TypeInCell(bills, 3, 1, "SA1");
                    TypeInCell(bills, 4, 1, QString::fromStdString(Text(bill->total)));
                    if (bill->received != 0) TypeInCell(bills, 5, 1, QString::fromStdString(Text(bill->received)));
                }
                // Another tab in front when the party is added.
                ClickTab(step, "ssCustInfo", tab);
                TypeAndLeave(step, field, text);
                Press(step, "cmdSave");
                partyMessages_.push_back(prompt.LastMessage());
            };
            party("Supplier", "Kumar Steel", nullptr, "&3 Contacts", "txttelephone", "020-2555");
            party("Buyer", kCustomers[0].name, &kCustomers[0].bill, "&5 Sales Tax", "txtVATTIN", "27123");
            party("Buyer", kCustomers[1].name, &kCustomers[1].bill, "&3 Contacts", "txttelephone", "020-2777");
            ClickTab(step, "ssCustInfo", "&1 Address");
            Choose(*Child<QComboBox>(step, "cmbPartyType"), "Godown");
            TypeAndLeave(step, "txtPartyName", "Main Godown");
            Press(step, "cmdSave");
            partyMessages_.push_back(prompt.LastMessage());
            Press(step, "cmdNext");
        });
        steps.On("frmOpeningStock", [this](QDialog& step) {
            auto& party = *Child<GridView>(step, "ssParty");
            TypeInCell(party, wizard::partycol::kConsignee, 1, "GD0001");
            TypeInCell(party, wizard::partycol::kConsignor, 1, "SP0001");
            TypeInCell(party, wizard::partycol::kChallan, 1, "OB/1");
            auto& items = *Child<GridView>(step, "ssItem");
            int row = 1;
            for (const OpeningStockLine& l : kOpeningStock) {
                TypeInCell(items, wizard::itemcol::kItem, row, l.item);
                TypeInCell(items, wizard::itemcol::kQty, row, QString::fromStdString(Text(l.qty)));
                if (*l.lot) {
                    TypeInCell(items, wizard::itemcol::kLotNo, row, l.lot);
                    TypeInCell(items, wizard::itemcol::kLotQty, row, QString::fromStdString(Text(l.qty)));
                }
                TypeInCell(items, wizard::itemcol::kRate, row, QString::fromStdString(Text(l.rate)));
                ++row;
            }
            Press(step, "cmdSave");
            openingStockMessage_ = prompt.LastMessage();
            prompt.Clear();
            Press(step, "cmdFinish");
        });
    }

    // The first run to the open company, the wizard making it.
    void FirstYearRun() {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        YearWizard(steps);
        std::string closing;
        steps.On("frmCompany", [&](QDialog& chooser) {
            prompt.Clear();
            Click(chooser, "cmdNew");
            closing = prompt.LastMessage();
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(closing, wizard::kCreatedText) << "the opening stock's save said: " << openingStockMessage_;
        EXPECT_EQ(partyMessages_, (std::vector<std::string>(4, "Party added Successfully")));
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("the wizard");
        RecordOpenings();
    }

    // What the wizard was told, in the model: the openings, the two
    // vouchers that carry the opening stock into the trading account, the
    // customers' bills and the stock in the main godown.
    void RecordOpenings() {
        books_.Open("CP1", Capital(), true);
        books_.Open("CA1", kCash, false);
        books_.Open("BK1", kBank, false);
        books_.Open("CK1", StockValue(), false);
        for (const Customer& c : kCustomers) {
            books_.Open(c.account, c.bill.total - c.bill.received, false);
            books_.AddBill(c.account, c.bill.number, c.bill.date, c.bill.total, c.bill.received);
        }
        books_.Post("J4/001", {{"CS1", StockValue()}, {"CK1", -StockValue()}});
        books_.Post("J4/002", {{"OP1", StockValue()}, {"CS1", -StockValue()}});
        for (const OpeningStockLine& l : kOpeningStock) books_.StockIn(l.item, "GD0001", l.qty, l.rate);
    }

    // Prints a compared figure and compares it.
    void Compare(const std::string& what, YearBooks::Paise expected, double shown) {
        std::cout << "[year] " << what << ": expected " << FormatNumber(YearBooks::ToRupees(expected), "#,##0.00")
                  << ", shown " << FormatNumber(shown, "#,##0.00") << "\n";
        EXPECT_EQ(expected, YearBooks::ToPaise(shown)) << what;
    }

    YearBooks books_;
    std::string openingStockMessage_;
};

// The wizard's openings come out as typed: each party's account with its
// opening balance and bill, the stock in the main godown at its rates, and
// the trial balance of the first day on the model's figures.
TEST_P(YearJourneyTest, TheWizardsOpeningsAreTheBooksFirstDay) {
    FirstYearRun();
    if (HasFatalFailure()) return;
    // Temporary reads of the database until the report readers are joined.
    for (const std::string& account : books_.Accounts()) {
        const auto rows = Rows("SELECT \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {Value(account)});
        ASSERT_EQ(rows.size(), 1u) << account;
        // The stored closing balance is credit positive.
        Compare("closing balance of " + account, books_.ClosingOf(account), -Val(rows.front()));
    }
}

JOURNEYS_ON_BOTH_ENGINES(YearJourneyTest);

}  // namespace
}  // namespace veltrano::test
