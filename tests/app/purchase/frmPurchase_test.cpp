// The purchase voucher windows offscreen: the goods voucher's caption and
// its add through the challan list (all lines taken), a date corrected in
// Modify that moves the bill's postings, and a goods voucher refused by the
// services screen and shown by its own with its stored total.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include "app/purchase/frmPurchase.h"
#include "app/shell/ExtLookup.h"
#include "common/Numbers.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/purchase/PurchaseFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/GridTyping.h"
#include "tests/support/SecuredSystemDatabase.h"
#include "tests/support/TypedNumbers.h"

namespace veltrano::test {
namespace {

class PurchaseScreenTest : public PurchaseTest {
protected:
    // A new goods voucher `number` of 15/04/2007 over both lines of a
    // challan of S1 (CH/1 unless named), head VAT18: 1,770.00 in all.
    void FillChallanVoucher(frmPurchase& screen, const char* number, const char* challan = "CH/1",
                            const char* stockId = "110704001") {
        screen.pick = [challan, stockId](ExtLookupRequest, int) {
            PickedRow row{};
            row[1] = challan;
            row[5] = stockId;
            row[6] = "S1";
            return row;
        };
        screen.SwitchMode(FormMode::New);
        Child<NullableDateEdit>(screen, "txtNumberDate")->SetValue(QDate(2007, 4, 15));
        screen.Rules().header.date = kApril15;
        screen.Rules().DateLeft();
        Type(screen, "txtInvoiceNo", "INV-7");
        auto* accounts = Child<QComboBox>(screen, "cmbPurchaseAccount");
        accounts->setCurrentIndex(accounts->findText("PU1", Qt::MatchEndsWith));
        screen.Rules().TaxHeadChosen("VAT18");
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        Click(screen, "cmdAddRow");
        Child<NullableDateEdit>(screen, "txtInvoiceDate")->SetValue(QDate(2007, 4, 15));
        Child(screen, "txtNumber")->setText(number);
    }
};

TEST_P(PurchaseScreenTest, TheGoodsVoucherTakesAChallansLinesAndSavesThem) {
    frmPurchase screen(g);
    EXPECT_EQ(screen.windowTitle(), "Purchase  Invoice [Inquiry]");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    FillChallanVoucher(screen, "P4/001");
    EXPECT_EQ(screen.windowTitle(), "Purchase  Invoice [Add]");
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "S1");
    EXPECT_EQ(screen.Rules().Grids().LastLine(), 2);
    auto* tabs = Child<QTabWidget>(screen, "tabPurchase");
    tabs->setCurrentIndex(2);
    screen.Ok();
    EXPECT_EQ(Text("SELECT \"Total\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001'"), "1770");
    EXPECT_EQ(tabs->currentIndex(), 0);  // the blank voucher opens on its lines
    EXPECT_EQ(Count("FROM \"PurchaseDetail\""), 2);
    EXPECT_EQ(screen.Rules().Grids().LastLine(), 0);  // a blank voucher again, still in Add
    EXPECT_EQ(screen.windowTitle(), "Purchase  Invoice [Add]");
}

// "Amt. To Pay" holds an amount only when one is typed: a voucher without
// one shows an empty box and stores -1, no fixed amount; an amount typed
// must not be above the total, and is shown again as stored.
TEST_P(PurchaseScreenTest, TheAmountToPayIsEmptyUnlessTypedAndNoMoreThanTheTotal) {
    // A second challan like CH/1, for the second voucher.
    Insert(*Company(), "Stock",
           {{"StockID", "110704002"}, {"DocNo", "GRN/2"}, {"DocDate", SqlDate::Ymd(2007, 4, 6)}, {"DocType", "11"},
            {"Consignor", "SUP01"}});
    Insert(*Company(), "StockInward",
           {{"StockID", "110704002"}, {"ChallanNo", "CH/2"}, {"ChallanDate", SqlDate::Ymd(2007, 4, 5)}});
    for (const auto& [line, item, qty] : {std::tuple{"110704002-01001", "IT1", 10.0}, {"110704002-01002", "IT2", 5.0}})
        Insert(*Company(), "StockItem", {{"StockItemId", line}, {"StockId", "110704002"}, {"ItemCode", item}, {"Quantity", qty}});

    struct Attempt {
        const char* typed;   // into the box; null: left alone
        const char* tidied;  // the box once left
        bool saves;
    };
    struct Case {
        const char* number;
        const char* challan;
        const char* stockId;
        std::vector<Attempt> attempts;
        const char* stored;      // AmtToPay
        const char* shownAgain;  // the box of the voucher shown in Inquiry
    };
    const Case cases[] = {
        {"P4/001", "CH/1", "110704001", {{nullptr, "", true}}, "-1", ""},
        {"P4/002", "CH/2", "110704002", {{"2000", "2000.00", false}, {"5x00", "5x00", false}, {"1770", "1770.00", true}},
         "1770", "1770"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        frmPurchase screen(g);
        screen.show();
        FillChallanVoucher(screen, c.number, c.challan, c.stockId);
        QLineEdit* box = Child(screen, "txtAmtToPay");
        EXPECT_EQ(box->text().toStdString(), "") << "a new voucher's amount to pay";
        auto* tabs = Child<QTabWidget>(screen, "tabPurchase");
        for (const Attempt& a : c.attempts) {
            SCOPED_TRACE(a.typed ? a.typed : "untouched");
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
            if (a.typed) {
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, a.typed);
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(box, &out);
            }
            EXPECT_EQ(box->text().toStdString(), a.tidied);
            QTest::mouseClick(Child<QPushButton>(screen, "cmdOK"), Qt::LeftButton);
            EXPECT_EQ(prompt.LastMessage(), a.saves ? "Purchase Voucher No. " + std::string(c.number) +
                                                          " dated 15/04/2007 successfully created.\n"
                                                          "Party Invoice No. INV-7 dated 15/04/2007"
                                                    : std::string("Please Enter Valid Amt To Pay"));
        }
        EXPECT_EQ(Text("SELECT \"AmtToPay\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = '" + std::string(c.number) +
                       "'"),
                  c.stored);
        frmPurchase shown(g);
        shown.SwitchMode(FormMode::Inquiry);
        shown.DisplayRecord(c.number);
        EXPECT_EQ(Child(shown, "txtAmtToPay")->text().toStdString(), c.shownAgain);
    }
}

// The date box is open in Modify: a date corrected there moves the bill and
// every one of its postings, and the voucher is shown again on that date
// with its remarks box as empty as it was left.
TEST_P(PurchaseScreenTest, ADateCorrectedInModifyMovesTheBillAndItsPostings) {
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
    const std::string books = Books();
    frmPurchase screen(g);
    screen.SwitchMode(FormMode::Modify);
    auto* date = Child<NullableDateEdit>(screen, "txtNumberDate");
    EXPECT_TRUE(date->isEnabled());
    screen.DisplayRecord("P4/001");
    EXPECT_EQ(Child<QPlainTextEdit>(screen, "txtRemarks")->toPlainText(), "");
    date->SetValue(QDate(2008, 4, 1));  // past the year: refused, nothing moves
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "The Financial Year is From 01/04/2007 To 31/03/2008");
    date->SetValue(QDate(2007, 4, 20));
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Purchase Voucher No. P4/001 successfully updated.\n"
                                    "Party Invoice No. INV-7 dated 15/04/2007");
    EXPECT_EQ(Count("FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'P4/001' AND \"PNumberDate\" = ?",
                    {SqlDate::Ymd(2007, 4, 20)}),
              1);
    const std::string postings = Dialect::QuoteIdentifier(Dialect(Db()).PostingTable());
    EXPECT_EQ(Count("FROM " + postings + " WHERE \"Voucherno\" = 'P4/001'"), 3);
    EXPECT_EQ(Count("FROM " + postings + " WHERE \"Voucherno\" = 'P4/001' AND \"Date\" = ?",
                    {SqlDate::Ymd(2007, 4, 20)}),
              3);
    EXPECT_EQ(Books(), books);  // the same amounts on the same accounts

    frmPurchase shown(g);
    shown.SwitchMode(FormMode::Inquiry);
    shown.DisplayRecord("P4/001");
    EXPECT_EQ(Child<NullableDateEdit>(shown, "txtNumberDate")->Value(), QDate(2007, 4, 20));
}

TEST_P(PurchaseScreenTest, AServicesScreenRefusesAGoodsVoucherAndTheGoodsScreenShowsIt) {
    ASSERT_TRUE(NewGoods({{"110704001-01001", "10", "100"}})->Ok()) << prompt.LastMessage();
    frmPServices services(g, "22");
    EXPECT_EQ(services.windowTitle(), "Services Purchase Invoice  [Inquiry]");
    services.SwitchMode(FormMode::Modify);
    services.DisplayRecord("P4/001");  // a goods voucher: refused and cleared
    EXPECT_EQ(prompt.LastMessage(), "This invoice is of type: Purchase Invoice");
    EXPECT_EQ(Child(services, "txtNumber")->text(), "");

    frmPurchase goods(g);
    goods.SwitchMode(FormMode::Inquiry);
    goods.DisplayRecord("P9/999");
    EXPECT_EQ(goods.Rules().LastFocus(), PurchaseFocus::Number);
    EXPECT_FALSE(Child<QPushButton>(goods, "cmdOK")->isEnabled());
    goods.DisplayRecord("P4/001");
    EXPECT_EQ(goods.Rules().LastFocus(), PurchaseFocus::None);  // the refusal's focus is not kept
    EXPECT_TRUE(Child<QPushButton>(goods, "cmdOK")->isEnabled());  // shown for Inquiry, OK does nothing
    EXPECT_EQ(Child(goods, "txtaccountbalance")->text(), "1180.00 Cr");
    EXPECT_EQ(Child(goods, "txtTotalAmt")->text(), "1000.00");
    EXPECT_EQ(goods.Rules().Grids().TotalText(tcol::kTotal, goods.Rules().Grids().Rows().roundOff), "1180.00");
}

TEST_P(PurchaseScreenTest, PagesFieldsAndClosingGuideTheClerk) {
    frmPurchase screen(g);
    std::vector<QString> shown;
    QObject::connect(&screen, &frmPurchase::helpText, &screen, [&](const QString& text) { shown.push_back(text); });
    auto* tabs = screen.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);

    // Outside New and Modify a page click moves nothing; the remarks list
    // still opens, the tax head list does not.
    screen.SwitchMode(FormMode::Inquiry);
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdlkupcode3")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdlkupcode2")->isEnabled());
    emit tabs->tabBarClicked(2);
    EXPECT_NE(screen.focusWidget(), Child(screen, "txtCredit"));
    screen.SwitchMode(FormMode::New);
    emit tabs->tabBarClicked(2);
    EXPECT_EQ(screen.focusWidget(), Child(screen, "txtCredit"));

    // Entering a box selects what it holds, so that typing replaces it.
    for (const auto& [name, text] : {std::pair{"txtInvoiceNo", "INV-77"}, {"txtCredit", "7"}, {"txtAmtToPay", "500.00"}}) {
        QLineEdit* box = Child(screen, name);
        box->setText(text);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), text) << name;
    }

    screen.SwitchMode(FormMode::Inquiry);
    prompt.QueueAnswer(Answer::Yes);  // discard, should the close ask
    EXPECT_TRUE(screen.close());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Ready");
}

// A tax head picked from its list on the Charges page shows beside the
// "Sales Tax" caption though it asks for no form, and the charges' row of
// its tax is brought into sight; the head's form stands in its own box.
TEST_P(PurchaseScreenTest, APickedTaxHeadShowsByItsCaptionAndItsRowComesIntoSight) {
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "EXEMPT"}, {"SalesTax", "Tax Exempt"}, {"Rate", 0.0}, {"Form", ""}, {"Status", "Y"},
            {"PostTxn", "N"}});
    frmPurchase screen(g);
    screen.resize(640, 300);  // the charges' rows do not all fit
    screen.show();
    screen.SwitchMode(FormMode::New);
    auto* tabs = screen.findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    auto* totals = Child<GridView>(screen, "ssTotal");
    totals->scrollToTop();
    QCoreApplication::processEvents();
    for (const auto& [id, head, form] : {std::tuple{"EXEMPT", "Tax Exempt", ""}, std::tuple{"VAT18", "VAT 18% Y", "F1"}}) {
        SCOPED_TRACE(id);
        screen.pick = [id = std::string(id)](ExtLookupRequest, int) {
            PickedRow row{};
            row[0] = id;
            row[5] = id;
            return row;
        };
        Click(screen, "cmdlkupcode2");
        QCoreApplication::processEvents();
        EXPECT_EQ(Child(screen, "txtSalesTax")->text().toStdString(), head);
        EXPECT_EQ(Child(screen, "txtSTForm")->text().toStdString(), form);
        const int row = screen.Rules().Grids().Rows().salesTax;
        EXPECT_EQ(screen.Rules().Grids().Totals().Text(1, row), head);
        EXPECT_TRUE(totals->viewport()->rect().contains(totals->visualRect(totals->IndexOf(1, row)))) << "row " << row;
        totals->scrollToTop();
    }
}

// Escape closes the purchase account's list and leaves the account as it
// was, whether the list was opened by the keys or by a click and the keys
// had moved in it: the screen's own Escape (Cancel) is not pressed.
TEST_P(PurchaseScreenTest, EscapeClosesTheAccountsListAndLeavesTheAccount) {
    frmPurchase screen(g);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.SwitchMode(FormMode::New);
    auto* accounts = Child<QComboBox>(screen, "cmbPurchaseAccount");
    ASSERT_GE(accounts->count(), 1);
    const int chosen = accounts->findText("PU1", Qt::MatchEndsWith);
    ASSERT_GE(chosen, 0);
    accounts->setFocus();
    accounts->setCurrentIndex(chosen);
    emit accounts->activated(chosen);
    Type(screen, "txtInvoiceNo", "INV-9");
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "opened by a click" : "opened by Alt+Down");
        accounts->setFocus();
        QCoreApplication::processEvents();
        if (byClick)
            QTest::mouseClick(accounts, Qt::LeftButton);
        else
            QTest::keyClick(accounts, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(accounts->currentIndex(), chosen);
        EXPECT_EQ(screen.Rules().Accounts().selected, chosen);
        EXPECT_EQ(screen.Mode(), FormMode::New);
        EXPECT_EQ(Child(screen, "txtInvoiceNo")->text(), "INV-9");
    }
}

// A click on another box while the accounts list is open closes the list
// and lands in that box: what is typed next goes into it, and the account
// chosen before stays.
TEST_P(PurchaseScreenTest, AClickOutOfTheOpenAccountsListLandsInTheBoxClicked) {
    InstallKeyboardEntry();
    frmPurchase screen(g);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.SwitchMode(FormMode::New);
    auto* accounts = Child<QComboBox>(screen, "cmbPurchaseAccount");
    const int chosen = accounts->findText("PU1", Qt::MatchEndsWith);
    ASSERT_GE(chosen, 0);
    accounts->setFocus();
    accounts->setCurrentIndex(chosen);
    emit accounts->activated(chosen);
    QTest::mouseClick(accounts, Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QLineEdit* invoiceNo = Child(screen, "txtInvoiceNo");
    const QPoint at = invoiceNo->mapToGlobal(invoiceNo->rect().center());
    QTest::mouseClick(list, Qt::LeftButton, {}, list->mapFromGlobal(at));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), invoiceNo);
    QTest::keyClicks(QApplication::focusWidget(), "INV-12");
    QCoreApplication::processEvents();
    EXPECT_EQ(invoiceNo->text(), "INV-12");
    EXPECT_EQ(accounts->currentIndex(), chosen);
    EXPECT_EQ(screen.Rules().Accounts().selected, chosen);
}

// The table of typed texts through the first line's rate, typed into the
// voucher's lines grid: a number is saved as the cell rounds it, any other
// text stays in the cell as typed and OK refuses it in words, naming the
// cell and why (nothing typed: the screen's own message), writing no
// voucher.
TEST_P(PurchaseScreenTest, ATypedRateIsSavedWholeOrRefused) {
    // Challans like CH/1: one per voucher saved, and one left over.
    for (const char* n : {"2", "3"}) {
        const std::string id = std::string("11070400") + n;
        Insert(*Company(), "Stock",
               {{"StockID", id}, {"DocNo", std::string("GRN/") + n}, {"DocDate", SqlDate::Ymd(2007, 4, 6)},
                {"DocType", "11"}, {"Consignor", "SUP01"}});
        Insert(*Company(), "StockInward",
               {{"StockID", id}, {"ChallanNo", std::string("CH/") + n}, {"ChallanDate", SqlDate::Ymd(2007, 4, 5)}});
        for (const auto& [line, item, qty] : {std::tuple{"-01001", "IT1", 10.0}, {"-01002", "IT2", 5.0}})
            Insert(*Company(), "StockItem",
                   {{"StockItemId", id + line}, {"StockId", id}, {"ItemCode", item}, {"Quantity", qty}});
    }
    int vouchers = 0;
    for (const TypedNumber& t : kTypedNumbers) {
        SCOPED_TRACE(std::string("'") + t.typed + "'");
        frmPurchase screen(g);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        const std::string number = "P4/00" + std::to_string(vouchers + 1);
        const std::string challan = "CH/" + std::to_string(vouchers + 1);
        const std::string stockId = "11070400" + std::to_string(vouchers + 1);
        FillChallanVoucher(screen, number.c_str(), challan.c_str(), stockId.c_str());
        auto& lines = *Child<GridView>(screen, "ssPurchase");
        TypeInCell(lines, pcol::kRate, 1, QString::fromLatin1(t.typed));
        const std::string shown = lines.Model().Text(pcol::kRate, 1);
        EXPECT_TRUE(ShownAsTyped(t, shown)) << shown;
        const int before = Count("FROM \"PurchaseHeader\"");
        QTest::mouseClick(Child<QPushButton>(screen, "cmdOK"), Qt::LeftButton);
        if (!t.number) {
            EXPECT_EQ(prompt.LastMessage(), RefusalOf(t, "Rate", 1, "Please enter Rate greater than zero in Row #  1"));
            EXPECT_EQ(Count("FROM \"PurchaseHeader\""), before);
            continue;
        }
        ++vouchers;
        EXPECT_EQ(Text("SELECT \"Rate\" FROM \"PurchaseDetail\" WHERE \"PNumber\" = '" + number + "' AND \"EntryNo\" = 1"),
                  NumberText(RoundHalfAway(*t.number, 4)))
            << prompt.LastMessage();
    }
}

// A clerk without the Inquiry right has no voucher list, yet Modify and
// Delete still take the number he types; New never does.
TEST_P(PurchaseScreenTest, WithoutTheInquiryRightTheNumberIsTypedInModifyAndDelete) {
    SecuredSystemDatabase systemDb(g);
    auto rights = std::make_shared<GrantedLetters>("NMD");
    g.gCurrentSession = rights;
    frmPServices screen(g, "23");
    EXPECT_EQ(rights->program, "T0023");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdInquiry")->isEnabled());
    EXPECT_FALSE(Child(screen, "txtNumber")->isEnabled());
    for (const auto& [mode, typed] : {std::pair{FormMode::Modify, true}, {FormMode::New, false}, {FormMode::Delete, true}}) {
        screen.SwitchMode(mode);
        EXPECT_EQ(Child(screen, "txtNumber")->isEnabled(), typed) << static_cast<int>(mode);
        EXPECT_FALSE(Child<QPushButton>(screen, "cmdlkupcode0")->isEnabled());
    }
}

DA_ON_BOTH_ENGINES(PurchaseScreenTest);

}  // namespace
}  // namespace veltrano::test
