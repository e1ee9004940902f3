// One posting line of the ledger: voucher number, year, type and entry number
// address it; account, amount, credit/debit flag and the running sum. The
// table is "Transaction" in a file company database and "Txn" on the server
// (Dialect::PostingTable, chosen by the connection's kind, never by a
// provider name). TransactionDate holds the posting date as text
// ("dd/MM/yyyy"). Filled by daReadAll::GetTransaction; written through the
// generic writers of data/core/daWriter.h.
//
// Update and delete address ONE posting by its full key (voucher number,
// year, type and entry number): a voucher number alone names every posting
// of every voucher that carries it in any year or type.
// Read next: daAccount.h (the accounts posted to), daJournalDetail.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. Texts are stored as
    // they stand, empty included. A failure (no holder, closed connection, a
    // date text that is empty or no date, a key already held, or for update
    // and delete no posting with this full key) raises the 5555 chain with
    // the member's location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
