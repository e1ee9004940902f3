// The accounts and statutory reports of the report criteria screen, one
// source per family: the cash and bank books (CashBankBooks.cpp: 103, 138,
// 236), the journal book and pay-in slip (JournalPayIn.cpp: 104, 125), the
// book debt statement and balance sheet (BookDebtBalanceSheet.cpp: 133,
// 109), the loans (Loans.cpp: 118, 119, 238) and the bills receivable with
// their ageing (BillsReceivable.cpp: 127, 267, 268, 269, 270, 274) and the
// credit and debit note registers (NoteRegisters.cpp: 113, 250 to 253) and
// the sundry parties over an amount (SundryOverAmount.cpp: 136, 137), the
// payment reminders (PaymentReminder.cpp: 123), the on-account entries
// (OnAccountEntries.cpp: 229, 230), the bills payable (BillsPayable.cpp:
// 126, 271 to 273), the tax summaries (TaxSummaries.cpp: 226, 227, 233), the
// VAT reports (VatReports.cpp: 237, 285, 286), TDS and service tax
// (TdsServiceTax.cpp: 120, 122, 234, 235) and the excise register and
// returns (ExciseRegister.cpp: 205, 287; ExciseReturns.cpp: 206, 207, 210). Each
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
void RegisterPaymentReminder(ReportSteps& steps);
void RegisterOnAccountEntries(ReportSteps& steps);
void RegisterBillsPayable(ReportSteps& steps);
void RegisterTaxSummaries(ReportSteps& steps);
void RegisterVatReports(ReportSteps& steps);
void RegisterTdsAndServiceTax(ReportSteps& steps);
void RegisterExciseRegister(ReportSteps& steps);
void RegisterExciseReturns(ReportSteps& steps);

// --- set-ups several families share ---
// Only the From/To range of the date frame (122, 210): the whole year and
// the one-day option are off for this report only.
void FromToOnly(ReportCriteria& c);
// The month frame on the whole year, the For and To months on last month.
void ChooseLastMonth(ReportCriteria& c);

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
// 126, 271, 272, 273 from the same block.
BillsSelection BillsPayableSelection(const ReportCriteria& c, int reportNo);

// 123: open bills above the amount (read as Val reads it), due (or dated,
// `invoiceDateBasis`) by the file's UptoDate, of the accounts mapped to
// `account` or of all.
std::string PaymentReminderSelection(std::string_view account, bool invoiceDateBasis, std::string_view amountText);
// 226 (sales) and 227 (purchases): the period, for one account or all.
std::string TaxSummarySelection(int reportNo, std::string_view account, std::string_view from, std::string_view to);
// 285 (sales) and 286 (purchases): account code and party code may be empty.
std::string VatFormSelection(int reportNo, std::string_view account, std::string_view party, std::string_view from,
                             std::string_view to);
// 205: the godown named as the kind's files name it, and for one heading its
// item classes (`classes` "-1" when it has none; empty for all headings).
std::string RG23DRegisterSelection(bool serverKind, std::string_view godown, std::string_view classes);
// 287: one row of each entry in by `upto`, the one its balance that day is
// read from (an entry drawn on only later is on hand in full).
std::string PendingExciseStockSelection(std::string_view upto, std::string_view item);
// 206: one inward document, else the class of a class list entry and the
// classes below it, else everything (empty).
std::string GatepassSelection(std::string_view inwardNo, std::string_view classEntry);

}  // namespace veltrano
