#include "app/core/ZRTRANS_NextYear.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/CompanyUpgrade.h"
#include "app/core/CompanyDbAccess.h"
#include "data/core/DocumentIds.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockValue.h"
#include "data/system/CompanyAddress.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ZRTRANS {

namespace {

struct CopiedTable {
    const char* table;
    const char* column;
    bool prefixed;  // rows whose column begins with the id, else equals it
};

const std::vector<CopiedTable>& TablesOf(NextYearDocument kind) {
    static const std::vector<CopiedTable> receipt = {
        {"Stock", "StockID", false},          {"StockInward", "StockID", false},
        {"StockItem", "StockId", false},      {"StockItemLot", "StockItemId", true},
        {"StockItemMfgDoc", "StockItemId", true}, {"StockItemMfgDocLot", "StockMfgDocId", true},
        {"StockItemPOItem", "StockItemId", true},
    };
    static const std::vector<CopiedTable> issue = {
        {"Stock", "StockID", false},           {"StockOutward", "StockID", false},
        {"StockItem", "StockId", false},       {"StockItemSOItem", "StockItemId", true},
        {"StockOut2In", "StockItemOutId", true}, {"StockOutItemLot", "StockItemOutId", true},
        {"StockOutItemMfgDoc", "StockItemOutId", true}, {"StockOutItemComDtl", "StockItemId", true},
    };
    static const std::vector<CopiedTable> purchase = {
        {"PurchaseHeader", "PInvID", false},
        {"StockItemValue", "InvItemID", true},
    };
    switch (kind) {
        case NextYearDocument::StockReceipt: return receipt;
        case NextYearDocument::StockIssue: return issue;
        case NextYearDocument::PurchaseInvoice: return purchase;
    }
    return receipt;
}

// "<column> = ?" or a bound starts-with LIKE; the id matches itself only.
std::string Selection(const Dialect& dialect, const CopiedTable& t, std::string_view id, Value& bound) {
    std::string column = Dialect::QuoteIdentifier(t.column);
    if (!t.prefixed) {
        bound = Value(id);
        return column + " = ?";
    }
    Dialect::PrefixMatch under = dialect.StartsWith(column, ChildPrefix(id));
    bound = Value(under.pattern);
    return under.condition;
}

// The lines whose stored figures the copy changes in the next year: a
// receipt's own lines, or the receipt lines an issue's lines draw on.
std::vector<std::string> LinesWhoseFiguresMove(Connection& db, NextYearDocument kind, std::string_view id) {
    std::vector<std::string> lines;
    if (kind == NextYearDocument::PurchaseInvoice) return lines;
    Recordset rs =
        kind == NextYearDocument::StockReceipt
            ? db.Query("SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockId\" = ?", {Value(id)})
            : db.Query("SELECT o.\"StockItemInId\" FROM \"StockOut2In\" o JOIN \"StockItem\" si ON si.\"StockItemId\" ="
                       " o.\"StockItemOutId\" WHERE si.\"StockId\" = ?",
                       {Value(id)});
    for (; !rs.Eof(); rs.MoveNext()) lines.push_back(rs.Field(0).AsText());
    return lines;
}

// A purchase invoice's value rows whose rates the next year would work out
// otherwise than this year does: a row without a cost of its own (read here
// from its bill as booked) and a buyer's return (read here from his
// despatches, which the next year may not hold). Each copy takes the rates
// its line stands at here, as the new year's own build fixes its value rows,
// so the goods open there at what they stand at here.
struct FixedRates {
    std::string lineId;
    bool fromReturn = false;
    std::array<Value, 4> rates;  // cost, before tax, after tax, net
};

std::vector<FixedRates> RatesToFix(Connection& db, const Dialect& dialect, std::string_view pinvId) {
    const Dialect::PrefixMatch under = dialect.StartsWith("v.\"InvItemID\"", ChildPrefix(pinvId));
    std::vector<FixedRates> out;
    for (Recordset rs = db.Query("SELECT DISTINCT v.\"StockItemId\", st.\"DocType\" FROM \"StockItemValue\" v"
                                 " JOIN \"StockItem\" si ON si.\"StockItemId\" = v.\"StockItemId\""
                                 " JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
                                 " WHERE v.\"CostRate\" IS NULL AND " + under.condition,
                                 {Value(under.pattern)});
         !rs.Eof(); rs.MoveNext()) {
        const std::string type = rs.Field(1).TextOr("");
        out.push_back({rs.Field(0).AsText(), type == "12" || type == "16", {}});
    }
    for (FixedRates& f : out) f.rates = LineRates(db, f.lineId);
    return out;
}

// The rates of RatesToFix set on the copies in `table` (the next year's
// StockItemValue as `next` names it), on the rows still without a cost.
void FixRates(Connection& next, const std::string& table, const Dialect& dialect, std::string_view pinvId,
              const std::vector<FixedRates>& fixes) {
    for (const FixedRates& f : fixes) {
        if (f.rates[0].IsNull()) continue;
        Value bound;
        const std::string where = Selection(dialect, {"StockItemValue", "InvItemID", true}, pinvId, bound);
        const std::string rest = " WHERE \"StockItemId\" = ? AND \"CostRate\" IS NULL AND " + where;
        if (f.fromReturn)
            next.Execute("UPDATE " + table +
                             " SET \"CostRate\" = ?, \"BeforeTaxRate\" = ?, \"AfterTaxRate\" = ?, \"NetRate\" = ?" + rest,
                         {f.rates[0], f.rates[1], f.rates[2], f.rates[3], Value(f.lineId), bound});
        else
            next.Execute("UPDATE " + table + " SET \"CostRate\" = ?" + rest, {f.rates[0], Value(f.lineId), bound});
    }
}

// A despatch typed late drew, in its own year, on receipt lines that the
// next year may have drawn on itself since. Copied as it stands it would
// leave those lines over-drawn there (less than nothing left, valued at
// their rate) while later lines stay open, so the next year's stock would be
// valued at the wrong lots. What a copied draw over-draws there moves to the
// next year's oldest open lines of the item in the same godown, in the order
// a despatch draws them; what the next year does not hold at all stays
// where it was drawn. A line drawn through lots or a manufacturer's document
// keeps its draws: those name the lots themselves. Each line's draws are
// taken in the order the despatch drew them. Runs on the next year
// (`schema` names where its tables lie) after the copy's figures moved, and
// moves the figures of every line it draws on.
void RedrawOverdrawnLines(Connection& next, const std::string& schema, const Dialect& dialect,
                          std::string_view issueId) {
    const auto T = [&](const char* table) { return schema + Dialect::QuoteIdentifier(table); };
    const Dialect::PrefixMatch under = dialect.StartsWith("o.\"StockItemOutId\"", ChildPrefix(issueId));
    struct Draw {
        std::string out, in, item, godown;
        double quantity = 0;
    };
    std::vector<Draw> draws;
    for (Recordset rs = next.Query(
             "SELECT o.\"StockItemOutId\", o.\"StockItemInId\", o.\"Quantity\", NULL, si.\"ItemCode\","
             " si.\"LeftGodown\" FROM " + T("StockOut2In") + " o JOIN " + T("StockItem") +
                 " si ON si.\"StockItemId\" = o.\"StockItemInId\" WHERE " + under.condition +
                 " AND si.\"QtyLeft\" < 0 AND NOT EXISTS (SELECT 1 FROM " + T("StockOutItemLot") +
                 " l WHERE l.\"StockItemOutId\" = o.\"StockItemOutId\") AND NOT EXISTS (SELECT 1 FROM " +
                 T("StockOutItemMfgDoc") + " m WHERE m.\"StockItemOutId\" = o.\"StockItemOutId\")"
                 " ORDER BY o.\"StockItemOutId\", si.\"LeftExcise\", si.\"LeftDate\", si.\"StockItemId\"",
             {Value(under.pattern)});
         !rs.Eof(); rs.MoveNext())
        draws.push_back({rs.Field(0).AsText(), rs.Field(1).AsText(), rs.Field(4).AsText(), rs.Field(5).AsText(),
                         rs.Field(2).DoubleOr(0)});
    for (const Draw& d : draws) {
        // The figure read before an earlier draw of this despatch moved it.
        double over = std::min(d.quantity, -next.Scalar("SELECT \"QtyLeft\" FROM " + T("StockItem") +
                                                            " WHERE \"StockItemId\" = ?",
                                                        {Value(d.in)})
                                                .DoubleOr(0));
        if (over <= 0.0000005) continue;
        std::vector<std::string> moved{d.in};
        double taken = 0;
        for (Recordset open = next.Query("SELECT \"StockItemId\", \"QtyLeft\" FROM " + T("StockItem") +
                                             " WHERE \"ItemCode\" = ? AND \"LeftGodown\" = ? AND \"QtyLeft\" > 0"
                                             " ORDER BY \"LeftExcise\", \"LeftDate\", \"StockItemId\"",
                                         {Value(d.item), Value(d.godown)});
             !open.Eof() && over - taken > 0.0000005; open.MoveNext()) {
            const std::string line = open.Field(0).AsText();
            const double take = std::min(over - taken, open.Field(1).DoubleOr(0));
            const Params key{Value(d.out), Value(line)};
            const bool drawn = !next.Query("SELECT 1 FROM " + T("StockOut2In") +
                                               " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ?",
                                           key)
                                    .Eof();
            if (drawn)
                next.Execute("UPDATE " + T("StockOut2In") + " SET \"Quantity\" = \"Quantity\" + ?"
                                 " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ?",
                             {Value(take), Value(d.out), Value(line)});
            else
                next.Execute("INSERT INTO " + T("StockOut2In") +
                                 " (\"StockItemOutId\", \"StockItemInId\", \"Quantity\") VALUES (?, ?, ?)",
                             {Value(d.out), Value(line), Value(take)});
            taken += take;
            moved.push_back(line);
        }
        if (taken <= 0.0000005) continue;
        const Params key{Value(d.out), Value(d.in)};
        if (d.quantity - taken <= 0.0000005)
            next.Execute("DELETE FROM " + T("StockOut2In") + " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ?",
                         key);
        else
            next.Execute("UPDATE " + T("StockOut2In") + " SET \"Quantity\" = ? WHERE \"StockItemOutId\" = ? AND"
                                                         " \"StockItemInId\" = ?",
                         {Value(d.quantity - taken), Value(d.out), Value(d.in)});
        MoveStockFigures(next, moved, schema);
    }
}

// A despatch the next year already holds has its draws there, as copied
// and redrawn (RedrawOverdrawnLines): copying it again adds none of them
// back. A copy is all or nothing, so its header stands for its draws.
bool DrawsAreThere(Connection& next, const std::string& schema, NextYearDocument kind, std::string_view id) {
    return kind == NextYearDocument::StockIssue &&
           !next.Query("SELECT 1 FROM " + schema + "\"Stock\" WHERE \"StockID\" = ?", {Value(id)}).Eof();
}

// The file of the next year: a bare path, or the Data Source of a file
// connection string.
std::string NextYearFile(const std::string& nextFyDb) {
    const std::string key = "data source=";
    const std::string lower = ToLowerAscii(nextFyDb);
    auto at = lower.find(key);
    if (at == std::string::npos) return std::string(TrimBlanks(nextFyDb));
    std::string rest = nextFyDb.substr(at + key.size());
    return std::string(TrimBlanks(std::string_view(rest).substr(0, rest.find(';'))));
}

long CopyByAttach(Connection& db, const std::string& nextFyDb, NextYearDocument kind, std::string_view id) {
    long copied = 0;
    WithNextYearAttached(db, NextYearFile(nextFyDb), [&] {
        Dialect dialect(db);
        TransactionGuard guard(db);
        const bool drawsThere = DrawsAreThere(db, "\"nextfy\".", kind, id);
        for (const auto& t : TablesOf(kind)) {
            if (drawsThere && t.table == std::string_view("StockOut2In")) continue;
            Value bound;
            std::string where = Selection(dialect, t, id, bound);
            std::string table = Dialect::QuoteIdentifier(t.table);
            copied += static_cast<long>(db.Execute("INSERT OR IGNORE INTO \"nextfy\"." + table +
                                                       " SELECT * FROM \"main\"." + table + " WHERE " + where,
                                                   {bound}));
        }
        if (kind == NextYearDocument::PurchaseInvoice)
            FixRates(db, "\"nextfy\".\"StockItemValue\"", dialect, id, RatesToFix(db, dialect, id));
        MoveStockFigures(db, LinesWhoseFiguresMove(db, kind, id), "\"nextfy\".");
        if (kind == NextYearDocument::StockIssue) RedrawOverdrawnLines(db, "\"nextfy\".", dialect, id);
        guard.Commit();
    });
    return copied;
}

long CopyThroughSecondConnection(Connection& db, const std::string& nextFyDb, NextYearDocument kind,
                                 std::string_view id) {
    // The company's record of its next year is the desks' to write: it
    // names the database, this desk's configuration the server.
    Connection next{CompanyConnectionString(TrimBlanks(nextFyDb))};
    next.Open();
    BringCompanyUpToDate(next);
    Dialect dialect(db);
    long copied = 0;
    {
        TransactionGuard guard(next);
        const bool drawsThere = DrawsAreThere(next, "", kind, id);
        for (const auto& t : TablesOf(kind)) {
            if (drawsThere && t.table == std::string_view("StockOut2In")) continue;
            Value bound;
            std::string where = Selection(dialect, t, id, bound);
            std::string table = Dialect::QuoteIdentifier(t.table);
            Recordset rows = db.OpenRecordset("SELECT * FROM " + table + " WHERE " + where, {bound},
                                              RecordsetType::Snapshot);
            std::string columns, marks;
            for (int i = 0; i < rows.FieldCount(); ++i) {
                columns += (i ? ", " : "") + Dialect::QuoteIdentifier(rows.FieldName(i));
                marks += i ? ", ?" : "?";
            }
            const std::string insert =
                "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ") ON CONFLICT DO NOTHING";
            for (; !rows.Eof(); rows.MoveNext()) {
                Params values;
                for (int i = 0; i < rows.FieldCount(); ++i) values.push_back(rows.Field(i));
                copied += static_cast<long>(next.Execute(insert, values));
            }
        }
        if (kind == NextYearDocument::PurchaseInvoice)
            FixRates(next, "\"StockItemValue\"", dialect, id, RatesToFix(db, dialect, id));
        MoveStockFigures(next, LinesWhoseFiguresMove(db, kind, id));
        if (kind == NextYearDocument::StockIssue) RedrawOverdrawnLines(next, "", dialect, id);
        guard.Commit();
    }
    next.Close();
    return copied;
}

const char* KindCode(NextYearDocument kind) {
    switch (kind) {
        case NextYearDocument::StockReceipt: return "R";
        case NextYearDocument::StockIssue: return "I";
        case NextYearDocument::PurchaseInvoice: return "P";
    }
    return "R";
}

std::optional<NextYearDocument> KindOfCode(std::string_view code) {
    for (NextYearDocument k :
         {NextYearDocument::StockReceipt, NextYearDocument::StockIssue, NextYearDocument::PurchaseInvoice})
        if (code == KindCode(k)) return k;
    return std::nullopt;
}

long CopyOne(Connection& db, const std::string& nextFyDb, NextYearDocument kind, std::string_view id) {
    return db.Kind() == DbKind::File ? CopyByAttach(db, nextFyDb, kind, id)
                                     : CopyThroughSecondConnection(db, nextFyDb, kind, id);
}

// A document whose copy failed is remembered, so that it is not lost to the
// next year for good. Remembering is itself best effort: the copy's own
// failure is the one reported.
void RememberOwed(Connection& db, NextYearDocument kind, std::string_view id) {
    try {
        const Value code(KindCode(kind));
        db.Execute("INSERT INTO \"NextYearOwed\" (\"DocKind\", \"DocumentId\") SELECT ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM \"NextYearOwed\" WHERE \"DocKind\" = ? AND \"DocumentId\" = ?)",
                   {code, Value(id), code, Value(id)});
    } catch (const Error&) {
    }
}

// The next year is reachable again: the documents owed to it are copied,
// each struck off once it is there. One that still fails stays owed.
void CatchUpOwed(Connection& db, const std::string& nextFyDb) {
    std::vector<std::pair<std::string, std::string>> owed;
    for (Recordset rs = db.Query("SELECT \"DocKind\", \"DocumentId\" FROM \"NextYearOwed\" ORDER BY "
                                 "\"DocKind\", \"DocumentId\"");
         !rs.Eof(); rs.MoveNext())
        owed.emplace_back(rs.Field(0).AsText(), rs.Field(1).AsText());
    for (const auto& [code, id] : owed) {
        try {
            if (const std::optional<NextYearDocument> kind = KindOfCode(code)) CopyOne(db, nextFyDb, *kind, id);
            db.Execute("DELETE FROM \"NextYearOwed\" WHERE \"DocKind\" = ? AND \"DocumentId\" = ?",
                       {Value(code), Value(id)});
        } catch (const Error&) {
        }
    }
}

}  // namespace

void WithNextYearAttached(Connection& db, const std::filesystem::path& file, const std::function<void()>& work) {
    if (!std::filesystem::exists(file)) {
        throw Error(3024, "Veltrano", "Could not find file '" + file.string() + "'.");
    }
    {
        // A next year made by an earlier build is brought up to date first.
        Connection next("Provider=Veltrano.File;Data Source=" + file.string());
        next.Open();
        BringCompanyUpToDate(next);
        next.Close();
    }
    db.Execute("ATTACH DATABASE ? AS \"nextfy\"", {Value(file.string())});
    try {
        work();
    } catch (...) {
        try {
            db.Execute("DETACH DATABASE \"nextfy\"");
        } catch (...) {
            // The work's own failure is the one to report.
        }
        throw;
    }
    db.Execute("DETACH DATABASE \"nextfy\"");
}

std::string NextYearOfBooks(const ZRGBL& g) {
    try {
        Recordset rs = CompanyDbOf(g).OpenRecordset("SELECT \"NextFYDB\" FROM \"Par\"", {}, RecordsetType::Snapshot);
        if (!rs.Eof()) {
            std::string recorded(TrimBlanks(rs.Field(0).TextOr("")));
            if (!recorded.empty()) return recorded;
        }
    } catch (const Error&) {
        // Books that cannot say fall back to what the desk read at login.
    }
    return std::string(TrimBlanks(g.gNextFYDB));
}

std::string LateEntryNote(const ZRGBL& g) {
    if (NextYearOfBooks(g).empty()) return {};
    // One note for every kind of document, so it speaks of stock only as far
    // as a document moves any: a journal or a note is told the same.
    return "The document is saved in this year, which already has a next financial year. Any stock it moves is "
           "copied into the next year at once; its balances and open bills reach the next year when a level 99 user "
           "runs 3 A/c Bal Trf and 4 AR/AP Trf again in Options > Next Financial Year.";
}

void TellLateEntry(const ZRGBL& g) {
    const std::string note = LateEntryNote(g);
    if (!note.empty()) ShowMessage(note, Icon::Information);
}

NextYearCopyOutcome CopyToNextYear(const ZRGBL& g, NextYearDocument kind, std::string_view documentId) {
    NextYearCopyOutcome outcome;
    const std::string nextFyDb = NextYearOfBooks(g);
    if (nextFyDb.empty()) return outcome;
    outcome.attempted = true;
    try {
        Connection& db = CompanyDbOf(g);
        if (db.InTransaction()) {
            throw Error(kErrUnexpected, "Veltrano",
                        "The copy into the next year runs after the document's save has committed.");
        }
        try {
            outcome.rowsCopied = CopyOne(db, nextFyDb, kind, documentId);
        } catch (...) {
            RememberOwed(db, kind, documentId);
            throw;
        }
        CatchUpOwed(db, nextFyDb);
    } catch (const Error& e) {
        outcome.ok = false;
        outcome.message = e.Description();
    } catch (const std::exception& e) {
        outcome.ok = false;
        outcome.message = e.what();
    }
    return outcome;
}

bool CopyToNextYearAndReport(const ZRGBL& g, NextYearDocument kind, std::string_view documentId) {
    NextYearCopyOutcome outcome = CopyToNextYear(g, kind, documentId);
    if (outcome.ok) return true;
    ShowMessage("The document " + std::string(documentId) +
                    " is saved, but it could not be copied into the next year's database: " + outcome.message,
                Icon::Exclamation);
    return false;
}

bool CopyStockReceiptToNextYear(const ZRGBL& g, std::string_view stockId) {
    return CopyToNextYearAndReport(g, NextYearDocument::StockReceipt, stockId);
}
bool CopyStockReceiptToNextYearSql(const ZRGBL& g, std::string_view stockId) {
    return CopyToNextYearAndReport(g, NextYearDocument::StockReceipt, stockId);
}
bool CopyStockIssueToNextYear(const ZRGBL& g, std::string_view stockId) {
    return CopyToNextYearAndReport(g, NextYearDocument::StockIssue, stockId);
}
bool CopyPurchaseInvoiceToNextYear(const ZRGBL& g, std::string_view purchaseInvoiceId) {
    return CopyToNextYearAndReport(g, NextYearDocument::PurchaseInvoice, purchaseInvoiceId);
}
bool CopyPurchaseInvoiceToNextYearSql(const ZRGBL& g, std::string_view purchaseInvoiceId) {
    return CopyToNextYearAndReport(g, NextYearDocument::PurchaseInvoice, purchaseInvoiceId);
}

std::string GetRunResult() { return {}; }

}  // namespace veltrano::ZRTRANS
