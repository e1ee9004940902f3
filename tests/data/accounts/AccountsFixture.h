// Small builders for the account and journal writers' tests: objects filled
// with distinct values in every property, so that a round trip shows each
// column, and one-line summaries of the rows the readers give back, so that
// a whole table's contents compare in one assertion.
// Read next: tests/data/core/DaFixture.h (the engines and databases).
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/accounts/daAccount.h"
#include "data/accounts/daCategory.h"
#include "data/accounts/daJournalDetail.h"
#include "data/accounts/daJournalHeader.h"
#include "data/accounts/daTransaction.h"
#include "data/accounts/daVouchers.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

// Builds a ledger posting without writing it. The holder may be null: it is only handed to
// Initial, and the failure tests rely on the error coming later, from the write.
inline daTransaction MakePosting(std::shared_ptr<daCommon> holder, const char* voucher, int year, const char* type,
                                 int entry) {
    daTransaction t;
    t.Initial(std::move(holder));
    t.voucherno = voucher;
    t.Year = year;
    t.TransactionType = type;
    t.EntryNo = entry;
    // Both entry numbers get the same value, so a test that must tell the two columns apart has to
    // change one afterwards.
    t.Detailentryno = entry;
    t.TransactionDate = "15/04/2007";
    t.AccountNo = "CK1";
    // Amount and side follow from the entry number: entry 1 gives 100.25 with crdr true, entry 2
    // gives 200.5 with crdr false. Several postings of one voucher therefore differ in more than
    // their key.
    t.amount = 100.25 * entry;
    t.crdr = entry % 2 == 1;
    return t;
}

// Only the account code varies between calls, and AccountMap repeats it. Two accounts made with
// different codes agree in all the other values set here.
inline daAccount MakeAccount(std::shared_ptr<daCommon> holder, const char* code) {
    daAccount a;
    a.Initial(std::move(holder));
    a.Categorycode = "CA";
    a.Subcategorycode = "CS";
    a.accountcode = code;
    a.Accounttitle = "Cash in hand";
    a.Openingbal = 1500.25;
    a.Obcrdr = true;
    a.Turnovercr = 10.5;
    a.Turnoverdr = 20.75;
    // The balances do not add up: 1500.25 with turnovers of 10.5 and 20.75 gives 1490 or 1510.5,
    // never 1490.5. A closing balance computed from the others, instead of stored as given, would
    // show.
    a.Closingbal = -1490.5;
    // The one false flag among the true ones, so mixing it up with another flag's column changes
    // the summary.
    a.Cbcrdr = false;
    a.Closed = true;
    a.Description = "Petty cash";
    a.Depreciation = 2.5;
    a.Interest = 12;
    a.InterestCrDr = true;
    a.TDS = 1.5;
    a.TDSCrDr = true;
    a.AccountMap = code;
    a.MachineNo = "PC-7";
    a.TBOBCrDr = true;
    a.TBOpeningBal = 99.5;
    a.TrialBalance = true;
    a.InterestRate = 18.5;
    a.NoTDS = true;
    a.CreditLimit = 50000;
    a.CreditDays = 45;
    a.CreditLock = true;
    a.CreditLockLevel = 80.5;
    return a;
}

// The two related codes are not set here, although the category's Summary prints them, so they
// show whatever a new object holds.
inline daCategory MakeCategory(std::shared_ptr<daCommon> holder, const char* category, const char* subCategory) {
    daCategory c;
    c.Initial(std::move(holder));
    c.Categorycode = category;
    c.CategoryName = "Current assets";
    c.Subcategorycode = subCategory;
    c.SubCategoryName = "Cash";
    c.crdr = -1;
    c.Consolidated = true;
    c.LastAccountNo = 0;
    c.AccountType = 7;
    c.OneMany = true;
    c.CategoryOrder = "03";
    c.SubCategoryOrder = "01";
    c.Schedule = "S1";
    return c;
}

// Voucher and year together address the row: the failure tests ask for the same voucher in year
// 709 to get a header that is not stored.
inline daJournalHeader MakeHeader(std::shared_ptr<daCommon> holder, const char* voucher, int year) {
    daJournalHeader h;
    h.Initial(std::move(holder));
    h.voucherno = voucher;
    h.Year = year;
    h.voucherdate = "15/04/2007";
    h.Narration = "Opening entries";
    h.TrnType = "N";
    return h;
}

inline daJournalDetail MakeLine(std::shared_ptr<daCommon> holder, const char* voucher, int year, int entry) {
    daJournalDetail d;
    d.Initial(std::move(holder));
    d.voucherno = voucher;
    d.Year = year;
    d.EntryNo = entry;
    d.voucherdate = "15/04/2007";
    d.AccountNo = "CK1";
    d.Narration = "Line";
    // Entry 1 gives 250.5 with crdr true, entry 2 gives 501 with crdr false.
    d.amount = 250.5 * entry;
    d.crdr = entry % 2 == 1;
    d.TrnType = "T";
    d.PVoucherNo = "S0001";
    // Fixed, and independent of the year argument: a line made for 709 still refers to a voucher
    // of 708.
    d.PVYear = 708;
    d.PVAmount = 1000.5;
    d.TDSPercent = 2;
    d.TDSChallan = "CH-1";
    d.TDSBankBranch = "SBI Fort";
    // The three rates differ, so swapped columns show, and each is a power of two, which a binary
    // floating-point column holds exactly.
    d.TDSSCPercent = 0.5;
    d.TDSEDCessPercent = 0.25;
    d.TDSSHEDCessPercent = 0.125;
    return d;
}

// Texts are bracketed so that blanks show.
inline std::string Summary(const daTransaction& t) {
    // The stream keeps its default format: true prints as 1, and a double gets six significant
    // digits. 1500.25 prints in full, but 12345.67 would print as 12345.7, so test amounts should
    // stay within six digits.
    std::ostringstream out;
    out << t.voucherno << '|' << t.Year << '|' << t.TransactionType << '|' << t.EntryNo << '|' << t.Detailentryno
        << '|' << t.TransactionDate << '|' << t.AccountNo << '|' << t.amount << '|' << t.crdr << '|'
        << t.Cummulativesum << "|[" << t.TrnSubType << ']';
    return out.str();
}

inline std::string Summary(const daAccount& a) {
    std::ostringstream out;
    // The fields come in the order in which MakeAccount sets them, which helps to find the column
    // behind a difference.
    out << a.Categorycode << '|' << a.Subcategorycode << '|' << a.accountcode << '|' << a.Accounttitle << '|'
        << a.Openingbal << '|' << a.Obcrdr << '|' << a.Turnovercr << '|' << a.Turnoverdr << '|' << a.Closingbal << '|'
        << a.Cbcrdr << '|' << a.Closed << "|[" << a.Description << "]|" << a.Depreciation << '|' << a.Interest << '|'
        << a.InterestCrDr << '|' << a.TDS << '|' << a.TDSCrDr << "|[" << a.AccountMap << "]|[" << a.MachineNo << "]|"
        << a.TBOBCrDr << '|' << a.TBOpeningBal << '|' << a.TrialBalance << '|' << a.InterestRate << '|' << a.NoTDS
        << '|' << a.CreditLimit << '|' << a.CreditDays << '|' << a.CreditLock << '|' << a.CreditLockLevel;
    return out.str();
}

inline std::string Summary(const daCategory& c) {
    std::ostringstream out;
    // The brackets tell an empty related code, [], from one stored as a blank, [ ].
    out << c.Categorycode << '|' << c.CategoryName << '|' << c.Subcategorycode << '|' << c.SubCategoryName << "|["
        << c.RelatedCategoryCode << "]|[" << c.RelatedSubCategoryCode << "]|" << c.crdr << '|' << c.Consolidated << '|'
        << c.LastAccountNo << '|' << c.AccountType << '|' << c.OneMany << '|' << c.CategoryOrder << '|'
        << c.SubCategoryOrder << "|[" << c.Schedule << ']';
    return out.str();
}

inline std::string Summary(const daJournalHeader& h) {
    std::ostringstream out;
    out << h.voucherno << '|' << h.Year << '|' << h.voucherdate << "|[" << h.Narration << "]|" << h.TrnType;
    return out.str();
}

inline std::string Summary(const daJournalDetail& d) {
    std::ostringstream out;
    // Expected texts in tests depend on this order and on the separators, so a new field changes
    // every line summary compared with a literal.
    out << d.voucherno << '|' << d.Year << '|' << d.EntryNo << '|' << d.voucherdate << '|' << d.AccountNo << "|["
        << d.Narration << "]|" << d.amount << '|' << d.crdr << '|' << d.TrnType << "|[" << d.PVoucherNo << "]|"
        << d.PVYear << '|' << d.PVAmount << '|' << d.TDSPercent << "|[" << d.TDSChallan << "]|[" << d.TDSBankBranch
        << "]|" << d.TDSSCPercent << '|' << d.TDSEDCessPercent << '|' << d.TDSSHEDCessPercent;
    return out.str();
}

// The summaries of a reader's collection, in its order.
template <typename Collection>
std::vector<std::string> Summaries(const Collection& rows) {
    std::vector<std::string> out;
    // The row's type selects the Summary overload. An overload for a further type in another
    // namespace must be declared above this template, or the call will not find it. An empty
    // collection gives an empty vector.
    for (const auto& row : rows) out.push_back(Summary(row));
    return out;
}

}  // namespace veltrano::test
