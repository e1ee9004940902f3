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
    // The debit side is stored as -1 and the credit side as 0, as the views
    // read it: anything but 0 is a debtors' sub-category.
    request.where.push_back(LookupCondition{"PartySubCategory", "Crdr",
                                            side == PartySide::Debtors ? LookupOp::Ne : LookupOp::Eq, Value(0)});
}

}  // namespace veltrano
