// Typed numbers through the assembled program on both engines: the table of
// typed texts put into the quantity and the rate of the supplier's bill cum
// receipt and of the customer's challan cum invoice, as a clerk types them
// into the item grid, then OK. A number is
// saved rounded as the cell shows it; any other text stays in its cell as
// typed and OK refuses it in words, naming the cell, its row and why (an
// empty cell: the screen's own message), and nothing is written.
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>

#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/support/TypedNumbers.h"

namespace veltrano::test {
namespace {

class TypedNumbersJourneyTest : public JourneyTest {};

TEST_P(TypedNumbersJourneyTest, TheSuppliersBillSavesATypedQuantityOrRateWholeOrRefusesIt) {
    FirstRun();
    if (HasFatalFailure()) return;
    struct Cell {
        const char* name;
        int col;
        int decimals;        // the cell's
        const char* other;   // what the other cell of the line is typed
        const char* refusal; // the screen's message for the cell left without a number
    } const cells[] = {
        {"quantity", ircol::kQty, 2, "40", "Quantity cannot be zero. Row No. :1"},    // other: the rate
        {"rate", ircol::kRate, 4, "100", "Item in Row No. :1 does not have valid rate!"},  // other: the quantity
    };
    int bills = 0;
    for (const Cell& cell : cells) {
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(std::string(cell.name) + " '" + t.typed + "'");
            Menu("mnuTPInvoiceChallan");
            QWidget* screen = Screen("frmStockInward");
            ASSERT_NE(screen, nullptr);
            StartSuppliersReceipt(*screen, QString("%1").arg(bills + 1, 4, 10, QChar('0')),
                                  QString("TN/%1").arg(bills + 1));
            auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
            TypeInCell(lines, ircol::kItemCode, 1, "BOLT10");
            const bool quantity = cell.col == ircol::kQty;
            TypeInCell(lines, ircol::kQty, 1, quantity ? QString::fromLatin1(t.typed) : QString(cell.other));
            TypeInCell(lines, ircol::kRate, 1, quantity ? QString(cell.other) : QString::fromLatin1(t.typed));
            // The cell shows the number, or what it refused as typed.
            const std::string shown = lines.Model().Text(cell.col, 1);
            EXPECT_TRUE(ShownAsTyped(t, shown)) << shown;
            ClickTab(*screen, "tabSR", "&4 Charges");
            ModalSteps steps;
            steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
            Click(*screen, "cmdlkupcode2");
            const auto before = Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\"");
            Click(*screen, "cmdOK");
            const std::string message = prompt.LastMessage();
            if (!t.number) {
                EXPECT_EQ(message, RefusalOf(t, lines.Model().Text(cell.col, 0), 1, cell.refusal));
                EXPECT_EQ(Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\""), before);
            } else {
                ++bills;
                const double typed = RoundHalfAway(*t.number, cell.decimals);
                const double qty = quantity ? typed : 100;
                const double rate = quantity ? 40 : typed;
                EXPECT_EQ(Rows("SELECT d.\"Quantity\", d.\"Rate\", h.\"Total\" FROM \"PurchaseDetail\" d INNER JOIN "
                               "\"PurchaseHeader\" h ON h.\"PNumber\" = d.\"PNumber\" AND h.\"Year\" = d.\"Year\" "
                               "WHERE h.\"PInvID\" = (SELECT MAX(\"PInvID\") FROM \"PurchaseHeader\")"),
                          (std::vector<std::string>{NumberText(qty) + "|" + NumberText(rate) + "|" +
                                                    NumberText(RoundPaiseHalfAway(qty * rate))}))
                    << message;
            }
            CancelAsked(*screen);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_P(TypedNumbersJourneyTest, TheChallanCumInvoiceSavesATypedQuantityOrRateWholeOrRefusesIt) {
    FirstRun();
    if (HasFatalFailure()) return;
    ModalSteps steps;
    PurchaseBill(steps);  // 100 bolts in the godown
    if (HasFatalFailure()) return;
    struct Cell {
        const char* name;
        int col;
        int decimals;
        const char* other;
        const char* refusal;
    } const cells[] = {
        {"quantity", socol::kQty, 2, "150", "Please enter Quantity In Row 1"},  // other: the rate
        {"rate", socol::kRate, 4, "4", "Please enter Rate In Row 1"},           // other: the quantity
    };
    int invoices = 0;
    for (const Cell& cell : cells) {
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(std::string(cell.name) + " '" + t.typed + "'");
            Menu("mnuTSChallan_cum_Invoice");
            QWidget* screen = Screen("frmStockOutward");
            ASSERT_NE(screen, nullptr);
            Click(*screen, "cmdNew");
            TypeAndLeave(*screen, "txtDocNo", QString("%1").arg(invoices + 1, 4, 10, QChar('0')));
            TypeAndLeave(*screen, "txtDocDate", "10/04/2007");
            TypeAndLeave(*screen, "txtConsignorCode", "GD0001");
            TypeAndLeave(*screen, "txtConsigneeCode", "BY0001");
            TypeAndLeave(*screen, "txtaccount", "SD1");
            ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
            ClickTab(*screen, "tabSD", "&2 Item");
            auto& items = *Child<GridView>(*screen, "ssStkDspth");
            InsertFirstItem(items, steps, "BOLT10");
            ASSERT_EQ(items.Model().Text(socol::kItemCode, 1), "BOLT10");
            const bool quantity = cell.col == socol::kQty;
            TypeInCell(items, socol::kQty, 1, quantity ? QString::fromLatin1(t.typed) : QString(cell.other));
            TypeInCell(items, socol::kRate, 1, quantity ? QString(cell.other) : QString::fromLatin1(t.typed));
            const std::string shown = items.Model().Text(cell.col, 1);
            EXPECT_TRUE(ShownAsTyped(t, shown)) << shown;
            if (PlainNumber(items.Model().Text(socol::kQty, 1))) {  // a quantity to draw
                const QModelIndex stockCell = items.IndexOf(socol::kStock, 1);
                items.scrollTo(stockCell);
                QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualRect(stockCell).center());
                QCoreApplication::processEvents();
            }
            ClickTab(*screen, "tabSD", "&4 Charges");
            steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
            Child<QPushButton>(*screen, "cmdlkupcode(2)")->click();
            QCoreApplication::processEvents();
            const auto before = Rows("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\"");
            prompt.QueueAnswer(Answer::Yes);  // the customer's usual tax type is another
            Click(*screen, "cmdOK");
            const std::string message = prompt.LastMessage();
            if (!t.number) {
                EXPECT_EQ(message, RefusalOf(t, items.Model().Text(cell.col, 0), 1, cell.refusal));
                EXPECT_EQ(Rows("SELECT \"InvoiceNo\" FROM \"InvoiceHeader\""), before);
            } else {
                ++invoices;
                const double typed = RoundHalfAway(*t.number, cell.decimals);
                const double qty = quantity ? typed : 4;
                const double rate = quantity ? 150 : typed;
                EXPECT_EQ(Rows("SELECT d.\"Quantity\", d.\"Rate\", h.\"Total\" FROM \"InvoiceDetail\" d INNER JOIN "
                               "\"InvoiceHeader\" h ON h.\"InvoiceNo\" = d.\"InvoiceNo\" AND h.\"Year\" = d.\"Year\" "
                               "WHERE h.\"SInvID\" = (SELECT MAX(\"SInvID\") FROM \"InvoiceHeader\")"),
                          (std::vector<std::string>{NumberText(qty) + "|" + NumberText(rate) + "|" +
                                                    // the invoice rounds its total off to rupees
                                                    NumberText(RoundHalfAway(RoundPaiseHalfAway(qty * rate), 0))}))
                    << message;
            }
            prompt.Clear();
            CancelAsked(*screen);
            if (HasFatalFailure()) return;
        }
    }
}

// The wizard's opening stock, typed into its grids as a clerk does: a
// challan per quantity that is a number, and the screen's message for the
// others with nothing saved.
TEST_P(TypedNumbersJourneyTest, TheWizardsOpeningStockSavesATypedQuantityWholeOrRefusesIt) {
    std::vector<std::string> messages;
    std::vector<std::string> saved;  // the quantities the saves should store
    FirstRun([&](ModalSteps& steps) {
        steps.On("frmOpeningStock", [&](QDialog& step) {
            auto& party = *Child<GridView>(step, "ssParty");
            auto& items = *Child<GridView>(step, "ssItem");
            for (const TypedNumber& t : kTypedNumbers) {
                SCOPED_TRACE(std::string("'") + t.typed + "'");
                if (party.Model().Text(1, 1).empty()) {  // a save empties the challan
                    TypeInCell(party, 1, 1, "GD0001");
                    TypeInCell(party, 3, 1, "SP0001");
                }
                TypeInCell(party, 5, 1, QString("OB/%1").arg(saved.size() + 1));
                // A rate of nil typed over the one proposed: valued at
                // nothing, the stock agrees with the closing stock of the
                // trading step and Finish asks nothing.
                if (items.Model().Text(1, 1).empty()) TypeInCell(items, 1, 1, "BOLT10");
                TypeInCell(items, 3, 1, QString::fromLatin1(t.typed));
                TypeInCell(items, 6, 1, "0");
                const std::string shown = items.Model().Text(3, 1);
                EXPECT_TRUE(shown.empty() || PlainNumber(shown)) << shown;
                prompt.Clear();
                Click(step, "cmdSave");
                messages.push_back(prompt.LastMessage());
                if (t.number) saved.push_back(NumberText(RoundPaiseHalfAway(*t.number)));
            }
            // The line the last refusal left is saved before Finish.
            TypeInCell(items, 3, 1, "1");
            Click(step, "cmdSave");
            saved.push_back("1");
            prompt.Clear();
            Click(step, "cmdFinish");
        });
    });
    if (HasFatalFailure()) return;
    std::vector<std::string> refusals;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (!kTypedNumbers[i].number) refusals.push_back(messages[i]);
    EXPECT_EQ(refusals, std::vector<std::string>(refusals.size(), "Quantity cannot be zero. Row No. : 1"));
    EXPECT_EQ(Rows("SELECT \"Quantity\" FROM \"StockItem\" WHERE \"ItemCode\" = 'BOLT10' ORDER BY \"StockItemId\""),
              saved);
}

JOURNEYS_ON_BOTH_ENGINES(TypedNumbersJourneyTest);

}  // namespace
}  // namespace veltrano::test
