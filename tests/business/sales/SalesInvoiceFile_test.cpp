// The sales invoice file: an excise invoice billing a despatch that drew two
// lots, written line for line, and files of no invoice.
#include <gtest/gtest.h>

#include <string>

#include "business/accounts/boAccount.h"
#include "business/items/boSalesTax.h"
#include "business/sales/boInvoiceHeader.h"
#include "business/sales/boInvoiceHeaders.h"
#include "common/Date.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

class SalesInvoiceFileTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        StoreCategory("02", "SD", 1);
        // The title carries an ampersand and angle brackets so that the expected file shows them
        // escaped inside element text.
        Exec(*Company(), "INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", "
                         "\"Accounttitle\", \"AccountMap\") VALUES ('02', 'SD', 'A0001', 'Acme & Sons <Pune>', 'A0001')");
        // The file puts attribute values in single quotes, so a raw apostrophe from this
        // description would end the Name attribute early. The expected text has it as an entity.
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}, {"ItemDesc", "Fan 'ceiling'"}, {"UOM", "Nos"}});
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT01"}, {"SalesTax", "VAT 12.5%"}, {"Rate", 12.5}});
        Insert(*Company(), "Stock", {{"StockID", "110704001"}, {"DocNo", "GRF/1"}, {"DocType", "11"},
                                     {"DocDate", Value(SqlDate{2007, 4, 2})}});
        Insert(*Company(), "StockItem",
               {{"StockItemId", "110704001-01001"}, {"StockId", "110704001"}, {"ItemCode", "FAN"}, {"Quantity", 10.0}});
        // Two lots of 5 make up the 10 received. The file must show the 1.5 and 2.5 drawn further
        // down, so a 5 in its lot lines would mean the wrong table was read.
        Insert(*Company(), "StockItemLot", {{"StockLotId", "110704001-02001"}, {"StockItemId", "110704001-01001"},
                                            {"LotNo", "L-1"}, {"Quantity", 5.0}});
        Insert(*Company(), "StockItemLot", {{"StockLotId", "110704001-02002"}, {"StockItemId", "110704001-01001"},
                                            {"LotNo", "L-2"}, {"Quantity", 5.0}});
        Insert(*Company(), "Stock", {{"StockID", "320704001"}, {"DocNo", "DC/1"}, {"DocType", "32"},
                                     {"DocDate", Value(SqlDate{2007, 4, 20})}});
        Insert(*Company(), "StockItem", {{"StockItemId", "320704001-01001"}, {"StockId", "320704001"},
                                         {"ItemCode", "FAN"}, {"Narration", "Blue & white"}, {"Quantity", 4.0}});
        Insert(*Company(), "StockOut2In", {{"StockItemOutId", "320704001-01001"},
                                           {"StockItemInId", "110704001-01001"}, {"Quantity", 4.0}});
        // The lot draws must add up to the despatch line: 1.5 here and 2.5 from the second lot
        // give its quantity of 4, which is also what the invoice line bills.
        Insert(*Company(), "StockOutItemLot", {{"StockItemOutId", "320704001-01001"}, {"StockLotID", "110704001-02001"},
                                               {"StockItemInId", "110704001-01001"}, {"Quantity", 1.5}});
        Insert(*Company(), "StockOutItemLot", {{"StockItemOutId", "320704001-01001"}, {"StockLotID", "110704001-02002"},
                                               {"StockItemInId", "110704001-01001"}, {"Quantity", 2.5}});
        boInvoiceHeader invoice;
        invoice.Initial(Company());
        invoice.InvoiceNo = "EX/7";
        invoice.year = 708;
        invoice.InvoiceType = "42";
        invoice.InvoiceDate = "20/04/2007";
        invoice.Party()->Account = "A0001";
        invoice.SalesTaxId()->TaxID = "VAT01";
        invoice.SubTotal = 1000;
        invoice.DiscPercent1 = 5;
        invoice.DiscAmt1 = 50;
        // SalesTax carries the percentage and SalesTaxRate the amount: 12.5% of 1000 less 50 is
        // 118.75. The tax head's own Rate is 12.5 too, so the file alone does not tell which of
        // the two the percentage came from.
        invoice.SalesTax = 12.5;
        invoice.SalesTaxRate = 118.75;
        invoice.RoundOff = 0.25;
        // The figures agree with each other: 1000 - 50 + 118.75 + 0.25 = 1069.
        invoice.Total = 1069;
        invoice.Remarks = "Net 30";
        invoice.LRno = "LR-9";
        invoice.LRDate = "21/04/2007";
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs against a half-built invoice.
        ASSERT_TRUE(invoice.Add()) << prompt.LastMessage();
        // The line belongs to the header through InvoiceNo and Year, so both must equal the values
        // given to the invoice above.
        Insert(*Company(), "InvoiceDetail",
               {{"InvoiceNo", "EX/7"}, {"Year", 708}, {"StockItemId", "320704001-01001"}, {"SInvItemID", "420704001-1"},
                {"EntryNo", 1}, {"Quantity", 4.0}, {"Rate", 250.0}, {"DiscPercent", 5.0}});
    }

    // The parsed value is dereferenced directly, so the text must be a real date in the shape of
    // kDatePattern, such as 25/04/2007.
    static Date Day(const char* text) { return *ParseDate(text, kDatePattern); }
};

TEST_P(SalesInvoiceFileTest, AnExciseInvoiceIsWrittenWithTheLotsItsLineDrew) {
    boInvoiceHeaders invoices;
    invoices.Initial(Company());
    // The date passed in differs from the invoice's own on purpose: 25/04/2007 must appear in the
    // Sender element and 20/04/2007 as DocDate.
    ASSERT_TRUE(invoices.GenerateInvoiceXml("EX/7", 708, "", Day("25/04/2007"))) << prompt.LastMessage();
    // The comparison is byte for byte, so the uneven spacing belongs to the format: the blank
    // inside Rate='250 ', the one before the bracket of Discount1 and the one after SalesTaxAmt.
    // Lines end in CR LF, and charges that were never set are still written, with zero amounts and
    // empty descriptions.
    const std::string expected =
        "<Root>\r\n<FileInfo>\r\n<File Name='SI' Description='Sales Invoice'> </File>\r\n"
        "<Sender name='XXXX' date='25/04/2007'>\r\n</Sender>\r\n<Receiver Name='YYYY'></Receiver>\r\n"
        "<RecordCount>1</RecordCount>\r\n</FileInfo>\r\n<Stocks>\r\n"
        "<Stock DocNo='EX/7' DocDate='20/04/2007'>\r\n<ConsigneeDet>\r\n<ConsigneeType>A0001</ConsigneeType>\r\n"
        "<ConsigneeCode>A0001</ConsigneeCode>\r\n<ConsigneeName>Acme &amp; Sons &lt;Pune&gt;</ConsigneeName>\r\n"
        "<ConsigneeAccountCode>A0001</ConsigneeAccountCode>\r\n"
        "<ConsigneeAccount>Acme &amp; Sons &lt;Pune&gt;</ConsigneeAccount>\r\n</ConsigneeDet>\r\n"
        "<EnterInRGRegister>Yes</EnterInRGRegister>\r\n<ConsignorDet>\r\n</ConsignorDet>\r\n<Items>\r\n"
        "<Item SrNo='1' Code='FAN' Name='Fan &apos;ceiling&apos;'\r\n"
        "Narration='Blue &amp; white' BasicSpecs='' AddlSpecs='' ReceivedQty='4' Unit='Nos' Rate='250 ' Disc='5'>\r\n"
        "<ExciseDocs>\r\n</ExciseDocs>\r\n<Lots LotType='Many'>\r\n"
        "<Lot LotNo='L-1' LotQty='1.5' LotSaleQty='1.5'>\r\n</Lot>\r\n"
        "<Lot LotNo='L-2' LotQty='2.5' LotSaleQty='2.5'>\r\n</Lot>\r\n</Lots>\r\n</Item>\r\n</Items>\r\n"
        "<TranspoterDet>\r\n<Transpoter></Transpoter>\r\n<LRNo>LR-9</LRNo>\r\n<LRDate>21/04/2007</LRDate>\r\n"
        "</TranspoterDet>\r\n<Charges>\r\n<SubTotal>1000</SubTotal>\r\n"
        "<Discount1 Percent='5' Amt='50' ></Discount1>\r\n<Discount2 Percent='0' Amt='0'></Discount2>\r\n"
        "<Discount3 Percent='0' Amt='0'></Discount3>\r\n<Charge1 Description='' Amt='0'></Charge1>\r\n"
        "<Charge2 Description='' Amt='0'></Charge2>\r\n<Octroi Percent='0' Amt='0'></Octroi>\r\n"
        "<SalesTax Desc='VAT 12.5%' SalesTaxRate='12.5' SalesTaxAmt ='118.75'></SalesTax>\r\n"
        "<STSurcharges Percent='0' Amt='0'></STSurcharges>\r\n<TurnoverTax Percent='0' Amt='0'></TurnoverTax>\r\n"
        "<Charge4 Description='' Amt='0'></Charge4>\r\n<RoundOff>0.25</RoundOff>\r\n<TotalAmt>1069</TotalAmt>\r\n"
        "</Charges>\r\n<GeneralDet>\r\n<BrokerName></BrokerName>\r\n<SalesManName></SalesManName>\r\n"
        "<Remarks>Net 30</Remarks>\r\n</GeneralDet>\r\n</Stock>\r\n</Stocks>\r\n</Root>\r\n";
    EXPECT_EQ(invoices.GetInvoiceXml, expected);
    EXPECT_EQ(Boxes(), 0u);
}

// Finding no invoice counts as success: the call returns true and writes a complete file with a
// record count of 0 and an empty Stocks element.
TEST_P(SalesInvoiceFileTest, NoInvoiceGivesAnEmptyListAndANewTextEachTime) {
    boInvoiceHeaders invoices;
    invoices.Initial(Company());
    ASSERT_TRUE(invoices.GenerateInvoiceXml("NONE", 0, "", Day("25/04/2007")));
    EXPECT_NE(invoices.GetInvoiceXml.find("<RecordCount>0</RecordCount>\r\n</FileInfo>\r\n<Stocks>\r\n</Stocks>\r\n"),
              std::string::npos);
    // The copy is needed because the next call writes to the same member. Equal texts show that
    // each call starts afresh; one that appended would leave the document in there twice.
    const std::string first = invoices.GetInvoiceXml;
    ASSERT_TRUE(invoices.GenerateInvoiceXml("NONE", 0, "", Day("25/04/2007")));
    EXPECT_EQ(invoices.GetInvoiceXml, first);
}

DA_ON_BOTH_ENGINES(SalesInvoiceFileTest);

}  // namespace
}  // namespace veltrano::test
