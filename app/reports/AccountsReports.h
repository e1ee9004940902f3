// The accounts and statutory reports of the report criteria screen, one
// source per family: the cash and bank books (CashBankBooks.cpp: 103, 138,
// 236), the journal book and pay-in slip (JournalPayIn.cpp: 104, 125), the
// book debt statement and balance sheet (BookDebtBalanceSheet.cpp: 133,
// 109), the loans (Loans.cpp: 118, 119, 238) and the bills receivable with
// their ageing (BillsReceivable.cpp: 127, 267, 268, 269, 270, 274) and the
// credit and debit note registers (NoteRegisters.cpp: 113, 250 to 253) and
// the sundry parties over an amount (SundryOverAmount.cpp: 136, 137). Each
// family keeps its reports in one table (number, caption, file, formulas,
// selection pieces) and builds every run through AccountsFrame.h.
//
// The selection builders are public so tests check the formula text without
// a window; the steps themselves read only the criteria (ReportCriteria).
// Read next: AccountsFrame.h, ReportSteps.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class ReportSteps;
class ReportCriteria;

// Registers every family of this file (called by ReportSteps::Program).
void RegisterAccountsReports(ReportSteps& steps);

void RegisterCashBankBooks(ReportSteps& steps);
void RegisterJournalAndPayIn(ReportSteps& steps);
void RegisterBookDebtAndBalanceSheet(ReportSteps& steps);
void RegisterLoans(ReportSteps& steps);
void RegisterBillsReceivable(ReportSteps& steps);
void RegisterNoteRegisters(ReportSteps& steps);
void RegisterSundryOverAmount(ReportSteps& steps);

// The numbers the families above register.
const std::vector<int>& AccountsReportNumbers();

// --- selection formulas ---
// 103, 138, 236: the chosen account's postings of the period, paired with
// their voucher's other accounts; `from`/`to` as "YYYY,MM,DD".
std::string CashBookSelection(int reportNo, bool serverKind, std::string_view account, std::string_view from,
                              std::string_view to);
// 125: the credit lines with an instrument of the bank's vouchers of the day
// under one clearing number (the number the list text starts with, else 0).
// The credit flag is written True on both engines.
std::string PayInSlipSelection(std::string_view account, std::string_view from,
                               std::string_view to, std::string_view clearingText);

// 113, 250 to 253: the notes of the period, of the register's kind.
std::string NoteRegisterSelection(int reportNo, std::string_view from, std::string_view to);

// 136 (sales) and 137 (purchases): the sundry parties' documents of the
// period, of the sales-tax type (list index 0 to 3) and, for 136, the head.
std::string SundryOverAmountSelection(int reportNo, int taxType, const std::string& taxCode, std::string_view from,
                                      std::string_view to);

// The bills-receivable selection and criteria text of a report (127, 267,
// 268, 269, 270, 274) from the screen's block. `currentYearOnly` is the
// answer to the "Bills Older Than" question.
struct BillsSelection {
    std::string title, selection, criteria;
};
BillsSelection BillsReceivableSelection(const ReportCriteria& c, int reportNo, bool currentYearOnly);

}  // namespace veltrano
