// The bank particulars of a bank ledger account (table BankMaster, key
// accountcode, the account's code in AccountMaster): the account's number at
// the bank, the bank's code and name, the branch manager, four address lines
// of the branch, telephone, telex, fax and notes. Written through the generic
// writers of data/core/daWriter.h; nothing in the data layer reads it.
//
// Stored forms: an insert stores accountno, bankcode, bankname,
// branchmanager, telephone, telex, fax and notes followed by one blank, and
// the four address lines as they stand (an empty one as one blank); an update
// stores all twelve followed by one blank, also a value that already ends
// in one (the texts the table gives back gain a second). accountcode is
// stored as it stands by both.
// Read next: daCustomer.h (the other particulars of an account),
// data/accounts/daAccount.h (the account).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daBank {
public:
    static constexpr std::string_view kTable = "BankMaster";
    // The columns of BankMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daBank>> Columns();

    std::string accountcode;
    std::string AccountNo;
    std::string bankcode;
    std::string bankname;
    std::string branchmanager;
    std::string address1;
    std::string address2;
    std::string address3;
    std::string address4;
    std::string telephone;
    std::string telex;
    std::string fax;
    std::string notes;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a value longer than its column, a code already held,
    // or for update and delete a code no row has) raises the 5555 chain with
    // the member's location text and writes nothing. DeleteRecords needs
    // accountcode only.
    bool UpdateRecords();
    bool DeleteRecords();
    bool InsertRecords();

private:
    daBank Stored(bool inserting) const;

    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
