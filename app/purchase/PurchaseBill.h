// The rows of a goods bill that more than one screen writes: the purchase
// voucher screen over received challans, and the stock receipt screen whose
// purchase invoices cum challan and sales returns with value are bills of
// their own. One place decides which header columns a bill stores and how,
// how its lines and their value rows are written, whom it may be made out
// to and how its settlements are listed, so that every reader of
// PurchaseHeader sees the same bill whichever screen made it.
// Read next: PurchaseSaving.cpp (the voucher's saves), app/stock/
// StockInwardRules.h (the receipt's).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"
#include "data/core/daWriter.h"

namespace veltrano {

class Connection;
class PurchaseGrids;
class Recordset;
class ZRGBL;
class clsTax;
class daCommon;
class daPurchaseHeader;
struct ExtLookupRequest;

// What a bill's header row takes besides its totals and discount grids.
struct BillHeaderFields {
    std::string kind;  // InvoiceType: "21".."25"
    bool goods = true;  // the goods grids (three discounts, education cess)
    std::string purchaseAccount;
    std::string party;
    std::string invoiceNo;
    std::optional<Date> invoiceDate;
    std::optional<Date> receivedOn;  // date and time
    std::string credit;
    std::string amtToPay;
    std::string remarks;
    const clsTax* tax = nullptr;
};

// The amount to pay of the payable page. A bill without a fixed amount to
// pay stores -1 (the year-end carry of a bill writes the same); its box
// stays empty, for -1.00 is no amount the supplier is owed. A typed amount
// is what the bill's total must reach.
inline constexpr double kNoFixedAmountToPay = -1;
// What a bill stores for the box's text: kNoFixedAmountToPay when empty, the
// number when the text is wholly one, nullopt when it is not ("5x00").
std::optional<double> StoredAmountToPay(std::string_view shown);
std::string ShownAmountToPay(double stored);
// The box's text once the focus leaves it: an amount as "#0.00", empty kept,
// a text that is not a number kept as typed for the save to refuse.
std::string TidiedAmountToPay(std::string_view typed);
// True when the typed amount to pay is not a number or is more than the
// bill's total, unless it is exactly "-1": "Please Enter Valid Amt To Pay".
bool AmountToPayRefused(std::string_view shown, double total);

// The columns a rewrite sets again; the insert sets these and the columns
// that never change (number, year, date, id, amount paid).
std::vector<ColumnValue> BillHeaderColumns(const BillHeaderFields& f, const PurchaseGrids& grids);

// The header row of a new bill, for the bills' one writer
// (WritePurchaseHeaderRow): an empty text stays empty.
daPurchaseHeader NewBillHeaderRow(const BillHeaderFields& f, const PurchaseGrids& grids, const std::string& number,
                                  int year, const std::string& pinvId, const std::string& dateText);
// The stored row of bill `number` with BillHeaderColumns put over it, for
// the writer to rewrite: what the screens never set (the amount paid, the
// tax form, the id) stays as stored. Read inside the save, after the change
// counter has locked the row; raises kErrNoCurrentRow when there is none.
daPurchaseHeader ChangedBillHeaderRow(daCommon* holder, const BillHeaderFields& f, const PurchaseGrids& grids,
                                      const std::string& number, int year);

// A stored bill's amounts, percents, labels and discounts into the grids,
// their recalculation off (the caller switches it on again): `rs` holds the
// PurchaseHeader row and the head's description as "salestaxname".
void ShowStoredBillTotals(PurchaseGrids& grids, const Recordset& rs);

// One goods line of a bill with its four unit rates.
struct GoodsBillLine {
    std::string stockItemId;
    double qty = 0, per = 0, rate = 0, disc = 0;
    double afterDisc = 0, beforeTax = 0, afterTax = 0, net = 0;
};

// The bill's value rows: their ids begin with the internal id and "-".
void DeleteBillValueRows(Connection& db, const std::string& pinvId);

// The bill's goods lines and their value rows, numbered 1.. in the given
// order after the earlier ones are removed.
void WriteGoodsBillLines(const ZRGBL& g, Connection& db, const std::string& number, const std::string& pinvId,
                         const std::string& taxId, const std::vector<GoodsBillLine>& lines);

// An open account a bill may be made out to: a creditor-side sundry account
// (a debtor-side one with `debtorSide`, for a sales return) or a cash
// account, with its title, joined address lines and closing balance.
struct BillParty {
    std::string title;
    std::string address;
    double closing = 0;
};
std::optional<BillParty> ReadBillParty(const ZRGBL& g, std::string_view code, bool debtorSide);

// The cash, bank and debit note lines settled against the bill of this
// number in the open year, as the payment details window lists them; empty
// when there are none.
std::string BillPaymentDetails(const ZRGBL& g, std::string_view voucherNo, std::string_view invoiceNo,
                               const std::optional<Date>& invoiceDate);

// The lookups of a bill's party (the bill's side as ReadBillParty), tax
// head (heads in use) and remarks (the general master's list of that
// attribute type: "PR" purchase, "SR" sales remarks).
ExtLookupRequest BillPartyLookup(bool debtorSide);
ExtLookupRequest BillTaxHeadLookup();
ExtLookupRequest BillRemarksLookup(std::string_view attributeType = "PR");

}  // namespace veltrano
