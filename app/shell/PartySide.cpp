#include "app/shell/PartySide.h"

namespace veltrano {

void KeepPartiesOfSide(LookupRequest& request, const std::string& table, const std::string& accountField,
                       PartySide side) {
    LookupJoin account;
    account.table = "AccountMaster";
    account.alias = "PartyAccount";
    account.field = "Accountcode";
    account.otherTable = table;
    account.otherField = accountField;
    LookupJoin category;
    category.table = "CategoryMaster";
    category.alias = "PartySubCategory";
    category.field = "Categorycode";
    category.otherTable = "PartyAccount";
    category.otherField = "Categorycode";
    category.alsoOn = {{"Subcategorycode", "Subcategorycode"}};
    request.joins.push_back(std::move(account));
    request.joins.push_back(std::move(category));
    request.where.push_back(LookupCondition{"PartySubCategory", "Accounttype", LookupOp::Eq, Value(3)});
    // The balance-sheet sides are stored as -1 (debit, assets) and 0
    // (credit, liabilities); 1 and 2 mark the profit and loss and trading
    // groups, whose accounts are no parties.
    request.where.push_back(
        LookupCondition{"PartySubCategory", "Crdr", LookupOp::Eq, Value(side == PartySide::Debtors ? -1 : 0)});
}

}  // namespace veltrano
