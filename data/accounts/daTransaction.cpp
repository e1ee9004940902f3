#include "data/accounts/daTransaction.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "data/accounts/StoredDate.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daTransaction. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daTransaction. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daTransaction. Function: DeleteRecodrs.";

// The posting table of the holder's connection; raises as the writer does
// when there is no holder or its connection is closed.
std::string PostingTableOf(daCommon* holder) { return Dialect(OpenConnectionOf(holder)).PostingTable(); }

}  // namespace

std::span<const daColumn<daTransaction>> daTransaction::Columns() {
    using C = daColumn<daTransaction>;
    static const C columns[] = {
        {"Voucherno", ColumnType::Text, &daTransaction::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &daTransaction::Year, InsertRule::Value, UpdateRule::Key},
        {"Entryno", ColumnType::Integer, &daTransaction::EntryNo, InsertRule::Value, UpdateRule::Key},
        {"Detailentryno", ColumnType::Integer, &daTransaction::Detailentryno},
        // A text property ("dd/MM/yyyy") stored into a date column.
        {"Date", ColumnType::Date, &daTransaction::TransactionDate},
        {"Accountno", ColumnType::Text, &daTransaction::AccountNo},
        {"Amount", ColumnType::Double, &daTransaction::amount},
        {"Crdr", ColumnType::Boolean, &daTransaction::crdr},
        {"Type", ColumnType::Text, &daTransaction::TransactionType, InsertRule::Value, UpdateRule::Key},
        {"Cummulativesum", ColumnType::Double, &daTransaction::Cummulativesum},
        {"TrnSubType", ColumnType::Text, &daTransaction::TrnSubType},
    };
    return columns;
}

void daTransaction::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// The table and the date are checked under the member's location before the
// write, which carries the same location: a failure is chained once either way.
bool daTransaction::InsertRecords() {
    const std::string table = WithLocation(kInsertLocation, [&] {
        std::string name = PostingTableOf(common_.get());
        RequireDateText(TransactionDate);
        return name;
    });
    return veltrano::InsertRecords(common_.get(), table, *this, kInsertLocation);
}

bool daTransaction::UpdateRecords() {
    const std::string table = WithLocation(kUpdateLocation, [&] {
        std::string name = PostingTableOf(common_.get());
        RequireDateText(TransactionDate);
        return name;
    });
    return veltrano::UpdateRecords(common_.get(), table, *this, kUpdateLocation);
}

bool daTransaction::DeleteRecords() {
    const std::string table = WithLocation(kDeleteLocation, [&] { return PostingTableOf(common_.get()); });
    return veltrano::DeleteRecords(common_.get(), table, *this, kDeleteLocation);
}

}  // namespace veltrano
