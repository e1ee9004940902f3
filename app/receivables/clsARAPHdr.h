// The header of one receivable or payable bill (a row of ARAPHdr): the
// party's account, the kind and date of the bill and the voucher that raised
// it. It owns its auxiliary record (from the start) and its settlement
// details (made on first use); both setters share the caller's object.
// Dates are texts "dd/MM/yyyy"; an empty one is stored as Null.
// Read next: clsARAPAux.h, clsARAPs.h (reading and numbering bills).
#pragma once

#include <memory>
#include <string>

#include "app/receivables/clsARAPAux.h"
#include "app/receivables/clsARAPDtls.h"

namespace veltrano {

class Connection;

class clsARAPHdr {
public:
    clsARAPHdr() : aux_(std::make_shared<clsARAPAux>()) {}

    // Made empty on the first call, the same collection afterwards.
    std::shared_ptr<clsARAPDtls> Details();
    void SetDetails(std::shared_ptr<clsARAPDtls> details) { details_ = std::move(details); }

    std::shared_ptr<clsARAPAux> Aux() const { return aux_; }
    // The record keeps its own ARAPID until the header's is set again.
    void SetAux(std::shared_ptr<clsARAPAux> aux) { aux_ = std::move(aux); }

    // Also sets ARAPID of the auxiliary record held now.
    void SetARAPID(std::string id);
    const std::string& ARAPID() const { return arapId_; }

    double VAmount = 0;
    std::string VDate;
    long VEntryNo = 0;
    long VYear = 0;
    std::string VNo;
    std::string Accountcode;
    std::string ARAPDate;
    std::string ARAPType;

    // Stores the header and its auxiliary record as one unit (a savepoint
    // inside the caller's transaction, if any): true when both rows were
    // saved. On any failure neither row stays, one message
    // "<number> : <description>" is shown (information icon) and the result
    // is false.
    bool Add(Connection& db);

private:
    std::shared_ptr<clsARAPAux> aux_;
    std::shared_ptr<clsARAPDtls> details_;
    std::string arapId_;
};

}  // namespace veltrano
