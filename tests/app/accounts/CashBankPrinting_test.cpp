// The voucher print and the covering letter: each runs to PDF through the
// report engine for a stored voucher, with its values reaching the formulas
// as literals, and the letter keeps to the open year's voucher of the number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/CashBankRules.h"
#include "app/accounts/JournalRules.h"
#include "app/accounts/NoteRules.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

// Adds the PDF run to the voucher fixture. The tests store a voucher through its rules, prepare a
// request for it, check the title, formulas and selection, and then run the report to look at the
// bands it laid out. The selection is therefore checked twice, as text and by the number of rows
// it lets through.
class CashBankPrintingTest : public VoucherTest {
protected:
    // Runs `report` into a PDF file; true when a PDF came out.
    static bool RunToPdf(ReportRequest& report) {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test for the signature that opens a PDF file.
        return ReportPdfBytes(report, "voucher").rfind("%PDF", 0) == 0;
    }
};

// The same number is stored in two years, 708 and 607, so a selection by number alone would bring
// in the older voucher's row as well.
TEST_P(CashBankPrintingTest, TheVoucherAndItsLetterRunForTheOpenYearsVoucher) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    // The apostrophe checks the quoting: inside a formula's single-quoted literal it must be
    // doubled, or the literal would end after the O.
    g.gCompanyName = "O'Neil & Sons";
    CashBankRules r(g, kPayment);
    r.mode = FormMode::New;
    r.header.account = "BK1";
    ASSERT_TRUE(r.AccountLeft());
    r.header.date = Date::FromParts(2007, 4, 10);
    r.header.amount = "1500.00";
    // The rows must add up to the header, 500.00 + 1000.00 = 1500.00, or the save would be
    // refused. The second row leaves out kind, bill and cheque number.
    FillGrid(r.Grid(), {{"P1", "500.00", "Dr", "P", "PB1", "100200"}, {"EX1", "1000.00", "Dr"}}, "Dr");
    ASSERT_TRUE(r.Ok());
    // A carried-forward voucher of the year before with the same number.
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B4/001"}, {"Year", 607}, {"AccountCode", "BK1"}});
    // This row would give a third letter if the selection did not hold the detail table to the
    // open year too.
    Insert(*Company(), "CashDetail", {{"VoucherNo", "B4/001"}, {"Year", 607}, {"EntryNo", 1}, {"AccountNo", "P2"}});

    ReportRequest voucher;
    // The last argument chooses the destination: false goes to the printer, true to a window, as
    // the letter below shows.
    PrepareVoucherPrint(g, voucher, "B4/001", "O'Neil & Sons", "1 Main Road", false);
    EXPECT_EQ(voucher.WindowTitle(), "Cash Bank Voucher No. : B4/001");
    EXPECT_EQ(voucher.Formulas().at(0), "CompanyName='O''Neil & Sons'");
    EXPECT_EQ(voucher.Formulas().at(1), "Address='1 Main Road'");
    EXPECT_EQ(voucher.SelectionFormula(), "{CashHeader.VoucherNo} = 'B4/001' and {CashHeader.Year} = 708");
    EXPECT_EQ(voucher.Destination(), ReportDestination::Printer);
    // The document's pages are looked at after this, since the run is what lays them out.
    EXPECT_TRUE(RunToPdf(voucher));
    EXPECT_FALSE(voucher.Document().pages.empty());

    ReportRequest letter;
    PrepareCoveringLetter(g, letter, "B4/001", true);
    EXPECT_EQ(letter.WindowTitle(), "Letter to Party; Voucher No. B4/001");
    // The letter takes its company name from the session, while the voucher print was handed it as
    // an argument.
    EXPECT_EQ(letter.Formulas().at(0), "header='O''Neil & Sons'");
    // Number and year are each tested on both tables. With the year on the header alone, the
    // detail row of 607 could still join in.
    EXPECT_EQ(letter.SelectionFormula(),
              "{CashHeader.VoucherNo} = 'B4/001' and {Cashdetail.VoucherNo} = 'B4/001' and {CashHeader.Year} = 708"
              " and {CashDetail.Year} = 708");
    EXPECT_EQ(letter.Destination(), ReportDestination::Window);
    EXPECT_TRUE(RunToPdf(letter));
    // One letter a row: the year before's row has none.
    const auto& bands = letter.Document().bands;
    // Two group headers stand for the rows of P1 and EX1; the 607 row for P2 would make it three.
    EXPECT_EQ(std::count_if(bands.begin(), bands.end(),
                            [](const ReportBand& b) { return b.kind == SectionKind::GroupHeader; }),
              2);

    // A number of blanks counts as no number at all.
    EXPECT_FALSE(CheckPrintable(" "));
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
    // The number is matched without regard to blanks around it or to case. C4/001 is refused next
    // because it belongs to the cash series, and a cheque needs a bank voucher.
    EXPECT_TRUE(CheckChequeVoucher(" b4/001"));
    EXPECT_FALSE(CheckChequeVoucher("C4/001"));
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid Bank document to Print Cheque");
}

// The journal print filters on its header by number and year, and its two detail bands match the
// two rows saved here.
TEST_P(CashBankPrintingTest, AJournalVoucherPrintsItsRowsForTheOpenYear) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    JournalRules j(g);
    j.mode = FormMode::New;
    j.header.date = Date::FromParts(2007, 4, 10);
    // One debit and one credit of 75.00, so the voucher balances and can be saved.
    for (const auto& [account, side] : {std::pair{"EX1", "Dr"}, std::pair{"P2", "Cr"}}) {
        const int r = j.AppendRow();
        j.Write(jcol::kAccount, r, account);
        j.Write(jcol::kKind, r, "N");
        j.Write(jcol::kAmount, r, "75.00");
        j.Write(jcol::kCrDr, r, side);
    }
    ASSERT_TRUE(j.Ok());

    ReportRequest report;
    // The two blanks inside the address must reach the formula as they are, not squeezed into one.
    PrepareJournalPrint(g, report, "J4/001", "O'Neil & Sons", "1 Main Road  Pune", true);
    EXPECT_EQ(report.WindowTitle(), "Journal Voucher No. : J4/001");
    EXPECT_EQ(report.Formulas().at(0), "CompanyName='O''Neil & Sons'");
    EXPECT_EQ(report.Formulas().at(1), "Address='1 Main Road  Pune'");
    EXPECT_EQ(report.SelectionFormula(), "{JournalHeader.voucherno} = 'J4/001' AND {JournalHeader.year} = 708");
    EXPECT_EQ(report.Destination(), ReportDestination::Window);
    EXPECT_TRUE(RunToPdf(report));
    const auto& bands = report.Document().bands;
    EXPECT_EQ(std::count_if(bands.begin(), bands.end(),
                            [](const ReportBand& b) { return b.kind == SectionKind::Details; }),
              2);
}

// The quote must be doubled in the selection formula, and the second note is there to show that
// the selection still picks a single note.
TEST_P(CashBankPrintingTest, ANoteWithAQuoteInItsNumberPrintsItselfAlone) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "O ' N E I L";
    // The NULL columns must come out as empty text within their labels: the address keeps the
    // blank that would part it from a second line, giving '1 Main Road ', and the telephone line
    // becomes 'Tel:  Fax: '.
    Exec(*Company(), "UPDATE \"Par\" SET \"name\" = 'O''Neil & Sons', \"address1\" = '1 Main Road', \"address2\" = NULL,"
                     " \"telephone\" = NULL, \"Fax\" = NULL, \"SalesTaxReg\" = 'MST/1'");
    for (const char* number : {"CR/0'1/07-08", "CR/0001/07-08"}) {
        NoteRules note(g, NoteKind{true, false});
        note.mode = FormMode::New;
        note.header.voucherNo = number;
        note.header.date = Date::FromParts(2007, 4, 10);
        note.header.party = "P2";
        note.header.against = "EX1";
        // Both notes get two rows, so a print that took in both would show four detail bands
        // instead of two.
        for (const char* amount : {"40.00", "60.00"}) {
            const int r = note.AppendRow();
            note.Write(ncol::kType, r, "N");
            note.Write(ncol::kAmount, r, amount);
        }
        // The rows were written cell by cell, so the totals are worked out here before the save.
        note.CalculateTotals(true);
        prompt.QueueAnswer(Answer::No);  // keep the number typed
        ASSERT_TRUE(note.Ok()) << prompt.LastMessage();
    }

    // Read after the update above, so it carries the values just stored.
    const NoteCompany company = ReadNoteCompany(Db());
    ReportRequest report;
    PrepareNotePrint(g, report, "Credit Note", "CR/0'1/07-08", company, true);
    EXPECT_EQ(report.WindowTitle(), "Credit Note No. CR/0'1/07-08");
    EXPECT_EQ(report.SelectionFormula(),
              "{CrDrNoteHdr.VoucherNo} = {CrDrNoteDtl.VoucherNo} and {CrDrNoteHdr.Year}= {CrDrNoteDtl.Year} AND "
              "{CrDrNoteHdr.VoucherNo} = 'CR/0''1/07-08' And {CrDrNoteHdr.Year} = 708");
    std::vector<std::string> formulas;
    // The formulas come as index and text. Collecting the texts in order lets one comparison catch
    // a missing, extra or misplaced formula.
    for (const auto& [index, text] : report.Formulas()) formulas.push_back(text);
    EXPECT_EQ(formulas,
              (std::vector<std::string>{"MSTRCNo='MST/1'", "CSTRCNo=''", "MSTAuthNo=''", "For='For O''Neil & Sons'",
                                        "Address='1 Main Road '", "Telephone='Tel:  Fax: '",
                                        "Header='O '' N E I L'"}));
    EXPECT_EQ(report.Destination(), ReportDestination::Window);
    EXPECT_TRUE(RunToPdf(report));
    const auto& bands = report.Document().bands;
    EXPECT_EQ(std::count_if(bands.begin(), bands.end(),
                            [](const ReportBand& b) { return b.kind == SectionKind::Details; }),
              2);
}

// Runs the suite on both engines; TEST_P by itself only registers the bodies.
DA_ON_BOTH_ENGINES(CashBankPrintingTest);

}  // namespace
}  // namespace veltrano::test
