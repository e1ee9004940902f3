// Where bills and the voucher rows that settle them are stored, as names
// from code: for each kind of bill ("S" sales invoice, "P" purchase bill,
// "C" credit note, "D" debit note) its table, number, limit and settled
// columns; for each kind of voucher screen (by its bill lookup type) the
// table of its rows with the columns that name a settled bill. The bill
// adjustment dialog lists bills and adds back a voucher's own earlier
// settlements from these; the settlement routine of the voucher screens
// (app/accounts/BillSettlement.h) raises and lowers the settled columns.
// Identifiers only: every value is bound by the statements that use them.
// Read next: BillAdjustment.h, app/accounts/BillSettlement.h.
#pragma once

#include <string_view>

namespace veltrano {

// Who opened the bill adjustment dialog; decides the layout, what OK writes
// and where the calling voucher's rows are.
enum class BillLookupType {
    CashBank = 1,
    Note = 2,
    Settlement = 3,  // the account master
    Journal = 4,
    Advances = 5,
};

// One kind of bill.
struct BillTable {
    const char* table;
    const char* number;
    const char* date;       // shown
    const char* orderDate;  // listing order
    const char* total;      // the limit of what may be settled
    const char* done;       // received, paid or adjusted so far
    const char* party;
    const char* noteFlag;   // CrDr of notes (true for "C"), else nullptr
};

// The bill table of `kind` ("S", "P", "C", "D"); nullptr for any other kind.
const BillTable* BillTableOf(std::string_view kind);

// The rows of one kind of voucher, as far as settlement goes.
struct SettlingRowsTable {
    const char* table;
    const char* voucherNo;
    const char* year;
    const char* account;  // the row's party; nullptr when the rows carry none (notes)
    const char* kind;     // the row's bill kind
    const char* billNo;
    const char* billYear;
    const char* amount;
};

// The rows of the vouchers of `type`; nullptr for the account master, which
// has none.
const SettlingRowsTable* SettlingRowsOf(BillLookupType type);

}  // namespace veltrano
