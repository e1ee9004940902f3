// The despatch screen's rules filling a document from elsewhere: a receipt
// delivered by the supplier straight to the buyer taken over whole (and
// over a stored despatch, whose old lines leave through the save), a sales
// order picked with its open lines and re-checked when two despatches race
// for it, the entries remembered per kind, the typed lookups listing only
// what their fields accept, and Make Invoice's consignee type.
#include <gtest/gtest.h>

#include <memory>

#include "app/sales/DeliveryNoteRules.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/ExtLookup.h"
#include "app/stock/StockOutwardDeliveryNotes.h"
#include "tests/app/stock/StockOutwardFixture.h"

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
    r.header.inwardDocNo = DocNoOf(toOther);
    EXPECT_FALSE(r.InwardDocLeft());
    EXPECT_EQ(r.header.inwardDocNo, "");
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
    // The list offers the order once, whatever its open lines.
    EXPECT_EQ(Listed(r.SalesOrderLookup(), 6), Strings{"SO1"});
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
    EXPECT_EQ(Listed(plain.DocumentLookup(), 5), Strings{challan});
    StockOutwardRules detailed(g, "31", true);
    EXPECT_EQ(Listed(detailed.DocumentLookup(), 5), Strings{withDetails});
    StockOutwardRules cash(g, "34");
    ExtLookup memos(cash.DocumentLookup(), Db());
    memos.Load();
    ASSERT_EQ(memos.RowCount(), 1);
    EXPECT_EQ(memos.Sheet().Text(5, 1), memo);
    EXPECT_EQ(memos.Sheet().Value(6, 1), 236);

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

DA_ON_BOTH_ENGINES(StockOutwardPicks);

}  // namespace
}  // namespace veltrano::test
