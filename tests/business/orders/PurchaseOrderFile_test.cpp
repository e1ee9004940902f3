// The purchase order file: the text written for stored orders, orders read
// back from it with every value as written, and files that are refused
// whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "business/items/boAttribute.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/orders/boPO.h"
#include "business/orders/boPOs.h"
#include "business/orders/boPoItems.h"
#include "business/parties/boParty.h"
#include "tests/business/CompanyFixture.h"
#include "tests/business/orders/OrderFileFolder.h"

namespace veltrano::test {
namespace {

// Takes purchase orders through the whole trip from database to file and back. StoreOrder saves
// them through boPO, GenerateXml leaves the text in GetXml, the test writes that text to its own
// folder, and a boPOs collection imports it. The orders rely on the numbering settings and master
// rows that SetUp plants, so those must be there before the first order is stored. The second test
// damages a good text in one place at a time and checks that the collection stays empty.
class PurchaseOrderFileTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        // With automatic numbering, the prefix "PO/" and the format "000" make the first order
        // PO/001 and the second PO/002, the numbers the tests ask for. The year has to contain the
        // order date, 15/04/2007.
        Db().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"POAutoNumbering\" = ?, "
                     "\"PONumberStyle\" = ?, \"PONumberFormat\" = ?",
                     {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value("PO/"),
                      Value("000")});
        // The product and party names carry <, >, & and an apostrophe so that the file must escape
        // them and the import must restore them.
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}, {"ItemDesc", "Fan <ceiling>"}, {"UOM", "Nos"}});
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", "V0001"}, {"PartyType", "V"}, {"PartyName", "Acme & Sons' <Ltd>"}});
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT01"}, {"SalesTax", "VAT 12.5%"}, {"Rate", 12.5}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 40}, {"AttributeValue", "R. Rao"}, {"AttributeType", "SG"}});
    }

    // Gives codes and numbers, not names: the party, tax, product and signatory texts in the file
    // have to come from the stored rows. The ASSERT at the end leaves this helper only, and the
    // calling test carries on.
    void StoreOrder(const std::string& reference) {
        boPO order;
        order.Initial(Company());
        order.OrderDate = "15/04/2007";
        order.Party()->PartyCode = "V0001";
        order.SalesTax()->TaxID = "VAT01";
        order.Signatory()->AttributeNo = 40;
        order.RefSOID = reference;
        order.contactperson = "Mr. O'Brien";
        order.Designation = "Buyer";
        order.PrintHeader = "Please supply";
        order.PrintFooter = "Thank you";
        order.Enclosure = "Drawing";
        auto line = std::make_shared<boPoItem>();
        line->Item()->itemcode = "FAN";
        line->Narration = "White & \"quiet\"";
        line->Quantity = 2.5;
        order.POItems()->Add(line, "1");
        // Both members of the pair are char pointers, so the kind is compared through string_view;
        // a plain == would compare addresses. "CT" goes to the commercial terms, "PT" to the
        // payment terms.
        for (const auto& [kind, text] : {std::pair{"CT", "Ex works"}, std::pair{"PT", "Net 30"}}) {
            auto term = std::make_shared<boPOTC>();
            term->AttributeType = kind;
            term->Narration = text;
            (std::string_view(kind) == "CT" ? order.POCommertialTerm() : order.POPaymentTerm())->Add(term, kind);
        }
        ASSERT_TRUE(order.Add()) << prompt.LastMessage();
    }

    // Each test gets a new fixture and with it a new folder, so a PO.xml from one case cannot be
    // read by another.
    OrderFileFolder folder;
};

TEST_P(PurchaseOrderFileTest, StoredOrdersAreWrittenAndReadBackAsTheyWere) {
    StoreOrder("SO-7");
    boPOs orders;
    orders.Initial(Company());
    // This day is the sender's date in the file header; the order keeps its own date, 15/04/2007.
    ASSERT_TRUE(orders.GenerateXml("PO/001", OrderFileDay("20/05/2007"))) << prompt.LastMessage();
    // Compared byte for byte, so odd spacing counts too: the blank after the vendor name, the line
    // break inside the Name attribute and the blank before "Nos". The gate pass reads "No" because
    // StoreOrder does not set it.
    const std::string expected =
        "<root>\r\n<FileInfo>\r\n<File Name='PO' Description='Purchase Order'> </File>\r\n"
        "<Sender name='XXXX' date='20/05/2007'>\r\n</Sender>\r\n<Receiver Name='YYYY '></Receiver>\r\n"
        "<RecordCount>1</RecordCount>\r\n</FileInfo>\r\n<Purchaseorders>\r\n"
        "<Purchaseorder OrderNo='PO/001' OrderDate='15/04/2007'>\r\n<VenderCode>V0001</VenderCode>\r\n"
        "<VenderName>Acme &amp; Sons&apos; &lt;Ltd&gt; </VenderName>\r\n<RefSONo>SO-7</RefSONo>\r\n"
        "<SalesTaxName>VAT 12.5%</SalesTaxName>\r\n<SalesTaxPercent>12.5</SalesTaxPercent>\r\n"
        "<ExciseGatePassRequired>No</ExciseGatePassRequired>\r\n<Addressto>Mr. O&apos;Brien</Addressto>\r\n"
        "<Designation>Buyer</Designation>\r\n<POHeader>Please supply</POHeader>\r\n"
        "<POFooter>Thank you</POFooter>\r\n<Enclosure>Drawing</Enclosure>\r\n<Signatory>R. Rao</Signatory>\r\n"
        "<Items>\r\n<Item SrNo='1' Code='FAN' Name='Fan &lt;ceiling&gt;\r\n"
        "' Narration='White &amp; &quot;quiet&quot;' BasicSpecs='' AddlSpecs='' OrderQty='2.5' Unit=' Nos'>\r\n"
        "</Item>\r\n</Items>\r\n<CommercialTerms>\r\n<CommercialTerm>Ex works </CommercialTerm>\r\n"
        "</CommercialTerms>\r\n<PaymentTerms>\r\n<PaymentTerm>Net 30</PaymentTerm>\r\n</PaymentTerms>\r\n"
        "</Purchaseorder>\r\n</Purchaseorders>\r\n</root>\r\n";
    EXPECT_EQ(orders.GetXml, expected);

    OrderFileFolder::Write(folder / "PO.xml", orders.GetXml);
    // No Initial call here: reading a file works without a company.
    boPOs imported;
    ASSERT_TRUE(imported.ImportPOXml(folder / "PO.xml")) << prompt.LastMessage();
    auto order = imported.Item("PO/001");
    // The entities are decoded and the blank written before the closing tag is gone.
    EXPECT_EQ(order->Party()->PartyName, "Acme & Sons' <Ltd>");
    EXPECT_EQ(order->Party()->PartyCode, "V0001");
    EXPECT_EQ(order->CustomerPONo, "SO-7");  // the buyer's reference is the receiver's customer order
    EXPECT_EQ(order->contactperson, "Mr. O'Brien");
    EXPECT_EQ(order->Signatory()->AttributeValue, "R. Rao");
    EXPECT_EQ(order->SalesTax()->Rate, 12.5);
    EXPECT_FALSE(order->EDGPReqd);
    ASSERT_EQ(order->POItems()->Count(), 1);
    EXPECT_EQ(order->POItems()->Item("1")->Narration, "White & \"quiet\"");
    EXPECT_EQ(order->POItems()->Item("1")->Quantity, 2.5);
    EXPECT_EQ(order->POCommertialTerm()->Count(), 1);
    EXPECT_EQ(order->POPaymentTerm()->Count(), 1);

    // An unknown number returns false, yet GetXml is replaced by a complete document with a count
    // of 0 and no orders.
    EXPECT_FALSE(orders.GenerateXml("PO/999", OrderFileDay("20/05/2007")));
    EXPECT_NE(orders.GetXml.find("<RecordCount>0</RecordCount>\r\n</FileInfo>\r\n<Purchaseorders>\r\n"
                                 "</Purchaseorders>\r\n</root>\r\n"),
              std::string::npos);
}

TEST_P(PurchaseOrderFileTest, AFileWithAFaultAddsNoOrderAndSaysWhere) {
    StoreOrder("SO-1");
    StoreOrder("SO-2");
    boPOs stored;
    stored.Initial(Company());
    // An empty number selects every stored order, here PO/001 and PO/002.
    ASSERT_TRUE(stored.GenerateXml({}, OrderFileDay("20/05/2007")));
    const std::string good = stored.GetXml;
    std::string noSignatory = good;
    const std::string signatory = "<Signatory>R. Rao</Signatory>\r\n";
    // With the fault in the second order, the first one reads well. A count of 0 afterwards
    // therefore shows that the import does not keep the orders read before the fault.
    noSignatory.erase(noSignatory.rfind(signatory), signatory.size());  // the second order's
    std::string badQty = good;
    // 14 is the length of OrderQty='2.5'. The number has to be refused for its trailing x, not
    // read as 2.5.
    badQty.replace(badQty.find("OrderQty='2.5'"), 14, "OrderQty='2.5x'");

    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // Each last text is a fragment to be found in the message. The truncated file asks just for
    // "line", as the place depends on where the cut falls.
    const std::vector<Case> cases = {
        {"no Signatory", noSignatory, "Purchase order file: order \"PO/002\", element \"Signatory\" is missing."},
        {"not a number", badQty, "\"2.5x\" is not a number"},
        {"truncated", good.substr(0, good.size() / 2), "line"},
    };
    // One collection serves all the cases and the good file after them, so an order left behind by
    // a refused import would show in Count or clash with the good one.
    boPOs orders;
    EXPECT_FALSE(orders.ImportPOXml(folder / "none.xml"));  // no such file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderFileFolder::Write(folder / "PO.xml", c.text);
        // Counted afresh for each case, so the check is for exactly one more box per refused file,
        // whatever was shown before.
        const auto before = Boxes();
        EXPECT_FALSE(orders.ImportPOXml(folder / "PO.xml"));
        EXPECT_EQ(Boxes(), before + 1);
        EXPECT_NE(prompt.LastMessage().find(c.says), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(LastModule(), "Business Object: boPOs. Method: ImportXml");
        EXPECT_EQ(orders.Count(), 0);
    }
    OrderFileFolder::Write(folder / "PO.xml", good);
    EXPECT_TRUE(orders.ImportPOXml(folder / "PO.xml"));
    EXPECT_EQ(orders.Count(), 2);
    EXPECT_FALSE(orders.ImportPOXml(folder / "PO.xml"));  // numbers held already
    // The clash is reported at the first order of the file, and the two orders already held stay.
    EXPECT_NE(prompt.LastMessage().find("order \"PO/001\""), std::string::npos);
    EXPECT_EQ(orders.Count(), 2);
}

// TEST_P cases do not run until the suite is instantiated, so this line has to stay.
DA_ON_BOTH_ENGINES(PurchaseOrderFileTest);

}  // namespace
}  // namespace veltrano::test
