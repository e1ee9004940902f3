#include "data/accounts/daTransaction.h"

namespace veltrano {

std::span<const daColumn<daTransaction>> daTransaction::Columns() {
    using C = daColumn<daTransaction>;
    static const C columns[] = {
        {"Voucherno", ColumnType::Text, &daTransaction::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daTransaction::Year, InsertRule::Value, UpdateRule::Key},
        {"Entryno", ColumnType::Integer, &daTransaction::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"Detailentryno", ColumnType::Integer, &daTransaction::Detailentryno},
        {"Date", ColumnType::Text, &daTransaction::TransactionDate},
        {"Accountno", ColumnType::Text, &daTransaction::AccountNo},
        {"Amount", ColumnType::Double, &daTransaction::amount},
        {"Crdr", ColumnType::Boolean, &daTransaction::crdr},
        {"Type", ColumnType::Text, &daTransaction::TransactionType, InsertRule::Value, UpdateRule::Key},
        {"Cummulativesum", ColumnType::Double, &daTransaction::Cummulativesum},
        {"TrnSubType", ColumnType::Text, &daTransaction::TrnSubType},
    };
    return columns;
}

}  // namespace veltrano
