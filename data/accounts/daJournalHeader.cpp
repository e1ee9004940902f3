#include "data/accounts/daJournalHeader.h"

namespace veltrano {

std::span<const daColumn<daJournalHeader>> daJournalHeader::Columns() {
    using C = daColumn<daJournalHeader>;
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &daJournalHeader::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daJournalHeader::Year, InsertRule::Value, UpdateRule::Key},
        {"VoucherDate", ColumnType::Text, &daJournalHeader::voucherdate},
        {"Narration", ColumnType::Text, &daJournalHeader::Narration},
        {"TrnType", ColumnType::Text, &daJournalHeader::TrnType},
    };
    return columns;
}

}  // namespace veltrano
