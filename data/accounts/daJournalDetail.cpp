#include "data/accounts/daJournalDetail.h"

namespace veltrano {

std::span<const daColumn<daJournalDetail>> daJournalDetail::Columns() {
    using C = daColumn<daJournalDetail>;
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &daJournalDetail::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daJournalDetail::Year, InsertRule::Value, UpdateRule::Key},
        {"EntryNo", ColumnType::Integer, &daJournalDetail::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"VoucherDate", ColumnType::Text, &daJournalDetail::voucherdate},
        {"accountNo", ColumnType::Text, &daJournalDetail::AccountNo},
        {"Narration", ColumnType::Text, &daJournalDetail::Narration},
        {"Amount", ColumnType::Double, &daJournalDetail::amount},
        {"Crdr", ColumnType::Boolean, &daJournalDetail::crdr},
        {"TrnType", ColumnType::Text, &daJournalDetail::TrnType},
        {"PVoucherNo", ColumnType::Text, &daJournalDetail::PVoucherNo},
        {"PVYear", ColumnType::Integer, &daJournalDetail::PVYear},
        {"PVAmount", ColumnType::Double, &daJournalDetail::PVAmount},
        {"TDSPercent", ColumnType::Single, &daJournalDetail::TDSPercent},
        {"TDSChallan", ColumnType::Text, &daJournalDetail::TDSChallan},
        {"TDSBankBranch", ColumnType::Text, &daJournalDetail::TDSBankBranch},
        {"TDSSCPercent", ColumnType::Single, &daJournalDetail::TDSSCPercent},
        {"TDSEDCessPercent", ColumnType::Single, &daJournalDetail::TDSEDCessPercent},
        {"TDSSHEDCessPercent", ColumnType::Single, &daJournalDetail::TDSSHEDCessPercent},
    };
    return columns;
}

}  // namespace veltrano
