/*
 * Translates a bill kind or a screen type into fixed table and column names through two
 * independent lookups. The descriptions are function-local constants, so the returned pointers
 * stay valid until program exit and callers must not free them. Initialisers are positional: names
 * swapped between two fields still compile.
 */
#include "app/shell/BillTables.h"

namespace veltrano {

const BillTable* BillTableOf(std::string_view kind) {
    static const BillTable sales{"InvoiceHeader", "InvoiceNo", "InvoiceDate", "InvoiceDate", "Total",
                                 "AmountReceived", "PartyCode", nullptr};
    // The only kind shown by one date column but ordered by another.
    static const BillTable purchase{"PurchaseHeader", "PNumber", "InvoiceDate", "PNumberDate", "Total",
                                    "AmountPaid", "PartyCode", nullptr};
    // "C" and "D" get this same entry, so only a condition on CrDr separates them.
    static const BillTable notes{"CrDrNoteHdr", "VoucherNo", "VoucherDate", "VoucherDate", "AdjustableAmt",
                                 "AdjustedAmt", "AccountCode", "CrDr"};
    // Matching is exact: "s" or an empty kind yields nullptr.
    if (kind == "S") return &sales;
    if (kind == "P") return &purchase;
    if (kind == "C" || kind == "D") return &notes;
    return nullptr;
}

const SettlingRowsTable* SettlingRowsOf(BillLookupType type) {
    static const SettlingRowsTable cash{"CashDetail", "VoucherNo", "Year", "AccountNo", "TransType",
                                        "pendingvoucherno", "PVoucherYear", "Amount"};
    static const SettlingRowsTable advances{"Advances", "VoucherNo", "Year", "AccountNo", "TransType",
                                            "PendingVoucherNo", "PVoucherYear", "Amount"};
    static const SettlingRowsTable journal{"JournalDetail", "VoucherNo", "Year", "accountNo", "TrnType",
                                           "PVoucherNo", "PVYear", "Amount"};
    // Test the null account before building SQL text from it.
    static const SettlingRowsTable notes{"CrDrNoteDtl", "VoucherNo", "Year", nullptr, "SorP",
                                         "PVoucherNo", "PVYear", "Amount"};
    switch (type) {
        case BillLookupType::CashBank: return &cash;
        case BillLookupType::Advances: return &advances;
        case BillLookupType::Journal: return &journal;
        case BillLookupType::Note: return &notes;
        case BillLookupType::Settlement: return nullptr;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return nullptr;
}

}  // namespace veltrano
