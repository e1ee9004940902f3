/*
 * Shares the open amount of a goods return out over the bills it returns goods of, and takes it
 * back again. The finders list candidate bills in order of preference; SetOff walks that list
 * under row locks, settles bill and return by equal amounts and stores each part as a ReturnSetOff
 * row. Undo works from those rows alone, and SetOffAgain combines the two to replay a party's
 * returns for a year. The writing functions run inside the caller's transaction, so a raised error
 * leaves the rollback to the caller.
 */
#include "app/accounts/ReturnSetOff.h"

#include <algorithm>

#include "app/accounts/BillSettlement.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ReturnSetOff {

namespace {

constexpr const char* kKeyOfReturn = " WHERE \"ReturnKind\" = ? AND \"ReturnNo\" = ? AND \"ReturnYear\" = ?";

Params KeyParams(const BillRef& ret) { return {ret.kind, ret.number, ret.year}; }

// The queries compare with "less than" this day, so a bill stored with a time still counts: for a
// return of 31 March the bound is 1 April, and a bill of 31 March 17:30 is taken.
SqlDate DayAfter(const Date& d) {
    const Date next = d.DateOnly().AddDays(1);
    return SqlDate::Ymd(next.Year(), next.Month(), next.Day());
}

}  // namespace

std::vector<BillRef> InvoicesNamed(Connection& db, std::string_view buyer, std::string_view invoiceNo,
                                   const Date& returnDate) {
    std::vector<BillRef> out;
    // A return without a buyer or an invoice number matches no invoice, so the query is spared.
    if (TrimBlanks(invoiceNo).empty() || TrimBlanks(buyer).empty()) return out;
    // COALESCE keeps invoices whose type is NULL: a bare comparison with NULL is not true and
    // would drop them. Undated invoices pass the date test as well.
    for (Recordset rs = db.Query("SELECT \"InvoiceNo\", \"Year\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ?"
                                 " AND \"PartyCode\" = ? AND COALESCE(\"InvoiceType\", '') <> '47'"
                                 " AND (\"InvoiceDate\" IS NULL OR \"InvoiceDate\" < ?) ORDER BY \"Year\" DESC",
                                 {std::string(TrimBlanks(invoiceNo)), std::string(buyer), DayAfter(returnDate)});
         !rs.Eof(); rs.MoveNext())
        out.push_back({"S", rs["InvoiceNo"].TextOr(""), static_cast<int>(rs["Year"].IntOr(0))});
    return out;
}

namespace {

// The bills of `supplier` dated before `dayAfter` holding a receipt line
// that `itemTest` (a condition on the line, rl) takes, latest first, an
// undated bill after the dated ones on both engines (which put NULLs at
// opposite ends of a descending sort).
std::vector<BillRef> BillsHolding(Connection& db, std::string_view supplier, const SqlDate& dayAfter,
                                  const std::string& itemTest, const std::string& itemParam) {
    std::vector<BillRef> out;
    // The item test is SQL text placed straight after the join condition, so it has to bring its
    // own WHERE, to which the bill's key is then added with AND. Its one parameter is bound last,
    // after supplier and day. EXISTS lists a bill once, however many of its lines match.
    for (Recordset rs = db.Query(
             "SELECT ph.\"PNumber\" AS billno, ph.\"Year\" AS billyear FROM \"PurchaseHeader\" ph"
             " WHERE ph.\"PartyCode\" = ? AND COALESCE(ph.\"InvoiceType\", '') <> '25'"
             " AND (ph.\"PNumberDate\" IS NULL OR ph.\"PNumberDate\" < ?) AND EXISTS (SELECT 1 FROM"
             " \"PurchaseDetail\" pd JOIN \"StockItem\" rl ON rl.\"StockItemId\" = pd.\"StockItemID\"" +
                 itemTest +
                 " AND pd.\"PNumber\" = ph.\"PNumber\" AND pd.\"Year\" = ph.\"Year\")"
                 " ORDER BY CASE WHEN ph.\"PNumberDate\" IS NULL THEN 1 ELSE 0 END, ph.\"PNumberDate\" DESC,"
                 " ph.\"Year\" DESC, ph.\"PNumber\" DESC",
             {std::string(supplier), dayAfter, itemParam});
         !rs.Eof(); rs.MoveNext())
        out.push_back({"P", rs["billno"].TextOr(""), static_cast<int>(rs["billyear"].IntOr(0))});
    return out;
}

}  // namespace

std::vector<BillRef> BillsOfItems(Connection& db, std::string_view supplier, std::string_view stockId,
                                  const Date& returnDate) {
    // The despatch's stock rows are joined to the receipt lines by item code, not by stock row, so
    // a bill counts when it brought in the same item under another StockItem row.
    return BillsHolding(db, supplier, DayAfter(returnDate),
                        " JOIN \"StockItem\" ol ON ol.\"ItemCode\" = rl.\"ItemCode\" WHERE ol.\"StockId\" = ?",
                        std::string(stockId));
}

std::vector<BillRef> BillsOfItem(Connection& db, std::string_view supplier, std::string_view itemCode,
                                 const Date& returnDate) {
    if (TrimBlanks(supplier).empty()) return {};
    return BillsHolding(db, supplier, DayAfter(returnDate), " WHERE rl.\"ItemCode\" = ?", std::string(itemCode));
}

double SetOff(Connection& db, const BillRef& ret, std::string_view party, const std::vector<BillRef>& bills) {
    RequireTransaction(db, "ReturnSetOff.SetOff");
    // The return's own row is locked before the bills', and its open amount is the most that can
    // be shared out. A return that is not found sets nothing off.
    const auto own = BillSettlement::LockOpen(db, ret.kind, ret.number, ret.year);
    if (!own) return 0;
    double left = own->open;
    double done = 0;
    for (const BillRef& bill : bills) {
        if (CompareAmounts(left, 0) <= 0) break;
        const auto open = BillSettlement::LockOpen(db, bill.kind, bill.number, bill.year);
        if (!open || !EqualsNoCase(TrimBlanks(open->party), TrimBlanks(party))) continue;
        // The smaller of the two open amounts is taken. A return open at 500 against bills open at
        // 300 and 400 takes 300, then 200; the second bill stays open at 200 and the loop ends
        // with nothing left.
        const double take = RoundPaiseHalfAway(std::min(left, open->open));
        if (CompareAmounts(take, 0) <= 0) continue;
        const std::string account(party);
        // Bill and return are settled by the same amount, so neither side can move without the
        // other.
        for (const BillRef& side : {bill, ret}) {
            const SettlementResult r = BillSettlement::Apply(db, {side.kind, side.number, side.year, take, account},
                                                             "", SettlingKinds::InvoicesAndBills);
            // Both were read open by at least `take` under their locks.
            if (r.Refused()) throw Error(kErrProgramFault, "ReturnSetOff", r.message);
        }
        // This row is what Undo later reads, so it has to hold exactly the amount applied to both
        // sides.
        db.Execute("INSERT INTO \"ReturnSetOff\" (\"ReturnKind\", \"ReturnNo\", \"ReturnYear\", \"BillKind\","
                   " \"BillNo\", \"BillYear\", \"Amount\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {ret.kind, ret.number, ret.year, bill.kind, bill.number, bill.year, take});
        // Rounding at each step keeps binary fractions from adding up, so the comparison with zero
        // at the top of the loop sees whole paise.
        left = RoundPaiseHalfAway(left - take);
        done = RoundPaiseHalfAway(done + take);
    }
    return done;
}

void Undo(Connection& db, const BillRef& ret) {
    RequireTransaction(db, "ReturnSetOff.Undo");
    std::vector<std::pair<BillRef, double>> parts;
    // The parts are read into memory, under the dialect's row lock, before the delete, because the
    // amounts to reverse exist nowhere else.
    for (Recordset rs = db.OpenRecordset("SELECT \"BillKind\", \"BillNo\", \"BillYear\", \"Amount\" FROM"
                                         " \"ReturnSetOff\"" + std::string(kKeyOfReturn) +
                                             std::string(Dialect(db).ForUpdate()),
                                         KeyParams(ret), RecordsetType::Snapshot);
         !rs.Eof(); rs.MoveNext())
        parts.push_back({{rs["BillKind"].TextOr(""), rs["BillNo"].TextOr(""), static_cast<int>(rs["BillYear"].IntOr(0))},
                         rs["Amount"].DoubleOr(0)});
    if (parts.empty()) return;
    db.Execute("DELETE FROM \"ReturnSetOff\"" + std::string(kKeyOfReturn), KeyParams(ret));
    for (const auto& [bill, amount] : parts) {
        // The stored amount is reversed, not one worked out afresh, so the bill and the return
        // each drop by exactly what SetOff added.
        BillSettlement::Reverse(db, {bill.kind, bill.number, bill.year, amount, {}}, SettlingKinds::InvoicesAndBills);
        BillSettlement::Reverse(db, {ret.kind, ret.number, ret.year, amount, {}}, SettlingKinds::InvoicesAndBills);
    }
}

void SetOffAgain(Connection& db, std::string_view returnKind, std::string_view party, int year) {
    RequireTransaction(db, "ReturnSetOff.SetOffAgain");
    if (TrimBlanks(party).empty()) return;
    struct Return {
        BillRef ref;
        std::string named;  // the buyer's return: the invoice it names; the supplier's: its despatch
        Date day;
    };
    // "P" reads the buyer's returns from the purchase bills, where the return names an invoice;
    // other kinds read the sales invoices, where the lowest StockId among the lines stands for the
    // despatch.
    const bool buyers = returnKind == "P";
    std::vector<Return> returns;
    const std::string list =
        buyers ? "SELECT \"PNumber\" AS retno, \"InvoiceNo\" AS named, \"PNumberDate\" AS retdate"
                 " FROM \"PurchaseHeader\" WHERE \"InvoiceType\" = '25' AND \"PartyCode\" = ? AND \"Year\" = ?"
                 " ORDER BY \"PInvID\", \"PNumber\""
               : "SELECT h.\"InvoiceNo\" AS retno, (SELECT MIN(si.\"StockId\") FROM \"InvoiceDetail\" d"
                 " JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemId\" WHERE d.\"InvoiceNo\" = h.\"InvoiceNo\""
                 " AND d.\"Year\" = h.\"Year\") AS named, h.\"InvoiceDate\" AS retdate"
                 " FROM \"InvoiceHeader\" h WHERE h.\"InvoiceType\" = '47' AND h.\"PartyCode\" = ? AND h.\"Year\" = ?"
                 " ORDER BY h.\"SInvID\", h.\"InvoiceNo\"";
    // The list is read to its end before anything is written, as the calls below change the
    // settled amounts.
    for (Recordset rs = db.Query(list, {std::string(party), year}); !rs.Eof(); rs.MoveNext()) {
        const Value day = rs["retdate"];
        returns.push_back({{std::string(returnKind), rs["retno"].TextOr(""), year}, rs["named"].TextOr(""),
                           day.IsNull() ? Date() : ReadDate(day)});
    }
    // Every return is undone before the first is set off again, or a later one would still hold
    // what an earlier one should get. Take an invoice of 150 with two returns of 100, which took
    // 100 and 50: if the first is now 60, it takes 60 and the second 90.
    for (const Return& r : returns) Undo(db, r.ref);
    for (const Return& r : returns) {
        // A return that names nothing has been undone above and stays open in full.
        if (r.named.empty()) continue;
        SetOff(db, r.ref, party,
               buyers ? InvoicesNamed(db, party, r.named, r.day) : BillsOfItems(db, party, r.named, r.day));
    }
}

double SetOffOf(Connection& db, const BillRef& ret) {
    const Value sum = db.Scalar("SELECT " + Dialect(db).SumAmount("\"Amount\"") + " FROM \"ReturnSetOff\"" +
                                    std::string(kKeyOfReturn),
                                KeyParams(ret));
    // The sum over no rows may be NULL, which means nothing was set off.
    return sum.IsNull() ? 0 : RoundPaiseHalfAway(sum.AsDouble());
}

namespace {
constexpr const char* kKeyOfBill = " WHERE \"BillKind\" = ? AND \"BillNo\" = ? AND \"BillYear\" = ?";
}  // namespace

double SetOffAgainst(Connection& db, const BillRef& bill) {
    // KeyParams serves the bill's key too, since both keys bind kind, number and year in that
    // order.
    const Value sum = db.Scalar("SELECT " + Dialect(db).SumAmount("\"Amount\"") + " FROM \"ReturnSetOff\"" +
                                    std::string(kKeyOfBill),
                                KeyParams(bill));
    return sum.IsNull() ? 0 : RoundPaiseHalfAway(sum.AsDouble());
}

std::string ReturnsAgainst(Connection& db, const BillRef& bill) {
    std::string out;
    // The order by year and number keeps the text the same from one call to the next.
    for (Recordset rs = db.Query("SELECT \"ReturnNo\" FROM \"ReturnSetOff\"" + std::string(kKeyOfBill) +
                                     " ORDER BY \"ReturnYear\", \"ReturnNo\"",
                                 KeyParams(bill));
         !rs.Eof(); rs.MoveNext())
        out += (out.empty() ? "" : ", ") + rs.Field(0).TextOr("");
    return out;
}

}  // namespace veltrano::ReturnSetOff
