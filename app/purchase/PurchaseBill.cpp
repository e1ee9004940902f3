/*
 * Moves a purchase bill between the entry screen's grids, its header row and its goods lines. For
 * a save, the header fields and the totals grid become one list of column values, laid over a
 * fresh row or the stored one, and the filled row is handed back for the caller to write. Goods
 * lines are written here directly, the old set deleted first. Opening a bill runs the other way:
 * stored figures go into the grids as they stand, with calculation off. Both directions rely on
 * the same column names and the same row numbers from TotalRows, so a change to one side needs its
 * match on the other. The party and payment lookups at the end only read.
 */
#include "app/purchase/PurchaseBill.h"

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/purchase/PurchaseGrids.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/core/DocumentIds.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/stock/daStockItemValue.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

namespace {

// A label cell as stored: a blank for none, as the insert stores it.
Value Label(const PurchaseGrids& grids, int row) {
    const std::string text = grids.TotalText(tcol::kLabel, row);
    return Value(text.empty() ? std::string(" ") : text);
}

}  // namespace

// Turns the box's text into the number to store. Blank text gives kNoFixedAmountToPay, which is
// -1, while text that is not a number gives no value at all, so callers can tell "nothing fixed"
// from "cannot be read".
std::optional<double> StoredAmountToPay(std::string_view shown) {
    if (TrimBlanks(shown).empty()) return kNoFixedAmountToPay;
    return PlainNumber(shown);
}

// The reverse of StoredAmountToPay: the stored -1 comes back as an empty box, so the clerk does
// not see the marker. Other amounts are shown as they are, without padding to two decimals.
std::string ShownAmountToPay(double stored) {
    return stored == kNoFixedAmountToPay ? std::string() : NumberText(stored);
}

std::string TidiedAmountToPay(std::string_view typed) {
    // Text that is no number is returned untouched, so the clerk's typing stays in the box and
    // AmountToPayRefused can still turn it down. Otherwise "12.5" becomes "12.50", and a typed
    // "-1" becomes an empty box, since it equals the marker.
    const std::optional<double> amount = StoredAmountToPay(typed);
    if (!amount) return std::string(typed);
    return *amount == kNoFixedAmountToPay ? std::string() : FormatNumber(*amount, "#0.00");
}

bool AmountToPayRefused(std::string_view shown, double total) {
    // Only the exact text "-1" passes against any total. The box's empty text
    // stands for the stored -1, so it passes a total of -1 or more, as the
    // "-1.00" the box used to show did, and no total below that.
    if (shown == "-1") return false;
    // Refuses text that is not a number and an amount above the total: against a total of 100,
    // "150" is refused and "100" passes.
    const std::optional<double> amount = StoredAmountToPay(shown);
    return !amount || CompareAmounts(total, *amount) < 0;
}

// The one list of what the screens store on a bill's header, used for new and changed bills alike.
// The bill's number, year, id, own date and amount paid are not in it, so laying it over a stored
// row leaves those alone.
std::vector<ColumnValue> BillHeaderColumns(const BillHeaderFields& f, const PurchaseGrids& gr) {
    const TotalRows& r = gr.Rows();
    const clsTax* tax = f.tax;
    auto amount = [&](int row) { return Value(gr.TotalCell(tcol::kAmount, row)); };
    auto percent = [&](int row) { return Value(gr.TotalCell(tcol::kPercent, row)); };
    // Some column names mislead: SalesTaxRate, STSurcharge and TurnOverTax hold amounts, while
    // SalesTax and the names ending in Percent hold percentages. Misc is the amount of the
    // delivery row. ShowStoredBillTotals reads them back by the same pairing, so swapping one here
    // would show an amount as a percentage.
    std::vector<ColumnValue> set = {
        {"PurchaseAccount", Value(f.purchaseAccount)},
        {"PartyCode", Value(f.party)},
        {"InvoiceNo", Value(f.invoiceNo)},
        {"InvoiceDate", f.invoiceDate ? DateValue(f.invoiceDate->DateOnly()) : Value()},
        {"InvRDate", f.receivedOn ? DateValue(f.receivedOn->DateOnly()) : Value()},
        {"InvoiceTime", Value(f.receivedOn ? FormatDate(*f.receivedOn, "HH:mm") : std::string(" "))},
        {"InvoiceType", Value(f.kind)},
        {"Credit", Value(GridLeadingNumber(f.credit))},
        // Refused before the save when it is not a number.
        {"AmtToPay", Value(StoredAmountToPay(f.amtToPay).value_or(kNoFixedAmountToPay))},
        // An empty box, a head without an account and no head at all are
        // stored empty, and shown back so.
        {"TaxAccount", Value(tax ? tax->PostTxnAccCode : std::string())},
        {"Remarks", Value(f.remarks)},
        {"SubTotal", amount(r.subTotal)},
        // The goods rewrite refreshes the discount too: the stored bill keeps
        // the amount its lines were discounted by.
        {"Discount", amount(r.discount)},
        {"ForwardCharges", amount(r.forwarding)},
        {"Excise", amount(r.excise)},
        {"EduCess", f.goods ? amount(r.eduCess) : Value(0.0)},
        {"SHECess", f.goods ? amount(r.sheCess) : Value(0.0)},
        {"AddlDuty", f.goods ? amount(r.addlDuty) : Value(0.0)},
        {"Octroi", amount(r.octroi)},
        {"SalesTaxRate", amount(r.salesTax)},
        {"STSurcharge", amount(r.surcharge)},
        {"TurnOverTax", amount(r.turnover)},
        {"Misc", amount(r.delivery)},
        {"RoundOff", amount(r.roundOff)},
        {"Total", Value(gr.GrandTotal())},
        {"SalesTax", percent(r.salesTax)},
        {"STSurchargePercent", percent(r.surcharge)},
        {"TurnOverTaxPercent", percent(r.turnover)},
        {"SalesTaxDesc", Label(gr, r.salesTax)},
        {"MiscDesc", Label(gr, r.delivery)},
        {"SalesTaxId", Value(tax ? tax->TaxID : std::string())},
    };
    // Goods bills store the wording of the forwarding row; other bills store percentages for
    // discount, forwarding and octroi instead. The columns of the branch not taken are left out of
    // the list, not zeroed, so a rewritten row keeps what it held there.
    if (f.goods) {
        set.push_back({"ForwardChargesDesc", Label(gr, r.forwarding)});
    } else {
        set.push_back({"DiscPercent", percent(r.discount)});
        set.push_back({"FwdChrgPercent", percent(r.forwarding)});
        set.push_back({"OctroiPercent", percent(r.octroi)});
    }
    static const char* pc[] = {"DiscPercent1", "DiscPercent2", "DiscPercent3"};
    static const char* am[] = {"DiscAmt1", "DiscAmt2", "DiscAmt3"};
    // The discount grid keeps its subtotal in row 1, so discount i sits in row i + 1: DiscPercent1
    // comes from column 1, row 2, and DiscAmt1 from column 2, row 2. Bills without goods store
    // zeros in these six columns.
    for (int i = 1; i <= 3; ++i) {
        set.push_back({pc[i - 1], f.goods ? Value(PurchaseGrids::Number(gr.Discounts(), 1, i + 1)) : Value(0.0)});
        set.push_back({am[i - 1], f.goods ? Value(PurchaseGrids::Number(gr.Discounts(), 2, i + 1)) : Value(0.0)});
    }
    return set;
}

namespace {

// What the screens set on a bill's row, put over `row`: a Null (no date)
// empties its property, so a rewrite clears a date the clerk took out.
void SetBillHeaderColumns(daPurchaseHeader& row, const BillHeaderFields& f, const PurchaseGrids& grids) {
    for (const ColumnValue& c : BillHeaderColumns(f, grids)) {
        // Names are matched to the row's properties without regard to case. A name that matches
        // none is passed over silently, so a column added to BillHeaderColumns also needs its
        // property in daPurchaseHeader.
        for (const auto& col : daPurchaseHeader::Columns()) {
            if (!EqualsNoCase(col.name, c.first)) continue;
            Assign(row, col.property, col.type, c.second.IsNull() ? Value(std::string()) : c.second);
            break;
        }
    }
}

}  // namespace

daPurchaseHeader NewBillHeaderRow(const BillHeaderFields& f, const PurchaseGrids& grids, const std::string& number,
                                  int year, const std::string& pinvId, const std::string& dateText) {
    daPurchaseHeader row;
    row.PNumber = number;
    row.Year = year;
    row.PInvID = pinvId;
    row.PNumberDate = dateText;
    // A new bill starts with nothing paid. This is set only here, so later changes to the bill
    // keep the paid amount already stored.
    row.AmountPaid = 0;
    SetBillHeaderColumns(row, f, grids);
    return row;
}

daPurchaseHeader ChangedBillHeaderRow(daCommon* holder, const BillHeaderFields& f, const PurchaseGrids& grids,
                                      const std::string& number, int year) {
    daPurchaseHeader row;
    row.PNumber = number;
    row.Year = year;
    // The stored row is read before the screen's values go over it, so columns the screens do not
    // set, such as AmountPaid and PInvID, survive a rewrite. The number and year are filled in
    // first because they identify the bill to read. A bill that is gone raises an error, not an
    // empty row.
    if (!ReadRecord(holder, row)) throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    SetBillHeaderColumns(row, f, grids);
    return row;
}

// The lines' ids run "<PInvID>-..."; the bill's own id ends the prefix.
void DeleteBillValueRows(Connection& db, const std::string& pinvId) {
    // The closing dash matters: for a bill id "A1" the prefix "A1-" leaves the rows of a bill
    // "A12" alone, which "A1" by itself would also match.
    DeleteRowsUnderPrefix(db, "StockItemValue", "InvItemID", pinvId + "-");
}

// Replaces the bill's lines as a whole: the old value and detail rows go, then the given lines are
// inserted in order. An empty list therefore leaves the bill without lines. No transaction is
// opened here, so the caller must hold one if the deletes and inserts are to stand or fall
// together. Value rows are deleted through db and the rest goes through the holder made from g, so
// both must reach the same company database.
void WriteGoodsBillLines(const ZRGBL& g, Connection& db, const std::string& number, const std::string& pinvId,
                         const std::string& taxId, const std::vector<GoodsBillLine>& lines) {
    const auto holder = CompanyHolder(g);
    DeleteBillValueRows(db, pinvId);
    DeleteRows(*holder, daPurchaseDetail::kTable, {{"PNumber", Value(number)}, {"Year", Value(g.gYearCode)}});
    int n = 0;
    for (const GoodsBillLine& l : lines) {
        daPurchaseDetail d;
        d.PNumber = number;
        d.Year = g.gYearCode;
        // Entries are numbered afresh from 1, and the line's id is built from the same n, so the
        // count must go up before ChildId uses it.
        d.EntryNo = ++n;
        d.PInvItemID = ChildId(pinvId, n);
        d.StockItemId = l.stockItemId;
        d.Quantity = l.qty;
        d.PerUnitOfMeasure = l.per;
        d.Rate = l.rate;
        d.DiscPercent = l.disc;
        InsertRow(holder.get(), d);
        daStockItemValue v;
        // The value row carries the detail row's id, which ties the two together and lets
        // DeleteBillValueRows find it by the bill's prefix.
        v.InvItemID = d.PInvItemID;
        v.StockItemId = d.StockItemId;
        v.Quantity = d.Quantity;
        // The rate is quoted for a number of units, so a rate of 500 per 10 gives a base rate of
        // 50. The line's per must not be zero when it arrives here.
        v.BaseRate = d.Rate / d.PerUnitOfMeasure;
        v.AfterDiscRate = l.afterDisc;
        v.BeforeTaxRate = l.beforeTax;
        v.AfterTaxRate = l.afterTax;
        v.NetRate = l.net;
        v.SalesTaxId = taxId;
        // The tax is the gap between the two rates, so 100 before tax and 104 after gives 4. Both
        // rates must be assigned above this line.
        v.SalesTax = v.AfterTaxRate - v.BeforeTaxRate;
        InsertRow(holder.get(), v);
    }
}

// Fills the grids from a stored bill without working anything out again, so the clerk sees the
// figures as saved. Calculation is still off on the totals grid when this returns, and for goods
// bills on the discount grid too; a caller that wants live totals has to turn it on again.
void ShowStoredBillTotals(PurchaseGrids& grids, const Recordset& rs) {
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    auto number = [&](const char* f) { return rs[f].DoubleOr(0); };
    const bool goods = grids.Goods();
    const TotalRows& r = grids.Rows();
    GridModel& t = grids.Totals();
    auto cell = [&](int col, int row, const std::string& value) { t.SetText(col, row, value, GridModel::Notify::No); };
    auto fixed = [](double v) { return FormatNumber(v, "#0.00"); };
    t.SetAutoCalc(false);
    // Undoes Label: the single blank stored for an empty wording is shown as an empty cell again.
    if (goods) cell(tcol::kLabel, r.forwarding, text("ForwardChargesDesc") == " " ? "" : text("ForwardChargesDesc"));
    // The tax wording is read from salestaxname, which is not among the columns BillHeaderColumns
    // sets, so the caller's recordset must supply it.
    cell(tcol::kLabel, r.salesTax, text("salestaxname"));
    cell(tcol::kLabel, r.delivery, text("MiscDesc") == " " ? "" : text("MiscDesc"));
    cell(tcol::kPercent, r.salesTax, NumberText(number("SalesTax")));
    cell(tcol::kPercent, r.surcharge, NumberText(number("STSurchargePercent")));
    cell(tcol::kPercent, r.turnover, NumberText(number("TurnOverTaxPercent")));
    if (!goods) {
        cell(tcol::kPercent, r.discount, NumberText(number("DiscPercent")));
        cell(tcol::kPercent, r.forwarding, NumberText(number("FwdChrgPercent")));
        cell(tcol::kPercent, r.octroi, NumberText(number("OctroiPercent")));
    }
    cell(tcol::kQualifying, r.subTotal, fixed(number("SubTotal")));
    cell(tcol::kAmount, r.subTotal, fixed(number("SubTotal")));
    // For goods bills the discount shown is the sum of the three stored amounts, so 10, 5 and 0
    // show 15; other bills show the stored Discount.
    cell(tcol::kAmount, r.discount,
         NumberText(goods ? number("DiscAmt1") + number("DiscAmt2") + number("DiscAmt3") : number("Discount")));
    cell(tcol::kAmount, r.forwarding, NumberText(number("ForwardCharges")));
    cell(tcol::kAmount, r.excise, NumberText(number("Excise")));
    if (goods) {
        cell(tcol::kAmount, r.eduCess, NumberText(number("EduCess")));
        cell(tcol::kAmount, r.sheCess, NumberText(number("SHECess")));
        cell(tcol::kAmount, r.addlDuty, NumberText(number("AddlDuty")));
    }
    cell(tcol::kAmount, r.octroi, NumberText(number("Octroi")));
    cell(tcol::kAmount, r.salesTax, fixed(number("SalesTaxRate")));
    cell(tcol::kAmount, r.surcharge, fixed(number("STSurcharge")));
    cell(tcol::kAmount, r.turnover, fixed(number("TurnOverTax")));
    cell(tcol::kAmount, r.delivery, NumberText(number("Misc")));
    cell(tcol::kAmount, r.roundOff, fixed(number("RoundOff")));
    if (!goods) return;
    GridModel& d = grids.Discounts();
    d.SetAutoCalc(false);
    // The subtotal passes through its two-decimal text first, so a stored 1234.567 is kept as
    // 1234.57, the same figure the totals grid shows.
    grids.SetSubTotal(GridLeadingNumber(fixed(number("SubTotal"))));
    d.SetValue(2, 1, grids.SubTotal(), GridModel::Notify::No);
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        d.SetText(1, i + 1, NumberText(number(("DiscPercent" + n).c_str())), GridModel::Notify::No);
        d.SetText(2, i + 1, NumberText(number(("DiscAmt" + n).c_str())), GridModel::Notify::No);
    }
}

// Finds an open account that may be a bill's party and returns its title, address line and closing
// balance. A code that is unknown, closed or of another account type gives no value.
std::optional<BillParty> ReadBillParty(const ZRGBL& g, std::string_view code, bool debtorSide) {
    // CustomerMaster is joined on the left: a party whose address row is
    // gone still names its bills.
    const std::string side = debtorSide ? "c.\"Crdr\" <> 0" : "c.\"Crdr\" = 0";
    // Accounts of type 3 must lie on the side asked for, while type 4 is accepted on either. The
    // outer brackets round the OR are needed: AND binds tighter, so without them type 3 accounts
    // would escape the tests on Closed and on the code.
    Recordset rs = CompanyDbOf(g).Query(
        "SELECT a.\"Accounttitle\", a.\"Closingbal\", m.\"address1\", m.\"address2\", m.\"address3\", m.\"address4\""
        " FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c ON c.\"Categorycode\" = a.\"Categorycode\""
        " AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
        " LEFT JOIN \"CustomerMaster\" m ON m.\"accountcode\" = a.\"Accountcode\""
        " WHERE ((c.\"Accounttype\" = 3 AND " + side + ") OR c.\"Accounttype\" = 4) AND a.\"Closed\" = ?"
        " AND a.\"Accountcode\" = ?",
        {false, std::string(code)});
    if (rs.Eof()) return std::nullopt;
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    // The four address parts are joined whether filled or not, so a party without an address row
    // gets ", , , ".
    return BillParty{text("Accounttitle"),
                     text("address1") + ", " + text("address2") + ", " + text("address3") + ", " + text("address4"),
                     rs["Closingbal"].DoubleOr(0)};
}

std::string BillPaymentDetails(const ZRGBL& g, std::string_view voucherNo, std::string_view invoiceNo,
                               const std::optional<Date>& invoiceDate) {
    Connection& db = CompanyDbOf(g);
    std::string text;
    // One loop prints both sections, so each query must take the bill number and then the year,
    // and return number, date, reference and amount in the order of its captions.
    struct Section {
        const char* sql;
        const char* heading;
        const char* captions;
    } sections[] = {
        {"SELECT c.\"VoucherNo\", c.\"VoucherDate\", c.\"InstrumentNo\", c.\"Amount\" FROM \"PurchaseHeader\" h"
         " INNER JOIN \"CashDetail\" c ON c.\"PVoucherYear\" = h.\"Year\" AND c.\"pendingvoucherno\" = h.\"PNumber\""
         " WHERE h.\"PNumber\" = ? AND h.\"Year\" = ? ORDER BY c.\"VoucherDate\"",
         "Cash/Bank Details", "V.No. \tV. Date      \tInstr # \tAmount"},
        {"SELECT c.\"VoucherNo\", c.\"VoucherDate\", c.\"RefNo\", c.\"Amount\" FROM \"PurchaseHeader\" h"
         " INNER JOIN \"CrDrNoteDtl\" c ON c.\"PVYear\" = h.\"Year\" AND c.\"PVoucherNo\" = h.\"PNumber\""
         " WHERE h.\"PNumber\" = ? AND h.\"Year\" = ? ORDER BY c.\"VoucherDate\"",
         "Debit Note Details", "V.No. \tV. Date      \tRef #   \tAmount"},
    };
    bool first = true;
    for (const Section& s : sections) {
        Recordset rs = db.Query(s.sql, {std::string(voucherNo), g.gYearCode});
        // The heading is written only when the section has rows, so a bill with no payments and no
        // debit notes leaves the text empty.
        if (!rs.Eof()) {
            if (!first) text += "\r\n";
            text += std::string(s.heading) + "\r\n" + s.captions + "\r\n";
        }
        // A missing date leaves its place empty but keeps the tab, so the amount stays under its
        // caption.
        for (; !rs.Eof(); rs.MoveNext())
            text += rs.Field(0).TextOr("") + "\t" +
                    (rs.Field(1).IsNull() ? std::string() : FormatDate(ReadDate(rs.Field(1)), kDatePattern)) + "\t" +
                    rs.Field(2).TextOr("") + "\t" + FormatNumber(rs.Field(3).DoubleOr(0), "0.00") + "\r\n";
        first = false;
    }
    // An empty result tells the caller there is nothing to show; the title line is added only when
    // some section printed.
    if (text.empty()) return text;
    return "Details of Payment/Debits for Purchase Invoice No: " + std::string(invoiceNo) + " dt " +
           (invoiceDate ? FormatDate(*invoiceDate, kDatePattern) : std::string()) + "\r\n\r\n" + text;
}

}  // namespace veltrano
