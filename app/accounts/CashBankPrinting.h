// Printing a cash or bank voucher: the voucher itself ("cashbankvoucher.rpt",
// the voucher of the open year; a journal voucher likewise through
// "JournalVoucher.rpt", a credit or debit note through "crdrprn.rpt"), the covering letter to the party
// ("bankrcp.rpt", the header and rows of that number in the open year), and
// the cheques a bank payment pays, gathered from its rows for the cheque
// printing screen. The report steps fill a request; the caller runs it.
// Values reach the formulas only through the report literal helper.
// Read next: CashBankRules.h, platform/report/ReportRequest.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;
class ReportRequest;
class VoucherGrid;
class ZRGBL;

// One cheque: the number, date, party and narration of the row that starts
// it, and the sum of its rows (debits positive, credits negative).
struct ChequeLine {
    std::string number;
    std::string date;
    std::string party;
    std::string narration;
    double amount = 0;
};

// The cheques of the voucher rows: rows that follow one another with the
// same trimmed cheque number make one cheque; a row without a number ends
// the cheque before it and belongs to none. A number that comes back after
// another makes a cheque of its own.
std::vector<ChequeLine> GroupCheques(const VoucherGrid& grid);

// False after "Please select a valid document to print" for a blank number.
bool CheckPrintable(std::string_view voucherNo);
// False after "Please select a valid document to Print Cheque" (blank) or
// "Please select a valid Bank document to Print Cheque" (not a "B" number).
bool CheckChequeVoucher(std::string_view voucherNo);

// The voucher: title "Cash Bank Voucher No. : " + number, formulas
// CompanyName and Address, 4 tables bound, the voucher of the open year,
// the window (preview) or the printer, maximised, the default printer.
void PrepareVoucherPrint(const ZRGBL& g, ReportRequest& report, std::string_view voucherNo,
                         std::string_view companyName, std::string_view companyAddress, bool preview);
// The journal voucher: title "Journal Voucher No. : " + number, formulas
// CompanyName and Address, 3 tables bound, the voucher of the open year,
// the window (preview) or the printer, maximised, the default printer.
void PrepareJournalPrint(const ZRGBL& g, ReportRequest& report, std::string_view voucherNo,
                         std::string_view companyName, std::string_view companyAddress, bool preview);
// The company particulars a note prints, read once when its screen loads.
struct NoteCompany {
    std::string salesTaxReg;      // state sales-tax registration
    std::string centralTaxReg;    // central sales-tax registration
    std::string authorisationNo;  // sales-tax authorisation number
    std::string name;
    std::string address;    // the two lines joined by a blank
    std::string telephone;  // "Tel: " telephone " Fax: " fax
};
NoteCompany ReadNoteCompany(Connection& db);
// A credit or debit note: title `title` + " No. " + number, the seven
// company formulas, 4 tables bound, the note and its rows in the open year,
// the window (preview) or the printer, maximised, the default printer.
void PrepareNotePrint(const ZRGBL& g, ReportRequest& report, std::string_view title, std::string_view voucherNo,
                      const NoteCompany& company, bool preview);
// The covering letter: title "Letter to Party; Voucher No. " + number,
// formula header (the company name), 7 tables bound, the header and rows of
// the number in the open year (carried-forward bank vouchers of the year
// before share numbers).
void PrepareCoveringLetter(const ZRGBL& g, ReportRequest& report, std::string_view voucherNo, bool preview);

}  // namespace veltrano
