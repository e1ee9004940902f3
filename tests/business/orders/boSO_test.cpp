// Sales orders saved whole through the business objects: the id, number and
// child ids they draw, the codes they store for what was left empty, saves
// that fail whole, deletes that leave no child behind, and the readers that
// give back what was stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/company/boPar.h"
#include "business/core/boStockState.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boSO.h"
#include "business/orders/boSOItems.h"
#include "business/orders/boSOs.h"
#include "business/parties/boParty.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// The tests build orders in memory with Order, save them through boSO and then compare the raw
// rows, so an error in the readers cannot hide an error in the writes.
class boSOTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        Numbering("SO/FY/", "000");
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}});
        Insert(*Company(), "ItemMaster", {{"ItemCode", "COOLER"}});
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", "C0001"}, {"PartyType", "C"}, {"PartyName", "Acme"}, {"PartyAbbr", "ABC"}});
    }

    // Turns numbering on and sets style and format in every Par row. The year is fixed at April
    // 2007 to March 2008, from which the FY part of a number becomes 0708.
    void Numbering(const std::string& style, const std::string& format) {
        Db().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"SOAutoNumbering\" = ?, "
                     "\"SONumberStyle\" = ?, \"SONumberFormat\" = ?",
                     {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value(style),
                      Value(format)});
    }

    // Stores a bare SO row without going through boSO. It has no lines or terms and exists to
    // occupy an id and a number that the next ones must follow.
    void StoredOrder(const std::string& id, const std::string& number, SqlDate date) {
        Insert(*Company(), "SO", {{"SOId", id}, {"SONo", number}, {"SODate", Value(date)}});
    }

    static std::shared_ptr<boSOItem> Line(const std::string& item, double quantity, double disc = 0) {
        auto line = std::make_shared<boSOItem>();
        line->Item()->itemcode = item;
        line->Quantity = quantity;
        line->DiscPercent = disc;
        return line;
    }

    static std::shared_ptr<boSOTC> Term(const std::string& kind, const std::string& text) {
        auto term = std::make_shared<boSOTC>();
        term->AttributeType = kind;
        term->Narration = text;
        return term;
    }

    // An order of C0001 dated `date` with the given lines and terms.
    std::unique_ptr<boSO> Order(std::vector<std::shared_ptr<boSOItem>> lines,
                                std::vector<std::shared_ptr<boSOTC>> terms = {},
                                const std::string& date = "15/04/2007") {
        // The order is not saved here. Its numbering parameters are left alone too, so on Add the
        // settings come from the Par row.
        auto order = std::make_unique<boSO>();
        order->Initial(Company());
        order->OrderDate = date;
        order->Party()->PartyCode = "C0001";
        // One counter serves lines and terms, giving keys such as L1, L2, T3. They matter only in
        // memory: after the save the rows carry ids built from the order id.
        int key = 0;
        for (auto& line : lines) order->SOItems()->Add(line, "L" + std::to_string(++key));
        for (auto& term : terms) {
            // Only the exact kind PT selects the payment terms; every other kind goes to the
            // commercial ones. The reference binds to the order's own collection, so the term is
            // added to the order itself.
            auto& kind = term->AttributeType == "PT" ? order->SOPaymentTerms() : order->SOCommercialTerms();
            kind->Add(term, "T" + std::to_string(++key));
        }
        return order;
    }

    std::string Count(const char* table) { return One(std::string("SELECT COUNT(*) FROM \"") + table + "\""); }
};

TEST_P(boSOTest, AnOrderIsNumberedAndItsLinesAndTermsKeyedUnderItsId) {
    StoredOrder("650705001", "SO/0708/009", {2007, 5, 2});
    StoredOrder("650705002", "SO/0708/010", {2007, 5, 3});
    auto order = Order({Line("FAN", 2, 12.5), Line("COOLER", 1)},
                       {Term("PT", "30 days"), Term("CT", "Ex works"), Term("CT", "Packing extra")});
    ASSERT_TRUE(order->Add()) << prompt.LastMessage();
    EXPECT_EQ(gFinancialYearCode, 708);
    // Id and number follow different series. The id takes its 0704 from the order date 15/04/2007
    // and starts at 001, since both stored orders lie in 0705. The number counts through the whole
    // year and so follows 010 with 011.
    EXPECT_EQ(order->OrderId, "650704001");
    EXPECT_EQ(order->OrderNo, "SO/0708/011");
    EXPECT_EQ(Rows("SELECT \"SOItemId\", \"ItemCode\", \"DiscPercent\", \"SalesTaxID\", \"ConfirmationNo\" "
                   "FROM \"SOItem\" ORDER BY \"SOItemId\""),
              (Lines{"650704001-01001|FAN|12.5||", "650704001-01002|COOLER|0||"}));
    // Commercial terms first, then payment terms, on one counter.
    EXPECT_EQ(Rows("SELECT \"SOTCId\", \"AttributeType\", \"Narration\" FROM \"SOTC\" ORDER BY \"SOTCId\""),
              (Lines{"650704001-02001|CT|Ex works", "650704001-02002|CT|Packing extra",
                     "650704001-02003|PT|30 days"}));
    // What was left unset is stored in three ways: codes and DeliveryAt as empty text, CommBasis
    // as N, and the missing PartyPODate as null.
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"DispatchToCode\", \"SalesTaxID\", \"CommBasis\", \"DeliveryAt\", "
                   "\"PartyPODate\" FROM \"SO\" WHERE \"SOId\" = '650704001'"),
              (Lines{"C0001|||N||<null>"}));
}

TEST_P(boSOTest, AFailingLineFailsTheOrderAndTheRollbackLeavesNoRow) {
    // The first line is a good one and the second carries an item code of forty characters, so the
    // save breaks partway through the lines.
    auto order = Order({Line("FAN", 1), Line(std::string(40, 'X'), 1)}, {Term("CT", "Ex works")});
    EXPECT_FALSE(order->Add());
    EXPECT_EQ(LastModule(), "Business Object: boSOItem. Method: ADD");
    EXPECT_EQ(Boxes(), 1u);  // the line showed its failure; the order adds none
    Company()->RollbackTrans();
    EXPECT_EQ(Count("SO") + Count("SOItem") + Count("SOTC"), "000");
}

TEST_P(boSOTest, DeleteRemovesEveryStoredLineAndTermSoTheIdCanBeUsedAgain) {
    ASSERT_TRUE(Order({Line("FAN", 1), Line("COOLER", 2)}, {Term("CT", "A"), Term("PT", "B")})->Add());
    // Only the id is set, so Delete has to find the lines and terms by the stored id and cannot
    // rely on the collections, which are empty here.
    boSO shown;  // as a caller that never read the lines holds it
    shown.Initial(Company());
    shown.OrderId = "650704001";
    ASSERT_TRUE(shown.Delete()) << prompt.LastMessage();
    EXPECT_EQ(Count("SO") + Count("SOItem") + Count("SOTC"), "000");

    // With the old order gone, the April series starts again at 001. A line left behind would
    // still hold 650704001-01001, the very id the new first line needs.
    auto next = Order({Line("FAN", 3)}, {Term("CT", "C")});
    ASSERT_TRUE(next->Add()) << prompt.LastMessage();
    EXPECT_EQ(next->OrderId, "650704001");
    EXPECT_EQ(Rows("SELECT \"SOItemId\", \"Quantity\" FROM \"SOItem\""), (Lines{"650704001-01001|3"}));
}

TEST_P(boSOTest, NumbersFollowTheStyleTheMonthAndTheBuyer) {
    struct Case {
        const char* style;
        const char* stored;
        const char* expected;
    };
    // Each stored number ends in 006 and must be followed by 007. FYMM gives 070805, the year code
    // plus the month of 20/05/2007, and Party gives ABC, the abbreviation of C0001. The lower-case
    // so/fy/ is not recognised as a year style, so its text is used unchanged.
    const Case cases[] = {
        {"SO/FYMM/", "SO/070805/006", "SO/070805/007"},
        {"SO/SrNo/F-Y", "SO/006/07-08", "SO/007/07-08"},
        {"JX", "JX006", "JX007"},
        {"SO/Party/FY/", "SO/ABC/0708/006", "SO/ABC/0708/007"},
        {"so/fy/", "so/fy/006", "so/fy/007"},
        {"SO/Party/", "SO/ABC/006", "SO/ABC/007"},
        {"SO/", "SO/006", "SO/007"},
        // styles of other series mean nothing here: their text is the prefix
        {"GRF/FY/", "GRF/FY/006", "GRF/FY/007"},
        {"/FY", "/FY006", "/FY007"},
        {"P/FY/MM/", "P/FY/MM/006", "P/FY/MM/007"},
    };
    // NewOrderNo is called directly here, without an Add before it, so the year code behind 0708
    // is set by hand.
    gFinancialYearCode = 708;
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        StoredOrder("650705" + FormatNumber(++id, "000"), c.stored, {2007, 5, 1});
        boSO order;
        order.Initial(Company());
        order.OrderDate = "20/05/2007";
        order.Party()->PartyCode = "C0001";
        order.SOParameter()->SOAutoNumbering = true;
        order.SOParameter()->SONumberStyle = c.style;
        order.SOParameter()->SONumberFormat = "000";
        EXPECT_EQ(order.NewOrderNo(), c.expected);
    }
    // The Par row has numbering on, but this order's own parameters were never switched on, and
    // those are what NewOrderNo goes by.
    boSO manual;
    manual.Initial(Company());
    manual.OrderNo = "TYPED";
    EXPECT_EQ(manual.NewOrderNo(), "TYPED");  // numbering off: the number as held
}

TEST_P(boSOTest, AddRefusesWhatWouldStoreAWrongOrder) {
    {
        // Dates are held as day/month/year text, so this year-first date is refused by the order
        // itself, before any line is involved.
        auto order = Order({Line("FAN", 1)}, {}, "2007-04-15");
        EXPECT_FALSE(order->Add());
        EXPECT_EQ(LastModule(), "Business Object: boSO. Method: ADD");
    }
    Db().Execute("UPDATE \"Par\" SET \"SOAutoNumbering\" = ?", {Value(false)});
    EXPECT_FALSE(Order({Line("FAN", 1)})->Add());  // no number typed, none generated
    // A typed number is not enough for a sales order: without the Par row there is no financial
    // year, and Add refuses.
    Db().Execute("DELETE FROM \"Par\"");
    auto typed = Order({Line("FAN", 1)});
    typed->OrderNo = "SO-1";
    EXPECT_FALSE(typed->Add());  // no year to number or file it under
    // There was no rollback before this count, so the refused orders wrote neither a header nor a
    // line. The text 00 is two separate zeros.
    EXPECT_EQ(Count("SO") + Count("SOItem"), "00");
}

TEST_P(boSOTest, AnOrderReadBackKeepsItsCodesFractionsAndCounter) {
    auto order = Order({Line("FAN", 2, 12.5)}, {Term("CT", "Ex works"), Term("PT", "30 days")});
    // A code that matches no party must survive the read and the later rewrite as it stands, and
    // must not raise a message; the check for zero boxes below covers that.
    order->Broker()->PartyCode = "GONE";  // no such party
    order->Transporter()->PartyCode = "C0001";  // the buyer again, in a second role
    order->SalesTaxId()->TaxID = "VAT01";
    ASSERT_TRUE(order->Add());
    // Both lists load the same order before either changes it. The edit through mine then leaves
    // theirs with an outdated change counter.
    boSOs mine, theirs;
    mine.Initial(Company());
    theirs.Initial(Company());
    ASSERT_TRUE(mine.ReadAll("SO/0708/001"));
    ASSERT_TRUE(theirs.ReadAll({}));
    EXPECT_EQ(Boxes(), 0u);
    // A read that finds nothing returns false and also drops what the list held before, hence the
    // count of 0. The next read shows that the number is matched without regard to case.
    EXPECT_FALSE(mine.ReadAll("SO/0708/999"));
    EXPECT_EQ(mine.Count(), 0);
    ASSERT_TRUE(mine.ReadAll("so/0708/001"));
    auto read = mine.Item("SO/0708/001");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Party()->PartyName, "Acme");
    EXPECT_EQ(read->Broker()->PartyCode, "GONE");
    EXPECT_EQ(read->SalesTaxId()->TaxID, "VAT01");
    EXPECT_EQ(read->OrderDate, "15/04/2007");
    ASSERT_EQ(read->SOItems()->Count(), 1);
    EXPECT_DOUBLE_EQ(read->SOItems()->Item("650704001-01001")->DiscPercent, 12.5);
    EXPECT_EQ(read->SOItems()->Item("650704001-01001")->Item()->itemcode, "FAN");
    EXPECT_EQ(read->SOCommercialTerms()->Count(), 1);
    EXPECT_EQ(read->SOPaymentTerms()->Count(), 1);

    read->Initial(Company());
    read->DeliveryAt = "Pune";
    ASSERT_TRUE(read->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"BrokerCode\", \"SalesTaxID\", \"DeliveryAt\", "
                   "CASE WHEN \"SODate\" IS NULL THEN 'lost' ELSE 'kept' END FROM \"SO\""),
              (Lines{"GONE|VAT01|Pune|kept"}));
    // This copy still carries the counter from before the edit, so both Edit and Delete must
    // refuse it. The count afterwards proves that the refused Delete did not remove the line
    // first.
    auto stale = theirs.Item("SO/0708/001");
    stale->Initial(Company());
    EXPECT_FALSE(stale->Edit());
    EXPECT_FALSE(stale->Delete());
    EXPECT_EQ(Count("SOItem"), "1");
}

TEST_P(boSOTest, LinesAndTermsChangeOnlyTheirOwnRowAndNeedTheirId) {
    ASSERT_TRUE(Order({Line("FAN", 1), Line("COOLER", 2)}, {Term("CT", "A"), Term("CT", "B")})->Add());
    boSOItems lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("650704001"));
    auto second = lines.Item("650704001-01002");
    second->Initial(Company());
    second->Quantity = 5;
    ASSERT_TRUE(second->Edit());
    // The same object is edited and then deleted without being read again, so a successful Edit
    // must leave it fit for the next write. The first line keeps quantity 1, untouched by either
    // step.
    ASSERT_TRUE(second->Delete());
    EXPECT_EQ(Rows("SELECT \"SOItemId\", \"Quantity\" FROM \"SOItem\""), (Lines{"650704001-01001|1"}));

    boSOTCs terms;
    terms.Initial(Company());
    ASSERT_TRUE(terms.ReadAll("650704001", "CT"));
    auto first = terms.Item("650704001-02001");
    first->Initial(Company());
    ASSERT_TRUE(first->Delete());
    EXPECT_EQ(Rows("SELECT \"SOTCId\" FROM \"SOTC\""), (Lines{"650704001-02002"}));

    // Without an id there is no row to aim at. These writes must fail and not fall through to
    // other rows, which the final count confirms: 11 means one line and one term.
    boSOItem blank;
    blank.Initial(Company());
    EXPECT_FALSE(blank.Edit());
    EXPECT_FALSE(blank.Delete());
    boSOTC blankTerm;
    blankTerm.Initial(Company());
    EXPECT_FALSE(blankTerm.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boSOTC Method: Delete");
    EXPECT_EQ(Count("SOItem") + Count("SOTC"), "11");
}

DA_ON_BOTH_ENGINES(boSOTest);

}  // namespace
}  // namespace veltrano::test
