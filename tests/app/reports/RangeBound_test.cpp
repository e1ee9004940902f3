// Reprinting documents by range (reports 290 to 294): the selection
// formulas, the set-up of each report with its stationery, the number and
// stationery lookups, and whole runs to PDF on both engines and both faces.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/core/ZRGBL.h"
#include "app/reports/RangeBound.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/frmRptCrit.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Recordset.h"
#include "platform/report/QtReportOutput.h"
#include "tests/app/reports/ReportsFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

// The "No: x" lines of a printed range, in order.
std::vector<std::string> Numbers(const std::string& text) {
    // The number runs from just after "No: " to the next blank, or to the end of the line when no
    // blank follows, because find then gives npos. Nothing is sorted or made unique, so comparing
    // the result with a list checks the order and the count of the printed documents as well as
    // their numbers.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("No: ");
        // Titles, amounts and other lines without the marker are passed over. Where a line has the
        // marker twice, the first one counts.
        if (at == std::string::npos) continue;
        std::string no = line.substr(at + 4);
        no = no.substr(0, no.find(' '));
        out.push_back(no);
    }
    return out;
}

// ------------------------------------------------------------ formulas

TEST(RangeFormula, FragmentsSpacingAndLiterals) {
    // One row is one call of RangeFormula. The expected text is compared character by character,
    // so blanks, the case of words like "And" and the spelling of the literals are all fixed by
    // the table.
    struct Case {
        int report;
        const char* type;
        const char* party;
        bool byDate;
        bool server;
        const char* expected;
    };
    // The rows vary one thing at a time where they can. A quote in a party is doubled, so CE'01
    // becomes 'CE''01'. Dates become Date(2007,4,1), and numbers become quoted text. The server
    // flag changes how CrDr is spelled: a payment is -1 with it and True without it, a receipt is
    // 0 with it and false without it.
    const Case cases[] = {
        {292, "0-DELIVERY CHALLAN", "CE'01", false, false,
         "{Stock.Consignee} = 'CE''01' AND {Stock.DocNo} >= '0001' and {Stock.DocNo} <= '0005' AND {Stock.DocType}='31'"},
        {292, "0-DELIVERY CHALLAN", "", true, false,
         "{Stock.DocDate} >= Date(2007,4,1) AND {Stock.DocDate} <= Date(2007,4,30) And {Stock.DocType}='31'"},
        {294, "2-PAYMENT VOUCHER", "", true, true,
         "({CashHeader.VoucherDate}>=Date(2007,4,1) AND {CashHeader.VoucherDate}<=Date(2007,4,30)) AND "
         "{CashHeader.CrDr} = -1 AND {CashHeader.Year}= 708"},
        {294, "2-PAYMENT VOUCHER", "", true, false,
         "({CashHeader.VoucherDate}>=Date(2007,4,1) AND {CashHeader.VoucherDate}<=Date(2007,4,30)) AND "
         "{CashHeader.CrDr} = True AND {CashHeader.Year}= 708"},
        {294, "0-RECEIPT VOUCHER", "CA'1", true, false,
         "{CashHeader.accountcode}='CA''1' AND ({CashHeader.VoucherDate}>=Date(2007,4,1) AND "
         "{CashHeader.VoucherDate}<=Date(2007,4,30)) AND {CashHeader.CrDr} = false AND {CashHeader.Year} = 708"},
        {294, "1-RECEIPT ACKNOWLEDGMENT", "CA'1", false, false,
         "{CashHeader.accountcode}='CA''1' AND ({CashHeader.VoucherNo} >= '0001' AND {CashHeader.VoucherNo} <= '0005') "
         "AND {CashHeader.CrDr} = false AND {CashHeader.Year}= 708"},
        {294, "0-RECEIPT VOUCHER", "", false, true,
         "({CashHeader.VoucherNo} >= '0001' AND {CashHeader.VoucherNo} <= '0005') AND {CashHeader.CrDr} = 0 AND "
         "{CashHeader.Year}= 708"},
        {294, "4-JOURNAL", "", false, true,
         "{JournalHeader.VoucherNo} >= '0001' AND {JournalHeader.VoucherNo} <= '0005' "},
        {294, "4-JOURNAL", "A", true, false,
         "{JournalDetail.accountno}='A' AND {JournalHeader.VoucherDate}>=Date(2007,4,1) AND "
         "{JournalHeader.VoucherDate}<=Date(2007,4,30)"},
        {290, "0-QUOTATION", "P", true, false,
         "{QUOTATION.PartyCode} = 'P'AND {QUOTATION.QuotationDate} >= Date(2007,4,1)and "
         "{QUOTATION.QuotationDate} <= Date(2007,4,30)"},
        {290, "4-SALES ORDER", "", false, false, "{SO.SONo} >= '0001' and {SO.SONo} <= '0005'"},
        {290, "2-COMMERCIAL INVOICE", "", false, true,
         "{InvoiceHeader.InvoiceNo} >= '0001' AND {InvoiceHeader.InvoiceNo} <= '0005' And "
         "{InvoiceHeader.InvoiceType}='42' AND {InvoiceHeader.Year}=708"},
        {290, "1-INVOICE", "", true, false,
         "{InvoiceHeader.InvoiceDate} >= Date(2007,4,1) And {InvoiceHeader.InvoiceDate} <= Date(2007,4,30) And "
         "{InvoiceHeader.InvoiceType}='43' AND {InvoiceHeader.Year}=708 "},
        {290, "6-SERVICE INVOICE", "P", true, true,
         "{InvoiceHeader.PartyCode} = 'P' AND {InvoiceHeader.InvoiceDate} >= Date(2007,4,1) AND "
         "{InvoiceHeader.InvoiceDate} <= Date(2007,4,30) AND {InvoiceHeader.InvoiceType}='45' AND "
         "{InvoiceHeader.Year}=708 "},
        {291, "0-PURCHASE ORDER", "S", false, false,
         "{PO.PartyCode} = 'S'AND {PO.PONo} >= '0001' and {PO.PONo} <= '0005'"},
        {293, "0-EXCISE INVOICE", "", false, false,
         "({RG23DPurchase.ExInvNo} >= '0001' AND {RG23DPurchase.ExInvNo} <= '0005')"},
        {293, "0-EXCISE INVOICE", "B", true, false,
         "{RG23DPurchase.PartyCode} = 'B' AND {RG23DPurchase.InvoiceDate} >= Date(2007,4,1) AND  "
         "{RG23DPurchase.InvoiceDate} <= Date(2007,4,30)"},
        // Another report's type has no formula.
        {291, "0-DELIVERY CHALLAN", "", true, false, ""},
    };
    // Dates and numbers are both filled in for every row while just one of the two options is set.
    // A formula that reads the wrong pair of fields therefore comes out visibly different.
    for (const Case& k : cases) {
        RangeCriteria c;
        c.party = k.party;
        c.byDate = k.byDate;
        c.byNumber = !k.byDate;
        c.fromDate = D(2007, 4, 1);
        c.toDate = D(2007, 4, 30);
        c.fromNo = "0001";
        c.toNo = "0005";
        // The last argument is the year that rows with a Year clause must show. The report and
        // type are streamed out because the loop would otherwise not say which row failed.
        EXPECT_EQ(RangeFormula(k.report, k.type, c, k.server, 708), k.expected) << k.report << " " << k.type;
    }
    // With neither dates nor numbers chosen the formula stays empty, even though a party is given:
    // the party alone does not make a selection.
    RangeCriteria none;
    none.party = "P";
    EXPECT_EQ(RangeFormula(290, "1-INVOICE", none, false, 708), "");
}

// ------------------------------------------------------------ on the engines

class RangeBoundTest : public ReportsTest {
protected:
    // The base set-up runs first; the steps, the globals and the databases used below belong to
    // it.
    void SetUp() override {
        ReportsTest::SetUp();
        RegisterRangeBoundReports(steps);
        // The engine name follows the engine this run of the test is on, so the reports see
        // settings that match the database they query.
        g.gDBType = Db().Kind() == DbKind::Server ? "SQL" : "ACC";
        // The tests append file names directly to this path, so it has to end with its separator.
        g.gReportPath = folder_.Path();
        // The company name holds a quote on purpose: it must come through to the printed header
        // unchanged. It is bound as a parameter here, so it needs no doubling.
        Exec(*Company(), "UPDATE \"Par\" SET \"name\" = ?, \"address1\" = ?, \"address2\" = ?",
             {std::string("O'Brien Traders"), std::string("1 Dock Road"), std::string("Kochi")});
        // The cases lay out the invoice, challan and excise kinds themselves, in place of the
        // layouts a new company ships with.
        Exec(*Company(), "DELETE FROM \"DocDtl\" WHERE \"DocID\" IN (31, 41, 42, 43, 45, 46, 47)");
        // The detail rows went first, so none is left pointing at a removed header. Kind 55 is not
        // in the list: the purchase order keeps its shipped layout, and the tests of report 291
        // rely on that.
        Exec(*Company(), "DELETE FROM \"DocHdr\" WHERE \"DocID\" IN (31, 41, 42, 43, 45, 46, 47)");
        // Installing hands back the output that was in place. It is kept so that TearDown can
        // restore it.
        previous_ = InstallReportOutput(&QtReportOutput::Instance());
    }
    void TearDown() override {
        // The earlier output goes back before the base class takes its own things down, so later
        // tests do not print through this one.
        InstallReportOutput(previous_);
        ReportsTest::TearDown();
    }

    // Adds one stationery kind with a single layout. The type doubles as the name, and `count` is
    // the number of tables shown beside the file name. The effective dates cover two days in 2000,
    // yet the tests expect these layouts to be used for documents of 2007. `docId` has to be new,
    // since a header is inserted each time.
    void Layout(int docId, const char* type, const char* status, const std::string& file, int count, int priority) {
        Insert(*Company(), "DocHdr", {{"DocID", docId}, {"DocType", type}, {"DocName", type}, {"Status", status}});
        Insert(*Company(), "DocDtl",
               {{"DocID", docId}, {"EntryNo", 1}, {"PaperType", "Plain"}, {"FileName", file}, {"DBFileNumber", count},
                {"Priority", priority}, {"EffFrom", SqlDate::Ymd(2000, 1, 1)}, {"EffTo", SqlDate::Ymd(2000, 1, 2)}});
    }

    // The header id is built from number and type, for example "SA4343" for A43 of type 43. The
    // year is not part of it, so the same number and type in two years would give the same id; the
    // tests use different numbers instead.
    void Invoice(const char* no, const char* type, SqlDate date, int year = 708, bool lines = true) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", year}, {"SInvID", std::string("S") + no + type}, {"InvoiceType", type},
                {"PartyCode", "SD0001"}, {"InvoiceDate", date}});
        // Without lines just the header exists, which lets a test check that such an invoice is
        // not offered.
        if (lines)
            Insert(*Company(), "InvoiceDetail",
                   {{"InvoiceNo", no}, {"Year", year}, {"SInvItemID", std::string("I") + no + type}, {"EntryNo", 1}});
    }

    // Writes a balanced voucher: the header is on CA0001 and the single line on SD0001, with the
    // same amount and the opposite CrDr flag. `payment` true marks a payment, false a receipt.
    void Voucher(const char* no, bool payment, SqlDate date) {
        Insert(*Company(), "CashHeader",
               {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", date}, {"AccountCode", "CA0001"}, {"CrDr", payment},
                {"Amount", 100.0}});
        Insert(*Company(), "CashDetail",
               {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", 1}, {"AccountNo", "SD0001"}, {"Amount", 100.0},
                {"CrDr", !payment}});
    }

    // Each pair is an account and whether it is credited. Every line is for 500.00 and entries
    // count from 1, so a journal balances when it has as many credits as debits.
    void Journal(const char* no, SqlDate date, std::vector<std::pair<const char*, bool>> lines) {
        Insert(*Company(), "JournalHeader", {{"VoucherNo", no}, {"Year", 708}, {"VoucherDate", date}});
        int entry = 0;
        for (const auto& [account, credit] : lines)
            Insert(*Company(), "JournalDetail",
                   {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", ++entry}, {"accountNo", account}, {"Amount", 500.0},
                    {"Crdr", credit}});
    }

    // A criteria screen on report `r` after its set-up, on the face chosen.
    std::unique_ptr<ReportCriteria> Screen(int r, bool control) {
        // Entry 0 of the format list is the control and entry 1 the viewer. The face, the report
        // number and the caption are in place before setUp runs, so the set-up works on a screen
        // that already knows its report.
        auto c = std::make_unique<ReportCriteria>(g, steps);
        c->cmbRptViewFormat.list.entries = {{"Control", 0}, {"Viewer", 0}};
        c->cmbRptViewFormat.list.selected = control ? 0 : 1;
        c->mReportNo = r;
        // The result of Find is used unchecked, so `r` has to be a registered report, here 290 to
        // 294.
        c->caption = steps.Find(r)->caption;
        steps.Find(r)->setUp(*c);
        return c;
    }

    // The documents dated in April 2007, by date.
    static void AprilDates(ReportCriteria& c) {
        // The range ends on the bare day 30 April. Documents stamped later that day, such as
        // 15:30, are still expected to fall inside it.
        c.ChooseDateOption(6);
        c.txtVoucherFromDate.value = D(2007, 4, 1);
        c.txtVoucherToDate.value = D(2007, 4, 30);
    }

    // The choice goes through Choose, not by setting the selected index, so that the screen reacts
    // to the change of type and refills the stationery. The text must match exactly; when no entry
    // does, nothing is chosen and the screen keeps its type.
    void ChooseType(ReportCriteria& c, std::string_view text) {
        for (size_t i = 0; i < c.cmbDocType.list.entries.size(); ++i)
            if (c.cmbDocType.list.entries[i].text == text) c.Choose(c.cmbDocType, static_cast<int>(i));
    }

    // Runs the screen's report to a PDF on its face; the PDF's text, or
    // empty when nothing was output.
    std::string RunToText(ReportCriteria& c) {
        // The process id keeps test processes that run side by side apart. Within one process
        // every run uses the same name.
        const std::string pdf = (std::filesystem::temp_directory_path() /
                                 ("range-" + std::to_string(::getpid()) + ".pdf")).string();
        // A PDF left by an earlier run must not be read as the result of this one.
        std::filesystem::remove(pdf);
        // Once this is emptied, a document found after the run can only come from the run itself.
        c.viewerDocument.reset();
        c.RunSelectedReport();
        // The faces finish differently. The control is given a file and then asked to output to
        // it, while the viewer leaves a document behind, which is written to the PDF here.
        if (c.UsesControl()) {
            c.SetOutputFile(pdf, ExportFormat::Pdf);
            const ReportOutcome outcome = c.OutputControlReport(2);
            // A refusal comes back as an outcome and not as a message. It is shown here so that
            // tests can read it from `prompt` on either face.
            if (!outcome.ok) {
                ShowMessage(outcome.message, Icon::Information);
                return "";
            }
            // A good outcome does not yet mean that a report was printed; LastOutputRan tells the
            // two apart. Without this check the PDF reader would be sent to a file that may not
            // exist.
            if (!c.LastOutputRan()) return "";
        } else {
            // No document means that the run stopped before producing one. The reason, if any, is
            // in `prompt`.
            if (!c.viewerDocument) return "";
            QtReportOutput::Instance().WritePdf(*c.viewerDocument, pdf);
        }
        std::string text = PdfText(pdf);
        std::filesystem::remove(pdf);
        return text;
    }

    // Does not own the output; it just remembers what to put back.
    ReportOutput* previous_ = nullptr;
    // As a member it exists before SetUp takes its path and is destroyed after TearDown, so the
    // layouts stay available for the whole test.
    ShippedWithStandIns folder_;
};

TEST_P(RangeBoundTest, SetUpFillsTypesAndFirstLayout) {
    // A second "55" kind of lower DocID, not active: a change of type still
    // takes it; the stationery lookup does not list it.
    Layout(50, "55", "I", "OldOrder.rpt", 3, 9);
    // Kind 43 is the one invoice kind given a layout here, as SetUp removed the shipped ones.
    Layout(43, "43", "A", "Inv.rpt", 5, 1);
    auto po = Screen(291, true);
    EXPECT_EQ(po->mProgramCode, "R0291");
    EXPECT_EQ(po->cmbDocType.Text(), "0-Purchase Order");
    // The file and the count both come from the row with DocID 50, not from the shipped
    // purchase-order layout.
    EXPECT_EQ(po->txtStType.text, "OldOrder.rpt");
    EXPECT_EQ(po->txtDBFileNumber.text, "3");
    EXPECT_TRUE(po->panDocument.visible && po->panaccount.visible && po->fraSelDtNo.visible);
    EXPECT_TRUE(po->txtStType.visible && po->cmdStationery.visible && po->lblsttype.visible);

    auto sales = Screen(290, true);
    EXPECT_EQ(sales->cmbDocType.list.entries.size(), 7u);
    EXPECT_EQ(sales->txtStType.text, "Quotation.rpt");
    ChooseType(*sales, "1-Invoice");
    EXPECT_EQ(sales->txtStType.text, "Inv.rpt");
    // Kind 42 has no layout of its own in this test, so the unchanged box shows that the
    // commercial invoice uses the stationery of kind 43.
    ChooseType(*sales, "2-Commercial Invoice");
    EXPECT_EQ(sales->txtStType.text, "Inv.rpt");
    EXPECT_EQ(sales->txtDBFileNumber.text, "5");
    // A type without a layout empties the box.
    ChooseType(*sales, "3-Cash Memo");
    // Joining the two boxes with "|" checks both at once: "|0" means an empty file name and a
    // count of 0.
    EXPECT_EQ(sales->txtStType.text + "|" + sales->txtDBFileNumber.text, "|0");

    auto accounts = Screen(294, true);
    EXPECT_FALSE(accounts->txtStType.visible || accounts->cmdStationery.visible || accounts->lblsttype.visible);
    // A marker value: if the change of type refilled or emptied the stationery on this report, it
    // would be lost.
    accounts->txtStType.text = "kept";
    ChooseType(*accounts, "4-Journal");
    EXPECT_EQ(accounts->txtStType.text, "kept");
    EXPECT_EQ(accounts->mProgramCode, "R0294");
}

TEST_P(RangeBoundTest, StationeryLookupAndItsCancel) {
    // One inactive and one active kind are added beside the shipped layout. The first must be
    // missing from the lookup. The second has priority 0 and is expected ahead of
    // PurchaseOrder.rpt.
    Layout(50, "55", "I", "OldOrder.rpt", 3, 0);
    Layout(51, "55", "A", "Wide.rpt", 6, 0);
    auto c = Screen(291, false);
    ExtLookupRequest seen;
    std::vector<std::string> rows;
    // The callback stands in for the user's picker: it runs the lookup's own query on the engine,
    // notes the file names from column 2, and then leaves a choice as the picker would.
    c->DocLookupClick(2, [&](const ExtLookupRequest& request) {
        seen = request;
        const LookupQuery q = BuildLookupQuery(request.query, Db().Kind(), 0, "");
        for (Recordset rs = Db().Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
            rows.push_back(rs.Field(2).TextOr(""));
        // Results 2 and 3 carry the choice, the file name and its count of tables; they end up in
        // the two stationery boxes.
        g.gExtLookupResult[2] = "Wide.rpt";
        g.gExtLookupResult[3] = "6";
    });
    // Active kinds only, by priority.
    EXPECT_EQ(rows, (std::vector<std::string>{"Wide.rpt", "PurchaseOrder.rpt"}));
    EXPECT_EQ(c->txtStType.text + "|" + c->txtDBFileNumber.text, "Wide.rpt|6");
    // The lookup clears its globals after use. A choice left behind would be taken for the answer
    // of the next lookup, even a cancelled one.
    EXPECT_TRUE(g.gExtLookupFrom.empty() && g.gExtLookupResult[2].empty());

    // A cancelled choice: "" and "0", and a run then shows nothing, not the
    // report of the run before.
    c->txtStType.text = "PurchaseOrder.rpt";
    // With a listed layout and an order dated in April the first run does show a document. This
    // proves that the empty runs further down come from the cancelled choice and not from missing
    // data.
    c->txtDBFileNumber.text = "2";
    Insert(*Company(), "PO", {{"POId", "P1"}, {"PONo", "PO/1"}, {"PODate", SqlDate::Ymd(2007, 4, 2)}});
    AprilDates(*c);
    c->WindowButton();
    ASSERT_TRUE(c->viewerDocument.has_value());
    // A picker that sets no result is a cancelled one.
    c->DocLookupClick(2, [](const ExtLookupRequest&) {});
    EXPECT_EQ(c->txtStType.text + "|" + c->txtDBFileNumber.text, "|0");
    c->viewerDocument.reset();
    c->WindowButton();
    EXPECT_FALSE(c->viewerDocument.has_value());
    // The same check on the control face, where LastOutputRan takes the place of the viewer's
    // document.
    c->cmbRptViewFormat.list.selected = 0;
    c->WindowButton();
    EXPECT_FALSE(c->LastOutputRan());
}

// The stationery table's count of tables comes as text from the lookup or
// the box: one past the range of a whole number is the overflow error, never
// a wrapped count the run would go on with.
TEST_P(RangeBoundTest, AStationeryCountOutOfRangeIsAnOverflowNotAWrappedCount) {
    Layout(51, "55", "A", "Wide.rpt", 6, 0);
    auto c = Screen(291, false);
    // Caught by hand because the error's number matters, not just that something is thrown. The
    // value 5000000000 is above 2147483647; cut to 32 bits it would become 705032704, a count that
    // looks plausible.
    try {
        c->DocLookupClick(2, [&](const ExtLookupRequest&) {
            g.gExtLookupResult[2] = "Wide.rpt";
            g.gExtLookupResult[3] = "5000000000";
        });
        // Reached when the lookup accepts the count; the text shows what it made of it.
        ADD_FAILURE() << "took the count as " << c->txtDBFileNumber.text;
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrOverflow);
    }
    Insert(*Company(), "PO", {{"POId", "P1"}, {"PONo", "PO/1"}, {"PODate", SqlDate::Ymd(2007, 4, 2)}});
    // The second way in is typing. The name is a listed one, so the count is what has to stop the
    // run, and this time the value lies below the range. The error arrives as a message, not as an
    // exception.
    c->txtStType.text = "Wide.rpt";
    c->txtDBFileNumber.text = "-5000000000";
    AprilDates(*c);
    // Cleared so that the message read below belongs to this run.
    prompt.Clear();
    EXPECT_EQ(RunToText(*c), "");
    EXPECT_NE(prompt.LastMessage().find(kOverflowDescription), std::string::npos) << prompt.LastMessage();
}

TEST_P(RangeBoundTest, NumberLookupsListTheTypesDocuments) {
    MakeLedgerAccount("SD0001", 0, false, false, "SD", "DR");
    MakeLedgerAccount("CA0001", 0, false);
    MakeLedgerAccount("A", 0, false);
    // The plain invoice that the lookup must offer; the two after it each differ from it in one
    // respect that keeps them out.
    Invoice("1", "43", SqlDate::Ymd(2007, 4, 10));
    Invoice("2", "43", SqlDate::Ymd(2007, 4, 11), 708, false);  // no lines
    Invoice("3", "43", SqlDate::Ymd(2006, 4, 11), 607);         // another year
    Invoice("C1", "42", SqlDate::Ymd(2007, 4, 12));
    // One receipt and one payment on the same day, so the CrDr flag alone decides which lookup
    // lists which.
    Voucher("R1", false, SqlDate::Ymd(2007, 4, 3));
    Voucher("P1", true, SqlDate::Ymd(2007, 4, 3));
    Journal("J4/002", SqlDate::Ymd(2007, 4, 5), {{"A", false}, {"CA0001", true}});
    Insert(*Company(), "PartyMaster", {{"PartyCode", "SU0001"}, {"PartyName", "Supplier"}, {"PartyType", "SU"}});
    // The last day of the year counts in full: PO/1 at 17:00 on 31 March 2008 is listed, PO/2 of
    // the following day is not.
    Insert(*Company(), "PO", {{"POId", "P1"}, {"PONo", "PO/1"}, {"PartyCode", "SU0001"},
                              {"PODate", SqlDate::YmdHms(2008, 3, 31, 17, 0, 0)}});
    Insert(*Company(), "PO", {{"POId", "P2"}, {"PONo", "PO/2"}, {"PartyCode", "SU0001"},
                              {"PODate", SqlDate::Ymd(2008, 4, 1)}});

    // `numbers` is the whole expected list in order, and `columns` is how many columns the lookup
    // shows: three for most types here, two for journals.
    struct Case {
        int report;
        const char* type;
        std::vector<std::string> numbers;
        size_t columns;
    };
    const Case cases[] = {
        {290, "1-Invoice", {"1"}, 3},
        {290, "2-Commercial Invoice", {"C1"}, 3},
        {291, "0-Purchase Order", {"PO/1"}, 3},
        {294, "0-Receipt Voucher", {"R1"}, 3},
        {294, "3-Payment Acknowledgment", {"P1"}, 3},
        {294, "4-Journal", {"J4/002"}, 2},
    };
    for (const Case& k : cases) {
        // A new screen for each type, so that no choice carries over from the case before.
        auto c = Screen(k.report, true);
        ChooseType(*c, k.type);
        std::vector<std::string> numbers;
        size_t columns = 0;
        // Lookup 0 serves the "from" box, lookup 1 the "to" box, and lookup 2 the stationery.
        c->DocLookupClick(0, [&](const ExtLookupRequest& request) {
            columns = request.query.columns.size();
            const LookupQuery q = BuildLookupQuery(request.query, Db().Kind(), 0, "");
            for (Recordset rs = Db().Query(q.sql, q.params); !rs.Eof(); rs.MoveNext())
                numbers.push_back(rs.Field(0).TextOr(""));
            // The guard keeps an empty list from being read; the comparison below then reports the
            // mismatch in the ordinary way.
            if (!numbers.empty()) g.gExtLookupResult[0] = numbers.front();
        });
        EXPECT_EQ(numbers, k.numbers) << k.type;
        EXPECT_EQ(columns, k.columns) << k.type;
        EXPECT_EQ(c->txtfromInvNo.text, k.numbers.front()) << k.type;
        // Picking a number also switches the screen from the date option to the number option.
        EXPECT_TRUE(c->optNo && !c->optDate[6]);
        // A cancelled "to" lookup keeps the box.
        c->txttoInvNo.text = "kept";
        // This differs from the stationery lookup, where a cancel empties the boxes.
        c->DocLookupClick(1, [](const ExtLookupRequest&) {});
        EXPECT_EQ(c->txttoInvNo.text, "kept");
    }
    // Every type's lookup runs on the engine.
    for (int r = 290; r <= 294; ++r)
        for (std::string_view type : RangeBoundDocTypes(r)) {
            // The screen lists its types in mixed case, while DocNumberLookupOf is given them in
            // capitals, as RangeFormula is in the table above.
            auto lookup = DocNumberLookupOf(ToUpperAscii(type), g);
            ASSERT_TRUE(lookup.has_value()) << type;
            const LookupQuery q = BuildLookupQuery(lookup->request.query, Db().Kind(), 0, "");
            // Just the SQL is on trial here: the engine must accept it, whatever rows it returns.
            EXPECT_NO_THROW(Db().Query(q.sql, q.params)) << type;
        }
}

// Every type of 290 and 294, and 291 to 293, on both faces: the PDF holds
// exactly the chosen numbers.
TEST_P(RangeBoundTest, RunsPrintExactlyTheRange) {
    MakeLedgerAccount("SD0001", 0, false, false, "SD", "DR");
    MakeLedgerAccount("CA0001", 0, false);
    Insert(*Company(), "PartyMaster", {{"PartyCode", "SD0001"}, {"PartyName", "Buyer"}, {"PartyType", "BU"}});
    const std::string invoice = "RangeInvoice.rpt";
    // These four kinds share one layout file, so the numbers printed are what tells their runs
    // apart.
    for (auto [id, type] : {std::pair{43, "43"}, {41, "41"}, {46, "46"}, {45, "45"}})
        Layout(id, type, "A", invoice, 1, 0);
    Layout(31, "31", "A", "RangeChallan.rpt", 1, 0);
    Layout(42, "42", "A", "RangeExcise.rpt", 1, 0);
    // Invoices of every kind: one in April, one at 15:30 on 30 April, one in May.
    for (const char* type : {"43", "42", "41", "46", "45"}) {
        // Each number ends in its kind, as in A43 or B42. An invoice of the wrong kind in a run
        // would therefore show up by name.
        const std::string t = type;
        Invoice(("A" + t).c_str(), type, SqlDate::Ymd(2007, 4, 2));
        Invoice(("B" + t).c_str(), type, SqlDate::YmdHms(2007, 4, 30, 15, 30, 0));
        Invoice(("C" + t).c_str(), type, SqlDate::Ymd(2007, 5, 1));
    }
    // Its date lies in April 2007, so nothing but the year keeps it out of the invoice run.
    Invoice("OLD43", "43", SqlDate::Ymd(2007, 4, 2), 607);
    // The letter picks the table and its column names; anything other than Q or S falls through to
    // the purchase order. Of each pair, "/1" at 18:00 on 30 April is inside the range and "/2" on
    // 2 May is outside.
    for (const char* t : {"Q", "S", "P"}) {
        const std::string table = std::string(t) == "Q" ? "Quotation" : std::string(t) == "S" ? "SO" : "PO";
        const std::string id = table == "Quotation" ? "QuotationID" : table == "SO" ? "SOId" : "POId";
        const std::string no = table == "Quotation" ? "QuotationNo" : table == "SO" ? "SONo" : "PONo";
        const std::string date = table == "Quotation" ? "QuotationDate" : table == "SO" ? "SODate" : "PODate";
        Insert(*Company(), table, {{id, std::string(t) + "1"}, {no, std::string(t) + "/1"}, {"PartyCode", "SD0001"},
                                   {date, SqlDate::YmdHms(2007, 4, 30, 18, 0, 0)}});
        Insert(*Company(), table, {{id, std::string(t) + "2"}, {no, std::string(t) + "/2"}, {"PartyCode", "SD0001"},
                                   {date, SqlDate::Ymd(2007, 5, 2)}});
    }
    // The terms are attached to the documents that print. Their texts appear in the PDF only if
    // the terms are printed along with the document.
    Insert(*Company(), "QuotationTC", {{"QuotationTCID", "T1"}, {"QuotationID", "Q1"}, {"Narration", "Prices ex works"}});
    Insert(*Company(), "SOTC", {{"SOTCId", "T1"}, {"SOId", "S1"}, {"Narration", "Delivery in May"}});
    Insert(*Company(), "POTC", {{"POTCId", "T1"}, {"POId", "P1"}, {"Narration", "Freight paid"}});
    // Type 31 is printed by report 292 and type 32 by report 293. GR1 has type 11 and a date in
    // range, so it must turn up in neither.
    for (auto [no, type, day] : {std::tuple{"DC1", "31", 3}, {"DC2", "31", 30}, {"GR1", "11", 4}, {"EX1", "32", 5},
                                 {"EX2", "32", 30}})
        Insert(*Company(), "Stock", {{"StockID", std::string("ST") + no}, {"DocNo", no}, {"DocType", type},
                                     {"Consignee", "SD0001"}, {"DocDate", SqlDate::YmdHms(2007, 4, day, 9, 0, 0)}});
    // R1 and P1 lie in April and differ by kind, while P2 is a payment outside the range. P1's
    // time of 15:30 tests the last day once more.
    Voucher("R1", false, SqlDate::Ymd(2007, 4, 3));
    Voucher("P1", true, SqlDate::YmdHms(2007, 4, 30, 15, 30, 0));
    Voucher("P2", true, SqlDate::Ymd(2007, 5, 3));
    MakeLedgerAccount("A", 0, false);
    MakeLedgerAccount("B", 0, false);
    // Both journals lie in April and have one debit and one credit.
    Journal("J4/001", SqlDate::Ymd(2007, 4, 4), {{"B", false}, {"CA0001", true}});
    Journal("J4/002", SqlDate::Ymd(2007, 4, 6), {{"A", false}, {"B", true}});

    // `absent` holds texts that must not appear. It is left empty where the exact comparison of
    // numbers already rules out everything else.
    struct Case {
        int report;
        const char* type;
        std::vector<std::string> printed;  // by "No: " on the stand-ins, else texts that must show
        std::vector<std::string> absent;
    };
    // The two acknowledgments are told apart by their wording, one for money received and one for
    // money paid. The other rows look for document numbers, and the quotation and the orders look
    // for their terms too.
    const Case cases[] = {
        {290, "0-Quotation", {"Q/1", "Prices ex works"}, {"Q/2"}},
        {290, "1-Invoice", {"A43", "B43"}, {}},
        {290, "2-Commercial Invoice", {"A42", "B42"}, {}},
        {290, "3-Cash Memo", {"A41", "B41"}, {}},
        {290, "4-Sales Order", {"S/1", "Delivery in May"}, {"S/2"}},
        {290, "5-Free Description Invoice", {"A46", "B46"}, {}},
        {290, "6-Service Invoice", {"A45", "B45"}, {}},
        {291, "0-Purchase Order", {"P/1", "Freight paid"}, {"P/2"}},
        {292, "0-Delivery Challan", {"DC1", "DC2"}, {}},
        {293, "0-Excise Invoice", {"EX1", "EX2"}, {}},
        {294, "0-Receipt Voucher", {"R1"}, {"P1", "P2"}},
        {294, "1-Receipt Acknowledgment", {"acknowledge with thanks"}, {"enclose our payment"}},
        {294, "2-Payment Voucher", {"P1"}, {"R1", "P2"}},
        {294, "3-Payment Acknowledgment", {"enclose our payment"}, {"acknowledge with thanks"}},
        {294, "4-Journal", {"J4/001", "J4/002"}, {}},
    };
    // Every type runs on the control first and then on the viewer, each time on a screen made
    // afresh.
    for (bool control : {true, false}) {
        for (const Case& k : cases) {
            auto c = Screen(k.report, control);
            ChooseType(*c, k.type);
            AprilDates(*c);
            prompt.Clear();
            const std::string text = RunToText(*c);
            const std::string where = std::string(k.type) + (control ? " control" : " viewer");
            EXPECT_EQ(prompt.LastMessage(), "") << where;
            // Stops the test here, since an empty text would pass all the checks for absent texts
            // below.
            ASSERT_FALSE(text.empty()) << where;
            // True for the runs whose layout prints "No: " lines, which can be compared as a list.
            // The word "Invoice" catches four types of report 290; "3-Cash Memo" does not contain
            // it and needs its own clause.
            const bool standIn = k.report == 292 || k.report == 293 ||
                                 (k.report == 290 && std::string(k.type).find("Invoice") != std::string::npos) ||
                                 std::string(k.type) == "3-Cash Memo";
            if (standIn) {
                EXPECT_EQ(Numbers(text), k.printed) << where;
            } else {
                for (const std::string& s : k.printed) EXPECT_NE(text.find(s), std::string::npos) << where << ": " << s;
            }
            for (const std::string& s : k.absent) EXPECT_EQ(text.find(s), std::string::npos) << where << ": " << s;
            if (k.report == 290 && standIn) {
                // The header: "For" and the name on the control, the bare name on the viewer.
                EXPECT_NE(text.find(control ? "For O'Brien Traders" : "O'Brien Traders"), std::string::npos) << where;
                // The check above would also pass on the viewer if "For" were printed there,
                // because the bare name is part of the longer text. This one makes the word's
                // presence depend on the face.
                EXPECT_EQ(text.find("For O'Brien") != std::string::npos, control) << where;
            }
        }
    }
}

TEST_P(RangeBoundTest, NumberRangesPartiesAndTheExciseSubreports) {
    Layout(43, "43", "A", "RangeInvoice.rpt", 1, 0);
    Layout(42, "42", "A", "RangeExcise.rpt", 1, 0);
    Invoice("0001", "43", SqlDate::Ymd(2007, 4, 2));
    Invoice("0003", "43", SqlDate::Ymd(2007, 4, 3));
    Invoice("0007", "43", SqlDate::Ymd(2007, 4, 4));
    // Invoice writes every header for SD0001, so the second one is moved to another party
    // afterwards. The quote in SD'02 takes the doubled literal through a real query.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"PartyCode\" = ? WHERE \"InvoiceNo\" = ?",
         {std::string("SD'02"), std::string("0003")});
    auto c = Screen(290, true);
    ChooseType(*c, "1-Invoice");
    // The range 0001 to 0005 has no document at its upper end: 0003 lies inside it and 0007 beyond
    // it.
    c->ChooseNumberOption();
    c->txtfromInvNo.text = "0001";
    c->txttoInvNo.text = "0005";
    EXPECT_EQ(Numbers(RunToText(*c)), (std::vector<std::string>{"0001", "0003"}));
    // The same screen runs again with a party added. Of the two invoices in range, 0001 belongs to
    // SD0001 and drops out.
    c->txtaccount.text = "SD'02";
    EXPECT_EQ(Numbers(RunToText(*c)), (std::vector<std::string>{"0003"}));

    // The new excise format adds its sub-report, after the other three.
    Insert(*Company(), "Stock", {{"StockID", "E1"}, {"DocNo", "EX1"}, {"DocType", "32"},
                                 {"DocDate", SqlDate::Ymd(2007, 4, 5)}});
    for (bool newFormat : {false, true}) {
        // The flag is stored before the screen is made, so both its set-up and its run see the
        // format under test.
        Exec(*Company(), "UPDATE \"Par\" SET \"ECUseNewFormat\" = ?", {newFormat});
        auto excise = Screen(293, true);
        excise->ChooseNumberOption();
        // A range of one: both ends are included, so EX1 to EX1 prints that document.
        excise->txtfromInvNo.text = "EX1";
        excise->txttoInvNo.text = "EX1";
        EXPECT_EQ(Numbers(RunToText(*excise)), std::vector<std::string>{"EX1"});
        std::vector<std::string> bound;
        // Collects the names in the order the report holds them, since the comparison below
        // includes the order.
        for (const auto& [name, binding] : excise->rptGeneral.Subreports()) bound.push_back(name);
        std::vector<std::string> expected{"Declaration", "MfgrDetails", "SupplierDetails"};
        // begin() + 2 puts the name between MfgrDetails and SupplierDetails, which is also the
        // alphabetical order of the four.
        if (newFormat) expected.insert(expected.begin() + 2, "MfgrDocDtls");
        EXPECT_EQ(bound, expected);
        // The excise run passes no formula values to the report.
        EXPECT_TRUE(excise->rptGeneral.Formulas().empty());
    }
}

// A journal run for one account prints each journal with a line on it, all
// its lines: a voucher is never printed with one side only.
TEST_P(RangeBoundTest, JournalForAnAccountPrintsWholeVouchers) {
    MakeLedgerAccount("A", 0, false);
    MakeLedgerAccount("B", 0, false);
    // Account A has a line in J4/002 only, while B has a line in both journals.
    Journal("J4/001", SqlDate::Ymd(2007, 4, 4), {{"B", false}, {"C", true}});
    Journal("J4/002", SqlDate::Ymd(2007, 4, 6), {{"A", false}, {"B", true}});
    for (bool control : {true, false}) {
        auto c = Screen(294, control);
        ChooseType(*c, "4-Journal");
        c->txtaccount.text = "A";
        // The number range covers both journals, so the account alone separates them.
        c->ChooseNumberOption();
        c->txtfromInvNo.text = "J4/001";
        c->txttoInvNo.text = "J4/009";
        const std::string text = RunToText(*c);
        EXPECT_NE(text.find("J4/002"), std::string::npos);
        EXPECT_EQ(text.find("J4/001"), std::string::npos);
        // Both lines: Dr A 500.00 and Cr B 500.00, and their totals.
        size_t amounts = 0;
        // Counts each place where the amount appears; the search resumes one character after the
        // last hit and ends at npos.
        for (size_t at = text.find("500.00"); at != std::string::npos; at = text.find("500.00", at + 1)) ++amounts;
        // Two lines and two totals make four. A voucher printed with one side missing would give
        // fewer.
        EXPECT_EQ(amounts, 4u) << text;
        // An account without journals prints no journal number. An empty text passes as well, so
        // this does not say whether a blank report or none at all came out.
        c->txtaccount.text = "NONE";
        EXPECT_EQ(RunToText(*c).find("J4/"), std::string::npos);
    }
}

// The stationery box takes typing, and a layout file runs the SQL written in
// it: a name the stationery table does not list, or one that is not a bare
// name of the report folder (even where the table lists it), prints nothing
// and says so; readable layouts outside the folder and below it are never
// opened. A listed name prints.
TEST_P(RangeBoundTest, StationeryNamesOutsideTheTableOrTheFolderAreRefused) {
    Invoice("0001", "43", SqlDate::Ymd(2007, 4, 2));
    const std::string outside = "/tmp/range-outside-" + std::to_string(::getpid()) + ".rpt";
    // A copy of a working layout, so that a refusal cannot be put down to a missing or unreadable
    // file. Overwriting copes with a file left by an earlier process of the same id.
    std::filesystem::copy_file(g.gReportPath + "RangeInvoice.rpt", outside,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directory(g.gReportPath + "sub");
    std::filesystem::copy_file(g.gReportPath + "RangeInvoice.rpt", g.gReportPath + "sub/RangeInvoice.rpt");
    // A relative path to the same copy, which leads there when the report folder lies directly
    // under /tmp.
    const std::string upward = "../" + std::filesystem::path(outside).filename().string();
    Layout(43, "43", "A", "RangeInvoice.rpt", 1, 0);
    int id = 9101;
    // These three names are put into the stationery table, so being listed is not what stops them;
    // the form of the name has to. Their priority of 1 leaves RangeInvoice.rpt, with 0, as the
    // first choice of the type.
    for (const std::string& listed : {upward, outside, std::string("sub/RangeInvoice.rpt")})
        Layout(id++, "43", "A", listed, 1, 1);

    for (bool control : {true, false}) {
        // The last name is the opposite case: a bare name of a layout in the folder, but not in
        // the table for this type.
        for (const std::string& name : {upward, outside, std::string("sub/RangeInvoice.rpt"),
                                        std::string("RangeChallan.rpt")}) {
            const std::string where = name + (control ? " control" : " viewer");
            auto c = Screen(290, control);
            ChooseType(*c, "1-Invoice");
            c->ChooseNumberOption();
            c->txtfromInvNo.text = c->txttoInvNo.text = "0001";
            // Typed after the type is chosen, because that choice fills the box itself and would
            // overwrite the name.
            c->txtStType.text = name;
            prompt.Clear();
            EXPECT_EQ(RunToText(*c), "") << where;
            EXPECT_NE(prompt.LastMessage().find("The report file name \"" + name +
                                                "\" is not one of this program's report files."),
                      std::string::npos)
                << where << ": " << prompt.LastMessage();
            // No query ran at all, so the refusal came before the layout's SQL could reach the
            // database.
            EXPECT_EQ(c->rptGeneral.LastQueryCount(), 0) << where;
        }
        auto c = Screen(290, control);
        ChooseType(*c, "1-Invoice");
        c->ChooseNumberOption();
        c->txtfromInvNo.text = c->txttoInvNo.text = "0001";
        // The listed name in another case of letters is accepted, so the comparison ignores case.
        c->txtStType.text = "rangeinvoice.RPT";
        EXPECT_EQ(Numbers(RunToText(*c)), std::vector<std::string>{"0001"}) << control;
    }

    // Typed on the screen itself.
    frmRptCrit screen(g, "RM021", steps);
    ASSERT_TRUE(screen.ClickNode("R0290"));
    auto* types = Child<QComboBox>(screen, "cmbDocType");
    types->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // sends the signal itself. The same holds below for setText and textEdited.
    emit types->activated(1);
    auto* box = Child<QLineEdit>(screen, "txtStType");
    box->setText("RangeChallan.rpt");
    emit box->textEdited(box->text());
    // The number option and the range are set on the rules behind the screen; the type and the
    // stationery go through the widgets, as they are what is being tested.
    screen.Rules().ChooseNumberOption();
    screen.Rules().txtfromInvNo.text = screen.Rules().txttoInvNo.text = "0001";
    prompt.Clear();
    Click(screen, "cmdonscreen");
    EXPECT_NE(prompt.LastMessage().find("\"RangeChallan.rpt\" is not one of"), std::string::npos)
        << prompt.LastMessage();
    EXPECT_FALSE(screen.Rules().LastOutputRan());
    std::filesystem::remove(outside);
}

// A purchase-order layout without its terms: the run stops with a message
// naming the sub-report, and nothing is output.
TEST_P(RangeBoundTest, LayoutWithoutItsSubreportOutputsNothing) {
    Insert(*Company(), "PO", {{"POId", "P1"}, {"PONo", "PO/1"}, {"PODate", SqlDate::Ymd(2007, 4, 2)}});
    // The layout is listed for kind 55, so its name is accepted and the run gets as far as the
    // missing sub-report.
    Layout(52, "55", "A", "RangeOrderNoTerms.rpt", 1, 5);
    for (bool control : {true, false}) {
        auto c = Screen(291, control);
        // Typed over the layout that the set-up chose.
        c->txtStType.text = "RangeOrderNoTerms.rpt";
        c->txtDBFileNumber.text = "1";
        AprilDates(*c);
        prompt.Clear();
        EXPECT_EQ(RunToText(*c), "");
        EXPECT_NE(prompt.LastMessage().find("POTC"), std::string::npos) << prompt.LastMessage();
    }
    // An error's number leads its message, after one blank.
    Exec(*Company(), "DELETE FROM \"Par\"");
    // With no row left in Par, the run itself fails, and its error is shown as a message and not
    // thrown to the caller.
    auto c = Screen(291, false);
    prompt.Clear();
    c->RunSelectedReport();
    // rfind with position 0 looks at the very start and nowhere else, so this tests what the
    // message begins with, the leading blank included.
    EXPECT_EQ(prompt.LastMessage().rfind(" 3021 - ", 0), 0u) << prompt.LastMessage();
}

// The screen itself: the family's tree opens a report with its stationery,
// the two invoices share one, and a cancelled stationery choice leaves the
// boxes "" and "0" and a "&Window" that shows nothing.
TEST_P(RangeBoundTest, ScreenShowsTheStationeryOfTheType) {
    Layout(50, "55", "I", "OldOrder.rpt", 3, 0);
    Layout(43, "43", "A", "RangeInvoice.rpt", 1, 0);
    Invoice("0001", "43", SqlDate::Ymd(2007, 4, 2));
    frmRptCrit screen(g, "RM021", steps);
    ASSERT_TRUE(screen.ClickNode("R0291"));
    EXPECT_EQ(screen.windowTitle(), "Range Bound Document(Purchase) - Report");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtStType")->text(), "OldOrder.rpt");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtDBFileNumber")->text(), "3");

    ASSERT_TRUE(screen.ClickNode("R0290"));
    auto* types = Child<QComboBox>(screen, "cmbDocType");
    // Entries 1 and 2 are the invoice and the commercial invoice; a layout exists for kind 43
    // alone.
    for (int i : {1, 2}) {
        types->setCurrentIndex(i);
        emit types->activated(i);
        EXPECT_EQ(Child<QLineEdit>(screen, "txtStType")->text(), "RangeInvoice.rpt");
    }
    // Back to the plain invoice, since the loop ended on the commercial one.
    types->setCurrentIndex(1);
    emit types->activated(1);
    screen.Rules().ChooseNumberOption();
    screen.Rules().txtfromInvNo.text = "0001";
    screen.Rules().txttoInvNo.text = "0001";
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("range-screen-" + std::to_string(::getpid()) + ".pdf")).string();
    // Prepares the report first, then names the file, then outputs, in the same order as
    // RunToText. This run succeeds, so the false from LastOutputRan at the end can only come from
    // the cancelled stationery.
    screen.Rules().RunSelectedReport();
    screen.Rules().SetOutputFile(pdf, ExportFormat::Pdf);
    EXPECT_TRUE(screen.Rules().OutputControlReport(2).ok);
    EXPECT_TRUE(screen.Rules().LastOutputRan());
    std::filesystem::remove(pdf);

    // A picker that chooses nothing, installed before the click that opens it.
    screen.SetLookupPicker([](const ExtLookupRequest&) {});
    Click(screen, "cmdLookupCode(2)");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtStType")->text(), "");
    // Read from the rules, not the widget, which shows that the cancel reached the values a run
    // works with.
    EXPECT_EQ(screen.Rules().txtDBFileNumber.text, "0");
    Click(screen, "cmdonscreen");
    EXPECT_FALSE(screen.Rules().LastOutputRan());
}

// Tests written with TEST_P run only through an instantiation, which this supplies for the two
// engines. It has to stand after the class it names.
DA_ON_BOTH_ENGINES(RangeBoundTest);

}  // namespace
}  // namespace veltrano::test
