#include "data/accounts/daAccount.h"

namespace veltrano {

std::span<const daColumn<daAccount>> daAccount::Columns() {
    using C = daColumn<daAccount>;
    static const C columns[] = {
        {"Categorycode", ColumnType::Text, &daAccount::Categorycode},
        {"Subcategorycode", ColumnType::Text, &daAccount::Subcategorycode},
        {"Accountcode", ColumnType::Text, &daAccount::accountcode, InsertRule::Value, UpdateRule::Key},
        {"Accounttitle", ColumnType::Text, &daAccount::Accounttitle},
        {"Openingbal", ColumnType::Double, &daAccount::Openingbal},
        {"Obcrdr", ColumnType::Boolean, &daAccount::Obcrdr},
        {"Turnovercr", ColumnType::Double, &daAccount::Turnovercr},
        {"Turnoverdr", ColumnType::Double, &daAccount::Turnoverdr},
        {"Closingbal", ColumnType::Double, &daAccount::Closingbal},
        {"Cbcrdr", ColumnType::Boolean, &daAccount::Cbcrdr},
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
    };
    return columns;
}

}  // namespace veltrano
