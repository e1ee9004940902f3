/*
 * Loads accounts into boAccount objects and follows each roll-up link to the account above it.
 * Every row may start two nested reads, one through boCategories for its sub-category and one
 * through a new boAccounts for its map account. The list of codes under construction is handed
 * down by reference through the nested reads and stops the recursion when a link leads back to one
 * of them.
 */
#include "business/accounts/boAccounts.h"

#include <algorithm>
#include <memory>

#include "business/accounts/boCategories.h"
#include "common/AsciiText.h"
#include "data/accounts/daAccount.h"
#include "data/core/daRecord.h"

namespace veltrano {

namespace {

// The texts are matched to their members by position, so their order must stay as it is.
const boCollectionTexts kTexts{"Business Object: boAccounts. Function: Add",
                               "Business Object: boAccounts. Property: Get Item",
                               "Business Object: boAccounts. Property: Get Count",
                               "Business Object: boAccounts. Sub: Remove",
                               "Business Object: boAccounts. Property: Get NewEnum ",
                               "Business Object: boAccounts. Sub: Initial",
                               "Business Object: boAccounts. Method: ReadAll"};

bool InChain(const std::vector<std::string>& chain, std::string_view code) {
    return std::any_of(chain.begin(), chain.end(), [&](const std::string& c) { return EqualsNoCase(c, code); });
}

}  // namespace

boAccounts::boAccounts() : boCollection<boAccount>(kTexts) {}

// Each outside call starts with an empty chain, since no account is being built yet.
bool boAccounts::ReadAll(std::string_view accountcode) {
    std::vector<std::string> chain;
    return ReadAllBelow(accountcode, chain);
}

bool boAccounts::ReadAllBelow(std::string_view accountcode, std::vector<std::string>& chain) {
    Clear();
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetAccounts(accountcode); },
        [&](const daAccount& row) {
            auto a = std::make_shared<boAccount>();
            a->Account = row.accountcode;
            a->Accounttitle = row.Accounttitle;
            a->Category = row.Categorycode;
            // A blank code sets no condition in boCategories, so reading with it would fetch every
            // sub-category of the category.
            if (!row.Subcategorycode.empty()) {
                boCategories rows;
                rows.Initial(Holder());
                if (rows.ReadAll(row.Categorycode, row.Subcategorycode)) {
                    a->SetSubcategory(rows.Item(boCategories::KeyOf(row.Categorycode, row.Subcategorycode)));
                }
            }
            a->Openingbal = row.Openingbal;
            a->Obcrdr = row.Obcrdr;
            a->Turnovercr = row.Turnovercr;
            a->Turnoverdr = row.Turnoverdr;
            a->Closingbal = row.Closingbal;
            a->Cbcrdr = row.Cbcrdr;
            a->Closed = row.Closed;
            a->Description = row.Description;
            a->Depreciation = row.Depreciation;
            a->Interest = row.Interest;
            a->InterestCrDr = row.InterestCrDr;
            a->TDS = row.TDS;
            a->TDSCrDr = row.TDSCrDr;
            // Both codes are trimmed so that padding cannot hide a match; the chain holds trimmed
            // codes too.
            const std::string map(TrimBlanks(row.AccountMap));
            const std::string own(TrimBlanks(a->Account));
            // With A into B and B into A, reading A puts A in the chain and reads B; B's map A is
            // found there, so B's link gets only the code. A blank map takes neither branch,
            // because a blank code would read every account; the link then stays unset.
            if (EqualsNoCase(map, own) || (!map.empty() && InChain(chain, map))) {
                // Mapped to itself, or to an account this read is already
                // building: the link carries the code alone.
                a->AccountMap()->Account = EqualsNoCase(map, own) ? a->Account : map;
            } else if (!map.empty()) {
                // The chain holds only the path down to the current account, hence the pop after
                // the nested read. Two accounts that both roll up into a third each get it read in
                // full.
                chain.push_back(own);
                boAccounts mapped;
                mapped.Initial(Holder());
                if (mapped.ReadAllBelow(map, chain)) a->SetAccountMap(mapped.Item(map));
                chain.pop_back();
            }
            a->MachineNo = row.MachineNo;
            a->TBOBCrDr = row.TBOBCrDr;
            a->TBOpeningBal = row.TBOpeningBal;
            a->TrialBalance = row.TrialBalance;
            a->InterestRate = row.InterestRate;
            a->NoTDS = row.NoTDS;
            a->CreditLimit = row.CreditLimit;
            a->CreditDays = row.CreditDays;
            a->CreditLock = row.CreditLock;
            a->CreditLockLevel = row.CreditLockLevel;
            // Edit compares this with the stored counter, so it must come from the same read as
            // the other columns.
            a->ChangeCount = row.ChangeCount;
            return a;
        },
        [](const boAccount& a) { return a.Account; });
}

}  // namespace veltrano
