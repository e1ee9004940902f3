#include "business/accounts/boJournalHeader.h"

#include <limits>

#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/LedgerPosting.h"
#include "data/accounts/PostingBalance.h"
#include "data/accounts/StoredDate.h"
#include "data/accounts/daJournalDetail.h"
#include "data/accounts/daJournalHeader.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daWriter.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

constexpr const char* kJournalType = "J";

}  // namespace

std::string boJournalHeader::GetNewVoucherNo() {
    return WithLocation("Data Acces:boJournalHeader. Function: GetNewVoucherNo .", [&] {
        Connection& db = OpenConnectionOf(Holder().get());
        return ledger::GetNewVoucherNo(db, year, VoucherDateOf(VoucherDate), kJournalType, false);
    });
}

void boJournalHeader::WriteVoucher(bool inserting) {
    const auto& holder = Holder();
    const std::string date = FormatDate(VoucherDateOf(VoucherDate), kDatePattern);
    daJournalHeader header;
    header.Initial(holder);
    header.voucherno = VoucherNo;
    header.Year = year;
    header.voucherdate = date;
    header.Narration = Narration;
    header.TrnType = TrnType;
    WriteJournalHeaderRow(holder.get(), header, inserting);
    // Lines and postings carry the voucher's own number, year and date, and
    // postings its type, so they can never name another voucher than the
    // header they belong to, and its edit or delete takes out all of them.
    for (const auto& line : *JournalDetails()) {
        line->VoucherNo = VoucherNo;
        line->year = year;
        line->VoucherDate = date;
        line->Initial(holder);
        RequireChild(line->Add());
    }
    for (const auto& posting : *Transactions()) {
        posting->VoucherNo = VoucherNo;
        posting->year = year;
        posting->TransactionType = kJournalType;
        posting->TransactionDate = date;
        posting->Initial(holder);
        RequireChild(posting->Add());
    }
}

namespace {

// The checks that come before anything moves: a date, and postings that
// balance at paise as they will be posted.
template <typename Postings>
void CheckVoucher(std::string_view voucherDate, Postings& postings) {
    VoucherDateOf(voucherDate);
    std::int64_t debits = 0, credits = 0;  // paise
    for (const auto& posting : postings) (posting->CrDr ? credits : debits) += ToPaise(posting->Amount);
    // Refused in the journal screen's words, whoever saves the voucher.
    try {
        ledger::RequireBalanced(debits, credits);
    } catch (const Error& e) {
        throw Error(e.Number(), e.Source(), kJournalTotalsDiffer);
    }
}

// Steps the stored header's counter from `shown`; raises when the voucher is
// gone (kJournalNotPresent, as the screen refuses it) or was saved meanwhile.
void RequireCounter(Connection& db, std::string_view voucherNo, std::int32_t year, std::int64_t shown) {
    if (!StepChangeCount(db, daJournalHeader::kTable, {{"VoucherNo", Value(voucherNo)}, {"Year", Value(year)}}, shown))
        throw Error(kErrNoCurrentRow, kBusinessSource, kJournalNotPresent);
}

// Every line and posting stored under the voucher, the postings' accounts
// moved back; another kind's postings under the same number stay.
void RemoveLinesAndPostings(const std::shared_ptr<daCommon>& holder, std::string_view voucherNo,
                            std::int32_t year) {
    ledger::DeletePostingsAfterEntry(OpenConnectionOf(holder.get()), year, voucherNo,
                                     std::numeric_limits<int>::min(), kJournalType);
    DeleteRows(*holder, daJournalDetail::kTable, {{"VoucherNo", Value(voucherNo)}, {"Year", Value(year)}});
}

}  // namespace

bool boJournalHeader::Edit() {
    return Guarded("Business Object: boJournalHeader. Method: EDIT", [&] {
        CheckVoucher(VoucherDate, *Transactions());
        const auto& holder = Holder();
        // Several writes that must land together: never outside a save.
        RequireTransaction(OpenConnectionOf(holder.get()), "boJournalHeader.Edit");
        RequireCounter(OpenConnectionOf(holder.get()), VoucherNo, year, ChangeCount);
        RemoveLinesAndPostings(holder, VoucherNo, year);
        WriteVoucher(false);
        ++ChangeCount;
    });
}

bool boJournalHeader::Delete() {
    return Guarded("Business Object: boJournalHeader. Method: Delete", [&] {
        const auto& holder = Holder();
        RequireTransaction(OpenConnectionOf(holder.get()), "boJournalHeader.Delete");
        RequireCounter(OpenConnectionOf(holder.get()), VoucherNo, year, ChangeCount);
        daJournalHeader header;
        header.Initial(holder);
        header.voucherno = VoucherNo;
        header.Year = year;
        header.DeleteRecords();
        RemoveLinesAndPostings(holder, VoucherNo, year);
    });
}

bool boJournalHeader::Add() {
    return Guarded("Business Object: boJournalHeader. Method: ADD", [&] {
        CheckVoucher(VoucherDate, *Transactions());
        VoucherNo = GetNewVoucherNo();
        WriteVoucher(true);
        ChangeCount = 0;
    });
}

}  // namespace veltrano
