// The despatch print: each kind's document saved through the rules prints
// on the layout a new company ships for it, selected by the despatch's own
// id alone (a second document of the kind stays out of the PDF), with the
// letterhead's quotes doubled; the excise invoice prints its excise layout
// over its register source and four sub-reports, or its commercial invoice;
// the delivery order prints on its fixed layout; nothing prints for no
// document. The screen's Print and Save & Print run the same request.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QPushButton>

#include "app/stock/StockOutwardPrinting.h"
#include "app/stock/frmStockOutward.h"
#include "data/stock/ExciseShares.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

// Prepares a ReportRequest from a despatch, checks the file, title, selection, formulas and
// destination it was given, then renders it and searches the PDF text. Documents come either from
// StockOutwardRules, saved as a person would save them, or from rows inserted straight into the
// tables where a test needs a particular register history. The fixture holds two things the tests
// share: the print settings, and the list of layouts offered, which grows with each print until a
// test clears it. Print settings are a snapshot, so a test that changes the company's particulars
// has to read them again before printing.
class DespatchPrintTest : public StockOutwardTest {
protected:
    // The order matters: the base SetUp comes first because g is used straight after it, and the
    // company name is replaced after the settings are read, or the read would overwrite it. The
    // name carries an apostrophe so that quoting in the report formulas is put to the test. Only
    // settings_ changes; no company row is written.
    void SetUp() override {
        StockOutwardTest::SetUp();
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        settings_ = ReadDespatchPrintSettings(g);
        settings_.letterhead.companyName = "O'Neil & Sons";
    }

    // The layouts offered to the person, and the first one taken.
    DocNoScheme::StationeryChooser Chooser() {
        // The lambda captures the fixture and appends to offered_ without clearing it, so a test
        // that prints twice empties the list between prints. The returned 0 is the index of the
        // first layout; an empty optional would mean that no stationery was chosen.
        return [this](const std::vector<DocNoScheme::StationeryLayout>& layouts) -> std::optional<std::size_t> {
            for (const auto& l : layouts) offered_.push_back(l.fileName);
            return 0;
        };
    }

    // Valid only once the rules have saved, since the id and number are those of the saved
    // document. The excise choice is left at its default here. The date is a fixed valid one, so
    // dereferencing the optional is sound.
    DespatchToPrint Saved(const StockOutwardRules& r) {
        return {r.Kind().invoiceType, r.SavedStockID(), r.SavedDocNo(), *Date::FromParts(2007, 4, 10)};
    }

    // The duty each draw inserted took, as its save cuts it.
    void GiveDrawsTheirShares(const std::vector<std::string>& receiptLines) {
        // Takes the ids of receipt lines, not of despatch lines, and has to run after the draws on
        // them are inserted, because the shares are cut among the draws found. The commit comes
        // before any print reads the shares.
        TransactionGuard saves(Db());
        CutDrawnDutyShares(Db(), receiptLines);
        saves.Commit();
    }

    DespatchPrintSettings settings_;
    std::vector<std::string> offered_;
};

TEST_P(DespatchPrintTest, EachKindPrintsItsOwnDocumentOnItsLayout) {
    // The challan foots a quantity, 10.00 for the ten pieces on the line, while the other three
    // foot an amount, 1180.00 for the same ten. The challan also selects on the Stock table's id,
    // the others on the id held by the stock lines.
    const struct {
        const char* kind;
        const char* layout;
        const char* title;
        const char* heading;
        const char* selected;  // the field the despatch's id selects on
        const char* total;     // what the document's foot shows
    } cases[] = {
        {"31", "challan.rpt", "Challan No. : ", "DELIVERY CHALLAN", "Stock.StockID", "10.00"},
        {"34", "cashmemo.rpt", "Cash Memo No. : ", "CASH MEMO", "StockItem.StockId", "1180.00"},
        {"35", "salesinv.rpt", "Invoice No. : ", "Invoice", "StockItem.StockId", "1180.00"},
        {"38", "purchasereturn.rpt", "Return to Vendor No. : ", "RETURN TO VENDOR", "StockItem.StockId", "1180.00"},
    };
    // One receipt serves all four kinds. Each kind saves lines of 10 and 3, so the loop asks for 4
    // x 13 = 52 pieces, within the 100 received.
    Receive("01/04/2007", 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The second document is saved before the first is printed, so a selection that let in
        // more than one id would show its number in the PDF or add a page.
        StockOutwardRules first(g, c.kind), second(g, c.kind);
        for (auto* r : {&first, &second}) {
            Begin(*r);
            // A vendor return goes to the supplier S1, so the consignee is changed after Begin and
            // before the line is entered. The string_view makes this a comparison of text; two
            // const char pointers would be compared by address.
            if (std::string_view(c.kind) == "38") r->header.consigneeCode = "S1";
            Line(*r, "F1", r == &first ? 10 : 3);
            ASSERT_TRUE(r->Ok()) << LastMessage();
        }
        // The chooser appends, so without this the second kind would be compared against two file
        // names instead of its own one.
        offered_.clear();
        ReportRequest report;
        ASSERT_TRUE(PrepareDespatchPrint(g, Saved(first), settings_, false, Chooser(), report));
        EXPECT_EQ(offered_, std::vector<std::string>{c.layout});
        EXPECT_EQ(report.WindowTitle(), c.title + first.SavedDocNo());
        EXPECT_EQ(report.SelectionFormula(), "{" + std::string(c.selected) + "} = '" + first.SavedStockID() + "'");
        // The formula travels as name='text', so an apostrophe inside the text is written twice to
        // keep the literal open. The PDF check below looks for the name with a single apostrophe,
        // which shows that the doubling is undone when the formula is evaluated. at() throws if
        // fewer than four formulas were set.
        EXPECT_EQ(report.Formulas().at(3), "For='For O''Neil & Sons'");
        // The false passed to PrepareDespatchPrint sends the report to the printer; the excise
        // test passes true and expects a window.
        EXPECT_EQ(report.Destination(), ReportDestination::Printer);

        const std::string text = ReportPdfText(report);
        EXPECT_NE(text.find(c.heading), std::string::npos) << text;
        EXPECT_NE(text.find("O'Neil & Sons"), std::string::npos) << text;
        EXPECT_NE(text.find(first.SavedDocNo()), std::string::npos) << text;
        EXPECT_NE(text.find("F1"), std::string::npos) << text;
        EXPECT_NE(text.find(c.total), std::string::npos) << text;
        // Both documents are of one kind and hold the same item, so the document number is what
        // tells them apart in the text.
        EXPECT_EQ(text.find(second.SavedDocNo()), std::string::npos) << text;  // the other document stays out
        EXPECT_EQ(report.Document().pages.size(), 1u);
    }
}

// The invoice of a despatch drawn from a sales order names that order where
// the buyer's own order number was left blank, and prints the buyer's VAT
// TIN and the total in words.
TEST_P(DespatchPrintTest, AnInvoiceDrawnFromASalesOrderNamesTheOrder) {
    daCommon& c = *Company();
    // The VAT TIN stands on the party BY1, which is tied to account CU1 through AccountCode.
    // Finding 27-555 on the invoice shows that the print got from the account to the party.
    Insert(c, "PartyMaster", {{"PartyCode", "BY1"}, {"PartyName", "Buyer One"}, {"PartyType", "B"},
                              {"AccountCode", "CU1"}, {"VATTIN", "27-555"}});
    Receive("01/04/2007", 100);
    StockOutwardRules r(g, "35");
    Begin(r);
    Line(r, "F1", 10);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    // The line's id is given out by the save, so it is read back here to build the link to the
    // order. The invoice has a single line, so the first row is the one wanted.
    const std::string line =
        g.gCompanyDb->Query("SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockId\" = ?",
                            {Value(r.SavedStockID())})
            .Field(0)
            .AsText();
    // The order is added after the invoice was saved, so the invoice can only reach it through the
    // link rows: stock line to order line in StockItemSOItem, then order line to SO for the number
    // and date.
    Insert(c, "SO", {{"SOId", "SO1"}, {"SONo", "SO-001"}, {"SODate", SqlDate::Ymd(2007, 4, 5)}, {"PartyCode", "CU1"}});
    Insert(c, "SOItem", {{"SOItemId", "SO1-01001"}, {"SOId", "SO1"}, {"ItemCode", "F1"}, {"Quantity", 10.0}});
    Insert(c, "StockItemSOItem", {{"StockItemId", line}, {"SOItemId", "SO1-01001"}, {"Quantity", 10.0}});
    ReportRequest report;
    ASSERT_TRUE(PrepareDespatchPrint(g, Saved(r), settings_, false, Chooser(), report));
    const std::string text = ReportPdfText(report);
    // The order date 2007-04-05 prints day first, and the words spell out the invoice total of
    // 1180.00.
    for (const char* shown : {"SO-001", "05/04/2007", "27-555", "ONE THOUSAND ONE HUNDRED EIGHTY Only"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " is not on the invoice:\n" << text;
}

TEST_P(DespatchPrintTest, AnExciseInvoicePrintsItsDutyTracedToTheManufacturer) {
    daCommon& c = *Company();
    // The maker's registration numbers differ from the ones given to the dealer further down, so
    // the text shows whose particulars were printed under which heading.
    Insert(c, "PartyMaster", {{"PartyCode", "MF1"}, {"PartyName", "Maker One"}, {"PartyType", "MF"},
                              {"ECCNo", "ECC-77"}, {"CERegNo", "CER/MF/9"}});
    Exec(c, "UPDATE \"PartyMaster\" SET \"VATTIN\" = '27-881' WHERE \"PartyCode\" = 'C1'");
    Insert(c, "Stock", {{"StockID", "150704001"}, {"DocNo", "GRN/1"}, {"DocType", "15"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 2)}, {"Consignor", "S1"}, {"Consignee", "GD1"}});
    Insert(c, "StockItem", {{"StockItemId", "150704001-01001"}, {"StockId", "150704001"}, {"ItemCode", "F1"},
                            {"Quantity", 100.0}});
    // This is the register entry both despatches draw on. Its duty is 100 pieces x 100.00 x 16% =
    // 1600.00, with 2% of that, 32.00, and 1% of it, 16.00, on top. The percentages of the two
    // cesses apply to the duty, not to the value of the goods.
    Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", "150704001-01001-1"}, {"StockItemId", "150704001-01001"},
                                  {"RG23DNo", "R/7"}, {"MfgrCode", "MF1"}, {"MfgrExInvNo", "MX/1"},
                                  {"MfgrExInvQty", 100.0}, {"SuppQty", 100.0}, {"UnitAssVal", 100.0},
                                  {"ExDutyPercent", 16.0}, {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
    // Two despatches draw 10 and 4 pieces from the one entry, so the second shares everything with
    // the first except its id, number and quantity, and would show up if the selection were too
    // wide.
    for (auto [id, no, qty] : {std::tuple{"320704001", "EX/1", 10.0}, {"320704002", "EX/2", 4.0}}) {
        const std::string line = std::string(id) + "-01001";
        Insert(c, "Stock", {{"StockID", id}, {"DocNo", no}, {"DocType", "32"}, {"DocDate", SqlDate::Ymd(2007, 4, 10)},
                            {"Consignor", "GD1"}, {"Consignee", "C1"}});
        Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", id}, {"ItemCode", "F1"}, {"Quantity", qty}});
        // The draw joins the despatch line to both the register entry and the receipt line it came
        // in on; the print follows it back to the supplier and the manufacturer.
        Insert(c, "StockOutItemMfgDoc", {{"StockItemOutId", line}, {"StockMfgDocId", "150704001-01001-1"},
                                         {"StockItemInId", "150704001-01001"}, {"Quantity", qty}});
        // id is a const char pointer, so id + 2 skips its first two characters: "320704001"
        // becomes "0704001" and the invoice id "420704001". SalesTax holds the percentage and
        // SalesTaxRate the amount, whatever the names suggest: for 10 pieces they are 12.5 and
        // 125.00, printed as "VAT @ 12.50%" and "125.00", and 1000.00 + 125.00 gives the total of
        // 1125.00.
        Insert(c, "InvoiceHeader", {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", std::string("42") + (id + 2)},
                                    {"InvoiceType", "42"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 10)},
                                    {"PartyCode", "CU1"}, {"Total", qty * 112.5}, {"SubTotal", qty * 100},
                                    {"SalesTax", 12.5}, {"SalesTaxRate", qty * 12.5}});
        Insert(c, "InvoiceDetail", {{"InvoiceNo", no}, {"Year", 708}, {"StockItemId", line},
                                    {"SInvItemID", std::string("42") + (id + 2) + "-01001"}, {"EntryNo", 1},
                                    {"Quantity", qty}, {"Rate", 100.0}, {"PerUnitOfMeasure", 1.0},
                                    {"DiscPercent", 0.0}});
    }
    // Both draws are on the same receipt line, so one id covers them; the call waits until the
    // loop has inserted both.
    GiveDrawsTheirShares({"150704001-01001"});
    // The dealer's own particulars, which the invoice gives as the supplier's.
    Exec(c, "UPDATE \"Par\" SET \"ECUseNewFormat\" = ?, \"name\" = 'Kiran Paint House', \"address1\" = '4 Station Road',"
            " \"City\" = 'Nashik', \"CentExciseReg\" = 'CER/NSK/41', \"EccNo\" = 'AAKPK1234QXD001',"
            " \"VATTIN\" = '27550012345V'",
         {true});
    // The settings read in SetUp predate the update of Par. Reading them again brings in the new
    // format flag and also drops the company name that SetUp put in.
    settings_ = ReadDespatchPrintSettings(g);
    // The print kind is 42, the commercial invoice's type, while the id is that of the type 32
    // stock document. The excise choice is not given, and its default leads to the excise layout.
    const DespatchToPrint excise{"42", "320704001", "EX/1", *Date::FromParts(2007, 4, 10)};

    ReportRequest report;
    ASSERT_TRUE(PrepareDespatchPrint(g, excise, settings_, true, Chooser(), report));
    EXPECT_EQ(offered_, std::vector<std::string>{"exciseinv.rpt"});
    EXPECT_EQ(report.WindowTitle(), "Excise Invoice No. : EX/1");
    EXPECT_EQ(report.SelectionFormula(), "{RG23DPurchase.StockID} = '320704001'");
    EXPECT_TRUE(report.Formulas().empty());  // the excise particulars are the supplier's and maker's
    EXPECT_EQ(report.Subreports().size(), 4u);
    EXPECT_EQ(report.Destination(), ReportDestination::Window);
    const std::string text = ReportPdfText(report);
    for (const char* shown : {"EXCISE INVOICE", "EX/1", "Customer One", "R/7", "160.00", "Value of Goods", "1000.00",
                              "VAT @ 12.50%", "125.00", "1125.00", "Purchased from Supplier One", "Maker One",
                              "ECC-77", "MX/1", "Issued to Customer One", "4 Station Road Nashik"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("EX/2"), std::string::npos) << text;
    // The line's duties apart, as the register holds the draw's share of
    // the entry's 1600.00, 32.00 and 16.00: a buyer takes credit of each,
    // and the foot adds them up to what was passed on.
    std::string squeezed;  // the columns read as one blank apart
    // Column padding in the PDF text depends on the layout, so runs of blanks are cut to one. Line
    // breaks are kept, which lets the rows below end in a newline and so match up to the end of
    // the printed line.
    for (char ch : text)
        if (ch != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += ch;
    // The draw took 10 of the entry's 100 pieces, a tenth of each duty: 160.00, 3.20 and 1.60.
    // Together they make the 164.80 passed on.
    for (const char* row : {"R/7 10.00 100.00 16.00 160.00 3.20 1.60 0.00\n",
                            "Duties of the lines 160.00 3.20 1.60 0.00\n", "Duty passed on 164.80\n"})
        EXPECT_NE(squeezed.find(row), std::string::npos) << row << "\n" << text;
    EXPECT_NE(text.find("VAT TIN 27-881"), std::string::npos) << text;  // the buyer's
    // The dealer is the supplier, with his registrations; the manufacturer
    // is named as such, below.
    const std::size_t supplier = text.find("Supplier's particulars"), maker = text.find("Manufacturer's particulars");
    ASSERT_NE(supplier, std::string::npos) << text;
    ASSERT_NE(maker, std::string::npos) << text;
    for (const char* dealer : {"Kiran Paint House", "C.Ex. Reg. No. CER/NSK/41", "E.C.C. No. AAKPK1234QXD001",
                               "VAT TIN 27550012345V"}) {
        // The search starts at the supplier's heading, so the same words higher up are passed
        // over. A missing text gives npos, the largest size_t, which also fails the comparison
        // with maker.
        const std::size_t at = text.find(dealer, supplier);
        EXPECT_LT(at, maker) << dealer << "\n" << text;
    }
    EXPECT_GT(text.find("Maker One", maker), maker) << text;
    EXPECT_GT(squeezed.find("C.Ex. Reg. No. CER/MF/9 E.C.C. No. ECC-77", squeezed.find("Manufacturer's particulars")),
              squeezed.find("Manufacturer's particulars"))
        << text;
    // The buyer's TIN belongs above the supplier's block; among the supplier's particulars it
    // would be taken for the dealer's.
    EXPECT_LT(text.find("VAT TIN 27-881"), supplier) << text;

    // Unchecked, the same despatch prints its commercial invoice.
    DespatchToPrint commercial = excise;
    // This flag alone switches the layout, title and selection field, and brings back the
    // letterhead formulas, seven here against none on the excise layout.
    commercial.exciseLayout = false;
    offered_.clear();
    ReportRequest invoice;
    ASSERT_TRUE(PrepareDespatchPrint(g, commercial, settings_, true, Chooser(), invoice));
    EXPECT_EQ(offered_, std::vector<std::string>{"salesinv.rpt"});
    EXPECT_EQ(invoice.WindowTitle(), "Invoice No. : EX/1");
    EXPECT_EQ(invoice.SelectionFormula(), "{StockItem.StockId} = '320704001'");
    EXPECT_EQ(invoice.Formulas().size(), 7u);
    const std::string commercialText = ReportPdfText(invoice);
    EXPECT_NE(commercialText.find("1125.00"), std::string::npos) << commercialText;
    EXPECT_EQ(commercialText.find("EX/2"), std::string::npos) << commercialText;
}

// Goods a second buyer sent back into the register come back under a
// document repeating the entry they left (R/7, Maker One's MX/1); an excise
// invoice drawing on them names as supplier the one who supplied that
// entry, not the buyer who returned them. Its number is the excise
// invoice's own, its commercial invoice's beside it.
TEST_P(DespatchPrintTest, AnExciseInvoiceOfReturnedGoodsNamesTheEntrysSupplierNotTheReturningBuyer) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "MF1"}, {"PartyName", "Maker One"}, {"PartyType", "MF"}});
    Insert(c, "PartyMaster", {{"PartyCode", "C2"}, {"PartyName", "Returning Buyer"}, {"PartyType", "BY"}});
    // Builds a whole receipt: document, one line and one register entry. The register number and
    // the maker's invoice number are the same on each call, which is what makes a return
    // recognisable as the entry that was first supplied; only the id, type, sender and quantity
    // vary.
    const auto receipt = [&](const char* id, const char* type, const char* from, double qty) {
        const std::string line = std::string(id) + "-01001";
        Insert(c, "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {"DocDate", SqlDate::Ymd(2007, 4, 2)},
                            {"Consignor", from}, {"Consignee", "GD1"}});
        Insert(c, "StockItem", {{"StockItemId", line}, {"StockId", id}, {"ItemCode", "F1"}, {"Quantity", qty}});
        Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", line + "-1"}, {"StockItemId", line}, {"RG23DNo", "R/7"},
                                      {"MfgrCode", "MF1"}, {"MfgrExInvNo", "MX/1"}, {"MfgrExInvQty", qty},
                                      {"SuppQty", qty}, {"UnitAssVal", 100.0}, {"ExDutyPercent", 16.0}});
    };
    // This first receipt is the one that connects S1 with R/7. The test prints nothing from it
    // directly.
    receipt("150704001", "15", "S1", 100);
    receipt("160704001", "16", "C2", 5);
    Insert(c, "Stock", {{"StockID", "320704003"}, {"DocNo", "EX/3"}, {"DocType", "32"},
                        {"DocDate", SqlDate::Ymd(2007, 4, 10)}, {"Consignor", "GD1"}, {"Consignee", "C1"}});
    Insert(c, "StockItem", {{"StockItemId", "320704003-01001"}, {"StockId", "320704003"}, {"ItemCode", "F1"},
                            {"Quantity", 5.0}});
    // The draw points at the returned goods' receipt, whose consignor is C2, so taking the
    // supplier from the drawn receipt itself would print the returning buyer.
    Insert(c, "StockOutItemMfgDoc", {{"StockItemOutId", "320704003-01001"}, {"StockMfgDocId", "160704001-01001-1"},
                                     {"StockItemInId", "160704001-01001"}, {"Quantity", 5.0}});
    // Its commercial invoice is numbered apart.
    Insert(c, "InvoiceHeader", {{"InvoiceNo", "CI/3"}, {"Year", 708}, {"SInvID", "420704003"}, {"InvoiceType", "42"},
                                {"InvoiceDate", SqlDate::Ymd(2007, 4, 10)}, {"PartyCode", "CU1"}, {"Total", 590.0},
                                {"SubTotal", 500.0}});
    Insert(c, "InvoiceDetail", {{"InvoiceNo", "CI/3"}, {"Year", 708}, {"StockItemId", "320704003-01001"},
                                {"SInvItemID", "420704003-01001"}, {"EntryNo", 1}, {"Quantity", 5.0}, {"Rate", 100.0},
                                {"PerUnitOfMeasure", 1.0}, {"DiscPercent", 0.0}});
    // The despatch takes all 5 pieces of the returned entry and so its whole duty, 5 x 100.00 x
    // 16% = 80.00.
    GiveDrawsTheirShares({"160704001-01001"});
    ReportRequest report;
    ASSERT_TRUE(PrepareDespatchPrint(g, {"42", "320704003", "EX/3", *Date::FromParts(2007, 4, 10)}, settings_, true,
                                     Chooser(), report));
    const std::string text = ReportPdfText(report);
    // EX/3 comes from the stock document and CI/3 from the invoice header. The previous excise
    // test gives both the same number, so only this one can tell which number is printed where.
    for (const char* shown : {"Ex. Invoice No.", "EX/3", "Commercial Invoice No. CI/3", "R/7", "80.00", "Purchased from Supplier One",
                              "Maker One", "MX/1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("Returning Buyer"), std::string::npos) << text;
}

TEST_P(DespatchPrintTest, TheDeliveryOrderAndTheRefusals) {
    Receive("01/04/2007", 20);
    StockOutwardRules r(g, "31");
    Begin(r);
    // The order number is set before the save so that it is stored with the challan. It is looked
    // for in the printed text, while the window title takes the despatch's own saved number.
    r.header.doNo = "DO/1/0001/07-08";
    Line(r, "F1", 10);
    ASSERT_TRUE(r.Ok()) << LastMessage();
    ReportRequest order;
    // No settings or chooser are passed, since the layout does not depend on the company's
    // stationery.
    ASSERT_TRUE(PrepareDeliveryOrderPrint(g, Saved(r), false, order));
    EXPECT_EQ(order.ReportFileName(), "DO.RPT");
    EXPECT_EQ(order.WindowTitle(), "DO No. : " + r.SavedDocNo());
    EXPECT_EQ(order.SelectionFormula(), "{Stock.StockID} = '" + r.SavedStockID() + "'");
    const std::string text = ReportPdfText(order);
    for (const char* shown : {"DELIVERY ORDER", "DO/1/0001/07-08", "Main Godown", "Customer One", "10.00"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    // A value never ends its string in a formula.
    EXPECT_EQ(DespatchSelection("Stock.StockID", "31' or 'x'='x"), "{Stock.StockID} = '31'' or ''x''=''x'");

    // Nothing shown prints nothing; no stationery chosen prints nothing.
    const DespatchToPrint blank{"0", "", "  ", *Date::FromParts(2007, 4, 10)};
    ReportRequest none;
    EXPECT_FALSE(PrepareDespatchPrint(g, blank, settings_, false, Chooser(), none));
    EXPECT_EQ(LastMessage(), "Please select a valid document to print");
    EXPECT_FALSE(PrepareDeliveryOrderPrint(g, blank, false, none));
    // The document passed with this chooser is the saved challan, so the refusal can only come
    // from the missing choice of stationery.
    const auto cancel = [](const std::vector<DocNoScheme::StationeryLayout>&) -> std::optional<std::size_t> {
        return std::nullopt;
    };
    EXPECT_FALSE(PrepareDespatchPrint(g, Saved(r), settings_, false, cancel, none));
    // The same request went through all three refusals, so an empty file name shows that none of
    // them left a report behind in it.
    EXPECT_TRUE(none.ReportFileName().empty());
}

// googletest runs TEST_P cases only for suites that are instantiated, and it goes by the suite's
// name. The alias below therefore needs an instantiation of its own, though it is the same class.
DA_ON_BOTH_ENGINES(DespatchPrintTest);

using DespatchPrintScreen = DespatchPrintTest;

TEST_P(DespatchPrintScreen, SaveAndPrintPrintsTheDespatchJustSavedAndPrintTheOneShown) {
    Receive("01/04/2007", 20);
    frmStockOutward screen(g, "35");
    std::vector<std::string> printed;
    std::size_t pages = 0;
    // Stands in for the real output and records what was asked for. The text is rendered before
    // the pages are counted, because the count is read from the document of the report just run.
    // printed and pages are captured by reference, so they must outlive both screens that use this
    // hook.
    screen.runReport = [&](ReportRequest& report) {
        printed.push_back(report.WindowTitle() + " | " + report.SelectionFormula());
        ReportPdfText(report);
        pages = report.Document().pages.size();
    };
    // Answers yes to printing along with the save, so the single click on OK below both saves and
    // prints.
    screen.saveAndPrint = [] { return true; };
    screen.chooseStationery = [](const std::vector<DocNoScheme::StationeryLayout>&) -> std::optional<std::size_t> { return 0; };
    screen.ModeButton(FormMode::New)->click();
    // A new despatch has no saved document yet, so there is nothing for Print to act on.
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled());
    Type(screen, "txtDocDate", "10/04/2007");
    Type(screen, "txtConsignorCode", "GD1");
    Type(screen, "txtConsigneeCode", "C1");
    Type(screen, "txtaccount", "CU1");
    screen.Rules().header.taxType = "VAT";
    screen.Rules().salesAccount = "SALES";
    ASSERT_TRUE(screen.Rules().ChooseTaxHead("TXY"));
    GridModel& items = screen.Rules().Items();
    // Item, quantity and rate are entered before the stock button is clicked, so the line is
    // complete when its stock is looked up.
    ASSERT_TRUE(items.TypeText(socol::kItemCode, 1, "F1"));
    ASSERT_TRUE(items.TypeText(socol::kQty, 1, "10"));
    ASSERT_TRUE(items.TypeText(socol::kRate, 1, "100"));
    items.ClickButton(socol::kStock, 1);
    Click(screen, "cmdOK");
    const std::string id = screen.Rules().SavedStockID();
    ASSERT_FALSE(id.empty()) << LastMessage();
    // Comparing the whole list also proves that the save printed once and not twice.
    ASSERT_EQ(printed, std::vector<std::string>{"Invoice No. : 0001 | {StockItem.StockId} = '" + id + "'"});
    EXPECT_EQ(pages, 1u);
    for (const auto& e : prompt.Entries())  // the print stands for the success message
        EXPECT_EQ(e.text.find("successfully"), std::string::npos) << e.text;

    // Shown again, as the voucher drill-down opens it, Print prints it.
    frmStockOutward shown(g, "35");
    // The copied hook still writes to the same list and page count, so the second print lands
    // after the first and the two can be compared.
    shown.runReport = screen.runReport;
    shown.chooseStationery = screen.chooseStationery;
    shown.DisplayRecordThruQL(QString::fromStdString(id));
    ASSERT_TRUE(Child<QPushButton>(shown, "cmdPrint")->isEnabled());
    Click(shown, "cmdPrint");
    // Asserted first, because the equality below would hold trivially if the list still had only
    // the first print in it.
    ASSERT_EQ(printed.size(), 2u) << LastMessage();
    EXPECT_EQ(printed.back(), printed.front());
    EXPECT_EQ(pages, 1u);
}

DA_ON_BOTH_ENGINES(DespatchPrintScreen);

}  // namespace
}  // namespace veltrano::test
