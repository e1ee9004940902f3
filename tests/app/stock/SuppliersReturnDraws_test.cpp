// A return to a supplier sends back the goods of the bill it is set
// against: its stock leaves from the receipt lines of his latest bill of the
// item first, then his bill before, then his other receipts, and only then
// the oldest stock of anyone. Bills and returns saved through their screens'
// rules on both engines; the stock in hand is then valued at what the
// purchases still hold (the goods returned left at the cost the supplier was
// debited for), and a return whose bill's goods are gone still saves.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/stock/StockOutwardRules.h"
#include "common/Numbers.h"
#include "data/stock/StockValue.h"
#include "platform/db/Dialect.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

class SuppliersReturnDraws : public StockInwardTest {
protected:
    void SetUp() override {
        StockInwardTest::SetUp();
        home_.emplace();
        daCommon& c = *Company();
        // A second supplier B: party SP2 kept under account S2; A is SP1
        // under S1.
        MakeLedger("SC", "CR", "S2", 0, false, 0, "Supplier Two");
        Insert(c, "CustomerMaster", {{"accountcode", "S2"}, {"address1", "Dock Road"}});
        Insert(c, "PartyMaster", {{"PartyCode", "SP2"}, {"PartyName", "Supplier Two"}, {"PartyType", "SP"},
                                  {"AccountCode", "S2"}});
        Exec(c, "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'S1' WHERE \"PartyCode\" = 'SP1'");
        Exec(c, "UPDATE \"Par\" SET \"CMAutoNumbering\" = ?, \"CMNumberStyle\" = 'CM/', \"CMNumberFormat\" = '0000',"
                " \"INAutoNumbering\" = ?, \"INNumberStyle\" = '', \"INNumberFormat\" = '0000',"
                " \"PRAutoNumbering\" = ?, \"PRNumberStyle\" = 'DN/', \"PRNumberFormat\" = '0000'",
             {true, true, true});
        stockBefore_ = StockOnHandValue(Db(), std::nullopt);
        purchasesBefore_ = PurchaseAccount();
    }

    // A bill cum challan numbered `docNo` of `qty` IT1 at `rate` from
    // supplier `party` (SP1 or SP2, billed to S1 or S2) into GD1, dated
    // `day`/04/2007 under the head posting its tax apart; its receipt line.
    std::string Bought(const char* docNo, const char* party, int day, const char* qty, const char* rate) {
        auto r = NewReceipt("Purchase Invoice cum Challan", {{"IT1", qty, rate}}, docNo, day);
        if (std::string(party) != "SP1") {
            r->fields.consignorCode = party;
            r->ConsignorLeft();
            r->fields.account = "S2";
            EXPECT_TRUE(r->AccountLeft()) << prompt.LastMessage();
            r->TaxHeadChosen("VAT18");
            r->ComputeTotals();
        }
        r->fields.invoiceNo = std::string("INV-") + docNo;
        EXPECT_TRUE(r->Ok()) << prompt.LastMessage();
        return Text("SELECT si.\"StockItemId\" FROM \"StockItem\" si JOIN \"Stock\" s ON s.\"StockID\" = si.\"StockId\""
                    " WHERE s.\"DocNo\" = ? AND s.\"DocType\" = '15'",
                    {std::string(docNo)});
    }

    // The despatch line's draws once its stock button is pressed, saved:
    // "<receipt line>:<quantity> " each; empty when the save failed.
    std::string Despatch(const char* kind, double qty, const char* party = "SP2", const char* date = "10/04/2007",
                         double rate = 45) {
        StockOutwardRules r(g, kind);
        r.SetMode(FormMode::New);
        r.header.docDate = date;
        r.header.consignorCode = "GD1";
        r.header.consigneeCode = party;
        r.header.taxType = "VAT";
        if (!r.Kind().IsInvoice()) r.header.docNo = "0001";
        if (r.Kind().IsInvoice()) {
            r.header.account = std::string(party) == "SP1" ? "S1" : "S2";
            r.salesAccount = "PU1";
            EXPECT_TRUE(r.ChooseTaxHead("VAT18"));
        }
        const int row = r.Items().MaxRows();
        EXPECT_TRUE(r.EnterItem(row, "IT1")) << prompt.LastMessage();
        r.Items().SetText(socol::kRate, row, NumberText(rate));
        r.Items().SetText(socol::kPer, row, "1");
        r.EnterQuantity(row, qty);
        r.StockButton(row);
        std::string out;
        for (auto& link : r.LineOf(row)->clsStockOut2Ins())
            if (link.AEDStatus != kToDelete) out += link.StockItemInId + ":" + NumberText(link.Quantity) + " ";
        for (int i = 0; i < 3; ++i) prompt.QueueAnswer(Answer::Yes);  // a tax type the party does not keep
        if (!r.Ok()) {
            ADD_FAILURE() << prompt.LastMessage();
            return {};
        }
        return out;
    }

    double PurchaseAccount() {
        return Db().Scalar("SELECT SUM(CASE WHEN \"Crdr\" THEN -\"Amount\" ELSE \"Amount\" END) FROM " +
                               Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) + " WHERE \"Accountno\" = 'PU1'")
            .DoubleOr(0);
    }
    // The stock in hand at cost, beyond what the fixture's books hold.
    std::string StockValue() { return FormatNumber(StockOnHandValue(Db(), std::nullopt) - stockBefore_, "0.00"); }
    // What the purchase account holds, debit positive, beyond the fixture's
    // books.
    std::string Purchases() { return FormatNumber(PurchaseAccount() - purchasesBefore_, "0.00"); }

private:
    std::optional<ScopedHome> home_;
    double stockBefore_ = 0, purchasesBefore_ = 0;
};

// Ten bought at 40 from A, later ten at 45 from B; ten go back to B. The
// ten left are A's at 40, as the purchases that remain hold them; drawn
// oldest first, A's would have left, and the stock would stand at 450.
TEST_P(SuppliersReturnDraws, TheGoodsOfTheBillTheReturnIsSetAgainstLeaveAtItsCost) {
    Bought("0001", "SP1", 2, "10", "40");
    const std::string fromB = Bought("0002", "SP2", 5, "10", "45");
    ASSERT_EQ(StockValue(), "850.00");
    ASSERT_EQ(Purchases(), "850.00");

    EXPECT_EQ(Despatch("38", 10), fromB + ":10 ");
    EXPECT_EQ(StockValue(), "400.00");
    EXPECT_EQ(Purchases(), "400.00");
}

// A return to vendor names no account: his party's account finds his bills.
TEST_P(SuppliersReturnDraws, AReturnToVendorTakesHisBillsGoodsToo) {
    Bought("0001", "SP1", 2, "10", "40");
    const std::string fromB = Bought("0002", "SP2", 5, "10", "45");
    EXPECT_EQ(Despatch("33", 4), fromB + ":4 ");
    EXPECT_EQ(StockValue(), "670.00");
}

// B's goods came on two of his bills, with A's older ones between: the
// latest bill's go first, then the bill before; A's stay.
TEST_P(SuppliersReturnDraws, GoodsMixedAcrossHisBillsLeaveFromTheLatestFirst) {
    const std::string earlierOfB = Bought("0001", "SP2", 2, "10", "45");
    Bought("0002", "SP1", 3, "10", "40");
    const std::string latestOfB = Bought("0003", "SP2", 5, "10", "50");
    // A bill of his dated after the return is no bill of its goods.
    Bought("0004", "SP2", 12, "10", "55");

    EXPECT_EQ(Despatch("38", 15), latestOfB + ":10 " + earlierOfB + ":5 ");
    EXPECT_EQ(StockValue(), FormatNumber(5 * 45 + 10 * 40 + 10 * 55, "0.00"));
}

// His bill's goods are already sold: the return still saves, from his
// other receipts first, then from the oldest stock of anyone, as it did.
TEST_P(SuppliersReturnDraws, AReturnWhoseBillsGoodsAreGoneFallsBackAndStillSaves) {
    const std::string fromA = Bought("0001", "SP1", 2, "10", "40");
    const std::string billed = Bought("0002", "SP2", 3, "10", "45");
    // B's goods on a challan no bill of his covers: his receipt all the same.
    auto unbilled = NewReceipt("GRN (Fresh)", {{"IT1", "5"}}, "0003", 4);
    unbilled->fields.consignorCode = "SP2";
    unbilled->ConsignorLeft();
    ASSERT_TRUE(unbilled->Ok()) << prompt.LastMessage();
    const std::string challanOfB = Text("SELECT si.\"StockItemId\" FROM \"StockItem\" si JOIN \"Stock\" s"
                                        " ON s.\"StockID\" = si.\"StockId\" WHERE s.\"DocType\" = '11'"
                                        " AND s.\"DocNo\" = '0003'");
    const std::string laterOfA = Bought("0004", "SP1", 6, "10", "50");
    // The sale (first in, first out) takes A's oldest and all of B's bill.
    ASSERT_EQ(Despatch("31", 20, "BY1", "07/04/2007"), fromA + ":10 " + billed + ":10 ");

    EXPECT_EQ(Despatch("38", 8), challanOfB + ":5 " + laterOfA + ":3 ");
    EXPECT_EQ(Text("SELECT SUM(\"QtyLeft\") FROM \"StockItem\" WHERE \"StockItemId\" = ?", {laterOfA}),
              Text("SELECT 7.0"));
}

DA_ON_BOTH_ENGINES(SuppliersReturnDraws);

}  // namespace
}  // namespace veltrano::test
