// The sales order file: the text written for stored orders, orders read back
// from it with every value as written, and files that are refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boSO.h"
#include "business/orders/boSOItems.h"
#include "business/orders/boSOs.h"
#include "business/parties/boParty.h"
#include "common/Date.h"
#include "tests/business/CompanyFixture.h"
#include "tests/business/orders/OrderFileFolder.h"

namespace veltrano::test {
namespace {

// Follows sales orders out to a file and back in. Orders saved through boSO are turned into text
// by GenerateXml, written to a folder belonging to the test, and read by ImportSOXml into a boSOs
// collection whose fields are then compared with what was stored. SetUp has to plant the
// numbering, product, parties and tax first, as the orders refer to them. The refusal test feeds
// one collection a series of faulty files, then a good one, to show that nothing is left over from
// a failed import.
class SalesOrderFileTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // Prefix "SO/" with format "000" gives SO/001 and then SO/002 in the order of storing.
        Db().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"SOAutoNumbering\" = ?, "
                     "\"SONumberStyle\" = ?, \"SONumberFormat\" = ?",
                     {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("SO/"),
                      Value("000")});
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}, {"ItemDesc", "Fan <ceiling>"}, {"UOM", "Nos"}});
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", "C0001"}, {"PartyType", "C"}, {"PartyName", "Acme & Sons' <Ltd>"}});
        // A second customer, so that the dispatch address in the file can be told apart from the
        // buyer.
        Insert(*Company(), "PartyMaster", {{"PartyCode", "C0002"}, {"PartyType", "C"}, {"PartyName", "Depot"}});
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT01"}, {"SalesTax", "VAT 12.5%"}, {"Rate", 12.5}});
    }

    // The argument is the customer's own order number, written as RefPONo; the sales order's
    // number comes from the automatic numbering.
    void StoreOrder(const std::string& poNo) {
        boSO order;
        order.Initial(Company());
        order.OrderDate = "15/04/2007";
        order.Party()->PartyCode = "C0001";
        order.DispatchTo()->PartyCode = "C0002";
        order.SalesTaxId()->TaxID = "VAT01";
        order.PartyPONo = poNo;
        order.PartyPODate = "10/04/2007";
        order.EDGPReqd = true;
        auto line = std::make_shared<boSOItem>();
        line->Item()->itemcode = "FAN";
        line->Narration = "White & \"quiet\"";
        line->Quantity = 2.5;
        order.SOItems()->Add(line, "1");
        // Only a commercial term is added, so the file must still carry a PaymentTerms element
        // with nothing in it.
        auto term = std::make_shared<boSOTC>();
        term->AttributeType = "CT";
        term->Narration = "Ex works";
        order.SOCommercialTerms()->Add(term, "1");
        ASSERT_TRUE(order.Add()) << prompt.LastMessage();
    }

    // Lets the tests write a file without naming OrderFileFolder. The text is written in binary,
    // so its \r\n line ends reach the disk as they are.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        OrderFileFolder::Write(path, text);
    }

    OrderFileFolder folder;
};

TEST_P(SalesOrderFileTest, StoredOrdersAreWrittenAndReadBackAsTheyWere) {
    StoreOrder("PO-1");
    boSOs orders;
    orders.Initial(Company());
    ASSERT_TRUE(orders.GenerateXml("SO/001", OrderFileDay("20/05/2007")));
    // Compared whole, line ends and blanks included. The delivery place and date were not set and
    // appear as empty elements, not left out. The line break here falls between the Name and
    // Narration attributes, outside the quotes.
    const std::string expected =
        "<root>\r\n<FileInfo>\r\n<File Name='SO' Description='Sales Order'> </File>\r\n"
        "<Sender name='XXXX' date='20/05/2007'>\r\n</Sender>\r\n<Receiver Name='YYYY'></Receiver>\r\n"
        "<RecordCount>1</RecordCount>\r\n</FileInfo>\r\n<Salesorders>\r\n"
        "<Salesorder OrderNo='SO/001' OrderDate='15/04/2007'>\r\n<BuyerCode>C0001</BuyerCode>\r\n"
        "<BuyerName>Acme &amp; Sons&apos; &lt;Ltd&gt; </BuyerName>\r\n<RefPONo>PO-1</RefPONo>\r\n"
        "<RefPODate>10/04/2007</RefPODate>\r\n<DispatchTo>Depot </DispatchTo>\r\n<DeliveryAt></DeliveryAt>\r\n"
        "<DeliveryDate></DeliveryDate>\r\n<SalesTaxName>VAT 12.5%</SalesTaxName>\r\n"
        "<SalesTaxPercent>12.5</SalesTaxPercent>\r\n<ExciseGatePassRequired>Yes</ExciseGatePassRequired>\r\n"
        "<Items>\r\n<Item SrNo='1' Code='FAN' Name='Fan &lt;ceiling&gt;'\r\n"
        " Narration='White &amp; &quot;quiet&quot;' BasicSpecs='' AddlSpecs='' OrderQty='2.5' Unit='Nos'>\r\n"
        "</Item>\r\n</Items>\r\n<CommercialTerms>\r\n<CommercialTerm>Ex works </CommercialTerm>\r\n"
        "</CommercialTerms>\r\n<PaymentTerms>\r\n</PaymentTerms>\r\n</Salesorder>\r\n</Salesorders>\r\n</root>\r\n";
    EXPECT_EQ(orders.GetXml, expected);

    Write(folder / "SO.xml", orders.GetXml);
    boSOs imported;
    ASSERT_TRUE(imported.ImportSOXml(folder / "SO.xml")) << prompt.LastMessage();
    auto order = imported.Item("SO/001");
    // Stops the test when the number is not found, before the pointer is used below.
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Party()->PartyName, "Acme & Sons' <Ltd>");
    EXPECT_EQ(order->DispatchTo()->PartyName, "Depot");
    // The file carries a code for the buyer but just a name for the dispatch party, so the code
    // comes back empty although C0002 was stored.
    EXPECT_EQ(order->DispatchTo()->PartyCode, "");
    EXPECT_EQ(order->SalesTaxId()->Rate, 12.5);
    // Set to true in StoreOrder, written as "Yes" and read back as true.
    EXPECT_TRUE(order->EDGPReqd);
    ASSERT_EQ(order->SOItems()->Count(), 1);
    EXPECT_EQ(order->SOItems()->Item("1")->Narration, "White & \"quiet\"");
    EXPECT_EQ(order->SOItems()->Item("1")->Quantity, 2.5);
    EXPECT_EQ(order->SOCommercialTerms()->Count(), 1);

    // No match returns false, but the text is still rebuilt, with a record count of 0.
    EXPECT_FALSE(orders.GenerateXml("SO/999", OrderFileDay("20/05/2007")));
    EXPECT_NE(orders.GetXml.find("<RecordCount>0</RecordCount>"), std::string::npos);
}

TEST_P(SalesOrderFileTest, AFileWithAnyFaultAddsNoOrderAndSaysWhere) {
    StoreOrder("PO-1");
    StoreOrder("PO-2");
    boSOs stored;
    stored.Initial(Company());
    ASSERT_TRUE(stored.GenerateXml({}, OrderFileDay("20/05/2007")));
    const std::string good = stored.GetXml;
    std::string noDate = good;
    const std::string refDate = "<RefPODate>10/04/2007</RefPODate>\r\n";
    // The search runs from the end, so SO/001 stays complete and the fault is met after one good
    // order. The message must name SO/002, and that first order must not be kept.
    noDate.erase(noDate.rfind(refDate), refDate.size());  // the second order's
    std::string badQty = good;
    // A decimal comma is refused outright; reading it as 2 or as 25 would change the quantity
    // without a word.
    badQty.replace(badQty.find("OrderQty='2.5'"), 14, "OrderQty='2,5'");
    // The 100000 open elements are all closed again, so depth is what is wrong with this text. The
    // import has to stop at a limit of its own rather than follow the nesting down.
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "<a>";
    for (int i = 0; i < 100000; ++i) nested += "</a>";

    struct Case {
        const char* name;
        std::string text;
        // A string rather than a char pointer, because one expected message is put together at run
        // time from the folder's path.
        std::string says;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), "line"},
        {"nested", "<root>" + nested + "</root>", "nested deeper"},
        {"no RefPODate", noDate, "order \"SO/002\", element \"RefPODate\""},
        {"not a number", badQty, "\"2,5\" is not a number"},
        {"Latin-1 bytes", good.substr(0, good.find('\n') + 1) + "<!-- Caf\xe9 -->" + good.substr(good.find('\n') + 1),
         "Line 2 of " + (folder / "SO.xml").string() + " holds characters that are not UTF-8 text: nothing was imported."},
    };
    boSOs orders;
    ASSERT_TRUE(orders.ImportSOXml(folder / "held.xml") == false);  // no such file
    // Kept under a second name because the loop overwrites SO.xml with each faulty text.
    Write(folder / "one.xml", good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(folder / "SO.xml", c.text);
        const auto before = Boxes();
        EXPECT_FALSE(orders.ImportSOXml(folder / "SO.xml"));
        // Measured against the count taken just before, so each faulty file must show one box, not
        // one for every fault or order.
        EXPECT_EQ(Boxes(), before + 1);
        EXPECT_NE(prompt.LastMessage().find(c.says), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(LastModule(), "Business Object: boSOs. Method: ExecuteXml");
        // The same collection runs through all the cases, so an order kept from an earlier one
        // would show here as well.
        EXPECT_EQ(orders.Count(), 0);
    }
    ASSERT_TRUE(orders.ImportSOXml(folder / "one.xml"));
    EXPECT_EQ(orders.Count(), 2);
    // The refusal names SO/001, the first number already held, and the two orders from the earlier
    // import remain.
    EXPECT_FALSE(orders.ImportSOXml(folder / "one.xml"));  // numbers held already
    EXPECT_NE(prompt.LastMessage().find("order \"SO/001\""), std::string::npos);
    EXPECT_EQ(orders.Count(), 2);
}

// Instantiates the suite; without it the TEST_P cases above would not run.
DA_ON_BOTH_ENGINES(SalesOrderFileTest);

}  // namespace
}  // namespace veltrano::test
