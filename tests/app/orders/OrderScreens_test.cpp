// The order screens offscreen: a sales order typed into the screen is saved
// under the next number and Set Default keeps the terms in the registry
// layout for the next New; the reorder pick list opens empty, lists a class
// on choice, keeps only ticked rows on "Show Selected", and OK appends them
// to the purchase order's lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "app/orders/frmPurchaseOrder.h"
#include "app/orders/frmReorderPO.h"
#include "app/orders/frmSalesOrder.h"
#include "common/Numbers.h"
#include "app/shell/RegModule.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/orders/OrderFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TypedNumbers.h"

namespace veltrano::test {
namespace {

class OrderScreenTest : public OrderTest {
protected:
    static void Leave(QWidget& screen, const char* name) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(Child<QWidget>(screen, name), &out);
    }
};

TEST_P(OrderScreenTest, ASalesOrderTypedIntoTheScreenIsSavedAndSetDefaultKeepsItsTerms) {
    frmSalesOrder screen(g);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    EXPECT_EQ(screen.windowTitle(), "Sales Order [Inquiry]");
    // Opened, the order's, the customer's PO and the delivery dates all
    // show the day a new order takes; New empties the two optional ones.
    const QDate opening = Child<NullableDateEdit>(screen, "txtSODate")->Value();
    for (const char* box : {"txtPartyPODate", "txtDeliveryDate"}) {
        EXPECT_FALSE(Child<NullableDateEdit>(screen, box)->IsEmpty()) << box;
        EXPECT_EQ(Child<NullableDateEdit>(screen, box)->Value(), opening) << box;
    }
    screen.SwitchMode(FormMode::New);
    EXPECT_TRUE(Child<NullableDateEdit>(screen, "txtDeliveryDate")->IsEmpty());
    EXPECT_FALSE(Child<QLineEdit>(screen, "txtSONo")->isEnabled());  // numbered on save
    Child<NullableDateEdit>(screen, "txtSODate")->SetValue(QDate(2007, 4, 15));
    Type(screen, "txtPartyCode", "c001");
    Leave(screen, "txtPartyCode");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtPartyCode")->text(), "C001");
    GridModel& m = screen.Rules().Items();
    EXPECT_EQ(m.Text(ocol::kQty, 1), "0.00");  // the cleared entry row
    EXPECT_EQ(m.Text(ocol::kRate, 1), "0.00");
    ASSERT_TRUE(m.TypeText(ocol::kItemCode, 1, "i2"));
    EXPECT_EQ(m.MaxRows(), 2);  // a new entry row
    EXPECT_EQ(m.Text(ocol::kRate, 1), "250.00");
    ASSERT_TRUE(m.TypeText(ocol::kQty, 1, "4"));
    EXPECT_EQ(Child<QLineEdit>(screen, "txtTotalAmt")->text(), "1000.00");
    Terms(screen.Rules(), OrderTerms::Commercial, {"Ex works", "Freight extra"});

    Click(screen, "cmdSaveDefault");
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\SO\\Commercial Terms");
    EXPECT_EQ(RegModule::ReadRegistryString(h, "TotalRows"), "3");
    EXPECT_EQ(RegModule::ReadRegistryString(h, "2"), "Freight extra");
    RegModule::CloseRegistryKey(h);

    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Sales Order # SO/0708/0001 successfully created");
    EXPECT_EQ(Column("SELECT \"SONo\" || ' ' || \"PartyCode\" FROM \"SO\""),
              std::vector<std::string>{"SO/0708/0001 C001"});
    // Cleared for the next order, with the remembered terms, the clerk on
    // its date (the number is drawn).
    auto* date = Child<NullableDateEdit>(screen, "txtSODate");
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == date || date->isAncestorOf(focused)) << (focused ? focused->objectName().toStdString() : "none");
    EXPECT_EQ(screen.Rules().Items().MaxRows(), 1);
    EXPECT_EQ(screen.Rules().Terms(OrderTerms::Commercial).MaxRows(), 3);
}

// Numbering switched on through Options while a new order is open: the order
// is saved under the drawn number and the next one's number box is locked
// for the drawing, its lookup too, whatever New had left.
TEST_P(OrderScreenTest, AfterASaveTheNumberBoxFollowsTheNumberingInForce) {
    Exec(*Company(), "UPDATE \"Par\" SET \"SOAutoNumbering\" = ?", {false});
    frmSalesOrder screen(g);
    screen.show();
    screen.SwitchMode(FormMode::New);
    ASSERT_TRUE(Child<QLineEdit>(screen, "txtSONo")->isEnabled());
    Exec(*Company(), "UPDATE \"Par\" SET \"SOAutoNumbering\" = ?", {true});
    screen.Rules().GetParameters();  // as closing the company settings does
    Child<NullableDateEdit>(screen, "txtSODate")->SetValue(QDate(2007, 4, 15));
    Type(screen, "txtPartyCode", "c001");
    Leave(screen, "txtPartyCode");
    auto& items = *Child<GridView>(screen, "ssSO");
    TypeInCell(items, ocol::kItemCode, 1, "i2");
    TypeInCell(items, ocol::kQty, 1, "4");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Sales Order # SO/0708/0001 successfully created");
    EXPECT_FALSE(Child<QLineEdit>(screen, "txtSONo")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(screen, "cmdLookup(0)")->isEnabled());
}

TEST_P(OrderScreenTest, TheReorderListAppendsTheTickedItemsToThePurchaseOrder) {
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"ReorderLevel\" = 50, \"MinOrdQty\" = 10 WHERE \"ItemCode\" = 'I1'");
    frmPurchaseOrder screen(g);
    screen.SwitchMode(FormMode::New);
    frmReorderPO pick(g, screen.Rules(), &screen);
    EXPECT_EQ(pick.List().MaxRows(), 0);  // empty until a class is chosen
    pick.ClassChosen(0);                  // "[All]"
    ASSERT_EQ(pick.List().MaxRows(), 3);
    int ticked = 0;
    for (int r = 1; r <= 3; ++r)
        if (pick.List().Text(7, r) == "1") ticked = r;
    ASSERT_GT(ticked, 0);
    EXPECT_EQ(pick.List().Text(1, ticked), "I1");
    EXPECT_EQ(pick.List().Text(8, ticked), "50.00");
    // The quantity to order takes keys; keys over the stock figures change none of them.
    pick.show();
    auto& view = *Child<GridView>(pick, "ssReorder");
    KeysOverCell(view, 8, ticked, "12");
    EXPECT_EQ(pick.List().Text(8, ticked), "12.00");
    const std::string figures = pick.List().TabText(1, 1, 8, 3);
    // (No Enter after them: on a cell that takes no keys it is the dialog's OK.)
    for (int c = 1; c <= 6; ++c) {
        if (pick.List().Text(c, ticked).empty()) continue;
        GoToCell(view, view.IndexOf(c, ticked), c, ticked);
        QTest::keyClicks(&view, "999");
        QTest::keyClick(&view, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), "999");
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(pick.List().TabText(1, 1, 8, 3), figures);
    pick.ShowSelected();
    ASSERT_EQ(pick.List().MaxRows(), 1);
    pick.Accept();
    const GridModel& m = screen.Rules().Items();
    ASSERT_EQ(m.MaxRows(), 2);
    EXPECT_EQ(m.Text(ocol::kItemCode, 1), "I1");
    EXPECT_EQ(m.Text(ocol::kQty, 1), "12.00");
    EXPECT_EQ(m.Text(ocol::kRate, 1), "200.00");
}

// The table of typed texts through the sales order's quantity and rate,
// typed into the item grid as a clerk does: a number is saved as the cell
// rounds it, any other text leaves the cell empty and the save refuses the
// line with the screen's message, writing nothing.
TEST_P(OrderScreenTest, ATypedQuantityOrRateIsSavedWholeOrRefused) {
    struct Cell {
        const char* name;
        int col;
        const char* refusal;
    } const cells[] = {
        {"quantity", ocol::kQty, "Quantity cannot be zero. Row No. :1"},
        {"rate", ocol::kRate, "Rate cannot be zero. Row No. :1"},
    };
    int orders = 0;
    for (const Cell& cell : cells) {
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(std::string(cell.name) + " '" + t.typed + "'");
            frmSalesOrder screen(g);
            screen.show();
            screen.SwitchMode(FormMode::New);
            Child<NullableDateEdit>(screen, "txtSODate")->SetValue(QDate(2007, 4, 15));
            Type(screen, "txtPartyCode", "c001");
            Leave(screen, "txtPartyCode");
            auto& items = *Child<GridView>(screen, "ssSO");
            TypeInCell(items, ocol::kItemCode, 1, "i2");  // rate 250.00 by default
            TypeInCell(items, ocol::kQty, 1, cell.col == ocol::kQty ? QString::fromLatin1(t.typed) : "4");
            if (cell.col == ocol::kRate) TypeInCell(items, ocol::kRate, 1, QString::fromLatin1(t.typed));
            const std::string shown = screen.Rules().Items().Text(cell.col, 1);
            EXPECT_TRUE(ShownAsTyped(t, shown)) << shown;
            const auto before = Column("SELECT \"SOId\" FROM \"SO\"");
            Click(screen, "cmdOK");
            if (!t.number) {
                EXPECT_EQ(prompt.LastMessage(), RefusalOf(t, screen.Rules().Items().Text(cell.col, 0), 1, cell.refusal));
                EXPECT_EQ(Column("SELECT \"SOId\" FROM \"SO\""), before);
                continue;
            }
            ++orders;
            EXPECT_EQ(prompt.LastMessage(),
                      "Sales Order # SO/0708/000" + std::to_string(orders) + " successfully created");
            const double typed = RoundPaiseHalfAway(*t.number);
            const double qty = cell.col == ocol::kQty ? typed : 4;
            const double rate = cell.col == ocol::kRate ? typed : 250;
            std::vector<std::string> lines;
            for (Recordset rs = Db().Query("SELECT i.\"Quantity\", i.\"Rate\" FROM \"SOItem\" i INNER JOIN \"SO\" o "
                                           "ON o.\"SOId\" = i.\"SOId\" WHERE o.\"SONo\" = ?",
                                           {"SO/0708/000" + std::to_string(orders)});
                 !rs.Eof(); rs.MoveNext())
                lines.push_back(NumberText(rs.Field(0).AsDouble()) + "|" + NumberText(rs.Field(1).AsDouble()));
            EXPECT_EQ(lines, std::vector<std::string>{NumberText(qty) + "|" + NumberText(rate)});
        }
    }
}

DA_ON_BOTH_ENGINES(OrderScreenTest);

}  // namespace
}  // namespace veltrano::test
