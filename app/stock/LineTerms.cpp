/*
 * Finds the earlier invoice or bill line a new line takes its terms from, and works out the rate
 * to propose. Each finder runs a statement limited to one row and hands it to FirstTerms, so their
 * column lists must use the same names. Amount recomputes the line as its document did, Share
 * scales that by what the charges page did to the total, and ShareRate turns it back into a rate.
 * ProposesShare tells the caller whether that rate is needed in place of the line's own terms.
 * Amounts are compared in paise, so binary noise is not taken for a difference.
 */
#include "app/stock/LineTerms.h"

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// Documents of the day at any hour are dated before the next day.
Value DayAfter(const Date& upto) { return DateValue(upto.DateOnly().AddDays(1)); }

double NumberOr0(const Value& v) { return v.IsNull() ? 0 : ReadDouble(v); }

// The first row of `rs`, its columns named as the three statements name
// them; none when there is no row.
std::optional<LineTerms> FirstTerms(Recordset rs) {
    // No row means no terms, which callers must tell apart from terms that are all zero.
    if (rs.Eof()) return std::nullopt;
    LineTerms t;
    t.narration = ReadTextOr(rs["Narration"], "");
    t.rate = NumberOr0(rs["Rate"]);
    t.per = NumberOr0(rs["PerUnitOfMeasure"]);
    // `per` is a divisor in Amount and ProposesShare, so a null or zero unit counts as 1.
    if (t.per == 0) t.per = 1;
    t.discPercent = NumberOr0(rs["DiscPercent"]);
    t.surcharge = NumberOr0(rs["Surcharge"]);
    t.ed = NumberOr0(rs["ED"]);
    t.grossRate = NumberOr0(rs["GrossRate"]);
    t.grossDisc = NumberOr0(rs["GrossDisc"]);
    // Trimmed so that a head of blanks reads as none.
    t.taxId = rs["SalesTaxID"].IsNull() ? std::string() : std::string(TrimBlanks(ReadText(rs["SalesTaxID"])));
    t.quantity = NumberOr0(rs["Quantity"]);
    t.subTotal = NumberOr0(rs["SubTotal"]);
    t.beforeTax = NumberOr0(rs["BeforeTax"]);
    return t;
}

// The total before tax is read back from the grand total, less what the
// charges page adds after the tax: it holds every discount and charge
// before it however the screen that wrote it kept the discount's own
// column.
constexpr const char* kInvoiceLineColumns =
    "SELECT si.\"Narration\", d.\"Rate\", d.\"PerUnitOfMeasure\", d.\"DiscPercent\", d.\"Surcharge\", d.\"ED\","
    " d.\"GrossRate\", d.\"GrossDisc\", h.\"SalesTaxId\" AS \"SalesTaxID\", d.\"Quantity\", h.\"SubTotal\","
    " COALESCE(h.\"Total\", 0) - COALESCE(h.\"RoundOff\", 0) - COALESCE(h.\"OtherCharges\", 0)"
    " - COALESCE(h.\"SalesTaxRate\", 0) - COALESCE(h.\"SurchargeValue\", 0) - COALESCE(h.\"TotaxValue\", 0)"
    " AS \"BeforeTax\"";

// A bill's the same way; its duties are no charge of the supplier's
// page a return takes back here (a return draws its duty of its own).
constexpr const char* kBillLineColumns =
    "SELECT si.\"Narration\", d.\"Rate\", d.\"PerUnitOfMeasure\", d.\"DiscPercent\", 0 AS \"Surcharge\","
    " 0 AS \"ED\", d.\"Rate\" AS \"GrossRate\", 0 AS \"GrossDisc\", h.\"SalesTaxId\" AS \"SalesTaxID\","
    " d.\"Quantity\", h.\"SubTotal\","
    " COALESCE(h.\"Total\", 0) - COALESCE(h.\"RoundOff\", 0) - COALESCE(h.\"Misc\", 0)"
    " - COALESCE(h.\"SalesTaxRate\", 0) - COALESCE(h.\"STSurcharge\", 0) - COALESCE(h.\"TurnOverTax\", 0)"
    " - COALESCE(h.\"Excise\", 0) - COALESCE(h.\"EduCess\", 0) - COALESCE(h.\"SHECess\", 0)"
    " - COALESCE(h.\"AddlDuty\", 0) AS \"BeforeTax\"";

}  // namespace

double LineTerms::RateWithLevies() const {
    // Without levies the rate is returned as stored, so one with more than four places keeps them.
    // Otherwise 100 with a surcharge of 10 and duty of 5 gives 100 * 1.10 * 1.05 = 115.5.
    if (surcharge == 0 && ed == 0) return rate;
    return RoundHalfAway(rate * (1 + surcharge / 100) * (1 + ed / 100), 4);
}

double LineTerms::Amount() const {
    if (!unitRounded) return RoundHalfAway(quantity * rate / per * (1 - discPercent / 100), 2);
    const double unit = RoundHalfAway(rate / per * (1 - discPercent / 100) * (1 + surcharge / 100), 2);
    return RoundHalfAway(quantity * unit * (1 + ed / 100), 2);
}

bool LineTerms::ChargesPageMovesValue() const {
    // The positive tests also protect Share's division, and totals read as 0 from nulls count as
    // no change.
    return subTotal > 0 && beforeTax > 0 && quantity > 0 && ToPaise(beforeTax) != ToPaise(subTotal);
}

bool LineTerms::ProposesShare() const {
    if (quantity <= 0) return false;
    if (ChargesPageMovesValue()) return true;
    // The amount a grid rounding only once would reach. In the example of 100 units at 10.25 less
    // 5 percent it is 973.75 against 974.00, so the share is proposed. A bill line has no levies
    // and is rounded once, so only its charges page can lead to a share.
    const double own = RoundHalfAway(quantity * RateWithLevies() / per * (1 - discPercent / 100), 2);
    return ToPaise(own) != ToPaise(Amount());
}

double LineTerms::Share() const {
    if (!ChargesPageMovesValue()) return Amount();
    // A line of 974.00 on a document with lines of 2000 and 1900 before tax has a share of 974 *
    // 1900 / 2000 = 925.30.
    return RoundHalfAway(Amount() * beforeTax / subTotal, 2);
}

double LineTerms::ShareRate() const {
    if (quantity <= 0) return RateWithLevies();
    // Left unrounded on purpose: 925.30 over 100 units is 9.253 per unit, or 92.53 when `per` is
    // 10. The guard above avoids dividing by a zero quantity.
    return Share() / quantity * per;
}

std::optional<LineTerms> InvoicedTerms(Connection& db, std::string_view invoiceNo, int year, std::string_view account,
                                       std::string_view itemCode, const Date& upto) {
    const std::string number(TrimBlanks(invoiceNo));
    if (number.empty()) return std::nullopt;
    // The year is bound last because its only place is in the ordering: it prefers that year's
    // invoice without requiring it. COALESCE on the type keeps invoices whose type is null, which
    // a bare comparison would drop.
    return FirstTerms(db.Query(
        std::string(kInvoiceLineColumns) +
            " FROM \"InvoiceHeader\" h"
            " INNER JOIN \"InvoiceDetail\" d ON d.\"InvoiceNo\" = h.\"InvoiceNo\" AND d.\"Year\" = h.\"Year\""
            " INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemId\""
            " WHERE h.\"InvoiceNo\" = ? AND h.\"PartyCode\" = ? AND si.\"ItemCode\" = ?"
            " AND COALESCE(h.\"InvoiceType\", '') <> '47' AND (h.\"InvoiceDate\" IS NULL OR h.\"InvoiceDate\" < ?)"
            " ORDER BY CASE WHEN h.\"Year\" = ? THEN 0 ELSE 1 END, h.\"Year\" DESC, d.\"EntryNo\" LIMIT 1",
        {number, std::string(account), std::string(itemCode), DayAfter(upto), year}));
}

std::optional<LineTerms> LastSaleTerms(Connection& db, std::string_view consignee, std::string_view itemCode,
                                       const std::optional<Date>& upto) {
    Params params{std::string(consignee), std::string(itemCode)};
    // The day's condition and its value are both added only when `upto` is given; the value goes
    // last, matching its place in the statement.
    if (upto) params.push_back(DayAfter(*upto));
    // The header is left-joined, so an invoice line without one still gives its rate and discount.
    // Its tax head is then empty and its totals 0, and Share falls back to Amount.
    return FirstTerms(db.Query(
        std::string(kInvoiceLineColumns) +
            " FROM \"Stock\" s"
            " INNER JOIN \"StockItem\" si ON si.\"StockId\" = s.\"StockID\""
            " INNER JOIN \"InvoiceDetail\" d ON d.\"StockItemId\" = si.\"StockItemId\""
            " LEFT JOIN \"InvoiceHeader\" h ON h.\"InvoiceNo\" = d.\"InvoiceNo\" AND h.\"Year\" = d.\"Year\""
            " WHERE s.\"Consignee\" = ? AND si.\"ItemCode\" = ? AND COALESCE(h.\"InvoiceType\", '') <> '47'" +
            std::string(upto ? " AND s.\"DocDate\" < ?" : "") +
            " ORDER BY s.\"DocDate\" DESC, si.\"StockItemId\" DESC LIMIT 1",
        params));
}

std::optional<LineTerms> LastBillTerms(Connection& db, std::string_view supplier, std::string_view itemCode,
                                       std::string_view godown, const Date& upto) {
    // The godown is bound after the day because it only ranks: a receipt into another godown is
    // still used when this one has none, even though a newer one elsewhere loses to an older one
    // here.
    std::optional<LineTerms> terms = FirstTerms(db.Query(
        std::string(kBillLineColumns) +
        " FROM \"Stock\" s"
        " INNER JOIN \"StockItem\" si ON si.\"StockId\" = s.\"StockID\""
        " INNER JOIN \"PurchaseDetail\" d ON d.\"StockItemID\" = si.\"StockItemId\""
        " INNER JOIN \"PurchaseHeader\" h ON h.\"PNumber\" = d.\"PNumber\" AND h.\"Year\" = d.\"Year\""
        " WHERE s.\"Consignor\" = ? AND si.\"ItemCode\" = ? AND h.\"InvoiceType\" IN ('21', '24')"
        " AND s.\"DocDate\" < ?"
        " ORDER BY CASE WHEN s.\"Consignee\" = ? THEN 0 ELSE 1 END, s.\"DocDate\" DESC, si.\"StockItemId\" DESC"
        " LIMIT 1",
        {std::string(supplier), std::string(itemCode), DayAfter(upto), std::string(godown)}));
    // FirstTerms leaves the invoice's rounding as the default, so it is switched here before any
    // caller can ask for Amount.
    if (terms) terms->unitRounded = false;
    return terms;
}

}  // namespace veltrano
