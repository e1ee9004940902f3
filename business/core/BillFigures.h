// What a bill header's saves share on its stored row, sales invoice and
// purchase bill alike: the change-counter step that Edit and Delete begin
// with, and the figures that receipts or payments and the tax-form register
// keep up on the row while a clerk has the bill on screen. An Edit writes
// those back as stored, never as displayed, and a Delete refuses a bill
// that money has already settled in part.
// Read next: business/sales/boInvoiceHeader.h, business/purchase/boPurchaseHeader.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;

// Where a bill lives (its table, number column and number, and year) and
// the columns of its settled amount, tax-form number and tax-form date.
struct BillRow {
    std::string_view table;
    std::string_view numberColumn;
    const std::string& number;
    long long year;
    std::string_view settledColumn;
    std::string_view formNoColumn;
    std::string_view formDatedColumn;
};

// Steps the bill row's counter from `displayed`; raises when the row is
// gone ("No current record.", kErrNoCurrentRow) or was saved meanwhile.
void RequireBillCounter(Connection& db, const BillRow& bill, std::int64_t displayed);

// The settled amount and tax-form number and date of the bill row, read
// under the row's lock; the date as "dd/MM/yyyy", none as "".
struct KeptBillFigures {
    double settled = 0;
    std::string formNo, formDated;
};

// Raises kErrNoCurrentRow when the row is gone.
KeptBillFigures StoredBillFigures(Connection& db, const BillRow& bill);

// Where the settled figures go: the row to be written, the bill shown.
struct SettledFields {
    double& settled;
    std::string& formNo;
    std::string& formDated;
};

// Puts the stored figures into every one of `targets` (an Edit writes
// them back as stored and shows them so). Raises as StoredBillFigures.
void KeepStoredFigures(Connection& db, const BillRow& bill, std::initializer_list<SettledFields> targets);

// Raises `error` with `message` when money has settled the stored bill in
// part or whole.
void RefuseSettledBill(Connection& db, const BillRow& bill, long error, const std::string& message);

}  // namespace veltrano
