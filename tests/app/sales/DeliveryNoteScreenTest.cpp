// The delivery note screen offscreen, and its print: the caption and the
// number preview, a note added through OK, and the print request of a
// stored note (stationery "39" as a new company ships it, the selection by
// id, the nine letterhead formulas with quotes doubled) run to a PDF.
#include <gtest/gtest.h>

#include <filesystem>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include "app/sales/frmDN.h"
#include "app/stock/frmStockOutward.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/sales/DeliveryNoteFixture.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/PrintFailure.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

using DeliveryNoteScreen = DeliveryNoteTest;

// A focus change does not happen offscreen, so the test sets the fields and calls DateLeft and
// ConsigneeLeft itself, in the order a clerk would leave them. The date comes first because
// leaving it fills in the document number.
TEST_P(DeliveryNoteScreen, NewNoteFromTheDateToOk) {
    frmDN screen(g);
    EXPECT_EQ(screen.windowTitle(), "Delivery Note [Inquiry]");
    EXPECT_FALSE(Child<QAbstractButton>(screen, "cmdOK")->isEnabled());
    Click(screen, "cmdNew");
    EXPECT_EQ(screen.windowTitle(), "Delivery Note [Add]");
    EXPECT_FALSE(Child<QAbstractButton>(screen, "cmdMakeInv")->isEnabled());
    Child<QDateTimeEdit>(screen, "txtDocDate")->setDateTime(QDateTime::fromString("10/04/2007 14:30", "dd/MM/yyyy HH:mm"));
    screen.DateLeft();
    EXPECT_EQ(Child(screen, "txtDocNo")->text(), "DN/0001/0708");
    Type(screen, "txtConsigneeCode", "CN1");
    screen.ConsigneeLeft();  // Buyer is chosen: CN1 is a consignee
    EXPECT_EQ(Child(screen, "txtConsigneeCode")->text(), "");
    // The same code CN1 is refused under the first choice and accepted under this one, so the
    // lookup depends on the party kind picked here.
    Child<QComboBox>(screen, "cmbConsignee")->setCurrentIndex(1);
    Type(screen, "txtConsigneeCode", "CN1");
    screen.ConsigneeLeft();
    // Empty parts of the address keep their commas, so the gaps around Pune are expected text.
    EXPECT_EQ(Child(screen, "txtConsigneeName")->text(), "Acme Traders (Dock Road, , , Pune, )");
    GridModel& grid = screen.Rules().Items();
    ASSERT_TRUE(grid.TypeText(dncol::kItemCode, 1, "ITEM1"));
    ASSERT_TRUE(grid.TypeText(dncol::kQty, 1, "5"));
    Click(screen, "cmdOK");
    EXPECT_EQ(LastMessage(), "Delivery Note # DN/0001/0708 dt 10/04/2007 successfully created\r\n\r\n");
    EXPECT_EQ(Text("SELECT \"DNID\" FROM \"DeliveryNote\""), "390704001");
    // A saved note leaves the screen cleared for the next one: no number, and the grid back to its
    // one blank entry row.
    EXPECT_EQ(Child(screen, "txtDocNo")->text(), "");
    EXPECT_EQ(grid.MaxRows(), 1);
}

TEST_P(DeliveryNoteScreen, TheCashMemoScreenTakesTheNoteAfterItsNew) {
    const std::string id = SavedNote({{"ITEM1", 10}, {"ITEM2", 5}});
    DeliveryNoteRules note(g);
    ASSERT_TRUE(note.DisplayById(id));
    // Only the second line is given a quantity to invoice. The memo must therefore start with
    // ITEM2 in row 1 and leave ITEM1 out.
    note.Items().SetText(dncol::kToInvoice, 2, "2");
    frmStockOutward memo(g, "34");
    Click(memo, "cmdNew");
    memo.TakeDeliveryNote(note);
    EXPECT_EQ(Child(memo, "txtConsigneeCode")->text(), "CN1");
    StockOutwardRules& r = memo.Rules();
    ASSERT_EQ(r.LastLineRow(), 1);
    EXPECT_EQ(r.Items().Text(socol::kItemCode, 1), "ITEM2");
    // The link names the note's own second line, although it sits in row 1 of the memo.
    EXPECT_EQ(r.Items().Text(socol::kDNItemID, 1), id + "-04002");
}

// A print that fails tells its number plainly, no blank before it, then
// " - " and the description.
TEST_P(DeliveryNoteScreen, APrintFailureTellsItsNumberPlainly) {
    frmDN screen(g);
    const std::string told = PrintFailureTold(screen.runReport, prompt);
    // rfind with position 0 finds the text only at the very start, so this checks how the message
    // begins and leaves its tail free.
    EXPECT_EQ(told.rfind(MissingReportNumber(false) + "The report file cannot be opened", 0), 0u) << told;
}

TEST_P(DeliveryNoteScreen, ThePrintOfAStoredNoteRunsToPdf) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    // The doubled quote is SQL escaping; the stored name is Acme's Traders. Its apostrophe is what
    // puts the quoting of the formulas to the test.
    Exec(*Company(), "UPDATE \"Par\" SET \"name\" = 'Acme''s Traders', \"VATTIN\" = 'V1', \"CSTTIN\" = 'C1'");
    const std::string id = SavedNote({{"ITEM1", 2}, {"ITEM2", 3}});
    DeliveryNoteRules r(g);
    r.GetDNParameters();
    ASSERT_TRUE(r.DisplayById(id));
    std::vector<std::string> offered;
    // Stands in for the stationery dialog: it notes the file names offered and picks the first.
    auto first = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
        for (const auto& x : l) offered.push_back(x.fileName);
        return 0;
    };
    ReportRequest report;
    ASSERT_TRUE(r.PreparePrint(report, first, false));
    EXPECT_EQ(offered, std::vector<std::string>{"DN.rpt"});
    EXPECT_EQ(report.WindowTitle(), "Delivery Note No. : DN/0001/0708");
    EXPECT_EQ(report.SelectionFormula(), "{DeliveryNote.DNID} = '390704001'");
    // Formulas are read by position, so their order is part of what is checked. The apostrophe is
    // doubled again here because the value stands inside a single-quoted formula string.
    EXPECT_EQ(report.Formulas().at(3), "For='For Acme''s Traders'");
    EXPECT_EQ(report.Formulas().at(7), "VATTIN='V1'");
    EXPECT_EQ(report.Formulas().at(8), "CSTTIN='C1'");

    // A PDF begins with %PDF, which shows the report was rendered without comparing whole files.
    EXPECT_EQ(ReportPdfBytes(report, "dn").rfind("%PDF", 0), 0u);
    EXPECT_EQ(report.Document().pages.size(), 1u);

    // No stationery chosen: nothing runs and nothing is said.
    const std::size_t said = prompt.Entries().size();
    ReportRequest none;
    EXPECT_FALSE(r.PreparePrint(none, [](const auto&) { return std::optional<std::size_t>(); }, false));
    EXPECT_EQ(prompt.Entries().size(), said);
    // With the screen cleared no note is displayed, so the print is refused with a message, unlike
    // the silent return when no stationery is chosen.
    r.ClearScreen();
    EXPECT_FALSE(r.PreparePrint(none, first, false));
    EXPECT_EQ(LastMessage(), "Please select a valid document to print");
}

// TEST_P bodies run only for an instantiated suite; this line supplies the database engines.
DA_ON_BOTH_ENGINES(DeliveryNoteScreen);

}  // namespace
}  // namespace veltrano::test
