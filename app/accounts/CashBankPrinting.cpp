/*
 * Gathers a voucher's rows into cheques, tests whether a document number can be printed, and fills
 * report requests for vouchers, journals, notes and covering letters. The four report steps share
 * one order: Prepare resets the request and sets file, tables, connection and destination, then
 * the step adds its filter, formulas and title, and calls SetDefaultPrinter last. Nothing is run
 * here; the filled request goes back to the caller. Each filter pairs the number with the open
 * year.
 */
#include "app/accounts/CashBankPrinting.h"

#include <optional>
#include <utility>

#include "app/accounts/AccountReports.h"
#include "app/accounts/VoucherGrid.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

// One pass with at most one cheque open. Rows of Dr 500 and Cr 20.50 under number 101, then a row
// without a number, then Dr 30 under 101 give two cheques, 479.50 and 30.00, because the blank row
// closes the first.
std::vector<ChequeLine> GroupCheques(const VoucherGrid& grid) {
    std::vector<ChequeLine> cheques;
    std::optional<ChequeLine> current;
    // Stores the open cheque, if there is one, and leaves none open, so a second call in a row
    // adds nothing.
    auto close = [&] {
        if (current) cheques.push_back(*current);
        current.reset();
    };
    for (int r = 1; r <= grid.LastVoucherRow(); ++r) {
        const std::string number(TrimBlanks(grid.Text(vcol::kInstrumentNo, r)));
        double amount = RoundPaiseHalfAway(VoucherGrid::CellNumber(grid.Text(vcol::kAmount, r)));
        if (grid.Text(vcol::kCrDr, r) == "Cr") amount = -amount;
        // An open cheque never has an empty number, so a blank row cannot match here and goes on
        // to close it. Only the amount grows; date, party and narration stay those of the first
        // row.
        if (current && number == current->number) {
            current->amount += amount;
            continue;
        }
        close();
        if (number.empty()) continue;
        current = ChequeLine{number, grid.Text(vcol::kChqDate, r), grid.Text(vcol::kName, r),
                             grid.Text(vcol::kNarration, r), amount};
    }
    // The last cheque has no later row to close it and would be lost without this call.
    close();
    // The row amounts were rounded one by one, but a sum of binary fractions can still drift off
    // the paisa.
    for (ChequeLine& c : cheques) c.amount = RoundPaiseHalfAway(c.amount);
    return cheques;
}

bool CheckPrintable(std::string_view voucherNo) {
    if (!TrimBlanks(voucherNo).empty()) return true;
    ShowMessage("Please select a valid document to print", Icon::Information);
    return false;
}

bool CheckChequeVoucher(std::string_view voucherNo) {
    const std::string_view number = TrimBlanks(voucherNo);
    if (number.empty()) {
        ShowMessage("Please select a valid document to Print Cheque", Icon::Information);
        return false;
    }
    // The blank test above guarantees a first character. Trimming and upper-casing mean that "
    // b12" passes as a bank number.
    if (AsciiUpper(number.front()) != 'B') {
        ShowMessage("Please select a valid Bank document to Print Cheque", Icon::Information);
        return false;
    }
    return true;
}

namespace {

// Reset comes before every setting, so that nothing set here is undone by it. Without an open
// company database only the connection step is left out; the rest of the request is still filled.
void Prepare(const ZRGBL& g, ReportRequest& report, const char* file, int tables, bool preview) {
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(file);
    BindReportControl(g, tables, report);
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetWindowMaximized(true);
}

// A voucher print: formulas CompanyName and Address as literals.
void PrepareWithCompany(const ZRGBL& g, ReportRequest& report, const char* file, int tables, bool preview,
                        std::string_view companyName, std::string_view companyAddress) {
    Prepare(g, report, file, tables, preview);
    report.SetFormula(0, FormulaAssignment("CompanyName", Value(companyName)));
    report.SetFormula(1, FormulaAssignment("Address", Value(companyAddress)));
}

}  // namespace

void PrepareVoucherPrint(const ZRGBL& g, ReportRequest& report, std::string_view voucherNo,
                         std::string_view companyName, std::string_view companyAddress, bool preview) {
    PrepareWithCompany(g, report, "cashbankvoucher.rpt", 4, preview, companyName, companyAddress);
    report.SetWindowTitle("Cash Bank Voucher No. : " + std::string(voucherNo));
    report.SetSelectionFormula("{CashHeader.VoucherNo} = " + FormulaString(voucherNo) +
                               " and {CashHeader.Year} = " + FormulaNumber(g.gYearCode));
    SetDefaultPrinter(report);
}

void PrepareJournalPrint(const ZRGBL& g, ReportRequest& report, std::string_view voucherNo,
                         std::string_view companyName, std::string_view companyAddress, bool preview) {
    PrepareWithCompany(g, report, "JournalVoucher.rpt", 3, preview, companyName, companyAddress);
    report.SetWindowTitle("Journal Voucher No. : " + std::string(voucherNo));
    report.SetSelectionFormula("{JournalHeader.voucherno} = " + FormulaString(voucherNo) +
                               " AND {JournalHeader.year} = " + FormulaNumber(g.gYearCode));
    SetDefaultPrinter(report);
}

NoteCompany ReadNoteCompany(Connection& db) {
    NoteCompany c;
    Recordset par = db.Query("SELECT * FROM \"Par\"");
    // An empty table gives a NoteCompany with every field empty, without even the telephone
    // labels. When the row exists, null columns read as empty text, so missing telephone and fax
    // numbers still print "Tel:  Fax: ".
    if (par.Eof()) return c;
    auto text = [&](const char* column) { return par[column].TextOr(""); };
    c.salesTaxReg = text("SalesTaxReg");
    c.centralTaxReg = text("CSalesTaxreg");
    c.authorisationNo = text("SalesTaxAuthNo");
    c.name = text("name");
    c.address = text("address1") + " " + text("address2");
    c.telephone = "Tel: " + text("telephone") + " Fax: " + text("Fax");
    return c;
}

void PrepareNotePrint(const ZRGBL& g, ReportRequest& report, std::string_view title, std::string_view voucherNo,
                      const NoteCompany& company, bool preview) {
    Prepare(g, report, "crdrprn.rpt", 4, preview);
    // The first two conditions tie each detail row to its header by number and year; the last two
    // pick the one note.
    report.SetSelectionFormula("{CrDrNoteHdr.VoucherNo} = {CrDrNoteDtl.VoucherNo} and {CrDrNoteHdr.Year}= "
                               "{CrDrNoteDtl.Year} AND {CrDrNoteHdr.VoucherNo} = " +
                               FormulaString(voucherNo) + " And {CrDrNoteHdr.Year} = " + FormulaNumber(g.gYearCode));
    const std::pair<const char*, std::string> formulas[] = {
        {"MSTRCNo", company.salesTaxReg},  {"CSTRCNo", company.centralTaxReg},
        {"MSTAuthNo", company.authorisationNo}, {"For", "For " + company.name},
        {"Address", company.address},      {"Telephone", company.telephone},
        {"Header", g.gCompanyNameSpaced},
    };
    // The position in the list is the formula index, so the bound of 7 must change together with
    // the list.
    for (int i = 0; i < 7; ++i) report.SetFormula(i, FormulaAssignment(formulas[i].first, Value(formulas[i].second)));
    report.SetWindowTitle(std::string(title) + " No. " + std::string(voucherNo));
    SetDefaultPrinter(report);
}

void PrepareCoveringLetter(const ZRGBL& g, ReportRequest& report, std::string_view voucherNo, bool preview) {
    Prepare(g, report, "bankrcp.rpt", 7, preview);
    const std::string number = FormulaString(voucherNo);
    const std::string year = FormulaNumber(g.gYearCode);
    // Carried-forward vouchers of the year before share numbers with this year's.
    report.SetSelectionFormula("{CashHeader.VoucherNo} = " + number + " and {Cashdetail.VoucherNo} = " + number +
                               " and {CashHeader.Year} = " + year + " and {CashDetail.Year} = " + year);
    report.SetFormula(0, FormulaAssignment("header", Value(g.gCompanyName)));
    report.SetWindowTitle("Letter to Party; Voucher No. " + std::string(voucherNo));
    SetDefaultPrinter(report);
}

}  // namespace veltrano
