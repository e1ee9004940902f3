// A set of receivable and payable bills: headers in the order they were
// added (optionally under a collection key, unique without regard to case),
// the bills of one voucher and account read from ARAPHdr and ARAPAux, and
// the next bill number of a kind and month (GetARAPNo).
// Read next: clsARAPHdr.h, common/Numbering.h (the bill rule).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "app/receivables/clsARAPHdr.h"
#include "common/KeyedCollection.h"

namespace veltrano {

class Connection;

// The auxiliary and voucher values clsARAPs::Add puts on a new header.
struct ARAPBillValues {
    std::string VNo;
    long VYear = 0;
    long VEntryNo = 0;
    std::string VDate;
    double VAmount = 0;
    // Accepted for the callers' shape; kept nowhere.
    std::string CrDr;
    double RecoAmount = 0;
    std::string RecoARAPNo;
    std::string CorrespondingAccount;
    long Credit = 0;
    std::string OrderNo, OrderDate, BrokerCode, SalesManCode, BankCode, PaymentTerms, RefNo, RefDate,
        InstrumentNo, InstrumentDate, BankName, BranchName;
};

class clsARAPs {
public:
    // Held for the caller; nothing here reads them.
    std::string Accountcode;
    std::string ARAPDate;
    std::string ARAPType;

    // Builds a header in memory (ARAPID, ARAPType, ARAPDate and Accountcode
    // stay empty) and appends it, keyed by `sKey` when not empty. A key
    // already present raises kErrKeyExists and the set is unchanged.
    std::shared_ptr<clsARAPHdr> Add(const ARAPBillValues& values, std::string_view sKey = {});

    std::shared_ptr<clsARAPHdr> Item(std::size_t index) const { return items_.Item(index); }
    std::shared_ptr<clsARAPHdr> Item(std::string_view key) const { return items_.Item(key); }
    std::size_t Count() const { return items_.Count(); }
    void Remove(std::size_t index) { items_.Remove(index); }
    void Remove(std::string_view key) { items_.Remove(key); }
    void Clear() { items_.Clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The next bill number of `type` in the month of `date` ("dd/MM/yyyy"):
    // the kind, "YYYYMM" and the serial after the largest stored one of that
    // stem (common/Numbering.h, the bill rule). Reserves nothing. Raises
    // kErrOverflow after "Z999", type mismatch (13) for a date that
    // is not one, and the engine's errors.
    static std::string GetARAPNo(Connection& db, std::string_view type, std::string_view date);

    // Appends the stored bills of voucher `vNo` of year `vYear` for
    // `accountcode`, without a key, in the engine's order; bills already in
    // the set stay. Dates come back "dd/MM/yyyy" ("" for Null). Returns 0.
    // Raises the engine's errors; the bills read before a failure stay.
    int ReadSet(Connection& db, std::string_view vNo, long vYear, std::string_view accountcode);

private:
    KeyedCollection<std::shared_ptr<clsARAPHdr>> items_;
};

}  // namespace veltrano
