// The quotation screen offscreen: Set Default keeps the terms in the
// registry layout and the next New shows them; a number that is not stored
// is reported; the print runs the shipped layout to a PDF with the company's
// name in its formulas.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <QCoreApplication>
#include <QFocusEvent>

#include <QLineEdit>
#include <QPlainTextEdit>

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>

#include "app/sales/frmQuotation.h"
#include "app/shell/frmExtLookup.h"
#include "common/Numbers.h"
#include "platform/grid/GridView.h"
#include "platform/ui/NullableDateEdit.h"
#include "app/shell/RegModule.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/sales/QuotationFixture.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PrintFailure.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TypedNumbers.h"

namespace veltrano::test {
namespace {

using N = GridModel::Notify;

// Reads one stored value back by opening the key, reading and closing it again, so the test
// compares what Set Default wrote and not what the screen still holds. The key is relative to the
// quotation's own branch, for example "Payment Terms".
std::string Registered(const std::string& key, const char* value) {
    RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Quotation\\" + key);
    std::string text = RegModule::ReadRegistryString(h, value);
    RegModule::CloseRegistryKey(h);
    return text;
}

// The narration is put in the registry before the screen exists, and Set Default must leave it
// alone. The terms and header then go the whole way round: screen to registry, cleared by Inquiry,
// registry back to screen.
TEST_P(QuotationTest, SetDefaultStoresTheTermsAndTheNextNewShowsThem) {
    // Only the one-time move of old settings writes the default narration.
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Quotation\\Drafting", "Narration", "As per drawing");
    frmQuotation screen(g);
    screen.SwitchMode(FormMode::New);
    // The blank between the two terms is deliberate: it must keep its place as row 2 and not be
    // squeezed out, or "B" would come back one row too high.
    Terms(screen.Rules(), TermKind::Commercial, {"A", "", "B"});
    Type(screen, "txtQuotationValue", "0.00");
    Child<QPlainTextEdit>(screen, "txtPrintHeader")->setPlainText("We are pleased to quote");
    Click(screen, "cmdSaveDefault");
    // Three terms give a count of 4 because the grid's empty last row is counted too; the payment
    // grid, where nothing was entered, counts 1 for the same reason.
    EXPECT_EQ(Registered("Commercial Terms", "TotalRows"), "4");
    EXPECT_EQ(Registered("Commercial Terms", "1"), "A");
    EXPECT_EQ(Registered("Commercial Terms", "2"), "");
    EXPECT_EQ(Registered("Commercial Terms", "3"), "B");
    EXPECT_EQ(Registered("Payment Terms", "TotalRows"), "1");
    EXPECT_EQ(Registered("Drafting", "Signatory"), "0");
    EXPECT_EQ(Registered("Drafting", "Narration"), "As per drawing");  // kept, not lost

    // Inquiry brings the terms down to a single row first, so the four rows found after New can
    // only have been loaded again, not left over.
    Click(screen, "cmdInquiry");
    EXPECT_EQ(screen.Rules().Terms(TermKind::Commercial).MaxRows(), 1);
    Click(screen, "cmdNew");
    const GridModel& t = screen.Rules().Terms(TermKind::Commercial);
    // Stops here if the rows are missing, since the next check reads rows 1 to 4.
    ASSERT_EQ(t.MaxRows(), 4);
    // Four rows are joined by three line breaks: "A", empty, "B", empty gives "A\n\nB\n".
    EXPECT_EQ(t.TabText(1, 1, 1, 4), "A\n\nB\n");
    EXPECT_EQ(Child<QPlainTextEdit>(screen, "txtPrintHeader")->toPlainText(), "We are pleased to quote");
    EXPECT_EQ(screen.Rules().Terms(TermKind::Payment).MaxRows(), 1);
    EXPECT_EQ(screen.Rules().defaultNarration, "As per drawing");
}

// A print that fails tells its number plainly, no blank before it, then
// " - " and the description.
TEST_P(QuotationTest, APrintFailureTellsItsNumberPlainly) {
    frmQuotation screen(g);
    const std::string told = PrintFailureTold(screen.runReport, prompt);
    // Searching backwards from position 0 and expecting 0 is a starts-with test: the number and
    // the opening words are fixed, while whatever follows them may vary.
    EXPECT_EQ(told.rfind(MissingReportNumber(false) + "The report file cannot be opened", 0), 0u) << told;
}

TEST_P(QuotationTest, AnUnknownNumberIsReportedAndTheScreenCleared) {
    frmQuotation screen(g);
    EXPECT_EQ(screen.windowTitle(), "Quotation [Inquiry]");
    Type(screen, "txtQuotationNo", "Q/0708/0042");
    // Calls the handler for leaving the number box directly, so no real change of focus or active
    // window is needed.
    screen.NumberLeft();
    EXPECT_EQ(prompt.LastMessage(), "Quotaion does not exists");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtQuotationNo")->text(), "");
}

TEST_P(QuotationTest, ThePartyFieldClearsTheHelpPanelAndEachCodeFieldSelectsItsText) {
    frmQuotation screen(g);
    screen.SwitchMode(FormMode::New);
    std::vector<QString> shown;
    QObject::connect(&screen, &frmQuotation::helpText, &screen, [&](const QString& text) { shown.push_back(text); });
    for (const char* name : {"txtPartyCode", "txtSalesManCode", "txtBrokerCode", "txtCommAgentCode"}) {
        SCOPED_TRACE(name);
        auto* box = Child<QLineEdit>(screen, name);
        box->setText("SD0001");
        // The focus event is sent by hand, so each box reacts as if tabbed into although the
        // screen is never shown.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        // Lets anything the focus handler has queued run before the selection is looked at.
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "SD0001");
    }
    // Guards the call to back(), which is undefined on an empty vector. The list is not emptied
    // between fields, so the text checked is the last one sent in the whole loop.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), QString());
}

// The multi-line boxes take no more than their columns hold.
TEST_P(QuotationTest, TheMultiLineBoxesAreHeldToTheirLengths) {
    frmQuotation screen(g);
    screen.SwitchMode(FormMode::New);
    for (const auto& [name, length] : {std::pair{"txtPrintHeader", 500}, std::pair{"txtPrintFooter", 500},
                                       std::pair{"txtUnRegPartyAddr", 255}, std::pair{"txtRemarks", 255}}) {
        auto* box = Child<QPlainTextEdit>(screen, name);
        // Goes 40 characters over each limit: 540 are offered to the print header and 500 must
        // remain, 295 to the remarks and 255 must remain. Setting the text from code is held to
        // the limit as well as typing.
        box->setPlainText(QString(length + 40, 'x'));
        EXPECT_EQ(box->toPlainText().size(), length) << name;
    }
}

// The number lookup lists the year's quotations with the status by name and
// loads the one picked onto a cleared screen with its first tab in front;
// an add puts the clerk back in the date (numbered) or the number (typed).
TEST_P(QuotationTest, TheNumberLookupShowsTheStatusByNameAndAnAddStartsTheNextInTheDate) {
    frmQuotation screen(g);
    screen.show();
    screen.activateWindow();
    // The focus check after the save depends on an active window, so the test cannot usefully go
    // on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.SwitchMode(FormMode::New);
    // The date decides the year part of the number: 15 April 2007 falls in 0708, hence Q/0708/0001
    // below.
    Child<NullableDateEdit>(screen, "txtQuotationDate")->SetValue(QDate(2007, 4, 15));
    Type(screen, "txtPartyCode", "C001");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(Child(screen, "txtPartyCode"), &out);
    Child<QComboBox>(screen, "cmbSignatory")->setCurrentIndex(0);
    Child<QComboBox>(screen, "cmbStatus")->setCurrentIndex(2);
    auto& items = *Child<GridView>(screen, "ssQuotation");
    // The item code goes in before the quantity and brings its default rate with it, which is why
    // no rate is typed here.
    TypeInCell(items, qcol::kItemCode, 1, "I1");
    TypeInCell(items, qcol::kQty, 1, "4");
    // Moves away from the first tab so that finding index 0 after OK proves the save brought it
    // back.
    Child<QTabWidget>(screen, "tabQuotation")->setCurrentIndex(4);
    QTest::mouseClick(Child<QPushButton>(screen, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(prompt.LastMessage(), "Quotaion # Q/0708/0001 successfully created");
    EXPECT_EQ(Child<QTabWidget>(screen, "tabQuotation")->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(screen, "txtQuotationDate"));
    // The number box is disabled because the number is given automatically, which is why the next
    // entry starts in the date.
    EXPECT_FALSE(Child(screen, "txtQuotationNo")->isEnabled());

    screen.SwitchMode(FormMode::Inquiry);
    Child<QTabWidget>(screen, "tabQuotation")->setCurrentIndex(5);
    ModalSteps steps;
    std::vector<std::string> captions, row;
    // The step is registered before Insert is pressed, because the lookup is modal and has to be
    // answered while the key press is still being handled.
    steps.On("frmExtLookup", [&](QDialog& d) {
        auto& lookup = static_cast<frmExtLookup&>(d);
        captions = lookup.Rules().ColumnNames();
        // Grid columns count from 1 but the vector from 0, so row[3] is column 4, the signatory,
        // and row[6] is column 7, the status. The row is copied before it is picked, while the
        // dialog is still open.
        for (int c = 1; c <= static_cast<int>(captions.size()); ++c) row.push_back(lookup.Rules().Sheet().Text(c, 1));
        lookup.PickRow(1);
    });
    QTest::keyClick(Child(screen, "txtQuotationNo"), Qt::Key_Insert);
    QCoreApplication::processEvents();
    EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExtLookup"});
    EXPECT_EQ(captions, (std::vector<std::string>{"Quotation No", "Quotation Date", "Party Name", "Signatory",
                                                  "Quotation ID", "UnRegistered PartyName", "Quotation Status",
                                                  "Remarks"}));
    // Must hold before row[3] and row[6] are indexed.
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[3], "R. Mehta");
    EXPECT_EQ(row[6], "Lost");
    EXPECT_EQ(Child(screen, "txtQuotationNo")->text(), "Q/0708/0001");
    EXPECT_EQ(Child<QComboBox>(screen, "cmbStatus")->currentText(), "Lost");
    EXPECT_EQ(Child<QTabWidget>(screen, "tabQuotation")->currentIndex(), 0);
}

TEST_P(QuotationTest, PrintRunsTheShippedLayoutToAPdfWithTheCompanyFormulas) {
    // The apostrophe and ampersand are there to test the formulas: a name pasted unescaped into a
    // quoted string would end it at O'. The name is bound as a parameter here for the same reason.
    Exec(*Company(), "UPDATE \"Par\" SET \"name\" = ?", {"O'Neil & Co"});
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    frmQuotation screen(g);
    screen.SwitchMode(FormMode::New);
    QuotationRules& r = screen.Rules();
    Fill(r, {{"I1", "2", "500", "100"}});
    Terms(r, TermKind::Commercial, {"Ex works"});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();

    // The quotation was saved through the rules, so it is loaded again by number and the print
    // works from the stored document.
    screen.SwitchMode(FormMode::Inquiry);
    Type(screen, "txtQuotationNo", "Q/0708/0001");
    screen.NumberLeft();
    // Minus one means the chooser was never called, which an empty list, giving 0, could not be
    // told from.
    int layouts = -1;
    // Stands in for the layout dialog: it notes how many layouts were offered and picks the first.
    screen.chooseLayout = [&](const std::vector<DocNoScheme::StationeryLayout>& list) -> std::optional<std::size_t> {
        layouts = static_cast<int>(list.size());
        return 0;
    };
    screen.preview = [] { return false; };
    std::string text, title, selection;
    bool pdf = false;
    // Takes the place of the real printing. The request is only borrowed for the call, so
    // everything checked later is copied out here.
    screen.runReport = [&](ReportRequest& report) {
        title = report.WindowTitle();
        selection = report.SelectionFormula();
        pdf = ReportPdfBytes(report, "quotation").rfind("%PDF", 0) == 0;
        // The wording is searched in a CSV export because text inside a PDF is usually compressed;
        // the PDF itself is only checked for its opening "%PDF".
        text = ExportReport(report.Document(), ExportFormat::Csv);
    };
    Click(screen, "cmdPrint");
    EXPECT_EQ(layouts, 1);  // the company's default layout for "60"
    EXPECT_TRUE(pdf);
    EXPECT_EQ(title, "Quotaion No. Q/0708/0001");
    EXPECT_EQ(selection, "{Quotation.QuotationID} = '600704001'");
    EXPECT_NE(text.find("For O'Neil & Co"), std::string::npos) << text;
    EXPECT_NE(text.find("Ex works"), std::string::npos) << text;
    EXPECT_NE(text.find("10.00"), std::string::npos) << text;

    // A blank number prints nothing.
    layouts = -1;
    Type(screen, "txtQuotationNo", " ");
    Click(screen, "cmdPrint");
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
    // Still minus one, so the refusal came before any layout was offered.
    EXPECT_EQ(layouts, -1);
}

// The table of typed texts through a line's quantity and rate, typed into
// the quotation's item grid as a clerk does: a number is saved as the cell
// rounds it, any other text leaves the cell empty and OK refuses the line
// with the screen's message, writing nothing.
TEST_P(QuotationTest, ATypedQuantityOrRateIsSavedWholeOrRefused) {
    struct Cell {
        const char* name;
        int col;
        const char* refusal;
    } const cells[] = {
        {"quantity", qcol::kQty, "Quantity cannot be zero. Row No. : 1"},
        {"rate", qcol::kRate, "Rate cannot be zero. Row No. : 1"},
    };
    // Declared outside both loops because saved quotations stay in the database and the series
    // runs on from the quantity cases into the rate cases.
    int quotations = 0;
    for (const Cell& cell : cells) {
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(std::string(cell.name) + " '" + t.typed + "'");
            frmQuotation screen(g);
            screen.show();
            screen.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            screen.SwitchMode(FormMode::New);
            Child<NullableDateEdit>(screen, "txtQuotationDate")->SetValue(QDate(2007, 4, 15));
            Type(screen, "txtPartyCode", "C001");
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(Child(screen, "txtPartyCode"), &out);
            Child<QComboBox>(screen, "cmbSignatory")->setCurrentIndex(0);
            auto& items = *Child<GridView>(screen, "ssQuotation");
            TypeInCell(items, qcol::kItemCode, 1, "I1");  // rate 250.00 by default
            TypeInCell(items, qcol::kQty, 1, cell.col == qcol::kQty ? QString::fromLatin1(t.typed) : "4");
            // Typed after the item code, so that it replaces the default rate and is not
            // overwritten by it.
            if (cell.col == qcol::kRate) TypeInCell(items, qcol::kRate, 1, QString::fromLatin1(t.typed));
            // Read before OK is pressed, since a successful save starts the next quotation on the
            // same screen.
            const std::string shown = screen.Rules().Items().Text(cell.col, 1);
            EXPECT_TRUE(ShownAsTyped(t, shown)) << shown;
            const auto before = Column("SELECT \"QuotationID\" FROM \"Quotation\"");
            QTest::mouseClick(Child<QPushButton>(screen, "cmdOK"), Qt::LeftButton);
            // An empty number marks a text that must be refused. The list of IDs has to be
            // unchanged, and the count is not raised, so the next accepted text is still expected
            // to take the next number in the series.
            if (!t.number) {
                EXPECT_EQ(prompt.LastMessage(), RefusalOf(t, screen.Rules().Items().Text(cell.col, 0), 1, cell.refusal));
                EXPECT_EQ(Column("SELECT \"QuotationID\" FROM \"Quotation\""), before);
                continue;
            }
            ++quotations;
            const std::string number = "Q/0708/000" + std::to_string(quotations);
            EXPECT_EQ(prompt.LastMessage(), "Quotaion # " + number + " successfully created");
            const double typed = RoundPaiseHalfAway(*t.number);
            // Only the field under test takes the typed value; the other keeps 4 or the default
            // 250. A rate case therefore expects "4|" and the rounded rate.
            const double qty = cell.col == qcol::kQty ? typed : 4;
            const double rate = cell.col == qcol::kRate ? typed : 250;
            std::vector<std::string> lines;
            for (Recordset rs = Db().Query("SELECT i.\"Quantity\", i.\"Rate\" FROM \"QuotationItem\" i INNER JOIN "
                                           "\"Quotation\" q ON q.\"QuotationID\" = i.\"QuotationId\" "
                                           "WHERE q.\"QuotationNo\" = ?",
                                           {number});
                 !rs.Eof(); rs.MoveNext())
                lines.push_back(NumberText(rs.Field(0).AsDouble()) + "|" + NumberText(rs.Field(1).AsDouble()));
            // Comparing with a list of one also proves that exactly one line was stored.
            EXPECT_EQ(lines, std::vector<std::string>{NumberText(qty) + "|" + NumberText(rate)});
        }
    }
}

}  // namespace
}  // namespace veltrano::test
