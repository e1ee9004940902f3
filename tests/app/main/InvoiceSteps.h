// The receivable invoices of a whole-program journey typed into the screens
// the menus open, as a clerk types them: a delivery challan whose stock its
// stock cell draws, the sales invoice over such a challan, and a services
// invoice of lines typed along its grid. Each takes what it is to type as
// plain figures and hands back the number saved and the message OK showed.
// An invoice step may be given `meanwhile`, run once the screen has offered
// its number and before OK, with no window of the step's own awaited, so
// that another desk (another program of the installation, JourneyFixture's
// UseDesk) can save under that number by its own screens; the clerk's
// invoice is then saved under the next one and its message says so first.
//
// A mixin over the voucher steps: class X : public
// InvoiceSteps<VoucherSteps<Base>>, Base a journey fixture.
// Read next: VoucherSteps.h, JourneyFixture.h, app/sales/InvoiceShared.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/ServicesRules.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "platform/db/Value.h"
#include "platform/grid/GridView.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

template <typename Base>
class InvoiceSteps : public Base {
protected:
    using Base::AmountText;
    using Base::CancelAsked;
    using Base::CheckStep;
    using Base::ChooseHolding;
    using Base::ChooseInCell;
    using Base::ClickTab;
    using Base::Current;
    using Base::Menu;
    using Base::PickInLookup;
    using Base::PickTaxHead;
    using Base::Press;
    using Base::prompt;
    using Base::Rows;
    using Base::Screen;
    using Base::SetDate;
    using Base::TypeAndLeave;

    // The first cell of the first row of `sql` on the open company, empty
    // when there is none.
    std::string One(const std::string& sql, const Params& params = {}) {
        const auto found = Rows(sql, params);
        return found.empty() ? std::string() : found.front();
    }
    std::string AccountOf(const char* party) {
        return One("SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyName\" = ?", {party});
    }
    std::string PartyCodeOf(const char* party) {
        return One("SELECT \"PartyCode\" FROM \"PartyMaster\" WHERE \"PartyName\" = ?", {party});
    }

    // OK of `screen`, which says its document was created with no dialog
    // unlooked-for; the screen then closed and the step checked.
    // The message the clerk read.
    std::string OkCreated(QWidget& screen, const ModalSteps& steps, const std::string& step) {
        Click(screen, "cmdOK");
        const std::string saved = prompt.LastMessage();
        EXPECT_NE(saved.find("successfully created"), std::string::npos) << saved;
        EXPECT_TRUE(steps.Unexpected().empty()) << saved;
        CancelAsked(screen);
        CheckStep(step);
        return saved;
    }

    // The outward screen of menu `menu` with a new document `docNo` of
    // `day` begun on it from `godown`; none when the screen did not open.
    QWidget* NewOutward(const char* menu, const char* docNo, const QDate& day, const char* godown) {
        Menu(menu);
        QWidget* screen = Screen("frmStockOutward");
        if (!screen) return nullptr;
        Click(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtDocNo", docNo);
        TypeAndLeave(*screen, "txtDocDate", day.toString("dd/MM/yyyy"));
        TypeAndLeave(*screen, "txtConsignorCode", godown);
        return screen;
    }

    // A line of a challan: the item's code and the quantity sent.
    struct ChallanLine {
        const char* item;
        double qty;
    };

    // A delivery challan of `lines` from `godown` to `buyer`, each line's
    // stock drawn by its stock cell.
    void Challan(const char* docNo, const QDate& day, const char* godown, const char* buyer,
                 const std::vector<ChallanLine>& lines) {
        SCOPED_TRACE(std::string("challan ") + docNo);
        QWidget* screen = NewOutward("mnuTStkDC", docNo, day, godown);
        ASSERT_NE(screen, nullptr);
        TypeAndLeave(*screen, "txtConsigneeCode", QString::fromStdString(PartyCodeOf(buyer)));
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        int row = 1;
        for (const ChallanLine& l : lines) {
            TypeInCell(items, socol::kItemCode, row, l.item);
            TypeInCell(items, socol::kQty, row, QString::number(l.qty));
            Base::ClickCell(items, socol::kStock, row);
            EXPECT_EQ(items.Model().Text(socol::kView, row), "A") << "the stock of " << l.item << " was not drawn; "
                                                                 << prompt.LastMessage();
            ++row;
        }
        prompt.Clear();
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage().rfind(std::string("Delivery Challan # ") + docNo, 0), 0u) << prompt.LastMessage();
        CancelAsked(*screen);
        CheckStep(std::string("challan ") + docNo);
    }

    // The invoice over challan `challan` to `buyer`, each line's rate typed
    // (the challan carries none), under `head`; its number. `meanwhile`,
    // when given, runs once the number is offered and before OK, and
    // `told` receives the message OK showed.
    std::string InvoiceOverChallan(const QDate& day, const char* buyer, const char* challan,
                                   const std::vector<double>& rates, const char* head,
                                   const std::function<void()>& meanwhile = {}, std::string* told = nullptr) {
        SCOPED_TRACE(std::string("the invoice over challan ") + challan);
        Menu("mnuTSInvoice");
        QWidget* screen = Screen("frmSales");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        std::string number;
        {
            Click(*screen, "cmdNew");
            SetDate(*screen, "txtInvoiceDate", day);
            TypeAndLeave(*screen, "txtaccount", QString::fromStdString(AccountOf(buyer)));
            ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
            ModalSteps steps;
            steps.On("frmExtLookup", [challan](QDialog& lookup) { PickInLookup(lookup, challan); });
            prompt.QueueAnswer(Answer::Yes);  // every line of the challan
            Click(*screen, "cmdAddRow");
            auto& lines = *Child<GridView>(*screen, "ssSales");
            for (std::size_t i = 0; i < rates.size(); ++i)
                TypeInCell(lines, sicol::kRate, static_cast<int>(i) + 1, QString::number(rates[i]));
            ClickTab(*screen, "tabSales", "&2 Charges");
            steps.On("frmExtLookup", [head](QDialog& lookup) { PickTaxHead(lookup, head); });
            QPushButton* taxLookup = nullptr;
            for (QPushButton* b : screen->findChildren<QPushButton*>("cmdlkupcode"))
                if (b->property("index").toInt() == 2) taxLookup = b;
            EXPECT_NE(taxLookup, nullptr);
            if (!taxLookup) return {};
            taxLookup->click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
            number = Child(*screen, "txtInvoiceNo")->text().toStdString();
        }
        if (meanwhile) meanwhile();
        ModalSteps steps;
        prompt.Clear();
        const std::string message = OkCreated(*screen, steps, std::string("the invoice over challan ") + challan);
        if (told) *told = message;
        // The buyer's newest invoice: numbers only grow.
        const std::string stored = One("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"PartyCode\" = ?"
                                       " ORDER BY \"InvoiceNo\" DESC",
                                       {AccountOf(buyer)});
        return stored.empty() ? number : stored;
    }

    struct ServiceLine {
        const char* particulars;
        double qty;
        const char* unit;
        double rate;
    };
    struct ServicesBill {
        QDate date;
        const char* party;
        std::vector<ServiceLine> lines;
        double SubTotal() const {
            double sum = 0;
            for (const ServiceLine& l : lines) sum += l.qty * l.rate;
            return sum;
        }
    };

    // A services invoice typed into its screen: New, the date typed into
    // its box with a click (the number offered on leaving it), the sales
    // account holding `salesAccount` and the party, the lines typed along
    // the grid, the service tax head picked through its list on the Charges
    // tab, OK. The number saved. `meanwhile`, when given, runs once the
    // number is offered and before OK: another desk saving under the
    // offered number, so the screen is to save under the next and say so
    // in its message.
    std::string ServicesInvoice(const ServicesBill& bill, const QString& salesAccount,
                                const std::function<void()>& meanwhile = {}) {
        Menu("mnuTSServicesInvoice");
        QWidget* screen = Screen("frmServices");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        std::string offered;
        {
            ModalSteps steps;
            // The head's list looks in its rates first: the rate typed finds it.
            steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "12.36"); });
            // The window the clerk works in has the keyboard.
            QWidget* window = Current().window.data();
            window->activateWindow();
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
            Press(*screen, "cmdNew");
            auto* date = Child<QDateTimeEdit>(*screen, "txtInvoiceDate");
            QLineEdit* dateText = date->findChild<QLineEdit*>();
            QTest::mouseClick(dateText, Qt::LeftButton, {}, QPoint(dateText->width() - 10, dateText->height() / 2));
            QCoreApplication::processEvents();
            for (const QChar c : bill.date.toString("ddMMyyyy"))
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(date->date(), bill.date);
            offered = Child(*screen, "txtInvoiceNo")->text().toStdString();
            EXPECT_FALSE(offered.empty()) << "no number was offered";
            ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), salesAccount);
            TypeAndLeave(*screen, "txtaccount", bill.party);
            auto& grid = *Child<GridView>(*screen, "ssServices");
            int row = 1;
            for (const ServiceLine& l : bill.lines) {
                // The particulars are a cell of several lines: its editor is
                // typed into as any other, and Enter ends it.
                const QString particulars(l.particulars);
                GoToCell(grid, grid.IndexOf(svcol::kParticulars, row), svcol::kParticulars, row);
                QTest::keyClick(&grid, particulars.at(0).toLatin1());
                QTest::keyClicks(QApplication::focusWidget(), particulars.mid(1));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                EXPECT_EQ(grid.Model().Text(svcol::kParticulars, row), l.particulars);
                TypeInCell(grid, svcol::kQty, row, AmountText(l.qty));
                ChooseInCell(grid, svcol::kUOM, row, l.unit);
                TypeInCell(grid, svcol::kRate, row, AmountText(l.rate));
                ++row;
            }
            ClickTab(*screen, "tabSales", "&2 Charges");
            QPushButton* taxList = nullptr;
            for (QPushButton* b : screen->findChildren<QPushButton*>("cmdlkupcode"))
                if (b->property("index").toInt() == 2) taxList = b;
            QTest::mouseClick(taxList, Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExtLookup"});
        }
        std::string saved = offered, notice;
        if (meanwhile) {
            meanwhile();
            saved = FormatNumber(Val(offered) + 1, "0000");
            notice = "No. " + offered + " was taken by another desk meanwhile: this invoice is No. " + saved +
                     ".\r\n\r\n";
        }
        prompt.Clear();
        Press(*screen, "cmdOK");
        const std::string message = prompt.LastMessage();
        EXPECT_EQ(message.rfind(notice + "Service Invoice # " + saved + " dt " +
                                    bill.date.toString("dd/MM/yyyy").toStdString() + " successfully created",
                                0),
                  0u)
            << message;
        CancelAsked(*screen);
        return saved;
    }
};

}  // namespace veltrano::test
