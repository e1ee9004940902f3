#include "data/accounts/daAccount.h"

#include <string>
#include <utility>

#include "common/Error.h"
#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daAccount>> daAccount::Columns() {
    using C = daColumn<daAccount>;
    // The running balance, its side and the turnovers move only through the
    // posting routine (data/accounts/LedgerPosting.h): an update never
    // writes them back from what a caller read earlier.
    constexpr UpdateRule kBalance = UpdateRule::Never;
    static const C columns[] = {
        {"Categorycode", ColumnType::Text, &daAccount::Categorycode},
        {"Subcategorycode", ColumnType::Text, &daAccount::Subcategorycode},
        {"Accountcode", ColumnType::Text, &daAccount::accountcode, InsertRule::Value, UpdateRule::Key},
        {"Accounttitle", ColumnType::Text, &daAccount::Accounttitle},
        {"Openingbal", ColumnType::Double, &daAccount::Openingbal},
        {"Obcrdr", ColumnType::Boolean, &daAccount::Obcrdr},
        {"Turnovercr", ColumnType::Double, &daAccount::Turnovercr, InsertRule::Value, kBalance},
        {"Turnoverdr", ColumnType::Double, &daAccount::Turnoverdr, InsertRule::Value, kBalance},
        {"Closingbal", ColumnType::Double, &daAccount::Closingbal, InsertRule::Value, kBalance},
        {"Cbcrdr", ColumnType::Boolean, &daAccount::Cbcrdr, InsertRule::Value, kBalance},
        {"Closed", ColumnType::Boolean, &daAccount::Closed},
        {"Description", ColumnType::Text, &daAccount::Description},
        {"Depreciation", ColumnType::Double, &daAccount::Depreciation},
        {"Interest", ColumnType::Double, &daAccount::Interest},
        {"InterestCrDr", ColumnType::Boolean, &daAccount::InterestCrDr},
        {"TDS", ColumnType::Double, &daAccount::TDS},
        {"TDSCrDr", ColumnType::Boolean, &daAccount::TDSCrDr},
        {"AccountMap", ColumnType::Text, &daAccount::AccountMap},
        {"MachineNo", ColumnType::Text, &daAccount::MachineNo},
        {"TBOBCrDr", ColumnType::Boolean, &daAccount::TBOBCrDr},
        {"TBOpeningBal", ColumnType::Double, &daAccount::TBOpeningBal},
        {"TrialBalance", ColumnType::Boolean, &daAccount::TrialBalance},
        {"InterestRate", ColumnType::Single, &daAccount::InterestRate},
        {"NoTDS", ColumnType::Boolean, &daAccount::NoTDS},
        {"CreditLimit", ColumnType::Double, &daAccount::CreditLimit},
        {"CreditDays", ColumnType::Integer, &daAccount::CreditDays},
        {"CreditLock", ColumnType::Boolean, &daAccount::CreditLock},
        {"CreditLockLevel", ColumnType::Single, &daAccount::CreditLockLevel},
        // Stepped by the saves that require it (data/core/ChangeCounter.h).
        {"ChangeCount", ColumnType::Long, &daAccount::ChangeCount, InsertRule::Default, UpdateRule::Never},
    };
    return columns;
}

void daAccount::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// The row as stored: the roll-up code trimmed (a trailing blank would make an
// account differ from its own roll-up code), and on insert the two free texts
// followed by one blank.
daAccount daAccount::Stored(bool inserting) const {
    daAccount row = *this;
    row.AccountMap = std::string(TrimBlanks(AccountMap));
    if (inserting) {
        row.Description += ' ';
        row.MachineNo += ' ';
    }
    return row;
}

bool daAccount::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), Stored(true), "Data Acces:daAccount. Function: InsertRecodrs.");
}

bool daAccount::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), Stored(false), "Data Acces:daAccount. Function: UpdateRecodrs.");
}

bool daAccount::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daAccount. Function: DeleteRecodrs.");
}

}  // namespace veltrano
