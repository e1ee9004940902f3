/*
 * Saves, rewrites and removes one journal line by filling a daJournalDetail record and passing it
 * through WriteRecord, with the kind of write and a text naming the method. The three methods
 * differ only in the write and in how much they fill: a delete carries the key alone, Add and Edit
 * the key and the remaining columns.
 */
#include "business/accounts/boJournalDetail.h"

#include "data/accounts/daJournalDetail.h"

namespace veltrano {

namespace {

// These three values address the stored line, so changing one before Edit or Delete aims the write
// at another row.
void CopyKey(const boJournalDetail& d, daJournalDetail& table) {
    table.voucherno = d.VoucherNo;
    table.Year = d.year;
    table.EntryNo = d.EntryNo;
}

// Copies as held, with no checks or defaults; within a voucher save, WriteVoucher has already set
// number, year and date.
void CopyInto(const boJournalDetail& d, daJournalDetail& table) {
    CopyKey(d, table);
    table.voucherdate = d.VoucherDate;
    table.AccountNo = d.AccountNo;
    table.Narration = d.Narration;
    table.amount = d.Amount;
    table.crdr = d.CrDr;
    table.TrnType = d.TrnType;
    table.PVoucherNo = d.PVoucherNo;
    table.PVYear = d.PVYear;
    table.PVAmount = d.PVAmount;
    table.TDSPercent = d.TDSPercent;
    table.TDSChallan = d.TDSChallan;
    table.TDSBankBranch = d.TDSBankBranch;
    table.TDSSCPercent = d.TDSSCPercent;
    table.TDSEDCessPercent = d.TDSEDCessPercent;
    table.TDSSHEDCessPercent = d.TDSSHEDCessPercent;
}

}  // namespace

bool boJournalDetail::Delete() {
    return WriteRecord<daJournalDetail>(RecordWrite::Delete, "Business Object: boJournalDetail. Method: Delete",
                                        [&](daJournalDetail& table) { CopyKey(*this, table); });
}

bool boJournalDetail::Edit() {
    return WriteRecord<daJournalDetail>(RecordWrite::Update, "Business Object: boJournalDetail. Method: EDIT",
                                        [&](daJournalDetail& table) { CopyInto(*this, table); });
}

bool boJournalDetail::Add() {
    return WriteRecord<daJournalDetail>(RecordWrite::Insert, "Business Object: boJournalDetail. Method: ADD",
                                        [&](daJournalDetail& table) { CopyInto(*this, table); });
}

}  // namespace veltrano
