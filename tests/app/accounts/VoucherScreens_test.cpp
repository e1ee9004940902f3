// The voucher screens offscreen: the two kinds of the cash and bank screen,
// a header account typed in New, a voucher entered through the grid and
// saved with OK, the bill adjustment dialog filling a row, a returned
// cheque taken out of its receipt by the manual's steps, the advances
// screen as it opens, a journal typed into its grid and saved, the company's
// name and address on its printed voucher, a note typed in and saved, a
// note of each side typed with the keys and the mouse into the screen the
// menu opens, and the main window's menu items and voucher search.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include "app/accounts/AccountsScreens.h"
#include "app/accounts/CashBankRules.h"
#include "app/accounts/CrDrNote.h"
#include "app/accounts/frmAdvances.h"
#include "app/accounts/frmJournal.h"
#include "app/accounts/zrcashbank.h"
#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/shell/MainWindow.h"
#include "app/shell/zrcblookup.h"
#include "platform/report/ReportRequest.h"
#include "platform/grid/GridView.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/BoxesOnTheScreen.h"
#include "tests/support/GridTyping.h"
#include "tests/support/PrintFailure.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/TypedNumbers.h"
#include "tests/support/WorkspaceWithChooser.h"

namespace veltrano::test {
namespace {

class VoucherScreensTest : public VoucherTest {
protected:
    static void Leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }
    // The voucher screen `name` of the menu item `menu`, opened in `window`
    // from the menu with New clicked and its date set to `day`; null when it
    // did not open.
    static QWidget* OpenNewVoucher(zrmdi& window, const char* menu, const char* name, const QDate& day) {
        RegisterVoucherScreens(window);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window) || !window.RunMenuCommand(menu)) return nullptr;
        QWidget* screen = nullptr;
        for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == name) screen = sub->widget();
        if (!screen) return nullptr;
        QTest::mouseClick(Child<QPushButton>(*screen, "cmdNew"), Qt::LeftButton);
        auto* date = Child<NullableDateEdit>(*screen, "TxtDate");
        date->SetValue(day);
        Leave(date);
        return screen;
    }
    static void TypeAndLeave(QWidget& screen, const char* name, const QString& text) {
        Type(screen, name, text);
        Leave(Child(screen, name));
    }
};

TEST_P(VoucherScreensTest, EachKindShowsItsOwnCaptionNatureAndButtons) {
    zrcashbank payment(g, kPayment), receipt(g, kReceipt);
    EXPECT_EQ(payment.windowTitle(), "Cash/Bank Payment [Inquiry]");
    EXPECT_EQ(receipt.windowTitle(), "Cash/Bank Receipt [Inquiry]");
    EXPECT_EQ(Child<QLabel>(payment, "lblNature")->text(), "Bank Withdrawal");
    EXPECT_EQ(Child<QLabel>(receipt, "lblNature")->text(), "Bank Deposit");
    auto* cheque = Child<QPushButton>(payment, "CmdChequePrint");
    EXPECT_FALSE(cheque->isHidden());
    EXPECT_EQ(cheque->text(), "C&heque Print");
    EXPECT_TRUE(Child<QPushButton>(receipt, "CmdChequePrint")->isHidden());

    // The three prints wait for a saved voucher: none of them in New.
    payment.SetChequeHandOff([](const std::string&, const std::vector<ChequeLine>&) {});
    for (FormMode mode : {FormMode::Inquiry, FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::New}) {
        payment.ModeButton(mode)->click();
        SCOPED_TRACE(static_cast<int>(mode));
        for (const char* button : {"cmdPrint", "cmdLetter", "CmdChequePrint"})
            EXPECT_EQ(Child<QPushButton>(payment, button)->isEnabled(), mode != FormMode::New) << button;
    }
}

TEST_P(VoucherScreensTest, ACashAccountTypedInNewGivesTheCashSeries) {
    zrcashbank receipt(g, kReceipt);
    receipt.ModeButton(FormMode::New)->click();
    Child<NullableDateEdit>(receipt, "TxtDate")->SetValue(QDate(2007, 4, 10));
    TypeAndLeave(receipt, "txtaccount", "ca1");
    EXPECT_EQ(Child(receipt, "txtaccount")->text(), "CA1");
    EXPECT_EQ(Child(receipt, "txtaccountname")->text(), "Cash in hand");
    EXPECT_EQ(Child(receipt, "txtBalance")->text(), "200.00");
    EXPECT_EQ(Child<QLabel>(receipt, "lblNature")->text(), "Cash Receipt");
    EXPECT_EQ(Child(receipt, "txtvoucherno")->text(), "C4/001");
    EXPECT_EQ(Child<QComboBox>(receipt, "cmbClearingNo")->currentText(), "1");

    TypeAndLeave(receipt, "txtaccount", "EX1");  // not a bank or cash account
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
    EXPECT_EQ(Child(receipt, "txtaccount")->text(), "");
    EXPECT_EQ(Child(receipt, "txtBalance")->text(), "0.00");
}

TEST_P(VoucherScreensTest, AVoucherEnteredInTheGridIsSavedByOk) {
    zrcashbank receipt(g, kReceipt);
    receipt.ModeButton(FormMode::New)->click();
    Child<NullableDateEdit>(receipt, "TxtDate")->SetValue(QDate(2007, 4, 10));
    TypeAndLeave(receipt, "txtaccount", "BK1");
    TypeAndLeave(receipt, "txtAmount", "1000");
    EXPECT_EQ(Child(receipt, "txtAmount")->text(), "1000.00");

    GridModel& grid = receipt.Rules().Grid().Model();
    ASSERT_TRUE(grid.TypeText(vcol::kAccount, 1, "p1"));
    EXPECT_EQ(grid.MaxRows(), 2);  // typing into the entry row brings a new one
    ASSERT_TRUE(grid.SetActiveCell(vcol::kAccount, 1));
    ASSERT_TRUE(grid.SetActiveCell(vcol::kKind, 1));  // leaving the account checks it
    EXPECT_EQ(grid.Text(vcol::kAccount, 1) + "|" + grid.Text(vcol::kName, 1), "P1|Party One");
    ASSERT_TRUE(grid.TypeText(vcol::kKind, 1, "S"));

    // Leaving the kind opens the bill adjustment dialog for the row.
    receipt.showBillLookup = [](zrcblookup& dialog) {
        dialog.LoadForm();
        dialog.Rules().AutoAdjust(600);
        dialog.Ok();
    };
    ASSERT_TRUE(grid.SetActiveCell(vcol::kAmount, 1));
    receipt.PickPendingBill(1);
    EXPECT_EQ(grid.TabText(vcol::kBillNo, 1, vcol::kCrDr, 1), "I1\t600.00\t600.00\tCr");

    ASSERT_TRUE(grid.TypeText(vcol::kAccount, 2, "P2"));
    ASSERT_TRUE(grid.TypeText(vcol::kAmount, 2, "400"));
    EXPECT_EQ(grid.MaxRows(), 3);
    Child<QPushButton>(receipt, "cmdOK")->click();
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : B4/001");
    EXPECT_EQ(Postings("B4/001"), (std::vector<std::string>{"1/0 BK1 Dr 1000.00 N B", "2/1 P1 Cr 600.00 S B",
                                                             "3/2 P2 Cr 400.00 N B"}));
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
    EXPECT_EQ(grid.MaxRows(), 1);
}

// A receipt of P1 whose Bill Adjustment ticked two of its invoices, the
// second row's account then typed over as a clerk does: the row forgets
// its bill, OK asks for one, and both invoices stay open under P1.
TEST_P(VoucherScreensTest, TypingAnotherAccountOverARowDropsTheBillItsPartyTicked) {
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "I2"}, {"Year", 708}, {"SInvID", "I2"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 5)},
            {"PartyCode", "P1"}, {"Total", 400.0}, {"AmountReceived", 0.0}});
    zrcashbank receipt(g, kReceipt);
    receipt.show();
    receipt.ModeButton(FormMode::New)->click();
    Child<NullableDateEdit>(receipt, "TxtDate")->SetValue(QDate(2007, 4, 10));
    TypeAndLeave(receipt, "txtaccount", "BK1");
    TypeAndLeave(receipt, "txtAmount", "1000");
    receipt.showBillLookup = [](zrcblookup& dialog) {
        dialog.LoadForm();
        dialog.Rules().AutoAdjust(1000);
        dialog.Ok();
    };
    auto& view = *Child<GridView>(receipt, "sscashbank");
    GridModel& grid = receipt.Rules().Grid().Model();
    TypeInCell(view, vcol::kAccount, 1, "P1");
    TypeInCell(view, vcol::kKind, 1, "S");
    receipt.PickPendingBill(1);
    ASSERT_EQ(grid.TabText(vcol::kAccount, 2, vcol::kBillNo, 2), "P1\tParty One\t\tS\tI2");

    TypeInCell(view, vcol::kAccount, 2, "ex1");
    GoToCell(view, view.IndexOf(vcol::kAmount, 2), vcol::kAmount, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.TabText(vcol::kAccount, 2, vcol::kPending, 2), "EX1\tExpenses\t\tS\t\t");
    EXPECT_EQ(grid.Text(vcol::kBillNo, 1), "I1");

    prompt.Clear();
    QTest::mouseClick(Child<QPushButton>(receipt, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(prompt.LastMessage(), "Enter A Valid Voucher No. In Row 2");
    EXPECT_EQ(Count("FROM \"CashDetail\""), 0);
    EXPECT_EQ(Count("FROM \"OpenItems\" WHERE \"AccountCode\" = 'P1' AND \"RowKind\" = 'B'"), 2);
}

// A cheque the bank returns, taken out of its receipt on the screen as the
// manual tells the bookkeeper: the mode button first, then the receipt's
// number typed and left, then either OK with a reason (Delete, the
// receipt held that cheque alone) or the cheque's line clicked and removed
// with "-" and the amount lowered (Modify). The invoice it settled is open
// again under its party, for what the cheque had settled.
TEST_P(VoucherScreensTest, AReturnedChequeComesOutOfItsReceiptByTheStepsTheManualGives) {
    const struct {
        FormMode mode;
        std::vector<GridRow> rows;
        const char* amount;
    } cases[] = {
        {FormMode::Delete, {{"P1", "600.00", "Cr", "S", "I1", "111111"}}, "600.00"},
        {FormMode::Modify,
         {{"P1", "600.00", "Cr", "S", "I1", "111111"}, {"P2", "400.00", "Cr", "N", "", "222222"}},
         "1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode == FormMode::Delete ? "deleted" : "modified");
        const std::string books = Books();
        std::string number;
        {
            CashBankRules entry(g, kReceipt);
            entry.mode = FormMode::New;
            entry.header.account = "BK1";
            ASSERT_TRUE(entry.AccountLeft());
            entry.header.date = kApril10;
            entry.header.amount = c.amount;
            FillGrid(entry.Grid(), c.rows, entry.RowSide().c_str());
            ASSERT_TRUE(entry.Ok()) << prompt.LastMessage();
            number = entry.SavedVoucherNo();
        }
        ASSERT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);

        zrcashbank receipt(g, kReceipt);
        receipt.show();
        receipt.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&receipt));
        QTest::mouseClick(Child<QPushButton>(receipt, c.mode == FormMode::Delete ? "cmdDelete" : "cmdModify"),
                          Qt::LeftButton);
        TypeAndLeave(receipt, "txtvoucherno", QString::fromStdString(number));
        auto& view = *Child<GridView>(receipt, "sscashbank");
        GridModel& grid = view.Model();
        ASSERT_EQ(grid.Text(vcol::kInstrumentNo, 1), "111111");
        prompt.Clear();
        if (c.mode == FormMode::Delete) {
            prompt.QueueInput("Cheque 111111 returned by the bank");
        } else {
            GoToCell(view, view.IndexOf(vcol::kAmount, 1), vcol::kAmount, 1);
            QTest::mouseClick(Child<QPushButton>(receipt, "cmdDeleteRow"), Qt::LeftButton);
            ASSERT_EQ(grid.Text(vcol::kInstrumentNo, 1), "222222");
            TypeAndLeave(receipt, "txtAmount", "400");
            EXPECT_EQ(Child(receipt, "txtBal")->text(), "0.00");
        }
        QTest::mouseClick(Child<QPushButton>(receipt, "cmdOK"), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 400) << prompt.LastMessage();
        EXPECT_EQ(Count("FROM \"OpenItems\" WHERE \"DocNo\" = 'I1' AND \"AccountCode\" = 'P1' AND "
                        "CAST(\"PendingAmount\" AS INTEGER) = 600"),
                  1);
        if (c.mode == FormMode::Delete) {
            EXPECT_EQ(Count("FROM \"CashHeader\""), 0);
            EXPECT_EQ(Books(), books);
            EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D' AND \"UserRemark\" = "
                            "'Cheque 111111 returned by the bank'"),
                      1);
        } else {
            EXPECT_EQ(Postings(number), (std::vector<std::string>{"1/0 BK1 Dr 400.00 N B", "2/1 P2 Cr 400.00 N B"}));
            ASSERT_TRUE(DeleteCashBank(kReceipt, number, "done")) << prompt.LastMessage();
        }
    }
}

// A receipt against the sales invoice as a clerk types it into the screen
// the menu opens, the message boxes on the screen: the row's account and
// kind "S" typed, Tab out of the kind opens the bill adjustment dialog,
// whose Adjust takes 600.00 and OK fills the row; OK of the voucher then
// saves it or refuses its date. The dialog opened once, for the row: the
// save's message and the refusal are what the clerk sees, and no dialog
// opens over them inviting the bill, paid or not, to be paid again.
TEST_P(VoucherScreensTest, TheBillAdjustmentOpensForTheRowAndNeverOverTheSavesMessage) {
    struct Case {
        const char* what;
        QDate date;
        std::string message;
        double received;  // by the invoice once OK has run
    } cases[] = {
        {"a date after the year", QDate(2008, 4, 10),
         "The Financial Year is From " + g.FYFromText() + " To " + g.FYToText(), 400},
        {"a date in the year", QDate(2007, 4, 10), "The Voucher No. Is : B4/001", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.Clear();
        BoxesOnTheScreen boxes(prompt);
        ModalSteps steps;
        steps.On("zrcblookup", [this, first = true](QDialog& dialog) mutable {
            if (!first) return Click(dialog, "cmdCancel");
            first = false;
            prompt.QueueInput("600");
            Click(dialog, "cmdAutoAdjust");
            Click(dialog, "cmdOK");
        });
        std::vector<std::string> shown;
        steps.OnAny([&shown](QDialog& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box)) shown.push_back(message->text().toStdString());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        zrmdi window(g, MainWindowOptions{});
        RegisterVoucherScreens(window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.RunMenuCommand("mnuTCBReceipt"));
        zrcashbank* receipt = nullptr;
        for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
            if (auto* s = qobject_cast<zrcashbank*>(sub->widget())) receipt = s;
        ASSERT_NE(receipt, nullptr);
        QTest::mouseClick(receipt->ModeButton(FormMode::New), Qt::LeftButton);
        auto* date = Child<NullableDateEdit>(*receipt, "TxtDate");
        date->SetValue(c.date);
        Leave(date);
        for (const auto& [name, text] : {std::pair{"txtaccount", "BK1"}, std::pair{"txtAmount", "600"}}) {
            QLineEdit* box = Child(*receipt, name);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // over the "0.00" shown
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(Child(*receipt, "txtAmount")->text(), "600.00");
        auto& view = *Child<GridView>(*receipt, "sscashbank");
        TypeInCell(view, vcol::kAccount, 1, "P1");
        GoToCell(view, view.IndexOf(vcol::kKind, 1), vcol::kKind, 1);
        QTest::keyClick(&view, Qt::Key_S);  // opens the kind's list on "S"
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        GridModel& grid = receipt->Rules().Grid().Model();
        EXPECT_EQ(grid.TabText(vcol::kKind, 1, vcol::kCrDr, 1), "S\tI1\t600.00\t600.00\tCr");
        // On to the entry row, as for a second line, and back to the date.
        GoToCell(view, view.IndexOf(vcol::kAccount, 2), vcol::kAccount, 2);
        QTest::mouseClick(date, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrcblookup"});

        QTest::mouseClick(Child<QPushButton>(*receipt, "cmdOK"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(std::count(steps.Seen().begin(), steps.Seen().end(), "zrcblookup"), 1)
            << "the bill adjustment opened again when OK was clicked";
        EXPECT_EQ(steps.Seen().size(), 2u);
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
        EXPECT_TRUE(steps.Unexpected().empty());
        EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), c.received);
    }
    EXPECT_EQ(Postings("B4/001"), (std::vector<std::string>{"1/0 BK1 Dr 600.00 N B", "2/1 P1 Cr 600.00 S B"}));
}

// The journal and the note share the bill adjustment: a row of kind "S"
// typed for P1 and left with Tab opens it once, its Adjust takes 600.00;
// OK refuses the voucher (its sides unequal, a row without an amount) and
// the refusal is what the clerk sees, with no dialog over it.
TEST_P(VoucherScreensTest, TheJournalAndTheNoteRefuseWithoutTheBillAdjustmentOverTheirMessage) {
    // The kind cell typed into with "S" and left with Tab.
    const auto billKind = [](GridView& view, int col, int row) {
        GoToCell(view, view.IndexOf(col, row), col, row);
        QTest::keyClick(&view, 'S');
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* menu;
        const char* screen;
        const char* grid;
        std::function<void(QWidget&, GridView&)> type;
        const char* refusal;
    } cases[] = {
        {"mnu_journal", "frmJournal", "ssjournal",
         [&](QWidget&, GridView& view) {
             TypeInCell(view, jcol::kAccount, 1, "P1");
             billKind(view, jcol::kKind, 1);
             EXPECT_EQ(view.Model().Text(jcol::kBillNo, 1), "I1");
         },
         "Credit Total Does Not Match With Debit Total !"},
        {"mnuTCrOutward", "CrDrNote", "ssCrDrNote",
         [&](QWidget& screen, GridView& view) {
             for (const auto& [name, text] : {std::pair{"txtaccount", "P1"}, std::pair{"txtAgainst", "EX1"}}) {
                 QLineEdit* box = Child(screen, name);
                 QTest::mouseClick(box, Qt::LeftButton);
                 QTest::keyClicks(box, text);
                 QTest::keyClick(box, Qt::Key_Tab);
             }
             billKind(view, ncol::kType, 1);
             EXPECT_EQ(view.Model().Text(ncol::kBillNo, 1), "I1");
             // A second row without an amount.
             TypeInCell(view, ncol::kParticulars, 2, "Short supply");
             TypeInCell(view, ncol::kAmount, 2, "0");
         },
         "Please Enter Amount > 0.00 In Row  2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        prompt.Clear();
        BoxesOnTheScreen boxes(prompt);
        ModalSteps steps;
        steps.On("zrcblookup", [this, first = true](QDialog& dialog) mutable {
            if (!first) return Click(dialog, "cmdCancel");
            first = false;
            prompt.QueueInput("600");
            Click(dialog, "cmdAutoAdjust");
            Click(dialog, "cmdOK");
        });
        std::vector<std::string> shown;
        steps.OnAny([&shown](QDialog& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box)) shown.push_back(message->text().toStdString());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        zrmdi window(g, MainWindowOptions{});
        QWidget* screen = OpenNewVoucher(window, c.menu, c.screen, QDate(2007, 4, 10));
        ASSERT_NE(screen, nullptr);
        auto& view = *Child<GridView>(*screen, c.grid);
        c.type(*screen, view);
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrcblookup"});
        QTest::mouseClick(Child<QPushButton>(*screen, "cmdOK"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(std::count(steps.Seen().begin(), steps.Seen().end(), "zrcblookup"), 1)
            << "the bill adjustment opened again when OK was clicked";
        EXPECT_EQ(shown, std::vector<std::string>{c.refusal});
        EXPECT_TRUE(steps.Unexpected().empty());
    }
}

// A bill row's kind typed and left with Tab opens Bill Adjustment; once the
// row holds its bill, picked alone (OK or Enter) or ticked, the cursor is
// where that screen's line goes on, never back on the kind: the receipt's
// Adjust, the journal's narration, the note's Ref. No.
TEST_P(VoucherScreensTest, ARowThatTookItsBillGoesOnWhereItsScreenFillsTheLineNext) {
    const auto typeHeader = [](QWidget& screen, std::initializer_list<std::pair<const char*, const char*>> boxes) {
        for (const auto& [name, text] : boxes) {
            QLineEdit* box = Child(screen, name);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // over what the box shows
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        }
    };
    struct Screen {
        const char* menu;
        const char* name;
        const char* grid;
        std::function<void(QWidget&, GridView&)> header;  // and the row's account where it has one
        int kindCol, billCol, goesOn;
    } screens[] = {
        {"mnuTCBReceipt", "zrcashbank", "sscashbank",
         [&](QWidget& s, GridView& v) {
             typeHeader(s, {{"txtaccount", "BK1"}, {"txtAmount", "600"}});
             TypeInCell(v, vcol::kAccount, 1, "P1");
         },
         vcol::kKind, vcol::kBillNo, vcol::kAmount},
        {"mnu_journal", "frmJournal", "ssjournal", [](QWidget&, GridView& v) { TypeInCell(v, jcol::kAccount, 1, "P1"); },
         jcol::kKind, jcol::kBillNo, jcol::kNarration},
        {"mnuTCrOutward", "CrDrNote", "ssCrDrNote",
         [&](QWidget& s, GridView&) { typeHeader(s, {{"txtaccount", "P1"}, {"txtAgainst", "EX1"}}); }, ncol::kType,
         ncol::kBillNo, ncol::kRefNo},
    };
    struct Choice {
        const char* what;
        std::function<void(QDialog&)> choose;
    } choices[] = {
        {"the one bill picked with several-bill selection off",
         [](QDialog& dialog) {
             QTest::mouseClick(Child<QCheckBox>(dialog, "chkMultiSelect"), Qt::LeftButton, {}, QPoint(4, 4));
             Click(dialog, "cmdOK");
         }},
        {"the one bill taken with Enter in the list",
         [](QDialog& dialog) {
             QTest::mouseClick(Child<QCheckBox>(dialog, "chkMultiSelect"), Qt::LeftButton, {}, QPoint(4, 4));
             auto* list = Child<GridView>(dialog, "SSCBLookup");
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Return);
         }},
        {"the bill ticked through Adjust",
         [this](QDialog& dialog) {
             prompt.QueueInput("600");
             Click(dialog, "cmdAutoAdjust");
             Click(dialog, "cmdOK");
         }},
    };
    for (const Screen& s : screens) {
        for (const Choice& c : choices) {
            SCOPED_TRACE(std::string(s.name) + ": " + c.what);
            prompt.Clear();
            ModalSteps steps;
            steps.On("zrcblookup", c.choose);
            zrmdi window(g, MainWindowOptions{});
            QWidget* screen = OpenNewVoucher(window, s.menu, s.name, QDate(2007, 4, 10));
            ASSERT_NE(screen, nullptr);
            auto& view = *Child<GridView>(*screen, s.grid);
            s.header(*screen, view);
            GoToCell(view, view.IndexOf(s.kindCol, 1), s.kindCol, 1);
            QTest::keyClick(&view, 'S');
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrcblookup"});
            const GridModel& grid = view.Model();
            EXPECT_EQ(grid.Text(s.billCol, 1), "I1");
            EXPECT_EQ(std::pair(grid.ActiveCol(), grid.ActiveRow()), std::pair(s.goesOn, 1));
            EXPECT_TRUE(steps.Unexpected().empty());
        }
    }
}

// Tab along a new voucher's entry row stops only where the clerk types
// (never on the account's name or the bill, year and pending amount the
// screen fills), and from the row's last such cell it leaves the grid for
// the screen's next control.
TEST_P(VoucherScreensTest, TabAlongTheEntryRowStopsWhereTheClerkTypesAndThenLeavesTheGrid) {
    const struct {
        const char* menu;
        const char* name;
        const char* grid;
        std::vector<int> stops;
    } screens[] = {
        {"mnuTCBReceipt", "zrcashbank", "sscashbank",
         {vcol::kAccount, vcol::kKind, vcol::kAmount, vcol::kCrDr, vcol::kInstrumentNo, vcol::kChqDate,
          vcol::kBank, vcol::kBranch}},
        {"mnu_journal", "frmJournal", "ssjournal",
         {jcol::kAccount, jcol::kKind, jcol::kNarration, jcol::kAmount, jcol::kCrDr}},
        {"mnuTCrOutward", "CrDrNote", "ssCrDrNote", {ncol::kType, ncol::kRefNo, ncol::kParticulars, ncol::kAmount}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        zrmdi window(g, MainWindowOptions{});
        QWidget* screen = OpenNewVoucher(window, s.menu, s.name, QDate(2007, 4, 10));
        ASSERT_NE(screen, nullptr);
        auto& view = *Child<GridView>(*screen, s.grid);
        view.setFocus();
        view.setCurrentIndex(view.IndexOf(s.stops.front(), 1));
        const auto inGrid = [&view] {
            QWidget* w = QApplication::focusWidget();
            return w && (w == &view || view.isAncestorOf(w));
        };
        std::vector<int> stops{view.Model().ActiveCol()};
        for (int i = 0; i < 20 && inGrid(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (inGrid()) stops.push_back(view.Model().ActiveCol());
        }
        EXPECT_EQ(stops, s.stops);
        EXPECT_FALSE(inGrid()) << "Tab never left the grid";
        EXPECT_TRUE(QApplication::focusWidget() && screen->isAncestorOf(QApplication::focusWidget()))
            << "the keyboard left the screen";
        EXPECT_EQ(view.Model().MaxRows(), 1) << "Tab along an empty entry row added a row";
    }
}

// Leaving a voucher grid for another control: the account cell left is
// checked (upper case, its title), the cursor goes back to the first cell
// for the next visit, and the row buttons act on the row the clerk was on.
TEST_P(VoucherScreensTest, LeavingTheGridPutsItsCursorOnTheFirstCellAndTheRowButtonsActWhereTheClerkWas) {
    const struct {
        const char* menu;
        const char* name;
        const char* grid;
        const char* insertedSide;  // of a row the add-row button inserts
    } screens[] = {
        {"mnuTCBReceipt", "zrcashbank", "sscashbank", "Cr"},
        {"mnuTOpnAdv", "frmAdvances", "ssAdvances", "Cr"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        zrmdi window(g, MainWindowOptions{});
        QWidget* screen = OpenNewVoucher(window, s.menu, s.name, QDate(2007, 4, 10));
        ASSERT_NE(screen, nullptr);
        auto& view = *Child<GridView>(*screen, s.grid);
        GridModel& grid = view.Model();
        TypeAlongRow(view, vcol::kAccount, 1, {"P1"});
        TypeAlongRow(view, vcol::kAccount, 2, {"P2"});
        TypeInCell(view, vcol::kAccount, 3, "p1");
        ASSERT_EQ(grid.MaxRows(), 4);
        ASSERT_EQ(grid.ActiveRow(), 3);

        QTest::mouseClick(Child(*screen, "txtaccount"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.Text(vcol::kAccount, 3) + "|" + grid.Text(vcol::kName, 3), "P1|Party One");
        EXPECT_EQ(std::to_string(grid.ActiveCol()) + "," + std::to_string(grid.ActiveRow()), "1,1");

        // The grid left for the button: row 3 was the clerk's, not row 1.
        QTest::mouseClick(Child<QPushButton>(*screen, "cmdAddRow"), Qt::LeftButton);
        ASSERT_EQ(grid.MaxRows(), 5);
        EXPECT_EQ(grid.TabText(vcol::kAccount, 3, vcol::kCrDr, 3), std::string("\t\t\tN\t\t\t0.00\t") + s.insertedSide);
        EXPECT_EQ(grid.Text(vcol::kAccount, 4), "P1");
        EXPECT_EQ(std::to_string(grid.ActiveCol()) + "," + std::to_string(grid.ActiveRow()), "1,3");

        // An account that is none keeps him on its cell.
        TypeInCell(view, vcol::kAccount, 3, "zz9");
        QTest::mouseClick(Child(*screen, "txtaccount"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No.");
        EXPECT_EQ(grid.Text(vcol::kAccount, 3), "ZZ9");
        EXPECT_EQ(std::to_string(grid.ActiveCol()) + "," + std::to_string(grid.ActiveRow()), "1,3");
        EXPECT_TRUE(view.hasFocus());
    }
}

TEST_P(VoucherScreensTest, TheAdvancesScreenOpensOnTheLastDayBeforeTheYear) {
    frmAdvances advances(g);
    EXPECT_EQ(advances.windowTitle(), "Advances  [Inquiry]");
    EXPECT_EQ(Child<NullableDateEdit>(advances, "TxtDate")->Value(), QDate(2007, 3, 31));
    auto* years = Child<QComboBox>(advances, "cmbFY");
    EXPECT_EQ(years->currentText(), "0607");
    ASSERT_EQ(years->count(), 11);
    EXPECT_EQ(years->itemText(10), "9697");
    // No mode button is bold until one is used; then the current one is.
    const FormMode modes[] = {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry};
    for (FormMode m : modes) EXPECT_FALSE(advances.ModeButton(m)->font().bold()) << static_cast<int>(m);
    advances.ModeButton(FormMode::Modify)->click();
    for (FormMode m : modes) EXPECT_EQ(advances.ModeButton(m)->font().bold(), m == FormMode::Modify);
}

TEST_P(VoucherScreensTest, TheMainWindowOpensTheScreensByMenuAndByVoucherNumber) {
    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    for (const char* item : {"mnuTCBReceipt", "mnuTCBPayment", "mnuTOpnAdv"})
        EXPECT_TRUE(window.MenuItem(item)->isEnabled()) << item;

    CashBankRules payment(g, kPayment);
    payment.mode = FormMode::New;
    payment.header.account = "BK1";
    ASSERT_TRUE(payment.AccountLeft());
    payment.header.date = Date::FromParts(2007, 4, 10);
    payment.header.amount = "75.00";
    FillGrid(payment.Grid(), {{"EX1", "75.00", "Dr"}}, "Dr");
    ASSERT_TRUE(payment.Ok());

    EXPECT_EQ(DocNoScheme::OpenVoucherByNumber(g, window.VoucherOpeners(), "B4/001"), DocNoScheme::OpenOutcome::Shown);
    zrcashbank* shown = nullptr;
    for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
        if (auto* s = qobject_cast<zrcashbank*>(sub->widget())) shown = s;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->TxnType(), kPayment);
    EXPECT_EQ(Child(*shown, "txtvoucherno")->text(), "B4/001");
    EXPECT_EQ(Child(*shown, "txtAmount")->text(), "75.00");

    // Asked again while another screen lies over it, or while it is
    // minimised, the kept screen comes back to the front in its normal state.
    auto* frame = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
    ASSERT_NE(frame, nullptr);
    for (bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "covered");
        if (minimised) frame->showMinimized();
        window.MenuItem("mnuTCBReceipt")->trigger();
        ASSERT_NE(window.MdiArea()->activeSubWindow(), frame);
        EXPECT_EQ(DocNoScheme::OpenVoucherByNumber(g, window.VoucherOpeners(), "B4/001"),
                  DocNoScheme::OpenOutcome::Shown);
        EXPECT_EQ(window.MdiArea()->activeSubWindow(), frame);
        EXPECT_FALSE(frame->isMinimized());
    }
}

TEST_P(VoucherScreensTest, AJournalTypedIntoTheGridIsSavedAndTheNextNumberShown) {
    frmJournal journal(g);
    EXPECT_EQ(journal.windowTitle(), "Journal Entry [Inquiry]");
    GridModel& grid = journal.Rules().Model();
    EXPECT_TRUE(grid.IsColumnHidden(jcol::kTdsRate));
    Click(journal, "chkTDS");
    EXPECT_TRUE(grid.IsColumnHidden(jcol::kTdsRate));  // disabled in Inquiry

    journal.ModeButton(FormMode::New)->click();
    EXPECT_EQ(journal.windowTitle(), "Journal Entry  [Add]");
    EXPECT_TRUE(Child<QPushButton>(journal, "cmdlkupcode")->isHidden());
    Child<NullableDateEdit>(journal, "TxtDate")->SetValue(QDate(2007, 4, 10));
    Leave(Child<NullableDateEdit>(journal, "TxtDate"));
    EXPECT_EQ(Child(journal, "txtvoucherno")->text(), "J4/001");
    Click(journal, "chkTDS");
    EXPECT_FALSE(grid.IsColumnHidden(jcol::kTdsRate));
    for (const auto& [account, side] : {std::pair{"EX1", "Dr"}, std::pair{"P2", "Cr"}}) {
        const int row = grid.MaxRows();
        ASSERT_TRUE(grid.TypeText(jcol::kAccount, row, account));
        ASSERT_TRUE(grid.TypeText(jcol::kAmount, row, "250.00"));
        ASSERT_TRUE(grid.TypeText(jcol::kCrDr, row, side));
    }
    EXPECT_EQ(grid.MaxRows(), 3);  // two rows and the entry row
    EXPECT_EQ(Child(journal, "txtdrtotal")->text(), "250.00");
    EXPECT_EQ(Child(journal, "TxtCrTotal")->text(), "250.00");
    journal.Ok();
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
    EXPECT_EQ(Postings("J4/001"), (std::vector<std::string>{"1/1 EX1 Dr 250.00 N J", "2/2 P2 Cr 250.00 N J"}));
    EXPECT_EQ(Text("SELECT \"TrnType\" FROM \"JournalHeader\""), "T");
    EXPECT_EQ(Child(journal, "txtvoucherno")->text(), "J4/002");
    EXPECT_EQ(Child<NullableDateEdit>(journal, "TxtDate")->Value(), QDate(2007, 4, 10));

    Child(journal, "txtvoucherno")->clear();
    journal.PrintVoucher();
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");

    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    EXPECT_TRUE(window.MenuItem("mnu_journal")->isEnabled());
    EXPECT_EQ(DocNoScheme::OpenVoucherByNumber(g, window.VoucherOpeners(), "J4/001"), DocNoScheme::OpenOutcome::Shown);
    frmJournal* shown = nullptr;
    for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
        if (auto* s = qobject_cast<frmJournal*>(sub->widget())) shown = s;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Child(*shown, "txtdrtotal")->text(), "250.00");

    // Insert in the voucher box lists the year's vouchers; closed without
    // a choice, the number typed before comes back.
    frmJournal inquiry(g);
    inquiry.show();
    EXPECT_TRUE(Child<QLabel>(inquiry, "lblTDS")->isHidden());
    auto* number = Child(inquiry, "txtvoucherno");
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "a voucher chosen" : "closed without a choice");
        number->setText("J9");
        ModalSteps steps;
        steps.On("zrlookup", [&](QDialog& lookup) {
            QCoreApplication::processEvents();
            auto* lines = Child<QListWidget>(lookup, "lstlookup");
            ASSERT_EQ(lines->count(), 1);
            EXPECT_EQ(lines->item(0)->text().section('\t', 0, 0).trimmed(), "J4/001");
            lines->setCurrentRow(0);
            QTest::mouseClick(Child<QPushButton>(lookup, choose ? "cmdok" : "cmdcancel"), Qt::LeftButton);
        });
        number->setFocus();
        QTest::keyClick(number, Qt::Key_Insert);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrlookup"});
        EXPECT_EQ(number->text(), choose ? "J4/001" : "J9");
    }
    EXPECT_EQ(Child(inquiry, "txtdrtotal")->text(), "250.00");
    EXPECT_TRUE(Child<QCheckBox>(inquiry, "chkTDS")->isChecked());
    EXPECT_FALSE(Child<QLabel>(inquiry, "lblTDS")->isHidden());
}

TEST_P(VoucherScreensTest, TheJournalModeButtonsClearTheScreenAsEachModeNeeds) {
    frmJournal journal(g);
    journal.show();
    auto* date = Child<NullableDateEdit>(journal, "TxtDate");
    auto* number = Child(journal, "txtvoucherno");
    auto* tds = Child<QCheckBox>(journal, "chkTDS");
    const QDate defaultDate = date->Value();
    for (const char* button : {"cmdAddRow", "cmdDeleteRow"})
        EXPECT_FALSE(Child<QPushButton>(journal, button)->isEnabled()) << button;

    // New shows no number until the date is left; pressed again it keeps
    // the date and the TDS box.
    journal.ModeButton(FormMode::New)->click();
    for (const char* button : {"cmdAddRow", "cmdDeleteRow"})
        EXPECT_TRUE(Child<QPushButton>(journal, button)->isEnabled()) << button;
    EXPECT_EQ(number->text(), "");
    date->SetValue(QDate(2007, 4, 10));
    Leave(date);
    EXPECT_EQ(number->text(), "J4/001");
    // The kind and the side are chosen from their lists.
    GridModel& grid = journal.Rules().Model();
    EXPECT_FALSE(grid.TypeText(jcol::kCrDr, 1, "Xr"));
    EXPECT_FALSE(grid.TypeText(jcol::kKind, 1, "Q"));
    EXPECT_TRUE(grid.TypeText(jcol::kKind, 1, "Y"));
    Click(journal, "chkTDS");
    journal.ModeButton(FormMode::New)->click();
    EXPECT_EQ(date->Value(), QDate(2007, 4, 10));
    EXPECT_TRUE(tds->isChecked());
    EXPECT_FALSE(grid.IsColumnHidden(jcol::kTdsRate));

    // From any other mode New brings the default date back.
    journal.ModeButton(FormMode::Modify)->click();
    date->SetValue(QDate(2007, 5, 2));
    journal.ModeButton(FormMode::New)->click();
    EXPECT_EQ(date->Value(), defaultDate);
}

TEST_P(VoucherScreensTest, TheNoteAndJournalBoxesSelectTheirWholeTextOnTheFocus) {
    g.gScreenMode = -1;
    CrDrNote note(g, false);
    frmJournal journal(g);
    const std::pair<QWidget*, const char*> boxes[] = {
        {&note, "txtvoucherno"}, {&note, "txtaccount"}, {&note, "txtAgainst"},
        {&note, "txtSalesTax"},  {&journal, "txtvoucherno"},
    };
    for (const auto& [screen, name] : boxes) {
        SCOPED_TRACE(name);
        QLineEdit* box = Child(*screen, name);
        box->setText("AB12");
        box->deselect();
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(box, &in);
        EXPECT_EQ(box->selectedText(), "AB12");
    }
}

// Leaving the note's number box looks the number up each time. In Modify
// the screen is cleared first for the note asked for; a new note's number
// is only checked, so what was typed around it stays (it went each time).
TEST_P(VoucherScreensTest, LeavingTheNoteNumberBoxShowsTheNoteAgainAndKeepsANewNotesTyping) {
    g.gScreenMode = -1;
    CrDrNote note(g, false);
    for (const auto& [mode, kept] : {std::pair{FormMode::New, "typed"}, std::pair{FormMode::Modify, ""}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        note.ModeButton(mode)->click();
        Type(note, "txtvoucherno", "CR/0009/07-08");
        for (int pass = 1; pass <= 2; ++pass) {
            Type(note, "txtRefNo", "typed");
            Leave(Child(note, "txtvoucherno"));
            EXPECT_EQ(Child(note, "txtRefNo")->text().toStdString(), kept) << pass;
        }
    }
}

// The row after the last line is the entry row, whatever the keys left in
// it, and the save takes the lines above it; a row left empty between two
// lines is still refused.
TEST_P(VoucherScreensTest, AJournalTypedWithTheKeysSavesOverTheEmptyEntryRow) {
    struct Case {
        const char* what;
        std::function<void(GridView&)> keys;
        const char* message;
    };
    const Case cases[] = {
        {"nothing done in the entry row", [](GridView&) {}, "The Voucher No. Is : J4/001"},
        {"a cell of the entry row opened and left empty",
         [](GridView& v) { TypeInCell(v, jcol::kAccount, 3, ""); }, "The Voucher No. Is : J4/002"},
        {"an account typed into the entry row and taken out again",
         [](GridView& v) {
             TypeInCell(v, jcol::kAccount, 3, "EX1");
             TypeInCell(v, jcol::kAccount, 3, "");
         },
         "The Voucher No. Is : J4/003"},
        {"a side typed into the entry row", [](GridView& v) { TypeInCell(v, jcol::kCrDr, 3, "Cr"); },
         "The Voucher No. Is : J4/004"},
        {"an empty row put between the lines with Ctrl+Insert",
         [](GridView& v) {
             GoToCell(v, v.IndexOf(jcol::kAmount, 2), jcol::kAmount, 2);
             QTest::keyClick(&v, Qt::Key_Insert, Qt::ControlModifier);
         },
         "Please Enter A Valid Account No. In Row  2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmJournal journal(g);
        journal.show();
        journal.ModeButton(FormMode::New)->click();
        Child<NullableDateEdit>(journal, "TxtDate")->SetValue(QDate(2007, 4, 10));
        Leave(Child<NullableDateEdit>(journal, "TxtDate"));
        auto& view = *Child<GridView>(journal, "ssjournal");
        int row = 1;
        for (const auto& [account, side] : {std::pair{"EX1", "Dr"}, std::pair{"P2", "Cr"}}) {
            TypeInCell(view, jcol::kAccount, row, account);
            TypeInCell(view, jcol::kAmount, row, "250");
            TypeInCell(view, jcol::kCrDr, row, side);
            ++row;
        }
        c.keys(view);
        QTest::mouseClick(Child<QPushButton>(journal, "cmdOK"), Qt::LeftButton);
        EXPECT_EQ(prompt.LastMessage(), c.message);
        const std::string_view saved = "The Voucher No. Is : ";
        if (std::string_view(c.message).starts_with(saved)) {
            EXPECT_EQ(Postings(std::string(c.message).substr(saved.size())),
                      (std::vector<std::string>{"1/1 EX1 Dr 250.00 N J", "2/2 P2 Cr 250.00 N J"}));
        }
    }
}

// The printed journal voucher carries the company's name and address from
// Par; on the server a column named in another case than the schema's
// ("city") left both empty.
TEST_P(VoucherScreensTest, TheJournalPrintsTheCompanysNameAndAddress) {
    Db().Execute("UPDATE \"Par\" SET \"name\" = ?, \"address1\" = ?, \"address2\" = ?, \"City\" = ?",
                 {"Veltrano Traders", "1 Main Road", "Camp", "Pune"});
    frmJournal journal(g);
    std::map<int, std::string> formulas;
    journal.runReport = [&](ReportRequest& report) { formulas = report.Formulas(); };
    Child(journal, "txtvoucherno")->setText("J4/001");
    journal.PrintVoucher();
    EXPECT_EQ(formulas[0], "CompanyName='Veltrano Traders'");
    EXPECT_EQ(formulas[1], "Address='1 Main Road Camp Pune'");
}

// A print that fails tells its number as each screen's print does: the cash
// and bank voucher's plainly, the journal's with a blank in place of its
// sign; then " - " and the description.
TEST_P(VoucherScreensTest, APrintFailureTellsItsNumberAsTheScreenDoes) {
    zrcashbank receipt(g, kReceipt);
    frmJournal journal(g);
    const struct {
        const char* screen;
        std::function<void(ReportRequest&)> run;
        bool blankFirst;
    } cases[] = {{"cash and bank", receipt.runReport, false}, {"journal", journal.runReport, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const std::string told = PrintFailureTold(c.run, prompt);
        EXPECT_EQ(told.rfind(MissingReportNumber(c.blankFirst) + "The report file cannot be opened", 0), 0u) << told;
    }
}

TEST_P(VoucherScreensTest, AJournalRowChecksItsAccountAndSettlesTheBillPickedInTheDialog) {
    frmJournal journal(g);
    journal.ModeButton(FormMode::New)->click();
    Child<NullableDateEdit>(journal, "TxtDate")->SetValue(QDate(2007, 4, 10));
    GridModel& grid = journal.Rules().Model();
    ASSERT_TRUE(grid.TypeText(jcol::kAccount, 1, "nope"));
    ASSERT_TRUE(grid.SetActiveCell(jcol::kAccount, 1));
    EXPECT_FALSE(grid.SetActiveCell(jcol::kKind, 1));  // an account that is not valid keeps the cell
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No.");
    ASSERT_TRUE(grid.TypeText(jcol::kAccount, 1, "p1"));
    ASSERT_TRUE(grid.SetActiveCell(jcol::kKind, 1));
    EXPECT_EQ(grid.Text(jcol::kAccount, 1) + "|" + grid.Text(jcol::kName, 1), "P1|Party One");
    ASSERT_TRUE(grid.TypeText(jcol::kKind, 1, "S"));
    ASSERT_TRUE(grid.TypeText(jcol::kCrDr, 1, "Cr"));

    const double before = Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\"");
    journal.showBillLookup = [](zrcblookup& dialog) {
        EXPECT_EQ(dialog.lookupType, BillLookupType::Journal);
        dialog.LoadForm();
        dialog.Rules().AutoAdjust(600);
        dialog.Ok();
    };
    ASSERT_TRUE(grid.SetActiveCell(jcol::kNarration, 1));
    journal.PickPendingBill(1);
    // The bill's year is a whole number cell.
    EXPECT_EQ(grid.TabText(jcol::kBillNo, 1, jcol::kAmount, 1), "I1\t708\t600.00\t\t600.00");
    EXPECT_EQ(Child(journal, "TxtCrTotal")->text(), "600.00");

    // "+" inserts a row before the current one, "-" takes it away again.
    Click(journal, "cmdAddRow");
    EXPECT_EQ(grid.Text(jcol::kAccount, 2), "P1");
    Click(journal, "cmdDeleteRow");
    EXPECT_EQ(grid.Text(jcol::kAccount, 1), "P1");

    const int row = grid.MaxRows();
    ASSERT_TRUE(grid.TypeText(jcol::kAccount, row, "EX1"));
    ASSERT_TRUE(grid.TypeText(jcol::kAmount, row, "600"));
    EXPECT_EQ(grid.Text(jcol::kCrDr, row), "Cr");  // the entry row kept the side of the line above
    ASSERT_TRUE(grid.TypeText(jcol::kCrDr, row, "Dr"));
    journal.Ok();
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
    EXPECT_EQ(Postings("J4/001"), (std::vector<std::string>{"1/1 P1 Cr 600.00 S J", "2/2 EX1 Dr 600.00 N J"}));
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\"") - before, 600);
}

// Money through a bank or the cash box is entered on the cash and bank
// voucher: a journal row refuses a bank or a cash account typed into it and
// keeps the clerk in the cell, and the Insert lookup does not offer one.
TEST_P(VoucherScreensTest, AJournalRowRefusesABankOrACashAccount) {
    const struct Case {
        const char* what;
        const char* account;
    } cases[] = {{"a bank account", "BK1"}, {"a cash account", "CA1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmJournal journal(g);
        journal.show();
        journal.ModeButton(FormMode::New)->click();
        Child<NullableDateEdit>(journal, "TxtDate")->SetValue(QDate(2007, 4, 10));
        auto& view = *Child<GridView>(journal, "ssjournal");
        GridModel& grid = journal.Rules().Model();

        ModalSteps steps;
        std::vector<std::string> listed;
        steps.On("zrlookup", [&](QDialog& lookup) {
            // The accounts are listed at once (Enter in the box would take
            // the first of them).
            QCoreApplication::processEvents();
            auto* lines = Child<QListWidget>(lookup, "lstlookup");
            for (int r = 0; r < lines->count(); ++r)
                listed.push_back(lines->item(r)->text().section('\t', 0, 0).toStdString());
            QTest::mouseClick(Child<QPushButton>(lookup, "cmdcancel"), Qt::LeftButton);
        });
        GoToCell(view, view.IndexOf(jcol::kAccount, 1), jcol::kAccount, 1);
        QTest::keyClick(&view, Qt::Key_Insert);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrlookup"});
        EXPECT_EQ(grid.MaxRows(), 2);  // closed without a choice, the entry row still began a line
        EXPECT_NE(std::find(listed.begin(), listed.end(), "EX1"), listed.end());
        EXPECT_EQ(std::find(listed.begin(), listed.end(), c.account), listed.end());

        prompt.Clear();
        TypeInCell(view, jcol::kAccount, 1, c.account);
        const QModelIndex amount = view.IndexOf(jcol::kAmount, 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(amount).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No.");
        EXPECT_EQ(grid.ActiveCol(), jcol::kAccount);
        EXPECT_EQ(grid.ActiveRow(), 1);
        EXPECT_EQ(grid.Text(jcol::kName, 1), "");

        // Leaving the grid puts it back on its first cell and remembers the
        // row for the row buttons.
        TypeInCell(view, jcol::kAccount, 1, "EX1");
        journal.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&journal));
        GoToCell(view, view.IndexOf(jcol::kNarration, 2), jcol::kNarration, 2);
        view.setFocus();
        QCoreApplication::processEvents();
        Child(journal, "txtnarration")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(std::pair(grid.ActiveCol(), grid.ActiveRow()), std::pair(jcol::kAccount, 1));
        Click(journal, "cmdAddRow");
        EXPECT_EQ(grid.Text(jcol::kAccount, 1) + "|" + grid.Text(jcol::kKind, 2), "EX1|N");
    }
}

// A line refused for its account never holds the journal open: Cancel, by
// a click or by its letter in the workspace, asks only about what was typed
// (the line is not checked again on the way: that message took the click)
// and closes.
TEST_P(VoucherScreensTest, ARefusedJournalLineNeverBlocksCancel) {
    InstallKeyboardEntry();
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "Alt+C" : "a click");
        WorkspaceWithChooser workspace;
        auto* journal = new frmJournal(g);
        QPointer<QMdiSubWindow> frame = workspace.area->addSubWindow(journal);
        frame->show();
        workspace.main.show();
        QApplication::setActiveWindow(&workspace.main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&workspace.main));
        journal->ModeButton(FormMode::New)->click();
        Child<NullableDateEdit>(*journal, "TxtDate")->SetValue(QDate(2007, 4, 10));
        auto& view = *Child<GridView>(*journal, "ssjournal");
        prompt.Clear();
        TypeInCell(view, jcol::kAccount, 1, "EX1");
        TypeInCell(view, jcol::kAccount, 2, "BK1");
        const QModelIndex amount = view.IndexOf(jcol::kAmount, 2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(amount).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(prompt.LastMessage(), "Please Enter A Valid Account No.");
        ASSERT_EQ(journal->Rules().Model().ActiveRow(), 2);
        ASSERT_TRUE(view.hasFocus());
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        else
            QTest::mouseClick(Child<QPushButton>(*journal, "cmdCancel"), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(journal->isVisible()) << prompt.LastMessage();
        // The one question is the unsaved data's.
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u) << prompt.LastMessage();
        EXPECT_NE(prompt.LastMessage().find("unsaved data"), std::string::npos) << prompt.LastMessage();
    }
}

TEST_P(VoucherScreensTest, JournalCtrlKeysInsertABlankRowAndDeleteOnlyVoucherRows) {
    frmJournal journal(g);
    journal.ModeButton(FormMode::New)->click();
    GridModel& grid = journal.Rules().Model();
    ASSERT_TRUE(grid.TypeText(jcol::kAccount, 1, "EX1"));
    ASSERT_TRUE(grid.TypeText(jcol::kAmount, 1, "10"));
    ASSERT_EQ(grid.MaxRows(), 2);
    auto press = [&](int key, int col, int row) {
        grid.SetActiveCell(col, row);
        grid.KeyDown(key, kGridCtrlMask);
        return key;
    };
    EXPECT_EQ(press(kGridKeyInsert, jcol::kAmount, 1), 0);
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.Text(jcol::kKind, 1) + grid.Text(jcol::kCrDr, 1), "");  // no defaults
    EXPECT_EQ(grid.Text(jcol::kAccount, 2), "EX1");
    press(kGridKeyDelete, jcol::kAmount, 3);  // the entry row stays
    EXPECT_EQ(grid.MaxRows(), 3);
    press(kGridKeyDelete, jcol::kAmount, 1);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.Text(jcol::kAccount, 1), "EX1");
}

TEST_P(VoucherScreensTest, EachNoteMenuItemKeepsItsOwnKindOfScreen) {
    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    struct Case {
        const char* item;
        const char* caption;
        const char* program;
    } cases[] = {
        {"mnuTCrOutward", "Credit Note [Inquiry]", "T0081"},
        {"mnuTCrInward", "Credit Note (Inward Debit Note) [Inquiry]", "T0082"},
        {"mnuTDrOutward", "Debit Note [Inquiry]", "T0084"},
        {"mnuTDrInward", "Debit Note (Inward Credit Note) [Inquiry]", "T0085"},
    };
    auto notes = [&] {
        std::vector<CrDrNote*> out;
        for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
            if (auto* s = qobject_cast<CrDrNote*>(sub->widget())) out.push_back(s);
        return out;
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(window.RunMenuCommand(c.item)) << c.item;
        CrDrNote* shown = notes().back();
        EXPECT_EQ(shown->windowTitle().toStdString(), c.caption);
        EXPECT_STREQ(shown->Rules().Kind().ProgramId(), c.program);
    }
    // A second click brings back the same screen with what it holds.
    CrDrNote* credit = notes().front();
    Type(*credit, "txtRefNo", "kept");
    ASSERT_TRUE(window.RunMenuCommand("mnuTCrOutward"));
    EXPECT_EQ(notes().size(), 4u);
    EXPECT_EQ(Child(*credit, "txtRefNo")->text(), "kept");

    // The voucher search opens a saved debit note on a debit note screen.
    g.gScreenMode = 0;
    CrDrNote debit(g, false);
    debit.ModeButton(FormMode::New)->click();
    NoteRules& n = debit.Rules();
    n.header.voucherNo = "DR/0001/07-08";
    n.header.date = Date::FromParts(2007, 4, 10);
    n.header.party = "P2";
    n.header.against = "EX1";
    n.Write(ncol::kAmount, n.AppendRow(), "75.00");
    n.CalculateTotals(true);
    ASSERT_TRUE(n.Ok()) << prompt.LastMessage();
    EXPECT_EQ(DocNoScheme::OpenVoucherByNumber(g, window.VoucherOpeners(), "DR/0001/07-08"),
              DocNoScheme::OpenOutcome::Shown);
    CrDrNote* opened = nullptr;
    for (CrDrNote* s : notes())
        if (Child(*s, "TxtTotal")->text() == "75.00") opened = s;
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->Rules().Kind().credit);
}

TEST_P(VoucherScreensTest, ANoteTypedIntoTheScreenSettlesTheBillPickedAndIsSavedByOk) {
    g.gScreenMode = -1;
    CrDrNote note(g, false);
    EXPECT_FALSE(Child<QPushButton>(note, "cmdOK")->isEnabled());
    note.ModeButton(FormMode::New)->click();
    EXPECT_EQ(note.windowTitle(), "Credit Note [Add]");
    EXPECT_FALSE(Child<QPushButton>(note, "cmdPrint")->isEnabled());
    Child<NullableDateEdit>(note, "TxtDate")->SetValue(QDate(2007, 4, 10));
    Leave(Child<NullableDateEdit>(note, "TxtDate"));
    EXPECT_EQ(Child(note, "txtvoucherno")->text(), "CR/0001/07-08");
    TypeAndLeave(note, "txtaccount", "ex1");  // not a debtor or creditor
    EXPECT_EQ(prompt.LastMessage(), "Account No. Not Valid");
    EXPECT_EQ(Child(note, "txtaccount")->text(), "");
    TypeAndLeave(note, "txtaccount", "p1");
    EXPECT_EQ(Child(note, "txtaccountname")->text(), "Party One");
    EXPECT_EQ(note.Rules().RowKinds(), "N\tS");
    TypeAndLeave(note, "txtAgainst", "ex1");
    EXPECT_EQ(Child(note, "txtAgainstName")->text(), "Expenses");
    Type(note, "txtAgainst", "");  // an emptied code empties its name at once
    EXPECT_EQ(Child(note, "txtAgainstName")->text(), "");
    TypeAndLeave(note, "txtAgainst", "ex1");

    GridModel& grid = note.Rules().Model();
    ASSERT_TRUE(grid.TypeText(ncol::kAmount, 1, "100"));
    EXPECT_EQ(grid.MaxRows(), 2);  // the row and a new entry row
    EXPECT_EQ(Child(note, "TxtTotal")->text(), "100.00");
    ASSERT_TRUE(grid.TypeText(ncol::kType, 2, "S"));
    note.showBillLookup = [](zrcblookup& dialog) {
        EXPECT_EQ(dialog.lookupType, BillLookupType::Note);
        dialog.LoadForm();
        dialog.Rules().AutoAdjust(600);
        dialog.Ok();
    };
    note.PickBill(2);
    EXPECT_EQ(grid.Text(ncol::kBillNo, 2) + " " + grid.Text(ncol::kAmount, 2), "I1 600.00");
    EXPECT_EQ(Child(note, "TxtTotal")->text(), "700.00");
    // Ctrl+D on the entry row removes nothing.
    grid.SetActiveCell(ncol::kAmount, grid.MaxRows());
    int key = 'D';
    grid.KeyDown(key, kGridCtrlMask);
    EXPECT_EQ(grid.MaxRows(), 3);

    Click(note, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : CR/0001/07-08");
    EXPECT_EQ(Postings("CR/0001/07-08"), (std::vector<std::string>{"1/0 P1 Cr 700.00 - C", "2/1 EX1 Dr 700.00 - C"}));
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 1000);
    EXPECT_EQ(Child(note, "txtvoucherno")->text(), "");

    // Shown in Modify once a later voucher settled against it: OK stays off.
    Exec(*Company(), "UPDATE \"CrDrNoteHdr\" SET \"AdjustedAmt\" = 50 WHERE \"VoucherNo\" = 'CR/0001/07-08'");
    note.ModeButton(FormMode::Modify)->click();
    TypeAndLeave(note, "txtvoucherno", "CR/0001/07-08");
    EXPECT_EQ(prompt.LastMessage(), "Credit Note is adjusted. You are not allowed to modify/delete.");
    EXPECT_FALSE(Child<QPushButton>(note, "cmdOK")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(note, "cmdPrint")->isEnabled());
    Child(note, "txtvoucherno")->clear();
    note.PrintNote();
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
    // A print that cannot run is told under its number.
    g.gReportPath = "/nonexistent/";
    Child(note, "txtvoucherno")->setText("CR/0001/07-08");
    note.PrintNote();
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.Entries().back().title.rfind("Error Number =  205", 0), 0u) << prompt.Entries().back().title;
}

// With Save & Print down a saved note prints at once; a deleted one does not.
TEST_P(VoucherScreensTest, SaveAndPrintPrintsASavedNoteButNotADeletedOne) {
    g.gScreenMode = -1;
    CrDrNote note(g, false);
    std::vector<std::string> printed;
    note.saveAndPrint = [] { return true; };
    note.runReport = [&](ReportRequest& report) { printed.push_back(report.WindowTitle()); };
    note.ModeButton(FormMode::New)->click();
    Child<NullableDateEdit>(note, "TxtDate")->SetValue(QDate(2007, 4, 10));
    Leave(Child<NullableDateEdit>(note, "TxtDate"));
    TypeAndLeave(note, "txtaccount", "p1");
    TypeAndLeave(note, "txtAgainst", "ex1");
    ASSERT_TRUE(note.Rules().Model().TypeText(ncol::kAmount, 1, "100"));
    Click(note, "cmdOK");
    EXPECT_EQ(printed, std::vector<std::string>{"Credit Note No. CR/0001/07-08"});

    note.ModeButton(FormMode::Delete)->click();
    TypeAndLeave(note, "txtvoucherno", "CR/0001/07-08");
    prompt.QueueInput("entered twice");
    Click(note, "cmdOK");
    EXPECT_TRUE(Db().Query("SELECT 1 FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = ?", {"CR/0001/07-08"}).Eof())
        << prompt.LastMessage();
    EXPECT_EQ(printed.size(), 1u);
}

// Tab along a note's rows opens and closes each cell: passing over the
// entry row, whose kind and amount hold their defaults, adds no row, so Tab
// goes on out of the grid and OK saves the one row typed (each pass once
// added an empty row, Tab never left the grid and the save refused them);
// the note is saved and closing the screen asks nothing. Leaving the number
// box on the way keeps what was typed.
TEST_P(VoucherScreensTest, TabOverTheNotesEntryRowAddsNoRowAndLeavesTheGrid) {
    InstallKeyboardEntry();
    g.gScreenMode = -1;
    CrDrNote note(g, false);
    note.show();
    QApplication::setActiveWindow(&note);
    QCoreApplication::processEvents();
    note.ModeButton(FormMode::New)->click();
    Child<NullableDateEdit>(note, "TxtDate")->SetValue(QDate(2007, 4, 10));
    Leave(Child<NullableDateEdit>(note, "TxtDate"));
    TypeAndLeave(note, "txtaccount", "p1");
    TypeAndLeave(note, "txtAgainst", "ex1");
    // The number box, which New gave the keyboard, is left for the grid:
    // the new note's number is checked, and nothing typed goes.
    auto* view = Child<GridView>(note, "ssCrDrNote");
    view->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Child(note, "txtaccountname")->text(), "Party One");
    GridModel& grid = note.Rules().Model();
    const auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    const auto type = [](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QCoreApplication::processEvents();
    };
    const auto inGrid = [view] { return view->isAncestorOf(QApplication::focusWidget()) || view->hasFocus(); };
    key(Qt::Key_Tab);  // the reference
    key(Qt::Key_Tab);
    ASSERT_EQ(grid.ActiveCol(), ncol::kParticulars);
    type("Service charges");
    key(Qt::Key_Tab);
    type("1000");
    int tabs = 0;
    for (; tabs < 8 && inGrid(); ++tabs) key(Qt::Key_Tab);
    EXPECT_FALSE(inGrid()) << "Tab stayed in the grid";
    EXPECT_EQ(grid.MaxRows(), 2);  // the row typed and one entry row
    EXPECT_EQ(tabs, 5);            // to the entry row, along its reference, particulars and amount, out
    Click(note, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : CR/0001/07-08");
    EXPECT_FALSE(note.Touched()) << "just saved, the screen would ask about unsaved data";
}

// A note typed as a person does on the screen the menu opens: the header's
// boxes clicked into, typed and left with Tab, then the grid's rows clicked
// into and typed along with Tab, OK clicked. The cell editor the grid opens
// takes the focus from the grid without the grid being left.
TEST_P(VoucherScreensTest, ANoteTypedWithTheKeysAndTheMouseIsSavedWithItsRows) {
    struct Case {
        const char* item;
        const char* number;
        bool partyCredited;
        const char* postingType;
    } cases[] = {
        {"mnuTCrOutward", "CR/0001/07-08", true, "C"},
        {"mnuTDrOutward", "DR/0001/07-08", false, "D"},
    };
    // A row with a reference is typed from the Ref. No. cell on, one
    // without from the Particulars cell on.
    struct Line {
        const char* ref;
        const char* particulars;
        const char* amount;
    } lines[] = {{"R1", "Goods returned", "120.50"}, {"", "Short supply", "79.5"}};
    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(window.RunMenuCommand(c.item));
        CrDrNote* note = nullptr;
        for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
            if (auto* s = qobject_cast<CrDrNote*>(sub->widget()); s && s->Rules().Kind().credit == c.partyCredited)
                note = s;
        ASSERT_NE(note, nullptr);
        QTest::mouseClick(note->ModeButton(FormMode::New), Qt::LeftButton);
        const auto typeAndTab = [&](const char* name, const QString& text) {
            QLineEdit* box = Child(*note, name);
            QTest::mouseClick(box, Qt::LeftButton);
            ASSERT_TRUE(box->hasFocus()) << name;
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
            ASSERT_FALSE(box->hasFocus()) << name;
        };
        auto* date = Child<NullableDateEdit>(*note, "TxtDate");
        QTest::mouseClick(date, Qt::LeftButton);
        // Tab walks the date's day, month and year before it leaves the box.
        for (int i = 0; i < 3 && date->hasFocus(); ++i) QTest::keyClick(date, Qt::Key_Tab);
        ASSERT_FALSE(date->hasFocus());
        EXPECT_EQ(Child(*note, "txtvoucherno")->text().toStdString(), c.number);
        typeAndTab("txtaccount", "P1");
        EXPECT_EQ(Child(*note, "txtaccountname")->text(), "Party One");
        typeAndTab("txtAgainst", "EX1");
        EXPECT_EQ(Child(*note, "txtAgainstName")->text(), "Expenses");

        auto& view = *Child<GridView>(*note, "ssCrDrNote");
        double total = 0;
        std::string expected;  // "reference|particulars|amount;" per row
        for (int row = 1; const Line& line : lines) {
            if (*line.ref)
                TypeAlongRow(view, ncol::kRefNo, row, {line.ref, line.particulars, line.amount});
            else
                TypeAlongRow(view, ncol::kParticulars, row, {line.particulars, line.amount});
            ++row;
            const double amount = *PlainNumber(line.amount);
            total += amount;
            expected += std::string(line.ref) + "|" + line.particulars + "|" + FormatNumber(amount, "#0.00") + ";";
        }
        GridModel& grid = note->Rules().Model();
        // A row typed and taken out again with the button beside the grid:
        // the grid left for the button keeps the row it was on.
        TypeAlongRow(view, ncol::kParticulars, 3, {"Not wanted", "55"});
        EXPECT_EQ(grid.MaxRows(), 4);
        GoToCell(view, view.IndexOf(ncol::kAmount, 3), ncol::kAmount, 3);
        QTest::mouseClick(Child<QPushButton>(*note, "cmdDeleteRow"), Qt::LeftButton);
        EXPECT_EQ(grid.MaxRows(), 3);  // the two rows and the entry row
        EXPECT_EQ(Child(*note, "TxtTotal")->text().toStdString(), FormatNumber(total, "#0.00"));

        QTest::mouseClick(Child<QPushButton>(*note, "cmdOK"), Qt::LeftButton);
        EXPECT_EQ(prompt.LastMessage(), std::string("The Voucher No. Is : ") + c.number);
        const std::string amount = FormatNumber(total, "#0.00");
        const char* party = c.partyCredited ? " Cr " : " Dr ";
        const char* against = c.partyCredited ? " Dr " : " Cr ";
        EXPECT_EQ(Postings(c.number),
                  (std::vector<std::string>{"1/0 P1" + std::string(party) + amount + " - " + c.postingType,
                                            "2/1 EX1" + std::string(against) + amount + " - " + c.postingType}));
        std::string rows;
        for (Recordset rs = Db().Query("SELECT \"RefNo\", \"Particulars\", \"Amount\" FROM \"CrDrNoteDtl\" "
                                       "WHERE \"VoucherNo\" = ? ORDER BY \"EntryNo\"",
                                       {std::string(c.number)});
             !rs.Eof(); rs.MoveNext())
            rows += rs.Field(0).TextOr("") + "|" + rs.Field(1).TextOr("") + "|" +
                    FormatNumber(rs.Field(2).AsDouble(), "#0.00") + ";";
        EXPECT_EQ(rows, expected);
    }
}

// One table of typed texts through the amount of each voucher screen, typed
// as a clerk does: a number is saved at paise, anything else ("5x00" above
// all, once saved as 5.00) stays as typed and is refused in words naming the
// cell (nothing typed: the screen's own message), and nothing is written.
TEST_P(VoucherScreensTest, ATypedAmountIsSavedWholeOrRefusedOnEveryVoucherScreen) {
    struct Family {
        const char* name;
        const char* refusal;  // the screen's message for an amount that is none
        const char* heading;  // the grid's amount column, which OK names for a text it refused
        const char* table;    // the header table a save writes
        // Types `typed` wherever the screen takes the voucher's amount, then
        // OK; the voucher number a save would give.
        std::function<std::string(const QString& typed, int saves)> enter;
    };
    const Family families[] = {
        {"journal", "Transaction With Zero (0.00) Amount Is Not Permitted", "Amount", "JournalHeader",
         [&](const QString& typed, int saves) {
             frmJournal journal(g);
             journal.show();
             journal.ModeButton(FormMode::New)->click();
             Child<NullableDateEdit>(journal, "TxtDate")->SetValue(QDate(2007, 4, 10));
             Leave(Child<NullableDateEdit>(journal, "TxtDate"));
             auto& view = *Child<GridView>(journal, "ssjournal");
             int row = 1;
             for (const auto& [account, side] : {std::pair{"EX1", "Dr"}, std::pair{"P2", "Cr"}}) {
                 TypeInCell(view, jcol::kAccount, row, account);
                 TypeInCell(view, jcol::kAmount, row, typed);
                 TypeInCell(view, jcol::kCrDr, row, side);
                 // A text the cell did not take stays as typed, for the clerk to mend.
                 const std::string shown = journal.Rules().Model().Text(jcol::kAmount, row);
                 EXPECT_TRUE(PlainNumber(shown) || shown == typed.toStdString()) << shown;
                 ++row;
             }
             QTest::mouseClick(Child<QPushButton>(journal, "cmdOK"), Qt::LeftButton);
             return "J4/00" + std::to_string(saves + 1);
         }},
        {"cash and bank receipt", "Cannot Create Transactions With Zero (0.00) Amount !", "Adjust", "CashHeader",
         [&](const QString& typed, int saves) {
             zrcashbank receipt(g, kReceipt);
             receipt.show();
             receipt.ModeButton(FormMode::New)->click();
             Child<NullableDateEdit>(receipt, "TxtDate")->SetValue(QDate(2007, 4, 10));
             TypeAndLeave(receipt, "txtaccount", "BK1");
             QLineEdit* amount = Child(receipt, "txtAmount");
             amount->clear();
             TypeAndLeave(receipt, "txtAmount", typed);
             if (!PlainNumber(typed.toStdString())) {
                 EXPECT_EQ(amount->text(), typed);  // kept as typed
             }
             auto& view = *Child<GridView>(receipt, "sscashbank");
             TypeInCell(view, vcol::kAccount, 1, "P2");
             TypeInCell(view, vcol::kAmount, 1, typed);
             QTest::mouseClick(Child<QPushButton>(receipt, "cmdOK"), Qt::LeftButton);
             return "B4/00" + std::to_string(saves + 1);
         }},
        {"debit note", "Cannot Create Transactions With Zero (0.00) Amount !", "Amount", "CrDrNoteHdr",
         [&](const QString& typed, int saves) {
             CrDrNote note(g, false);
             note.show();
             note.ModeButton(FormMode::New)->click();
             Child<NullableDateEdit>(note, "TxtDate")->SetValue(QDate(2007, 4, 10));
             Leave(Child<NullableDateEdit>(note, "TxtDate"));
             TypeAndLeave(note, "txtaccount", "P1");
             TypeAndLeave(note, "txtAgainst", "EX1");
             auto& view = *Child<GridView>(note, "ssCrDrNote");
             TypeInCell(view, ncol::kParticulars, 1, "Returned");
             TypeInCell(view, ncol::kAmount, 1, typed);
             QTest::mouseClick(Child<QPushButton>(note, "cmdOK"), Qt::LeftButton);
             return "DR/000" + std::to_string(saves + 1) + "/07-08";
         }},
    };
    for (const Family& f : families) {
        int saves = 0;
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(std::string(f.name) + " '" + t.typed + "'");
            const Value before = Db().Scalar("SELECT COUNT(*) FROM \"" + std::string(f.table) + "\"");
            const std::string number = f.enter(QString::fromLatin1(t.typed), saves);
            if (!t.number) {
                EXPECT_EQ(prompt.LastMessage(), RefusalOf(t, f.heading, 1, f.refusal));
                EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"" + std::string(f.table) + "\"").AsInt(),
                          before.AsInt());
                continue;
            }
            ++saves;
            EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : " + number);
            const std::string amount = FormatNumber(RoundPaiseHalfAway(*t.number), "#0.00");
            std::vector<std::string> amounts;
            for (const std::string& posting : Postings(number)) amounts.push_back(posting.substr(posting.find(' ') + 1));
            EXPECT_EQ(amounts.size(), 2u);
            for (const std::string& posting : amounts) EXPECT_NE(posting.find(" " + amount + " "), std::string::npos) << posting;
        }
    }
}

// A tax amount typed into the note's surcharge box is a number or nothing
// (none): any other text is refused with the screen's message for the tax
// boxes, never stored as its leading digits.
TEST_P(VoucherScreensTest, ASurchargeTypedIntoTheNoteIsSavedWholeOrRefused) {
    int saves = 0;
    for (const TypedNumber& t : kTypedNumbers) {
        SCOPED_TRACE(std::string("'") + t.typed + "'");
        const bool none = !*t.typed;
        CrDrNote note(g, false);
        note.show();
        note.ModeButton(FormMode::New)->click();
        Child<NullableDateEdit>(note, "TxtDate")->SetValue(QDate(2007, 4, 10));
        Leave(Child<NullableDateEdit>(note, "TxtDate"));
        TypeAndLeave(note, "txtaccount", "P1");
        TypeAndLeave(note, "txtAgainst", "EX1");
        auto& view = *Child<GridView>(note, "ssCrDrNote");
        TypeInCell(view, ncol::kParticulars, 1, "Returned");
        TypeInCell(view, ncol::kAmount, 1, "100");
        QLineEdit* box = Child(note, "txtSurchargeValue");
        box->clear();
        TypeAndLeave(note, "txtSurchargeValue", QString::fromLatin1(t.typed));
        const Value before = Db().Scalar("SELECT COUNT(*) FROM \"CrDrNoteHdr\"");
        QTest::mouseClick(Child<QPushButton>(note, "cmdOK"), Qt::LeftButton);
        if (!t.number && !none) {
            EXPECT_EQ(prompt.LastMessage(), "Please Enter Tax Amounts Of 0.00 Or More");
            EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"CrDrNoteHdr\"").AsInt(), before.AsInt());
            continue;
        }
        const std::string number = "DR/000" + std::to_string(++saves) + "/07-08";
        EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : " + number);
        EXPECT_EQ(FormatNumber(Db().Scalar("SELECT \"SurchargeValue\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = ?",
                                           {number})
                                   .AsDouble(),
                               "#0.000"),
                  FormatNumber(RoundPaiseHalfAway(t.number.value_or(0)), "#0.000"));
    }
}

DA_ON_BOTH_ENGINES(VoucherScreensTest);

}  // namespace
}  // namespace veltrano::test
