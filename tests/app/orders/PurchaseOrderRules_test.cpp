// The purchase order rules on both engines: a save under the party style
// with its signatory, dates and reference; a sales order pick by type; a
// received line guarding the order; and the print of a stored order run to
// a PDF with the letterhead formulas quoted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/orders/OrderPrinting.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/orders/OrderFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

using N = GridModel::Notify;

class PurchaseOrderTest : public OrderTest {
protected:
    // A "Direct Dispatch & Billing" sales order of C001 to be bought from V001.
    void StoreSalesOrder() {
        MakeParty("T01", "TR", "Fast Freight");
        Insert(*Company(), "SO",
               {{"SOId", "650704001"}, {"SONo", "SO/0708/0001"}, {"SODate", SqlDate::Ymd(2007, 4, 10)},
                {"OrderType", 2}, {"PartyCode", "C001"}, {"PartyPONo", "CPO-9"}, {"DispatchToCode", "C001"},
                {"Transporter", "T01"}, {"VendorCode", "V001"}, {"SalesTaxID", "VAT4"}, {"DeliveryAt", "Pune"},
                {"EDGPReqd", true}});
        Insert(*Company(), "SOItem",
               {{"SOItemId", "650704001-01001"}, {"SOId", "650704001"}, {"ItemCode", "I2"}, {"Quantity", 4.0},
                {"Rate", 240.0}, {"DiscPercent", 5}});
        Insert(*Company(), "SOItem",
               {{"SOItemId", "650704001-01002"}, {"SOId", "650704001"}, {"ItemCode", "GONE"}, {"Quantity", 1.0},
                {"Rate", 1.0}});
    }
};

TEST_P(PurchaseOrderTest, AddUnderThePartyStyleStoresSignatoryDatesAndReference) {
    StoreSalesOrder();
    PurchaseOrderRules r(g);
    NewPO(r, {});
    ASSERT_TRUE(r.PickFromSO("650704001", ""));
    EXPECT_EQ(r.header.refSOText, "Our SO # SO/0708/0001 dt 10/04/2007 PO # CPO-9 dt  - Kiran Traders");
    EXPECT_EQ(r.header.partyCode, "V001");
    EXPECT_EQ(r.header.billToCode, "C001");
    EXPECT_EQ(r.header.transporterName, "Fast Freight");
    EXPECT_EQ(r.header.salesTax.id, "VAT4");
    EXPECT_EQ(r.header.salesTax.desc, "");  // looked up when the box is left
    EXPECT_TRUE(r.header.edgpReqd);
    ASSERT_EQ(r.LastItemRow(), 1);  // the line whose item is gone is not picked
    EXPECT_EQ(r.Items().Text(ocol::kRate, 1), "240.00");
    EXPECT_EQ(r.Items().Text(ocol::kDisc, 1), "5.00");

    r.Items().SetText(pocol::kDeliveryDate, 1, "30/04/2007", N::No);
    Terms(r, OrderTerms::Payment, {"30 days"});
    r.signatories.selected = -1;
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid signatory");
    r.signatories.selected = 0;
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Purchase Order # PO/ABC/0001 successfully created");
    Recordset po = Db().Query("SELECT * FROM \"PO\"");
    EXPECT_EQ(po["POId"].AsText(), "550704001");
    EXPECT_EQ(po["RefSOID"].AsText(), "650704001");
    EXPECT_EQ(po["Signatory"].AsInt(), 501);
    EXPECT_TRUE(po["CommJVDate"].IsNull());
    EXPECT_TRUE(po["CustomerPODate"].IsNull());
    Recordset line = Db().Query("SELECT * FROM \"POItem\"");
    EXPECT_EQ(line["POItemId"].AsText(), "550704001-01001");
    EXPECT_EQ(line["DiscPercent"].AsInt(), 0);  // line discount is off
    EXPECT_EQ(ToIsoText(ReadDate(line["DeliveryDate"]).DateOnly()), "2007-04-30");
    EXPECT_EQ(Column("SELECT \"ProgramId\" || ' ' || \"BasicKey\" FROM \"EventLog\""),
              std::vector<std::string>{"T0055 PO/ABC/0001"});

    // Shown again: the reference, the line date; Clear Ref. saves none.
    r.mode = FormMode::Modify;
    ASSERT_TRUE(r.DisplayOrder("", "PO/ABC/0001"));
    EXPECT_EQ(r.header.refSOText.rfind("Our SO # SO/0708/0001", 0), 0u);
    EXPECT_EQ(r.Items().Text(pocol::kDeliveryDate, 1), "30/04/2007");
    // Every party box shows the name with its address block.
    EXPECT_EQ(r.header.partyName, "Vinod Supplies (12 MG Road, , , , )");
    EXPECT_EQ(r.header.edgpPartyName, "Kiran Traders (12 MG Road, , , , )");
    EXPECT_EQ(r.header.transporterName, "Fast Freight (12 MG Road, , , , )");
    EXPECT_EQ(r.header.poValue, "0");
    r.ClearRef();
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT COALESCE(\"RefSOID\", '') FROM \"PO\""), std::vector<std::string>{""});
}

TEST_P(PurchaseOrderTest, AnOrderWithGoodsReceivedIsNotDeleted) {
    PurchaseOrderRules r(g);
    NewPO(r, {{"I1", "10"}});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    Link(*Company(), "StockItemPOItem", "POItemId", "110704001-01001", "550704001-01001", 10);
    r.mode = FormMode::Delete;
    ASSERT_TRUE(r.DisplayOrder("550704001", ""));
    EXPECT_EQ(r.Items().Text(ocol::kRcdQty, 1), "10.00");
    prompt.QueueInput("wrong vendor");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Goods have been received against this order.");
    EXPECT_EQ(Count("FROM \"POItem\""), 1);
}

TEST_P(PurchaseOrderTest, AStoredSalesOrderPrintsToPdfSelectedByItsId) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    SalesOrderRules so(g);
    NewSO(so, {{"I1"}});
    ASSERT_TRUE(so.Ok()) << prompt.LastMessage();
    InvoiceLetterhead letterhead = GetInvoiceParameters(g);
    letterhead.companyName = "Acme's Traders";
    std::vector<std::string> offered;
    auto first = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
        for (const auto& x : l) offered.push_back(x.fileName);
        return 0;
    };
    ReportRequest report;
    ASSERT_TRUE(PrepareOrderPrint(g, SalesOrderRules::kKind, "650704001", "SO/0708/0001", *Date::FromParts(2007, 4, 15),
                                  letterhead, false, first, report));
    EXPECT_EQ(offered, std::vector<std::string>{"SalesOrder.rpt"});
    EXPECT_EQ(report.SelectionFormula(), "{SO.SOID} = '650704001'");
    EXPECT_EQ(report.Formulas().at(3), "For='For Acme''s Traders'");

    EXPECT_EQ(ReportPdfBytes(report, "order").rfind("%PDF", 0), 0u);
    EXPECT_EQ(report.Document().pages.size(), 1u);
    EXPECT_EQ(report.WindowTitle(), "Sales Order No. SO/0708/0001");
    ReportRequest purchase;
    ASSERT_TRUE(PrepareOrderPrint(g, PurchaseOrderRules::kKind, "550704001", "PO/ABC/0001",
                                  *Date::FromParts(2007, 4, 15), letterhead, true, first, purchase));
    EXPECT_EQ(purchase.WindowTitle(), "Purchase Order No. PO/ABC/0001");

    ReportRequest none;
    EXPECT_FALSE(PrepareOrderPrint(g, PurchaseOrderRules::kKind, "", "", *Date::FromParts(2007, 4, 15), letterhead,
                                   true, first, none));
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
}

DA_ON_BOTH_ENGINES(PurchaseOrderTest);

}  // namespace
}  // namespace veltrano::test
