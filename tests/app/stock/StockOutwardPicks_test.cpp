// The despatch screen's rules filling a document from elsewhere: a receipt
// delivered by the supplier straight to the buyer taken over whole (and
// over a stored despatch, whose old lines leave through the save), a sales
// order picked with its open lines and re-checked when two despatches race
// for it, the entries remembered per kind, the typed lookups listing only
// what their fields accept, Make Invoice's consignee type, and the party
// fields: the consignee and consignor checked against their chosen types,
// the Mixed Godown box and the delivery order, the buyer's account, the
// credit days and due date, the bank.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/orders/SalesOrderRules.h"
#include "app/sales/DeliveryNoteRules.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/ExtLookup.h"
#include "app/stock/StockOutwardDeliveryNotes.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

class StockOutwardPicks : public StockOutwardTest {
protected:
    void SetUp() override {
        StockOutwardTest::SetUp();
        daCommon& c = *Company();
        for (auto [code, type] : {std::pair{"B1", "BY"}, {"CE1", "CE"}, {"TR1", "TR"}, {"BR1", "BR"}, {"SM1", "SM"},
                                  {"S2", "SP"}})
            Insert(c, "PartyMaster", {{"PartyCode", code}, {"PartyName", std::string("Name ") + code},
                                      {"PartyType", type}, {"AccountCode", "CU1"}});
    }

    // A receipt from S1 delivered to C1: IT1 in lots of 4 and 6, F1 with one
    // manufacturer's document of 5, IT2 in one lot of 3; freight 150 by TR1.
    std::string DirectReceipt(const char* docNo = nullptr, const char* consignee = "C1") {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "11", "05/04/2007");
        h.Consignee = consignee;
        clsStockInward& in = h.clsStockInward();
        in.ChallanNo = "SUP-1";
        in.ChallanDate = "05/04/2007";
        in.Transporter = "TR1";
        in.LRNo = "LR-9";
        in.Freight = 150;
        auto lots = [](clsStockItem& line, std::initializer_list<double> sizes) {
            int n = 0;
            for (double q : sizes) {
                auto& lot = line.clsStockItemLots().Add(std::to_string(++n));
                lot.LotNo = "L" + std::to_string(n);
                lot.Quantity = q;
            }
        };
        lots(AddLine(h, "IT1", 10), {4, 6});
        auto& doc = AddLine(h, "F1", 5).clsStockItemMfgDocs().Add("1");
        doc.MfgrCode = "S1";
        doc.MfgrExInvNo = "EX-1";
        doc.MfgrExInvDate = "01/04/2007";
        doc.SuppQty = 5;
        lots(AddLine(h, "IT2", 3), {3});
        EXPECT_TRUE(h.Add()) << LastMessage();
        if (docNo) Exec(*Company(), "UPDATE \"Stock\" SET \"DocNo\" = ? WHERE \"StockID\" = ?", {docNo, h.StockID()});
        return h.StockID();
    }

    std::string DocNoOf(const std::string& stockId) {
        return Text("SELECT \"DocNo\" FROM \"Stock\" WHERE \"StockID\" = ?", {stockId});
    }

    // A challan from S1 to C1 that takes the receipt numbered `docNo` over.
    void TakeOver(StockOutwardRules& r, const std::string& docNo) {
        r.header.consignorType = 6;
        r.header.consignorCode = "S1";
        r.header.consigneeCode = "C1";
        r.header.inwardDocNo = docNo;
        ASSERT_TRUE(r.InwardDocLeft()) << LastMessage();
    }

    // "<key> <item> <qty> <marker> | " per grid row.
    std::string Rows(StockOutwardRules& r) {
        std::string out;
        for (int row = 1; row <= r.LastLineRow(); ++row)
            out += r.Items().Text(socol::kKey, row) + " " + r.Items().Text(socol::kItemCode, row) + " " +
                   NumberText(r.Items().Value(socol::kQty, row)) + " " + r.Items().Text(socol::kView, row) + " | ";
        return out;
    }

    // The sales order SO1 of B1 dispatched to CE1, under `taxId`: F1 100
    // (30 and 20 despatched already), IT1 10 (all despatched), IT2 8.
    void SalesOrder(const char* taxId) {
        daCommon& c = *Company();
        Insert(c, "SO", {{"SOId", "SO1"}, {"SONo", "SO/1"}, {"SODate", SqlDate::Ymd(2007, 4, 2)},
                         {"PartyCode", "B1"}, {"DispatchToCode", "CE1"}, {"PartyPONo", "PO-77"},
                         {"PartyPODate", SqlDate::Ymd(2007, 4, 1)}, {"Transporter", "TR1"}, {"BrokerCode", "BR1"},
                         {"SalesManCode", "SM1"}, {"SalesTaxID", taxId}});
        Insert(c, "SOItem", {{"SOItemId", "SO1-03"}, {"SOId", "SO1"}, {"ItemCode", "IT2"}, {"Quantity", 8.0},
                             {"Rate", 40.0}});
        Insert(c, "SOItem", {{"SOItemId", "SO1-01"}, {"SOId", "SO1"}, {"ItemCode", "F1"}, {"Quantity", 100.0},
                             {"Rate", 120.0}, {"DiscPercent", 5.0}, {"Narration", "blue"}});
        Insert(c, "SOItem", {{"SOItemId", "SO1-02"}, {"SOId", "SO1"}, {"ItemCode", "IT1"}, {"Quantity", 10.0},
                             {"Rate", 50.0}});
        for (auto [line, so, q] : {std::tuple{"X1", "SO1-01", 30.0}, {"X2", "SO1-01", 20.0}, {"X3", "SO1-02", 10.0}})
            Insert(c, "StockItemSOItem", {{"StockItemId", line}, {"SOItemId", so}, {"Quantity", q}});
    }

    std::vector<std::string> Listed(ExtLookupRequest request, int col) {
        ExtLookup list(std::move(request), Db());
        list.Load();
        std::vector<std::string> out;
        for (int row = 1; row <= list.RowCount(); ++row) out.push_back(list.Sheet().Text(col, row));
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_P(StockOutwardPicks, AReceiptBecomesTheLinesDrawnWholeWithItsLotsAndDocuments) {
    const std::string receipt = DirectReceipt();
    StockOutwardRules r(g, "31");
    r.SetMode(FormMode::New);
    r.header.docDate = "10/04/2007";
    TakeOver(r, DocNoOf(receipt));
    EXPECT_EQ(Rows(r), "1 IT1 10 A | 2 F1 5 A | 3 IT2 3 A | ");
    EXPECT_EQ(r.Items().Value(socol::kPer, 1), 1);
    EXPECT_EQ(r.Items().Text(socol::kStock, 1), "LOT");
    EXPECT_EQ(r.Items().Text(socol::kStock, 2), "FIFO");
    EXPECT_EQ(r.header.inwardDocDate, "05/04/2007");
    EXPECT_EQ(r.header.transporterCode + " " + r.header.transporterName + " " + r.header.lrNo + " " + r.header.freight,
              "TR1 Name TR1 LR-9 150.00");
    EXPECT_EQ(r.header.totalQty, "18.00");
    clsStockOut2In& lotted = r.LineOf(1)->clsStockOut2Ins().Item(1);
    EXPECT_EQ(lotted.Quantity, 10);
    EXPECT_EQ(lotted.clsStockOutItemLots().Count(), 2);
    EXPECT_EQ(lotted.clsStockOutItemLots().TotalQuantity(), 10);
    EXPECT_EQ(r.LineOf(2)->clsStockOut2Ins().Item(1).clsStockOutItemMfgDocs().TotalQuantity(), 5);

    ASSERT_TRUE(r.Ok()) << LastMessage();
    EXPECT_EQ(Text("SELECT \"InwardStockID\" FROM \"StockOutward\" WHERE \"StockID\" = ?", {r.SavedStockID()}),
              receipt);
    EXPECT_EQ(Count("FROM \"StockOutItemLot\""), 3);
    EXPECT_EQ(Count("FROM \"StockOutItemMfgDoc\""), 1);

    // Used now: neither the box nor the lookup offers it again.
    StockOutwardRules again(g, "31");
    again.SetMode(FormMode::New);
    again.header.consignorCode = "S1";
    again.header.consigneeCode = "C1";
    again.header.inwardDocNo = DocNoOf(receipt);
    EXPECT_FALSE(again.InwardDocLeft());
    EXPECT_EQ(again.header.inwardDocNo + again.header.inwardDocDate, "");
    EXPECT_EQ(Rows(again), "");
    EXPECT_EQ(Listed(again.InwardLookup(), 5), Strings{});
}

TEST_P(StockOutwardPicks, OnlyAnUnusedReceiptBetweenTheSamePartiesIsTakenOver) {
    const std::string toC1 = DirectReceipt();
    const std::string toOther = DirectReceipt(nullptr, "B1");
    StockOutwardRules r(g, "31");
    r.SetMode(FormMode::New);
    r.header.consignorCode = "S1";
    r.header.consigneeCode = "C1";
    for (const std::string& typed : {DocNoOf(toOther), std::string("   ")}) {
        r.header.inwardDocNo = typed;
        r.header.inwardDocDate = "01/04/2007";
        EXPECT_FALSE(r.InwardDocLeft()) << typed;
        EXPECT_EQ(r.header.inwardDocNo + r.header.inwardDocDate, "") << typed;
    }
    EXPECT_EQ(Listed(r.InwardLookup(), 5), Strings{toC1});
}

TEST_P(StockOutwardPicks, ASecondTakeOverAsksAndYesStartsTheKeysAgain) {
    const std::string first = DirectReceipt("R-1");
    const std::string second = DirectReceipt("R-2");
    StockOutwardRules r(g, "31");
    r.SetMode(FormMode::New);
    r.header.docDate = "10/04/2007";
    ASSERT_TRUE(r.EnterItem(1, "F1"));  // a typed line gives way without a question
    r.EnterQuantity(1, 2);
    const std::size_t said = prompt.Entries().size();
    TakeOver(r, "R-1");
    EXPECT_EQ(prompt.Entries().size(), said);

    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(r.FillFromInwardDocument(second));
    EXPECT_EQ(LastMessage(), "Inward No already selected. Do you want to overwrite?");
    EXPECT_EQ(r.LineOf(1)->clsStockOut2Ins().Item(1).StockItemInId.substr(0, 9), first);

    prompt.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(r.FillFromInwardDocument(second));
    EXPECT_EQ(Rows(r), "1 IT1 10 A | 2 F1 5 A | 3 IT2 3 A | ");
    EXPECT_EQ(r.LineOf(1)->clsStockOut2Ins().Item(1).StockItemInId.substr(0, 9), second);
    EXPECT_EQ(r.LineOf(1)->clsStockOut2Ins().Count(), 1);
}

TEST_P(StockOutwardPicks, AStoredDespatchTakingAnotherReceiptDeletesItsOldLinesAndDraws) {
    const std::string first = DirectReceipt("R-1");
    const std::string second = DirectReceipt("R-2");
    std::string id;
    {
        StockOutwardRules r(g, "31");
        r.SetMode(FormMode::New);
        r.header.docDate = "10/04/2007";
        TakeOver(r, "R-1");
        ASSERT_TRUE(r.Ok()) << LastMessage();
        id = r.SavedStockID();
    }
    StockOutwardRules r(g, "31");
    r.SetMode(FormMode::Modify);
    ASSERT_TRUE(r.DisplayRecordThruQL(id));
    prompt.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(r.FillFromInwardDocument(second));
    ASSERT_TRUE(r.Ok()) << LastMessage();
    // Three lines, all drawing on the second receipt: none left behind on
    // the first, whose stock is whole again.
    EXPECT_EQ(Count("FROM \"StockItem\" WHERE \"StockId\" = ?", {id}), 3);
    EXPECT_EQ(Count("FROM \"StockOut2In\" WHERE \"StockItemInId\" LIKE ?", {Dialect::LikeStartsWith(first)}), 0);
    EXPECT_EQ(Count("FROM \"StockOutItemLot\" WHERE \"StockItemInId\" LIKE ?", {Dialect::LikeStartsWith(first)}), 0);
    EXPECT_EQ(Count("FROM \"StockOut2In\" WHERE \"StockItemInId\" LIKE ?", {Dialect::LikeStartsWith(second)}), 3);
    EXPECT_EQ(Text("SELECT \"InwardStockID\" FROM \"StockOutward\" WHERE \"StockID\" = ?", {id}), second);
}

TEST_P(StockOutwardPicks, ASalesOrderBringsItsPartiesTermsAndOpenLinesLinked) {
    SalesOrder("TXY");
    StockOutwardRules r(g, "35");
    r.SetMode(FormMode::New);
    ASSERT_TRUE(r.PickFromSalesOrder("SO1"));
    const StockOutwardHeader& h = r.header;
    EXPECT_EQ(h.consigneeType, 9);  // the dispatch-to party is a consignee
    EXPECT_EQ(h.consigneeCode + "|" + h.consigneeName, "CE1|Name CE1");
    EXPECT_EQ(h.account + "|" + h.accountName, "CU1|Title CU1");
    EXPECT_EQ(h.orderNo + "|" + h.orderDate, "PO-77|01/04/2007");
    EXPECT_EQ(h.transporterName + "|" + h.brokerName + "|" + h.salesManName, "Name TR1|Name BR1|Name SM1");
    ASSERT_NE(r.Tax(), nullptr);
    EXPECT_EQ(r.Totals().Text(sitot::kDesc, sitot::kSalesTax), "VAT 18 apart");
    // The line fully despatched is left out; the rest in order-line order.
    EXPECT_EQ(Rows(r), "1 F1 50 ... | 2 IT2 8 ... | ");
    EXPECT_EQ(r.Items().Text(socol::kNarration, 1), "blue");
    EXPECT_EQ(r.Items().Value(socol::kRate, 1), 120);
    EXPECT_EQ(r.Items().Value(socol::kDiscPct, 1), 5);
    EXPECT_EQ(r.Items().Value(socol::kAmount, 1), 5700);
    for (auto [row, soLine, qty] : {std::tuple{1, "SO1-01", 50.0}, {2, "SO1-03", 8.0}}) {
        auto& links = r.LineOf(row)->clsStockItemSOItems();
        ASSERT_EQ(links.Count(), 1);
        EXPECT_EQ(links.Item(1).SOItemId, soLine);
        EXPECT_EQ(links.Item(1).Quantity, qty);
    }
    // An item put right on a picked row before its first allocation is
    // allocated as the row now shows it, the order link kept.
    const std::size_t said = prompt.Entries().size();
    ASSERT_TRUE(r.EnterItem(2, "IT1"));
    r.ItemButton(socol::kStock, 2);
    for (std::size_t i = said; i < prompt.Entries().size(); ++i)
        EXPECT_EQ(prompt.Entries()[i].text.find("You cannot change item"), std::string::npos);
    EXPECT_EQ(r.Items().Text(socol::kItemCode, 2), "IT1");
    EXPECT_EQ(r.LineOf(2)->ItemCode, "IT1");
    EXPECT_EQ(r.LineOf(2)->clsStockItemSOItems().Count(), 1);
    // The list offers the order once, whatever its open lines.
    EXPECT_EQ(Listed(r.SalesOrderLookup(), 6), Strings{"SO1"});
    for (auto [type, shown] : {std::pair{0LL, "Stock"}, {1LL, "Dispatch"}, {2LL, "Dispatch & Billing"}}) {
        Exec(*Company(), "UPDATE \"SO\" SET \"OrderType\" = ?", {type});
        EXPECT_EQ(Listed(r.SalesOrderLookup(), 7), Strings{shown});
    }
    Exec(*Company(), "UPDATE \"SOItem\" SET \"Quantity\" = 50 WHERE \"SOItemId\" = 'SO1-01'");
    Exec(*Company(), "UPDATE \"SOItem\" SET \"Quantity\" = 0 WHERE \"SOItemId\" = 'SO1-03'");
    EXPECT_EQ(Listed(r.SalesOrderLookup(), 6), Strings{});
}

TEST_P(StockOutwardPicks, AnOrderWithoutATaxHeadLeavesNoneAndAMissingOrderIsSaid) {
    SalesOrder("");
    StockOutwardRules r(g, "35");
    r.defaultTaxId = "T12";  // the remembered head a cleared screen shows
    r.SetMode(FormMode::New);
    ASSERT_NE(r.Tax(), nullptr);
    ASSERT_TRUE(r.PickFromSalesOrder("SO1"));
    EXPECT_EQ(r.Tax(), nullptr);
    EXPECT_EQ(r.Totals().Text(sitot::kDesc, sitot::kSalesTax), "Sales Tax");
    EXPECT_EQ(r.header.stForm, "");

    StockOutwardRules none(g, "35");
    none.SetMode(FormMode::New);
    EXPECT_FALSE(none.PickFromSalesOrder("SO9"));
    EXPECT_EQ(LastMessage(), "Sales Order does not exist");
}

// An order line of 10 delivered as 6 then 4 by two challans picked from it:
// each sets off what it holds, so the order stays pending for the 4 after
// the first (as the order-status reports read it), the second picks those
// 4, and then the order is offered no more. A quantity changed again in a
// modify sets off the new figure.
TEST_P(StockOutwardPicks, AnOrderDeliveredInPartsStaysPendingForTheRest) {
    SalesOrder("TXY");
    Exec(*Company(), "DELETE FROM \"SOItem\" WHERE \"SOItemId\" <> 'SO1-01'");
    Exec(*Company(), "DELETE FROM \"StockItemSOItem\"");
    Exec(*Company(), "UPDATE \"SOItem\" SET \"Quantity\" = 10");
    Receive("01/04/2007", 200);
    // What the order-status reports read as received against the line.
    const auto setOff = [&] {
        return Text("SELECT SUM(\"RcdQty\") FROM \"SOStatus\" WHERE \"SONo\" = 'SO/1'");
    };
    std::string first;
    for (const auto& [offered, sent, after] : {std::tuple{10.0, 6.0, "6"}, std::tuple{4.0, 4.0, "10"}}) {
        SCOPED_TRACE(sent);
        StockOutwardRules r(g, "31");
        Begin(r);
        ASSERT_EQ(Listed(r.SalesOrderLookup(), 6), Strings{"SO1"});
        ASSERT_TRUE(r.PickFromSalesOrder("SO1"));
        r.header.consignorCode = "GD1";
        EXPECT_EQ(r.Items().Value(socol::kQty, 1), offered);
        r.EnterQuantity(1, sent);
        r.StockButton(1);
        ASSERT_TRUE(r.Ok()) << LastMessage();
        if (first.empty()) first = r.SavedStockID();
        EXPECT_EQ(setOff(), after);
    }
    StockOutwardRules done(g, "31");
    Begin(done);
    EXPECT_EQ(Listed(done.SalesOrderLookup(), 6), Strings{});

    // The first challan lowered to 5 in a modify: 1 is pending again.
    StockOutwardRules modify(g, "31");
    modify.SetMode(FormMode::Modify);
    ASSERT_TRUE(modify.DisplayRecordThruQL(first));
    modify.EnterQuantity(1, 5);
    modify.StockButton(1);
    ASSERT_TRUE(modify.Ok()) << LastMessage();
    EXPECT_EQ(setOff(), "9");
    EXPECT_EQ(Listed(done.SalesOrderLookup(), 6), Strings{"SO1"});
}

TEST_P(StockOutwardPicks, TwoDespatchesPickingTheSameOrderCannotBothTakeItsBalance) {
    SalesOrder("TXY");
    Exec(*Company(), "DELETE FROM \"SOItem\" WHERE \"SOItemId\" <> 'SO1-01'");
    Receive("01/04/2007", 200);
    std::unique_ptr<StockOutwardRules> picks[2];
    for (auto& r : picks) {
        r = std::make_unique<StockOutwardRules>(g, "35");
        Begin(*r);
        ASSERT_TRUE(r->PickFromSalesOrder("SO1"));
        r->header.consignorCode = "GD1";
        r->header.taxType = "VAT";
        r->StockButton(1);
        ASSERT_EQ(r->Items().Text(socol::kView, 1), "A");
    }
    ASSERT_TRUE(picks[0]->Ok()) << LastMessage();
    EXPECT_FALSE(picks[1]->Ok());
    EXPECT_EQ(LastMessage(), "Quantity exceeds pending sales order quantity for item F1");
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockItemSOItem\" WHERE \"SOItemId\" = 'SO1-01'"), "100");
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '35'"), 1);
}

// An order change lowering a line from 100 to 50 and a despatch of the 80
// still pending on it, saved at one moment in either order (on the server
// the second starts while the first one's save is still open): exactly one
// of them goes through, and what was despatched never exceeds what is
// ordered.
TEST_P(StockOutwardPicks, AnOrderLineLoweredWhileADespatchDrawsOnItLetsOnlyOneThrough) {
    SalesOrder("TXY");
    Exec(*Company(), "DELETE FROM \"SOItem\" WHERE \"SOItemId\" <> 'SO1-01'");
    // The line id as the order screen stores it.
    Exec(*Company(), "UPDATE \"SOItem\" SET \"SOItemId\" = 'SO1-01001'");
    Receive("01/04/2007", 200);
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
    other.gUserLevel = 1;
    const auto figures = [&] {
        return Text("SELECT \"Quantity\" FROM \"SOItem\"") + "/" +
               Text("SELECT COALESCE(SUM(\"Quantity\"), 0) FROM \"StockItemSOItem\"");
    };
    // The first saves inside a transaction the test holds open on the
    // server; the second is started beside it and must wait for its locks.
    const auto atOnce = [&](Connection& firstDb, const std::function<bool()>& first,
                            const std::function<bool()>& second) {
        bool secondSaved = false;
        if (GetParam() == DbKind::Server) {
            TransactionGuard screen(firstDb);
            EXPECT_TRUE(first()) << LastMessage();
            const LockWaitProbe probe(Company()->ConnectionString());
            std::thread clerk([&] { secondSaved = second(); });
            EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
            screen.Commit();
            clerk.join();
        } else {
            EXPECT_TRUE(first()) << LastMessage();
            secondSaved = second();
        }
        return secondSaved;
    };
    for (const bool despatchFirst : {true, false}) {
        SCOPED_TRACE(despatchFirst ? "despatch first" : "order first");
        // 20 of the 100 gone already: the despatch picks the 80 pending.
        Exec(*Company(), "UPDATE \"SOItem\" SET \"Quantity\" = 100");
        Exec(*Company(), "DELETE FROM \"StockItemSOItem\"");
        Insert(*Company(), "StockItemSOItem", {{"StockItemId", "X1"}, {"SOItemId", "SO1-01001"}, {"Quantity", 20.0}});
        StockOutwardRules despatch(g, "35");
        Begin(despatch);
        ASSERT_TRUE(despatch.PickFromSalesOrder("SO1"));
        despatch.header.consignorCode = "GD1";
        despatch.header.taxType = "VAT";
        ASSERT_EQ(Val(despatch.Items().Text(socol::kQty, 1)), 80);
        despatch.StockButton(1);
        ASSERT_EQ(despatch.Items().Text(socol::kView, 1), "A");
        SalesOrderRules order(other);
        order.Load();
        order.mode = FormMode::Modify;
        ASSERT_TRUE(order.DisplayOrder("SO1", "")) << LastMessage();
        order.Items().SetText(ocol::kQty, 1, "50", GridModel::Notify::No);
        const auto saveDespatch = [&] { return despatch.Ok(); };
        const auto saveOrder = [&] { return order.Ok(); };
        if (despatchFirst) {
            EXPECT_FALSE(atOnce(Db(), saveDespatch, saveOrder));
            EXPECT_EQ(LastMessage(), "Quantity cannot be less than Dispatched Qty. Row No. :1");
            EXPECT_EQ(figures(), "100/100");
        } else {
            EXPECT_FALSE(atOnce(*other.gCompanyDb, saveOrder, saveDespatch));
            EXPECT_EQ(LastMessage(), "Quantity exceeds pending sales order quantity for item F1");
            EXPECT_EQ(figures(), "50/20");
        }
    }
    other.CloseCompany();
}

TEST_P(StockOutwardPicks, RememberedPartiesFillOnlyANewDocumentOfTheirSection) {
    StockOutwardDefaults d;
    d.use = true;
    d.consigneeType = 9;
    d.consigneeCode = "CE1";
    d.account = "CU1";
    d.consignorType = 1;
    d.consignorCode = "GD1";
    d.transporterCode = "TR1";
    g.gMemoCaption = "Cash Memo";
    const struct {
        const char* kind;
        FormMode mode;
        bool use;
        const char* expected;  // consignee type, consignee, account, consignor, transporter
    } cases[] = {
        {"35", FormMode::New, true, "9 CE1 CU1 GD1 TR1"},
        {"34", FormMode::New, true, "9 CE1 CU1  "},
        {"35", FormMode::Modify, true, "8    "},
        {"35", FormMode::New, false, "8    "},
    };
    for (const auto& c : cases) {
        StockOutwardRules r(g, c.kind);
        r.remembered = d;
        r.remembered.use = c.use;
        r.SetMode(c.mode);
        const StockOutwardHeader& h = r.header;
        EXPECT_EQ(std::to_string(h.consigneeType) + " " + h.consigneeCode + " " + h.account + " " + h.consignorCode +
                      " " + h.transporterCode,
                  c.expected)
            << c.kind << " " << static_cast<int>(c.mode) << " " << c.use;
    }
}

TEST_P(StockOutwardPicks, EachLookupListsWhatItsFieldAccepts) {
    Receive("01/04/2007", 30);
    std::string challan, withDetails, memo;
    for (auto [kind, comDtls, out] : {std::tuple{"31", false, &challan}, {"31", true, &withDetails},
                                      {"34", false, &memo}}) {
        StockOutwardRules r(g, kind, comDtls);
        Begin(r);
        Line(r, "F1", 2);
        ASSERT_TRUE(r.Ok()) << LastMessage();
        *out = r.SavedStockID();
    }
    StockOutwardRules plain(g, "31");
    EXPECT_EQ(Listed(plain.DocumentLookup(), 6), Strings{challan});
    EXPECT_EQ(Listed(plain.DocumentLookup(), 4), Strings{""});  // no region: listed all the same
    StockOutwardRules detailed(g, "31", true);
    EXPECT_EQ(Listed(detailed.DocumentLookup(), 6), Strings{withDetails});
    // The consignee's region, by name, on both kinds of list.
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 41}, {"AttributeValue", "West"}, {"AttributeType", "RG"}});
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"Region\" = 41");
    EXPECT_EQ(Listed(plain.DocumentLookup(), 4), Strings{"West"});
    StockOutwardRules cash(g, "34");
    ExtLookup memos(cash.DocumentLookup(), Db());
    memos.Load();
    ASSERT_EQ(memos.RowCount(), 1);
    EXPECT_EQ(memos.Sheet().Text(4, 1), "West");
    EXPECT_EQ(memos.Sheet().Text(6, 1), memo);
    EXPECT_EQ(memos.Sheet().Value(7, 1), 236);

    // Each party list holds its own type; the box keeps a listed code and
    // drops any other.
    const struct {
        const char* type;
        void (StockOutwardRules::*left)();
        std::string StockOutwardHeader::*code;
        std::string StockOutwardHeader::*name;
        const char* listed;
    } parties[] = {
        {"BR", &StockOutwardRules::BrokerLeft, &StockOutwardHeader::brokerCode, &StockOutwardHeader::brokerName, "BR1"},
        {"SM", &StockOutwardRules::SalesManLeft, &StockOutwardHeader::salesManCode, &StockOutwardHeader::salesManName,
         "SM1"},
        {"TR", &StockOutwardRules::TransporterLeft, &StockOutwardHeader::transporterCode,
         &StockOutwardHeader::transporterName, "TR1"},
    };
    for (const auto& p : parties) {
        EXPECT_EQ(Listed(StockOutwardRules::PartyLookup(p.type), 1), Strings{p.listed});
        plain.header.*p.code = ToLowerAscii(std::string(p.listed));
        (plain.*p.left)();
        EXPECT_EQ(plain.header.*p.code + "|" + plain.header.*p.name, std::string(p.listed) + "|Name " + p.listed);
        plain.header.*p.code = "SM1" == std::string(p.listed) ? "BR1" : "SM1";
        (plain.*p.left)();
        EXPECT_EQ(plain.header.*p.code + plain.header.*p.name, "") << p.type;
    }
}

TEST_P(StockOutwardPicks, MakeInvoiceCarriesTheConsigneeType) {
    StockOutwardRules despatch(g, "35");
    despatch.SetMode(FormMode::New);
    ASSERT_EQ(despatch.header.consigneeType, 8);
    DeliveryNoteRules note(g);
    note.header.consigneeType = kDNConsignee;
    note.header.consigneeCode = "CE1";
    note.header.consigneeName = "Name CE1";
    CarryDeliveryNote(note, despatch);
    EXPECT_EQ(despatch.header.consigneeType, 9);
    EXPECT_EQ(despatch.header.consigneeCode, "CE1");
}

std::string PartyFields(const StockOutwardHeader& h) {
    return h.consigneeCode + "|" + h.consigneeName + "|" + h.eccCaption + "|" + h.account + "|" + h.accountName + "|" +
           h.accountBalance + "|" + h.credit + "|" + h.dueDate + "|" + h.taxType + "|" + h.bankCode + "|" +
           h.bankName + "|" + h.transporterCode + "|" + h.transporterName + "|" + h.pymtTerms + "|" + h.delivery +
           "|" + h.remarks + "|" + h.brokerCode + "|" + h.salesManCode;
}

TEST_P(StockOutwardPicks, ATypedConsigneeOfTheChosenTypeBringsThePartyAnyOtherClearsItsOwnFieldsOnly) {
    // The buyer BYX: address, city and state, ECC number, terms, tax type 3,
    // bank BK1, no transporter, broker BR1 and salesman SM1, and the account
    // CUX owing 250 on 30 days' credit.
    daCommon& db = *Company();
    Insert(db, "AttributeDtls", {{"AttributeNo", 5}, {"AttributeValue", "Pune"}, {"AttributeType", "CT"}});
    Insert(db, "AttributeDtls", {{"AttributeNo", 6}, {"AttributeValue", "MH"}, {"AttributeType", "ST"}});
    Insert(db, "PartyMaster", {{"PartyCode", "BK1"}, {"PartyName", "Bank One"}, {"PartyType", "BK"}});
    Insert(db, "AccountMaster", {{"Categorycode", "SD"}, {"Subcategorycode", "01"}, {"Accountcode", "CUX"},
                                {"Accounttitle", "Title CUX"}, {"Closingbal", -250.0}, {"CreditDays", 30}});
    Insert(db, "PartyMaster", {{"PartyCode", "BYX"}, {"PartyName", "Buyer X"}, {"PartyType", "BY"},
                              {"Address1", "A1"}, {"Address2", "A2"}, {"City", 5}, {"State", 6},
                              {"ECCNo", "ECC-9"}, {"PaymentTerms", "30 days"}, {"Delivery", "Site"},
                              {"Remarks", "Fragile"}, {"TaxTypeId", 3}, {"Bank", "BK1"}, {"BrokerCode", "BR1"},
                              {"SalesManCode", "SM1"}, {"AccountCode", "CUX"}});
    const char* const kFound =
        "BYX|Buyer X (A1, A2, , Pune, MH)|%s|CUX|Title CUX|250.00 Dr|30|14/04/2008|Service Tax|BK1|Bank One|%s|"
        "30 days|Site|Fragile|BRX|";
    const char* const kNotFound = "|||OLD|OLD NAME|1.00 Cr|5||LST|||||||keep|BRX|";
    auto found = [&](const char* ecc, const char* transporter) {
        char text[400];
        std::snprintf(text, sizeof text, kFound, ecc, transporter);
        return std::string(text);
    };
    const struct {
        const char* kind;
        int type;  // the chosen consignee type; 0 none
        std::string expected;
    } cases[] = {
        // A challan cum invoice takes its remembered transporter for a
        // party without one; the excise invoice shows the ECC number.
        {"35", 8, found("E-OLD", "TR1|Name TR1")},
        {"32", 8, found("ECCNo.: ECC-9", "|")},
        {"35", 9, kNotFound},  // a buyer's code while "Consignee" is chosen
        {"33", 0, kNotFound},  // no type chosen yet
    };
    for (const auto& c : cases) {
        StockOutwardRules r(g, c.kind);
        r.remembered.transporterCode = "TR1";
        r.remembered.transporterName = "Name TR1";
        r.SetMode(FormMode::New);
        StockOutwardHeader& h = r.header;
        h.docDate = "15/03/2008";
        h.consigneeType = c.type;
        h.consigneeCode = "byx";
        h.eccCaption = "E-OLD";
        h.account = "OLD";
        h.accountName = "OLD NAME";
        h.accountBalance = "1.00 Cr";
        h.credit = "5";
        h.taxType = "LST";
        h.remarks = "keep";
        h.brokerCode = "BRX";
        for (std::string* f : {&h.bankCode, &h.bankName, &h.transporterCode, &h.transporterName, &h.pymtTerms,
                               &h.delivery})
            *f = "x";
        r.ConsigneeLeft();
        EXPECT_EQ(PartyFields(h), c.expected) << c.kind << " " << c.type;
    }

    // The list offers the chosen type's parties only; a pick also brings
    // the broker and salesman. Without a type it asks for one.
    StockOutwardRules r(g, "35");
    r.SetMode(FormMode::New);
    r.header.docDate = "15/03/2008";
    std::optional<ExtLookupRequest> buyers = r.ConsigneeLookup();
    ASSERT_TRUE(buyers);
    EXPECT_EQ(Listed(*buyers, 1), (Strings{"B1", "BYX"}));
    r.ConsigneeChosen(Listed(*buyers, 1).back());
    EXPECT_EQ(r.header.brokerCode + " " + r.header.brokerName + " " + r.header.salesManCode + " " +
                  r.header.salesManName + " " + r.header.accountBalance,
              "BR1 Name BR1 SM1 Name SM1 250.00 Dr");
    r.header.consigneeType = 0;
    EXPECT_FALSE(r.ConsigneeLookup());
    EXPECT_EQ(LastMessage(), "Please select type of consignee");
}

TEST_P(StockOutwardPicks, ATypedConsignorIsCheckedByTypeTheMixedGodownAndAGodownsDeliveryOrderFollow) {
    const struct {
        FormMode mode;
        int type;
        const char* typed;
        bool mixedBefore;
        const char* expected;  // code|name|mixed|DO number|DO date
    } cases[] = {
        {FormMode::New, 1, "gd1", false, "GD1|Main Godown|0|DO/1/0001/07-08|10/04/2007"},
        {FormMode::New, 1, "GD1", true, "GD1|Main Godown|0|DO/1/0001/07-08|10/04/2007"},
        {FormMode::Modify, 1, "GD1", false, "GD1|Main Godown|0||"},
        {FormMode::New, 6, "S2", false, "S2|Name S2|0||"},
        {FormMode::New, 6, "GD1", false, "||0||"},     // a godown is no supplier
        {FormMode::New, 0, "GD1", false, "||0||"},     // no type chosen
        {FormMode::New, 1, "GD0000", false, "||1||"},  // ticked, though the master lacks it
        {FormMode::New, 1, "  ", true, "||1||"},
    };
    for (const auto& c : cases) {
        StockOutwardRules r(g, "35");
        r.doReqd = true;
        r.SetMode(c.mode);
        StockOutwardHeader& h = r.header;
        h.docDate = "10/04/2007";
        h.consignorType = c.type;
        r.SetMixedGodown(c.mixedBefore);
        h.consignorCode = c.typed;
        r.ConsignorLeft();
        EXPECT_EQ(h.consignorCode + "|" + h.consignorName + "|" + (h.mixedGodown ? "1" : "0") + "|" + h.doNo + "|" +
                      h.doDate,
                  c.expected)
            << c.typed << " " << c.type;
    }

    // Held as a godown, the mixed godown passes and stays from one new
    // document to the next; clearing the box clears the consignor.
    Insert(*Company(), "PartyMaster", {{"PartyCode", "GD0000"}, {"PartyName", "All Godowns"}, {"PartyType", "GD"}});
    StockOutwardRules r(g, "35");
    r.SetMode(FormMode::New);
    r.header.consignorCode = "GD0000";
    r.ConsignorLeft();
    EXPECT_TRUE(r.header.mixedGodown);
    EXPECT_EQ(r.header.consignorName, "All Godowns");
    r.ClearScreen();
    EXPECT_EQ(r.header.consignorCode, "GD0000");
    r.SetMixedGodown(false);
    EXPECT_EQ(r.header.consignorCode + r.header.consignorName, "");
    r.SetMixedGodown(true);
    EXPECT_EQ(r.header.consignorCode + " " + r.header.consignorName, "GD0000 Mixed Godown");

    // The godown typed for the excise register is checked the same way.
    Insert(*Company(), "PartyMaster", {{"PartyCode", "GD0004"}, {"PartyName", "Fourth"}, {"PartyType", "GD"}});
    StockOutwardRules excise(g, "32");
    excise.SetMode(FormMode::New);
    for (auto [answer, expected] : {std::pair{"4", "GD0004|Fourth"}, {"7", "|"}, {"0", "|"}, {"3.6", "GD0004|Fourth"}, {"4.9", "|"},
                                  {"1e300", "|"}, {"-1e300", "|"}}) {
        prompt.QueueInput(answer);
        excise.ChooseRG23DGodown("F1");
        EXPECT_EQ(excise.header.consignorCode + "|" + excise.header.consignorName, expected) << answer;
    }

    // The list offers, per godown, what its RG23D receipt lines of the item
    // still hold: 100 less 30 drawn and 50 in GD0004, one line of 20 fully
    // drawn left out; the godown's abbreviation beside its code.
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"PartyAbbr\" = 'FTH' WHERE \"PartyCode\" = 'GD0004'");
    const struct {
        const char* line;
        double quantity;
        double drawn;
    } receipts[] = {{"110704091-01001", 100, 30}, {"110704091-01002", 50, 0}, {"110704091-01003", 20, 20}};
    Insert(*Company(), "Stock", {{"StockID", "110704091"}, {"DocNo", "R91"}, {"DocType", "11"},
                                 {"Consignor", "S1"}, {"Consignee", "GD0004"}});
    int doc = 0;
    for (const auto& rl : receipts) {
        const std::string mfg = "MD" + std::to_string(++doc);
        Insert(*Company(), "StockItem", {{"StockItemId", rl.line}, {"StockId", "110704091"}, {"ItemCode", "F1"},
                                         {"Quantity", rl.quantity}});
        Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", mfg}, {"StockItemId", rl.line}, {"RG23DNo", "R"},
                                               {"SuppQty", rl.quantity}});
        if (rl.drawn > 0)
            Insert(*Company(), "StockOutItemMfgDoc", {{"StockItemOutId", "320704001-01001"}, {"StockMfgDocId", mfg},
                                                      {"StockItemInId", rl.line}, {"Quantity", rl.drawn}});
    }
    prompt.QueueInput("4");
    excise.ChooseRG23DGodown("F1");
    const auto& asked = prompt.Entries();
    const auto input = std::find_if(asked.rbegin(), asked.rend(),
                                    [](const auto& e) { return e.kind == RecordingPrompt::Kind::Input; });
    ASSERT_NE(input, asked.rend());
    EXPECT_EQ(input->text, "120\tGD0004\tFTH\t\r\n");

    // The consignor list is of the chosen type; none chosen asks for one.
    r.header.consignorType = 6;
    EXPECT_EQ(r.ConsignorLookupType(), "SP");
    r.header.consignorType = 0;
    EXPECT_EQ(r.ConsignorLookupType(), "");
    EXPECT_EQ(LastMessage(), "Please select type of consignor");
}

// A despatch drawing on the RG23D register is offered the item's register
// lines in the godown that still hold something, the oldest first: a line
// its documents have given in full is left out, and so is one whose stored
// figure is spent. The lines are found through the index of the open lines
// on both engines, so the item's spent register, most of it on old books,
// is never read.
TEST_P(StockOutwardPicks, TheRegistersDrawReadsTheItemsOpenLinesAlone) {
    daCommon& c = *Company();
    Insert(c, "Stock", {{"StockID", "150704091"}, {"DocNo", "R91"}, {"DocType", "15"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 5)}, {"Consignor", "S1"}, {"Consignee", "GD0004"}});
    const struct {
        const char* line;
        double quantity, figure, given;
    } lines[] = {{"150704091-01001", 20, 20, 0},   // open
                 {"150704091-01002", 10, 4, 6},    // open in part
                 {"150704091-01003", 5, 0, 5},     // given in full
                 {"150704091-01004", 8, 0, 0}};    // drawn in full by its figure
    int doc = 0;
    for (const auto& l : lines) {
        const std::string mfg = "MD" + std::to_string(++doc);
        Insert(c, "StockItem", {{"StockItemId", l.line}, {"StockId", "150704091"}, {"ItemCode", "F1"},
                                {"Quantity", l.quantity}, {"QtyLeft", l.figure}, {"LeftItem", "F1"},
                                {"LeftGodown", "GD0004"}, {"LeftDate", SqlDate::Ymd(2007, 4, 5)}, {"LeftExcise", 1}});
        Insert(c, "StockItemMfgDoc",
               {{"StockMfgDocId", mfg}, {"StockItemId", l.line}, {"RG23DNo", "R"}, {"SuppQty", l.quantity}});
        if (l.given > 0)
            Insert(c, "StockOutItemMfgDoc", {{"StockItemOutId", "320704001-01001"}, {"StockMfgDocId", mfg},
                                             {"StockItemInId", l.line}, {"Quantity", l.given}});
    }
    const auto [sql, params] = RegisterCandidatesStatement("F1", "GD0004", *Date::FromParts(2007, 4, 30, 23, 59, 59));
    std::string offered;
    for (Recordset rs = Db().Query(sql, params); !rs.Eof(); rs.MoveNext())
        offered += rs.Field(0).AsText() + " " + NumberText(rs.Field(1).DoubleOr(0) - rs.Field(2).DoubleOr(0)) + ";";
    EXPECT_EQ(offered, "150704091-01001 20;150704091-01002 4;");

    std::string plan;
    bool open = false;
    if (GetParam() == DbKind::File) {
        for (const std::string& step : FilePlanSteps(Db(), sql, params)) {
            plan += step + "\n";
            open = open || step.starts_with("SEARCH si USING INDEX StockItem_OpenLines (ItemCode=?");
        }
    } else {
        // The server plans by size and reads these few rows whole; barred
        // from that, as large books bar it, it must take the open lines'
        // index over the index of every line of the item.
        for (const std::string& step : ServerPlanSteps(Db(), sql, params, /*asLargeBooks=*/true)) {
            plan += step + "\n";
            open = open || step.find("\"StockItem_OpenLines\" on \"StockItem\" si") != std::string::npos ||
                   step.find("Bitmap Index Scan on \"StockItem_OpenLines\"") != std::string::npos;
        }
    }
    EXPECT_TRUE(open) << plan;
    EXPECT_EQ(plan.find("StockItem_ix2"), std::string::npos) << plan;
    // Nor are the receipts read, whose index of kinds and days the server
    // took over at each line on books it kept no statistics of.
    EXPECT_EQ(plan.find("Stock_Kind"), std::string::npos) << plan;
}

TEST_P(StockOutwardPicks, TheBuyersAccountIsADebtorOrCashAccountAndAPurchaseReturnsACreditorOrCash) {
    daCommon& c = *Company();
    Insert(c, "CategoryMaster", {{"Categorycode", "SC"}, {"Subcategorycode", "01"}, {"Accounttype", 3}, {"Crdr", 0}});
    Insert(c, "CategoryMaster", {{"Categorycode", "CA"}, {"Subcategorycode", "01"}, {"Accounttype", 4}});
    Insert(c, "CategoryMaster", {{"Categorycode", "BA"}, {"Subcategorycode", "01"}, {"Accounttype", 0}});
    const struct {
        const char* code;
        const char* category;
        double balance;
        bool closed;
    } accounts[] = {{"CR1", "SC", -1234.5, false}, {"CASH", "CA", 1234.5, false}, {"BANK", "BA", 0, false},
                    {"CUC", "SD", 0, true}};
    for (const auto& a : accounts)
        Insert(c, "AccountMaster", {{"Categorycode", a.category}, {"Subcategorycode", "01"}, {"Accountcode", a.code},
                                    {"Accounttitle", std::string("Title ") + a.code}, {"Closingbal", a.balance},
                                    {"Closed", a.closed}});
    const struct {
        const char* kind;
        const char* typed;
        const char* expected;  // account|name|balance, or the refusal
    } cases[] = {
        {"35", "cu1", "CU1|Title CU1|0.00 Cr"},       {"35", "CR1", "Party Code Not Valid"},
        {"38", "CU1", "Party Code Not Valid"},        {"38", "cr1", "CR1|Title CR1|1234.50 Dr"},
        {"35", "CASH", "CASH|Title CASH|1234.50 Cr"}, {"38", "CASH", "CASH|Title CASH|1234.50 Cr"},
        {"35", "BANK", "Party Code Not Valid"},       {"35", "CUC", "Party Code Not Valid"},
    };
    for (const auto& k : cases) {
        StockOutwardRules r(g, k.kind);
        r.SetMode(FormMode::New);
        r.header.account = k.typed;
        r.header.accountName = "old";
        const bool accepted = r.AccountLeft();
        const std::string h = r.header.account + "|" + r.header.accountName + "|" + r.header.accountBalance;
        EXPECT_EQ(accepted ? h : LastMessage(), k.expected) << k.kind << " " << k.typed;
        if (!accepted) {
            EXPECT_EQ(h, "||") << k.kind << " " << k.typed;
        }
    }
    // The list offers what the check accepts; a pick adds the customer's
    // address to the title.
    EXPECT_EQ(Listed(StockOutwardRules(g, "35").AccountLookup(), 1), (Strings{"CASH", "CU1"}));
    EXPECT_EQ(Listed(StockOutwardRules(g, "38").AccountLookup(), 1), (Strings{"CASH", "CR1"}));
    Insert(c, "CustomerMaster", {{"accountcode", "CU1"}, {"address1", "1 Mill Road"}, {"address2", "Pune"}});
    StockOutwardRules picked(g, "35");
    picked.AccountChosen("CU1");
    EXPECT_EQ(picked.header.accountName, "Title CU1 (1 Mill Road, Pune, , )");
    EXPECT_EQ(picked.header.accountBalance, "0.00 Cr");
}

TEST_P(StockOutwardPicks, CreditDaysAreWholeDaysToTheDueDate) {
    const struct {
        const char* credit;
        const char* docDate;
        const char* expected;  // credit|due date
    } cases[] = {
        {"30", "15/03/2008", "30|14/04/2008"}, {"12.6", "15/03/2008", "13|28/03/2008"},
        {"abc", "15/03/2008", "0|15/03/2008"}, {"30", "", "30|"},
        {"99999999", "15/03/2008", "99999999|"},  // no date that far
    };
    StockOutwardRules r(g, "35");
    for (const auto& c : cases) {
        r.header.credit = c.credit;
        r.header.docDate = c.docDate;
        r.header.dueDate = "01/01/2000";
        r.CreditLeft();
        EXPECT_EQ(r.header.credit + "|" + r.header.dueDate, c.expected) << c.credit;
    }
}

TEST_P(StockOutwardPicks, TheBankRemarksAndCommercialInvoiceListsHoldOnlyTheirOwn) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "BK1"}, {"PartyName", "Bank One"}, {"PartyType", "BK"}});
    StockOutwardRules r(g, "32");
    EXPECT_EQ(Listed(StockOutwardRules::PartyLookup("BK"), 1), Strings{"BK1"});
    const struct {
        const char* typed;
        const char* expected;
    } banks[] = {{"bk1", "BK1|Bank One"}, {"TR1", "|"}, {"", "|kept"}};
    for (const auto& b : banks) {
        r.header.bankCode = b.typed;
        r.header.bankName = "kept";
        r.BankLeft();
        EXPECT_EQ(r.header.bankCode + "|" + r.header.bankName, b.expected) << b.typed;
    }

    Insert(c, "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "Handle with care"}, {"AttributeType", "SR"}});
    Insert(c, "AttributeDtls", {{"AttributeNo", 8}, {"AttributeValue", "Bought for stock"}, {"AttributeType", "PR"}});
    EXPECT_EQ(Listed(StockOutwardRules::RemarksLookup(), 1), Strings{"Handle with care"});

    // One row per excise invoice of the year, by its first line.
    const struct {
        const char* stockId;
        const char* type;
        const char* invoice;
        int year;
        int lines;
    } docs[] = {{"320704001", "32", "CI/1", g.gYearCode, 2},
                {"350704001", "35", "CI/2", g.gYearCode, 1},
                {"320604001", "32", "CI/3", g.gYearCode - 101, 1}};
    for (const auto& d : docs) {
        Insert(c, "Stock", {{"StockID", d.stockId}, {"DocNo", std::string("D-") + d.invoice}, {"DocType", d.type},
                            {"DocDate", SqlDate::Ymd(2007, 4, 10)}, {"Consignee", "B1"}});
        for (int n = 1; n <= d.lines; ++n) {
            const std::string line = std::string(d.stockId) + "-0" + std::to_string(n);
            Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", d.stockId}, {"ItemCode", "F1"}});
            Insert(c, "InvoiceDetail", {{"InvoiceNo", d.invoice}, {"Year", d.year}, {"StockItemId", line},
                                        {"SInvItemID", "X" + line}, {"EntryNo", n}});
        }
    }
    EXPECT_EQ(Listed(r.ComInvLookup(), 1), Strings{"CI/1"});
    EXPECT_EQ(Listed(r.ComInvLookup(), 5), Strings{"320704001"});
}

DA_ON_BOTH_ENGINES(StockOutwardPicks);

}  // namespace
}  // namespace veltrano::test
