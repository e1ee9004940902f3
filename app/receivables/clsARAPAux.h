// The auxiliary record of one receivable or payable bill: the terms and
// references that go with its header (a row of ARAPAux, joined to ARAPHdr by
// ARAPID). Dates are texts "dd/MM/yyyy"; an empty one is stored as Null.
// Read next: clsARAPHdr.h (the header that owns one), clsARAPs.h.
#pragma once

#include <string>

namespace veltrano {

class Connection;

class clsARAPAux {
public:
    std::string BranchName;
    std::string BankName;
    std::string InstrumentDate;
    std::string InstrumentNo;
    std::string RefDate;
    std::string RefNo;
    std::string PaymentTerms;
    std::string BankCode;
    std::string SalesManCode;
    std::string BrokerCode;
    std::string OrderDate;
    std::string OrderNo;
    long Credit = 0;
    std::string CorrespondingAccount;
    std::string ARAPID;

    // Stores the record as a new ARAPAux row. True when the row was saved;
    // any failure is shown as "<number> : <description>" (information icon)
    // and gives false with nothing written.
    bool Add(Connection& db);

    // The same write without the message: raises the failure. The header's
    // Add uses it so that one failed bill shows one message.
    void Store(Connection& db) const;
};

}  // namespace veltrano
