// One posting line of the ledger: voucher number, year, type and entry number
// address it; account, amount, credit/debit flag and the running sum. The
// table is "Transaction" in a file company database and "Txn" on the server
// (Dialect::PostingTable, chosen by the connection's kind, never by a
// provider name). TransactionDate holds the posting date as text
// ("dd/MM/yyyy"). Filled by daReadAll::GetTransaction; the writers come with
// the accounts issue and build on Columns().
// Read next: daAccount.h (the accounts posted to), daJournalDetail.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/core/daRecord.h"

namespace veltrano {

class daTransaction {
public:
    // The columns of the posting table in table order, with their insert and
    // update rules; the table's name comes from Dialect::PostingTable.
    static std::span<const daColumn<daTransaction>> Columns();

    std::string voucherno;
    std::int32_t Year = 0;
    std::int32_t EntryNo = 0;
    std::int32_t Detailentryno = 0;
    std::string TransactionDate;
    std::string AccountNo;
    double amount = 0;
    bool crdr = false;
    std::string TransactionType;
    double Cummulativesum = 0;
    std::string TrnSubType;
};

}  // namespace veltrano
