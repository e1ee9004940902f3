/*
 * Reads stored postings back into boTransaction objects and gives each a key to be held under.
 * ReadAll hands ReadAllFrom three callables: one runs the query, one builds an object from a row,
 * one makes its key. While a row is being built, a nested boAccounts read on the same holder
 * fetches its account.
 */
#include "business/accounts/boTransactions.h"

#include <memory>
#include <string>

#include "business/accounts/boAccounts.h"
#include "data/accounts/daTransaction.h"
#include "data/core/daRecord.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boTransaction. Function : Add",
                               "Business Object: boTransaction. Property: Item",
                               "Business Object: boTransaction. Property: Get",
                               "Business Object: boTransaction. Sub: Remove",
                               "Business Object: boTransaction. Property: NewEnum",
                               "Business Object: boTransaction. Sub: Initial",
                               "Business Object: boTranscation. Method: ReadAll"};

}  // namespace

boTransactions::boTransactions() : boCollection<boTransaction>(kTexts) {}

// Run together, year and entry would read 11112 in both of the header's example cases;
// CompositeKey keeps the parts apart.
std::string boTransactions::KeyOf(const boTransaction& posting) {
    return CompositeKey({posting.VoucherNo, std::to_string(posting.year), std::to_string(posting.EntryNo)});
}

bool boTransactions::ReadAll(std::string_view varVoucherNo, std::int32_t varYear, std::string_view TrnType) {
    return ReadAllFrom(
        [&](daReadAll& reader) { return reader.GetTransaction(varVoucherNo, varYear, TrnType); },
        [&](const daTransaction& row) {
            auto t = std::make_shared<boTransaction>();
            t->VoucherNo = row.voucherno;
            t->year = row.Year;
            t->EntryNo = row.EntryNo;
            t->Detailentryno = row.Detailentryno;
            t->TransactionDate = row.TransactionDate;
            if (!IsBlank(row.AccountNo)) {
                // A temporary collection is filled for each row that names an account, so a large
                // voucher costs one account read per posting. The posting shares ownership of the
                // account, which therefore outlives the collection.
                boAccounts accounts;
                accounts.Initial(Holder());
                if (accounts.ReadAll(row.AccountNo)) t->SetAccountNo(accounts.Item(row.AccountNo));
            }
            t->Amount = row.amount;
            t->CrDr = row.crdr;
            t->TransactionType = row.TransactionType;
            t->Cummulativesum = row.Cummulativesum;
            t->TrnSubType = row.TrnSubType;
            return t;
        },
        [](const boTransaction& t) { return KeyOf(t); });
}

}  // namespace veltrano
