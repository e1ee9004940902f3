// Which side of the books a party stands on, as the bill-wise views decide
// it: by its account's sub-category (the CategoryMaster row of the account's
// category and sub-category), party type 3, debit side for the debtors and
// credit side for the creditors. An account's code says nothing of it: a
// creditors' sub-category may number its accounts "TR1" as well as "SC1".
// Every lookup that offers the parties of one side narrows its rows here.
// Read next: controls/LookupRequest.h, the views AccRcbl and AccPybl.
#pragma once

#include <string>

#include "controls/LookupRequest.h"

namespace veltrano {

enum class PartySide { Debtors, Creditors };

// Keeps the rows of `request` whose account, `table`.`accountField`, is a
// party account of `side`. Adds two inner joins, under the names
// "PartyAccount" (AccountMaster) and "PartySubCategory" (CategoryMaster),
// and their conditions; the request's own columns and conditions stay.
void KeepPartiesOfSide(LookupRequest& request, const std::string& table, const std::string& accountField,
                       PartySide side);

}  // namespace veltrano
