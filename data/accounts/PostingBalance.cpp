/*
 * Tests whether debits equal credits in whole paise, for one voucher during a save and for all
 * stored vouchers in a read-only check. The save path sums the voucher's rows in SQL and throws on
 * a difference, which leaves the rollback to the caller's transaction. The stored-books check
 * gathers its findings instead of throwing: unbalanced groups first, then postings without a
 * header, then settlements that cross accounts. Two constant tables supply the table and column
 * names its queries are built from, and a separate step turns the findings into text.
 */
#include "data/accounts/PostingBalance.h"

#include <string>

#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ledger {

namespace {

// Where a type letter's documents keep their headers.
struct PostingOwner {
    const char* type;
    const char* kind;
    const char* table;
    const char* number;
    int creditNote;  // notes: the header's CrDr the letter needs (1 or 0); -1 for none
};

// Serves two readers: CheckPostedVouchers builds one ownership query from each row, and
// VoucherKindName takes its wording from the same rows. A new letter added here therefore gets
// both its name and its check. C and D share CrDrNoteHdr, so they need creditNote to tell their
// headers apart.
constexpr PostingOwner kOwners[] = {
    {"S", "sales invoice", "InvoiceHeader", "InvoiceNo", -1},
    {"U", "purchase return", "InvoiceHeader", "InvoiceNo", -1},
    {"P", "purchase voucher", "PurchaseHeader", "PNumber", -1},
    {"T", "sales return", "PurchaseHeader", "PNumber", -1},
    {"C", "credit note", "CrDrNoteHdr", "VoucherNo", 1},
    {"D", "debit note", "CrDrNoteHdr", "VoucherNo", 0},
    {"B", "cash or bank voucher", "CashHeader", "VoucherNo", -1},
    {"J", "journal voucher", "JournalHeader", "VoucherNo", -1},
};

std::string Amount(double amount) { return FormatNumber(amount, "#,##0.00"); }

// Stored rows that settle bills, and the account each row stands for.
struct SettlingSource {
    // The text "note" is also a switch: FindForeignSettlements compares against it to decide
    // whether the query may read n."CrDr", an alias that only the note source's `from` defines.
    // Changing the wording here means changing both comparisons there.
    const char* kind;
    const char* from;     // the rows (alias r), joined to whatever gives the row's account
    const char* account;  // the row's account, as an expression
    const char* rowKind;
    const char* billNo;
    const char* billYear;
    bool notesAreBills;  // whether its "C" and "D" rows settle notes
};

// These fragments go into the SQL as they stand, so each must use the alias r, and none may use b,
// which the bill's header takes in the join. A note's detail row takes its account from its
// header, hence the join to n.
constexpr SettlingSource kSettlingSources[] = {
    {"cash or bank voucher", "\"CashDetail\" r", "r.\"AccountNo\"", "r.\"TransType\"", "r.\"pendingvoucherno\"",
     "r.\"PVoucherYear\"", true},
    {"advance", "\"Advances\" r", "r.\"AccountNo\"", "r.\"TransType\"", "r.\"PendingVoucherNo\"",
     "r.\"PVoucherYear\"", true},
    {"journal voucher", "\"JournalDetail\" r", "r.\"accountNo\"", "r.\"TrnType\"", "r.\"PVoucherNo\"",
     "r.\"PVYear\"", true},
    {"note", "\"CrDrNoteDtl\" r JOIN \"CrDrNoteHdr\" n ON n.\"VoucherNo\" = r.\"VoucherNo\" AND n.\"Year\" = r.\"Year\"",
     "n.\"AccountCode\"", "r.\"SorP\"", "r.\"PVoucherNo\"", "r.\"PVYear\"", false},
};

// The bills a row kind settles, with where each keeps its party.
struct BillOwner {
    const char* kind;
    const char* table;
    const char* number;
    const char* party;
    int creditNote;  // notes: the CrDr the kind needs; -1 for none
};

// The kind is matched against the settling row's own kind column, so rows of any other kind, such
// as N, are not examined.
constexpr BillOwner kBillOwners[] = {
    {"S", "InvoiceHeader", "InvoiceNo", "PartyCode", -1},
    {"P", "PurchaseHeader", "PNumber", "PartyCode", -1},
    {"C", "CrDrNoteHdr", "VoucherNo", "AccountCode", 1},
    {"D", "CrDrNoteHdr", "VoucherNo", "AccountCode", 0},
};

// Runs one query per pair of source and bill kind: three sources with four kinds each and the note
// source with S and P only, 14 in all. Findings are appended in that order, each query's rows
// sorted by year, number and entry.
void FindForeignSettlements(Connection& db, const Dialect& dialect, PostingFindings& found) {
    for (const SettlingSource& s : kSettlingSources) {
        for (const BillOwner& b : kBillOwners) {
            const bool note = b.creditNote >= 0;
            if (note && !s.notesAreBills) continue;
            // An inner join: a row whose bill number and year match no header yields nothing here,
            // since there is no party to compare its account with.
            std::string join = " JOIN " + Dialect::QuoteIdentifier(b.table) + " b ON b." +
                               Dialect::QuoteIdentifier(b.number) + " = " + s.billNo + " AND b.\"Year\" = " + s.billYear;
            // Without this condition a row settling credit note 5 would also join debit note 5 of
            // the same year and be compared with the wrong party.
            if (note) join += " AND b.\"CrDr\" = " + dialect.BoolLiteral(b.creditNote == 1);
            const std::string party = "b." + Dialect::QuoteIdentifier(b.party);
            // The other sources have no alias n, so they select NULL under the same name and the
            // result has the same columns for every source.
            const std::string noteKind =
                std::string(s.kind) == "note" ? ", n.\"CrDr\" AS notecredit" : ", NULL AS notecredit";
            // Codes are compared trimmed and in upper case, with NULL as empty, so "a01 " and
            // "A01" are one account. A row with no account against a bill of A01 is still listed.
            // Only the kind is a bound parameter; the rest of the text comes from the constant
            // tables.
            Recordset rs = db.Query(
                "SELECT r.\"VoucherNo\" AS vno, r.\"Year\" AS yr, r.\"EntryNo\" AS entry, " + std::string(s.account) +
                    " AS account, " + s.billNo + " AS billno, " + s.billYear + " AS billyear, " + party +
                    " AS party, r.\"Amount\" AS amount" + noteKind + " FROM " + s.from + join + " WHERE " + s.rowKind +
                    " = ? AND UPPER(TRIM(COALESCE(" + party + ", ''))) <> UPPER(TRIM(COALESCE(" + s.account +
                    ", ''))) ORDER BY r.\"Year\", r.\"VoucherNo\", r.\"EntryNo\"",
                {std::string(b.kind)});
            for (; !rs.Eof(); rs.MoveNext()) {
                std::string kind = s.kind;
                // One source covers both sorts of note, so the name comes from the CrDr of the
                // settling note, not from that of the bill.
                if (kind == "note") kind = rs["notecredit"].BoolOr(false) ? "credit note" : "debit note";
                found.foreign.push_back({kind, rs["vno"].TextOr(""), static_cast<std::int32_t>(rs["yr"].IntOr(0)),
                                         static_cast<int>(rs["entry"].IntOr(0)), rs["account"].TextOr(""), b.kind,
                                         rs["billno"].TextOr(""), static_cast<std::int32_t>(rs["billyear"].IntOr(0)),
                                         rs["party"].TextOr(""), rs["amount"].DoubleOr(0)});
            }
        }
    }
}

const char* BillKindName(std::string_view kind) {
    // Whatever is not S, P or C reads as a debit note, which holds because the kinds passed in
    // come from kBillOwners. A fifth kind there needs its own branch here.
    return kind == "S" ? "sales invoice" : kind == "P" ? "purchase bill" : kind == "C" ? "credit note" : "debit note";
}

std::string VoucherName(std::string_view type, std::string_view number, std::int32_t year) {
    return VoucherKindName(type) + " " + std::string(number) + " of year " + std::to_string(year);
}

}  // namespace

// Whole paise make the comparison exact, where sums held as doubles could differ by binary noise.
// Debits of 100050 and credits of 100000 raise, and the message shows them as 1000.50 and 1000.00.
void RequireBalanced(std::int64_t debitPaise, std::int64_t creditPaise, std::string_view voucher) {
    if (debitPaise == creditPaise) return;
    throw Error(kErrUnbalancedVoucher, "ZRTRANS",
                std::string(voucher) + " does not balance: debits " + FormatNumber(FromPaise(debitPaise), "#0.00") +
                    ", credits " + FormatNumber(FromPaise(creditPaise), "#0.00") + ". Nothing was saved.");
}

void RequireBalancedVoucher(Connection& db, std::int32_t yearCode, std::string_view voucherNo,
                            std::string_view voucherType) {
    RequireTransaction(db, "ZRTRANS.RequireBalancedVoucher");
    const Dialect dialect(db);
    // Both sides in one row, each posting's amount in paise: grouped by
    // side instead, the engine sorted the voucher's postings to sum them.
    const Recordset rs = db.OpenRecordset(
        "SELECT " + dialect.SumPaise("CASE WHEN \"Crdr\" THEN 0 ELSE \"Amount\" END") + ", " +
            dialect.SumPaise("CASE WHEN \"Crdr\" THEN \"Amount\" ELSE 0 END") + " FROM " +
            Dialect::QuoteIdentifier(dialect.PostingTable()) + " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Type\" = ?",
        {std::string(voucherNo), yearCode, std::string(voucherType)}, RecordsetType::Snapshot);
    // A voucher without postings counts as 0 against 0 and passes, so this check does not prove
    // that anything was posted.
    const std::int64_t debitPaise = rs.Eof() ? 0 : rs.Field(0).IntOr(0);
    const std::int64_t creditPaise = rs.Eof() ? 0 : rs.Field(1).IntOr(0);
    RequireBalanced(debitPaise, creditPaise, "Voucher " + std::string(voucherNo));
}

std::string VoucherKindName(std::string_view type) {
    // Letters match exactly, case included: "C" gives "credit note", while "c" gives "voucher of
    // type c".
    for (const PostingOwner& o : kOwners)
        if (type == o.type) return o.kind;
    return "voucher of type " + std::string(type);
}

PostingFindings CheckPostedVouchers(Connection& db) {
    const Dialect dialect(db);
    const std::string postings = Dialect::QuoteIdentifier(dialect.PostingTable());
    PostingFindings found;
    // HAVING sums credits as plus and debits as minus, so debits of 1000.00 against credits of
    // 999.99 leave -1 paisa and the voucher is listed. The two selected sums only supply the
    // figures for the report.
    Recordset sums = db.Query(
        "SELECT \"Voucherno\", \"Year\", \"Type\", " +
        dialect.SumPaise("CASE WHEN \"Crdr\" THEN 0 ELSE \"Amount\" END") + " AS debits, " +
        dialect.SumPaise("CASE WHEN \"Crdr\" THEN \"Amount\" ELSE 0 END") + " AS credits FROM " + postings +
        " GROUP BY \"Voucherno\", \"Year\", \"Type\" HAVING " +
        dialect.SumPaise("CASE WHEN \"Crdr\" THEN \"Amount\" ELSE -\"Amount\" END") +
        " <> 0 ORDER BY \"Year\", \"Type\", \"Voucherno\"");
    for (; !sums.Eof(); sums.MoveNext())
        found.unbalanced.push_back({sums["Voucherno"].TextOr(""), static_cast<std::int32_t>(sums["Year"].IntOr(0)),
                                    sums["Type"].TextOr(""), FromPaise(sums["debits"].IntOr(0)),
                                    FromPaise(sums["credits"].IntOr(0))});
    for (const PostingOwner& o : kOwners) {
        // The subquery refers to t, the posting row of the outer query, so it is tested afresh for
        // each posting. It looks for number and year; the type was already fixed by the outer
        // WHERE.
        std::string owned = "SELECT 1 FROM " + Dialect::QuoteIdentifier(o.table) + " h WHERE h." +
                            Dialect::QuoteIdentifier(o.number) + " = t.\"Voucherno\" AND h.\"Year\" = t.\"Year\"";
        if (o.creditNote >= 0) owned += " AND h.\"CrDr\" = " + dialect.BoolLiteral(o.creditNote == 1);
        Recordset rs = db.Query("SELECT t.\"Voucherno\", t.\"Year\", t.\"Entryno\", t.\"Accountno\", t.\"Amount\","
                                " t.\"Crdr\" FROM " + postings + " t WHERE t.\"Type\" = ? AND NOT EXISTS (" + owned +
                                    ") ORDER BY t.\"Year\", t.\"Voucherno\", t.\"Entryno\"",
                                {std::string(o.type)});
        for (; !rs.Eof(); rs.MoveNext())
            found.unowned.push_back({rs["Voucherno"].TextOr(""), static_cast<std::int32_t>(rs["Year"].IntOr(0)),
                                     o.type, static_cast<int>(rs["Entryno"].IntOr(0)), rs["Accountno"].TextOr(""),
                                     rs["Amount"].DoubleOr(0), rs["Crdr"].BoolOr(false)});
    }
    FindForeignSettlements(db, dialect, found);
    return found;
}

// Writes the three lists in the order they were gathered, each finding ending in a line break, so
// empty findings give an empty string.
std::string PostingFindingsText(const PostingFindings& findings) {
    std::string text;
    for (const UnbalancedVoucher& v : findings.unbalanced)
        text += "The postings of " + VoucherName(v.type, v.voucherNo, v.year) + " do not balance: debits " +
                Amount(v.debits) + ", credits " + Amount(v.credits) + ".\n";
    for (const UnownedPosting& p : findings.unowned)
        text += "Entry " + std::to_string(p.entryNo) + " of " + VoucherName(p.type, p.voucherNo, p.year) + " (" +
                Amount(p.amount) + (p.credit ? " Cr" : " Dr") + " to account " + p.account +
                ") belongs to no document: no " + VoucherKindName(p.type) +
                " of that number is stored for that year.\n";
    // An empty row account is printed as "none" so that the sentence still reads whole.
    for (const ForeignSettlement& f : findings.foreign)
        text += "Entry " + std::to_string(f.entryNo) + " of " + f.voucherKind + " " + f.voucherNo + " of year " +
                std::to_string(f.year) + " (account " + (f.account.empty() ? std::string("none") : f.account) +
                ") settles " + Amount(f.amount) + " of " + BillKindName(f.billKind) + " " + f.billNo + " of year " +
                std::to_string(f.billYear) + ", a bill of " + f.billParty +
                ": that bill is marked paid while its party's ledger still owes it. Show the voucher in Modify, choose "
                "the row's bill again under the row's own account (or give the row the kind N) and save it.\n";
    return text;
}

}  // namespace veltrano::ledger
