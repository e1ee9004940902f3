// The bank record of a bank ledger account (BankMaster, keyed by the
// account's code): the account's number at the bank, the bank's code and
// name, the branch manager, four address lines, telephone, telex, fax and
// notes, all texts stored as given to daBank (which appends its blanks).
// The new-company wizard adds one for each bank account it opens; the
// account object carries one as objBank and never saves it.
// Read next: boBanks.h, boCustomer.h (the other record of an account).
#pragma once

#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boBank : public boObject {
public:
    std::string notes;
    std::string fax;
    std::string telex;
    std::string telephone;
    std::string address4;
    std::string address3;
    std::string Address2;
    std::string Address1;
    std::string branchmanager;
    std::string bankname;
    std::string bankcode;
    std::string AccountNo;
    std::string accountcode;

    // Rewrites the record of accountcode from every property.
    bool Edit();
    // Deletes the record of accountcode.
    bool Delete();
    // Inserts the record.
    bool Add();
};

}  // namespace veltrano
