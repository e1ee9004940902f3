// Purchase orders saved whole through the business objects: the id, number
// and child ids they draw, empty codes stored empty as the screens store
// them, saves
// that fail whole, fractions kept, and deletes that leave no child behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/company/boPar.h"
#include "business/core/boStockState.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boPO.h"
#include "business/orders/boPOs.h"
#include "business/orders/boPoItems.h"
#include "business/parties/boParty.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from one company with one item, one vendor and one tax head, so an expected id
// or number depends only on the orders that test stores itself.
class boPOTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // The update has no WHERE and so reaches every Par row. The year April 2007 to March 2008
        // is what later shows as 708 in the year code and as 07-08 in the order numbers.
        Db().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"POAutoNumbering\" = ?, "
                     "\"PONumberStyle\" = ?, \"PONumberFormat\" = ?",
                     {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("PO/SrNo/F-Y"),
                      Value("000")});
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}});
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", "V0001"}, {"PartyType", "V"}, {"PartyName", "Vendor"}, {"PartyAbbr", "ABC"}});
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT12"}, {"SalesTax", "VAT 12.5%"}, {"Rate", 12.5}});
    }

    // Writes the PO row directly, past boPO, so the test picks both id and number. The date lies
    // in May 2007, a month after the orders the tests build, which keeps these rows out of their
    // id series.
    void StoredOrder(const std::string& id, const std::string& number) {
        Insert(*Company(), "PO", {{"POId", id}, {"PONo", number}, {"PODate", Value(SqlDate{2007, 5, 2})}});
    }

    static std::shared_ptr<boPoItem> Line(double quantity) {
        auto line = std::make_shared<boPoItem>();
        line->Item()->itemcode = "FAN";
        line->Quantity = quantity;
        return line;
    }

    static std::shared_ptr<boPOTC> Term(const std::string& kind, const std::string& text) {
        auto term = std::make_shared<boPOTC>();
        term->AttributeType = kind;
        term->Narration = text;
        return term;
    }

    // Builds the order in memory only; nothing is stored until the test calls Add. The keys 1, 2,
    // 3 run on across lines and terms and serve the collections alone, since the stored ids are
    // drawn by the save.
    std::unique_ptr<boPO> Order(std::vector<std::shared_ptr<boPoItem>> lines, std::vector<std::shared_ptr<boPOTC>> terms) {
        auto order = std::make_unique<boPO>();
        order->Initial(Company());
        order->OrderDate = "15/04/2007";
        int key = 0;
        for (auto& line : lines) order->POItems()->Add(line, std::to_string(++key));
        // Only the exact kind PT goes to the payment terms. Any other kind, PTX included, lands
        // among the commercial terms.
        for (auto& term : terms) {
            (term->AttributeType == "PT" ? order->POPaymentTerm() : order->POCommertialTerm())
                ->Add(term, std::to_string(++key));
        }
        return order;
    }

    std::string Count(const char* table) { return One(std::string("SELECT COUNT(*) FROM \"") + table + "\""); }
};

TEST_P(boPOTest, AnOrderIsNumberedKeyedAndStoredWithItsEmptyCodesEmpty) {
    StoredOrder("550705001", "PO/009/07-08");
    StoredOrder("550705002", "PO/010/07-08");
    auto order = Order({Line(1), Line(2)},
                       {Term("PT", "Net 30"), Term("CT", "A"), Term("CT", "B"), Term("CT", "C")});
    ASSERT_TRUE(order->Add()) << prompt.LastMessage();
    EXPECT_EQ(gFinancialYearCode, 708);
    // The id serial counts within the month of the order date: 15/04/2007 gives 0704, where
    // nothing is stored yet, so it starts at 001 although 550705002 exists. The number ignores the
    // month and goes on from 010 to 011.
    EXPECT_EQ(order->OrderId, "550704001");
    EXPECT_EQ(order->OrderNo, "PO/011/07-08");
    EXPECT_EQ(Rows("SELECT \"POItemId\" FROM \"POItem\" ORDER BY \"POItemId\""),
              (Lines{"550704001-01001", "550704001-01002"}));
    // Commercial terms are keyed before payment terms on one counter. The PT term was handed in
    // first, yet takes 02004 after the three CT terms.
    EXPECT_EQ(Rows("SELECT \"POTCId\", \"AttributeType\" FROM \"POTC\" ORDER BY \"POTCId\""),
              (Lines{"550704001-02001|CT", "550704001-02002|CT", "550704001-02003|CT", "550704001-02004|PT"}));
    // Five empty columns give four bars with nothing between them. A stored blank would show up as
    // a space, so the check tells the two apart.
    const std::string codes = "SELECT \"Transporter\", \"BillToPartyCode\", \"EDGPPartyCode\", \"CommJVNo\", "
                              "\"PartyCode\" FROM \"PO\" WHERE \"POId\" = '550704001'";
    EXPECT_EQ(Rows(codes), (Lines{"||||"}));
    // Read back, the empty codes name no party or tax head.
    boPOs orders;
    orders.Initial(Company());
    ASSERT_TRUE(orders.ReadAll("PO/011/07-08"));
    auto read = orders.Item("PO/011/07-08");
    auto line = read->POItems()->Item("550704001-01001");
    EXPECT_EQ(line->ConfirmationNo, "");
    EXPECT_EQ(line->SalesTax()->TaxID, "");
    EXPECT_EQ(read->Transporter()->PartyCode + read->BillToParty()->PartyCode + read->EDGPParty()->PartyCode, "");
    ASSERT_TRUE(order->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows(codes), (Lines{"||||"}));
}

TEST_P(boPOTest, WithoutAParRowAnOrderKeepsItsOwnParametersAndTheYearCode) {
    Db().Execute("DELETE FROM \"Par\"");
    // With no Par row to derive a year from, the save has to leave this value alone; it is checked
    // again after both orders are stored.
    gFinancialYearCode = 1112;
    auto numbered = Order({Line(1)}, {});
    numbered->POParameter()->POAutoNumbering = true;
    numbered->POParameter()->PONumberStyle = "PO/";
    numbered->POParameter()->PONumberFormat = "000";
    ASSERT_TRUE(numbered->Add()) << prompt.LastMessage();
    EXPECT_EQ(numbered->OrderNo, "PO/001");
    // Numbering was not switched on for this order and no Par row can do it, so the typed number
    // is kept.
    auto typed = Order({}, {});
    typed->OrderNo = "HAND/7";
    ASSERT_TRUE(typed->Add()) << prompt.LastMessage();
    EXPECT_EQ(gFinancialYearCode, 1112);
    EXPECT_EQ(Rows("SELECT \"PONo\" FROM \"PO\" ORDER BY \"PONo\""), (Lines{"HAND/7", "PO/001"}));
}

TEST_P(boPOTest, AFailingLastTermFailsTheOrderAndTheRollbackLeavesNoRow) {
    auto order = Order({Line(1)}, {Term("CT", "A"), Term("PTX", "too long a kind")});
    EXPECT_FALSE(order->Add());
    EXPECT_EQ(LastModule(), "Business Object: boPOTC. Method: ADD");
    // The counts are taken only after the caller's rollback. Count returns text, so 000 is three
    // zeros side by side and not a sum.
    Company()->RollbackTrans();
    EXPECT_EQ(Count("PO") + Count("POItem") + Count("POTC"), "000");
}

TEST_P(boPOTest, NumbersFollowTheStyleAndTheVendor) {
    struct Case {
        const char* style;
        const char* format;
        const char* stored;
        const char* expected;
    };
    // FY becomes 0708 from the year code, FYMM adds the order month 04, and Party becomes ABC,
    // read from the row of V0001. An empty or serial-only style gives bare digits.
    const Case cases[] = {
        {"PO/", "000", "PO/006", "PO/007"},
        {"O/FY/", "000", "O/0708/006", "O/0708/007"},
        {"PO/FYMM/", "000", "PO/070804/006", "PO/070804/007"},
        {"Serial No. Only", "000", "006", "007"},
        {"", "000", "006", "007"},
        {"MTNI/SrNo/F-Y", "000", "MTNI/006/07-08", "MTNI/007/07-08"},
        {"PO/Party/FY/", "000", "PO/ABC/0708/006", "PO/ABC/0708/007"},
        {"PO/", "", "PO/10", "PO/11"},
    };
    gFinancialYearCode = 708;
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Without a format the serial is not padded. By now PO/070804/006 and PO/ABC/0708/006 also
        // begin with PO/, and the expected PO/11 shows that they do not count for this style.
        if (std::string(c.format).empty()) StoredOrder("550705900", "PO/9");  // PO/10 beats PO/9 by number
        // Two of the styles follow the same stored 006, so that row is inserted only once.
        if (One("SELECT COUNT(*) FROM \"PO\" WHERE \"PONo\" = ?", {c.stored}) == "0") {
            StoredOrder("5507050" + std::to_string(10 + ++id), c.stored);
        }
        boPO order;
        order.Initial(Company());
        order.OrderDate = "20/04/2007";
        order.Party()->PartyCode = "V0001";
        order.POParameter()->POAutoNumbering = true;
        order.POParameter()->PONumberStyle = c.style;
        order.POParameter()->PONumberFormat = c.format;
        EXPECT_EQ(order.NewOrderNo(), c.expected);
    }
}

TEST_P(boPOTest, ReadOrdersKeepFractionsAndLoseOnlyWhatIsDeleted) {
    auto line = Line(3);
    line->SalesTax()->TaxID = "VAT12";
    line->SalesTaxRate = 12.5;
    line->DiscPercent = 7.5;
    ASSERT_TRUE(Order({line}, {Term("CT", "A"), Term("PT", "P1"), Term("PT", "P2")})->Add());
    boPOs orders;
    orders.Initial(Company());
    ASSERT_TRUE(orders.ReadAll("PO/001/07-08"));
    auto read = orders.Item("PO/001/07-08");
    auto stored = read->POItems()->Item("550704001-01001");
    EXPECT_EQ(stored->SalesTaxRate, 12.5);
    EXPECT_EQ(stored->DiscPercent, 7.5);
    // Only the TaxID was set on the line; this rate comes from the SalesTaxMaster row when the
    // order is read.
    EXPECT_EQ(stored->SalesTax()->Rate, 12.5);
    EXPECT_THROW(orders.Item("PO/999"), Error);

    // Term A took 02001 and P1 02002, so this is P2.
    auto second = read->POPaymentTerm()->Item("550704001-02003");
    second->Initial(Company());
    ASSERT_TRUE(second->Delete());
    EXPECT_EQ(Rows("SELECT \"POTCId\" FROM \"POTC\" ORDER BY \"POTCId\""),
              (Lines{"550704001-02001", "550704001-02002"}));

    read->Initial(Company());
    // This order was read before P2 was deleted, and its own delete must succeed although that row
    // is already gone.
    ASSERT_TRUE(read->Delete()) << prompt.LastMessage();
    EXPECT_EQ(Count("PO") + Count("POItem") + Count("POTC"), "000");
}

DA_ON_BOTH_ENGINES(boPOTest);

}  // namespace
}  // namespace veltrano::test
